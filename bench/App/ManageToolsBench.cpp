// The Manage Tools window, measured as the user meets it (wall-clock, GUI
// thread; run with QT_QPA_PLATFORM=offscreen):
// - the window made, shown and drawn with its 122 rows (first frame);
// - a check box toggled, a pin toggled and a row moved, each until the
//   layout is stored and the list has taken the change, and the same with
//   the repaint that follows.

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"

#include <QCoreApplication>
#include <QTreeView>

#include <chrono>
#include <filesystem>
#include <memory>

#include "Tinkerdesk/Core/SidebarLayoutStore.h"
#include "Tinkerdesk/ManageTools/ManageToolsModel.h"
#include "Tinkerdesk/ManageTools/ManageToolsView.h"
#include "TinkerdeskKit/Catalog/Tool.h"

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;

// The window edits a sidebar layout and nothing else of a model: a store of
// the benchmark's own over its own settings.
struct Scratch {
    AppBenchSupport::ScratchSettings settings;
    SidebarLayoutStore layout{settings.defaults};
};

void BM_ManageToolsFirstFrame(benchmark::State& bench) {
    Scratch scratch;
    for (auto _ : bench) {
        const auto start = Clock::now();
        std::unique_ptr<QWidget> window(makeManageToolsWindow(scratch.layout));
        window->show();
        // Exposed, polished and laid out on the event loop, then drawn.
        QCoreApplication::processEvents();
        window->repaint();
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
    }
}

struct Shown {
    Scratch scratch;
    std::unique_ptr<QWidget> window{makeManageToolsWindow(scratch.layout)};
    ManageToolsView* view = window->findChild<ManageToolsView*>();
    Shown() {
        window->show();
        QCoreApplication::processEvents();
        window->repaint();
    }
};

enum class Edit { toggle, pin, move };

void runEdit(benchmark::State& bench, Edit edit, bool repaint) {
    Shown shown;
    ManageToolsModel* model = shown.view->model();
    const ToolCategory category = allToolCategories().front();
    const Tool tool = tools(category)[1];
    const int count = static_cast<int>(tools(category).size());
    bool flip = false;
    for (auto _ : bench) {
        flip = !flip;
        const auto start = Clock::now();
        switch (edit) {
        case Edit::toggle:
            model->setData(model->index(tool), flip ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
            break;
        case Edit::pin:
            model->togglePin(tool);
            break;
        case Edit::move:
            model->move(category, {0}, count);
            break;
        }
        if (repaint) shown.view->list()->viewport()->repaint();
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
        if (!repaint) shown.view->list()->viewport()->repaint();
    }
}

void BM_ManageToolsToggleStored(benchmark::State& bench) { runEdit(bench, Edit::toggle, false); }
void BM_ManageToolsPinStored(benchmark::State& bench) { runEdit(bench, Edit::pin, false); }
void BM_ManageToolsMoveStored(benchmark::State& bench) { runEdit(bench, Edit::move, false); }
void BM_ManageToolsToggleDrawn(benchmark::State& bench) { runEdit(bench, Edit::toggle, true); }
void BM_ManageToolsMoveDrawn(benchmark::State& bench) { runEdit(bench, Edit::move, true); }

}  // namespace

BENCHMARK(BM_ManageToolsFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_ManageToolsToggleStored)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_ManageToolsPinStored)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_ManageToolsMoveStored)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_ManageToolsToggleDrawn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_ManageToolsMoveDrawn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

int main(int argc, char** argv) { return AppBenchSupport::runBenchmarks(argc, argv); }
