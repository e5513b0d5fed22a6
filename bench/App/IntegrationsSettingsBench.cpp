// The Integrations settings tab, measured as the user meets it (wall-clock,
// GUI thread; run with QT_QPA_PLATFORM=offscreen), with 500 saved recipes:
// - the tab made, shown and drawn (first frame);
// - the "Tools" group opened and drawn with its 122 rows;
// - the recipes replaced (a recipe saved elsewhere) with "Recipes" open,
//   until the tree has drawn the new rows.

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"

#include <QCoreApplication>
#include <QTreeView>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/RecipeBook.h"
#include "Tinkerdesk/Integrations/CLIInstaller.h"
#include "Tinkerdesk/Settings/IntegrationsSettingsView.h"
#include "Tinkerdesk/Settings/LinkRow.h"
#include "TinkerdeskKit/Transforms/Recipe.h"

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;

// Each case builds a model and a CLI installer in a scratch folder, drives the real settings view
// over them and reports its own wall-clock time, which keeps set-up and undo steps out of the
// figure. The first-frame case makes a new view on every pass, while the other two work on one
// view that was drawn before their loop began.
constexpr int recipeCount = 500;

// Every recipe gets a fresh random id, so lists from two calls hold different recipes even under
// the same prefix.
std::vector<Recipe> recipes(int count, const std::string& prefix) {
    std::vector<Recipe> made;
    made.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        made.emplace_back(UUID::random(), prefix + " recipe " + std::to_string(i),
                          std::vector<PipelineStep>{PipelineStep(UUID::random(), TransformID::upper)},
                          Recipe::Clock::now());
    return made;
}

// A model with the recipes and an installer whose places are all in the
// scratch folder, so nothing outside it is looked at.
struct Scratch {
    // Must stay the first member: the initialisers of model and cli read its folder, and the model
    // is given a pointer to its defaults.
    AppBenchSupport::ScratchSettings settings;
    OwnedAppModel model = makeAppModel(AppModelEnvironment{
        &settings.defaults, std::filesystem::path(settings.dir.filePath(QStringLiteral("support")).toStdString())});
    CLIInstaller cli{CLIInstaller::Places{settings.dir.filePath(QStringLiteral("libexec/tinkerdesk")),
                                          settings.dir.filePath(QStringLiteral("usr-local-bin")),
                                          settings.dir.filePath(QStringLiteral("home"))}};
    // Runs once the members exist, so the book is full before a view is built on it.
    Scratch() { recipeBookOf(*model).setRecipes(recipes(recipeCount, "Saved")); }
};

void BM_IntegrationsTabFirstFrame(benchmark::State& bench) {
    Scratch scratch;
    for (auto _ : bench) {
        const auto start = Clock::now();
        auto tab = std::make_unique<IntegrationsSettingsView>(recipeBookOf(*scratch.model), scratch.cli);
        tab->resize(680, 620);
        tab->show();
        QCoreApplication::processEvents();
        // Draws at once instead of leaving a paint event queued, so the drawing falls inside the
        // measured time.
        tab->repaint();
        // The library expects seconds: 250 ms goes in as 0.25. The tab is destroyed after this,
        // outside the figure.
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
    }
}

struct Shown {
    Scratch scratch;
    // Declared after scratch, whose model and installer it is built from, and therefore destroyed
    // before it.
    IntegrationsSettingsView tab{recipeBookOf(*scratch.model), scratch.cli};
    QTreeView* tree = tab.linkTree();
    Shown() {
        tab.resize(680, 620);
        tab.show();
        QCoreApplication::processEvents();
        tab.repaint();
    }
};

void BM_IntegrationsExpandTools(benchmark::State& bench) {
    Shown shown;
    const QModelIndex tools = shown.tab.linkModel()->groupIndex(LinkModel::toolsGroup);
    for (auto _ : bench) {
        const auto start = Clock::now();
        shown.tree->expand(tools);
        shown.tree->viewport()->repaint();
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
        // Closes the group again off the clock; otherwise the next pass would expand an open group
        // and measure nothing.
        shown.tree->collapse(tools);
        shown.tree->viewport()->repaint();
    }
}

void BM_IntegrationsRecipesReplaced(benchmark::State& bench) {
    Shown shown;
    shown.tree->expand(shown.tab.linkModel()->groupIndex(LinkModel::recipesGroup));
    // The lengths differ, 500 and 501, so each replacement also changes the row count.
    const std::vector<Recipe> lists[] = {recipes(recipeCount, "First"), recipes(recipeCount + 1, "Second")};
    int next = 0;
    for (auto _ : bench) {
        // Copied before the clock starts, because setRecipes is handed the list by move and lists
        // must stay intact for later passes.
        std::vector<Recipe> list = lists[next];
        next = 1 - next;
        const auto start = Clock::now();
        recipeBookOf(*shown.scratch.model).setRecipes(std::move(list));
        shown.tree->viewport()->repaint();
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
    }
}

}  // namespace

// Manual time makes the library use the values given to SetIterationTime.
BENCHMARK(BM_IntegrationsTabFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_IntegrationsExpandTools)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_IntegrationsRecipesReplaced)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

int main(int argc, char** argv) { return AppBenchSupport::runBenchmarks(argc, argv); }
