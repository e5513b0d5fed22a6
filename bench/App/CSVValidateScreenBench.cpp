// The Validate screen as the user meets it: a keystroke in a 1 MB CSV
// (15,000 rows × 8) until the lint's result and the input's parse are both
// published on the GUI thread, measured with the live rules' real waits
// (inputs over 32,000 bytes wait 150 ms before their parse and again before
// their lint) and with no wait, which leaves the work and the trips between
// the threads.
//
// Also the paste of the engine benchmarks' 64 MB table with its faults
// (1,000,000 rows, ragged rows and stray quotes): the time to the shown
// result beside the parse and the lint with its output alone on one thread and the time the
// paste spends in the input editor; the longest the GUI thread went without
// serving its event loop after the paste; and the process's peak memory over
// the input's size. And the first frame after a tool switch to the screen,
// and to the pack's four screens that have no benchmark of their own
// (Columns, Dedupe, Stats, To SQL), each over the same 1 MB table.
//
// Run with QT_QPA_PLATFORM=offscreen; the figures are wall-clock times.

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "AppBenchSupport.h"
#include "bench/CSVPackBenchTable.h"
#include "SwitchFirstFrame.h"
#include "Tinkerdesk/CSVPack/CSVPackPanes.h"
#include "Tinkerdesk/CSVPack/CSVPackScreens.h"
#include "Tinkerdesk/CSVPack/CSVValidateToolState.h"
#include "Tinkerdesk/CSVPack/CSVValidateToolView.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "VantrellUI/VantrellDefaults.h"

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;
using AppBenchSupport::spinUntil;

constexpr auto limit = std::chrono::seconds(30);
// How long the GUI thread's gaps are still timed after the result is shown.
constexpr auto settle = std::chrono::milliseconds(300);

// About 1 MB: an id, then seven columns of words and numbers; every 500th
// row is one field short, so the lint has issues to list.
const QString& table() {
    static const QString text = [] {
        std::string csv = "id";
        for (int c = 1; c < 8; ++c) csv += ",col" + std::to_string(c);
        csv += '\n';
        for (int r = 0; csv.size() < 1'000'000; ++r) {
            csv += "k" + std::to_string(r);
            for (int c = 1; c < (r % 500 == 499 ? 7 : 8); ++c) csv += ",value" + std::to_string((r * 7 + c) % 9973);
            csv += '\n';
        }
        return QString::fromStdString(csv);
    }();
    return text;
}

// The same text with its last data cell one character longer.
const QString& typed() {
    static const QString text = [] {
        QString edited = table();
        edited.insert(edited.size() - 1, QLatin1Char('x'));
        return edited;
    }();
    return text;
}

void keystroke(benchmark::State& bench, std::chrono::milliseconds wait) {
    LiveComputePool pool;
    PackToolState base;
    CSVValidateToolState state(pool, wait);
    CSVValidateToolView view(base, state, state.doc(), pool, wait);
    base.setInput(table());
    if (!spinUntil([&] { return state.doc().revision() > 0 && state.result().records > 0; }, limit)) {
        bench.SkipWithError("no first result");
        return;
    }
    bool flip = false;
    for (auto _ : bench) {
        const auto published = state.outputRevision();
        const auto parsed = state.doc().revision();
        const auto start = Clock::now();
        flip = !flip;
        base.setInput(flip ? typed() : table());
        if (!spinUntil([&] { return state.doc().revision() != parsed && state.outputRevision() != published; },
                       limit)) {
            bench.SkipWithError("no result");
            return;
        }
        bench.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    bench.counters["rows"] = static_cast<double>(state.result().table.rowCount());
    bench.counters["issues"] = static_cast<double>(state.result().issues.size());
    pool.waitForDone();
}

void BM_ValidateKeystrokeToResult(benchmark::State& bench) { keystroke(bench, liveComputeQuietPeriod); }
void BM_ValidateKeystrokeToResult_NoWait(benchmark::State& bench) { keystroke(bench, std::chrono::milliseconds(0)); }
BENCHMARK(BM_ValidateKeystrokeToResult)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ValidateKeystrokeToResult_NoWait)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The process's resident memory in bytes: now (VmRSS) or its peak (VmHWM).
double residentBytes(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(static_cast<qsizetype>(std::strlen(field))).trimmed().split(' ').front().toDouble() * 1024;
    return 0;
}

void BM_ValidatePasteLargeTable(benchmark::State& bench) {
    const std::string utf8 = CSVPackBench::generateTable(true);
    // The parse and the lint alone, on this thread.
    const auto engineStart = Clock::now();
    {
        const auto shared = std::make_shared<const std::string>(utf8);
        const CSVPackParsed parsed = CSVPackParsed::parse(shared, CSVPackParseOptions());
        // The lint with the screen's output (the table's CSV), as a run makes it.
        const auto linted = CSVValidateToolState::compute(*shared, CSVPackParseOptions(), CancellationToken());
        benchmark::DoNotOptimize(linted.result->records);
    }
    const double engines = std::chrono::duration<double, std::milli>(Clock::now() - engineStart).count();
    QString text = QString::fromStdString(utf8);

    PackStates states;
    std::unique_ptr<QWidget> screen(csvPackView(Tool::csvValidate, states));
    auto& state = states.custom<CSVValidateToolState>(Tool::csvValidate);
    auto* view = qobject_cast<CSVValidateToolView*>(screen.get());
    if (!view) {
        bench.SkipWithError("no Validate screen");
        return;
    }
    screen->resize(1200, 800);
    screen->show();
    CSVPackResultPane* pane = view->resultPane();
    const double before = residentBytes("VmRSS:");
    double longestStall = 0;
    double longestBeforeParse = 0;
    double longestAfterParse = 0;
    double total = 0;
    double editor = 0;
    for (auto _ : bench) {
        const std::uint64_t published = state.outputRevision();
        const std::uint64_t parsed = state.doc().revision();
        const auto start = Clock::now();
        states.state(Tool::csvValidate).setInput(text);
        editor = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        QElapsedTimer gap;
        gap.start();
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const double ms = static_cast<double>(gap.nsecsElapsed()) / 1e6;
            longestStall = std::max(longestStall, ms);
            // Before the parse is published the GUI thread does only the
            // editor's fill; after it, the screen's own steps.
            if (state.doc().revision() == parsed)
                longestBeforeParse = std::max(longestBeforeParse, ms);
            else
                longestAfterParse = std::max(longestAfterParse, ms);
            gap.restart();
        });
        tick.start(1);
        if (!spinUntil(
                [&] {
                    return state.outputRevision() != published && state.doc().revision() != parsed &&
                           state.result().records > 0 && pane->output().table == state.output().table;
                },
                limit)) {
            bench.SkipWithError("no result");
            return;
        }
        total = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        // The turn that showed the result ended the wait above before the
        // tick could time it; the paint and relayout it queued come later
        // still. Keep ticking a while so that those gaps count too.
        const auto settled = Clock::now() + settle;
        spinUntil([&] { return Clock::now() >= settled; }, limit);
        bench.SetIterationTime(total / 1000);
    }
    bench.counters["engines_ms"] = engines;
    bench.counters["editor_ms"] = editor;
    bench.counters["screen_adds_ms"] = total - engines - editor;
    // The same without the two quiet periods (the parse's, then the lint's).
    bench.counters["screen_adds_beyond_waits_ms"] =
        total - engines - editor - 2 * static_cast<double>(liveComputeQuietPeriod.count());
    bench.counters["longest_gui_gap_ms"] = longestStall;
    bench.counters["longest_gap_editor_alone_ms"] = longestBeforeParse;
    bench.counters["longest_gap_after_parse_ms"] = longestAfterParse;
    bench.counters["peak_over_input"] = (residentBytes("VmHWM:") - before) / static_cast<double>(utf8.size());
    bench.counters["issues"] = static_cast<double>(state.result().issues.size());
    bench.counters["input_mb"] = static_cast<double>(utf8.size()) / 1e6;
    screen.reset();
    LiveComputePool::shared().waitForDone();
}
BENCHMARK(BM_ValidatePasteLargeTable)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// A tool switch in a real main window to the screen, its input holding the
// 1 MB table; after the first (cold) switch the table is parsed and linted,
// so each warm one shows the issues and the grid in its first frame.
void BM_ScreenFirstFrame(benchmark::State& bench, Tool target) {
    AppBenchSupport::ScratchModel scratch;
    AppModel& model = scratch.model;
    vantrell::VantrellDefaults& defaults = scratch.defaults;
    scratch.packs.state(target).setInput(table());
    AppBenchSupport::measureSwitchFirstFrame(bench, model, defaults, target);
}
BENCHMARK_CAPTURE(BM_ScreenFirstFrame, csvValidate, Tool::csvValidate)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(21);
BENCHMARK_CAPTURE(BM_ScreenFirstFrame, csvColumns, Tool::csvColumns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(21);
BENCHMARK_CAPTURE(BM_ScreenFirstFrame, csvDedupe, Tool::csvDedupe)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(21);
BENCHMARK_CAPTURE(BM_ScreenFirstFrame, csvStats, Tool::csvStats)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(21);
BENCHMARK_CAPTURE(BM_ScreenFirstFrame, csvToSQL, Tool::csvToSQL)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(21);

}  // namespace

int main(int argc, char** argv) { return AppBenchSupport::runBenchmarks(argc, argv); }
