// The data converter's options menu as it opens: the Markdown table tool in
// its forward direction with a result of 40 columns, so "Column Alignment"
// holds its full 30 column submenus (the goal: open within 16 ms).
//
// RowsOnly works out the menu's rows alone; RebuildOnShow is what the menu's
// opening runs on the GUI thread (rows and the widgets built from them);
// Popup is the whole opening: the rebuild, the menu's layout and showing,
// and the events that follow, until the menu is visible. OpenColumns then
// opens the "Column Alignment" submenu of an open menu.
//
// Run with QT_QPA_PLATFORM=offscreen; the figures are wall-clock times.

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

#include <chrono>
#include <string>
#include <vector>

#include "Tinkerdesk/DataPack/DataPackModel.h"
#include "Tinkerdesk/DataPack/DataPackOptionsMenu.h"
#include "Tinkerdesk/DataPack/DataPackOptionsText.h"
#include "TinkerdeskKit/Web/MarkdownTool.h"

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;

void fill(DataPackModel& model) {
    DataConversion result("| a |", std::nullopt, std::string("1 row"), std::nullopt);
    for (int i = 0; i < 40; ++i) result.columns.push_back("column number " + std::to_string(i + 1));
    model.setOutput(result);
    DataPackSettings settings;
    for (int i = 0; i < 30; i += 3) settings.markdownTable.columnAlignments[i] = TableAlignment::right;
    model.setSettings(settings);
}

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void BM_RowsOnly(benchmark::State& bench) {
    DataPackModel model;
    fill(model);
    for (auto _ : bench) {
        auto rows = DataPackOptionsText::menuRows(Tool::markdownTable, model.direction(), model.settings(),
                                                  model.output().columns);
        benchmark::DoNotOptimize(rows);
    }
}

void BM_RebuildOnShow(benchmark::State& bench) {
    DataPackModel model;
    fill(model);
    DataPackOptionsMenu button(Tool::markdownTable, model);
    for (auto _ : bench) {
        const auto start = Clock::now();
        emit button.menu()->aboutToShow();
        bench.SetIterationTime(since(start));
        // The deletions of the former build are part of the next opening.
    }
}

void BM_Popup(benchmark::State& bench) {
    DataPackModel model;
    fill(model);
    DataPackOptionsMenu button(Tool::markdownTable, model);
    button.resize(button.sizeHint());
    button.show();
    QCoreApplication::processEvents();
    for (auto _ : bench) {
        const auto start = Clock::now();
        button.menu()->popup(button.mapToGlobal(QPoint(0, button.height())));
        QCoreApplication::processEvents();
        const bool visible = button.menu()->isVisible();
        bench.SetIterationTime(since(start));
        if (!visible) {
            bench.SkipWithError("the menu did not open");
            return;
        }
        button.menu()->hide();
        QCoreApplication::processEvents();
    }
}

void BM_OpenColumns(benchmark::State& bench) {
    DataPackModel model;
    fill(model);
    DataPackOptionsMenu button(Tool::markdownTable, model);
    button.show();
    QCoreApplication::processEvents();
    for (auto _ : bench) {
        QMenu* menu = button.menu();
        menu->popup(button.mapToGlobal(QPoint(0, button.height())));
        QCoreApplication::processEvents();
        QAction* alignment = nullptr;
        for (QAction* action : menu->actions())
            if (action->text() == DataPackOptionsText::columnAlignmentTitle) alignment = action;
        if (!alignment || !alignment->menu()) {
            bench.SkipWithError("no Column Alignment submenu");
            return;
        }
        const auto start = Clock::now();
        alignment->menu()->popup(menu->mapToGlobal(menu->actionGeometry(alignment).topRight()));
        QCoreApplication::processEvents();
        bench.SetIterationTime(since(start));
        alignment->menu()->hide();
        menu->hide();
        QCoreApplication::processEvents();
    }
}

BENCHMARK(BM_RowsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildOnShow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_Popup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_OpenColumns)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

int main(int argc, char** argv) { return AppBenchSupport::runBenchmarks(argc, argv); }
