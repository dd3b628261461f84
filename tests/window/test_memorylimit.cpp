// A generation that runs out of memory ends like every failed run, in the one warning with an
// empty view, and the program goes on; so does a copy to the clipboard that finds no room for
// its RTF, which leaves the clipboard empty, and a file dialog that finds no room to open, which
// ends the command as a cancel does. Its own program, since the address-space limit lasts.
#include "dialogs.hpp"
#include "frmcity.hpp"
#include "lowmemory.hpp"
#include "memory_limit.hpp"
#include "reportview.hpp"
#include "widget_test_support.hpp"

#include "random_source.hpp"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <malloc.h>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

using burg::test_support::control;

namespace {

// A generation file of count distinct names of 32 KB, each followed by counts.
bool writeLongNames(const QString& path, int count, const QByteArray& counts,
                    const QByteArray& padding = QByteArray(32000, 'x')) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        if (file.write(QByteArray::number(i) + padding + counts + "\r\n") <= 0) {
            return false;
        }
    }
    return true;
}

// Takes every block of address space that the limit leaves, largest first, then gives spare
// bytes of it back: what the program has left is then known, whatever the allocator held free.
class Squeeze {
public:
    explicit Squeeze(std::size_t spare) {
        m_blocks.reserve(std::size_t{1} << 20);
        for (std::size_t size = largest; size >= 16; size /= 16) {
            while (m_blocks.size() < m_blocks.capacity()) {
                void* block = std::malloc(size);
                if (block == nullptr) {
                    break;
                }
                m_blocks.push_back(block);
            }
        }
        // The first blocks are the largest.
        for (std::size_t given = 0; given < spare && m_given < m_blocks.size(); given += largest) {
            std::free(m_blocks[m_given++]);
        }
    }
    Squeeze(const Squeeze&) = delete;
    Squeeze& operator=(const Squeeze&) = delete;
    ~Squeeze() {
        for (std::size_t i = m_given; i < m_blocks.size(); ++i) {
            std::free(m_blocks[i]);
        }
    }

    bool full() const { return m_blocks.size() < m_blocks.capacity(); }

private:
    static constexpr std::size_t largest = 1024 * 1024;
    std::vector<void*> m_blocks;
    std::size_t m_given = 0;
};

} // namespace

class TestMemoryLimit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void generationBeyondTheLimit();
    void roomAfterARunThatRanShort();
    void clipboardBeyondTheLimit();
    void fileDialogBeyondTheLimit();
    void generationsKeepNoFormerReport();
    void pasteBeyondTheLimit_data();
    void pasteBeyondTheLimit();
    void copyBeyondTheLimit_data();
    void copyBeyondTheLimit();

private:
    QTemporaryDir m_scratch;
};

void TestMemoryLimit::initTestCase() {
    // As the program does at start-up.
    setUpFileDialogs();
    keepOneDrawingThread();
}

void TestMemoryLimit::init() {
    if (burg::test_support::under_address_sanitizer) {
        QSKIP("AddressSanitizer cannot run under an address-space limit");
    }
    QVERIFY(burg::test_support::lift_address_space_limit());
    // The squeeze's largest blocks are mapped each on its own, so that giving one back gives back
    // its address space: the C library would otherwise raise the size it maps from as large
    // blocks are freed, and keep the next ones in its heap.
    QCOMPARE(::mallopt(M_MMAP_THRESHOLD, 256 * 1024), 1);
}

void TestMemoryLimit::generationBeyondTheLimit() {
    // 64 MB of distinct names, all guaranteed for a wayside, against 16 MB to spare.
    const QString path = m_scratch.filePath(QStringLiteral("names.txt"));
    QVERIFY(writeLongNames(path, 2000, "\t1\t1\t1\t1\t1\t1"));

    frmCity window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* fileName = control<QLineEdit>(&window, "FileName");
    auto* generate = control<QPushButton>(&window, "Generate");
    auto* view = control<ReportView>(&window, "Text1");

    // The program's own warning box, read and closed once it shows. By then the failed run has
    // given back what it held, so that a quarter of the room to spare is there to be had; held,
    // not even a megabyte is.
    QStringList warnings;
    bool roomWhileWarning = false;
    const auto answerTheWarning = [&] {
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                warnings << box->text();
                constexpr std::size_t quarter = 4 * 1024 * 1024;
                if (auto* room = static_cast<volatile char*>(std::malloc(quarter))) {
                    room[quarter - 1] = 1;
                    std::free(const_cast<char*>(room));
                    roomWhileWarning = true;
                }
                box->accept();
            }
        });
    };

    QVERIFY(burg::test_support::limit_address_space(16 * 1024 * 1024));
    fileName->setText(path);
    answerTheWarning();
    QTest::mouseClick(generate, Qt::LeftButton);
    QCOMPARE(warnings, QStringList{"There is a problem with the file: " + path +
                                   ". Please restore this file."});
    QVERIFY(roomWhileWarning);
    QVERIFY(view->toPlainText().isEmpty());
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);

    // Every draw 0: a wayside of 5 locations.
    const burg::ScopedRandomSource zeros([] { return 0u; });
    fileName->setText(QStringLiteral(TEST_DATA_DIR "/wayside.txt"));
    QTest::mouseClick(generate, Qt::LeftButton);
    QCOMPARE(warnings.size(), 1);
    QCOMPARE(view->toPlainText().count(u'\n'), 6);
}

void TestMemoryLimit::roomAfterARunThatRanShort() {
    // 64 MB of distinct names against 32 MB to spare: the run takes all there is before it fails.
    const QString path = m_scratch.filePath(QStringLiteral("names.txt"));
    QVERIFY(writeLongNames(path, 2000, "\t1\t1\t1\t1\t1\t1"));

    frmCity window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    control<QLineEdit>(&window, "FileName")->setText(path);

    // What the rest of the program may need once the run has failed, while the warning shows: a
    // thread, whose stack is fresh address space (the file dialog starts one, and so does Qt's
    // drawing), and the box's own drawing. What the run freed may stay with the allocator, where
    // a thread's stack cannot go.
    QStringList warnings;
    bool threadStarted = false;
    bool boxDrawn = false;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            warnings << box->text();
            try {
                std::thread([] {}).join();
                threadStarted = true;
            } catch (const std::system_error&) {
            }
            boxDrawn = !box->grab().isNull();
            box->accept();
        }
    });

    QVERIFY(burg::test_support::limit_address_space(64 * 1024 * 1024));
    {
        const Squeeze squeeze(32 * 1024 * 1024);
        QVERIFY(squeeze.full());
        QTest::mouseClick(control<QPushButton>(&window, "Generate"), Qt::LeftButton);
    }
    QCOMPARE(warnings, QStringList{"There is a problem with the file: " + path +
                                   ". Please restore this file."});
    QVERIFY(threadStarted);
    QVERIFY(boxDrawn);
}

void TestMemoryLimit::clipboardBeyondTheLimit() {
    // 300 names of 32 KB, each certain in a capitol: a report of about 8 MB.
    const QString path = m_scratch.filePath(QStringLiteral("long names.txt"));
    QVERIFY(writeLongNames(path, 300, "\t0\t0\t0\t0\t0\t1"));

    frmCity window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    control<QLineEdit>(&window, "FileName")->setText(path);
    control<QComboBox>(&window, "LocationType")->setCurrentIndex(5);
    QTest::mouseClick(control<QPushButton>(&window, "Generate"), Qt::LeftButton);
    QCOMPARE_GT(control<ReportView>(&window, "Text1")->toPlainText().size(), 7'000'000);
    auto* toClipboard = control<QPushButton>(&window, "ToClipboard");
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("left over"));

    QVERIFY(burg::test_support::limit_address_space(64 * 1024 * 1024));
    {
        // Room for the command, not for its RTF.
        const Squeeze squeeze(4 * 1024 * 1024);
        QVERIFY(squeeze.full());
        QTest::mouseClick(toClipboard, Qt::LeftButton);
        // Left as it was, or emptied: never a part of the report.
        if (const QMimeData* data = clipboard->mimeData()) {
            QVERIFY(!data->hasFormat(QStringLiteral("text/rtf")));
            QVERIFY(!data->hasFormat(QStringLiteral("text/richtext")));
            QVERIFY(data->text().isEmpty() || data->text() == QStringLiteral("left over"));
        }
        // Drawing the window on this little room must not wait for a thread that cannot start.
        QVERIFY(!window.grab().isNull());
    }

    // With the room back, under the same limit, the same command copies the whole report.
    QTest::mouseClick(toClipboard, Qt::LeftButton);
    const QByteArray rtf = clipboard->mimeData()->data(QStringLiteral("text/rtf"));
    QVERIFY(rtf.startsWith("{\\rtf1"));
    QVERIFY(rtf.endsWith("\\par\n}"));
    QCOMPARE_GT(rtf.size(), 7'000'000);
}

void TestMemoryLimit::fileDialogBeyondTheLimit() {
    frmCity window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* fileName = control<QLineEdit>(&window, "FileName");
    auto* loadFile = control<QPushButton>(&window, "cbLoadFile");
    const QString shown = fileName->text();

    // Qt's own dialog, cancelled as soon as it shows.
    int dialogs = 0;
    QTimer cancel;
    connect(&cancel, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            ++dialogs;
            dialog->reject();
        }
    });
    cancel.start(10);

    QVERIFY(burg::test_support::limit_address_space(64 * 1024 * 1024));
    {
        // Room for the click and the window's drawing, not for the dialog.
        const Squeeze squeeze(8 * 1024 * 1024);
        QVERIFY(squeeze.full());
        QTest::mouseClick(loadFile, Qt::LeftButton);
    }
    QCOMPARE(dialogs, 0);
    QCOMPARE(fileName->text(), shown);
    QCOMPARE(window.generationFile(), shown);

    // The program carries on: with the room back, the same command opens the dialog.
    QVERIFY(burg::test_support::lift_address_space_limit());
    QTest::mouseClick(loadFile, Qt::LeftButton);
    QCOMPARE(dialogs, 1);
    QCOMPARE(fileName->text(), shown);
}

void TestMemoryLimit::generationsKeepNoFormerReport() {
    // 100 names of 32 KB, each certain in a capitol: a report of about 3 MB, which the view holds
    // as 6 MB of text and its layout.
    const QString path = m_scratch.filePath(QStringLiteral("long names.txt"));
    QVERIFY(writeLongNames(path, 100, "\t0\t0\t0\t0\t0\t1"));

    frmCity window;
    QStringList warnings;
    window.setWarningBox([&](QWidget*, const QString&, const QString& text) { warnings << text; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    control<QLineEdit>(&window, "FileName")->setText(path);
    control<QComboBox>(&window, "LocationType")->setCurrentIndex(5);
    auto* generate = control<QPushButton>(&window, "Generate");
    auto* view = control<ReportView>(&window, "Text1");
    QTest::mouseClick(generate, Qt::LeftButton);
    QVERIFY(view->toPlainText().size() > 3'000'000);

    // A Generate's run and its report take about 100 MB at their peak: room for one, not for ten
    // reports kept besides the one shown.
    QVERIFY(burg::test_support::limit_address_space(160 * 1024 * 1024));
    for (int round = 1; round <= 30; ++round) {
        QTest::mouseClick(generate, Qt::LeftButton);
        QVERIFY2(warnings.isEmpty(), qPrintable(QString::number(round)));
        QVERIFY(view->toPlainText().size() > 3'000'000);
    }
}

void TestMemoryLimit::pasteBeyondTheLimit_data() {
    QTest::addColumn<bool>("drop");
    QTest::addColumn<int>("mebibytes");
    for (const bool drop : {false, true}) {
        for (const int mebibytes : {8, 32, 64, 128, 192, 256}) {
            QTest::addRow("%s, %d MiB to spare", drop ? "drop" : "paste", mebibytes)
                << drop << mebibytes;
        }
    }
}

// A paste or a drop short of memory goes in whole, drawn, or not at all; the program goes on.
void TestMemoryLimit::pasteBeyondTheLimit() {
    QFETCH(bool, drop);
    QFETCH(int, mebibytes);
    // 271 lines of 32,000 letters: about 8.7 MB.
    QString text;
    for (int line = 0; line < 271; ++line) {
        text += QString(32000, u'x') + u'\n';
    }
    auto data = std::make_unique<QMimeData>();
    data->setText(text);

    frmCity window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* view = control<ReportView>(&window, "Text1");
    control<QLineEdit>(&window, "FileName")->setText(QStringLiteral(TEST_DATA_DIR "/wayside.txt"));
    QTest::mouseClick(control<QPushButton>(&window, "Generate"), Qt::LeftButton);
    const QString report = view->toPlainText();
    QVERIFY(!report.isEmpty());
    if (!drop) {
        QGuiApplication::clipboard()->setMimeData(data.release());
    }
    view->setFocus();

    QVERIFY(burg::test_support::limit_address_space(std::size_t(mebibytes) * 1024 * 1024));
    if (drop) {
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &enter);
        QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton,
                           Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &dropped);
    } else {
        view->paste();
    }
    QVERIFY(!window.grab().isNull());
    QVERIFY(burg::test_support::lift_address_space_limit());

    const QString shown = view->toPlainText();
    // With room to spare, it goes in.
    if (shown == report && mebibytes < 256) {
        return;
    }
    QCOMPARE(shown.size(), report.size() + text.size());
    // Drawn: the letters at the cursor, where the view scrolled to, show.
    const QImage image = view->viewport()->grab().toImage();
    const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
    bool drawn = false;
    for (int y = 0; y < image.height() && !drawn; ++y) {
        for (int x = 0; x < image.width() && !drawn; ++x) {
            drawn = image.pixel(x, y) != background;
        }
    }
    QVERIFY(drawn);
}

void TestMemoryLimit::copyBeyondTheLimit_data() {
    QTest::addColumn<int>("mebibytes");
    QTest::addColumn<bool>("drawnWhole");
    for (const bool drawnWhole : {false, true}) {
        for (const int mebibytes : {8, 32, 64, 128, 192, 256}) {
            QTest::addRow("%s, %d MiB to spare", drawnWhole ? "names drawn whole" : "plain names",
                          mebibytes)
                << mebibytes << drawnWhole;
        }
    }
}

// The view's own copy short of memory copies the whole selection or nothing, and leaves the view
// as it was.
void TestMemoryLimit::copyBeyondTheLimit() {
    QFETCH(int, mebibytes);
    QFETCH(bool, drawnWhole);
    // 300 names of 32 KB, each certain in a capitol: a report of about 8 MB; or of letters that
    // change script one by one, each of which the view holds as one character.
    const QString path = m_scratch.filePath(QStringLiteral("long names.txt"));
    QVERIFY(writeLongNames(path, 300, "\t0\t0\t0\t0\t0\t1",
                           drawnWhole ? QByteArray("a\u03A9").repeated(10666)
                                      : QByteArray(32000, 'x')));

    frmCity window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* view = control<ReportView>(&window, "Text1");
    control<QLineEdit>(&window, "FileName")->setText(path);
    control<QComboBox>(&window, "LocationType")->setCurrentIndex(5);
    QTest::mouseClick(control<QPushButton>(&window, "Generate"), Qt::LeftButton);
    const QString shown = view->toPlainText();
    QClipboard* clipboard = QGuiApplication::clipboard();
    view->selectAll();
    view->copy();
    const QString report = clipboard->text();
    QVERIFY(report.size() > 4'000'000 && !report.contains(QChar::ObjectReplacementCharacter));
    clipboard->setText(QStringLiteral("left over"));

    QVERIFY(burg::test_support::limit_address_space(std::size_t(mebibytes) * 1024 * 1024));
    view->copy();
    QVERIFY(!window.grab().isNull());
    QVERIFY(burg::test_support::lift_address_space_limit());

    QCOMPARE(view->toPlainText(), shown);
    // Left as it was, or emptied, or the whole report: never a part of it; with room to spare,
    // the whole.
    const QString copied = clipboard->text();
    if (mebibytes == 256 || (!copied.isEmpty() && copied != QStringLiteral("left over"))) {
        QCOMPARE(copied, report);
    }
}

QTEST_MAIN(TestMemoryLimit)
#include "test_memorylimit.moc"
