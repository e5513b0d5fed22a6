// The curl-to-code screen as the user meets it (run with
// QT_QPA_PLATFORM=offscreen; the figures are wall-clock times):
// - a keystroke in a 100 KB command until the screen shows the new code,
//   with the live rules' real 150 ms wait for large inputs and without it
//   (which leaves the reading, the code writing, the UTF-8 conversions and
//   the trips between the threads);
// - the state's compute alone over the same command;
// - a switch of a main window to the screen until its first frame is drawn
//   (cold, then the warm median and 90th percentile), with the sample and
//   with the 100 KB command.

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"
#include "bench/App/SwitchFirstFrame.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <chrono>
#include <filesystem>
#include <memory>

#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Curl/CurlState.h"
#include "Tinkerdesk/Curl/CurlToolView.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "VantrellUI/VantrellDefaults.h"

namespace {

using namespace tinkerdesk;
using AppBenchSupport::spinUntil;
using Clock = std::chrono::steady_clock;

constexpr auto limit = std::chrono::seconds(20);

double msSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

struct Store {
    QTemporaryDir dir;
    vantrell::VantrellDefaults defaults{
        std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)};
};

// About 100 KB of command as a browser's "Copy as cURL" writes it: a POST
// with a hundred headers, a few options that are only noted, and a JSON
// body over many lines.
QString largeCommand() {
    QString command = QStringLiteral("curl -X POST 'https://api.example.com/v1/orders?batch=1' \\\n");
    for (int i = 0; i < 100; ++i)
        command += QStringLiteral("  -H 'X-Trace-%1: 7f3a9c2e-%1-4b8d-a1f0-5e6d7c8b9a0f' \\\n").arg(i);
    command += QStringLiteral("  -H 'Content-Type: application/json' --compressed --max-redirs 3 -o out.json \\\n");
    command += QStringLiteral("  --data-raw '{\"orders\": [\n");
    int i = 0;
    while (command.size() < 100'000) {
        command += QStringLiteral("    {\"id\": %1, \"sku\": \"SKU-%1\", \"name\": \"Widget number %1\", \"qty\": 3, "
                                  "\"price\": 19.99, \"gift\": false},\n")
                       .arg(i++);
    }
    command += QStringLiteral("    {\"id\": -1}\n  ]}'");
    return command;
}

// A character put in and taken out again, in turn, in the middle of the
// body, until the screen holds the new code. The screen's own helper keeps
// to the real rules; the measured one publishes into the same state with the
// given wait, and the screen shows what it publishes.
void keystrokeToShown(benchmark::State& bench, std::chrono::milliseconds wait) {
    Store store;
    LiveComputePool pool;
    CurlState state;
    const QString base = largeCommand();
    state.setInput(base);
    CurlToolView screen(state, store.defaults);
    screen.resize(1100, 720);
    screen.show();
    LiveCompute<CurlState> live(state, pool, wait);
    int published = 0;
    QObject::connect(&state, &CurlState::outputChanged, [&] { ++published; });
    if (!spinUntil([&] { return published > 0; }, limit)) return bench.SkipWithError("no output");
    EditorTextView* editor = nullptr;
    if (!spinUntil([&] { return (editor = screen.inputPane()->editor()) != nullptr && !editor->isFilling(); }, limit))
        return bench.SkipWithError("no input editor");
    QCoreApplication::processEvents();
    const int middle = static_cast<int>(base.size() / 2);
    bool flip = false;
    QString before = screen.outputPane()->text();
    for (auto _ : bench) {
        const int count = published;
        const auto start = Clock::now();
        QTextCursor cursor(editor->document());
        cursor.setPosition(flip ? middle + 1 : middle);
        if (flip) cursor.deletePreviousChar();
        else cursor.insertText(QStringLiteral("x"));
        if (!spinUntil([&] { return published != count; }, limit)) return bench.SkipWithError("no output");
        QCoreApplication::processEvents();
        bench.SetIterationTime(msSince(start) / 1000);
        const QString now = screen.outputPane()->text();
        if (now == before) return bench.SkipWithError("the screen shows no new code");
        before = now;
        flip = !flip;
    }
    bench.counters["bytes"] = static_cast<double>(LiveUTF8::utf8Size(base));
    pool.waitForDone();
    LiveComputePool::shared().waitForDone();
}

void BM_CurlKeystrokeToShown(benchmark::State& b) { keystrokeToShown(b, liveComputeQuietPeriod); }
void BM_CurlKeystrokeToShown_NoWait(benchmark::State& b) { keystrokeToShown(b, std::chrono::milliseconds(0)); }

void BM_CurlComputeAlone(benchmark::State& bench, CurlTarget target) {
    const CurlState::Inputs inputs{largeCommand(), target};
    for (auto _ : bench) benchmark::DoNotOptimize(CurlState::compute(inputs));
    bench.counters["bytes"] = static_cast<double>(LiveUTF8::utf8Size(inputs.input));
}

void BM_CurlScreenFirstFrame(benchmark::State& bench, bool large) {
    AppBenchSupport::ScratchModel scratch;
    AppModel& model = scratch.model;
    CurlState& curl = stateOf<CurlState>(model, Tool::curl);
    if (large) curl.setInput(largeCommand());
    curl.setOutput(CurlState::compute(curl.inputs()));
    AppBenchSupport::measureSwitchFirstFrame(bench, model, scratch.defaults, Tool::curl);
}

}  // namespace

BENCHMARK(BM_CurlKeystrokeToShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_CurlKeystrokeToShown_NoWait)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK_CAPTURE(BM_CurlComputeAlone, swift, CurlTarget::swift)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK_CAPTURE(BM_CurlComputeAlone, python, CurlTarget::python)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK_CAPTURE(BM_CurlScreenFirstFrame, sample, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK_CAPTURE(BM_CurlScreenFirstFrame, command100KB, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

int main(int argc, char** argv) { return AppBenchSupport::runBenchmarks(argc, argv); }
