#include "frmcity.hpp"

#include "reportview.hpp"
#include "widget_test_support.hpp"

#include "random_source.hpp"

#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <memory>
#include <optional>

using burg::test_support::windowControls;

namespace {

const QString dataDir = QStringLiteral(TEST_DATA_DIR);

} // namespace

// The window lays out names that hold right-to-left letters or bidirectional controls, each
// kept inside its own field.
class TestIsolation : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void rightToLeftNamesKeepTheirFields_data();
    void rightToLeftNamesKeepTheirFields();

private:
    void openWindow();
    void generate(const QString& path);

    QTemporaryDir m_scratch;
    std::unique_ptr<frmCity> m_window;
    burg::test_support::WindowControls m_controls;
    QStringList m_warnings;
    std::optional<burg::ScopedRandomSource> m_randomSource;
};

void TestIsolation::initTestCase() {
    // Whatever Qt would keep for the next run lands here rather than in the user's home.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_scratch.filePath(QStringLiteral("config"))));
}

void TestIsolation::init() {
    // Every draw gives 0: the target is the base count, every grade "---" and every random
    // record the first eligible one.
    m_randomSource.emplace([] { return 0u; });
}

void TestIsolation::cleanup() {
    m_window.reset();
    m_controls = {};
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    m_warnings.clear();
    m_randomSource.reset();
}

// Starts the window afresh, with its warnings kept for the test.
void TestIsolation::openWindow() {
    m_window = std::make_unique<frmCity>();
    m_controls = windowControls(m_window.get());
    m_window->setWarningBox(
        [this](QWidget*, const QString&, const QString& text) { m_warnings.append(text); });
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestIsolation::generate(const QString& path) {
    m_controls.fileName->setText(path);
    QTest::mouseClick(m_controls.generate, Qt::LeftButton);
}

void TestIsolation::rightToLeftNamesKeepTheirFields_data() {
    QTest::addColumn<bool>("numbered");
    QTest::addColumn<Qt::LayoutDirection>("desktop");
    for (const bool numbered : {true, false}) {
        for (const auto desktop : {Qt::LeftToRight, Qt::RightToLeft}) {
            const QByteArray row =
                QByteArray(numbered ? "numbered" : "unnumbered") + ", " +
                (desktop == Qt::LeftToRight ? "left-to-right" : "right-to-left") + " desktop";
            QTest::newRow(row.constData()) << numbered << desktop;
        }
    }
}

void TestIsolation::rightToLeftNamesKeepTheirFields() {
    QFETCH(bool, numbered);
    QFETCH(Qt::LayoutDirection, desktop);
    QGuiApplication::setLayoutDirection(desktop);
    openWindow();
    // Names in Arabic, in Hebrew and in both beside Latin; Arabic digits; an override, an
    // embedding and an isolate that the name leaves open, and a PDI that closes nothing before
    // an override. Every name is certain once in a hamlet.
    m_controls.showNumbers->setChecked(numbered);
    m_controls.locationType->setCurrentIndex(1);
    generate(dataDir + QStringLiteral("/right_to_left.txt"));
    QVERIFY(m_warnings.isEmpty());

    auto* view = m_controls.text1;
    const double dpi = view->logicalDpiX();
    QList<double> stops;
    for (const double inches :
         numbered ? QList<double>{0.38, 2, 3, 4} : QList<double>{1.62, 2.62, 3.62}) {
        stops << inches * dpi;
    }
    const int nameField = numbered ? 1 : 0;
    QStringList faults;
    int lines = 0;
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        if (block.length() <= 1) {
            continue;
        }
        ++lines;
        view->document()->documentLayout()->blockBoundingRect(block);
        QCOMPARE(block.layout()->lineCount(), 1);
        const QTextLine line = block.layout()->lineAt(0);
        // Stops count from the line's start, wherever the layout puts the line in its block.
        const double origin = line.x();
        const QStringList fields = block.text().split(u'\t');
        QCOMPARE(fields.size(), stops.size() + 1);
        int from = 0;
        for (int field = 0; field < fields.size(); ++field) {
            // Each field starts at its stop and ends before the next one.
            const double start = field == 0 ? 0 : stops[field - 1];
            const double end = field < stops.size() ? stops[field] : view->width();
            const QString where =
                QStringLiteral("line %1 field %2 \"%3\"").arg(lines).arg(field).arg(fields[field]);
            if (lines > 1 && field == nameField) {
                // A name runs in its own direction, but nothing of it leaves its field.
                for (const QGlyphRun& run :
                     line.glyphRuns(from, static_cast<int>(fields[field].size()))) {
                    for (const QPointF& at : run.positions()) {
                        if (at.x() - origin < start - 0.5 || at.x() - origin >= end) {
                            faults << where + QStringLiteral(" reaches %1").arg(at.x() - origin);
                        }
                    }
                }
            } else {
                // The number, the grades and the titles read left to right from their stop.
                double previous = start - 1;
                for (int i = 0; i < fields[field].size(); ++i) {
                    const auto runs = line.glyphRuns(from + i, 1);
                    QVERIFY2(runs.size() == 1 && runs[0].positions().size() == 1,
                             qPrintable(where));
                    const double x = runs[0].positions()[0].x() - origin;
                    if ((i == 0 && qAbs(x - start) >= 0.5) || x <= previous) {
                        faults << where + QStringLiteral(" has character %1 at %2").arg(i).arg(x);
                        break;
                    }
                    previous = x;
                }
            }
            from += static_cast<int>(fields[field].size()) + 1;
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    // The header and the hamlet's 15 entries.
    QCOMPARE(lines, 16);
}

QTEST_MAIN(TestIsolation)
#include "test_isolation.moc"
