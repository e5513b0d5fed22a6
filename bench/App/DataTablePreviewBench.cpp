// The data table and the value preview, measured as the user meets them
// (wall-clock, GUI thread; run with QT_QPA_PLATFORM=offscreen):
// - a new table of 1,000 rows × 50 columns given to a shown grid, until its
//   first page is drawn (widths, model reset and paint), and a grid made,
//   shown and drawn from nothing;
// - Space on a cell until the popover is on screen and drawn;
// - from then until the preview of a 1 MB JSON value is laid out and drawn.

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Chrome/DataTableView.h"
#include "Tinkerdesk/Chrome/ValuePreviewModifier.h"
#include "Tinkerdesk/Chrome/ValuePreviewPopover.h"
#include "VantrellUI/VantrellDefaults.h"

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// Cells of mixed lengths and kinds, as converted CSV holds them.
std::shared_ptr<const DataTable> wideTable(int rows, int columns) {
    std::vector<std::string> names;
    for (int c = 0; c < columns; ++c) names.push_back("column_" + std::to_string(c));
    std::vector<DataTable::Row> data;
    data.reserve(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        DataTable::Row row;
        row.reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            switch (c % 5) {
            case 0: row.push_back(std::to_string(r * 37 + c)); break;
            case 1: row.push_back("name " + std::to_string(r) + " · é"); break;
            case 2: row.push_back("2026-01-0" + std::to_string(1 + r % 9) + "T10:00:00Z"); break;
            case 3: row.push_back(std::string(static_cast<std::size_t>(5 + (r * 7 + c) % 60), 'x')); break;
            default: row.push_back(r % 2 ? "true" : "false"); break;
            }
        }
        data.push_back(std::move(row));
    }
    return std::make_shared<const DataTable>(std::move(names), std::move(data));
}

struct Grid {
    QWidget window;
    DataTableView* view = new DataTableView(&window);
    Grid() {
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view);
        window.resize(1200, 800);
        window.show();
        QCoreApplication::processEvents();
    }
};

void BM_DataTableFirstPageOfANewTable(benchmark::State& bench) {
    Grid grid;
    const auto base = wideTable(1000, 50);
    for (auto _ : bench) {
        // A new table object, as a recomputed conversion gives.
        auto table = std::make_shared<const DataTable>(*base);
        const auto start = Clock::now();
        grid.view->setTable(std::move(table));
        grid.window.repaint();
        bench.SetIterationTime(since(start) / 1000);
    }
}

// Taking the table alone: its widths, the model reset and the sections.
void BM_DataTableTakesANewTable(benchmark::State& bench) {
    Grid grid;
    const auto base = wideTable(1000, 50);
    for (auto _ : bench) {
        auto table = std::make_shared<const DataTable>(*base);
        const auto start = Clock::now();
        grid.view->setTable(std::move(table));
        bench.SetIterationTime(since(start) / 1000);
        grid.window.repaint();
    }
}

// The part of a new table's first page that reads its cells.
void BM_DataTableWidths(benchmark::State& bench) {
    const auto table = wideTable(1000, 50);
    for (auto _ : bench) benchmark::DoNotOptimize(DataTableText::columnWidths(*table));
}

void BM_DataTableMadeShownAndDrawn(benchmark::State& bench) {
    const auto table = wideTable(1000, 50);
    for (auto _ : bench) {
        const auto start = Clock::now();
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* view = new DataTableView(&window);
        view->setTable(table);
        layout->addWidget(view);
        window.resize(1200, 800);
        window.show();
        // The window is exposed, polished and laid out on the event loop.
        QCoreApplication::processEvents();
        window.repaint();
        bench.SetIterationTime(since(start) / 1000);
    }
}

struct Preview {
    QTemporaryDir dir;
    vantrell::VantrellDefaults defaults{
        std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)};
    OwnedAppModel model = makeAppModel(
        AppModelEnvironment{&defaults, std::filesystem::path(dir.filePath(QStringLiteral("support")).toStdString())});
    Grid grid;

    explicit Preview(const QString& value) {
        grid.view->setTable(DataTable({"value"}, {{value.toStdString()}}));
        ValuePreviewEnvironment environment;
        environment.model = model.get();
        grid.view->valuePreview()->setEnvironment(environment);
        grid.view->setFocus();
        grid.view->selectionModel()->setCurrentIndex(grid.view->model()->index(0, 1),
                                                     QItemSelectionModel::ClearAndSelect);
        QCoreApplication::processEvents();
    }

    void pressSpace() {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(grid.view, &press);
    }
};

void BM_ValuePreviewOpens(benchmark::State& bench) {
    Preview p(QStringLiteral("#3478f6"));
    for (auto _ : bench) {
        const auto start = Clock::now();
        p.pressSpace();
        ValuePreviewPopover* popover = p.grid.view->valuePreview()->popover();
        if (!popover) {
            bench.SkipWithError("no popover");
            return;
        }
        popover->repaint();
        bench.SetIterationTime(since(start) / 1000);
        AppBenchSupport::spinUntil([&] { return !popover->isReading(); }, std::chrono::seconds(5));
        p.grid.view->valuePreview()->dismiss();
        QCoreApplication::processEvents();
    }
}

// From the popover on screen until the preview is laid out and drawn.
void BM_ValuePreviewShowsAMegabyteOfJSON(benchmark::State& bench) {
    Preview p(AppBenchSupport::megabyteJSON());
    for (auto _ : bench) {
        p.pressSpace();
        ValuePreviewPopover* popover = p.grid.view->valuePreview()->popover();
        if (!popover) {
            bench.SkipWithError("no popover");
            return;
        }
        popover->repaint();
        const auto start = Clock::now();
        if (!AppBenchSupport::spinUntil([&] { return !popover->isReading(); }, std::chrono::seconds(10))) {
            bench.SkipWithError("the preview never arrived");
            return;
        }
        popover->repaint();
        bench.SetIterationTime(since(start) / 1000);
        p.grid.view->valuePreview()->dismiss();
        QCoreApplication::processEvents();
    }
}

}  // namespace

BENCHMARK(BM_DataTableFirstPageOfANewTable)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_DataTableTakesANewTable)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_DataTableWidths)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataTableMadeShownAndDrawn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ValuePreviewOpens)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_ValuePreviewShowsAMegabyteOfJSON)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv) { return AppBenchSupport::runBenchmarks(argc, argv); }
