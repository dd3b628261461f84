// Qt's messages about fonts and scripts stay off stderr; every other message still goes out.
#include "fontmessages.hpp"
#include "frmcity.hpp"
#include "reportview.hpp"
#include "widget_test_support.hpp"

#include <QLoggingCategory>
#include <QStringList>
#include <QTest>
#include <QtGlobal>

using burg::test_support::control;

namespace {

// What reaches the handler that was there before, as stderr would have it.
QStringList passedOn;

// The category goes before the colon, so a test sees which logger spoke; a plain qWarning arrives
// as "default:" and its text. A null category leaves nothing before the colon.
void record(QtMsgType, const QMessageLogContext& context, const QString& message) {
    passedOn << QString::fromLatin1(context.category != nullptr ? context.category : "") + u':' +
                    message;
}

Q_LOGGING_CATEGORY(fontDatabase, "qt.text.font.db")
Q_LOGGING_CATEGORY(platformFonts, "qt.qpa.fonts")
Q_LOGGING_CATEGORY(otherCategory, "qt.widgets.other")

} // namespace

class TestFontMessages : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void fontMessagesStayQuiet();
    void otherMessagesPassOn();
    void shapingScriptsPrintNothing();
};

void TestFontMessages::initTestCase() {
    // record goes in first, so that keepFontMessagesQuiet finds it in place as the handler to pass
    // other messages on to.
    qInstallMessageHandler(record);
    keepFontMessagesQuiet();
}

void TestFontMessages::init() {
    passedOn.clear();
}

void TestFontMessages::fontMessagesStayQuiet() {
    // A plain qWarning has the category "default", which it shares with ordinary messages, so here
    // the wording has to decide; the next two are known by their category.
    qWarning("OpenType support missing for \"Liberation Sans\", script 11");
    qCWarning(fontDatabase) << "no font for script";
    qCWarning(platformFonts) << "Populating font family aliases took 120 ms";
    QCOMPARE(passedOn, QStringList());
}

void TestFontMessages::otherMessagesPassOn() {
    qWarning("QWidget: a message of another kind");
    // The wording of a font message in another category must still pass: the words alone are not
    // enough.
    qCWarning(otherCategory) << "OpenType support missing, in another category";
    QCOMPARE(passedOn, (QStringList{"default:QWidget: a message of another kind",
                                    "qt.widgets.other:OpenType support missing, in another "
                                    "category"}));
}

// Devanagari, Bengali, Tamil and Sinhala, which the report's font lacks, drawn in the view.
void TestFontMessages::shapingScriptsPrintNothing() {
    frmCity window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* view = control<ReportView>(&window, "Text1");
    view->setPlainText(QStringLiteral("\u0928\u092E\u0938\u094D\u0924\u0947\t\u09A8\u09AE\u09B8"
                                      "\u09CD\u0995\u09BE\u09B0\t\u0BB5\u0BA3\u0B95\u0BCD\u0B95"
                                      "\u0BAE\u0BCD\t\u0D86\u0DBA\u0DD4\u0DB6\u0DDD\u0DC0\u0DB1"));
    // Grabbing paints the viewport at once, so the shaping, and any message from it, happens
    // before the check below.
    QVERIFY(!view->viewport()->grab().isNull());
    // Joined into one string, a failure prints the messages themselves.
    QCOMPARE(passedOn.join(u'|'), QString());
}

QTEST_MAIN(TestFontMessages)
#include "test_fontmessages.moc"
