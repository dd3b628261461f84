/*
 * Checks that a Path keeps the raw bytes of a file name while showing them as text, where a byte
 * that is not UTF-8 appears as U+FFFD. Each _data slot fills a table, and Qt Test runs the slot of
 * the same name once per row. Some rows edit a path once, while the last test feeds several edits
 * to one object, so that each starts from the bytes the one before it left.
 */
#include "path.hpp"

#include <QFile>
#include <QTest>

#include <utility>

class TestPath : public QObject {
    Q_OBJECT

private slots:
    void bytesReadAsQtReadsThem_data();
    void bytesReadAsQtReadsThem();
    void editKeepsTheBytesItLeft_data();
    void editKeepsTheBytesItLeft();
    void editsFollowOneAnother();
};

void TestPath::bytesReadAsQtReadsThem_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing") << QByteArray() << QString();
    QTest::newRow("UTF-8") << QByteArray("/caf\xc3\xa9/x.txt")
                           << QStringLiteral("/caf\u00E9/x.txt");
    QTest::newRow("a byte that is not UTF-8")
        << QByteArray("/d\xff/x.txt") << QStringLiteral("/d\uFFFD/x.txt");
    QTest::newRow("its UTF-8 look-alike")
        << QByteArray("/d\xef\xbf\xbd/x.txt") << QStringLiteral("/d\uFFFD/x.txt");
}

void TestPath::bytesReadAsQtReadsThem() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    const Path path(bytes);
    QCOMPARE(path.text(), text);
    // The text cannot stand in for the bytes: 0xFF and the sequence EF BF BD both show as U+FFFD,
    // so only this comparison tells those two rows apart.
    QCOMPARE(path.bytes(), bytes);
}

void TestPath::editKeepsTheBytesItLeft_data() {
    QTest::addColumn<QByteArray>("kept");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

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
    QTest::newRow("typed between two bytes that are not UTF-8")
        << QByteArray("\xff\xfe") << QStringLiteral("\uFFFDa\uFFFD")
        << QByteArray("\xff"
                      "a\xfe");
    // Both bytes show as U+FFFD, so the new text does not say which one went; the row settles that
    // the first, 0xFF, stays.
    QTest::newRow("a byte that is not UTF-8 deleted")
        << QByteArray("/d\xff\xfe/") << QStringLiteral("/d\uFFFD/") << QByteArray("/d\xff/");
    QTest::newRow("a truncated sequence")
        << QByteArray("caf\xc3(") << QStringLiteral("caf\uFFFD()") << QByteArray("caf\xc3()");
    QTest::newRow("UTF-8 stays UTF-8")
        << QByteArray("/caf\xc3\xa9/x") << QStringLiteral("/caf\u00E9/y")
        << QByteArray("/caf\xc3\xa9/y");
    QTest::newRow("a real U+FFFD typed where none was")
        << QByteArray("/d/x") << QStringLiteral("/d\uFFFD/x") << QByteArray("/d\xef\xbf\xbd/x");
    // Kept whole, the lead byte and the continuation byte would read as one letter, é.
    QTest::newRow("what lay between a lead byte and its continuation deleted")
        << QByteArray("/d\xc3x\xa9/") << QStringLiteral("/d\uFFFD\uFFFD/")
        << QByteArray("/d\xef\xbf\xbd\xef\xbf\xbd/");
    QTest::newRow("everything replaced") << notUtf8 << QStringLiteral("/") << QByteArray("/");
    QTest::newRow("everything deleted") << notUtf8 << QString() << QByteArray();
    // With no earlier byte for the U+FFFD to stand for, it is written as its own UTF-8, EF BF BD.
    QTest::newRow("nothing kept") << QByteArray() << shown << lookAlike;
}

void TestPath::editKeepsTheBytesItLeft() {
    QFETCH(QByteArray, kept);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    Path path(kept);
    path.edit(text);
    QCOMPARE(path.bytes(), bytes);
    QCOMPARE(path.text(), text);
    // Decodes the bytes afresh, apart from Path's own text, so an edit whose bytes no longer read
    // as what was typed fails here.
    QCOMPARE(QFile::decodeName(path.bytes()), text);
}

// Typing a name a character at a time and back keeps the bytes of the folder throughout, and
// the path it ends on names the file it started on.
void TestPath::editsFollowOneAnother() {
    const QByteArray start("/d\xff/a.txt");
    Path path(start);
    // The order matters: the folder's 0xFF has to survive all five edits, and the last must give
    // back exactly the starting bytes.
    for (const auto& [text, bytes] :
         {std::pair{QStringLiteral("/d\uFFFD/.txt"), QByteArray("/d\xff/.txt")},
          std::pair{QStringLiteral("/d\uFFFD/b.txt"), QByteArray("/d\xff/b.txt")},
          std::pair{QStringLiteral("/d\uFFFD/bc.txt"), QByteArray("/d\xff/bc.txt")},
          std::pair{QStringLiteral("/d\uFFFD/.txt"), QByteArray("/d\xff/.txt")},
          std::pair{QStringLiteral("/d\uFFFD/a.txt"), start}}) {
        path.edit(text);
        QCOMPARE(path.text(), text);
        QCOMPARE(path.bytes(), bytes);
    }
}

QTEST_MAIN(TestPath)
#include "test_path.moc"
