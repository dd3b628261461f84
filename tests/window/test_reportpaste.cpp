// Whatever forms the clipboard or a drag offers, the report view takes their plain text alone:
// no Markdown, no HTML, no Qt rich text, and so no image that would make it read a file.
#include "frmcity.hpp"
#include "widget_test_support.hpp"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>

#include <sys/inotify.h>
#include <unistd.h>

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

} // namespace

class TestReportPaste : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void offeredForms_data();
    void offeredForms();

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
    auto* view = control<QTextEdit>(&window, "Text1");
    const FileWatch watch(m_image);
    QVERIFY(watch.watching());

    if (drop) {
        const auto data = mimeData(offers);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &enter);
        QCOMPARE(enter.isAccepted(), !expected.isEmpty());
        QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton,
                           Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &dropped);
    } else {
        QGuiApplication::clipboard()->setMimeData(mimeData(offers).release());
        view->setFocus();
        view->paste();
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

QTEST_MAIN(TestReportPaste)
#include "test_reportpaste.moc"
