// The JSON formatter's live paths over a 2 MB document, measured as the user
// meets them: a keystroke in the input until the formatted output is
// published on the GUI thread, and a change of the filter until its result
// is in the state. Each is measured twice: with the live rules' real waits
// (an input over 32,000 bytes and a document of 50,001 nodes or more wait
// 150 ms before their engine runs) and with no wait, which leaves the engine
// and the trips between the threads.
//
// Run with QT_QPA_PLATFORM=offscreen; the figures are wall-clock times.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <memory>
#include <string>

#include "Tinkerdesk/JSONFormatter/JSONFilterRun.h"
#include "Tinkerdesk/JSONFormatter/JSONState.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "VantrellUI/VantrellDefaults.h"

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;

// A stock list of about 2 MB: objects with a name, numbers, tags and flags.
QString document() {
    static const QString text = [] {
        std::string json = "[";
        for (int i = 0; json.size() < 2'000'000; ++i) {
            if (i) json += ',';
            json += R"({"id":)" + std::to_string(i) + R"(,"name":"item )" + std::to_string(i) +
                    R"(","price":)" + std::to_string(i % 997) + R"(.25,"tags":["red","small"],"stock":{"shelf":)" +
                    std::to_string(i % 40) + R"(,"active":)" + (i % 3 ? "true" : "false") + "}}";
        }
        json += "]";
        return QString::fromStdString(json);
    }();
    return text;
}

struct Fixture {
    QTemporaryDir dir;
    vantrell::VantrellDefaults defaults{
        std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)};
    LiveComputePool pool;
    JSONState state{defaults};
};

// Runs the event loop until done() holds; false after 10 s. Sleeps while
// there is nothing to do, so the engine threads have the processors.
template <class Done>
bool spinUntil(Done done) {
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    QTimer tick;  // wakes the loop now and then to look at the deadline
    tick.start(100);
    while (!done()) {
        if (Clock::now() > deadline) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void keystrokeToOutput(benchmark::State& bench, std::chrono::milliseconds quietPeriod) {
    Fixture f;
    LiveCompute<JSONState> live(f.state, f.pool, quietPeriod);
    // Two texts a keystroke apart: the last name gains a letter.
    const QString base = document();
    QString typed = base;
    typed.insert(typed.size() - 4, QLatin1Char('x'));
    f.state.setInput(base);
    std::int64_t published = f.state.outputGeneration();
    if (!spinUntil([&] { return f.state.outputGeneration() != published; })) {
        bench.SkipWithError("no output");
        return;
    }
    bool flip = false;
    for (auto _ : bench) {
        published = f.state.outputGeneration();
        const auto start = Clock::now();
        f.state.setInput(flip ? base : typed);
        if (!spinUntil([&] { return f.state.outputGeneration() != published; })) {
            bench.SkipWithError("no output");
            return;
        }
        bench.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        flip = !flip;
    }
    if (f.state.output().error) bench.SkipWithError("the document did not format");
    bench.counters["bytes"] = static_cast<double>(f.state.inputSize());
    bench.counters["nodes"] = static_cast<double>(f.state.output().nodeCount);
    f.pool.waitForDone();
}

void filterToResult(benchmark::State& bench, std::chrono::milliseconds wait) {
    Fixture f;
    f.state.setInput(document());
    f.state.setOutput(JSONState::compute(f.state.inputs()));
    JSONFilterRun run(f.state, nullptr, f.pool, wait);
    int finished = 0;
    QObject::connect(&run, &JSONFilterRun::finished, [&] { ++finished; });
    // The same program typed with and without a trailing space: a new
    // request every time, the same work.
    const QString filters[] = {QStringLiteral(".[] | .name"), QStringLiteral(".[] | .name ")};
    bool flip = false;
    for (auto _ : bench) {
        const int before = finished;
        const auto start = Clock::now();
        f.state.setFilterText(filters[flip ? 1 : 0]);
        if (!spinUntil([&] { return finished != before; })) {
            bench.SkipWithError("no result");
            return;
        }
        bench.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        flip = !flip;
    }
    if (f.state.filterError() || !f.state.filtered()) {
        bench.SkipWithError("the filter failed");
        return;
    }
    bench.counters["results"] = static_cast<double>(f.state.filtered()->count);
    bench.counters["nodes"] = static_cast<double>(f.state.output().nodeCount);
    f.pool.waitForDone();
}

void BM_KeystrokeToFormattedOutput(benchmark::State& bench) { keystrokeToOutput(bench, liveComputeQuietPeriod); }
void BM_KeystrokeToFormattedOutput_NoQuietPeriod(benchmark::State& bench) {
    keystrokeToOutput(bench, std::chrono::milliseconds(0));
}
void BM_FilterToResult(benchmark::State& bench) { filterToResult(bench, JSONFilterRun::largeDocumentWait); }
void BM_FilterToResult_NoWait(benchmark::State& bench) { filterToResult(bench, std::chrono::milliseconds(0)); }

BENCHMARK(BM_KeystrokeToFormattedOutput)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_KeystrokeToFormattedOutput_NoQuietPeriod)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FilterToResult)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FilterToResult_NoWait)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
