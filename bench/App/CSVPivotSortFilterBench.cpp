// The Pivot and Sort and filter screens over a 1 MB CSV (15,000 rows × 8),
// measured as the user meets them: a keystroke in the input until the
// screen's result is published on the GUI thread (the parse, the engine and
// the trips between the threads), and an option change until its result.
// Each keystroke is measured twice: through the real screen, whose parse and
// engine each wait the live rules' quiet period (150 ms for an input over
// 32,000 bytes), and through the same document and compute helper with no
// wait, which leaves the work itself.
//
// Also the paste of the engine benchmarks' 64 MB table (1,000,000 rows):
// the time to the published result beside the parse and the engine alone on
// a thread of their own and the time the paste spends in the input editor,
// with and without the two quiet periods (see pasteLargeTable); the longest
// the GUI thread went without serving its event loop after the paste (the
// editor's own work included) and the longest while the parse runs (the
// editor's fill alone); and the process's peak memory over the input's size.
// The screen is shown and the run ends when its result pane holds the result.
//
// Run with QT_QPA_PLATFORM=offscreen; the figures are wall-clock times.

#include <benchmark/benchmark.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QString>
#include <QTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>

#include "AppBenchSupport.h"
#include "bench/CSVPackBenchTable.h"
#include "SwitchFirstFrame.h"
#include "Tinkerdesk/CSVPack/CSVPackCompute.h"
#include "Tinkerdesk/CSVPack/CSVPackPanes.h"
#include "Tinkerdesk/CSVPack/CSVPackRelease.h"
#include "Tinkerdesk/CSVPack/CSVPackScreens.h"
#include "Tinkerdesk/CSVPack/CSVPivotToolState.h"
#include "Tinkerdesk/CSVPack/CSVPivotToolView.h"
#include "Tinkerdesk/CSVPack/CSVSortFilterToolState.h"
#include "Tinkerdesk/CSVPack/CSVSortFilterToolView.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "VantrellUI/VantrellDefaults.h"

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;
using AppBenchSupport::spinUntil;

constexpr auto limit = std::chrono::seconds(20);

// About 1 MB: ids, four regions, three products, quarters, numbers and a note.
const QString& table() {
    static const QString text = [] {
        static const char* regions[] = {"North", "South", "East", "West"};
        static const char* products[] = {"Widget", "Gadget", "Gizmo"};
        std::string csv = "id,region,product,quarter,units,price,revenue,note\n";
        for (int r = 0; r < 15'000; ++r) {
            const int units = (r * 37) % 500;
            csv += std::to_string(r + 1) + ',' + regions[r % 4] + ',' + products[(r / 4) % 3] + ",Q" +
                   std::to_string(r % 4 + 1) + ',' + std::to_string(units) + ',' + std::to_string(r % 90 + 10) +
                   ".50," + std::to_string(units * (r % 90 + 10)) + ".00,order placed by the web shop team\n";
        }
        return QString::fromStdString(csv);
    }();
    return text;
}

// The table and the same table one keystroke later (a letter in the last note).
const QString& typed() {
    static const QString text = [] {
        QString copy = table();
        copy.insert(copy.size() - 2, QLatin1Char('x'));
        return copy;
    }();
    return text;
}

template <class State>
void keystrokeThroughScreen(benchmark::State& bench, Tool tool, void (*setUp)(State&)) {
    PackStates states;
    std::unique_ptr<QWidget> screen(csvPackView(tool, states));
    auto& state = states.custom<State>(tool);
    PackToolState& io = states.state(tool);
    io.setInput(table());
    if (!spinUntil([&] { return state.doc().revision() > 0 && !state.output().table->isEmpty(); }, limit)) {
        bench.SkipWithError("no first result");
        return;
    }
    setUp(state);
    bool flip = false;
    for (auto _ : bench) {
        const std::uint64_t published = state.outputRevision();
        const std::uint64_t parsed = state.doc().revision();
        const auto start = Clock::now();
        io.setInput(flip ? table() : typed());
        if (!spinUntil([&] { return state.doc().revision() != parsed && state.outputRevision() != published; }, limit)) {
            bench.SkipWithError("no result");
            return;
        }
        bench.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        flip = !flip;
    }
    if (state.output().error) bench.SkipWithError(state.output().error->c_str());
    bench.counters["rows"] = static_cast<double>(state.doc().table()->rowCount());
    bench.counters["bytes"] = static_cast<double>(utf8Length(table()));
    screen.reset();
    LiveComputePool::shared().waitForDone();
}

// The screen's document and compute helper on a pool of their own with no
// quiet period, driven the way the screen drives them.
template <class State, class View, class Options>
void keystrokeWithoutWaits(benchmark::State& bench, Options options) {
    LiveComputePool pool;
    CSVPackDocument doc(pool, std::chrono::milliseconds(0));
    CSVPackCompute<typename View::Key> compute(pool, std::chrono::milliseconds(0));
    int applied = 0;
    CSVPackOutput output;
    const auto run = [&] {
        const typename View::Key key{doc.revision(), options, CSVPackOutputDelimiter::same};
        compute.update(
            key, static_cast<std::size_t>(utf8Length(table())),
            [table = doc.table(), options](const CancellationToken& token) {
                return State::compute(table, options, CSVPackOutputDelimiter::same, token);
            },
            [&](typename State::Computed computed) {
                output = std::move(computed.output);
                ++applied;
            });
    };
    QObject::connect(&doc, &CSVPackDocument::revisionChanged, run);
    quint64 textRevision = 1;
    doc.parse(table(), textRevision);
    if (!spinUntil([&] { return applied > 0; }, limit)) {
        bench.SkipWithError("no first result");
        return;
    }
    bool flip = false;
    for (auto _ : bench) {
        const int before = applied;
        const auto start = Clock::now();
        doc.parse(flip ? table() : typed(), ++textRevision);
        if (!spinUntil([&] { return applied != before; }, limit)) {
            bench.SkipWithError("no result");
            return;
        }
        bench.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        flip = !flip;
    }
    if (output.error) bench.SkipWithError(output.error->c_str());
    bench.counters["rows"] = static_cast<double>(output.table->rowCount());
    pool.waitForDone();
}

// Flips one option of the screen's state each time and waits for its result.
template <class State>
void optionThroughScreen(benchmark::State& bench, Tool tool, void (*setUp)(State&), void (*flipOption)(State&)) {
    PackStates states;
    std::unique_ptr<QWidget> screen(csvPackView(tool, states));
    auto& state = states.custom<State>(tool);
    states.state(tool).setInput(table());
    if (!spinUntil([&] { return !state.output().table->isEmpty(); }, limit)) {
        bench.SkipWithError("no first result");
        return;
    }
    setUp(state);
    for (auto _ : bench) {
        const std::uint64_t published = state.outputRevision();
        const auto start = Clock::now();
        flipOption(state);
        if (!spinUntil([&] { return state.outputRevision() != published; }, limit)) {
            bench.SkipWithError("no result");
            return;
        }
        bench.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    screen.reset();
    LiveComputePool::shared().waitForDone();
}

// Pivot: the suggestion (revenue summed by region), spread over quarters.
void pivotSetUp(CSVPivotToolState& state) { state.setColumnField(3); }
CSVPivotOptions pivotOptions() { return CSVPivotOptions({1}, 3, 6, CSVPivotAggregate::sum, true, true); }

// Sort and filter: the gadgets, most revenue first, then by id.
void sortFilterSetUp(CSVSortFilterToolState& state) {
    state.addCondition();
    state.setCondition(CSVFilterCondition(2, CSVFilterOperator::equals, "Gadget", state.conditions().back().id));
    state.addSort();
    state.setSort(CSVSortKey(6, false, state.sorts().back().id));
    state.addSort();
}
CSVSortFilterOptions sortFilterOptions() {
    return CSVSortFilterOptions({CSVFilterCondition(2, CSVFilterOperator::equals, "Gadget")}, true, false,
                                {CSVSortKey(6, false), CSVSortKey(0, true)});
}

void BM_PivotKeystrokeToResult(benchmark::State& bench) {
    keystrokeThroughScreen<CSVPivotToolState>(bench, Tool::csvPivot, pivotSetUp);
}
void BM_PivotKeystrokeToResult_NoWait(benchmark::State& bench) {
    keystrokeWithoutWaits<CSVPivotToolState, CSVPivotToolView>(bench, pivotOptions());
}
void BM_PivotOptionToResult(benchmark::State& bench) {
    optionThroughScreen<CSVPivotToolState>(bench, Tool::csvPivot, pivotSetUp,
                                           [](CSVPivotToolState& state) { state.setTotals(!state.options().totals); });
}
void BM_SortFilterKeystrokeToResult(benchmark::State& bench) {
    keystrokeThroughScreen<CSVSortFilterToolState>(bench, Tool::csvSortFilter, sortFilterSetUp);
}
void BM_SortFilterKeystrokeToResult_NoWait(benchmark::State& bench) {
    keystrokeWithoutWaits<CSVSortFilterToolState, CSVSortFilterToolView>(bench, sortFilterOptions());
}
void BM_SortFilterOptionToResult(benchmark::State& bench) {
    optionThroughScreen<CSVSortFilterToolState>(
        bench, Tool::csvSortFilter, sortFilterSetUp,
        [](CSVSortFilterToolState& state) { state.setMatchAll(!state.options().matchAll); });
}

// A tool switch in a real main window to the screen, its input holding the
// 1 MB table; after the first (cold) switch the table is parsed and its
// result computed, so each warm one shows the result grid in its first frame.
void BM_ScreenFirstFrame(benchmark::State& bench, Tool target) {
    AppBenchSupport::ScratchModel scratch;
    AppModel& model = scratch.model;
    vantrell::VantrellDefaults& defaults = scratch.defaults;
    scratch.packs.state(target).setInput(table());
    AppBenchSupport::measureSwitchFirstFrame(bench, model, defaults, target);
}

// The process's resident memory in bytes: now (VmRSS) or its peak (VmHWM).
double residentBytes(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(static_cast<qsizetype>(std::strlen(field))).trimmed().split(' ').front().toDouble() * 1024;
    return 0;
}

void returnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// Lets the kernel restart the peak (VmHWM) from the memory in use now, so
// the peak read afterwards belongs to what ran since. Returns whether it did.
bool resetPeakResident() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// The engine's options for a table: given, or made from it by a function
// (the Pivot screen's suggestion).
template <class Options>
auto chosenOptions(const Options& options, const CSVPackTable& table) {
    if constexpr (std::is_invocable_v<Options, const CSVPackTable&>)
        return options(table);
    else
        return options;
}

// The parse and the engine alone, on a thread of their own as on the pool,
// each timed; their results are let go of before the next run.
struct EnginesAlone {
    double parseMs = 0;
    double engineMs = 0;
    std::optional<std::string> error;
};

template <class State>
EnginesAlone enginesAloneOnce(const std::string& utf8, const auto& options) {
    EnginesAlone alone;
    std::thread([&] {
        const auto parseStart = Clock::now();
        CSVPackParsed parsed = CSVPackParsed::parse(std::make_shared<const std::string>(utf8), CSVPackParseOptions());
        const auto engineStart = Clock::now();
        auto computed = State::compute(parsed.table, chosenOptions(options, *parsed.table),
                                       CSVPackOutputDelimiter::same, CancellationToken());
        const auto end = Clock::now();
        alone.parseMs = std::chrono::duration<double, std::milli>(engineStart - parseStart).count();
        alone.engineMs = std::chrono::duration<double, std::milli>(end - engineStart).count();
        if (computed.output.error) alone.error = *computed.output.error;
    }).join();
    waitForCSVPackReleases();
    return alone;
}

// The best of three runs: a run that must take fresh memory from the system
// is slower than one that reuses freed memory, and the figures that subtract
// these times should not hide what the screen adds behind a slow run.
template <class State>
EnginesAlone enginesAlone(const std::string& utf8, const auto& options) {
    EnginesAlone best;
    for (int run = 0; run < 3; ++run) {
        EnginesAlone alone = enginesAloneOnce<State>(utf8, options);
        if (alone.error) return alone;
        if (run == 0 || alone.parseMs + alone.engineMs < best.parseMs + best.engineMs) best = alone;
    }
    return best;
}

// The same UTF-8 conversion of the pasted table as the document makes on the pool.
void BM_PastedTableToUTF8(benchmark::State& bench) {
    const QString text = QString::fromStdString(CSVPackBench::generateTable());
    for (auto _ : bench) {
        const auto start = Clock::now();
        std::string utf8 = LiveUTF8::utf8(text);
        benchmark::DoNotOptimize(utf8.data());
        bench.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}


// options: the engine's options, or a function that makes them from the
// table as the screen does (the Pivot screen's suggestion), which then counts
// with the engines. overAnother: the table is pasted over an earlier paste
// of it (whose result is shown), so the screen also lets go of that table.
//
// How the figure is counted. From the paste, the result reaches the pane
// through: the editor taking the text (editor_ms, the editor's own), the
// parse's quiet period, the UTF-8 conversion and the parse, the trip to the
// GUI thread, the engine's quiet period, the engine, the trip back and the
// panes taking the result. The parse is asked for only once the editor has
// the text and the engine only once the parse is published, so both quiet
// periods lie on that path one after the other. screen_adds_ms is the whole
// minus the editor and the parse and engine alone; screen_adds_beyond_waits_ms
// also takes off the two quiet periods as the live rules specify them, which
// leaves what the screen itself costs, a timer that fires late included
// (Pivot's suggestion, timed with the engines, is made within the engine's
// quiet period, so there the figure takes the overlap off twice). The
// parse and the engine alone run on a thread of their own, as they do on the
// pool (a thread's first large allocations cost more than the main thread's),
// each timed. parse_phase_ms (paste to published parse) and engine_phase_ms
// (published parse to result shown) split the whole where the GUI thread
// sees the parse arrive.
template <class State>
void pasteLargeTable(benchmark::State& bench, Tool tool, void (*setUp)(State&), auto options,
                     bool overAnother = false) {
    const std::string utf8 = CSVPackBench::generateTable();
    const QString text = QString::fromStdString(utf8);
    const EnginesAlone alone = enginesAlone<State>(utf8, options);
    if (alone.error) {
        bench.SkipWithError(alone.error->c_str());
        return;
    }
    const double parseAlone = alone.parseMs;
    const double engineAlone = alone.engineMs;
    const double engines = parseAlone + engineAlone;

    PackStates states;
    std::unique_ptr<QWidget> screen(csvPackView(tool, states));
    auto& state = states.custom<State>(tool);
    setUp(state);
    // Shown, so that the result pane (made after the first frame) takes the
    // result on the GUI thread as it does for the user.
    screen->resize(1200, 800);
    screen->show();
    CSVPackResultPane* pane = nullptr;
    if (!spinUntil([&] { return (pane = screen->findChild<CSVPackResultPane*>()) != nullptr; }, limit)) {
        bench.SkipWithError("no result pane");
        return;
    }
    const auto shown = [&](std::uint64_t published) {
        return state.outputRevision() != published && !state.output().table->isEmpty() &&
               pane->output().table == state.output().table;
    };
    // The memory in use before any paste, and the peak restarted from it.
    // Freed memory the allocator still keeps (from the engines' runs above
    // and earlier benchmarks) goes back to the system first, so that the
    // screen cannot grow into it unseen.
    returnFreedMemory();
    const double before = residentBytes("VmRSS:");
    const bool peakReset = resetPeakResident();
    QString pasted = text;
    if (overAnother) {
        const std::uint64_t published = state.outputRevision();
        states.state(tool).setInput(text);
        if (!spinUntil([&] { return shown(published); }, limit)) {
            bench.SkipWithError("no first result");
            return;
        }
        pasted += QStringLiteral("1,2\n");
    }
    double longestStall = 0;
    // The longest gap while the parse runs on the pool: the GUI thread then
    // does only the editor's progressive fill, so it is the fill's own.
    double longestBeforeParse = 0;
    double total = 0;
    double editor = 0;
    double parsePhase = 0;
    for (auto _ : bench) {
        const std::uint64_t published = state.outputRevision();
        const std::uint64_t parsedBefore = state.doc().revision();
        const auto start = Clock::now();
        std::optional<Clock::time_point> parseShown;
        const QMetaObject::Connection onParse = QObject::connect(
            &state.doc(), &CSVPackDocument::revisionChanged, [&] { parseShown = parseShown.value_or(Clock::now()); });
        states.state(tool).setInput(pasted);
        editor = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        // The GUI thread's gaps from here on: the paste itself is the editor's.
        AppBenchSupport::StallProbe probe([&] { return state.doc().revision() == parsedBefore; });
        if (!spinUntil([&] { return shown(published); }, limit)) {
            bench.SkipWithError("no result");
            return;
        }
        longestStall = std::max(longestStall, probe.longest());
        longestBeforeParse = std::max(longestBeforeParse, probe.longestInPhase());
        const auto end = Clock::now();
        QObject::disconnect(onParse);
        total = std::chrono::duration<double, std::milli>(end - start).count();
        parsePhase = std::chrono::duration<double, std::milli>(parseShown.value_or(end) - start).count();
        bench.SetIterationTime(total / 1000);
    }
    const double waits = 2 * static_cast<double>(liveComputeQuietPeriod.count());
    bench.counters["engines_ms"] = engines;
    bench.counters["parse_alone_ms"] = parseAlone;
    bench.counters["engine_alone_ms"] = engineAlone;
    bench.counters["editor_ms"] = editor;
    bench.counters["parse_phase_ms"] = parsePhase;
    bench.counters["engine_phase_ms"] = total - parsePhase;
    // With both quiet periods of the live rules in it.
    bench.counters["screen_adds_ms"] = total - engines - editor;
    // The same without the two quiet periods (the parse's and the engine's).
    bench.counters["screen_adds_beyond_waits_ms"] = total - engines - editor - waits;
    bench.counters["longest_gui_gap_ms"] = longestStall;
    bench.counters["longest_gap_editor_alone_ms"] = longestBeforeParse;
    // The peak over the memory in use before any paste (the screen shown
    // empty), per input byte: a paste over another counts both. Without a
    // peak to restart (peak_reset 0) it is the process's peak so far.
    bench.counters["peak_over_input"] = (residentBytes("VmHWM:") - before) / static_cast<double>(utf8.size());
    bench.counters["peak_reset"] = peakReset ? 1 : 0;
    // What that base holds, freed memory the allocator kept included.
    bench.counters["resident_before_mb"] = before / 1e6;
    bench.counters["input_mb"] = static_cast<double>(utf8.size()) / 1e6;
    screen.reset();
    LiveComputePool::shared().waitForDone();
}

// The same paste through the screen's document and compute helper on a pool
// of their own, with no quiet period and no editor: the UTF-8 conversion, the
// parse, the engine and the trips between the threads, beside the parse and
// the engine alone. pipeline_adds_ms is what the document and the compute
// helper add to the engines; the screen's figure above adds the editor's
// fill running beside the parse, the panes and the quiet periods to it.
template <class State, class View>
void pasteWithoutWaits(benchmark::State& bench, auto options) {
    const std::string utf8 = CSVPackBench::generateTable();
    const QString text = QString::fromStdString(utf8);
    const EnginesAlone alone = enginesAlone<State>(utf8, options);
    if (alone.error) {
        bench.SkipWithError(alone.error->c_str());
        return;
    }
    LiveComputePool pool;
    CSVPackDocument doc(pool, std::chrono::milliseconds(0));
    CSVPackCompute<typename View::Key> compute(pool, std::chrono::milliseconds(0));
    CSVPackOutput output;
    std::optional<Clock::time_point> parsedAt;
    std::optional<Clock::time_point> appliedAt;
    QObject::connect(&doc, &CSVPackDocument::revisionChanged, [&] {
        parsedAt = Clock::now();
        const auto chosen = chosenOptions(options, *doc.table());
        const typename View::Key key{doc.revision(), chosen, CSVPackOutputDelimiter::same};
        compute.update(
            key, utf8.size(),
            [table = doc.table(), chosen](const CancellationToken& token) {
                return State::compute(table, chosen, CSVPackOutputDelimiter::same, token);
            },
            [&](typename State::Computed computed) {
                output = std::move(computed.output);
                appliedAt = Clock::now();
            });
    });
    double total = 0;
    double parsePhase = 0;
    for (auto _ : bench) {
        const auto start = Clock::now();
        doc.parse(text, 1);
        if (!spinUntil([&] { return appliedAt.has_value(); }, limit)) {
            bench.SkipWithError("no result");
            return;
        }
        total = std::chrono::duration<double, std::milli>(*appliedAt - start).count();
        parsePhase = std::chrono::duration<double, std::milli>(*parsedAt - start).count();
        bench.SetIterationTime(total / 1000);
    }
    if (output.error) bench.SkipWithError(output.error->c_str());
    bench.counters["engines_ms"] = alone.parseMs + alone.engineMs;
    bench.counters["parse_alone_ms"] = alone.parseMs;
    bench.counters["engine_alone_ms"] = alone.engineMs;
    bench.counters["parse_phase_ms"] = parsePhase;
    bench.counters["engine_phase_ms"] = total - parsePhase;
    bench.counters["pipeline_adds_ms"] = total - alone.parseMs - alone.engineMs;
    pool.waitForDone();
}

void BM_PivotPasteLargeTable(benchmark::State& bench) {
    // No choices yet: the screen suggests them for the pasted table first.
    pasteLargeTable<CSVPivotToolState>(bench, Tool::csvPivot, [](CSVPivotToolState&) {},
                                       [](const CSVPackTable& table) { return CSVPivotTool::suggestedOptions(table); });
}
void BM_SortFilterPasteLargeTable(benchmark::State& bench) {
    pasteLargeTable<CSVSortFilterToolState>(
        bench, Tool::csvSortFilter,
        [](CSVSortFilterToolState& state) {
            state.addCondition();
            state.setCondition(CSVFilterCondition(2, CSVFilterOperator::equals, "North", state.conditions().back().id));
            state.addSort();
            state.setSort(CSVSortKey(4, false, state.sorts().back().id));
        },
        CSVSortFilterOptions({CSVFilterCondition(2, CSVFilterOperator::equals, "North")}, true, false,
                             {CSVSortKey(4, false)}));
}

void BM_PivotPasteLargeTable_NoWait(benchmark::State& bench) {
    pasteWithoutWaits<CSVPivotToolState, CSVPivotToolView>(
        bench, [](const CSVPackTable& table) { return CSVPivotTool::suggestedOptions(table); });
}
void BM_SortFilterPasteLargeTable_NoWait(benchmark::State& bench) {
    pasteWithoutWaits<CSVSortFilterToolState, CSVSortFilterToolView>(
        bench, CSVSortFilterOptions({CSVFilterCondition(2, CSVFilterOperator::equals, "North")}, true, false,
                                    {CSVSortKey(4, false)}));
}

void BM_SortFilterPasteOverLargeTable(benchmark::State& bench) {
    pasteLargeTable<CSVSortFilterToolState>(
        bench, Tool::csvSortFilter,
        [](CSVSortFilterToolState& state) {
            state.addCondition();
            state.setCondition(CSVFilterCondition(2, CSVFilterOperator::equals, "North", state.conditions().back().id));
            state.addSort();
            state.setSort(CSVSortKey(4, false, state.sorts().back().id));
        },
        CSVSortFilterOptions({CSVFilterCondition(2, CSVFilterOperator::equals, "North")}, true, false,
                             {CSVSortKey(4, false)}),
        true);
}

BENCHMARK(BM_PivotPasteLargeTable)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SortFilterPasteLargeTable)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SortFilterPasteOverLargeTable)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PastedTableToUTF8)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PivotPasteLargeTable_NoWait)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SortFilterPasteLargeTable_NoWait)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_CAPTURE(BM_ScreenFirstFrame, csvPivot, Tool::csvPivot)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(21);
BENCHMARK_CAPTURE(BM_ScreenFirstFrame, csvSortFilter, Tool::csvSortFilter)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(21);
BENCHMARK(BM_PivotKeystrokeToResult)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_PivotKeystrokeToResult_NoWait)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_PivotOptionToResult)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SortFilterKeystrokeToResult)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SortFilterKeystrokeToResult_NoWait)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SortFilterOptionToResult)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) { return tinkerdesk::AppBenchSupport::runBenchmarks(argc, argv); }
