// A generation that runs out of memory ends like every failed run, in the one warning with an
// empty view, and the program goes on. Its own program, since the address-space limit lasts.
#include "frmcity.hpp"
#include "memory_limit.hpp"
#include "widget_test_support.hpp"

#include "random_source.hpp"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <cstdlib>

using burg::test_support::control;

class TestMemoryLimit : public QObject {
    Q_OBJECT

private slots:
    void generationBeyondTheLimit();
};

void TestMemoryLimit::generationBeyondTheLimit() {
    if (burg::test_support::under_address_sanitizer) {
        QSKIP("AddressSanitizer cannot run under an address-space limit");
    }
    // 64 MB of distinct names, all guaranteed for a wayside, against 16 MB to spare.
    QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("names.txt"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray padding(32000, 'x');
        for (int i = 0; i < 2000; ++i) {
            QVERIFY(file.write(QByteArray::number(i) + padding + "\t1\t1\t1\t1\t1\t1\r\n") > 0);
        }
    }

    frmCity window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* fileName = control<QLineEdit>(&window, "FileName");
    auto* generate = control<QPushButton>(&window, "Generate");
    auto* view = control<QTextEdit>(&window, "Text1");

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

QTEST_MAIN(TestMemoryLimit)
#include "test_memorylimit.moc"
