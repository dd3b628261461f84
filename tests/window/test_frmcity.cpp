/*
 * Drives a real frmCity window through its controls and checks what the user would see: layout,
 * focus, file dialog, report, warnings and clipboard. Before each test, init sets constant random
 * draws and opens a window; cleanup drops both and returns to the first directory. By default
 * openWindow replaces the file dialog and the warning box with lambdas that log into m_requests
 * and m_warnings and answer from m_chooserAnswer. Tests of the real dialogs open the window
 * without these and arm whenShown before the click, because the click returns only when the modal
 * dialog has closed.
 */
#include "frmcity.hpp"

#include "byte_folder.hpp"
#include "dialogs.hpp"
#include "reportview.hpp"
#include "rtf_reader.hpp"
#include "widget_test_support.hpp"

#include "generate.hpp"
#include "random_source.hpp"
#include "reporttext.hpp"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontInfo>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

using burg::test_support::ByteFolder;
using burg::test_support::control;
using burg::test_support::windowControls;

namespace {

const QString dataDir = QStringLiteral(TEST_DATA_DIR);

// One call of the warning box, with the window's state at that moment: cursorRestored is true when
// no override cursor was left, and viewText is what the report view then held.
struct Warning {
    QString title;
    QString text;
    bool cursorRestored;
    QString viewText;
};

// Hands the real dialog to the test as soon as it shows; the test reads it and closes it, so
// the modal command returns. The poll ends with its owner.
template <typename Dialog>
void whenShown(QObject* owner, std::function<void(Dialog*)> handle) {
    // The ticks come from the modal dialog's own event loop, so the poll has to be armed before
    // the click that opens the dialog. The handlers may capture the test's locals by reference,
    // since that click returns after they have run.
    auto* poll = new QTimer(owner);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, handle] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<Dialog*>(widget); dialog && dialog->isVisible()) {
                // Stopped before handle runs: a handler may open another dialog and so run events
                // again, and a further tick would hand it the same dialog twice.
                poll->stop();
                // The timer is still emitting the signal that runs this lambda, so it cannot be
                // deleted on the spot.
                poll->deleteLater();
                handle(dialog);
                return;
            }
        }
    });
    poll->start(10);
}

// As the user pastes a name into the dialog's own box.
void typeInto(QFileDialog* dialog, const QString& name) {
    // fileNameEdit is the object name that Qt's own dialog gives its name box; a native dialog has
    // no such child. A failed check here leaves this helper alone, and the caller goes on.
    auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(box != nullptr);
    box->setText(name);
}

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray readWhole(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// How many different names a report's lines hold, the header's title among them.
qsizetype distinctNames(const QString& report) {
    QSet<QString> names;
    for (const QString& line : report.split(u'\n')) {
        // Field 1 is what stands between the first and the second tab, so the report must be the
        // numbered one: " 1.)\tInn\t---" gives "Inn", and the header gives "Location". The empty
        // line at the end has no tab and adds one empty name, so compare two counts taken in the
        // same way.
        names.insert(line.section(u'\t', 1, 1));
    }
    return names.size();
}

// Reads the stops from the paragraph's format in pixels, in the order in which they were set; a
// paragraph without stops gives an empty list.
QList<double> stopsOf(const QTextBlock& block) {
    QList<double> stops;
    for (const auto& tab : block.blockFormat().tabPositions()) {
        stops << tab.position;
    }
    return stops;
}

} // namespace

// Qt Test calls init and cleanup around each row of a test, but a _data function runs before the
// first init. It therefore has no window to use, only what outlives a test, such as m_scratch.
class TestFrmCity : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startUpState();
    void geometry_data();
    void geometry();
    void fonts();
    void tabOrder();
    void accessibleNames();
    void windowIcon();
    void fileBoxSelectsAllOnFocus();
    void fileBoxSelectedWithoutActivation();
    void returningFocusKeepsTyping_data();
    void returningFocusKeepsTyping();
    void dialogOffersRelativeNameAsRead_data();
    void dialogOffersRelativeNameAsRead();
    void realDialogOpensOnRelativeName_data();
    void realDialogOpensOnRelativeName();
    void realDialogKeepsNothing();
    void realDialogTakesMissingName();
    void chooseFile();
    void cancelChangesNothing();
    void typedPathWinsOverChosen();
    void generateBothForms();
    void generateFailures_data();
    void generateFailures();
    void failureKeepsTabStops();
    void wideReportOpensAtLineStart_data();
    void wideReportOpensAtLineStart();
    void warningShowsPathAsPlainText_data();
    void warningShowsPathAsPlainText();
    void startFolderNotUtf8();
    void dialogInStartFolderNotUtf8_data();
    void dialogInStartFolderNotUtf8();
    void chosenFileIsTheFileRead_data();
    void chosenFileIsTheFileRead();
    void editedPathKeepsItsFolder_data();
    void editedPathKeepsItsFolder();
    void clipboardBeforeGeneration();
    void clipboardCarriesReport();
    void marksInNamesKeepTheirLines();
    void copiesCarryTheReportsText_data();
    void copiesCarryTheReportsText();
    void controlCharactersShow();
    void enterPressesFocusedButton_data();
    void enterPressesFocusedButton();
    void enterElsewherePressesNothing_data();
    void enterElsewherePressesNothing();

private:
    // What pressKey saw happen after one key. The defaulted comparison lets a single QCOMPARE
    // check all four members, so a command that ran besides the expected one fails the test too.
    struct Presses {
        qsizetype chooser;
        qsizetype warnings;
        bool reportShown;
        bool copied;
        bool operator==(const Presses&) const = default;
        // QCOMPARE finds this friend through its argument and prints the result on a mismatch. Qt
        // Test frees the text with delete[], so it has to come from qstrdup.
        friend char* toString(const Presses& seen) {
            return qstrdup(
                qPrintable(QStringLiteral("chooser %1, warnings %2, report %3, copied %4")
                               .arg(seen.chooser)
                               .arg(seen.warnings)
                               .arg(seen.reportShown)
                               .arg(seen.copied)));
        }
    };
    Presses pressKey(const char* focused, Qt::Key key);

    void openWindow(bool withSeams = true);
    void startIn(const ByteFolder& folder, bool withSeams = true);
    QString writeFixture(const char* name, const QByteArray& content);
    void generate(const QString& path);
    QStringList viewLines() const;

    // Shared by all tests and removed with the test object: files that one test or row leaves here
    // are still there for the next.
    QTemporaryDir m_scratch;
    QString m_startDir;
    std::unique_ptr<frmCity> m_window;
    // Plain pointers to the children of m_window. They dangle once that window is destroyed, so
    // openWindow fetches them again and cleanup clears them.
    burg::test_support::WindowControls m_controls;
    // Each request made to the replaced file dialog, in order; its size tells how often the dialog
    // was asked for.
    QList<FileDialogRequest> m_requests;
    // The answer the replaced file dialog gives; without a value it acts as Cancel.
    std::optional<QString> m_chooserAnswer;
    QList<Warning> m_warnings;
    std::optional<burg::ScopedRandomSource> m_randomSource;
};

// Declared before any test data uses it: GCC refuses the specialisation after an instantiation.
Q_DECLARE_METATYPE(std::function<void(TestFrmCity*)>)

void TestFrmCity::initTestCase() {
    // Noted once, before any test changes the current directory, so that cleanup can return to it.
    m_startDir = QDir::currentPath();
    // Whatever Qt would keep for the next run lands here rather than in the user's home.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_scratch.filePath(QStringLiteral("config"))));
    // As the program does at start-up.
    setUpFileDialogs();
}

void TestFrmCity::init() {
    // Every draw gives 0: the target is the base count, every grade "---" and every random
    // record the first eligible one.
    m_randomSource.emplace([] { return 0u; });
    // The window comes after the random source, so that no draw can be made before the source is
    // in place.
    openWindow();
}

// Starts the window afresh, in the current directory; without seams it shows the real dialogs.
void TestFrmCity::openWindow(bool withSeams) {
    // The new window is built while the old one still exists, and the assignment then destroys the
    // old one. m_controls points into the old window until the next line.
    m_window = std::make_unique<frmCity>();
    m_controls = windowControls(m_window.get());
    if (withSeams) {
        m_window->setFileChooser([this](QWidget*, const FileDialogRequest& request) {
            m_requests.append(request);
            // Read at the time of the click, so a test may set its answer after the window has
            // opened.
            return m_chooserAnswer;
        });
        m_window->setWarningBox([this](QWidget*, const QString& title, const QString& text) {
            // The cursor and the view are looked at while the warning is up, not after the command
            // has returned; this is how generateFailures learns the order in which the window
            // tidied up.
            m_warnings.append({title, text, QGuiApplication::overrideCursor() == nullptr,
                               m_controls.text1->toPlainText()});
        });
    }
    m_window->show();
    // Focus and key tests need the active window. A failure here returns to the caller, which
    // still runs on, though the test is already marked as failed.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

// Starts the window in the folder, with wayside.txt as its standardcity.txt.
void TestFrmCity::startIn(const ByteFolder& folder, bool withSeams) {
    // Written before the window opens, as the window takes its default path from the current
    // directory when it starts. Files that a test needs beside it go into the folder before this
    // call.
    folder.write("standardcity.txt", readWhole(dataDir + QStringLiteral("/wayside.txt")));
    // Goes through the standard library because QDir::setCurrent takes a QString, and a folder
    // name such as "caf\xe9" does not survive the way through one.
    std::filesystem::current_path(folder.path());
    openWindow(withSeams);
}

void TestFrmCity::cleanup() {
    // The window goes first: its hooks and polls refer to the members cleared below and, in some
    // tests, to locals that are already gone.
    m_window.reset();
    m_controls = {};
    // A test may have moved into a folder of its own, and the next window would start there.
    QDir::setCurrent(m_startDir);
    m_requests.clear();
    m_chooserAnswer.reset();
    m_warnings.clear();
    m_randomSource.reset();
}

// Writes the bytes as they are and returns the full path. A short write counts as a failure, and
// qFatal then ends the whole run, since a row without its file would test something else. An
// existing file of that name is overwritten.
QString TestFrmCity::writeFixture(const char* name, const QByteArray& content) {
    QFile file(m_scratch.filePath(QLatin1String(name)));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
        qFatal("cannot write the fixture %s", name);
    }
    return file.fileName();
}

// Puts the path in the box as a whole and presses the button, as a user would. The click returns
// after the command has finished, so the report or the warning can be checked on the next line.
void TestFrmCity::generate(const QString& path) {
    m_controls.fileName->setText(path);
    QTest::mouseClick(m_controls.generate, Qt::LeftButton);
}

// The report ends with a line break, so the last entry is empty: five locations give seven
// entries, which are the header, the five lines and "".
QStringList TestFrmCity::viewLines() const {
    return m_controls.text1->toPlainText().split(u'\n');
}

void TestFrmCity::startUpState() {
    QCOMPARE(m_window->windowTitle(),
             QStringLiteral("Quennbrook Software's Random Burgmaker v1.0"));
    QVERIFY(!m_window->windowIcon().isNull());
    QCOMPARE(m_controls.label1->text(), QStringLiteral("Generation File:"));
    QCOMPARE(m_controls.label2->text(), QStringLiteral("Location Type:"));
    QCOMPARE(m_controls.cbLoadFile->text(), QStringLiteral("..."));
    QCOMPARE(m_controls.generate->text(), QStringLiteral("Generate"));
    QCOMPARE(m_controls.toClipboard->text(), QStringLiteral("To Clipboard"));
    QCOMPARE(m_controls.showNumbers->text(), QStringLiteral("Location Numbers"));
    QVERIFY(m_controls.showNumbers->isChecked());
    QVERIFY(m_controls.text1->toPlainText().isEmpty());
    // Smaller than the label that holds it, which the geometry table gives as 187 x 88: one pixel
    // is left on each side.
    QCOMPARE(m_controls.cityPicture->pixmap().size(), QSize(185, 86));

    auto* types = m_controls.locationType;
    QVERIFY(!types->isEditable());
    QStringList labels;
    for (int i = 0; i < types->count(); ++i) {
        labels << types->itemText(i);
    }
    // Other tests choose by position in this list: index 1 is the hamlet and index 5 the capitol.
    QCOMPARE(labels, (QStringList{"Wayside (~5 locations)", "Hamlet (~15 locations)",
                                  "Village (~30 locations)", "Town (~75 locations)",
                                  "City (~150 locations)", "Capitol (~250 locations)"}));
    QCOMPARE(types->currentIndex(), 0);

    const QString defaultPath = QDir::currentPath() + QStringLiteral("/standardcity.txt");
    auto* fileName = m_controls.fileName;
    QCOMPARE(m_window->initDir(), QDir::currentPath());
    QCOMPARE(m_window->generationFile(), defaultPath);
    QCOMPARE(fileName->text(), defaultPath);
    QCOMPARE(QApplication::focusWidget(), fileName);
    // The box has the focus at the start with its whole text selected, so typing replaces the
    // default path.
    QCOMPARE(fileName->selectedText(), defaultPath);

    // Equal minimum and maximum sizes keep the window from being resized, which the fixed
    // rectangles in geometry_data rely on.
    QCOMPARE(m_window->minimumSize(), QSize(685, 295));
    QCOMPARE(m_window->maximumSize(), QSize(685, 295));
    const auto flags = m_window->windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QCOMPARE(m_window->palette().color(QPalette::Window), QColor(0xAF, 0xA7, 0x80));

    // Centred from the outer size, frame included.
    const QRect screen = m_window->screen()->geometry();
    // The division drops a half pixel: a frame 685 wide on a screen 1024 wide leaves 339, so its
    // left edge is at 169.
    const QSize outer = m_window->frameGeometry().size();
    QCOMPARE(m_window->frameGeometry().topLeft(),
             QPoint(screen.x() + (screen.width() - outer.width()) / 2,
                    screen.y() + (screen.height() - outer.height()) / 2));
}

// The names are object names, and each rectangle is relative to the parent widget. The two
// captions and the check box are not listed; fonts checks their places, as the size of a caption
// follows from its font.
void TestFrmCity::geometry_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("CityPicture") << "CityPicture" << QRect(3, 5, 187, 88);
    QTest::newRow("FileName") << "FileName" << QRect(2, 119, 159, 21);
    // On the same row as the file box, which covers x 2 to 160, so three pixels stay free between
    // the two.
    QTest::newRow("cbLoadFile") << "cbLoadFile" << QRect(164, 119, 23, 21);
    QTest::newRow("LocationType") << "LocationType" << QRect(1, 167, 185, 21);
    QTest::newRow("Generate") << "Generate" << QRect(2, 262, 77, 29);
    QTest::newRow("ToClipboard") << "ToClipboard" << QRect(81, 262, 108, 29);
    QTest::newRow("Text1") << "Text1" << QRect(194, 5, 486, 285);
}

void TestFrmCity::geometry() {
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    QCOMPARE(control<QWidget>(m_window.get(), name.toLatin1().constData())->geometry(), rect);
}

void TestFrmCity::fonts() {
    // The two families that pass; which one is used depends on the fonts the machine has.
    const QStringList decorative{"Papyrus ICG", "Accanthis ADF Std"};
    for (const char* name : {"Label1", "Label2", "ShowNumbers", "Generate", "ToClipboard"}) {
        const QFont font = control<QWidget>(m_window.get(), name)->font();
        // QFontInfo tells the family really in use. QFont::family would only repeat the name asked
        // for, even where that font is missing.
        QVERIFY2(decorative.contains(QFontInfo(font).family()), name);
        const bool command = qstrcmp(name, "Generate") == 0 || qstrcmp(name, "ToClipboard") == 0;
        // The commands' captions go smaller together where closer letters leave one of them
        // too little room, never below the report's size (the look test checks the room).
        if (command) {
            QVERIFY2(font.pointSizeF() <= 14.25 && font.pointSizeF() >= 8.25, name);
        } else {
            QCOMPARE(font.pointSizeF(), 14.25);
        }
        QCOMPARE(font.bold(), !command);
    }
    // The two commands shrink together or not at all, so their sizes must match whatever the size
    // is.
    QCOMPARE(m_controls.generate->font().pointSizeF(), m_controls.toClipboard->font().pointSizeF());
    const QFont report = m_controls.text1->font();
    QVERIFY(QStringList({"Arial", "Liberation Sans"}).contains(QFontInfo(report).family()));
    QCOMPARE(report.pointSizeF(), 8.25);

    // Captions sit at their place, fit their text, and lie under the box below them.
    for (const auto& [caption, box, at] :
         {std::tuple<QLabel*, QWidget*, QPoint>{m_controls.label1, m_controls.fileName, {5, 98}},
          {m_controls.label2, m_controls.locationType, {6, 146}}}) {
        // The position is set, but the size has to equal the size hint: a caption smaller than
        // that would cut its text.
        QCOMPARE(caption->pos(), at);
        QCOMPARE(caption->size(), caption->sizeHint());
        // Among siblings a later child is stacked above an earlier one, so the lower index puts
        // the caption beneath the box where the two overlap.
        QCOMPARE_LT(m_window->children().indexOf(caption), m_window->children().indexOf(box));
    }
    auto* numbers = m_controls.showNumbers;
    QCOMPARE(numbers->pos(), QPoint(9, 202));
    // QRect::right is x + width - 1. From x 9, with the view at 194, the check box may be at most
    // 185 wide: its right edge is then 193.
    QCOMPARE_LT(numbers->geometry().right(), m_controls.text1->x());
}

void TestFrmCity::tabOrder() {
    // The focus starts in FileName, so the seven steps go once round the window and end where they
    // began. Each key goes to whatever control has the focus at that moment, so a control that
    // swallowed Tab would fail at the next name.
    const QStringList forward{"cbLoadFile", "ShowNumbers",  "Generate", "ToClipboard",
                              "Text1",      "LocationType", "FileName"};
    for (const auto& expected : forward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), expected);
    }
    // Back from FileName across the end of the circle, to the control before it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("LocationType"));
    // Shift+Tab leaves the report view as well as Tab does.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    // The step before this one went from LocationType into the view; this key is sent to the view
    // itself, which must hand it on.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("ToClipboard"));
}

void TestFrmCity::accessibleNames() {
    const auto named = [](QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget);
    };
    // Each box is labelled by its caption, both ways round; the visible texts stay as they are.
    for (const auto& [label, box] :
         {std::pair<QLabel*, QWidget*>{m_controls.label1, m_controls.fileName},
          {m_controls.label2, m_controls.locationType}}) {
        // Exactly one relation is expected: a second label would make a screen reader read two
        // names for the box.
        const auto labelledBy = named(box)->relations(QAccessible::Label);
        QCOMPARE(labelledBy.size(), 1);
        QCOMPARE(labelledBy[0].first, named(label));
        const auto labelFor = named(label)->relations(QAccessible::Labelled);
        QCOMPARE(labelFor.size(), 1);
        QCOMPARE(labelFor[0].first, named(box));
        // In a label with a buddy Qt takes an ampersand as the mark of a shortcut key, so a
        // caption tied to its box must hold none.
        QVERIFY(!label->text().contains(u'&'));
    }
    // No name is set on the box for this; it comes through the relation checked above.
    QCOMPARE(named(m_controls.fileName)->text(QAccessible::Name),
             QStringLiteral("Generation File:"));
    for (const auto& [widget, role, text] :
         {std::tuple<QWidget*, QAccessible::Role, const char*>{
              m_controls.cbLoadFile, QAccessible::Button, "Load Generation File"},
          {m_controls.text1, QAccessible::EditableText, "Report"},
          {m_controls.cityPicture, QAccessible::Graphic, "Picture of a riverside city"}}) {
        QCOMPARE(named(widget)->role(), role);
        QCOMPARE(named(widget)->text(QAccessible::Name), QLatin1String(text));
    }
    QCOMPARE(m_controls.cbLoadFile->text(), QStringLiteral("..."));
}

void TestFrmCity::windowIcon() {
    // X11 hands the window manager only the sizes that the icon holds; 48 x 48 is the designed one.
    const QIcon icon = m_window->windowIcon();
    for (const int side : {16, 32, 48, 64, 128}) {
        QVERIFY2(icon.availableSizes().contains(QSize(side, side)),
                 qPrintable(QString::number(side)));
    }
}

void TestFrmCity::fileBoxSelectsAllOnFocus() {
    auto* fileName = m_controls.fileName;
    // More than 300 characters, far wider than the box, so the selection has to reach past what is
    // visible.
    const QString longPath = QStringLiteral("/a/very/long/path/") + QString(300, u'x') + ".txt";
    fileName->setText(longPath);
    // The focus must first be elsewhere, or the click would bring no focus-in to the box.
    m_controls.generate->setFocus();
    // In an ordinary line edit this click would set the cursor at that point and drop the
    // selection.
    QTest::mouseClick(fileName, Qt::LeftButton, {}, QPoint(10, 10));
    // Lets a selection that was put off until after the mouse event take place.
    QCoreApplication::processEvents();
    QCOMPARE(fileName->selectedText(), longPath);

    m_controls.locationType->setFocus();
    // The same by keyboard: LocationType comes just before FileName in the tab order.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(fileName->selectedText(), longPath);

    // With no text, selecting all must leave no selection behind.
    fileName->clear();
    m_controls.generate->setFocus();
    QTest::mouseClick(fileName, Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(!fileName->hasSelectedText());
}

void TestFrmCity::fileBoxSelectedWithoutActivation() {
    // Without a window manager the window may never be activated, so no focus-in ever comes.
    frmCity hidden;
    // The window is built but not shown, so the selection has to be made by the constructor.
    QCOMPARE(control<QLineEdit>(&hidden, "FileName")->selectedText(), hidden.generationFile());
}

void TestFrmCity::returningFocusKeepsTyping_data() {
    // Each row holds a piece of code in place of a value. It is given the test object because it
    // runs later, when init has opened the window, and the window does not exist while this table
    // is filled.
    QTest::addColumn<std::function<void(TestFrmCity*)>>("leaveAndReturn");
    QTest::newRow("another program and back")
        << std::function<void(TestFrmCity*)>([](TestFrmCity* test) {
               QWidget other;
               other.show();
               // A second window of the same program takes the activation away, which the box sees
               // as losing the focus to another window.
               QVERIFY(QTest::qWaitForWindowActive(&other));
               test->m_window->activateWindow();
               QVERIFY(QTest::qWaitForWindowActive(test->m_window.get()));
           });
    QTest::newRow("the box's own menu") << std::function<void(TestFrmCity*)>([](TestFrmCity* test) {
        auto* fileName = test->m_controls.fileName;
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5),
                                fileName->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(fileName, &click);
        // The menu may open after the event has been handled, so this waits for it; while it is
        // up, the box has lost the focus to the popup.
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr);
        QApplication::activePopupWidget()->close();
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    });
}

void TestFrmCity::returningFocusKeepsTyping() {
    QFETCH(std::function<void(TestFrmCity*)>, leaveAndReturn);
    auto* fileName = m_controls.fileName;
    fileName->setText(QStringLiteral("/half/typ"));
    // Position 9 is the end of the nine characters typed so far, where the user would go on
    // typing.
    fileName->setCursorPosition(9);
    leaveAndReturn(this);
    QTRY_COMPARE(QApplication::focusWidget(), fileName);
    // Were the text selected on return, the next two keys would replace it and the box would hold
    // just "ed" in place of "/half/typed".
    QVERIFY(!fileName->hasSelectedText());
    QTest::keyClicks(fileName, QStringLiteral("ed"));
    QCOMPARE(fileName->text(), QStringLiteral("/half/typed"));
}

void TestFrmCity::dialogOffersRelativeNameAsRead_data() {
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<QString>("offered");
    // The test makes this the current directory after the window has opened, so it differs from
    // the window's initDir. The offered name thus shows which of the two a relative name is read
    // against.
    const QString here = m_scratch.path();
    QTest::newRow("a folder that exists")
        << "sub/standardcity.txt" << here + "/sub/standardcity.txt";
    QTest::newRow("a name alone") << "other.txt" << here + "/other.txt";
    // With no such folder to open, the name alone is offered, without its folder.
    QTest::newRow("a folder that does not exist") << "nowhere/other.txt"
                                                  << "other.txt";
    QTest::newRow("an absolute path") << dataDir + "/wayside.txt" << dataDir + "/wayside.txt";
    QTest::newRow("an empty box") << QString() << QString();
}

void TestFrmCity::dialogOffersRelativeNameAsRead() {
    QFETCH(QString, boxText);
    QFETCH(QString, offered);
    QVERIFY(QDir(m_scratch.path()).mkpath(QStringLiteral("sub")));
    QVERIFY(QDir::setCurrent(m_scratch.path()));
    m_controls.fileName->setText(boxText);
    QTest::mouseClick(m_controls.cbLoadFile, Qt::LeftButton);
    QCOMPARE(m_requests.size(), 1);
    QCOMPARE(m_requests[0].fileName, offered);
    // The directory in the request stays the window's own initial folder, whatever the box holds;
    // an offered name with a full path is what leads elsewhere.
    QCOMPARE(m_requests[0].directory, m_window->initDir());
}

void TestFrmCity::realDialogOpensOnRelativeName_data() {
    QTest::addColumn<QString>("name");
    // A file of the same name in the initial folder must not be the one the dialog offers.
    QTest::newRow("also in the initial folder") << QStringLiteral("standardcity.txt");
    QTest::newRow("missing") << QStringLiteral("other.txt");
}

void TestFrmCity::realDialogOpensOnRelativeName() {
    QFETCH(QString, name);
    QDir here(m_scratch.path());
    QVERIFY(here.mkpath(QStringLiteral("sub")));
    for (const char* copy : {"standardcity.txt", "sub/standardcity.txt"}) {
        const QString target = here.filePath(QLatin1String(copy));
        // The scratch directory outlives a row, and QFile::copy refuses to overwrite, so a copy
        // left by the first row is used again.
        QVERIFY(QFile::exists(target) || QFile::copy(dataDir + "/wayside.txt", target));
    }
    QVERIFY(QDir::setCurrent(here.path()));
    // Opened again after the change of directory, so that the initial folder is the one above sub
    // and holds a standardcity.txt of its own.
    openWindow(false);
    m_controls.fileName->setText("sub/" + name);
    QStringList offered;
    QString folder;
    // The handler just notes what the dialog shows, and the comparisons wait until after the
    // click. A check that failed in here would return before accept and leave the dialog open,
    // with the click waiting for it.
    whenShown<QFileDialog>(m_window.get(), [&](QFileDialog* dialog) {
        folder = dialog->directory().absolutePath();
        offered = dialog->selectedFiles();
        // QFileDialog::accept is protected while QDialog::accept is public. The call is virtual,
        // so the file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
    QTest::mouseClick(m_controls.cbLoadFile, Qt::LeftButton);
    QCOMPARE(folder, here.filePath(QStringLiteral("sub")));
    QCOMPARE(offered, QStringList{here.filePath("sub/" + name)});
    // The relative name in the box has become the full path that the dialog returned.
    QCOMPARE(m_controls.fileName->text(), here.filePath("sub/" + name));
}

void TestFrmCity::realDialogKeepsNothing() {
    openWindow(false);
    const QString chosen = dataDir + QStringLiteral("/wayside.txt");
    // The order matters: the first round puts the chosen path in the box, and the second cancels
    // and must find it unchanged.
    for (const bool choose : {true, false}) {
        whenShown<QFileDialog>(m_window.get(), [&](QFileDialog* dialog) {
            if (choose) {
                typeInto(dialog, chosen);
                static_cast<QDialog*>(dialog)->accept();
            } else {
                dialog->reject();
            }
        });
        QTest::mouseClick(m_controls.cbLoadFile, Qt::LeftButton);
        QCOMPARE(m_controls.fileName->text(), chosen);
    }
    // The window is destroyed before the look at the disk, so that anything saved on closing would
    // be found.
    m_window.reset();
    // The folder that initTestCase named in XDG_CONFIG_HOME. If nothing was written it does not
    // exist, and the list is empty as well.
    QDir config(m_scratch.filePath(QStringLiteral("config")));
    QCOMPARE(config.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

void TestFrmCity::realDialogTakesMissingName() {
    openWindow(false);
    // Qt's own report of a missing file would read this name as markup.
    const QString typed = m_scratch.filePath(QStringLiteral("<b>missing</b>.txt"));
    bool warned = false;
    whenShown<QFileDialog>(m_window.get(), [&](QFileDialog* dialog) {
        // Armed inside the handler and before accept: a message box shown by accept would block
        // that call, and this poll is what would close it.
        whenShown<QMessageBox>(m_window.get(), [&](QMessageBox* box) {
            warned = true;
            box->accept();
        });
        typeInto(dialog, typed);
        static_cast<QDialog*>(dialog)->accept();
        // If accept did not take the name, the dialog is still up and the click would not return;
        // closing it lets the test end and fail on the comparison below.
        if (dialog->isVisible()) {
            dialog->reject();
        }
    });
    QTest::mouseClick(m_controls.cbLoadFile, Qt::LeftButton);
    QVERIFY(!warned);
    QCOMPARE(m_controls.fileName->text(), typed);
}

void TestFrmCity::chooseFile() {
    const QString chosen = dataDir + QStringLiteral("/wayside.txt");
    m_chooserAnswer = chosen;
    const QString before = m_controls.fileName->text();
    QTest::mouseClick(m_controls.cbLoadFile, Qt::LeftButton);
    // The second request shows what the first answer changed: the dialog now offers the chosen
    // file, while its initial directory stays the same.
    QTest::mouseClick(m_controls.cbLoadFile, Qt::LeftButton);

    QCOMPARE(m_requests.size(), 2);
    QCOMPARE(m_requests[0].title, QStringLiteral("Load Generation File"));
    QCOMPARE(m_requests[0].directory, m_window->initDir());
    QCOMPARE(m_requests[0].fileName, before);
    QCOMPARE(m_requests[0].filter, QStringLiteral("Text Files (*.txt)"));
    QCOMPARE(m_requests[0].defaultSuffix, QStringLiteral("txt"));
    QCOMPARE(m_requests[1].fileName, chosen);
    QCOMPARE(m_requests[1].directory, m_window->initDir());
    QCOMPARE(m_controls.fileName->text(), chosen);
    QCOMPARE(m_window->generationFile(), chosen);
}

void TestFrmCity::cancelChangesNothing() {
    const QString before = m_controls.fileName->text();
    // Both forms of no choice: no value at all, and an empty string.
    for (const auto& answer : {std::optional<QString>(), std::optional<QString>(QString())}) {
        m_chooserAnswer = answer;
        QTest::mouseClick(m_controls.cbLoadFile, Qt::LeftButton);
        QCOMPARE(m_controls.fileName->text(), before);
        QCOMPARE(m_window->generationFile(), before);
    }
    // Cancelling is no error, so no warning may come up.
    QVERIFY(m_warnings.isEmpty());
}

void TestFrmCity::typedPathWinsOverChosen() {
    m_chooserAnswer = dataDir + QStringLiteral("/wayside.txt");
    QTest::mouseClick(m_controls.cbLoadFile, Qt::LeftButton);
    // A file that is not there, so that the warning names the path which the run really tried.
    const QString typed = dataDir + QStringLiteral("/no such file.txt");
    generate(typed);
    QCOMPARE(m_window->generationFile(), typed);
    QCOMPARE(m_warnings.size(), 1);
    QVERIFY(m_warnings[0].text.contains(typed));
}

void TestFrmCity::generateBothForms() {
    auto* view = m_controls.text1;
    // Wayside: target 5; the inn is certain and every draw takes the first record, the inn.
    bool busyDuringRun = false;
    // emplace ends the source from init before this one takes over. The lambda runs in the middle
    // of the generation, the one point from which the test can see the wait cursor.
    m_randomSource.emplace([&] {
        busyDuringRun = QGuiApplication::overrideCursor() != nullptr &&
                        QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
        return 0u;
    });
    generate(dataDir + QStringLiteral("/wayside.txt"));
    QVERIFY(busyDuringRun);
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    QStringList expected{"\tLocation\tCost\tQuality\tSelection"};
    for (int i = 1; i <= 5; ++i) {
        // The number is a field of its own, which is why the header above starts with a tab.
        // Numbers below ten have a space in front.
        expected << QStringLiteral(" %1.)\tInn\t---\t---\t---").arg(i);
    }
    // The empty string stands for the paragraph after the last line break.
    QCOMPARE(viewLines(), expected + QStringList{""});

    const double dpi = view->logicalDpiX();
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        // The stops are inches turned into pixels: at 96 dpi they are 36.48, 192, 288 and 384. The
        // loop takes in the empty last paragraph too, which must have the same stops.
        QCOMPARE(stopsOf(block), (QList<double>{0.38 * dpi, 2 * dpi, 3 * dpi, 4 * dpi}));
    }

    // The report on show stays until the next generation.
    m_controls.showNumbers->setChecked(false);
    // Clearing the check box alone must not change the text, nor does the test generate before it
    // has looked.
    QCOMPARE(viewLines(), expected + QStringList{""});
    m_controls.locationType->setCurrentIndex(1);
    generate(dataDir + QStringLiteral("/wayside.txt"));
    // Hamlet: target 15; the inn and the blacksmith are certain, the rest are inns.
    expected = QStringList{"Location\tCost\tQuality\tSelection", "Blacksmith\t---\t---\t---"};
    // From 2 to 15 makes fourteen inns, which with the blacksmith give the target of 15.
    for (int i = 2; i <= 15; ++i) {
        expected << QStringLiteral("Inn\t---\t---\t---");
    }
    QCOMPARE(viewLines(), expected + QStringList{""});
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        // Without the number column each remaining stop moves 0.38 inches to the left: 2 becomes
        // 1.62, 3 becomes 2.62 and 4 becomes 3.62.
        QCOMPARE(stopsOf(block), (QList<double>{1.62 * dpi, 2.62 * dpi, 3.62 * dpi}));
    }
    QVERIFY(m_warnings.isEmpty());
}

void TestFrmCity::generateFailures_data() {
    QTest::addColumn<QString>("path");
    const auto write = [this](const char* name, const QByteArray& content) {
        return writeFixture(name, content);
    };
    const QString fifo = m_scratch.filePath(QStringLiteral("fifo"));
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here: a run that
    // did not turn it down would hang. mkfifo fails if the name exists, which is no trouble as
    // this function runs once.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    QTest::newRow("missing file") << dataDir + QStringLiteral("/missing.txt");
    QTest::newRow("empty file box") << QString();
    QTest::newRow("a directory") << dataDir;
    // The file itself exists, but with a slash at the end the path asks for a directory.
    QTest::newRow("a trailing slash") << dataDir + QStringLiteral("/wayside.txt/");
    QTest::newRow("a FIFO") << fifo;
    // Has no end, so a reader that went on to the end of the file would not stop. /dev/null is the
    // opposite: it can be read, but holds nothing.
    QTest::newRow("/dev/zero") << QStringLiteral("/dev/zero");
    QTest::newRow("/dev/null") << QStringLiteral("/dev/null");
    // The first record is good and the second has 1e3, which a lenient number parser would take
    // for 1000. One bad line must fail the whole file.
    QTest::newRow("a count that is no number")
        << write("bad count.txt", "Inn\t1\t1\t1\t1\t1\t1\r\nMill\t0\t0\t0\t0\t0\t1e3\r\n");
    // A name and two counts, where a full record has six.
    QTest::newRow("a short line") << write("short.txt", "Inn\t1\t1\r\n");
    // A record that reads well, but whose six counts of -1 leave nothing to choose from for any
    // type of location.
    QTest::newRow("nothing eligible") << write("excluded.txt", "Keep\t-1\t-1\t-1\t-1\t-1\t-1\r\n");
}

void TestFrmCity::generateFailures() {
    QFETCH(QString, path);
    // A good report comes first, so that the empty view later on proves that the failed run
    // cleared it.
    generate(dataDir + QStringLiteral("/wayside.txt"));
    QVERIFY(!m_controls.text1->toPlainText().isEmpty());

    generate(path);
    QCOMPARE(m_warnings.size(), 1);
    QCOMPARE(m_warnings[0].title, QStringLiteral("Burgmaker Warning"));
    QCOMPARE(m_warnings[0].text,
             "There is a problem with the file: " + path + ". Please restore this file.");
    // By the time the box appears, the wait cursor has to be gone and the old report cleared; both
    // were recorded during the call.
    QVERIFY(m_warnings[0].cursorRestored);
    QVERIFY(m_warnings[0].viewText.isEmpty());
    QVERIFY(m_controls.text1->toPlainText().isEmpty());
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);

    generate(dataDir + QStringLiteral("/wayside.txt"));
    // Still the one warning from before: a failure leaves nothing behind that would spoil the next
    // run. The seven lines are the header, five locations and the empty end.
    QCOMPARE(m_warnings.size(), 1);
    QCOMPARE(viewLines().size(), 7);
}

void TestFrmCity::failureKeepsTabStops() {
    auto* view = m_controls.text1;
    generate(dataDir + QStringLiteral("/wayside.txt"));
    // Four stops, as the report has its numbers on.
    const QList<double> stops = stopsOf(view->document()->begin());
    QCOMPARE(stops.size(), 4);

    generate(dataDir + QStringLiteral("/missing.txt"));
    QCOMPARE(m_warnings.size(), 1);
    QVERIFY(view->toPlainText().isEmpty());
    // An empty document still has one paragraph, and that paragraph is where the stops have to
    // live on.
    QCOMPARE(view->document()->blockCount(), 1);
    QCOMPARE(stopsOf(view->document()->begin()), stops);
    // The emptied report cannot come back through the view's undo.
    QVERIFY(!view->document()->isUndoAvailable());
}

void TestFrmCity::wideReportOpensAtLineStart_data() {
    QTest::addColumn<Qt::LayoutDirection>("desktop");
    QTest::newRow("left to right") << Qt::LeftToRight;
    // What Qt's own -reverse sets.
    QTest::newRow("right to left") << Qt::RightToLeft;
}

void TestFrmCity::wideReportOpensAtLineStart() {
    QFETCH(Qt::LayoutDirection, desktop);
    QGuiApplication::setLayoutDirection(desktop);
    // A failed check returns from the test early; the guard still puts the direction back, or the
    // tests that follow would run mirrored.
    const auto restore = qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); });
    // The window from init was built under the old direction, so a new one is opened after the
    // change.
    openWindow();
    auto* view = m_controls.text1;
    generate(dataDir + QStringLiteral("/wide_report.txt"));
    QVERIFY(view->toPlainText().contains(QStringLiteral("Lantern Makers")));
    // If the report fitted the view, a wrong scroll position could not show and the checks below
    // would prove nothing.
    QVERIFY2(view->horizontalScrollBar()->maximum() > 0, "the report is no wider than the view");
    // Each line starts at the view's left edge and runs on to the right.
    const QRect viewport = view->viewport()->rect();
    // A block's length counts its paragraph separator, so the empty paragraph at the end has
    // length 1 and stops the loop.
    for (QTextBlock block = view->document()->begin(); block.length() > 1; block = block.next()) {
        QTextCursor start(block);
        const QRect first = view->cursorRect(start);
        start.movePosition(QTextCursor::NextCharacter);
        const QRect second = view->cursorRect(start);
        // The line's start has to be in sight and in the left quarter; a view scrolled to the far
        // end, or a line set from the right, fails one or the other.
        QVERIFY2(viewport.contains(first.topLeft()) && first.left() < viewport.width() / 4,
                 qPrintable(QStringLiteral("\"%1\" starts at %2 of %3")
                                .arg(block.text())
                                .arg(first.left())
                                .arg(viewport.width())));
        // The second character lies to the right of the first, so the line runs from left to right
        // even on a mirrored desktop.
        QCOMPARE_GT(second.left(), first.left());
    }
}

void TestFrmCity::warningShowsPathAsPlainText_data() {
    QTest::addColumn<QString>("path");
    // As rich text the tags would vanish and the entity would turn into a plain ampersand, so the
    // user would read a path that is not the one in the box.
    QTest::newRow("bold and an entity") << QStringLiteral("/tmp/<b>Old</b> &amp; new.txt");
    QTest::newRow("a link") << QStringLiteral("<a href=\"https://example.org/\">here</a>.txt");
    QTest::newRow("a heading") << QStringLiteral("/tmp/<h1>big</h1>.txt");
}

void TestFrmCity::warningShowsPathAsPlainText() {
    QFETCH(QString, path);
    openWindow(false);
    const QString expected =
        "There is a problem with the file: " + path + ". Please restore this file.";
    QString read;
    // Starts as a value other than the expected one, so the comparison fails if the handler never
    // runs.
    Qt::TextFormat format = Qt::AutoText;
    whenShown<QMessageBox>(m_window.get(), [&](QMessageBox* box) {
        // qt_msgbox_label is the object name that Qt gives the label holding a message box's text.
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label != nullptr);
        format = label->textFormat();
        // What a screen reader hears: the label's own reading of its text.
        read = QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
        box->accept();
    });
    generate(path);
    QCOMPARE(read, expected);
    QCOMPARE(format, Qt::PlainText);
}

void TestFrmCity::startFolderNotUtf8() {
    // Latin-1 bytes, no valid UTF-8: the text of the path cannot carry them.
    const ByteFolder folder(m_scratch.path(), "caf\xe9");
    startIn(folder);
    QCOMPARE(m_controls.fileName->text(), folder.text() + QStringLiteral("/standardcity.txt"));
    // The byte E9 cannot be decoded on its own and shows as U+FFFD, so encoding the text again
    // would give another folder name.
    QVERIFY(folder.text().endsWith(u"caf\uFFFD"));
    QTest::mouseClick(m_controls.generate, Qt::LeftButton);
    QVERIFY(m_warnings.isEmpty());
    QCOMPARE(viewLines().size(), 7);
    // A changed path keeps the bytes of what it left: here a file name that is not there.
    generate(m_controls.fileName->text() + QStringLiteral(" "));
    // The added space belongs to the name. Had the path been trimmed, the file would have been
    // found and there would be no warning.
    QCOMPARE(m_warnings.size(), 1);
}

void TestFrmCity::dialogInStartFolderNotUtf8_data() {
    QTest::addColumn<bool>("realDialog");
    QTest::addColumn<bool>("open");
    QTest::newRow("Qt's dialog, Open on the offered name") << true << true;
    QTest::newRow("Qt's dialog, Cancel") << true << false;
    QTest::newRow("the chooser, Open on the offered name") << false << true;
    QTest::newRow("the chooser, Cancel") << false << false;
}

void TestFrmCity::dialogInStartFolderNotUtf8() {
    QFETCH(bool, realDialog);
    QFETCH(bool, open);
    const ByteFolder folder(m_scratch.path(), "caf\xe9");
    // For the real dialog the window opens without either hook; for the chooser it has both, and
    // the chooser is then replaced below.
    startIn(folder, !realDialog);
    QStringList listed;
    QStringList offered;
    if (realDialog) {
        // Only the file dialog is to be real here. A real warning box would wait for somebody to
        // close it and hold up the test.
        m_window->setWarningBox([this](QWidget*, const QString& title, const QString& text) {
            m_warnings.append({title, text, true, QString()});
        });
        whenShown<QFileDialog>(m_window.get(), [&](QFileDialog* dialog) {
            // Listing the folder through the dialog's own directory shows that the dialog reached
            // the right place in spite of the bytes its text cannot hold.
            listed = dialog->directory().entryList(QDir::Files);
            offered = dialog->selectedFiles();
            if (open) {
                static_cast<QDialog*>(dialog)->accept();
            } else {
                dialog->reject();
            }
        });
    } else {
        // Answers as Qt's dialog does: the offered name in full, against its folder.
        m_window->setFileChooser([&](QWidget*, const FileDialogRequest& request) {
            const QDir shown(request.directory);
            listed = shown.entryList(QDir::Files);
            // absoluteFilePath leaves a full path as it is and puts the folder before a bare name,
            // so either kind of offer gives a full path.
            offered = QStringList{shown.absoluteFilePath(request.fileName)};
            return open ? std::optional<QString>(offered[0]) : std::nullopt;
        });
    }
    const QString before = m_controls.fileName->text();
    QTest::mouseClick(m_controls.cbLoadFile, Qt::LeftButton);
    QCOMPARE(listed, QStringList{"standardcity.txt"});
    QCOMPARE(offered.size(), 1);
    QVERIFY(offered[0].endsWith(QStringLiteral("/standardcity.txt")));
    // Open on the offered name gives the file already in the box, so it must change as little as
    // Cancel does.
    QCOMPARE(m_controls.fileName->text(), before);
    QCOMPARE(m_window->generationFile(), before);
    // The text is the same either way; that the file can still be read is what shows the path's
    // bytes were kept.
    QTest::mouseClick(m_controls.generate, Qt::LeftButton);
    QVERIFY(m_warnings.isEmpty());
    QCOMPARE(viewLines().size(), 7);
}

void TestFrmCity::chosenFileIsTheFileRead_data() {
    QTest::addColumn<QByteArray>("folderName");
    QTest::addColumn<QByteArrayList>("files");
    QTest::addColumn<QString>("chosen");
    // The file whose report shows, by its place in files; -1: a warning, and nothing chosen.
    QTest::addColumn<int>("read");
    // FF is not valid UTF-8 and is shown as U+FFFD, while EF BF BD is U+FFFD in UTF-8. The two
    // names are different files that look the same as text.
    const QByteArray notUtf8("inv\xff.txt");
    const QByteArray lookAlike("inv\xef\xbf\xbd.txt");
    const QString shown = QStringLiteral("inv\uFFFD.txt");
    for (const auto& [folder, label] :
         {std::pair{"plain", "a UTF-8 folder"}, std::pair{"caf\xe9", "a Latin-1 folder"}}) {
        const auto row = [label = label](const char* what) -> QTestData& {
            return QTest::addRow("%s, %s", label, what);
        };
        row("a name that is not UTF-8")
            << QByteArray(folder) << QByteArrayList{notUtf8} << shown << 0;
        row("its UTF-8 look-alike")
            << QByteArray(folder) << QByteArrayList{lookAlike} << shown << 0;
        // The text the dialog returns fits both files and cannot tell which one was meant, so the
        // choice is refused instead of guessed.
        row("both, shown as one") << QByteArray(folder) << QByteArrayList{notUtf8, lookAlike}
                                  << shown << -1;
        // The two look-alikes beside it must not get in the way of a name that is clear; 2 is the
        // place of plain.txt in the list.
        row("a plain name beside them")
            << QByteArray(folder) << QByteArrayList{notUtf8, lookAlike, "plain.txt"}
            << QStringLiteral("plain.txt") << 2;
    }
}

void TestFrmCity::chosenFileIsTheFileRead() {
    QFETCH(QByteArray, folderName);
    QFETCH(QByteArrayList, files);
    QFETCH(QString, chosen);
    QFETCH(int, read);
    const ByteFolder folder(m_scratch.path(), folderName.toStdString());
    for (qsizetype i = 0; i < files.size(); ++i) {
        // Each file holds a single record named after its place in the list, so the report tells
        // which file was read: the second one would print "File 1".
        folder.write(files[i].toStdString(),
                     "File " + QByteArray::number(i) + "\t1\t1\t1\t1\t1\t1\r\n");
    }
    startIn(folder);
    // The dialog's answer for a name picked in the folder it opened in.
    m_window->setFileChooser([&chosen](QWidget*, const FileDialogRequest& request) {
        // The answer is built as text, as a dialog's is, so whatever bytes the name has on disk
        // are lost at this point.
        return std::optional<QString>(QDir(request.directory).filePath(chosen));
    });
    const QString before = m_controls.fileName->text();
    const QString path = QDir(folder.text()).filePath(chosen);
    QTest::mouseClick(m_controls.cbLoadFile, Qt::LeftButton);
    // For an unclear name the warning has to come at the choice itself, before any generation, and
    // the box keeps its old path.
    if (read < 0) {
        QCOMPARE(m_warnings.size(), 1);
        QCOMPARE(m_warnings[0].title, QStringLiteral("Burgmaker Warning"));
        QVERIFY2(m_warnings[0].text.contains(path), qPrintable(m_warnings[0].text));
        QCOMPARE(m_controls.fileName->text(), before);
        QCOMPARE(m_window->generationFile(), before);
        return;
    }
    const QString expected = QStringLiteral(" 1.)\tFile %1\t---\t---\t---").arg(read);
    QCOMPARE(m_controls.fileName->text(), path);
    QCOMPARE(m_window->generationFile(), path);
    QTest::mouseClick(m_controls.generate, Qt::LeftButton);
    QVERIFY(m_warnings.isEmpty());
    // Entry 1 is the first line after the header; value gives an empty string, not a crash, if the
    // report is missing.
    QCOMPARE(viewLines().value(1), expected);

    // Open again on what the dialog now offers: the same file.
    m_window->setFileChooser([](QWidget*, const FileDialogRequest& request) {
        // The offered name goes back just as the window handed it over, which must lead to the
        // same file and raise no doubt a second time.
        return std::optional<QString>(QDir(request.directory).absoluteFilePath(request.fileName));
    });
    QTest::mouseClick(m_controls.cbLoadFile, Qt::LeftButton);
    QCOMPARE(m_controls.fileName->text(), path);
    QTest::mouseClick(m_controls.generate, Qt::LeftButton);
    QVERIFY(m_warnings.isEmpty());
    QCOMPARE(viewLines().value(1), expected);
}

void TestFrmCity::editedPathKeepsItsFolder_data() {
    // From the end of the path: how many characters the cursor moves back, how many it then
    // deletes before it, and what is typed there; or the whole path typed anew.
    QTest::addColumn<int>("back");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("anew");
    QTest::addColumn<QString>("read");
    const QString own = QStringLiteral("In the folder that is not UTF-8");
    // Sixteen is the length of standardcity.txt, so the path is deleted back to the slash after
    // the folder.
    QTest::newRow("the file name replaced")
        << 0 << 16 << QStringLiteral("other.txt") << false << own;
    // Four steps back pass ".txt", and twelve deletions remove "standardcity", which leaves the
    // old extension behind the new name.
    QTest::newRow("the file name edited before its extension")
        << 4 << 12 << QStringLiteral("other") << false << own;
    // The first two numbers are not used in this row, as the whole path is selected and typed
    // over.
    QTest::newRow("the look-alike's path typed anew")
        << 0 << 0 << QStringLiteral("/other.txt") << true << QStringLiteral("In the look-alike");
}

void TestFrmCity::editedPathKeepsItsFolder() {
    QFETCH(int, back);
    QFETCH(int, deleted);
    QFETCH(QString, typed);
    QFETCH(bool, anew);
    QFETCH(QString, read);
    // Qt shows both folders as the same text.
    const ByteFolder folder(m_scratch.path(), "d\xff");
    // Its name is the three bytes of U+FFFD, the very character by which the byte FF of the other
    // folder is shown.
    const ByteFolder lookAlike(m_scratch.path(), "d\xef\xbf\xbd");
    QCOMPARE(folder.text(), lookAlike.text());
    folder.write("other.txt", "In the folder that is not UTF-8\t1\t1\t1\t1\t1\t1\r\n");
    lookAlike.write("other.txt", "In the look-alike\t1\t1\t1\t1\t1\t1\r\n");
    // Gives the look-alike a default file with a name of its own, so a run that strayed there
    // would be seen in the report.
    lookAlike.write("standardcity.txt", "Look-alike's own\t1\t1\t1\t1\t1\t1\r\n");
    startIn(folder);

    auto* box = m_controls.fileName;
    QTRY_VERIFY(box->hasFocus());
    if (anew) {
        // Selects the whole path, so the first character typed replaces it and nothing of the
        // start folder's text remains.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        // Typed as an input method commits it: the folder's text holds a U+FFFD that no key has.
        const QString path = lookAlike.text() + typed;
        for (const QChar c : path) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(box, c.toLatin1());
            } else {
                QInputMethodEvent commit;
                commit.setCommitString(QString(c));
                QApplication::sendEvent(box, &commit);
            }
        }
    } else {
        // On focus the box selects all its text. End drops that selection; without it the first
        // Backspace would delete the whole path.
        QTest::keyClick(box, Qt::Key_End);
        for (int i = 0; i < back; ++i) {
            QTest::keyClick(box, Qt::Key_Left);
        }
        for (int i = 0; i < deleted; ++i) {
            QTest::keyClick(box, Qt::Key_Backspace);
        }
        QTest::keyClicks(box, typed);
    }
    // In all rows the box ends up with the same text, so the text cannot show which folder is
    // meant; the report below does.
    QCOMPARE(box->text(), folder.text() + QStringLiteral("/other.txt"));
    QTest::mouseClick(m_controls.generate, Qt::LeftButton);
    QVERIFY(m_warnings.isEmpty());
    QCOMPARE(viewLines().value(1), QStringLiteral(" 1.)\t%1\t---\t---\t---").arg(read));
}

void TestFrmCity::clipboardBeforeGeneration() {
    QGuiApplication::clipboard()->setText(QStringLiteral("left over"));
    QTest::mouseClick(m_controls.toClipboard, Qt::LeftButton);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // The plain text put there before is gone, and the report is offered as RTF alone, under two
    // names for the same bytes.
    QCOMPARE(data->formats(), (QStringList{"text/rtf", "text/richtext"}));
    const QByteArray rtf = data->data(QStringLiteral("text/rtf"));
    QVERIFY(rtf.startsWith("{\\rtf1\\ansi"));
    QVERIFY(rtf.endsWith("}"));
    // The search also matches \pard, so an empty report has neither a paragraph end nor a
    // paragraph setting.
    QVERIFY(!rtf.contains("\\par"));
    QCOMPARE(data->data(QStringLiteral("text/richtext")), rtf);
}

void TestFrmCity::clipboardCarriesReport() {
    generate(dataDir + QStringLiteral("/escapes.txt"));
    QVERIFY(m_warnings.isEmpty());
    QTest::mouseClick(m_controls.toClipboard, Qt::LeftButton);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QCOMPARE(data->formats(), (QStringList{"text/rtf", "text/richtext"}));
    const QByteArray rtf = data->data(QStringLiteral("text/rtf"));
    // The name of the font in use, not of the one asked for, is what the RTF font table must hold.
    const QByteArray family = QFontInfo(m_controls.text1->font()).family().toLatin1();
    QVERIFY(rtf.contains("{\\f0\\fnil\\fcharset0 " + family + ";}"));
    // Stops are in twentieths of a point, 1440 to the inch: 0.38 inches make 547.2, written as
    // 547, and 2 inches make 2880. The font size is in half points, so 8.25 becomes 17. A
    // character above 32767 is written as a negative number, in UTF-16 halves if need be: the half
    // D83C is 55356, less 65536 gives -10180. The \'3f after each is a question mark for readers
    // that cannot show it.
    for (const QByteArray& expected :
         {QByteArray("\\pard\\ltrpar\\tx547\\tx2880\\tx4320\\tx5760\\f0\\fs17\\ltrch \\tab "
                     "Location\\tab Cost"),
          QByteArray(" 1.)\\tab Back\\\\slash\\tab ---"),
          QByteArray("\\tab Caf\\u233\\'3f R\\u233\\'3fgence"),
          QByteArray("\\tab \\u1044\\'3f\\u1086\\'3f\\u1084\\'3f\\tab"),
          QByteArray("\\tab \\{Braced\\}\\tab"),
          QByteArray("\\tab \\u22478\\'3f\\u-10180\\'3f\\u-8208\\'3f\\tab")}) {
        QVERIFY2(rtf.contains(expected), expected.constData());
    }
    QVERIFY(rtf.endsWith("\\par\n}"));
    // One paragraph end for the header and one for each of the five locations.
    QCOMPARE(rtf.count("\\par\n"), 6);
}

void TestFrmCity::marksInNamesKeepTheirLines() {
    // Five names with a mark that the view's document could take as its own: frame marks,
    // line and paragraph separators, and a leading byte-order mark after the file's own.
    const QString marked = QChar(0xFEFF) + QStringLiteral("Marked\t---\t---\t---");
    // Both forms are tried, as the marked name stands at the start of its line in one and after
    // the number in the other.
    for (const bool numbered : {true, false}) {
        m_controls.showNumbers->setChecked(numbered);
        generate(dataDir + QStringLiteral("/marks.txt"));
        QVERIFY(m_warnings.isEmpty());
        const QStringList lines = viewLines();
        // The header, five names and the empty end: a mark taken as a line break would give more
        // lines, and one taken as a frame would upset the count as well.
        QCOMPARE(lines.size(), 7);
        for (int i = 0; i < 6; ++i) {
            // A numbered line has five fields and so four tabs. The empty last entry is left out,
            // as it has none.
            QCOMPARE(lines[i].count(u'\t'), numbered ? 4 : 3);
        }
        QVERIFY2(lines.contains(numbered ? QStringLiteral(" 5.)\t") + marked : marked),
                 qPrintable(lines.join(u'|')));
        QVERIFY(lines.contains(numbered ? QStringLiteral(" 2.)\tFrame Close\t---\t---\t---")
                                        : QStringLiteral("Frame Close\t---\t---\t---")));

        QTest::mouseClick(m_controls.toClipboard, Qt::LeftButton);
        const QByteArray rtf = QGuiApplication::clipboard()->mimeData()->data("text/rtf");
        QCOMPARE(rtf.count("\\par\n"), 6);
        // U+FEFF is 65279, which less 65536 gives -257: the mark at the head of a name is kept
        // through to the RTF.
        QVERIFY(rtf.contains("\\u-257\\'3fMarked\\tab"));
    }
}

void TestFrmCity::copiesCarryTheReportsText_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("right-to-left names and bidirectional controls")
        << dataDir + QStringLiteral("/right_to_left.txt");
    // Names made to reorder the report: controls balanced, left open, closing what they never
    // opened, nested hundreds deep; letters of both directions alternating; and one name of as
    // many isolates as a line holds, each of which the view closes.
    const auto repeated = [](const char* piece, int count) {
        return QByteArray(piece).repeated(count);
    };
    // Six counts of 1 make a name certain to appear in each type of location, so a row's report
    // holds all the names of its file.
    const QByteArray counts("\t1\t1\t1\t1\t1\t1\r\n");
    QByteArray hostile = "A\u202Bb\u202Cc\u2067d\u2069e\u202Ef\u202Cg\u2068\u05D0h\u2069" + counts;
    // Six controls are opened and none is closed, so their effect would reach the cost and quality
    // fields after the name.
    hostile += "Open\u202E\u2067\u202A\u2066\u202D\u2068 ends" + counts;
    hostile += "Closes\u2069\u202C\u2069\u2069\u202C none" + counts;
    // Three hundred pairs are opened and 299 closed, so one pair is still open where the name
    // ends.
    hostile += repeated("\u202B\u2067", 300) + "deep" + repeated("\u2069\u202C", 299) + counts;
    hostile += repeated("a\u05D0", 5000) + counts;
    hostile += repeated("\u200E\u0627\u200Fx", 2000) + counts;
    // Each of these marks takes three bytes in UTF-8, which makes 32,742 bytes for the name.
    hostile += repeated("\u2066", 10914) + counts;
    QTest::newRow("hostile bidirectional names") << writeFixture("hostile.txt", hostile);
    // Names whose letters change script one by one, among controls, or long in scripts that
    // shape: the view draws them whole; and one that changes script just too few times for it.
    QByteArray mixed =
        repeated("a\u03A9\u0436\u05D0\u0628\u0905\u6F22\u0E01\x01\u202E", 400) + counts;
    mixed += repeated("a\u03A9", 3000) + counts;
    // Five letters a thousand times are 5,000 letters, above the 4,096 up to which a field of
    // Arabic is not drawn whole.
    mixed += repeated("\u0645\u0631\u062D\u0628\u0627 ", 1000) + counts;
    mixed += repeated("\u0915\u094D\u0937\u0924\u094D\u0930\u093F\u092F ", 700) + counts;
    // 256 letters change script 255 times, and 257 changes are needed for a field to be drawn
    // whole.
    mixed += repeated("b\u03B2", 128) + counts;
    QTest::newRow("names drawn whole") << writeFixture("drawn_whole.txt", mixed);
    // Every control character that a name can hold, a few to a name.
    QByteArray names;
    // Tab, line feed and carriage return are skipped because they end a field or a line. That
    // leaves 28 names, and DEL below makes 29.
    for (char code = 1; code < 0x20; ++code) {
        if (code != '\t' && code != '\n' && code != '\r') {
            names += "Inn" + QByteArray(1, code) + "Yard\t1\t1\t1\t1\t1\t1\r\n";
        }
    }
    names += "Inn\x7FYard\t1\t1\t1\t1\t1\t1\r\n";
    QTest::newRow("control characters") << writeFixture("controls.txt", names);
    QTest::newRow("private use and unassigned characters")
        << writeFixture("private_use.txt", "Inn\uE000\uF8FFYard\t1\t1\t1\t1\t1\t1\r\n"
                                           "\U000F0041\U0010FFFD\t1\t1\t1\t1\t1\t1\r\n"
                                           "Inn\u0378Yard\t1\t1\t1\t1\t1\t1\r\n");
    // Beside a plain space: in a UTF-8 line, and as the byte A0 in one that is not UTF-8.
    QTest::newRow("no-break spaces")
        << writeFixture("no_break.txt", "Inn Yard\t1\t1\t1\t1\t1\t1\r\n"
                                        "Inn\xC2\xA0Yard\t1\t1\t1\t1\t1\t1\r\n"
                                        "Caf\xE9 Yard\t1\t1\t1\t1\t1\t1\r\n"
                                        "Caf\xE9\xA0Yard\t1\t1\t1\t1\t1\t1\r\n");
    // The bytes that Windows-1252 leaves undefined, each in a line that is not UTF-8.
    QByteArray undefined;
    for (const char byte : {'\x81', '\x8D', '\x8F', '\x90', '\x9D'}) {
        undefined += "Inn" + QByteArray(1, byte) + "Yard\t1\t1\t1\t1\t1\t1\r\n";
    }
    QTest::newRow("bytes undefined in Windows-1252") << writeFixture("undefined.txt", undefined);
}

void TestFrmCity::copiesCarryTheReportsText() {
    QFETCH(QString, path);
    // A capitol prints every name of the file.
    m_controls.locationType->setCurrentIndex(5);
    generate(path);
    QVERIFY(m_warnings.isEmpty());
    burg::EntryList entries;
    // Builds the report a second time without the window. The file, the type and the constant
    // draws are the same, so the result must match what the window shows, and it serves as the
    // measure for all the copies.
    const std::string bytes =
        burg::generate_report(m_controls.locationType->currentText().toStdString(),
                              QFile::encodeName(path).toStdString(), true, entries)
            .text;
    const QString report = reportToText(bytes);
    // Latin-1 keeps each byte a character of its own.
    const qsizetype names =
        distinctNames(QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()))
                          .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QCOMPARE(distinctNames(report), names);

    auto* view = m_controls.text1;
    view->setFocus();
    // The two keys go to the view and copy its selection, so it must have the focus before they
    // are sent.
    QTRY_VERIFY(view->hasFocus());
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    QCOMPARE(copied->formats(), (QStringList{"text/plain", "text/html"}));
    QCOMPARE(copied->text(), report);
    QCOMPARE(distinctNames(copied->text()), names);
    // The HTML holds as many isolate marks as the names themselves.
    for (const char16_t mark : {u'\x2066', u'\x2067', u'\x2068', u'\x2069'}) {
        // The view closes isolates that a name leaves open. Were the marks it adds for this to get
        // into the copy, the HTML would hold more of them than the report.
        QCOMPARE(copied->html().count(QChar(mark)), report.count(QChar(mark)));
    }

    QTest::mouseClick(m_controls.toClipboard, Qt::LeftButton);
    const QByteArray rtf = QGuiApplication::clipboard()->mimeData()->data("text/rtf");
    // Reading the RTF back must give the report character for character, which covers the escapes
    // and the line ends together.
    QCOMPARE(burg::test_support::readRtf(rtf), report);
    QCOMPARE(distinctNames(burg::test_support::readRtf(rtf)), names);
}

void TestFrmCity::controlCharactersShow() {
    // A C0 control, DEL, NUL, a byte undefined in Windows-1252 in a line that is not UTF-8, a
    // control after Arabic letters, which the report font lacks; and characters no font is meant
    // for: private use, in the first plane and beyond it, and one unassigned.
    const QByteArray counts("\t1\t1\t1\t1\t1\t1\r\n");
    QByteArray names;
    // The name with the NUL states its length, 8, because a QByteArray made from a plain C string
    // would end at the NUL and hold just "Inn".
    for (const QByteArray& name :
         {QByteArray("Inn\x01Yard"), QByteArray("Inn\x7FYard"), QByteArray("Inn\0Yard", 8),
          QByteArray("Inn\x81Yard"), QByteArray("\xD8\xB3\xD9\x88\xD9\x82\x01"),
          QByteArray("Inn\uE000Yard"), QByteArray("Inn\U000F0041Yard"),
          QByteArray("Inn\u0378Yard")}) {
        names += name + counts;
    }
    // A capitol prints every name of the file.
    m_controls.locationType->setCurrentIndex(5);
    generate(writeFixture("shown_controls.txt", names));
    QVERIFY(m_warnings.isEmpty());
    auto* view = m_controls.text1;
    qsizetype shown = 0;
    qsizetype arabic = 0;
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        // Called for its effect, not its result: it has the block laid out, and the glyph runs and
        // positions read below need those lines.
        view->document()->documentLayout()->blockBoundingRect(block);
        const QString text = block.text();
        // The letters keep the fallback font that has them: none of their glyphs is missing.
        if (const auto letters = text.indexOf(QString::fromUtf8("\u0633\u0648\u0642"));
            letters >= 0) {
            ++arabic;
            for (const QGlyphRun& run : block.layout()
                                            ->lineForTextPosition(static_cast<int>(letters))
                                            .glyphRuns(static_cast<int>(letters), 3)) {
                // Glyph 0 is what a font gives for a character it does not have, so none of the
                // three letters may show as a missing one.
                QVERIFY(!run.glyphIndexes().contains(0));
            }
        }
        for (int i = 0; i < text.size(); ++i) {
            // A character beyond the first plane takes two places in the string. The loop then
            // also visits its second half, whose category is surrogate, so it is passed over and
            // not counted twice.
            const int width = text[i].isHighSurrogate() ? 2 : 1;
            const char32_t code =
                width == 2 ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
            const auto category = QChar::category(code);
            // The tab is a control character as well, but it separates the fields and is drawn as
            // a gap, so it is left out.
            if ((category != QChar::Other_Control || code == U'\t') &&
                category != QChar::Other_PrivateUse && category != QChar::Other_NotAssigned) {
                continue;
            }
            // Each takes space of its own, where the fallback fonts would draw it as nothing, and
            // in the view's font alone.
            const QTextLine line = block.layout()->lineForTextPosition(i);
            QTextCursor at(block);
            // A cursor reports the format of the character before it, so it has to stand one place
            // after the one in question.
            at.setPosition(block.position() + i + 1);
            QCOMPARE(at.charFormat().fontStyleStrategy(), QFont::NoFontMerging);
            // A character with no width would have the same x on both sides and be invisible to
            // the user.
            QVERIFY2(line.cursorToX(i + width) > line.cursorToX(i),
                     qPrintable(QStringLiteral("U+%1 in %2")
                                    .arg(text[i].unicode(), 4, 16, QChar(u'0'))
                                    .arg(text)));
            ++shown;
        }
    }
    // One in each entry: all but the header and the empty paragraph after the last line end.
    QCOMPARE(shown, viewLines().size() - 2);
    // Makes sure that the check of the Arabic glyphs ran at least once; had the letters not been
    // found, it would have passed unseen.
    QCOMPARE_GT(arabic, 0);
}

// Sends the key to the focused control of the active window and tells which commands ran: the
// chooser was asked, a generation showed its report or its warning, the clipboard took RTF.
TestFrmCity::Presses TestFrmCity::pressKey(const char* focused, Qt::Key key) {
    // A file that generates, so that a run shows its report.
    m_controls.fileName->setText(dataDir + QStringLiteral("/wayside.txt"));
    // Plain text replaces whatever was there, so RTF on the clipboard afterwards can only come
    // from this key press.
    QGuiApplication::clipboard()->setText(QStringLiteral("left over"));
    auto* target = control<QWidget>(m_window.get(), focused);
    target->setFocus(Qt::TabFocusReason);
    // The checks stand in a lambda called at once because on failure they return without a value,
    // which a function that returns Presses does not allow.
    [&] {
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QTRY_COMPARE(QApplication::focusWidget(), target);
    }();
    // Qt::Key_Enter is the key on the number pad and comes with that modifier; the main key is
    // Qt::Key_Return.
    const auto modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(target, key, modifiers);
    // The two counts start from zero in each test, as cleanup empties both lists. "Quality" is a
    // heading of the report, so it is in the view only after a successful run.
    return {m_requests.size(), m_warnings.size(),
            m_controls.text1->toPlainText().contains(u"Quality"),
            QGuiApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("text/rtf"))};
}

void TestFrmCity::enterPressesFocusedButton_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("chooser");
    QTest::addColumn<bool>("reportShown");
    QTest::addColumn<bool>("copied");
    for (const auto& [key, keyName] :
         {std::pair{Qt::Key_Return, "Return"}, std::pair{Qt::Key_Enter, "Enter"}}) {
        // The chooser has no answer set and so acts as cancelled: it is asked once, and nothing
        // else happens.
        QTest::addRow("%s on ...", keyName) << "cbLoadFile" << int(key) << 1 << false << false;
        QTest::addRow("%s on Generate", keyName) << "Generate" << int(key) << 0 << true << false;
        QTest::addRow("%s on To Clipboard", keyName)
            << "ToClipboard" << int(key) << 0 << false << true;
    }
}

void TestFrmCity::enterPressesFocusedButton() {
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, chooser);
    QFETCH(bool, reportShown);
    QFETCH(bool, copied);
    const Presses seen = pressKey(qPrintable(button), static_cast<Qt::Key>(key));
    // The 0 is the number of warnings, which is the same for all rows since the file in the box
    // can be read.
    QCOMPARE(seen, (Presses{chooser, 0, reportShown, copied}));
}

void TestFrmCity::enterElsewherePressesNothing_data() {
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("key");
    for (const auto& [key, keyName] :
         {std::pair{Qt::Key_Return, "Return"}, std::pair{Qt::Key_Enter, "Enter"}}) {
        // Two keys by four controls make eight rows. None of the four is a push button, so a
        // command that ran here could only come from a default button or from a control passing
        // the key on.
        for (const char* name : {"FileName", "ShowNumbers", "Text1", "LocationType"}) {
            QTest::addRow("%s in %s", keyName, name) << name << int(key);
        }
    }
}

void TestFrmCity::enterElsewherePressesNothing() {
    QFETCH(QString, focused);
    QFETCH(int, key);
    const Presses seen = pressKey(qPrintable(focused), static_cast<Qt::Key>(key));
    // pressKey leaves a readable file in the box, so a stray generation would show a report and be
    // noticed here.
    QCOMPARE(seen, (Presses{0, 0, false, false}));
}

QTEST_MAIN(TestFrmCity)
#include "test_frmcity.moc"
