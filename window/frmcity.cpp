#include "frmcity.hpp"

#include "lowmemory.hpp"
#include "reporttext.hpp"
#include "reportview.hpp"
#include "rtfwriter.hpp"

#include "random_source.hpp"
#include "report.hpp"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QImageReader>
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
#include <QTextEdit>

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <new>
#include <system_error>
#include <utility>

namespace {

const QColor windowColour(0xAF, 0xA7, 0x80);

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

// The designed 48 x 48 image beside the common sizes, each rendered at its own size: X11 offers
// the window manager only the sizes an icon holds, and a scaled-down rendering blurs.
QIcon castleIcon() {
    QIcon icon;
    for (const int side : {16, 32, 48, 64, 128}) {
        QImageReader reader(QStringLiteral(":/artwork/castle.svg"));
        reader.setScaledSize(QSize(side, side));
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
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

std::optional<QString> runFileDialog(QWidget* parent, const FileDialogRequest& request) {
    // Qt's file dialog saves its history, last folder and view in the user's Qt settings when
    // it closes, and offers them again at the next run. The program keeps nothing between runs,
    // so those settings go where no file can ever be created.
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
    }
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
    return pushButton;
}

} // namespace

frmCity::frmCity(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
    , m_chooseFile(runFileDialog)
    , m_showWarning(runWarningBox) {
    setWindowTitle(QStringLiteral("Quennbrook Software's Random Burgmaker v1.0"));
    setWindowIcon(castleIcon());
    setFixedSize(685, 295);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, windowColour);
    setPalette(colours);
    setAutoFillBackground(true);

    // Created in this order so that each box is drawn over the lowest pixels of its caption.
    CityPicture = place<QLabel>(this, "CityPicture", QRect(3, 5, 187, 88));
    CityPicture->setFrameStyle(QFrame::Box | QFrame::Plain);
    CityPicture->setLineWidth(1);
    CityPicture->setAlignment(Qt::AlignCenter);
    CityPicture->setPixmap(QPixmap(QStringLiteral(":/artwork/city.svg")));
    CityPicture->setAccessibleName(QStringLiteral("Picture of a riverside city"));
    // Its frame is drawn on the khaki, in the text colour.
    fixColours(CityPicture, {{QPalette::WindowText, Qt::black}});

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

    Label2 = caption(this, "Label2", QStringLiteral("Location Type:"), QPoint(6, 146));
    LocationType = place<QComboBox>(this, "LocationType", QRect(1, 167, 185, 21));
    Label2->setBuddy(LocationType);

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

    Generate = button(this, "Generate", QStringLiteral("Generate"), QRect(2, 262, 77, 29));
    Generate->setFont(decorativeFont(false));
    ToClipboard =
        button(this, "ToClipboard", QStringLiteral("To Clipboard"), QRect(81, 262, 108, 29));
    ToClipboard->setFont(decorativeFont(false));

    Text1 = place<ReportView>(this, "Text1", QRect(194, 5, 486, 285));
    Text1->setFont(reportFont());
    Text1->setAcceptRichText(false);
    Text1->setLineWrapMode(QTextEdit::NoWrap);
    Text1->setTabChangesFocus(true);
    Text1->setAccessibleName(QStringLiteral("Report"));

    setTabOrder(FileName, cbLoadFile);
    setTabOrder(cbLoadFile, ShowNumbers);
    setTabOrder(ShowNumbers, Generate);
    setTabOrder(Generate, ToClipboard);
    setTabOrder(ToClipboard, Text1);
    setTabOrder(Text1, LocationType);

    FileName->installEventFilter(this);
    connect(cbLoadFile, &QPushButton::clicked, this, &frmCity::cbLoadFile_Click);
    connect(Generate, &QPushButton::clicked, this, &frmCity::Generate_Click);
    connect(ToClipboard, &QPushButton::clicked, this, &frmCity::ToClipboard_Click);

    Form_Load();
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
    szInitDir = QFile::decodeName(initDir);
    m_defaultFileBytes = initDir + "/standardcity.txt";
    szGenerationFile = QFile::decodeName(m_defaultFileBytes);
    FileName->setText(szGenerationFile);
    burg::f_seed_random();
}

void frmCity::centreOnScreen() {
    const QRect whole = screen()->geometry();
    const QSize outer = frameGeometry().size();
    move(whole.x() + static_cast<int>(std::floor((whole.width() - outer.width()) / 2.0)),
         whole.y() + static_cast<int>(std::floor((whole.height() - outer.height()) / 2.0)));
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
    // A generation reads a relative name against the current directory, so the dialog must
    // offer that file, not one of the same name in its initial directory.
    const QFileInfo named(QDir::current(), FileName->text());
    const QString fileName = FileName->text().isEmpty()     ? QString()
                             : named.absoluteDir().exists() ? named.absoluteFilePath()
                                                            : named.fileName();
    const FileDialogRequest request{
        QStringLiteral("Load Generation File"),
        szInitDir,
        fileName,
        QStringLiteral("Text Files (*.txt)"),
        QStringLiteral("txt"),
    };
    const auto chosen = m_chooseFile(this, request);
    if (chosen && !chosen->isEmpty()) {
        szGenerationFile = *chosen;
        FileName->setText(szGenerationFile);
    }
}

void frmCity::Generate_Click() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    emptyReport();
    bool failed = false;
    try {
        szGenerationFile = FileName->text();
        // The start-up folder's name may hold bytes that no text shows; while the box still
        // shows the default path, the run opens the bytes the platform gave.
        const QByteArray path = szGenerationFile == QFile::decodeName(m_defaultFileBytes)
                                    ? m_defaultFileBytes
                                    : QFile::encodeName(szGenerationFile);
        const auto report =
            burg::generate_report(LocationType->currentText().toStdString(), path.toStdString(),
                                  ShowNumbers->isChecked(), Sorter);
        showReport(reportToText(report.text), report.tab_stops);
    } catch (const std::bad_alloc&) {
        // Showing the report ran out of memory, perhaps halfway. The list holds most of it,
        // nothing reads a failed run's entries, and the warning box needs room.
        failed = true;
        Sorter.clear();
        emptyReport();
    } catch (const std::exception&) {
        failed = true;
    }
    // The run emptied the last run's list and freed what reading the file took, which after a
    // large file is far more than the program needs again.
    releaseFreedMemory();
    // The busy cursor lasts while the report is shown, but not into the modal warning.
    QGuiApplication::restoreOverrideCursor();
    if (failed) {
        // Every failure of a run means the same to the user: the file needs attention.
        m_showWarning(this, QStringLiteral("Burgmaker Warning"),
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
    // The stops go on the empty view first, so that every block the text adds inherits them.
    QTextCursor cursor(Text1->document());
    cursor.setBlockFormat(format);
    cursor.insertText(text);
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
