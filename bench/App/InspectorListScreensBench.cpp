// The string inspector's and list compare's live paths: 2,000,000 bytes
// analysed (counts and the first 2,000 characters), a keystroke on them
// until the rows are shown, two lists of 100,000 lines compared with their
// four texts joined, how soon a superseded comparison of 20 MB lists stops,
// and the tool switch to each screen. The reference tools (wc, and comm
// over sort -u) run as whole processes over the same bytes, their start
// included.
//
// Run with QT_QPA_PLATFORM=offscreen; the figures are wall-clock times.

#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/App/AppBenchSupport.h"
#include "bench/App/SwitchFirstFrame.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/ListCompare/ListCompareState.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/StringInspector/StringInspectorState.h"
#include "Tinkerdesk/StringInspector/StringInspectorToolView.h"
#include "Tinkerdesk/StringInspector/StringInspectorViews.h"
#include "VantrellUI/VantrellDefaults.h"

namespace {

using namespace tinkerdesk;
using AppBenchSupport::spinUntil;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Exactly 2,000,000 bytes of prose lines with accented words, an emoji
// sequence, a zero-width space and a no-break space now and then.
QString inspectorText() {
    std::string text;
    text.reserve(2'000'100);
    const char* fragments[] = {"lorem ipsum dolor sit amet ", "caf\u00E9 cr\u00E8me br\u00FBl\u00E9e ",
                            "\U0001F469\U0001F3FD\u200D\U0001F4BB ", "zero\u200Bwidth ", "no\u00A0break ",
                            "consectetur adipiscing elit\n", "sed do eiusmod tempor\r\n"};
    std::size_t k = 0;
    while (text.size() < 2'000'000 - 64) text += fragments[k++ % 7];
    text.resize(2'000'000, 'x');
    return LiveUTF8::qt(text);
}

std::optional<double> processMs(const QString& program, const QStringList& arguments, const QString& locale) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), locale);
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    const auto start = Clock::now();
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return std::nullopt;
    return msSince(start);
}

// The program's standard output, or nothing when it fails.
std::optional<QByteArray> processOutput(const QString& program, const QStringList& arguments, const QString& locale) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), locale);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return std::nullopt;
    return process.readAllStandardOutput();
}

std::optional<double> inspectorMs;
std::optional<double> wcMs;
std::optional<double> compareMs;
std::optional<double> commMs;

void reportRatio(benchmark::State& bench, const std::optional<double>& ours, const std::optional<double>& theirs) {
    if (ours && theirs && *theirs > 0) bench.counters["ratio_to_reference"] = *ours / *theirs;
}

void BM_InspectorAnalyse2MB(benchmark::State& bench) {
    const StringInspectorState::Inputs inputs{inspectorText()};
    std::vector<double> times;
    for (auto _ : bench) {
        const auto start = Clock::now();
        InspectorOutput output = StringInspectorState::compute(inputs);
        const double ms = msSince(start);
        benchmark::DoNotOptimize(output);
        bench.SetIterationTime(ms / 1000);
        times.push_back(ms);
        releaseOnPool(std::move(output));
    }
    inspectorMs = median(times);
    bench.counters["median_ms"] = *inspectorMs;
    reportRatio(bench, inspectorMs, wcMs);
}

void BM_WcLwm2MB(benchmark::State& bench) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("wc"));
    if (program.isEmpty()) return bench.SkipWithError("no wc on this system");
    QTemporaryFile file;
    if (!file.open()) return bench.SkipWithError("no temporary file");
    file.write(inspectorText().toUtf8());
    file.flush();
    // The same text counted the same first: line feeds (wc counts those,
    // the inspector lines, one more for a text without a final break) and
    // scalars. Words are not compared: wc splits at ASCII white space only.
    const std::optional<QByteArray> counted =
        processOutput(program, {QStringLiteral("-lwm"), file.fileName()}, QStringLiteral("C.UTF-8"));
    if (!counted) return bench.SkipWithError("wc failed");
    const QList<QByteArray> figures = counted->simplified().split(' ');
    const InspectorOutput ours = StringInspectorState::compute({inspectorText()});
    if (figures.size() < 3 || !ours.stats || figures[0].toULongLong() + 1 != ours.stats->lines ||
        figures[2].toULongLong() != ours.stats->scalars)
        return bench.SkipWithError("wc counts the text differently");
    std::vector<double> times;
    for (auto _ : bench) {
        const std::optional<double> ms =
            processMs(program, {QStringLiteral("-lwm"), file.fileName()}, QStringLiteral("C.UTF-8"));
        if (!ms) return bench.SkipWithError("wc failed");
        bench.SetIterationTime(*ms / 1000);
        times.push_back(*ms);
    }
    wcMs = median(times);
    bench.counters["median_ms"] = *wcMs;
    reportRatio(bench, inspectorMs, wcMs);
}

// A keystroke at the end of the 2 MB text until the new rows are in the
// table, with the live rules' real wait and without it.
void inspectorKeystroke(benchmark::State& bench, std::chrono::milliseconds wait) {
    LiveComputePool pool;
    StringInspectorState state;
    const QString text = inspectorText();
    state.setInput(text);
    LiveCompute<StringInspectorState> live(state, pool, wait);
    int published = 0;
    QObject::connect(&state, &StringInspectorState::outputChanged, [&] { ++published; });
    if (!spinUntil([&] { return published > 0; }, std::chrono::seconds(20))) return bench.SkipWithError("no output");
    const QString typed = QStringLiteral("!") + text.left(text.size() - 1);
    bool flip = false;
    for (auto _ : bench) {
        const int before = published;
        const auto start = Clock::now();
        state.setInput(flip ? text : typed);
        if (!spinUntil([&] { return published != before; }, std::chrono::seconds(20)))
            return bench.SkipWithError("no output");
        bench.SetIterationTime(msSince(start) / 1000);
        flip = !flip;
    }
    bench.counters["rows"] = static_cast<double>(state.output().graphemes.size());
    pool.waitForDone();
}

void BM_InspectorKeystrokeToOutput(benchmark::State& bench) { inspectorKeystroke(bench, liveComputeQuietPeriod); }
void BM_InspectorKeystrokeToOutput_NoWait(benchmark::State& bench) {
    inspectorKeystroke(bench, std::chrono::milliseconds(0));
}

// A published output reaching the screen: the grid and the table reset,
// the visible rows painted, all on the GUI thread.
void BM_InspectorOutputToRows(benchmark::State& bench) {
    StringInspectorState state;
    StringInspectorToolView screen(state);
    screen.resize(1100, 720);
    screen.show();
    LiveComputePool::shared().waitForDone();
    QCoreApplication::processEvents();
    const InspectorOutput first = StringInspectorState::compute({inspectorText()});
    const InspectorOutput second = StringInspectorState::compute({QStringLiteral("!") + inspectorText()});
    bool flip = false;
    for (auto _ : bench) {
        const auto start = Clock::now();
        state.setOutput(flip ? first : second);
        screen.table()->viewport()->repaint();
        screen.repaint();
        bench.SetIterationTime(msSince(start) / 1000);
        flip = !flip;
    }
}

// Two lists of `lines` lines each, a fifth of them only in one list.
std::pair<QString, QString> lists(int lines, int width = 0) {
    QString a;
    QString b;
    const QString pad(width, QLatin1Char('-'));
    for (int k = 0; k < lines; ++k) {
        a += QStringLiteral("user-%1@example.com").arg(k * 7919 % 1000003) + pad + QLatin1Char('\n');
        const int other = k % 5 == 0 ? k + 2 * lines : k;
        b += QStringLiteral("user-%1@example.com").arg(other * 7919 % 1000003) + pad + QLatin1Char('\n');
    }
    return {a, b};
}

void BM_ListCompare100kLines(benchmark::State& bench) {
    const auto [a, b] = lists(100'000);
    const ListCompareState::Inputs inputs{a, b, ListCompareOptions{false, true, true, false}};
    std::vector<double> times;
    for (auto _ : bench) {
        const auto start = Clock::now();
        ListCompareOutput output = ListCompareState::compute(inputs, CancellationToken::never());
        const double ms = msSince(start);
        bench.SetIterationTime(ms / 1000);
        times.push_back(ms);
        bench.counters["both"] = static_cast<double>(output.result.both.size());
        releaseOnPool(std::move(output));
    }
    compareMs = median(times);
    bench.counters["median_ms"] = *compareMs;
    reportRatio(bench, compareMs, commMs);
}

void BM_ListCompare100kLinesSorted(benchmark::State& bench) {
    const auto [a, b] = lists(100'000);
    const ListCompareState::Inputs inputs{a, b, ListCompareOptions{false, true, true, true}};
    for (auto _ : bench) {
        const auto start = Clock::now();
        ListCompareOutput output = ListCompareState::compute(inputs, CancellationToken::never());
        bench.SetIterationTime(msSince(start) / 1000);
        releaseOnPool(std::move(output));
    }
}

void BM_CommOverSortUnique100kLines(benchmark::State& bench) {
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("bash"));
    if (shell.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("comm")).isEmpty())
        return bench.SkipWithError("no bash or comm on this system");
    const auto [a, b] = lists(100'000);
    QTemporaryDir dir;
    QFile fa(dir.filePath(QStringLiteral("a.txt")));
    QFile fb(dir.filePath(QStringLiteral("b.txt")));
    if (!fa.open(QIODevice::WriteOnly) || !fb.open(QIODevice::WriteOnly)) return bench.SkipWithError("no files");
    fa.write(a.toUtf8());
    fb.write(b.toUtf8());
    fa.close();
    fb.close();
    const QString script = QStringLiteral("comm <(sort -u '%1') <(sort -u '%2')").arg(fa.fileName(), fb.fileName());
    // The same three sets first: comm's first column is only in A, its
    // second (one tab in) only in B, its third (two tabs in) in both.
    const std::optional<QByteArray> columns = processOutput(shell, {QStringLiteral("-c"), script}, QStringLiteral("C"));
    if (!columns) return bench.SkipWithError("comm failed");
    std::size_t counts[3] = {0, 0, 0};
    for (const QByteArray& line : columns->split('\n')) {
        if (line.isEmpty()) continue;
        ++counts[line.startsWith("\t\t") ? 2 : line.startsWith('\t') ? 1 : 0];
    }
    const ListCompareOutput ours = ListCompareState::compute({a, b, ListCompareOptions{false, true, true, false}},
                                                             CancellationToken::never());
    if (counts[0] != ours.result.onlyA.size() || counts[1] != ours.result.onlyB.size() ||
        counts[2] != ours.result.both.size())
        return bench.SkipWithError("comm finds other sets");
    std::vector<double> times;
    for (auto _ : bench) {
        const std::optional<double> ms = processMs(shell, {QStringLiteral("-c"), script}, QStringLiteral("C"));
        if (!ms) return bench.SkipWithError("comm failed");
        bench.SetIterationTime(*ms / 1000);
        times.push_back(*ms);
    }
    commMs = median(times);
    bench.counters["median_ms"] = *commMs;
    reportRatio(bench, compareMs, commMs);
}

// A comparison of two 20 MB lists superseded while it runs: the time from
// the token's cancel to the run's return. The cancel falls at a different
// point of the run each iteration (sorting on, so every stage is met).
void BM_ListCompareSupersededStops(benchmark::State& bench) {
    const auto [a, b] = lists(500'000, 14);
    const ListCompareState::Inputs inputs{a, b, ListCompareOptions{true, true, true, true}};
    bench.counters["bytes"] = static_cast<double>(LiveUTF8::utf8Size(a) + LiveUTF8::utf8Size(b));
    const auto full = Clock::now();
    benchmark::DoNotOptimize(ListCompareState::compute(inputs, CancellationToken::never()));
    const double fullMs = msSince(full);
    bench.counters["full_run_ms"] = fullMs;
    std::vector<double> stops;
    int k = 0;
    for (auto _ : bench) {
        CancellationToken token;
        std::atomic<bool> done{false};
        Clock::time_point returned;
        std::thread run([&] {
            // Freed after the clock is read: the live helper hands a dropped
            // output to its release thread, so freeing it holds up nothing.
            ListCompareOutput output = ListCompareState::compute(inputs, token);
            returned = Clock::now();
            done = true;
            benchmark::DoNotOptimize(output);
        });
        const double at = fullMs * (0.05 + 0.9 * ((k++ * 37) % 100) / 100.0);
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(at));
        const auto cancelled = Clock::now();
        token.cancel();
        run.join();
        const double ms = done ? std::max(0.0, std::chrono::duration<double, std::milli>(returned - cancelled).count()) : 0;
        bench.SetIterationTime(ms / 1000);
        stops.push_back(ms);
    }
    std::sort(stops.begin(), stops.end());
    bench.counters["median_stop_ms"] = stops[stops.size() / 2];
    bench.counters["worst_stop_ms"] = stops.back();
}

void BM_ScreenFirstFrame(benchmark::State& bench, Tool tool) {
    AppBenchSupport::ScratchModel scratch;
    AppModel& model = scratch.model;
    if (tool == Tool::listCompare) {
        ListCompareState& lists = stateOf<ListCompareState>(model, Tool::listCompare);
        lists.setLeft(QStringLiteral("apple\nbanana\ncherry\n"));
        lists.setRight(QStringLiteral("banana\ncherry\ndate\n"));
    }
    AppBenchSupport::measureSwitchFirstFrame(bench, model, scratch.defaults, tool);
}

}  // namespace

// Each reference runs before its measure, which then reports the ratio.
BENCHMARK(BM_WcLwm2MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_InspectorAnalyse2MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_InspectorKeystrokeToOutput)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_InspectorKeystrokeToOutput_NoWait)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_InspectorOutputToRows)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_CommOverSortUnique100kLines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_ListCompare100kLines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_ListCompare100kLinesSorted)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ListCompareSupersededStops)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK_CAPTURE(BM_ScreenFirstFrame, stringInspector, Tool::stringInspector)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK_CAPTURE(BM_ScreenFirstFrame, listCompare, Tool::listCompare)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

int main(int argc, char** argv) { return tinkerdesk::AppBenchSupport::runBenchmarks(argc, argv); }
