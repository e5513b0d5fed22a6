// The Pipelines screen's paths as the user meets them:
// - the first example recipe (Base64 decode, format JSON, JSONPath $..id)
//   over 1 MB of Base64, from the input's change until the run is shown,
//   with the live rules' real 150 ms wait, and over 32,000 bytes (no wait);
//   the longest stall of the GUI thread on the way;
// - the step list refreshing twenty cards with a new run;
// - Base64 decode then format JSON over just under 2 MB of Base64, change
//   to output shown without the wait, beside `base64 -d | python3 -m
//   json.tool` on the same bytes;
// - a switch of a main window to the screen, 1 MB in its input, until its
//   first frame.
//
// Run with QT_QPA_PLATFORM=offscreen; the figures are wall-clock times.

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "bench/App/AppBenchSupport.h"
#include "bench/App/SwitchFirstFrame.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Pipeline/PipelineRunWork.h"
#include "Tinkerdesk/Pipeline/PipelineToolView.h"
#include "Tinkerdesk/Pipeline/StepList.h"
#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/Transforms/Recipe.h"

namespace {

using namespace tinkerdesk;
using AppBenchSupport::spinUntil;
using AppBenchSupport::StallProbe;
using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// A JSON document of users with ids, about `bytes` long.
std::string users(std::size_t bytes) {
    std::string text = "{\"users\":[";
    for (int i = 0; text.size() + 64 < bytes; ++i) {
        if (i) text += ",";
        text += "{\"id\":" + std::to_string(i) + ",\"name\":\"user " + std::to_string(i) + "\",\"tags\":[\"a\",\"b\"]}";
    }
    text += "]}";
    return text;
}

// Base64 of about `bytes` characters.
QString base64Of(std::size_t bytes) { return LiveUTF8::qt(Base64Tool::encode(std::string_view(users(bytes * 3 / 4)))); }

struct Screen {
    AppBenchSupport::ScratchModel scratch;
    PipelineToolView view;
    int published = 0;

    explicit Screen(std::chrono::milliseconds wait) : view(state(), scratch.model, wait) {
        QObject::connect(&state(), &PipelineState::displayChanged, [this] { ++published; });
        QObject::connect(&state(), &PipelineState::runningChanged, [this] { ++published; });
        view.resize(1100, 720);
        view.show();
    }
    PipelineState& state() { return stateOf<PipelineState>(scratch.model, Tool::pipeline); }
    bool waitForRun(int before) {
        return spinUntil([&] { return published > before && !state().isRunning(); }, std::chrono::seconds(20));
    }
};

void example(benchmark::State& bench, std::size_t bytes, std::chrono::milliseconds wait) {
    Screen s(wait);
    const QString input = base64Of(bytes);
    // Two inputs of the same size and result: a trailing line break is
    // ignored by the decoder.
    const QString inputs[] = {input, input + QLatin1Char('\n')};
    s.state().setInput(inputs[1]);
    if (!s.waitForRun(0)) return bench.SkipWithError("no run");
    StallProbe probe;
    double worstStall = 0;
    bool flip = false;
    for (auto _ : bench) {
        const int before = s.published;
        probe.reset();
        const auto start = Clock::now();
        s.state().setInput(inputs[flip ? 1 : 0]);
        if (!s.waitForRun(before)) return bench.SkipWithError("no run");
        bench.SetIterationTime(since(start));
        worstStall = std::max(worstStall, probe.longest());
        flip = !flip;
        AppBenchSupport::spinFor(20);
    }
    if (s.state().run().failedStep) return bench.SkipWithError("the example failed");
    bench.counters["bytes"] = static_cast<double>(input.size());
    bench.counters["wait_ms"] = static_cast<double>(liveComputeWaits(static_cast<std::size_t>(input.size())) ? wait.count() : 0);
    bench.counters["worst_stall_ms"] = worstStall;
    LiveComputePool::shared().waitForDone();
}

void BM_PipelineExample1MB(benchmark::State& bench) { example(bench, 1'000'000, liveComputeQuietPeriod); }
void BM_PipelineExample32KB(benchmark::State& bench) { example(bench, 32'000, liveComputeQuietPeriod); }

// Twenty cards, each with an outcome, taking a new run.
void BM_PipelineTwentyCardsRefresh(benchmark::State& bench) {
    Screen s(std::chrono::milliseconds(0));
    std::vector<PipelineStep> steps;
    for (int i = 0; i < 20; ++i) steps.emplace_back(UUID::random(), i % 2 ? TransformID::upper : TransformID::lower);
    s.state().setInput(QString(2000, QLatin1Char('a')));
    s.state().setSteps(steps);
    if (!s.waitForRun(0)) return bench.SkipWithError("no run");
    const PipelineRun run = s.state().run();
    std::vector<std::shared_ptr<const PipelineDisplay>> displays;
    for (int k = 0; k < 2; ++k) {
        PipelineRun changed = run;
        for (StepOutcome& outcome : changed.steps) outcome.milliseconds += k + 0.5;
        displays.push_back(PipelineRunWork::display(std::move(changed)));
    }
    bool flip = false;
    for (auto _ : bench) {
        const auto start = Clock::now();
        s.state().setDisplay(displays[flip ? 1 : 0]);
        s.view.stepList()->repaint();
        bench.SetIterationTime(since(start));
        flip = !flip;
    }
    bench.counters["cards"] = static_cast<double>(s.view.stepList()->cards().size());
    LiveComputePool::shared().waitForDone();
}

// Decode and format just under 2 MB of Base64, change to output shown.
void BM_PipelineDecodePretty2MB(benchmark::State& bench) {
    Screen s(std::chrono::milliseconds(0));
    s.state().setSteps({PipelineStep(UUID::random(), TransformID::base64Decode),
                        PipelineStep(UUID::random(), TransformID::jsonPretty)});
    const QString input = base64Of(1'990'000);
    const QString inputs[] = {input, input + QLatin1Char('\n')};
    s.state().setInput(inputs[1]);
    if (!s.waitForRun(0)) return bench.SkipWithError("no run");
    bool flip = false;
    for (auto _ : bench) {
        const int before = s.published;
        const auto start = Clock::now();
        s.state().setInput(inputs[flip ? 1 : 0]);
        if (!s.waitForRun(before)) return bench.SkipWithError("no run");
        bench.SetIterationTime(since(start));
        flip = !flip;
    }
    if (s.state().run().failedStep) return bench.SkipWithError("the pipeline failed");
    bench.counters["bytes"] = static_cast<double>(input.size());
    LiveComputePool::shared().waitForDone();
}

// The same bytes through the shell's tools, as a whole process.
void BM_Base64DecodeJSONToolReference2MB(benchmark::State& bench) {
    if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("base64")).isEmpty())
        return bench.SkipWithError("base64 or python3 is missing");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("input.b64"));
    std::ofstream(path.toStdString(), std::ios::binary) << base64Of(1'990'000).toStdString();
    for (auto _ : bench) {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        const auto start = Clock::now();
        process.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("base64 -d \"$0\" | python3 -m json.tool"), path});
        if (!process.waitForFinished(20000) || process.exitCode() != 0) return bench.SkipWithError("the tools failed");
        bench.SetIterationTime(since(start));
    }
}

void BM_PipelineScreenFirstFrame(benchmark::State& bench) {
    AppBenchSupport::ScratchModel scratch;
    stateOf<PipelineState>(scratch.model, Tool::pipeline).setInput(base64Of(1'000'000));
    AppBenchSupport::measureSwitchFirstFrame(bench, scratch.model, scratch.defaults, Tool::pipeline);
    LiveComputePool::shared().waitForDone();
}

}  // namespace

BENCHMARK(BM_PipelineExample1MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_PipelineExample32KB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_PipelineTwentyCardsRefresh)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_PipelineDecodePretty2MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Base64DecodeJSONToolReference2MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_PipelineScreenFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

int main(int argc, char** argv) { return AppBenchSupport::runBenchmarks(argc, argv); }
