// The compare and patch tool and the JSON pack's stoppable engines, measured
// as the user meets them:
// - a keystroke until the comparison of two documents 1,000 changes apart is
//   published on the GUI thread (about 1 MB of input in all, so the live
//   rules' 150 ms wait applies; also measured without it);
// - the same for a 1,000-operation JSON Patch applied to a document;
// - how long a runaway schema (anyOf members reaching each other through
//   distinct $ref targets) keeps validating after its token is cancelled;
// - a switch of a main window to the compare screen, and to each of the
//   eight other JSON pack screens, with 1 MB already in its inputs, until
//   its first frame is drawn (cold and warm).
//
// Run with QT_QPA_PLATFORM=offscreen; the figures are wall-clock times.

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"
#include "bench/App/SwitchFirstFrame.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QSettings>
#include <QTemporaryDir>

#include <filesystem>

#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/JSONFormatter/JSONState.h"
#include "Tinkerdesk/JSONPack/JSONPatchState.h"
#include "Tinkerdesk/JSONPack/JSONPatchToolView.h"
#include "Tinkerdesk/Shell/MainWindow.h"
#include "Tinkerdesk/Shell/ToolDetailView.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "VantrellUI/VantrellDefaults.h"
#include "TinkerdeskKit/JSONPack/JSONSchemaValidator.h"
#include "TinkerdeskKit/Support/CancellationToken.h"

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;

// An array of records, one per line; every records / changes-th one has
// its price changed in the second form.
QString records(int count, int changes, bool changed) {
    std::string json = "[";
    const int stride = changes > 0 ? count / changes : count + 1;
    for (int i = 0; i < count; ++i) {
        if (i) json += ",\n";
        const bool touched = changed && i % stride == 0 && i / stride < changes;
        json += R"({"id":)" + std::to_string(i) + R"(,"name":"item number )" + std::to_string(i) +
                R"(","price":)" + std::to_string(touched ? i % 997 + 1 : i % 997) +
                R"(.25,"tags":["red","small","sale"],"stock":{"shelf":)" + std::to_string(i % 40) + R"(,"active":)" +
                (i % 3 ? "true" : "false") + "}}";
    }
    json += "]";
    return QString::fromStdString(json);
}

// A patch of `count` replace operations on records().
QString replacements(int count) {
    std::string json = "[";
    for (int i = 0; i < count; ++i) {
        if (i) json += ',';
        json += R"({"op":"replace","path":"/)" + std::to_string(i) + R"(/price","value":)" + std::to_string(i) + "}";
    }
    json += "]";
    return QString::fromStdString(json);
}

template <class Done>
bool spinUntil(Done done) {
    return AppBenchSupport::spinUntil(done, std::chrono::seconds(10));
}

// Alternates a one-character edit of `edited` between two texts and times
// each edit until the state publishes again.
void keystrokeToResult(benchmark::State& bench, JSONPatchState& state, std::chrono::milliseconds quiet,
                       const QString& base, void (JSONPatchState::*edit)(const QString&)) {
    LiveComputePool pool;
    LiveCompute<JSONPatchState> live(state, pool, quiet);
    QString typed = base;
    typed.insert(typed.size() - 3, QLatin1Char(' '));
    quint64 published = state.outputGeneration();
    (state.*edit)(base);
    if (!spinUntil([&] { return state.outputGeneration() > published + 0 && !live.task().isPending(); })) {
        bench.SkipWithError("no output");
        return;
    }
    bool flip = false;
    for (auto _ : bench) {
        published = state.outputGeneration();
        const auto start = Clock::now();
        (state.*edit)(flip ? base : typed);
        if (!spinUntil([&] { return state.outputGeneration() != published && !live.task().isPending(); })) {
            bench.SkipWithError("no output");
            return;
        }
        bench.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        flip = !flip;
    }
    bench.counters["bytes"] = static_cast<double>(state.inputSize());
    pool.waitForDone();
}

void compare(benchmark::State& bench, std::chrono::milliseconds quiet) {
    JSONPatchState state;
    state.setLeft(records(4000, 1000, false));
    keystrokeToResult(bench, state, quiet, records(4000, 1000, true), &JSONPatchState::setRight);
    bench.counters["changes"] = static_cast<double>(state.output().compare.changeCount);
}

void applyPatch(benchmark::State& bench, std::chrono::milliseconds quiet) {
    JSONPatchState state;
    state.setMode(JSONPatchState::Mode::apply);
    state.setLeft(records(4000, 0, false));
    keystrokeToResult(bench, state, quiet, replacements(1000), &JSONPatchState::setPatch);
    bench.counters["operations"] = static_cast<double>(state.output().apply.operationCount);
    if (state.output().apply.applyError) bench.SkipWithError("the patch did not apply");
}

void BM_CompareThousandChanges(benchmark::State& bench) { compare(bench, liveComputeQuietPeriod); }
void BM_CompareThousandChanges_NoQuietPeriod(benchmark::State& bench) { compare(bench, std::chrono::milliseconds(0)); }
void BM_ApplyThousandOperations(benchmark::State& bench) { applyPatch(bench, liveComputeQuietPeriod); }
void BM_ApplyThousandOperations_NoQuietPeriod(benchmark::State& bench) {
    applyPatch(bench, std::chrono::milliseconds(0));
}

std::string runawaySchema(int levels) {
    std::string defs;
    for (int k = 0; k < levels; ++k) {
        const std::string next = std::to_string(k + 1);
        const std::string body =
            R"({"anyOf": [{"$ref": "#/$defs/a)" + next + R"("}, {"$ref": "#/$defs/b)" + next + R"("}]})";
        defs += "\"a" + std::to_string(k) + "\": " + body + ", \"b" + std::to_string(k) + "\": " + body + ", ";
    }
    defs += "\"a" + std::to_string(levels) + "\": false, \"b" + std::to_string(levels) + "\": false";
    return R"({"$ref": "#/$defs/a0", "$defs": {)" + defs + "}}";
}

// From the cancel to the validator's return, while it is deep in the schema.
void BM_RunawaySchemaStopsAfterCancel(benchmark::State& bench) {
    const std::string schema = runawaySchema(28);
    for (auto _ : bench) {
        CancellationToken token;
        Clock::time_point returned;
        std::thread run([&] {
            auto result = JSONSchemaValidator::validate("1", schema, {}, 3.0, token);
            returned = Clock::now();
            benchmark::DoNotOptimize(result);
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        const auto cancelled = Clock::now();
        token.cancel();
        run.join();
        bench.SetIterationTime(std::chrono::duration<double>(returned - cancelled).count());
    }
}

// Without a cancel: how long the step budget lets the runaway schema run.
void BM_RunawaySchemaStopsOnItsBudget(benchmark::State& bench) {
    const std::string schema = runawaySchema(28);
    for (auto _ : bench) {
        auto result = JSONSchemaValidator::validate("1", schema, {}, 3.0);
        if (result) bench.SkipWithError("the runaway schema answered");
        benchmark::DoNotOptimize(result);
    }
}

// A tool switch in a real main window to the compare screen or another JSON
// pack screen, with 1 MB already in its inputs, until the window has drawn
// its first frame (see SwitchFirstFrame.h).
void switchFirstFrame(benchmark::State& bench, Tool target) {
    AppBenchSupport::ScratchModel scratch;
    AppModel& model = scratch.model;
    JSONPatchState& patch = stateOf<JSONPatchState>(model, Tool::jsonPatch);
    patch.setLeft(records(2000, 0, false));
    patch.setRight(records(2000, 1000, true));
    patch.setOutput(JSONPatchState::compute(patch.inputs()));
    stateOf<JSONState>(model, Tool::json).setInput(patch.left() + patch.right());
    if (isPackTool(target)) {
        // The pack screens' texts: the megabyte as the main text, and for
        // the tools that take a second one (merge's overlay, validation's
        // schema) a document of its own kind.
        PackToolState& texts = packStates(model).state(target);
        texts.setInput(records(6000, 0, false));
        if (target == Tool::jsonMerge) texts.setSecondary(records(2000, 1000, true));
        if (target == Tool::jsonSchemaValidate)
            texts.setSecondary(QStringLiteral(R"({"type":"array","items":{"type":"object","required":["id"]}})"));
    }
    AppBenchSupport::measureSwitchFirstFrame(bench, model, scratch.defaults, target);
    bench.counters["bytes"] = isPackTool(target)
                                  ? static_cast<double>(packStates(model).state(target).input().toUtf8().size())
                                  : static_cast<double>(patch.inputSize());
}

void BM_CompareScreenFirstFrame(benchmark::State& bench) { switchFirstFrame(bench, Tool::jsonPatch); }
// The same switch to the JSON formatter with the same megabyte, for reference.
void BM_FormatterScreenFirstFrame(benchmark::State& bench) { switchFirstFrame(bench, Tool::json); }
void BM_PackScreenFirstFrame(benchmark::State& bench, Tool target) { switchFirstFrame(bench, target); }

BENCHMARK(BM_CompareThousandChanges)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_CompareThousandChanges_NoQuietPeriod)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ApplyThousandOperations)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ApplyThousandOperations_NoQuietPeriod)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_RunawaySchemaStopsAfterCancel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_RunawaySchemaStopsOnItsBudget)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_CompareScreenFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK(BM_FormatterScreenFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);
#define PACK_FIRST_FRAME(name, tool) \
    BENCHMARK_CAPTURE(BM_PackScreenFirstFrame, name, tool)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21)
PACK_FIRST_FRAME(flatten, Tool::jsonFlatten);
PACK_FIRST_FRAME(stringify, Tool::jsonStringify);
PACK_FIRST_FRAME(lines, Tool::jsonLines);
PACK_FIRST_FRAME(merge, Tool::jsonMerge);
PACK_FIRST_FRAME(validate, Tool::jsonSchemaValidate);
PACK_FIRST_FRAME(schema, Tool::jsonSchema);
PACK_FIRST_FRAME(mock, Tool::jsonMock);
PACK_FIRST_FRAME(fakeData, Tool::fakeData);

}  // namespace

int main(int argc, char** argv) { return AppBenchSupport::runBenchmarks(argc, argv); }
