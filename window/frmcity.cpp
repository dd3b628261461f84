#include "frmcity.hpp"

#include "isolation.hpp"
#include "lowmemory.hpp"
#include "pathbytes.hpp"
#include "reporttext.hpp"
#include "reportview.hpp"
#include "rtfwriter.hpp"
#include "textfit.hpp"

#include "generate.hpp"
#include "random_source.hpp"
#include "settlement.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextBlockFormat>
#include <QTextCursor>

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <new>
#include <system_error>
#include <utility>

namespace {

const QColor windowColour(0xAF, 0xA7, 0x80);

// Every warning the window shows goes under this one title.
const QString warningTitle = QStringLiteral("Burgmaker Warning");

// A theme chooses its text colours for its own backgrounds. Where the window fixes a background,
// whatever the theme, the text on it is fixed too: black, as the window was first drawn.
void fixColours(QWidget* widget,
                std::initializer_list<std::pair<QPalette::ColorRole, QColor>> colours) {
    QPalette palette = widget->palette();
    for (const auto& [role, colour] : colours) {
        palette.setColor(role, colour);
    }
    widget->setPalette(palette);
}

// A style whose indicator is wider than the layout allows for (Adwaita's) would cut the text off
// at the column's edge. The letters move closer by the fraction of a pixel each that this takes,
// and the box keeps its place, its size and its face.
void fitText(QCheckBox* box) {
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    const int start =
        box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).left();
    const int overflow =
        start + box->fontMetrics().tightBoundingRect(box->text()).right() + 1 - box->width();
    if (overflow > 0) {
        QFont font = box->font();
        font.setLetterSpacing(QFont::AbsoluteSpacing,
                              -(overflow + 0.5) / static_cast<double>(box->text().size() - 1));
        box->setFont(font);
    }
}

// Artwork drawn from its SVG at the given number of device pixels: a rendering scaled up or
// down afterwards blurs.
QPixmap renderArtwork(const QString& path, const QSize& pixels) {
    QImageReader reader(path);
    reader.setScaledSize(pixels);
    return QPixmap::fromImage(reader.read());
}

// The designed 48 x 48 image beside the common sizes, each rendered at its own size: X11 offers
// the window manager only the sizes an icon holds.
QIcon castleIcon() {
    QIcon icon;
    for (const int side : {16, 32, 48, 64, 128}) {
        icon.addPixmap(renderArtwork(QStringLiteral(":/artwork/castle.svg"), QSize(side, side)));
    }
    return icon;
}

// The picture at its designed 185 x 86 units, in as many device pixels as the screen has there.
QPixmap cityPicture(qreal ratio) {
    const QString path = QStringLiteral(":/artwork/city.svg");
    QPixmap picture = renderArtwork(path, (QSizeF(QImageReader(path).size()) * ratio).toSize());
    picture.setDevicePixelRatio(ratio);
    return picture;
}

// A window larger than its screen would start with its title bar, the only way to move it, off
// the screen: its top-left corner stays on the area that panels leave free.
QPoint onAvailableArea(const QPoint& topLeft, const QRect& available) {
    return {std::clamp(topLeft.x(), available.left(), available.right()),
            std::clamp(topLeft.y(), available.top(), available.bottom())};
}

QFont decorativeFont(bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("Papyrus ICG"), QStringLiteral("Accanthis ADF Std")});
    font.setPointSizeF(14.25);
    font.setBold(bold);
    return font;
}

QFont reportFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    font.setPointSizeF(8.25);
    return font;
}

// Room for Qt's dialog and the thread that lists its folders (12 MiB on a folder of a few files):
// with less, building or drawing it fails inside Qt, which does not survive every failed
// allocation.
constexpr std::size_t fileDialogRoom = 16 * 1024 * 1024;

// Held back while a run runs: enough for the warning box and the window to draw themselves, and
// for the display connection, once a run that ran short has ended.
constexpr std::size_t warningRoom = 16 * 1024 * 1024;

std::optional<QString> runFileDialog(QWidget* parent, const FileDialogRequest& request) {
    if (!hasRoomFor(fileDialogRoom)) {
        throw std::bad_alloc();
    }
    // Qt's file dialog saves its history, last folder and view in the user's Qt settings when
    // it closes, and offers them again at the next run. The program keeps nothing between runs,
    // so those settings go where no file can ever be created.
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
    }
    // Always Qt's own dialog: GTK's and the desktop portal's keep every name chosen among the
    // desktop's recent files and their own state in dconf, and the portal's opens on its recent
    // files, not on the folder and name the command gives. Set for the whole program, since the
    // dialog makes the platform's (GTK's makes its settings then) before any option of its own
    // can be set.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QFileDialog dialog(parent, request.title, request.directory, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Qt's own dialog reports a missing file in a box that may read the name as markup; the
    // name is taken as typed, and Generate's warning names it as written.
    dialog.setFileMode(QFileDialog::AnyFile);
    // A dialog for choosing a file to read has no business making, renaming or deleting any.
    dialog.setOption(QFileDialog::ReadOnly);
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

void runWarningBox(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    // The text holds a path, and a file name may look like markup: an image tag in it would
    // make the label load whatever file it names.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// On the desktops users come from, Return and Enter press the button that has the focus. No
// button is the window's default, so from any other control they press nothing. A held key
// presses once, as Space does.
class EnterPresses : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return QObject::eventFilter(watched, event);
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (!enter) {
            return QObject::eventFilter(watched, event);
        }
        if (!key->isAutoRepeat()) {
            static_cast<QAbstractButton*>(watched)->click();
        }
        return true;
    }
};

template <typename Widget>
Widget* place(QWidget* parent, const char* name, const QRect& geometry) {
    auto* widget = new Widget(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    return widget;
}

QLabel* caption(QWidget* parent, const char* name, const QString& text, const QPoint& at) {
    auto* label = place<QLabel>(parent, name, QRect(at, QSize()));
    label->setText(text);
    label->setFont(decorativeFont(true));
    fixColours(label, {{QPalette::WindowText, Qt::black}});
    label->adjustSize();
    return label;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, const QRect& geometry) {
    auto* pushButton = place<QPushButton>(parent, name, geometry);
    pushButton->setText(text);
    pushButton->setAutoDefault(false);
    pushButton->installEventFilter(new EnterPresses(pushButton));
    return pushButton;
}

} // namespace

frmCity::frmCity(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
    , m_chooseFile(runFileDialog)
    , m_showWarning(runWarningBox) {
    setUpWindow();
    createControls();
    orderTabs();
    connectCommands();
    Form_Load();
    fitPlainControls();
    focusFileBox();
}

void frmCity::setUpWindow() {
    setWindowTitle(QStringLiteral("Quennbrook Software's Random Burgmaker v1.0"));
    setWindowIcon(castleIcon());
    setFixedSize(685, 295);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, windowColour);
    setPalette(colours);
    setAutoFillBackground(true);
}

void frmCity::createControls() {
    // Created in this order so that each box is drawn over the lowest pixels of its caption.
    createPicture();
    createFileControls();
    createTypeControls();
    createNumbersBox();
    createCommandButtons();
    createReportView();
}

void frmCity::createPicture() {
    CityPicture = place<QLabel>(this, "CityPicture", QRect(3, 5, 187, 88));
    CityPicture->setFrameStyle(QFrame::Box | QFrame::Plain);
    CityPicture->setLineWidth(1);
    CityPicture->setAlignment(Qt::AlignCenter);
    showCityPicture();
    CityPicture->setAccessibleName(QStringLiteral("Picture of a riverside city"));
    // Its frame is drawn on the khaki, in the text colour.
    fixColours(CityPicture, {{QPalette::WindowText, Qt::black}});
}

void frmCity::createFileControls() {
    Label1 = caption(this, "Label1", QStringLiteral("Generation File:"), QPoint(5, 98));
    FileName = place<QLineEdit>(this, "FileName", QRect(2, 119, 159, 21));
    Label1->setBuddy(FileName);
    fixColours(FileName, {{QPalette::Base, Qt::white},
                          {QPalette::Text, Qt::black},
                          {QPalette::Highlight, QColor(0x00, 0x00, 0x80)},
                          {QPalette::HighlightedText, Qt::white}});
    cbLoadFile = button(this, "cbLoadFile", QStringLiteral("..."), QRect(164, 119, 23, 21));
    // Read aloud, "..." says nothing of what the button does.
    cbLoadFile->setAccessibleName(QStringLiteral("Load Generation File"));
}

void frmCity::createTypeControls() {
    Label2 = caption(this, "Label2", QStringLiteral("Location Type:"), QPoint(6, 146));
    LocationType = place<QComboBox>(this, "LocationType", QRect(1, 167, 185, 21));
    Label2->setBuddy(LocationType);
}

void frmCity::createNumbersBox() {
    ShowNumbers = place<QCheckBox>(this, "ShowNumbers", QRect(9, 202, 176, 25));
    ShowNumbers->setText(QStringLiteral("Location Numbers"));
    ShowNumbers->setFont(decorativeFont(true));
    ShowNumbers->setChecked(true);
    // Styles draw its text in either text role (Adwaita in the box's), and the box's tick in that
    // role on its base: all fixed, so that neither text nor tick disappears on the khaki.
    fixColours(ShowNumbers, {{QPalette::WindowText, Qt::black},
                             {QPalette::Text, Qt::black},
                             {QPalette::Base, Qt::white}});
    // A substitute face may need more room than the designed 176 pixels; the column has 185.
    ShowNumbers->resize(std::clamp(ShowNumbers->sizeHint().width(), 176, 185), 25);
    fitText(ShowNumbers);
}

void frmCity::createCommandButtons() {
    Generate = button(this, "Generate", QStringLiteral("Generate"), QRect(2, 262, 77, 29));
    Generate->setFont(decorativeFont(false));
    ToClipboard =
        button(this, "ToClipboard", QStringLiteral("To Clipboard"), QRect(81, 262, 108, 29));
    ToClipboard->setFont(decorativeFont(false));
}

void frmCity::createReportView() {
    Text1 = place<ReportView>(this, "Text1", QRect(194, 5, 486, 285));
    Text1->setFont(reportFont());
    Text1->setAcceptRichText(false);
    Text1->setLineWrapMode(QTextEdit::NoWrap);
    Text1->setTabChangesFocus(true);
    Text1->setAccessibleName(QStringLiteral("Report"));
}

void frmCity::orderTabs() {
    setTabOrder(FileName, cbLoadFile);
    setTabOrder(cbLoadFile, ShowNumbers);
    setTabOrder(ShowNumbers, Generate);
    setTabOrder(Generate, ToClipboard);
    setTabOrder(ToClipboard, Text1);
    setTabOrder(Text1, LocationType);
}

void frmCity::connectCommands() {
    FileName->installEventFilter(this);
    // Each edit keeps the bytes of what it left of the path, so that a path typed anew, which
    // replaces the whole text, reads as it says.
    connect(FileName, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_fileBytes = pathBytes(text, m_fileBytes); });
    connect(cbLoadFile, &QPushButton::clicked, this, &frmCity::cbLoadFile_Click);
    connect(Generate, &QPushButton::clicked, this, &frmCity::Generate_Click);
    connect(ToClipboard, &QPushButton::clicked, this, &frmCity::ToClipboard_Click);
}

void frmCity::focusFileBox() {
    FileName->setFocus(Qt::OtherFocusReason);
    // The first focus-in may come only with the window's first activation, or never without a
    // window manager; the path is selected at the start either way.
    FileName_GotFocus();
}

void frmCity::setFileChooser(FileChooser chooser) {
    m_chooseFile = std::move(chooser);
}

void frmCity::setWarningBox(WarningBox box) {
    m_showWarning = std::move(box);
}

void frmCity::Form_Load() {
    centreOnScreen();
    for (const auto& type : burg::settlement_types) {
        LocationType->addItem(
            QString::fromUtf8(type.szLabel.data(), static_cast<qsizetype>(type.szLabel.size())));
    }
    LocationType->setCurrentIndex(0);
    std::error_code error;
    QByteArray initDir = QByteArray::fromStdString(std::filesystem::current_path(error).native());
    if (initDir.isEmpty()) {
        // The current directory was removed under us; relative paths still resolve against it.
        initDir = ".";
    }
    m_initDirBytes = initDir;
    szInitDir = QFile::decodeName(initDir);
    m_fileBytes = initDir + "/standardcity.txt";
    szGenerationFile = QFile::decodeName(m_fileBytes);
    FileName->setText(szGenerationFile);
    burg::f_seed_random();
}

void frmCity::fitPlainControls() {
    // A line of a path at its highest and lowest, from its first separator on: marked capitals,
    // descenders, brackets, a bar.
    fitPlainControlsFont(FileName, cbLoadFile, LocationType,
                         QStringLiteral("/\u00C5\u00C9Gjpqy_[|]()/"));
    keepFramedCentringPending();
}

void frmCity::centreOnScreen() {
    const QRect whole = screen()->geometry();
    const QSize outer = frameGeometry().size();
    const QPoint centred(
        whole.x() + static_cast<int>(std::floor((whole.width() - outer.width()) / 2.0)),
        whole.y() + static_cast<int>(std::floor((whole.height() - outer.height()) / 2.0)));
    move(onAvailableArea(centred, screen()->availableGeometry()));
}

void frmCity::showCityPicture() {
    CityPicture->setPixmap(cityPicture(devicePixelRatioF()));
}

bool frmCity::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    // On another screen the window may have another density.
    if (event->type() == QEvent::ScreenChangeInternal) {
        showCityPicture();
    }
    return handled;
}

void frmCity::keepFramedCentringPending() {
    // Drawing the controls to measure them delivered the window's pending move; the one that
    // tells the frame's size must still come when the window shows.
    setAttribute(Qt::WA_PendingMoveEvent);
}

void frmCity::moveEvent(QMoveEvent* event) {
    // On X11 the frame is known only once the window manager has framed the window.
    if (!m_centredWithFrame && frameGeometry().size() != size()) {
        m_centredWithFrame = true;
        centreOnScreen();
    }
    QWidget::moveEvent(event);
}

bool frmCity::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FileName && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus that merely comes back, when the user returns from another program or the
        // box's own menu closes, must not select a half-typed path for the next key to replace.
        const bool returned =
            reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
        if (!returned) {
            FileName_GotFocus();
        }
        // A click places the cursor after the focus arrives; select again once it has.
        if (reason == Qt::MouseFocusReason) {
            QMetaObject::invokeMethod(this, &frmCity::FileName_GotFocus, Qt::QueuedConnection);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmCity::FileName_GotFocus() {
    FileName->selectAll();
}

void frmCity::cbLoadFile_Click() {
    try {
        chooseGenerationFile();
    } catch (const std::exception&) {
        // The command's trap. A dialog that could not be made or shown, for want of memory or
        // otherwise, ends the command as a cancel does: the box and the path stay as they were.
    }
}

void frmCity::chooseGenerationFile() {
    // The dialog holds paths as text; folders whose names text cannot hold stand in under paths
    // it can, for as long as it shows.
    FolderStandIns folders;
    const FileDialogRequest request{
        QStringLiteral("Load Generation File"),
        folders.textFor(m_initDirBytes),
        offeredPath(pathBytes(FileName->text(), m_fileBytes), folders),
        QStringLiteral("Text Files (*.txt)"),
        QStringLiteral("txt"),
    };
    const auto chosen = m_chooseFile(this, request);
    if (!chosen || chosen->isEmpty()) {
        return;
    }
    const auto bytes = chosenFileBytes(*chosen, folders);
    if (!bytes) {
        m_showWarning(this, warningTitle,
                      QStringLiteral("More than one file is shown as ") +
                          QFile::decodeName(folders.bytesFor(*chosen)) +
                          QStringLiteral(". Please rename the one you want so that it can be "
                                         "told apart, and choose it again."));
        return;
    }
    m_fileBytes = *bytes;
    szGenerationFile = QFile::decodeName(m_fileBytes);
    FileName->setText(szGenerationFile);
}

void frmCity::Generate_Click() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    emptyReport();
    // A run that runs short takes what there is, and what it gives back may lie where the warning
    // and the window's drawing cannot use it; the run runs short this much earlier instead.
    RoomReserve room(warningRoom);
    bool failed = false;
    try {
        szGenerationFile = FileName->text();
        // The run opens the bytes the platform gave for the default or the chosen path, as far
        // as the box still shows them; a path typed anew is opened as its text says.
        const QByteArray path = pathBytes(szGenerationFile, m_fileBytes);
        const auto report =
            burg::generate_report(LocationType->currentText().toStdString(), path.toStdString(),
                                  ShowNumbers->isChecked(), Sorter);
        showReport(reportToText(report.text), report.tab_stops);
    } catch (const std::bad_alloc&) {
        // Showing the report ran out of memory, perhaps halfway: the run itself turns running out
        // of memory into its own failure, having given the list back already. What the view took
        // goes too, so that the warning box has room.
        failed = true;
        room.release();
        burg::release_failed_run(Sorter);
        emptyReport();
    } catch (const std::exception&) {
        failed = true;
    }
    room.release();
    // The run emptied the last run's list and freed what reading the file took, which after a
    // large file is far more than the program needs again.
    releaseFreedMemory();
    // The busy cursor lasts while the report is shown, but not into the modal warning.
    QGuiApplication::restoreOverrideCursor();
    if (failed) {
        // Every failure of a run means the same to the user: the file needs attention.
        m_showWarning(this, warningTitle,
                      QStringLiteral("There is a problem with the file: ") + szGenerationFile +
                          QStringLiteral(". Please restore this file."));
    }
}

void frmCity::emptyReport() {
    // Only the text goes: the stops stay, so that whatever the view shows next lines up with
    // the last report.
    QTextCursor cursor(Text1->document());
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    Text1->document()->clearUndoRedoStacks();
}

void frmCity::showReport(const QString& text, const std::vector<double>& tabStopsInInches) {
    QList<QTextOption::Tab> tabs;
    for (const double inches : tabStopsInInches) {
        tabs.append(QTextOption::Tab(inches * Text1->logicalDpiX(), QTextOption::LeftTab));
    }
    QTextBlockFormat format;
    format.setTabPositions(tabs);
    // The report's columns run left to right whatever the names hold; left to itself, a line
    // would take its direction from its first letter, a right-to-left name's.
    format.setLayoutDirection(Qt::LeftToRight);
    // The stops and the direction go on the empty view first, so that every block the text adds
    // inherits them.
    QTextCursor cursor(Text1->document());
    cursor.setBlockFormat(format);
    insertIsolated(cursor, text);
    Text1->document()->clearUndoRedoStacks();
}

void frmCity::ToClipboard_Click() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return;
    }
    clipboard->clear();
    try {
        const QByteArray rtf =
            documentToRtf(*Text1->document(), Text1->font(), Text1->logicalDpiX());
        auto data = std::make_unique<QMimeData>();
        data->setData(QStringLiteral("text/rtf"), rtf);
        // Office suites on Linux read this alias as RTF too.
        data->setData(QStringLiteral("text/richtext"), rtf);
        clipboard->setMimeData(data.release());
    } catch (const std::bad_alloc&) {
        // No room for the RTF of a large report: the clipboard stays as the first step left it,
        // empty, and the program goes on.
    }
}
