// The window's part of a generation, offscreen, against the floor of the view itself: the same
// report text and tab stops set on a plain QTextEdit.
#include "bench_support.hpp"

#include "frmcity.h"
#include "reporttext.h"
#include "rtfwriter.h"

#include "engine/report.hpp"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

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

void Floor_PlainTextEdit(benchmark::State& state) {
    QTextEdit view;
    view.setLineWrapMode(QTextEdit::NoWrap);
    view.resize(486, 285);
    view.show();
    const auto capitol = capitolReport(true, view.logicalDpiX());
    QTextBlockFormat format;
    format.setTabPositions(capitol.tabs);
    Floors::record("view", timedLoop(state, [&] {
                       view.clear();
                       QTextCursor cursor(view.document());
                       cursor.setBlockFormat(format);
                       cursor.insertText(capitol.text);
                       layOut(view);
                   }));
}

void GenerateClick_Capitol(benchmark::State& state) {
    frmCity window;
    window.show();
    window.findChild<QLineEdit*>(QStringLiteral("FileName"))->setText(shipped);
    window.findChild<QComboBox*>(QStringLiteral("LocationType"))->setCurrentIndex(5);
    auto* generate = window.findChild<QPushButton*>(QStringLiteral("Generate"));
    auto* view = window.findChild<QTextEdit*>(QStringLiteral("Text1"));
    const double seconds = timedLoop(state, [&] {
        QTest::mouseClick(generate, Qt::LeftButton);
        layOut(*view);
    });
    Floors::reportRatio(state, "view", seconds);
}

void RtfWriter_Capitol(benchmark::State& state) {
    QTextEdit view;
    const auto capitol = capitolReport(state.range(0) != 0, view.logicalDpiX());
    QTextBlockFormat format;
    format.setTabPositions(capitol.tabs);
    QTextCursor cursor(view.document());
    cursor.setBlockFormat(format);
    cursor.insertText(capitol.text);
    for (auto _ : state) {
        const QByteArray rtf = documentToRtf(*view.document(), view.font(), view.logicalDpiX());
        benchmark::DoNotOptimize(rtf.constData());
    }
}

} // namespace

BENCHMARK(Floor_PlainTextEdit)->Unit(benchmark::kMicrosecond);
BENCHMARK(GenerateClick_Capitol)->Unit(benchmark::kMicrosecond);
BENCHMARK(RtfWriter_Capitol)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
