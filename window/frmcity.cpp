#include "frmcity.hpp"

#include "colours.hpp"
#include "dialogpaths.hpp"
#include "dialogs.hpp"
#include "fonts.hpp"
#include "letterspacing.hpp"
#include "lowmemory.hpp"
#include "path.hpp"
#include "pictures.hpp"
#include "placedcontrols.hpp"
#include "placement.hpp"
#include "reportview.hpp"
#include "textfit.hpp"

#include "generate.hpp"
#include "random_source.hpp"
#include "settlement.hpp"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

#include <algorithm>
#include <cstddef>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <system_error>
#include <utility>

namespace {

const QColor windowColour(0xAF, 0xA7, 0x80);

// Every warning the window shows goes under this one title.
const QString warningTitle = QStringLiteral("Burgmaker Warning");

// Held back while a run runs: enough for the warning box and the window to draw themselves, and
// for the display connection, once a run that ran short has ended.
constexpr std::size_t warningRoom = 16 * 1024 * 1024;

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
    CityPicture = controls::place<QLabel>(this, "CityPicture", QRect(3, 5, 187, 88));
    CityPicture->setFrameStyle(QFrame::Box | QFrame::Plain);
    CityPicture->setLineWidth(1);
    CityPicture->setAlignment(Qt::AlignCenter);
    showCityPicture();
    CityPicture->setAccessibleName(QStringLiteral("Picture of a riverside city"));
    // Its frame is drawn on the khaki, in the text colour.
    fixColours(CityPicture, {{QPalette::WindowText, Qt::black}});
}

void frmCity::createFileControls() {
    Label1 = controls::caption(this, "Label1", QStringLiteral("Generation File:"), QPoint(5, 98));
    FileName = controls::place<QLineEdit>(this, "FileName", QRect(2, 119, 159, 21));
    Label1->setBuddy(FileName);
    fixColours(FileName, {{QPalette::Base, Qt::white},
                          {QPalette::Text, Qt::black},
                          {QPalette::Highlight, QColor(0x00, 0x00, 0x80)},
                          {QPalette::HighlightedText, Qt::white}});
    cbLoadFile =
        controls::button(this, "cbLoadFile", QStringLiteral("..."), QRect(164, 119, 23, 21));
    // Read aloud, "..." says nothing of what the button does.
    cbLoadFile->setAccessibleName(QStringLiteral("Load Generation File"));
}

void frmCity::createTypeControls() {
    Label2 = controls::caption(this, "Label2", QStringLiteral("Location Type:"), QPoint(6, 146));
    LocationType = controls::place<QComboBox>(this, "LocationType", QRect(1, 167, 185, 21));
    Label2->setBuddy(LocationType);
    // Mirrored on a right-to-left desktop, the list keeps Adwaita's arrow at its right but moves
    // the text right up to the edge, under it. The entries are left-to-right words, so the list
    // stays as on any other desktop.
    LocationType->setLayoutDirection(Qt::LeftToRight);
}

void frmCity::createNumbersBox() {
    ShowNumbers = controls::place<QCheckBox>(this, "ShowNumbers", QRect(9, 202, 176, 25));
    ShowNumbers->setText(QStringLiteral("Location Numbers"));
    ShowNumbers->setFont(decorativeFont(true));
    ShowNumbers->setChecked(true);
    // Styles draw its text in either text role (Adwaita in the box's), and the box's tick in that
    // role on its base: all fixed, so that neither text nor tick disappears on the khaki.
    fixColours(ShowNumbers, {{QPalette::WindowText, Qt::black},
                             {QPalette::Text, Qt::black},
                             {QPalette::Base, Qt::white}});
    // A substitute face may need more space than the designed 176 pixels, as far as the column's
    // widest control, the picture, reaches.
    const int column = CityPicture->x() + CityPicture->width() - ShowNumbers->x();
    ShowNumbers->resize(std::clamp(ShowNumbers->sizeHint().width(), 176, column), 25);
    fitText(ShowNumbers);
}

void frmCity::createCommandButtons() {
    Generate =
        controls::button(this, "Generate", QStringLiteral("Generate"), QRect(2, 262, 77, 29));
    Generate->setFont(decorativeFont(false));
    ToClipboard = controls::button(this, "ToClipboard", QStringLiteral("To Clipboard"),
                                   QRect(81, 262, 108, 29));
    ToClipboard->setFont(decorativeFont(false));
    // The design's face is narrower than the one that stands in for it; the pair keeps one size.
    fitText({Generate, ToClipboard});
}

void frmCity::createReportView() {
    Text1 = controls::place<ReportView>(this, "Text1", QRect(194, 5, 486, 285));
    Text1->setFont(reportFont());
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setTabChangesFocus(true);
    Text1->setAccessibleName(QStringLiteral("Report"));
    // The report's lines run left to right on every desktop; a right-to-left view would open them
    // scrolled to their far end, with only the grades in sight.
    Text1->setLayoutDirection(Qt::LeftToRight);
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
    // Each change of the box's text, typed or set, edits the path it names.
    connect(FileName, &QLineEdit::textChanged, this,
            [this](const QString& text) { szGenerationFile.edit(text); });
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
    szInitDir = Path(initDir);
    szGenerationFile = Path(initDir + "/standardcity.txt");
    FileName->setText(szGenerationFile.text());
    burg::f_seed_random();
}

void frmCity::fitPlainControls() {
    // A line of a path at its highest and lowest, from its first separator on: marked capitals,
    // descenders, brackets, a bar.
    fitPlainControlsFont(FileName, cbLoadFile, LocationType,
                         QStringLiteral("/\u00C5\u00C9Gjpqy_[|]()/"));
    keepFramedCentringPending();
}

void frmCity::showCityPicture() {
    CityPicture->setPixmap(cityPicture(devicePixelRatioF()));
}

void frmCity::showEvent(QShowEvent* event) {
    // On another screen the window may have another density, so the picture is drawn anew.
    if (QWindow* window = windowHandle(); window != nullptr && window != m_screenWatched) {
        m_screenWatched = window;
        connect(window, &QWindow::screenChanged, this, &frmCity::showCityPicture);
    }
    QWidget::showEvent(event);
}

void frmCity::centreOnScreen() {
    move(centredOn(*screen(), frameGeometry().size()));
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
        folders.textFor(szInitDir.bytes()),
        offeredPath(szGenerationFile.bytes(), folders),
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
    szGenerationFile = Path(*bytes);
    FileName->setText(szGenerationFile.text());
}

void frmCity::Generate_Click() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    Text1->clearReport();
    // A run that runs short takes what there is, and what it gives back may lie where the warning
    // and the window's drawing cannot use it; the run runs short this much earlier instead.
    RoomReserve room(warningRoom);
    bool failed = false;
    try {
        // The run opens the bytes the platform gave for the default or the chosen path, as far
        // as the box still shows them; a path typed anew is opened as its text says.
        const auto report = burg::generate_report(LocationType->currentText().toStdString(),
                                                  szGenerationFile.bytes().toStdString(),
                                                  ShowNumbers->isChecked(), Sorter);
        Text1->showReport(report.text, report.tab_stops);
    } catch (const std::bad_alloc&) {
        // Showing the report ran out of memory, perhaps halfway: the run itself turns running out
        // of memory into its own failure, having given the list back already. What the view took
        // goes too, so that the warning box has room.
        failed = true;
        room.release();
        burg::release_failed_run(Sorter);
        Text1->clearReport();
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
                      QStringLiteral("There is a problem with the file: ") +
                          szGenerationFile.text() + QStringLiteral(". Please restore this file."));
    }
}

void frmCity::ToClipboard_Click() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return;
    }
    clipboard->clear();
    try {
        const QByteArray rtf = Text1->toRtf();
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
