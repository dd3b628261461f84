// The window's part of a generation, offscreen, against the floor of the view itself, the RTF
// writer, the window's resident memory after a run on a large file, the first click of a process
// on that file against a later one, a paste against the same text shown as a report, and the fit
// of the plain controls' font under each style and desktop font, and each command of the view on
// texts that change script, font or shaping from one character to the next.
#include "bench_support.hpp"
#include "look_matrix.hpp"

#include "frmcity.hpp"
#include "isolation.hpp"
#include "look_matrix.hpp"
#include "reporttext.hpp"
#include "reportview.hpp"
#include "textfit.hpp"

#include "format_limits.hpp"
#include "generate.hpp"
#include "location_list.hpp"
#include "report.hpp"
#include "settlement.hpp"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QLineEdit>
#include <QList>
#include <QMimeData>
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
#include <QThreadPool>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

const QString shipped = QStringLiteral(SHIPPED_FILE);

struct Capitol {
    QString text;
    QList<QTextOption::Tab> tabs;
};

burg::Report generateCapitol(bool numbered) {
    burg::EntryList entries;
    return burg::generate_report("Capitol (~250 locations)", shipped.toStdString(), numbered,
                                 entries);
}

Capitol capitolReport(bool numbered, double dpi) {
    const auto report = generateCapitol(numbered);
    Capitol capitol{reportToText(report.text), {}};
    for (const double inches : report.tab_stops) {
        capitol.tabs.append(QTextOption::Tab(inches * dpi, QTextOption::LeftTab));
    }
    return capitol;
}

// Shows a view as the window would after a change: what the change posted is handled, and the
// view, its viewport and its scroll bars are painted at once. Whatever the view lays out, it lays
// out here at the latest, and only what it draws; asking its document for its size instead would
// lay out the whole of it.
void paintShown(QWidget& view) {
    QCoreApplication::sendPostedEvents();
    view.repaint();
}

// Shows a window and waits until the platform has exposed it: an unexposed window paints nothing.
void showExposed(QWidget& window) {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::abort();
    }
}

// The window of a Generate for a capitol on the given file, ready to click.
struct CapitolWindow {
    frmCity window;
    QPushButton* generate = nullptr;
    ReportView* view = nullptr;

    explicit CapitolWindow(const QString& file) {
        showExposed(window);
        window.findChild<QLineEdit*>(QStringLiteral("FileName"))->setText(file);
        window.findChild<QComboBox*>(QStringLiteral("LocationType"))->setCurrentIndex(5);
        generate = window.findChild<QPushButton*>(QStringLiteral("Generate"));
        view = window.findChild<ReportView*>(QStringLiteral("Text1"));
    }

    // From the click until the view has painted the report's first lines.
    void click() {
        QTest::mouseClick(generate, Qt::LeftButton);
        paintShown(*view);
    }
};

// 32,766 distinct names of 32 KB, each line the longest a line may be (1 GB), every one kept by
// every type.
void writeLongLines(const QString& path) {
    std::ofstream out(path.toStdString(), std::ios::binary);
    const std::string once = "\t1\t1\t1\t1\t1\t1\r\n";
    for (int i = 0; i < 32766; ++i) {
        std::string name = "Location " + std::to_string(i) + " ";
        name.resize(burg::max_line_length - (once.size() - 2), 'x');
        out << name << once;
    }
}

// Generate, from the click until the view has painted the report, alternating with its floor:
// the same report text and tab stops set on a plain QTextEdit of the same size, and painted.
void generateClickCapitol(benchmark::State& state) {
    CapitolWindow capitolWindow(shipped);
    auto* view = capitolWindow.view;

    QTextEdit plain;
    plain.setLineWrapMode(QTextEdit::NoWrap);
    plain.resize(view->size());
    showExposed(plain);
    const auto capitol = capitolReport(true, plain.logicalDpiX());
    QTextBlockFormat format;
    format.setTabPositions(capitol.tabs);

    againstFloor(
        state, "view", [&] { capitolWindow.click(); },
        [&] {
            plain.clear();
            QTextCursor cursor(plain.document());
            cursor.setBlockFormat(format);
            cursor.insertText(capitol.text);
            paintShown(plain);
        });
    state.counters["entries/s"] =
        benchmark::Counter(static_cast<double>(capitol.text.count(u'\n') - 1) *
                               static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}

// A later Generate for a capitol on 32,766 lines of 32 KB (1 GB), from the click until the view
// has painted, against the engine alone making the same report from the same file into a list it
// keeps, as the window does. The window has clicked and the engine run once before the children
// are forked, so no timed run is a process's first.
void laterClickCapitolOn1GB(benchmark::State& state) {
    QTemporaryDir scratch;
    const QString large = scratch.filePath(QStringLiteral("many_long_lines.txt"));
    writeLongLines(large);
    CapitolWindow capitolWindow(large);
    burg::EntryList entries;
    const auto runEngine = [&] {
        const auto report =
            burg::generate_report("Capitol (~250 locations)", large.toStdString(), true, entries);
        benchmark::DoNotOptimize(report.text.data());
    };
    capitolWindow.click();
    runEngine();
    againstFloor(
        state, "engine", [&] { capitolWindow.click(); }, runEngine);
    state.counters["report_lines"] = capitolWindow.view->document()->blockCount();
}

void rtfWriterCapitol(benchmark::State& state, bool numbered) {
    ReportView view;
    const auto report = generateCapitol(numbered);
    view.showReport(report.text, report.tab_stops);
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray rtf = view.toRtf();
        benchmark::DoNotOptimize(rtf.constData());
        bytes += rtf.size();
    }
    state.counters["MB/s"] =
        benchmark::Counter(static_cast<double>(bytes) / 1e6, benchmark::Counter::kIsRate);
}

struct Footprint {
    double residentKiB = 0;
    double addressSpaceKiB = 0;
};

// The resident memory and address space of a probe process, in KiB, after the runs it makes;
// both 0 when it fails.
Footprint probeFootprint(const QStringList& largeFiles) {
    QProcess probe;
    probe.start(QStringLiteral(RESIDENT_PROBE), largeFiles);
    if (!probe.waitForFinished(-1) || probe.exitCode() != 0) {
        return {};
    }
    const auto sizes = probe.readAllStandardOutput().simplified().split(' ');
    if (sizes.size() != 2) {
        return {};
    }
    return {sizes[0].toDouble(), sizes[1].toDouble()};
}

// A window that has run a wayside on 32,766 distinct names of 32 KB (1 GB) and then a capitol
// on the shipped file, against a fresh window that has run only the capitol; x_fresh is the
// ratio of their resident memory, x_fresh_VmSize that of their address space.
void residentAfterLargeRun(benchmark::State& state) {
    QTemporaryDir scratch;
    const QString large = scratch.filePath(QStringLiteral("many_long_lines.txt"));
    writeLongLines(large);
    Footprint fresh;
    Footprint afterLarge;
    for (auto _ : state) {
        fresh = probeFootprint({});
        afterLarge = probeFootprint({large});
    }
    const auto ratio = [](double after, double before) { return before > 0 ? after / before : 0; };
    state.counters["fresh_KiB"] = fresh.residentKiB;
    state.counters["after_1GB_KiB"] = afterLarge.residentKiB;
    state.counters["x_fresh"] = ratio(afterLarge.residentKiB, fresh.residentKiB);
    state.counters["fresh_VmSize_KiB"] = fresh.addressSpaceKiB;
    state.counters["after_1GB_VmSize_KiB"] = afterLarge.addressSpaceKiB;
    state.counters["x_fresh_VmSize"] = ratio(afterLarge.addressSpaceKiB, fresh.addressSpaceKiB);
}

// The first Generate of a process on a large file, against a later one: a capitol on the 1 GB
// file of 32,766 long lines, clicked five times in each of several fresh processes (the first
// click of each, and then four more), each click timed until the window has painted. first_s is
// the median of the first clicks, later_s that of the others, x_later their ratio.
void firstClickOnLargeFile(benchmark::State& state) {
    QTemporaryDir scratch;
    const QString large = scratch.filePath(QStringLiteral("many_long_lines.txt"));
    writeLongLines(large);
    constexpr int processes = 5;
    QList<double> first;
    QList<double> later;
    for (auto _ : state) {
        for (int i = 0; i < processes; ++i) {
            QProcess probe;
            probe.start(QStringLiteral(FIRST_CLICK_PROBE), {large, QStringLiteral("5")});
            if (!probe.waitForFinished(-1) || probe.exitCode() != 0) {
                state.SkipWithError("first_click_probe failed");
                return;
            }
            const auto times = probe.readAllStandardOutput().simplified().split(' ');
            for (qsizetype click = 0; click < times.size(); ++click) {
                (click == 0 ? first : later).append(times[click].toDouble());
            }
        }
    }
    const auto median = [](QList<double> values) {
        std::sort(values.begin(), values.end());
        const auto middle = values.size() / 2;
        return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    };
    state.counters["processes"] = processes;
    state.counters["first_s"] = median(first);
    state.counters["later_s"] = median(later);
    state.counters["x_later"] = median(first) / median(later);
}

// A paste of report text into the window's view, against the same text shown as a report: set
// into the emptied view with the report's tab stops, as Generate shows it. The text is a numbered
// report of as many megabytes as the first argument says, its names as many bytes long as the
// second: of 32,000 bytes at 8 and 20 MB, within and past the longest report, and of 64 the
// lines of a plain text file, far more of them than a report has. x_report is the paste's time
// over the report's.
void pasteReportText(benchmark::State& state) {
    frmCity window;
    showExposed(window);
    auto* view = window.findChild<ReportView*>(QStringLiteral("Text1"));

    burg::EntryList entries;
    const auto megabytes = static_cast<std::size_t>(state.range(0));
    const auto nameBytes = static_cast<std::size_t>(state.range(1));
    // A line holds about two dozen bytes besides its name.
    const auto count = static_cast<std::int16_t>(megabytes * 1'000'000 / (nameBytes + 24));
    for (std::int16_t i = 0; i < count; ++i) {
        std::string name = "Location " + std::to_string(i) + " ";
        name.resize(nameBytes, 'x');
        entries.insert(entries.add_name(name), {burg::grades[3], burg::grades[4], burg::grades[2]});
    }
    const auto report = burg::f_render_report(entries, count, true);
    const QString text = reportToText(report.text);
    QList<QTextOption::Tab> tabs;
    for (const double inches : report.tab_stops) {
        tabs.append(QTextOption::Tab(inches * view->logicalDpiX(), QTextOption::LeftTab));
    }
    QTextBlockFormat format;
    format.setTabPositions(tabs);
    format.setLayoutDirection(Qt::LeftToRight);
    auto* offered = new QMimeData;
    offered->setText(text);
    QGuiApplication::clipboard()->setMimeData(offered);
    view->setFocus();

    const auto empty = [&] {
        QTextCursor cursor(view->document());
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
        view->document()->clearUndoRedoStacks();
    };
    againstFloor(
        state, "report",
        [&] {
            empty();
            view->paste();
            paintShown(*view);
        },
        [&] {
            empty();
            QTextCursor cursor(view->document());
            cursor.setBlockFormat(format);
            insertIsolated(cursor, text);
            view->document()->clearUndoRedoStacks();
            paintShown(*view);
        });
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}

// The kinds of name a hostile file holds, each against its twin: the same byte sizes in plain
// ASCII letters.
enum class HostileKind { Bidi, NoFont };

// One piece of a hostile name, repeated to fill it: Arabic and Latin letters among bidirectional
// controls that open, close, close what was never opened and leave open two isolates more than
// they close, which the view closes at the field's end; or characters of supplementary private
// use, which no installed font has.
std::string hostilePiece(HostileKind kind) {
    return kind == HostileKind::Bidi
               ? "a\u0627\u202Bb\u2066c\u2069\u200F\u202Cd\u2066\u202E\u2067e\u200E"
               : "\U000F0041\U000F1234\U000F2345x";
}

// A generation file of 300 distinct names of about 32,000 bytes, each certain in a capitol: the
// piece repeated, or its twin's ASCII letters of the same size. The name tells the kinds apart.
QString writeNamesFile(const QTemporaryDir& scratch, const QString& name, const std::string& piece,
                       bool twin) {
    const QString path = scratch.filePath(name + (twin ? "_twin.txt" : "_kind.txt"));
    std::ofstream out(path.toStdString(), std::ios::binary);
    for (int i = 0; i < 300; ++i) {
        std::string line = std::to_string(i) + " ";
        while (line.size() + piece.size() <= 32'000) {
            line += twin ? std::string(piece.size(), 'x') : piece;
        }
        out << line << "\t0\t0\t0\t0\t0\t1\r\n";
    }
    return path;
}

QString writeHostileFile(const QTemporaryDir& scratch, HostileKind kind, bool twin) {
    return writeNamesFile(scratch, QStringLiteral("hostile_%1").arg(static_cast<int>(kind)),
                          hostilePiece(kind), twin);
}

// Generate for a capitol on a hostile file, from the click until the view has painted the
// report, against its twin.
void generateHostileCapitol(benchmark::State& state) {
    const auto kind = static_cast<HostileKind>(state.range(0));
    QTemporaryDir scratch;
    CapitolWindow hostile(writeHostileFile(scratch, kind, false));
    CapitolWindow twin(writeHostileFile(scratch, kind, true));
    againstFloor(
        state, "twin", [&] { hostile.click(); }, [&] { twin.click(); });
}

// The view's own copy of a whole capitol's report (Ctrl+A, Ctrl+C) on a hostile file, against
// its twin.
void copyHostileCapitol(benchmark::State& state) {
    const auto kind = static_cast<HostileKind>(state.range(0));
    QTemporaryDir scratch;
    CapitolWindow hostile(writeHostileFile(scratch, kind, false));
    CapitolWindow twin(writeHostileFile(scratch, kind, true));
    const auto copyAll = [](CapitolWindow& window) {
        window.view->selectAll();
        window.view->copy();
        benchmark::DoNotOptimize(QGuiApplication::clipboard()->mimeData()->text().size());
    };
    hostile.click();
    twin.click();
    againstFloor(
        state, "twin", [&] { copyAll(hostile); }, [&] { copyAll(twin); });
}

// The texts a paste offers, against the twin of each: 271 lines of 32,000 CJK ideographs, and
// of 32,000 line separators, whose lines the paste bound counts.
enum class PastedKind { Cjk, LineSeparators };

QString pastedLines(PastedKind kind, bool twin) {
    const QChar character = twin                      ? QChar(u'x')
                            : kind == PastedKind::Cjk ? QChar(u'\u6F22')
                                                      : QChar(QChar::LineSeparator);
    QString text;
    for (int line = 0; line < 271; ++line) {
        text += QString(32'000, character) + u'\n';
    }
    return text;
}

// A paste into the emptied view, until the view has painted it, against the twin text's paste.
void pasteHostileText(benchmark::State& state) {
    const auto kind = static_cast<PastedKind>(state.range(0));
    frmCity window;
    showExposed(window);
    auto* view = window.findChild<ReportView*>(QStringLiteral("Text1"));
    view->setFocus();
    const QString hostile = pastedLines(kind, false);
    const QString twin = pastedLines(kind, true);
    const auto paste = [&](const QString& text) {
        auto* offered = new QMimeData;
        offered->setText(text);
        QGuiApplication::clipboard()->setMimeData(offered);
        view->clearReport();
        view->paste();
        paintShown(*view);
    };
    againstFloor(
        state, "twin", [&] { paste(hostile); }, [&] { paste(twin); });
}

// A window after 30 Generates of a capitol on 300 names of 32 KB, against one after a single
// Generate; x_one is the ratio of their resident memory.
void residentAfterManyGenerates(benchmark::State& state) {
    QTemporaryDir scratch;
    const QString large = writeHostileFile(scratch, HostileKind::Bidi, true);
    Footprint one;
    Footprint many;
    for (auto _ : state) {
        one = probeFootprint({QStringLiteral("--capitols=1"), large});
        many = probeFootprint({QStringLiteral("--capitols=30"), large});
    }
    state.counters["one_KiB"] = one.residentKiB;
    state.counters["many_KiB"] = many.residentKiB;
    state.counters["x_one"] = one.residentKiB > 0 ? many.residentKiB / one.residentKiB : 0;
}

// Fitting the file box, "..." and the type list to the desktop's font, as the window does at
// start: each run begins from the controls as the style polished them in the desktop's font.
void fitPlainControls(benchmark::State& state) {
    const char* styleName = debianStyles[state.range(0)];
    const auto& desktop = desktopFonts[state.range(1)];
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

// Texts whose characters change script, font or shaping from one to the next, shown by a
// Generate (names of 32,000 bytes) or a paste (271 lines of 32,000 UTF-16 units), or one pasted
// line of a letter and as many combining marks as a paste may hold, each against the same sizes
// in ASCII letters.
enum class ShownKind { EightScripts, LatinHebrew, LatinGreek, Emoji, Devanagari, Arabic, Marks };

QString shownPiece(ShownKind kind) {
    switch (kind) {
    case ShownKind::EightScripts:
        return QStringLiteral("a\u03A9\u0436\u05D0\u0628\u0905\u6F22\u0E01");
    case ShownKind::LatinHebrew:
        return QStringLiteral("a\u05D0");
    case ShownKind::LatinGreek:
        return QStringLiteral("a\u03A9");
    case ShownKind::Emoji:
        return QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466"
                              "\U0001F3F3\uFE0F\u200D\U0001F308");
    case ShownKind::Devanagari:
        return QStringLiteral("\u0915\u094D\u0937\u0924\u094D\u0930\u093F\u092F ");
    case ShownKind::Arabic:
        return QStringLiteral("\u0645\u0631\u062D\u0628\u0627 ");
    case ShownKind::Marks:
        return QStringLiteral("\u0301");
    }
    return {};
}

QString writeShownFile(const QTemporaryDir& scratch, ShownKind kind, bool twin) {
    return writeNamesFile(scratch, QStringLiteral("shown_%1").arg(static_cast<int>(kind)),
                          shownPiece(kind).toStdString(), twin);
}

QString shownText(ShownKind kind, bool twin) {
    const QString piece = twin ? QString(shownPiece(kind).size(), u'x') : shownPiece(kind);
    if (kind == ShownKind::Marks) {
        const auto most = static_cast<qsizetype>(burg::longest_report().bytes) - 1;
        return (twin ? QStringLiteral("x") : QStringLiteral("a")) + piece.repeated(most - 1);
    }
    QString text;
    for (int line = 0; line < 271; ++line) {
        text += piece.repeated(32'000 / piece.size()) + u'\n';
    }
    return text;
}

// One command on a view that shows such a text: 0 the Generate or paste that shows it, 1 the
// view's copy of all of it, 2 Ctrl+End from its start, 3 a repaint at its end.
void showHostileKind(benchmark::State& state) {
    const auto kind = static_cast<ShownKind>(state.range(0));
    const bool pasted = state.range(1) != 0;
    const auto step = state.range(2);
    QTemporaryDir scratch;
    // A window and the text it pastes, or none where it generates.
    struct Shown {
        std::unique_ptr<CapitolWindow> window;
        QString text;
        void fill() {
            if (text.isEmpty()) {
                window->click();
                return;
            }
            auto* offered = new QMimeData;
            offered->setText(text);
            QGuiApplication::clipboard()->setMimeData(offered);
            window->view->clearReport();
            window->view->setFocus();
            window->view->paste();
            paintShown(*window->view);
        }
        void run(std::int64_t step) {
            auto* view = window->view;
            if (step == 0) {
                fill();
            } else if (step == 1) {
                view->selectAll();
                view->copy();
                benchmark::DoNotOptimize(QGuiApplication::clipboard()->mimeData()->text().size());
            } else if (step == 2) {
                view->moveCursor(QTextCursor::Start);
                QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
                paintShown(*view);
            } else {
                paintShown(*view);
            }
        }
    };
    const auto make = [&](bool twin) {
        Shown shown;
        if (pasted || kind == ShownKind::Marks) {
            shown.window = std::make_unique<CapitolWindow>(QString());
            shown.text = shownText(kind, twin);
        } else {
            shown.window = std::make_unique<CapitolWindow>(writeShownFile(scratch, kind, twin));
        }
        shown.fill();
        if (step == 3) {
            shown.window->view->moveCursor(QTextCursor::End);
            paintShown(*shown.window->view);
        }
        return shown;
    };
    Shown hostile = make(false);
    Shown twin = make(true);
    againstFloor(
        state, "twin", [&] { hostile.run(step); }, [&] { twin.run(step); });
}

// Each kind of hostile text against its twin, a set number of runs: a run takes up to a second.
benchmark::internal::Benchmark* againstEachTwin(const char* name, void (*run)(benchmark::State&)) {
    return benchmark::RegisterBenchmark(name, run)
        ->ArgName("kind")
        ->DenseRange(0, 1)
        ->Iterations(3)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(generateClickCapitol)->UseManualTime()->Unit(benchmark::kMicrosecond);
// A set number of runs: each click takes a second or more.
BENCHMARK(laterClickCapitolOn1GB)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(rtfWriterCapitol, numbered, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(rtfWriterCapitol, unnumbered, false)->Unit(benchmark::kMicrosecond);
BENCHMARK(residentAfterLargeRun)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(firstClickOnLargeFile)->Iterations(1)->Unit(benchmark::kMillisecond);
// A set number of runs: a declined paste takes no time, and the report beside it seconds.
BENCHMARK(pasteReportText)
    ->ArgNames({"MB", "name"})
    ->Args({8, 32'000})
    ->Args({20, 32'000})
    ->Args({2, 64})
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
[[maybe_unused]] benchmark::internal::Benchmark* const hostileRows[] = {
    againstEachTwin("generateHostileCapitol", generateHostileCapitol),
    againstEachTwin("copyHostileCapitol", copyHostileCapitol),
    againstEachTwin("pasteHostileText", pasteHostileText),
};
BENCHMARK(residentAfterManyGenerates)->Iterations(1)->Unit(benchmark::kMillisecond);
// The marks only pasted: a name is far too short to hold a run that long.
BENCHMARK(showHostileKind)
    ->ArgNames({"kind", "pasted", "step"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, 5, 1), {0, 1}, {0, 1, 2, 3}})
    ->ArgsProduct({{6}, {1}, {0, 1, 2, 3}})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(fitPlainControls)
    ->ArgsProduct({benchmark::CreateDenseRange(0, std::size(debianStyles) - 1, 1),
                   benchmark::CreateDenseRange(0, std::size(desktopFonts) - 1, 1)})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // Offscreen unless a platform is named: the fit's rows run under the GTK theme on an X server.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // The pool that drawing hands its fills to must have no threads when a case forks, or a
    // child that draws would wait for good on a fill given to a thread it does not have.
    beforeFork() = [] { QThreadPool::globalInstance()->waitForDone(); };
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
