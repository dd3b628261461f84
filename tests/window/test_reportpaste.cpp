// Whatever forms the clipboard or a drag offers, the report view takes their plain text alone:
// no Markdown, no HTML, no Qt rich text, and so no image that would make it read a file; and only
// as much of it as the longest report holds.
#include "frmcity.hpp"
#include "reportview.hpp"
#include "widget_test_support.hpp"

#include "report.hpp"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>

#include <sys/inotify.h>
#include <unistd.h>

#include <initializer_list>
#include <memory>
#include <utility>

using burg::test_support::control;

namespace {

using Offers = QList<std::pair<QString, QByteArray>>;

// Tells whether anything opened or read a file since the watch began; the kernel records the
// open as it happens, so nothing needs waiting for.
class FileWatch {
public:
    explicit FileWatch(const QString& path)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (m_fd >= 0) {
            m_watch =
                ::inotify_add_watch(m_fd, QFile::encodeName(path).constData(), IN_OPEN | IN_ACCESS);
        }
    }
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;
    ~FileWatch() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }

    bool watching() const { return m_fd >= 0 && m_watch >= 0; }

    bool touched() const {
        alignas(inotify_event) char buffer[4096];
        return ::read(m_fd, buffer, sizeof buffer) > 0;
    }

private:
    int m_fd;
    int m_watch = -1;
};

std::unique_ptr<QMimeData> mimeData(const Offers& offers) {
    auto data = std::make_unique<QMimeData>();
    for (const auto& [format, bytes] : offers) {
        data->setData(format, bytes);
    }
    return data;
}

// Pastes the offers into the view from the clipboard, or drops them on it; tells whether the view
// took up the drag when it entered (a paste has no such step).
bool offer(ReportView* view, const Offers& offers, bool drop) {
    if (!drop) {
        QGuiApplication::clipboard()->setMimeData(mimeData(offers).release());
        view->setFocus();
        view->paste();
        return true;
    }
    const auto data = mimeData(offers);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &enter);
    QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &dropped);
    return enter.isAccepted();
}

QByteArray lines(const QByteArray& line, qsizetype count) {
    return line.repeated(count);
}

// A text to offer, and what of it the view shows when it takes it (nothing when it declines).
struct TextRow {
    const char* name;
    QByteArray text;
    QByteArray taken;
};

// Each text offered by a paste and by a drop.
void addTextRows(std::initializer_list<TextRow> rows) {
    QTest::addColumn<bool>("drop");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("taken");
    for (const bool drop : {false, true}) {
        for (const auto& row : rows) {
            QTest::addRow("%s: %s", drop ? "drop" : "paste", row.name)
                << drop << row.text << row.taken;
        }
    }
}

const auto longest = burg::longest_report();
const auto longestBytes = static_cast<qsizetype>(longest.bytes);
const auto longestLines = static_cast<qsizetype>(longest.lines);

} // namespace

class TestReportPaste : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void offeredForms_data();
    void offeredForms();
    void lengthOfAReport_data();
    void lengthOfAReport();
    void rightToLeftNameKeepsItsField();

private:
    QTemporaryDir m_scratch;
    QString m_image;
};

void TestReportPaste::initTestCase() {
    QVERIFY(m_scratch.isValid());
    m_image = m_scratch.filePath(QStringLiteral("local.png"));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(m_image));
}

void TestReportPaste::offeredForms_data() {
    QTest::addColumn<bool>("drop");
    QTest::addColumn<Offers>("offers");
    QTest::addColumn<QString>("expected");

    const QByteArray image = QFile::encodeName(m_image);
    const QByteArray markdownImage = "![x](" + image + ")";
    const QByteArray htmlImage = "<img src=\"" + image + "\">";
    const QByteArray table = "| a | b |\n|---|---|\n| 1 | 2 |\n\n- [ ] task\n\n" + markdownImage;
    const struct {
        const char* name;
        Offers offers;
        QString expected;
    } cases[] = {
        {"Markdown image of /dev/zero before plain text",
         {{"text/markdown", "![img](/dev/zero)"}, {"text/plain", "zero"}},
         "zero"},
        {"Markdown image of a local file before plain text",
         {{"text/markdown", markdownImage}, {"text/plain", "local"}},
         "local"},
        {"Markdown table, task box and image before plain text",
         {{"text/markdown", table}, {"text/plain", "table"}},
         "table"},
        {"HTML image before plain text",
         {{"text/html", htmlImage}, {"text/plain", "html"}},
         "html"},
        {"Qt rich text before plain text",
         {{"application/x-qrichtext", htmlImage}, {"text/plain", "rich"}},
         "rich"},
        {"Markdown and HTML before plain text",
         {{"text/markdown", markdownImage}, {"text/html", htmlImage}, {"text/plain", "both"}},
         "both"},
        {"Markdown alone", {{"text/markdown", markdownImage}}, ""},
        {"HTML alone", {{"text/html", htmlImage + "<table><tr><td>1</td></tr></table>"}}, ""},
        {"plain text that looks like markup",
         {{"text/plain", markdownImage + "\n" + htmlImage}},
         QString::fromUtf8(markdownImage + "\n" + htmlImage)},
    };
    for (const bool drop : {false, true}) {
        for (const auto& row : cases) {
            QTest::addRow("%s: %s", drop ? "drop" : "paste", row.name)
                << drop << row.offers << row.expected;
        }
    }
}

void TestReportPaste::offeredForms() {
    QFETCH(bool, drop);
    QFETCH(Offers, offers);
    QFETCH(QString, expected);

    frmCity window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* view = control<ReportView>(&window, "Text1");
    const FileWatch watch(m_image);
    QVERIFY(watch.watching());

    const bool entered = offer(view, offers, drop);
    if (drop) {
        QCOMPARE(entered, !expected.isEmpty());
    }
    // Laid out and painted, as the screen would show it.
    QVERIFY(!view->grab().isNull());
    QVERIFY(!watch.touched());

    QCOMPARE(view->toPlainText(), expected);
    const QTextDocument* document = view->document();
    QVERIFY(document->rootFrame()->childFrames().isEmpty());
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        QVERIFY(block.textList() == nullptr);
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            QVERIFY(!fragment.fragment().charFormat().isImageFormat());
        }
    }
}

// A text longer than the longest report, in characters or in lines, stays out: the view keeps
// the report it shows, untouched. Up to the longest report's lines, whichever way they end, a
// text goes in whole, as one step to undo.
void TestReportPaste::lengthOfAReport_data() {
    // Lines of 80, as a plain text file has them.
    QByteArray large(200'000'000, 'x');
    for (qsizetype end = 79; end < large.size(); end += 80) {
        large[end] = '\n';
    }
    const QByteArray fits = lines("x\ty\n", longestLines);
    addTextRows({
        {"200 MB of lines of 80", large, {}},
        {"one character more than the longest report", QByteArray(longestBytes + 1, 'x'), {}},
        {"a line more than the longest report", lines("x\n", longestLines + 1), {}},
        {"a line more, ended by CR", lines("x\r", longestLines + 1), {}},
        {"a line more, ended by a paragraph separator", lines("x\u2029", longestLines + 1), {}},
        {"a line more, ended by a line separator", lines("x\u2028", longestLines + 1), {}},
        {"a line more, half of them ended by a line separator",
         lines("x\n", longestLines / 2) + lines("x\u2028", longestLines - longestLines / 2 + 1),
         {}},
        {"the longest report's lines", fits, fits},
        {"as many ended by a line separator", lines("x\ty\u2028", longestLines), fits},
        {"as many ended by CR LF", lines("x\ty\r\n", longestLines), fits},
        {"as many ended by CR", lines("x\ty\r", longestLines), fits},
        {"a field more in each line than a report has",
         lines("1\tb\tc\td\te\tf\n", longestLines),
         {}},
        {"as many fields as a numbered report's lines", lines("1\tb\tc\td\te\n", longestLines),
         lines("1\tb\tc\td\te\n", longestLines)},
    });
}

void TestReportPaste::lengthOfAReport() {
    QFETCH(bool, drop);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, taken);

    frmCity window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto controls = burg::test_support::windowControls(&window);
    controls.fileName->setText(QStringLiteral(TEST_DATA_DIR "/wayside.txt"));
    QTest::mouseClick(controls.generate, Qt::LeftButton);
    QTextDocument* document = controls.text1->document();
    const QString report = document->toPlainText();
    QVERIFY(report.startsWith(QStringLiteral("\tLocation")));
    const QString html = document->toHtml();

    offer(controls.text1, {{"text/plain", text}}, drop);

    if (taken.isEmpty()) {
        QCOMPARE(document->toHtml(), html);
        QVERIFY(!document->isUndoAvailable());
        return;
    }
    const QString shown = document->toPlainText();
    QCOMPARE(shown.size(), report.size() + taken.size());
    QVERIFY(shown.contains(QString::fromUtf8(taken)));
    document->undo();
    QCOMPARE(document->toHtml(), html);
}

// A pasted report's right-to-left name is isolated in its field as a generated one is, and a
// copy gives the text back as it was pasted.
void TestReportPaste::rightToLeftNameKeepsItsField() {
    frmCity window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* view = control<ReportView>(&window, "Text1");
    const QString line = QStringLiteral(" 1.)\t\u0633\u0648\u0642 1\tAverage\t+\t-\n");

    QVERIFY(offer(view, {{"text/plain", line.toUtf8()}}, false));

    QVERIFY(view->toPlainText().contains(QChar(0x2068)));
    view->selectAll();
    view->copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), line);
}

QTEST_MAIN(TestReportPaste)
#include "test_reportpaste.moc"
