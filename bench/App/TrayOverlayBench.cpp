// The tray menu and the compact overlay:
// - the tray menu made with 12 saved recipes (goal: 3 ms);
// - an overlay keystroke to its output: 32,000 bytes of JSON computed at
//   once (goal: 16 ms), 1 MB after its quiet period (goal: 40 ms once the
//   wait is over; the wait is taken off the reported time).

#include <benchmark/benchmark.h>

#include <QMenu>

#include <chrono>
#include <string>

#include "AppBenchSupport.h"
#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Integrations/CompactOverlayView.h"
#include "Tinkerdesk/Integrations/OverlayState.h"
#include "Tinkerdesk/Integrations/StatusItemController.h"
#include "Tinkerdesk/Integrations/TraySeam.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"

namespace tinkerdesk {
namespace {

using AppBenchSupport::msSince;
using AppBenchSupport::spinUntil;
using Clock = std::chrono::steady_clock;

void BM_TrayMenuWith12Recipes(benchmark::State& bench) {
    AppBenchSupport::ScratchSettings settings;
    std::vector<Recipe> recipes;
    for (int index = 0; index < 12; ++index)
        recipes.emplace_back(UUID::random(), "Recipe " + std::to_string(index),
                             std::vector<PipelineStep>{PipelineStep(UUID::random(), TransformID::base64Encode)},
                             Recipe::Clock::time_point{});
    StatusMenuActions actions;
    // Holds a reference to the local vector, which is declared before the controller and so
    // outlives it. Every call returns a copy of the 12 recipes.
    actions.recipes = [&recipes] { return recipes; };
    actions.hasPreviousClipboard = [] { return true; };
    actions.canCheckForUpdates = [] { return true; };
    // The tray double stands in for a desktop tray, so the benchmark needs none.
    StatusItemController controller(std::make_unique<TrayDouble>(), std::move(actions), settings.defaults);
    for (auto _ : bench) {
        // The menu is deleted at the end of each pass. With no manual time here, the reported
        // figure covers both making and deleting it.
        std::unique_ptr<QMenu> menu = controller.makeMenu();
        benchmark::DoNotOptimize(menu->actions().size());
    }
}

// Minified JSON of at least the given size.
std::string jsonOfSize(std::size_t bytes) {
    std::string text = "[";
    // An item takes 35 characters plus its index twice, 37 for index 0, so stopping 64 short never
    // overshoots. For 100 bytes, one item gives 38 characters, and the padding adds 62 spaces
    // before the bracket to reach exactly 100. The size must be over 65, or no item is added and
    // the result is a lone "]".
    for (int index = 0; text.size() + 64 < bytes; ++index)
        text += "{\"id\":" + std::to_string(index) + ",\"name\":\"item " + std::to_string(index) + "\",\"price\":1.5},";
    // Turns the comma after the last item into the closing bracket.
    text.back() = ']';
    while (text.size() < bytes) text.insert(text.size() - 1, " ");
    return text;
}

void keystroke(benchmark::State& bench, std::size_t bytes, bool waits) {
    AppBenchSupport::ScratchSettings settings;
    const OwnedAppModel model = makeAppModel(AppModelEnvironment{
        &settings.defaults, std::filesystem::path(settings.dir.filePath(QStringLiteral("support")).toStdString())});
    OverlayState state;
    CompactOverlayView view(state, recipeBookOf(*model), userScriptsOf(*model));
    view.resize(360, 420);
    view.show();
    // Two texts of the same size class: the last byte a space or not.
    const QString texts[] = {QString::fromStdString(jsonOfSize(bytes - 1)), QString::fromStdString(jsonOfSize(bytes))};
    // The shorter text is computed before the loop, and the loop starts with the other one. Every
    // timed call therefore changes the input, and the first output is not measured.
    state.setInput(texts[0]);
    if (!spinUntil([&] { return !view.task().isPending(); }, std::chrono::seconds(20)))
        return bench.SkipWithError("no output");
    bool flip = true;
    for (auto _ : bench) {
        const auto start = Clock::now();
        state.setInput(texts[flip ? 1 : 0]);
        // Runs the event loop until the output is there. After 20 seconds the run is reported as
        // failed instead of giving a false time.
        if (!spinUntil([&] { return !view.task().isPending(); }, std::chrono::seconds(20)))
            return bench.SkipWithError("no output");
        double ms = msSince(start);
        // Only for sizes that go through the quiet period; taking it off an input computed at once
        // would make the time too small or negative.
        if (waits) ms -= double(liveComputeQuietPeriod.count());
        bench.SetIterationTime(ms / 1000.0);
        flip = !flip;
    }
    bench.counters["bytes"] = double(texts[1].toUtf8().size());
    bench.counters["output"] = double(state.output().size());
    // Lets pool work finish while the view, state and model still exist.
    LiveComputePool::shared().waitForDone();
}

// The two texts are exactly at the threshold and one byte below it, so this relies on an input of
// the threshold's own size still being computed without the wait. The size follows the constant,
// the benchmark's name does not.
void BM_OverlayKeystroke32000Bytes(benchmark::State& bench) { keystroke(bench, liveComputeWaitThreshold, false); }
void BM_OverlayKeystroke1MBAfterWait(benchmark::State& bench) { keystroke(bench, 1'000'000, true); }

// Timed by the library itself, unlike the two below, which report their own times so that the
// quiet period can be taken off.
BENCHMARK(BM_TrayMenuWith12Recipes)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_OverlayKeystroke32000Bytes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_OverlayKeystroke1MBAfterWait)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(12);

}  // namespace
}  // namespace tinkerdesk

int main(int argc, char** argv) { return tinkerdesk::AppBenchSupport::runBenchmarks(argc, argv); }
