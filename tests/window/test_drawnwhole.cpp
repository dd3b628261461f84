/*
 * Runs drawnWhole over a table of strings and compares its answer with the one each row expects.
 * The _data slot fills the table, and Qt Test then calls the test slot once per row. Several rows
 * sit on either side of a limit: 256 changes of script give false and 257 give true, as do 4,096
 * and 4,097 Arabic letters.
 */
#include "drawnwhole.hpp"

#include <QString>
#include <QTest>

class TestDrawnWhole : public QObject {
    Q_OBJECT

private slots:
    void whichFieldsAreDrawnWhole_data();
    void whichFieldsAreDrawnWhole();
};

void TestDrawnWhole::whichFieldsAreDrawnWhole_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("whole");
    const auto alternating = [](const QString& pair, qsizetype letters) {
        // An odd count takes the first letter of the pair once more: 257 letters are 128 pairs and
        // one letter, hence 256 changes.
        return pair.repeated(letters / 2) + pair.left(letters % 2);
    };
    // A field of n letters alternating between two scripts changes script n - 1 times.
    QTest::newRow("256 changes of script") << alternating(QStringLiteral("a\u03A9"), 257) << false;
    QTest::newRow("257 changes of script") << alternating(QStringLiteral("a\u03A9"), 258) << true;
    QTest::newRow("right to left and left to right, beyond the first plane")
        << alternating(QStringLiteral("\u05D0\U00010330"), 258) << true;
    // Spaces, punctuation and combining marks belong to the letters beside them.
    QTest::newRow("one script between spaces, digits and marks")
        << QStringLiteral("a\u0301 1, ").repeated(2000) << false;
    QTest::newRow("a long Latin field") << QString(32'000, u'x') << false;
    // Four letters and a space, 1,024 times: were the spaces counted too, this row would be over
    // the limit.
    QTest::newRow("4,096 Arabic letters")
        << QStringLiteral("\u0645\u0631\u062D\u0628 ").repeated(1024) << false;
    QTest::newRow("4,097 Arabic letters")
        << QStringLiteral("\u0645\u0631\u062D\u0628 ").repeated(1024) + u'\u0627' << true;
    QTest::newRow("4,097 Devanagari letters and signs") << QString(4097, QChar(u'\u0915')) << true;
    QTest::newRow("a short name of two scripts")
        << QStringLiteral("Caf\u00E9 \u05D1\u05D9\u05EA") << false;
}

void TestDrawnWhole::whichFieldsAreDrawnWhole() {
    QFETCH(QString, field);
    QFETCH(bool, whole);
    QCOMPARE(drawnWhole(field), whole);
}

QTEST_MAIN(TestDrawnWhole)
#include "test_drawnwhole.moc"
