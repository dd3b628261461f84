/*
 * Checks how a report's bytes become the text shown. Lines ended by CR LF come out ended by LF,
 * and a line that is not valid UTF-8 is read as windows-1252. Characters that would break a line
 * or a frame in the view become spaces, while other unusual ones pass through.
 */
#include "reporttext.hpp"

#include <QTest>

#include <string_view>

class TestReportText : public QObject {
    Q_OBJECT

private slots:
    void reportText_data();
    void reportText();
};

void TestReportText::reportText_data() {
    QTest::addColumn<QByteArray>("report");
    QTest::addColumn<QString>("shown");

    QTest::newRow("lines") << QByteArray("a\tb\r\nc\r\n") << QStringLiteral("a\tb\nc\n");
    QTest::newRow("utf-8") << QByteArray("Caf\xC3\xA9\r\n") << QStringLiteral("Café\n");
    QTest::newRow("beyond the BMP")
        << QByteArray("\xF0\x9F\x8F\xB0\r\n") << QString::fromUtf8("\xF0\x9F\x8F\xB0\n");
    // E9, 80 and 96 do not form UTF-8 here, so they read as é, € and –.
    QTest::newRow("windows-1252") << QByteArray("Caf\xE9 \x80 \x96\r\n")
                                  << QString::fromUtf8("Café € –\n");
    QTest::newRow("undefined in windows-1252, as C1 controls")
        << QByteArray("\x81\x8D\x8F\x90\x9D\r\n")
        << QString::fromUtf8("\u0081\u008D\u008F\u0090\u009D\n");
    // The no-break space is C2 A0 in the UTF-8 line and a lone A0 in the windows-1252 one.
    QTest::newRow("no-break spaces stay") << QByteArray("Inn\xC2\xA0Yard\r\nCaf\xE9\xA0\r\n")
                                          << QString::fromUtf8("Inn\u00A0Yard\nCafé\u00A0\n");
    // One encoding for the whole report would fail: as windows-1252, the first line would read Ã©.
    QTest::newRow("each line decoded alone")
        << QByteArray("\xC3\xA9\r\n\xE9\r\n") << QString::fromUtf8("é\né\n");
    QTest::newRow("separators become spaces") << QByteArray("a\xE2\x80\xA8"
                                                            "b\xE2\x80\xA9"
                                                            "c\r\n")
                                              << QStringLiteral("a b c\n");
    // These are U+FDD0 and U+FDD1, which QTextDocument uses internally to mark where a frame
    // begins and ends.
    QTest::newRow("frame marks become spaces") << QByteArray("a\xEF\xB7\x90"
                                                             "b\xEF\xB7\x91"
                                                             "c\r\n")
                                               << QStringLiteral("a b c\n");
    QTest::newRow("a leading byte-order mark stays")
        << QByteArray("\xEF\xBB\xBFInn\t-\r\n\xEF\xBB\xBF\r\n")
        << QString(QChar(0xFEFF) + QStringLiteral("Inn\t-\n") + QChar(0xFEFF) + u'\n');
    // The length is given because QByteArray would otherwise stop at the NUL.
    QTest::newRow("a NUL byte stays")
        << QByteArray("a\0b\r\n", 5) << QString(QStringLiteral("a") + QChar(0) + "b\n");
}

void TestReportText::reportText() {
    QFETCH(QByteArray, report);
    QFETCH(QString, shown);
    QCOMPARE(reportToText(std::string_view(report.constData(), report.size())), shown);
}

QTEST_MAIN(TestReportText)
#include "test_reporttext.moc"
