#include "frmcity.h"

#include "engine/settlement.hpp"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <sys/stat.h>

#include <memory>

namespace {

const QString dataDir = QStringLiteral(TEST_DATA_DIR);

struct Warning {
    QString title;
    QString text;
    bool cursorRestored;
    QString viewText;
};

} // namespace

class TestFrmCity : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startUpState();
    void geometry_data();
    void geometry();
    void fonts();
    void tabOrder();
    void accessibleNames();
    void windowIcon();
    void fileBoxSelectsAllOnFocus();
    void chooseFile();
    void cancelChangesNothing();
    void typedPathWinsOverChosen();
    void generateBothForms();
    void generateFailures_data();
    void generateFailures();
    void clipboardBeforeGeneration();
    void clipboardCarriesReport();

private:
    template <typename T>
    T* control(const char* name) const {
        auto* widget = window->findChild<T*>(QLatin1String(name));
        Q_ASSERT(widget != nullptr);
        return widget;
    }
    void generate(const QString& path);
    QStringList viewLines() const;

    QTemporaryDir scratch;
    std::unique_ptr<frmCity> window;
    QList<FileDialogRequest> requests;
    std::optional<QString> chooserAnswer;
    QList<Warning> warnings;
};

void TestFrmCity::init() {
    // Every draw gives 0: the target is the base count, every grade "---" and every random
    // record the first eligible one.
    burg::set_random_source([] { return 0u; });
    window = std::make_unique<frmCity>();
    window->setFileChooser([this](QWidget*, const FileDialogRequest& request) {
        requests.append(request);
        return chooserAnswer;
    });
    window->setWarningBox([this](QWidget*, const QString& title, const QString& text) {
        warnings.append({title, text, QGuiApplication::overrideCursor() == nullptr,
                         control<QTextEdit>("Text1")->toPlainText()});
    });
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

void TestFrmCity::cleanup() {
    window.reset();
    requests.clear();
    chooserAnswer.reset();
    warnings.clear();
    burg::set_random_source({});
}

void TestFrmCity::generate(const QString& path) {
    control<QLineEdit>("FileName")->setText(path);
    QTest::mouseClick(control<QPushButton>("Generate"), Qt::LeftButton);
}

QStringList TestFrmCity::viewLines() const {
    return control<QTextEdit>("Text1")->toPlainText().split(u'\n');
}

void TestFrmCity::startUpState() {
    QCOMPARE(window->windowTitle(), QStringLiteral("Quennbrook Software's Random Burgmaker v1.0"));
    QVERIFY(!window->windowIcon().isNull());
    QCOMPARE(control<QLabel>("Label1")->text(), QStringLiteral("Generation File:"));
    QCOMPARE(control<QLabel>("Label2")->text(), QStringLiteral("Location Type:"));
    QCOMPARE(control<QPushButton>("cbLoadFile")->text(), QStringLiteral("..."));
    QCOMPARE(control<QPushButton>("Generate")->text(), QStringLiteral("Generate"));
    QCOMPARE(control<QPushButton>("ToClipboard")->text(), QStringLiteral("To Clipboard"));
    QCOMPARE(control<QCheckBox>("ShowNumbers")->text(), QStringLiteral("Location Numbers"));
    QVERIFY(control<QCheckBox>("ShowNumbers")->isChecked());
    QVERIFY(control<QTextEdit>("Text1")->toPlainText().isEmpty());
    QCOMPARE(control<QLabel>("CityPicture")->pixmap().size(), QSize(185, 86));

    auto* types = control<QComboBox>("LocationType");
    QVERIFY(!types->isEditable());
    QStringList labels;
    for (int i = 0; i < types->count(); ++i) {
        labels << types->itemText(i);
    }
    QCOMPARE(labels, (QStringList{"Wayside (~5 locations)", "Hamlet (~15 locations)",
                                  "Village (~30 locations)", "Town (~75 locations)",
                                  "City (~150 locations)", "Capitol (~250 locations)"}));
    QCOMPARE(types->currentIndex(), 0);

    const QString defaultPath = QDir::currentPath() + QStringLiteral("/standardcity.txt");
    auto* fileName = control<QLineEdit>("FileName");
    QCOMPARE(window->initDir(), QDir::currentPath());
    QCOMPARE(window->generationFile(), defaultPath);
    QCOMPARE(fileName->text(), defaultPath);
    QCOMPARE(QApplication::focusWidget(), fileName);
    QCOMPARE(fileName->selectedText(), defaultPath);

    QCOMPARE(window->minimumSize(), QSize(685, 295));
    QCOMPARE(window->maximumSize(), QSize(685, 295));
    const auto flags = window->windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QCOMPARE(window->palette().color(QPalette::Window), QColor(0xAF, 0xA7, 0x80));

    // Centred from the outer size, frame included.
    const QRect screen = window->screen()->geometry();
    const QSize outer = window->frameGeometry().size();
    QCOMPARE(window->frameGeometry().topLeft(),
             QPoint(screen.x() + (screen.width() - outer.width()) / 2,
                    screen.y() + (screen.height() - outer.height()) / 2));
}

void TestFrmCity::geometry_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("CityPicture") << "CityPicture" << QRect(3, 5, 187, 88);
    QTest::newRow("FileName") << "FileName" << QRect(2, 119, 159, 21);
    QTest::newRow("cbLoadFile") << "cbLoadFile" << QRect(164, 119, 23, 21);
    QTest::newRow("LocationType") << "LocationType" << QRect(1, 167, 185, 21);
    QTest::newRow("Generate") << "Generate" << QRect(2, 262, 77, 29);
    QTest::newRow("ToClipboard") << "ToClipboard" << QRect(81, 262, 108, 29);
    QTest::newRow("Text1") << "Text1" << QRect(194, 5, 486, 285);
}

void TestFrmCity::geometry() {
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    QCOMPARE(control<QWidget>(name.toLatin1().constData())->geometry(), rect);
}

void TestFrmCity::fonts() {
    const QStringList decorative{"Papyrus ICG", "Accanthis ADF Std"};
    for (const char* name : {"Label1", "Label2", "ShowNumbers", "Generate", "ToClipboard"}) {
        const QFont font = control<QWidget>(name)->font();
        QVERIFY2(decorative.contains(QFontInfo(font).family()), name);
        QCOMPARE(font.pointSizeF(), 14.25);
        QCOMPARE(font.bold(), qstrcmp(name, "Generate") != 0 && qstrcmp(name, "ToClipboard") != 0);
    }
    const QFont report = control<QTextEdit>("Text1")->font();
    QVERIFY(QStringList({"Arial", "Liberation Sans"}).contains(QFontInfo(report).family()));
    QCOMPARE(report.pointSizeF(), 8.25);

    // Captions sit at their place, fit their text, and lie under the box below them.
    for (const auto& [label, box, at] : {std::tuple{"Label1", "FileName", QPoint(5, 98)},
                                         {"Label2", "LocationType", QPoint(6, 146)}}) {
        auto* caption = control<QLabel>(label);
        QCOMPARE(caption->pos(), at);
        QCOMPARE(caption->size(), caption->sizeHint());
        QVERIFY(window->children().indexOf(caption) <
                window->children().indexOf(control<QWidget>(box)));
    }
    auto* numbers = control<QCheckBox>("ShowNumbers");
    QCOMPARE(numbers->pos(), QPoint(9, 202));
    QVERIFY(numbers->geometry().right() < control<QTextEdit>("Text1")->x());
}

void TestFrmCity::tabOrder() {
    const QStringList forward{"cbLoadFile", "ShowNumbers",  "Generate", "ToClipboard",
                              "Text1",      "LocationType", "FileName"};
    for (const auto& expected : forward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), expected);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("LocationType"));
    // Shift+Tab leaves the report view as well as Tab does.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("ToClipboard"));
}

void TestFrmCity::accessibleNames() {
    const auto named = [this](const char* name) {
        return QAccessible::queryAccessibleInterface(control<QWidget>(name));
    };
    // Each box is labelled by its caption, both ways round; the visible texts stay as they are.
    for (const auto& [label, box] :
         {std::pair{"Label1", "FileName"}, std::pair{"Label2", "LocationType"}}) {
        const auto labelledBy = named(box)->relations(QAccessible::Label);
        QCOMPARE(labelledBy.size(), 1);
        QCOMPARE(labelledBy[0].first, named(label));
        const auto labelFor = named(label)->relations(QAccessible::Labelled);
        QCOMPARE(labelFor.size(), 1);
        QCOMPARE(labelFor[0].first, named(box));
        QVERIFY(!control<QLabel>(label)->text().contains(u'&'));
    }
    QCOMPARE(named("FileName")->text(QAccessible::Name), QStringLiteral("Generation File:"));
    for (const auto& [name, role, text] :
         {std::tuple{"cbLoadFile", QAccessible::Button, "Load Generation File"},
          std::tuple{"Text1", QAccessible::EditableText, "Report"},
          std::tuple{"CityPicture", QAccessible::Graphic, "Picture of a riverside city"}}) {
        QCOMPARE(named(name)->role(), role);
        QCOMPARE(named(name)->text(QAccessible::Name), QLatin1String(text));
    }
    QCOMPARE(control<QPushButton>("cbLoadFile")->text(), QStringLiteral("..."));
}

void TestFrmCity::windowIcon() {
    // X11 hands the window manager only the sizes that the icon holds; 48 x 48 is the designed one.
    const QIcon icon = window->windowIcon();
    for (const int side : {16, 32, 48, 64, 128}) {
        QVERIFY2(icon.availableSizes().contains(QSize(side, side)),
                 qPrintable(QString::number(side)));
    }
}

void TestFrmCity::fileBoxSelectsAllOnFocus() {
    auto* fileName = control<QLineEdit>("FileName");
    const QString longPath = QStringLiteral("/a/very/long/path/") + QString(300, u'x') + ".txt";
    fileName->setText(longPath);
    control<QPushButton>("Generate")->setFocus();
    QTest::mouseClick(fileName, Qt::LeftButton, {}, QPoint(10, 10));
    QCoreApplication::processEvents();
    QCOMPARE(fileName->selectedText(), longPath);

    control<QComboBox>("LocationType")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(fileName->selectedText(), longPath);

    fileName->clear();
    control<QPushButton>("Generate")->setFocus();
    QTest::mouseClick(fileName, Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(!fileName->hasSelectedText());
}

void TestFrmCity::chooseFile() {
    const QString chosen = dataDir + QStringLiteral("/wayside.txt");
    chooserAnswer = chosen;
    const QString before = control<QLineEdit>("FileName")->text();
    QTest::mouseClick(control<QPushButton>("cbLoadFile"), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>("cbLoadFile"), Qt::LeftButton);

    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests[0].title, QStringLiteral("Load Generation File"));
    QCOMPARE(requests[0].directory, window->initDir());
    QCOMPARE(requests[0].fileName, before);
    QCOMPARE(requests[0].filter, QStringLiteral("Text Files (*.txt)"));
    QCOMPARE(requests[0].defaultSuffix, QStringLiteral("txt"));
    QCOMPARE(requests[1].fileName, chosen);
    QCOMPARE(requests[1].directory, window->initDir());
    QCOMPARE(control<QLineEdit>("FileName")->text(), chosen);
    QCOMPARE(window->generationFile(), chosen);
}

void TestFrmCity::cancelChangesNothing() {
    const QString before = control<QLineEdit>("FileName")->text();
    for (const auto& answer : {std::optional<QString>(), std::optional<QString>(QString())}) {
        chooserAnswer = answer;
        QTest::mouseClick(control<QPushButton>("cbLoadFile"), Qt::LeftButton);
        QCOMPARE(control<QLineEdit>("FileName")->text(), before);
        QCOMPARE(window->generationFile(), before);
    }
    QVERIFY(warnings.isEmpty());
}

void TestFrmCity::typedPathWinsOverChosen() {
    chooserAnswer = dataDir + QStringLiteral("/wayside.txt");
    QTest::mouseClick(control<QPushButton>("cbLoadFile"), Qt::LeftButton);
    const QString typed = dataDir + QStringLiteral("/no such file.txt");
    generate(typed);
    QCOMPARE(window->generationFile(), typed);
    QCOMPARE(warnings.size(), 1);
    QVERIFY(warnings[0].text.contains(typed));
}

void TestFrmCity::generateBothForms() {
    auto* view = control<QTextEdit>("Text1");
    // Wayside: target 5; the inn is certain and every draw takes the first record, the inn.
    bool busyDuringRun = false;
    burg::set_random_source([&] {
        busyDuringRun = QGuiApplication::overrideCursor() != nullptr &&
                        QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
        return 0u;
    });
    generate(dataDir + QStringLiteral("/wayside.txt"));
    QVERIFY(busyDuringRun);
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    QStringList expected{"\tLocation\tCost\tQuality\tSelection"};
    for (int i = 1; i <= 5; ++i) {
        expected << QStringLiteral(" %1.)\tInn\t---\t---\t---").arg(i);
    }
    QCOMPARE(viewLines(), expected + QStringList{""});

    const double dpi = view->logicalDpiX();
    const auto stopsOf = [](const QTextBlock& block) {
        QList<double> stops;
        for (const auto& tab : block.blockFormat().tabPositions()) {
            stops << tab.position;
        }
        return stops;
    };
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        QCOMPARE(stopsOf(block), (QList<double>{0.38 * dpi, 2 * dpi, 3 * dpi, 4 * dpi}));
    }

    // The report on show stays until the next generation.
    control<QCheckBox>("ShowNumbers")->setChecked(false);
    QCOMPARE(viewLines(), expected + QStringList{""});
    control<QComboBox>("LocationType")->setCurrentIndex(1);
    generate(dataDir + QStringLiteral("/wayside.txt"));
    // Hamlet: target 15; the inn and the blacksmith are certain, the rest are inns.
    expected = QStringList{"Location\tCost\tQuality\tSelection", "Blacksmith\t---\t---\t---"};
    for (int i = 2; i <= 15; ++i) {
        expected << QStringLiteral("Inn\t---\t---\t---");
    }
    QCOMPARE(viewLines(), expected + QStringList{""});
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        QCOMPARE(stopsOf(block), (QList<double>{1.62 * dpi, 2.62 * dpi, 3.62 * dpi}));
    }
    QVERIFY(warnings.isEmpty());
}

void TestFrmCity::generateFailures_data() {
    QTest::addColumn<QString>("path");
    const auto write = [this](const char* name, const QByteArray& content) {
        QFile file(scratch.filePath(QLatin1String(name)));
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
            qFatal("cannot write the fixture %s", name);
        }
        return file.fileName();
    };
    const QString fifo = scratch.filePath(QStringLiteral("fifo"));
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);

    QTest::newRow("missing file") << dataDir + QStringLiteral("/missing.txt");
    QTest::newRow("empty file box") << QString();
    QTest::newRow("a directory") << dataDir;
    QTest::newRow("a trailing slash") << dataDir + QStringLiteral("/wayside.txt/");
    QTest::newRow("a FIFO") << fifo;
    QTest::newRow("/dev/zero") << QStringLiteral("/dev/zero");
    QTest::newRow("/dev/null") << QStringLiteral("/dev/null");
    QTest::newRow("a count that is no number")
        << write("bad count.txt", "Inn\t1\t1\t1\t1\t1\t1\r\nMill\t0\t0\t0\t0\t0\t1e3\r\n");
    QTest::newRow("a short line") << write("short.txt", "Inn\t1\t1\r\n");
    QTest::newRow("nothing eligible") << write("excluded.txt", "Keep\t-1\t-1\t-1\t-1\t-1\t-1\r\n");
}

void TestFrmCity::generateFailures() {
    QFETCH(QString, path);
    generate(dataDir + QStringLiteral("/wayside.txt"));
    QVERIFY(!control<QTextEdit>("Text1")->toPlainText().isEmpty());

    generate(path);
    QCOMPARE(warnings.size(), 1);
    QCOMPARE(warnings[0].title, QStringLiteral("Burgmaker Warning"));
    QCOMPARE(warnings[0].text,
             "There is a problem with the file: " + path + ". Please restore this file.");
    QVERIFY(warnings[0].cursorRestored);
    QVERIFY(warnings[0].viewText.isEmpty());
    QVERIFY(control<QTextEdit>("Text1")->toPlainText().isEmpty());
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);

    generate(dataDir + QStringLiteral("/wayside.txt"));
    QCOMPARE(warnings.size(), 1);
    QCOMPARE(viewLines().size(), 7);
}

void TestFrmCity::clipboardBeforeGeneration() {
    QGuiApplication::clipboard()->setText(QStringLiteral("left over"));
    QTest::mouseClick(control<QPushButton>("ToClipboard"), Qt::LeftButton);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QCOMPARE(data->formats(), (QStringList{"text/rtf", "text/richtext"}));
    const QByteArray rtf = data->data(QStringLiteral("text/rtf"));
    QVERIFY(rtf.startsWith("{\\rtf1\\ansi"));
    QVERIFY(rtf.endsWith("}"));
    QVERIFY(!rtf.contains("\\par"));
    QCOMPARE(data->data(QStringLiteral("text/richtext")), rtf);
}

void TestFrmCity::clipboardCarriesReport() {
    generate(dataDir + QStringLiteral("/escapes.txt"));
    QVERIFY(warnings.isEmpty());
    QTest::mouseClick(control<QPushButton>("ToClipboard"), Qt::LeftButton);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QCOMPARE(data->formats(), (QStringList{"text/rtf", "text/richtext"}));
    const QByteArray rtf = data->data(QStringLiteral("text/rtf"));
    const QByteArray family = QFontInfo(control<QTextEdit>("Text1")->font()).family().toLatin1();
    QVERIFY(rtf.contains("{\\f0\\fnil\\fcharset0 " + family + ";}"));
    for (const QByteArray& expected :
         {QByteArray("\\pard\\tx547\\tx2880\\tx4320\\tx5760\\f0\\fs17 \\tab Location\\tab Cost"),
          QByteArray(" 1.)\\tab Back\\\\slash\\tab ---"),
          QByteArray("\\tab Caf\\u233\\'3f R\\u233\\'3fgence"),
          QByteArray("\\tab \\u1044\\'3f\\u1086\\'3f\\u1084\\'3f\\tab"),
          QByteArray("\\tab \\{Braced\\}\\tab"),
          QByteArray("\\tab \\u22478\\'3f\\u-10180\\'3f\\u-8208\\'3f\\tab")}) {
        QVERIFY2(rtf.contains(expected), expected.constData());
    }
    QVERIFY(rtf.endsWith("\\par\n}"));
    QCOMPARE(rtf.count("\\par\n"), 6);
}

QTEST_MAIN(TestFrmCity)
#include "test_frmcity.moc"
