// The quick panel's card, measured as the user meets it (wall-clock, GUI
// thread; run with QT_QPA_PLATFORM=offscreen), over 1 MB of JSON on the
// clipboard:
// - a type-ahead key, from the press until the card is drawn again (the run
//   it starts goes to the pool and is not part of the key);
// - a recipe picked from the menu, until its result is on the card;
// - the GUI thread's longest stall over both (counter "stall_ms"), which
//   must stay under a frame: every run is on the pool.

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/QuickPanel/QuickPanelState.h"
#include "Tinkerdesk/QuickPanel/QuickPanelView.h"
#include "TinkerdeskKit/Detection/ToolDetector.h"
#include "TinkerdeskKit/Platform/TimeZone.h"

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;

Recipe recipe(std::string name, std::initializer_list<TransformID> transforms) {
    std::vector<PipelineStep> steps;
    for (const TransformID t : transforms) steps.emplace_back(UUID::random(), t);
    return Recipe(UUID::random(), std::move(name), std::move(steps), Recipe::Clock::now());
}

struct Card {
    std::unique_ptr<QuickPanelState> state;
    std::unique_ptr<QuickPanelView> view;

    explicit Card(std::vector<Recipe> recipes) {
        static const std::string text = AppBenchSupport::jsonRecords(1'000'000);
        QuickPanelInputs inputs;
        inputs.clipboard = QString::fromStdString(text);
        inputs.evaluation = QuickRunner::evaluate(QuickAction::autoDetect, text, QuickRunner::liveInputLimit,
                                                  std::chrono::system_clock::now(), TimeZone::current());
        inputs.detections = ToolDetector::rank(text, std::chrono::system_clock::now(), 3);
        inputs.recipes = std::move(recipes);
        inputs.copy = [](const QString&) {};
        inputs.open = [](Tool, const QString&, bool) {};
        inputs.close = [] {};
        state = std::make_unique<QuickPanelState>(std::move(inputs));
        view = std::make_unique<QuickPanelView>(*state);
        view->show();
        QCoreApplication::processEvents();
    }
    void settle() {
        LiveComputePool::shared().waitForDone();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};

std::vector<Recipe> someRecipes() {
    std::vector<Recipe> recipes;
    recipes.push_back(recipe("Compact JSON as Base64", {TransformID::jsonMinify, TransformID::base64Encode}));
    for (int i = 0; i < 11; ++i) recipes.push_back(recipe("Recipe " + std::to_string(i), {TransformID::upper}));
    return recipes;
}

void BM_QuickPanelTypeAheadKey(benchmark::State& bench) {
    Card card(someRecipes());
    AppBenchSupport::StallProbe probe;
    double stall = 0;
    // The key's own handling, without the card's repaint that the
    // iteration's time includes.
    double handling = 0;
    // "b64e" then four deletes, one key per iteration.
    const QString word = QStringLiteral("b64e");
    int step = 0;
    for (auto _ : bench) {
        const bool typing = step % 8 < 4;
        const QString text = typing ? QString(word.at(step % 8)) : QString();
        const Qt::Key key = typing ? Qt::Key_unknown : Qt::Key_Backspace;
        probe.reset();
        const auto start = Clock::now();
        AppBenchSupport::typeKey(card.view.get(), key, text);
        handling = std::max(handling, AppBenchSupport::msSince(start));
        card.view->repaint();
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
        // Let the run it started arrive before the next key.
        AppBenchSupport::spinUntil([&] { return !card.state->task().isPending(); }, std::chrono::seconds(10));
        stall = std::max(stall, probe.longest());
        card.settle();
        ++step;
    }
    bench.counters["stall_ms"] = stall;
    bench.counters["worst_handling_ms"] = handling;
}

void BM_QuickPanelRecipeOver1MB(benchmark::State& bench) {
    std::vector<Recipe> recipes = someRecipes();
    const UUID id = recipes.front().id;
    AppBenchSupport::StallProbe probe;
    double stall = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        Card card(recipes);
        card.settle();
        bench.ResumeTiming();
        probe.reset();
        const auto start = Clock::now();
        card.state->chooseRecipe(id);
        AppBenchSupport::spinUntil([&] { return !card.state->isStale(); }, std::chrono::seconds(10));
        card.view->repaint();
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
        stall = std::max(stall, probe.longest());
    }
    bench.counters["stall_ms"] = stall;
}

}  // namespace

BENCHMARK(BM_QuickPanelTypeAheadKey)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(64);
BENCHMARK(BM_QuickPanelRecipeOver1MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

int main(int argc, char** argv) { return tinkerdesk::AppBenchSupport::runBenchmarks(argc, argv); }
