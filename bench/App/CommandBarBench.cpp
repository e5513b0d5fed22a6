// The Ctrl+K command bar, measured as the user meets it (wall-clock, GUI
// thread; run with QT_QPA_PLATFORM=offscreen), over the whole catalogue of
// 122 tools, 200 recipes and 500 pinned history entries:
// - computeResults for an empty, a one-letter, a 200-character and a weak
//   two-word query, the meaning-based index ready (goal: median 8 ms, 99th
//   percentile 12 ms);
// - Ctrl+K until the bar's first frame is drawn over a main window (goal:
//   median 16 ms, 90th percentile 33 ms), with the bar's construction alone
//   and the window drawn without it beside;
// - a keystroke until the list is drawn again (goal: 16 ms).
// The counters give the median and the 90th / 99th percentiles.

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"

#include <QCoreApplication>
#include <QLineEdit>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/RecipeBook.h"
#include "Tinkerdesk/Core/SidebarLayoutStore.h"
#include "Tinkerdesk/Core/ToolNavigator.h"
#include "Tinkerdesk/CommandBar/CommandBarOverlay.h"
#include "Tinkerdesk/CommandBar/CommandBarResults.h"
#include "Tinkerdesk/Shell/MainWindow.h"
#include "TinkerdeskKit/Search/ToolSearch.h"

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;

// recipes() indexes this list modulo a literal 6, so that number and the count of entries must
// change together.
const TransformID stepChoices[] = {TransformID::jsonPretty, TransformID::upper, TransformID::dedupeLines,
                                   TransformID::base64Encode, TransformID::sortLines, TransformID::slugify};

std::vector<Recipe> recipes() {
    std::vector<Recipe> result;
    for (int i = 0; i < 200; ++i) {
        std::vector<PipelineStep> steps;
        // Gives one to three steps and shifts the starting entry with each recipe: recipe 5 gets 1
        // + 5 % 3 = 3 steps from indexes 5, 0 and 1, that is slugify, jsonPretty and upper.
        for (int s = 0; s < 1 + i % 3; ++s) steps.emplace_back(UUID::random(), stepChoices[(i + s) % 6]);
        result.emplace_back(UUID::random(), "Recipe " + std::to_string(i) + (i % 2 ? " tidy lines" : " encode"),
                            std::move(steps), Recipe::Clock::now());
    }
    return result;
}

std::vector<CommandBarItem> pinned() {
    std::vector<CommandBarItem> result;
    for (int i = 0; i < 500; ++i) {
        const std::string id = UUID::random().uuidString();
        const Tool tool = allTools()[static_cast<std::size_t>(i) % toolCount];
        result.push_back({"h." + id, CommandBarItem::Action{"history:" + id},
                          "Load \u201Centry " + std::to_string(i) + " of the " + std::string(title(tool)) +
                              "\u201D into " + std::string(title(tool)),
                          "1.2 KB", "pin", std::nullopt});
    }
    return result;
}

// Every neighbour's service present, so every source is listed.
CommandBarServices services() {
    CommandBarServices s;
    // The callbacks are stubs without side effects. This one returns an empty list, so it adds no
    // rows to those counted.
    s.scriptCommandItems = [](std::string_view) { return std::vector<CommandBarItem>{}; };
    s.runOrOpenScript = [](const UserScript&, CommandBarModifiers) {};
    s.scriptsFolder = [] { return std::filesystem::path("/home/bench/.local/share/Tinkerdesk/scripts"); };
    s.openFolder = [](const std::filesystem::path&) {};
    s.instantReplace = [] {};
    s.runRecipe = [](const std::vector<PipelineStep>&, const std::string&, const std::string&) {};
    s.showQuickPanel = [] {};
    s.toggleOverlay = [] {};
    s.hotKeyText = [](std::string_view) -> std::optional<std::string> { return "Ctrl+Alt+V"; };
    s.checkClipboard = [](bool) {};
    s.showManageTools = [] {};
    return s;
}

// Takes the samples by value because it sorts them. With 200 samples the median is index 100, the
// upper of the two middle ones, and a fraction of 0.99 gives index 198, the second slowest. The
// min keeps a fraction of 1 inside the list.
void report(benchmark::State& bench, std::vector<double> samples, const char* tail, double fraction) {
    // Without samples there is no median to index, and size() - 1 below would wrap around.
    if (samples.empty()) return;
    std::sort(samples.begin(), samples.end());
    bench.counters["median_ms"] = samples[samples.size() / 2];
    bench.counters[tail] = samples[std::min(samples.size() - 1, static_cast<std::size_t>(samples.size() * fraction))];
}

// Owns the data that sources() points into: the layout and services go out by address and the pins
// through a captured this, so a Lists must stay in place while its Sources are in use.
struct Lists {
    SidebarLayout layout;
    std::vector<Recipe> recipeList = recipes();
    std::vector<CommandBarItem> pins = pinned();
    CommandBarServices serviceSet = services();

    Lists() {
        ToolSearch::prewarm();
        const auto now = SidebarClock::now();
        // Four tools with five uses each, stamped with one shared time, and one pin, so the layout
        // is not blank.
        for (Tool tool : {Tool::json, Tool::jwt, Tool::regex, Tool::diff})
            for (int i = 0; i < 5; ++i) layout.recordUse(tool, now);
        layout.togglePin(Tool::hash);
    }
    CommandBarResults::Sources sources() {
        CommandBarResults::Sources s;
        s.layout = &layout;
        s.recipes = recipeList;
        // Returns by value, so each call copies the 500 entries.
        s.pinnedItems = [this] { return pins; };
        s.services = &serviceSet;
        s.homeFolder = "/home/bench";
        s.now = SidebarClock::now();
        s.semantic = true;
        return s;
    }
};

void computeResults(benchmark::State& bench, const std::string& query) {
    Lists lists;
    std::vector<double> samples;
    std::size_t rows = 0;
    for (auto _ : bench) {
        const auto start = Clock::now();
        // Filling the Sources happens inside the timed span and counts towards the result. The
        // qualified name calls the function under test, not this one again.
        const std::vector<CommandBarItem> items = CommandBarResults::computeResults(query, lists.sources());
        const double ms = AppBenchSupport::msSince(start);
        rows = items.size();
        benchmark::DoNotOptimize(items.data());
        samples.push_back(ms);
        bench.SetIterationTime(ms / 1000);
    }
    bench.counters["rows"] = static_cast<double>(rows);
    report(bench, std::move(samples), "p99_ms", 0.99);
}

void BM_CommandBarResultsEmpty(benchmark::State& bench) { computeResults(bench, ""); }
void BM_CommandBarResultsOneLetter(benchmark::State& bench) { computeResults(bench, "j"); }
void BM_CommandBarResults200Characters(benchmark::State& bench) {
    std::string query;
    while (query.size() < 200) query += "format json lines ";
    // The phrase has 18 characters, so the loop stops at twelve copies, 216 characters, and the
    // cut leaves eleven whole copies followed by "fo".
    computeResults(bench, query.substr(0, 200));
}
void BM_CommandBarResultsWeakTwoWords(benchmark::State& bench) { computeResults(bench, "shrink picture"); }

// A main window of its own model with the lists above.
struct Window {
    // Members are destroyed in reverse order, so the window goes before the model and the model
    // before the settings they were given.
    AppBenchSupport::ScratchSettings settings;
    OwnedAppModel model;
    std::unique_ptr<MainWindow> window;

    Window() {
        model = makeAppModel(AppModelEnvironment{
            &settings.defaults, std::filesystem::path(settings.dir.filePath(QStringLiteral("support")).toStdString())});
        recipeBookOf(*model).setRecipes(recipes());
        MainWindowSetup setup;
        setup.shared = model.get();
        setup.defaults = &settings.defaults;
        window = std::make_unique<MainWindow>(setup);
        // The unique_ptr owns the window; if closing deleted it too, it would be freed twice.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->resize(MainWindow::defaultWidth, MainWindow::defaultHeight);
        window->show();
        AppBenchSupport::spinFor(200);
    }
};

// The context keeps the address of serviceSet and a reference to pins, not copies, so a temporary
// passed for either would dangle.
CommandBarOverlay* openBar(MainWindow& window, const CommandBarServices& serviceSet,
                           const std::vector<CommandBarItem>& pins) {
    auto context = CommandBarOverlay::Context::standard(navigatorOf(window.shared()), sidebarLayoutOf(window.shared()),
                                                        recipeBookOf(window.shared()), [](Tool) {}, [](Tool) {});
    context.services = &serviceSet;
    context.pinnedItems = [&pins] { return pins; };
    return new CommandBarOverlay(&window, std::move(context));
}

void BM_CommandBarFirstFrame(benchmark::State& bench) {
    ToolSearch::prewarm();
    Window w;
    const CommandBarServices serviceSet = services();
    const std::vector<CommandBarItem> pins = pinned();
    std::vector<double> samples;
    std::vector<double> built;
    for (auto _ : bench) {
        const auto start = Clock::now();
        CommandBarOverlay* bar = openBar(*w.window, serviceSet, pins);
        built.push_back(AppBenchSupport::msSince(start));
        // repaint() draws at once instead of queueing an update, so the span ends with the frame
        // drawn. It includes the construction time noted just before.
        w.window->repaint();
        const double ms = AppBenchSupport::msSince(start);
        samples.push_back(ms);
        bench.SetIterationTime(ms / 1000);
        bar->dismiss();
        // processEvents() alone does not deliver deferred deletions when no event loop is running,
        // so they are sent explicitly. Otherwise a bar waiting for deletion could outlive its
        // round. This cleanup lies outside the timed span.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // The process's first bar also blurs its panel's shadow; later ones find
    // it drawn.
    if (!samples.empty()) bench.counters["cold_ms"] = samples.front();
    std::sort(built.begin(), built.end());
    bench.counters["built_median_ms"] = built[built.size() / 2];
    // The window drawn without the bar, for comparison.
    std::vector<double> plain;
    for (int i = 0; i < 20; ++i) {
        const auto start = Clock::now();
        w.window->repaint();
        plain.push_back(AppBenchSupport::msSince(start));
    }
    std::sort(plain.begin(), plain.end());
    bench.counters["window_alone_median_ms"] = plain[plain.size() / 2];
    // Must follow the reading of cold_ms: that needs the samples in the order they were taken, and
    // here they are moved away and sorted.
    report(bench, std::move(samples), "p90_ms", 0.9);
}

void BM_CommandBarKeystroke(benchmark::State& bench) {
    ToolSearch::prewarm();
    Window w;
    const CommandBarServices serviceSet = services();
    const std::vector<CommandBarItem> pins = pinned();
    CommandBarOverlay* bar = openBar(*w.window, serviceSet, pins);
    // Draws the bar once before the loop, so the first keystroke does not carry the cost of its
    // first frame.
    w.window->repaint();
    const QString typed = QStringLiteral("format json");
    std::vector<double> samples;
    // Counts the letters shown: 1 to 11, then 11 % 11 + 1 = 1 again, never 0. The 110 registered
    // iterations make ten full passes.
    int at = 0;
    for (auto _ : bench) {
        // Typing "format json" one letter at a time, then starting over.
        at = at % static_cast<int>(typed.size()) + 1;
        const auto start = Clock::now();
        // The text differs from the previous round's each time, which matters because QLineEdit
        // signals textChanged only for a real change.
        bar->field()->setText(typed.left(at));
        w.window->repaint();
        const double ms = AppBenchSupport::msSince(start);
        samples.push_back(ms);
        bench.SetIterationTime(ms / 1000);
    }
    report(bench, std::move(samples), "p90_ms", 0.9);
}

}  // namespace

// UseManualTime makes the library report the seconds given to SetIterationTime, leaving out work
// done between the timed spans. The iteration count also sets how many samples the percentiles
// rest on.
BENCHMARK(BM_CommandBarResultsEmpty)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_CommandBarResultsOneLetter)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_CommandBarResults200Characters)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_CommandBarResultsWeakTwoWords)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_CommandBarFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_CommandBarKeystroke)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(110);

int main(int argc, char** argv) { return tinkerdesk::AppBenchSupport::runBenchmarks(argc, argv); }
