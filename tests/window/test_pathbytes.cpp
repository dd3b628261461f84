/*
 * Checks that a path edited as text turns back into bytes without losing those the text cannot
 * show. A row gives the bytes before the edit, the text after it and the bytes expected; pathBytes
 * gets the text and the old bytes and must work out which of them survived.
 */
#include "pathbytes.hpp"

#include <QTest>

class TestPathBytes : public QObject {
    Q_OBJECT

private slots:
    void editKeepsTheBytesItLeft_data();
    void editKeepsTheBytesItLeft();
};

void TestPathBytes::editKeepsTheBytesItLeft_data() {
    QTest::addColumn<QByteArray>("kept");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    // Both paths read as the same text, so only the kept bytes can tell the raw FF from a genuine
    // U+FFFD, EF BF BD.
    const QByteArray notUtf8("/d\xff/standardcity.txt");
    const QByteArray lookAlike("/d\xef\xbf\xbd/standardcity.txt");
    const QString shown = QStringLiteral("/d\uFFFD/standardcity.txt");
    QTest::newRow("unchanged") << notUtf8 << shown << notUtf8;
    QTest::newRow("the file name replaced")
        << notUtf8 << QStringLiteral("/d\uFFFD/other.txt") << QByteArray("/d\xff/other.txt");
    QTest::newRow("the look-alike's file name replaced")
        << lookAlike << QStringLiteral("/d\uFFFD/other.txt")
        << QByteArray("/d\xef\xbf\xbd/other.txt");
    QTest::newRow("the folder renamed, a file name that is not UTF-8 kept")
        << QByteArray("/x/inv\xff.txt") << QStringLiteral("/y/inv\uFFFD.txt")
        << QByteArray("/y/inv\xff.txt");
    // The literal is split because a is a hex digit and would extend the escape before it.
    QTest::newRow("typed between two bytes that are not UTF-8")
        << QByteArray("\xff\xfe") << QStringLiteral("\uFFFDa\uFFFD")
        << QByteArray("\xff"
                      "a\xfe");
    // Both bytes show as U+FFFD, so the text cannot say which went; the first, FF, is expected to
    // stay.
    QTest::newRow("a byte that is not UTF-8 deleted")
        << QByteArray("/d\xff\xfe/") << QStringLiteral("/d\uFFFD/") << QByteArray("/d\xff/");
    QTest::newRow("a truncated sequence")
        << QByteArray("caf\xc3(") << QStringLiteral("caf\uFFFD()") << QByteArray("caf\xc3()");
    QTest::newRow("UTF-8 stays UTF-8")
        << QByteArray("/caf\xc3\xa9/x") << QStringLiteral("/caf\u00E9/y")
        << QByteArray("/caf\xc3\xa9/y");
    QTest::newRow("a real U+FFFD typed where none was")
        << QByteArray("/d/x") << QStringLiteral("/d\uFFFD/x") << QByteArray("/d\xef\xbf\xbd/x");
    QTest::newRow("everything replaced") << notUtf8 << QStringLiteral("/") << QByteArray("/");
    QTest::newRow("everything deleted") << notUtf8 << QString() << QByteArray();
    // With no old bytes to match, U+FFFD is encoded as itself.
    QTest::newRow("nothing kept") << QByteArray() << shown << lookAlike;
}

void TestPathBytes::editKeepsTheBytesItLeft() {
    QFETCH(QByteArray, kept);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(pathBytes(text, kept), bytes);
}

QTEST_MAIN(TestPathBytes)
#include "test_pathbytes.moc"
