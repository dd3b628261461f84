#include "dialogpaths.hpp"

#include "byte_folder.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>

#include <optional>

using burg::test_support::ByteFolder;

namespace {

// The descriptor behind a stand-in path, or -1 when the path is no stand-in.
int descriptorOf(const QString& standIn) {
    const QString prefix = QStringLiteral("/proc/self/fd/");
    bool number = false;
    const int descriptor =
        standIn.startsWith(prefix) ? standIn.mid(prefix.size()).toInt(&number) : -1;
    return number ? descriptor : -1;
}

bool isOpen(int descriptor) {
    return ::fcntl(descriptor, F_GETFD) != -1;
}

} // namespace

class TestDialogPaths : public QObject {
    Q_OBJECT

private slots:
    void textFolderIsItsOwnName();
    void folderThatIsNotTextStandsInWhileTheyLive();
    void chosenNameFindsItsBytes();

private:
    QTemporaryDir m_scratch;
};

void TestDialogPaths::textFolderIsItsOwnName() {
    QVERIFY(m_scratch.isValid());
    FolderStandIns folders;
    const QByteArray folder = QFile::encodeName(m_scratch.path());
    QCOMPARE(folders.textFor(folder), m_scratch.path());
    const QString file = m_scratch.path() + QStringLiteral("/x.txt");
    QCOMPARE(folders.bytesFor(file), QFile::encodeName(file));
    // A folder that is not there shows as its text, and opens nothing.
    const QByteArray missing = folder + "/gone\xff";
    QCOMPARE(folders.textFor(missing), QFile::decodeName(missing));
}

void TestDialogPaths::folderThatIsNotTextStandsInWhileTheyLive() {
    QVERIFY(m_scratch.isValid());
    const ByteFolder folder(m_scratch.path(), "caf\xe9");
    folder.write("plain.txt", "x");
    folder.write("inv\xff.txt", "x");
    const QByteArray bytes = QByteArray::fromStdString(folder.path().native());
    int descriptor = -1;
    {
        FolderStandIns folders;
        const QString standIn = folders.textFor(bytes);
        descriptor = descriptorOf(standIn);
        QVERIFY2(descriptor >= 0, qPrintable(standIn));
        QVERIFY(isOpen(descriptor));
        // The dialog lists the folder's files through the stand-in, and asking again gives the
        // same one.
        QVERIFY(QDir(standIn).entryList(QDir::Files).contains(QStringLiteral("plain.txt")));
        QCOMPARE(folders.textFor(bytes), standIn);
        QCOMPARE(folders.bytesFor(standIn), bytes);
        QCOMPARE(folders.bytesFor(standIn + QStringLiteral("/y.txt")), bytes + "/y.txt");
        QCOMPARE(chosenFileBytes(standIn + QStringLiteral("/inv\uFFFD.txt"), folders),
                 std::optional<QByteArray>(bytes + "/inv\xff.txt"));
    }
    QVERIFY2(!isOpen(descriptor), "the stand-in's descriptor outlived its owner");
}

void TestDialogPaths::chosenNameFindsItsBytes() {
    QVERIFY(m_scratch.isValid());
    const ByteFolder folder(m_scratch.path(), "plain");
    const FolderStandIns folders;
    const QByteArray bytes = QByteArray::fromStdString(folder.path().native());
    const QString shown = folder.text() + QStringLiteral("/inv\uFFFD.txt");
    // A name no entry has stays as written.
    QCOMPARE(chosenFileBytes(shown, folders), std::optional<QByteArray>(QFile::encodeName(shown)));
    folder.write("inv\xff.txt", "x");
    QCOMPARE(chosenFileBytes(shown, folders), std::optional<QByteArray>(bytes + "/inv\xff.txt"));
    // Two entries that read as one name: which was meant cannot be told.
    folder.write("inv\xef\xbf\xbd.txt", "x");
    QCOMPARE(chosenFileBytes(shown, folders), std::nullopt);
}

QTEST_MAIN(TestDialogPaths)
#include "test_dialogpaths.moc"
