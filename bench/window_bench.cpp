// The window's part of a generation, offscreen, against the floor of the view itself, the RTF
// writer, the window's resident memory after a run on a large file, and the fit of the plain
// controls' font under each style and desktop font.
#include "bench_support.hpp"

#include "frmcity.hpp"
#include "reporttext.hpp"
#include "rtfwriter.hpp"
#include "textfit.hpp"

#include "generate.hpp"
#include "generation_file.hpp"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFont>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <fstream>
#include <string>

namespace {

const QString shipped = QStringLiteral(SHIPPED_FILE);

struct Capitol {
    QString text;
    QList<QTextOption::Tab> tabs;
};

Capitol capitolReport(bool numbered, double dpi) {
    burg::EntryList entries;
    const auto report =
        burg::generate_report("Capitol (~250 locations)", shipped.toStdString(), numbered, entries);
    Capitol capitol{reportToText(report.text), {}};
    for (const double inches : report.tab_stops) {
        capitol.tabs.append(QTextOption::Tab(inches * dpi, QTextOption::LeftTab));
    }
    return capitol;
}

// Lays the document out, as showing it would.
void layOut(QTextEdit& view) {
    benchmark::DoNotOptimize(view.document()->size());
}

// Generate, from the click to the view holding the laid-out report, alternating with its floor:
// the same report text and tab stops set on a plain QTextEdit of the same size.
void generateClickCapitol(benchmark::State& state) {
    frmCity window;
    window.show();
    window.findChild<QLineEdit*>(QStringLiteral("FileName"))->setText(shipped);
    window.findChild<QComboBox*>(QStringLiteral("LocationType"))->setCurrentIndex(5);
    auto* generate = window.findChild<QPushButton*>(QStringLiteral("Generate"));
    auto* view = window.findChild<QTextEdit*>(QStringLiteral("Text1"));

    QTextEdit plain;
    plain.setLineWrapMode(QTextEdit::NoWrap);
    plain.resize(view->size());
    plain.show();
    const auto capitol = capitolReport(true, plain.logicalDpiX());
    QTextBlockFormat format;
    format.setTabPositions(capitol.tabs);

    againstFloor(
        state, "view",
        [&] {
            QTest::mouseClick(generate, Qt::LeftButton);
            layOut(*view);
        },
        [&] {
            plain.clear();
            QTextCursor cursor(plain.document());
            cursor.setBlockFormat(format);
            cursor.insertText(capitol.text);
            layOut(plain);
        });
    state.counters["entries/s"] =
        benchmark::Counter(static_cast<double>(capitol.text.count(u'\n') - 1) *
                               static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}

void rtfWriterCapitol(benchmark::State& state) {
    QTextEdit view;
    const auto capitol = capitolReport(state.range(0) != 0, view.logicalDpiX());
    QTextBlockFormat format;
    format.setTabPositions(capitol.tabs);
    QTextCursor cursor(view.document());
    cursor.setBlockFormat(format);
    cursor.insertText(capitol.text);
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray rtf = documentToRtf(*view.document(), view.font(), view.logicalDpiX());
        benchmark::DoNotOptimize(rtf.constData());
        bytes += rtf.size();
    }
    state.counters["MB/s"] =
        benchmark::Counter(static_cast<double>(bytes) / 1e6, benchmark::Counter::kIsRate);
}

// The resident memory of a probe process, in KiB, after the runs it makes; 0 when it fails.
double probeResidentKiB(const QStringList& largeFiles) {
    QProcess probe;
    probe.start(QStringLiteral(RESIDENT_PROBE), largeFiles);
    if (!probe.waitForFinished(-1) || probe.exitCode() != 0) {
        return 0;
    }
    return probe.readAllStandardOutput().trimmed().toDouble();
}

// A window that has run a wayside on 32,766 distinct names of 32 KB (1 GB) and then a capitol
// on the shipped file, against a fresh window that has run only the capitol; x_fresh is the
// ratio of their resident memory.
void residentAfterLargeRun(benchmark::State& state) {
    QTemporaryDir scratch;
    const QString large = scratch.filePath(QStringLiteral("many_long_lines.txt"));
    {
        std::ofstream out(large.toStdString(), std::ios::binary);
        const std::string once = "\t1\t1\t1\t1\t1\t1\r\n";
        for (int i = 0; i < 32766; ++i) {
            std::string name = "Location " + std::to_string(i) + " ";
            name.resize(burg::max_line_length - (once.size() - 2), 'x');
            out << name << once;
        }
    }
    double fresh = 0;
    double afterLarge = 0;
    for (auto _ : state) {
        fresh = probeResidentKiB({});
        afterLarge = probeResidentKiB({large});
    }
    state.counters["fresh_KiB"] = fresh;
    state.counters["after_1GB_KiB"] = afterLarge;
    state.counters["x_fresh"] = fresh > 0 ? afterLarge / fresh : 0;
}

// The styles Debian ships for Qt 6 and the desktop fonts the look test tries.
const char* const fitStyles[] = {"Fusion",
                                 "Windows",
                                 "Adwaita",
                                 "Adwaita-Dark",
                                 "Adwaita-HighContrast",
                                 "Adwaita-HighContrastInverse"};
const struct {
    const char* family;
    double points;
} fitFonts[] = {
    {"DejaVu Sans", 9},  {"DejaVu Sans", 10},    {"DejaVu Sans", 11},     {"DejaVu Sans", 14},
    {"DejaVu Sans", 16}, {"Cantarell", 11},      {"Cantarell", 13.75},    {"Noto Sans", 10},
    {"Noto Sans", 16},   {"Liberation Sans", 9}, {"Liberation Sans", 12},
};

// Fitting the file box, "..." and the type list to the desktop's font, as the window does at
// start: each run begins from the controls as the style polished them in the desktop's font.
void fitPlainControls(benchmark::State& state) {
    const char* styleName = fitStyles[state.range(0)];
    const auto& desktop = fitFonts[state.range(1)];
    const QFont kept = QApplication::font();
    QApplication::setStyle(QStyleFactory::create(QLatin1String(styleName)));
    QApplication::setPalette(QApplication::style()->standardPalette());
    QFont font(QLatin1String(desktop.family));
    font.setPointSizeF(desktop.points);
    QApplication::setFont(font);
    state.SetLabel(std::string(*styleName != '\0' ? styleName : "default") + ", " + desktop.family +
                   " " + QString::number(desktop.points).toStdString());
    {
        frmCity window;
        auto* fileBox = window.findChild<QLineEdit*>(QStringLiteral("FileName"));
        auto* loadButton = window.findChild<QPushButton*>(QStringLiteral("cbLoadFile"));
        auto* types = window.findChild<QComboBox*>(QStringLiteral("LocationType"));
        const QString fileLine = QStringLiteral("/\u00C5\u00C9Gjpqy_[|]()/");
        for (auto _ : state) {
            for (QWidget* control : std::initializer_list<QWidget*>{fileBox, loadButton, types}) {
                control->setFont(QFont());
            }
            fileBox->setTextMargins(QMargins());
            fileBox->style()->polish(fileBox);
            QElapsedTimer timer;
            timer.start();
            fitPlainControlsFont(fileBox, loadButton, types, fileLine);
            state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        }
        state.counters["points"] =
            fileBox->font().pointSizeF() > 0 ? fileBox->font().pointSizeF() : desktop.points;
    }
    QApplication::setFont(kept);
}

} // namespace

BENCHMARK(generateClickCapitol)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(rtfWriterCapitol)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(residentAfterLargeRun)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(fitPlainControls)
    ->ArgsProduct({benchmark::CreateDenseRange(0, std::size(fitStyles) - 1, 1),
                   benchmark::CreateDenseRange(0, std::size(fitFonts) - 1, 1)})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // Offscreen unless a platform is named: the fit's rows run under the GTK theme on an X server.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
