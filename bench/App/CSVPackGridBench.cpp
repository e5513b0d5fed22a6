// The CSV pack grid over a table of 1,000,000 rows × 20 columns, as the user
// meets it: a new table with a new header (columns rebuilt, widths from the
// first 200 rows, first page painted), the same until every row is in (the
// rows come in batches), a new table under the same header (a row reload
// that keeps the columns), a page scrolled and painted, and a
// redraw that hands the grid the same table again. The grid holds the shared
// table; nothing is copied per row. Two wide shapes, 1 row × 50,000 columns
// and 10,000 rows × 2,000 columns, are given and painted, and scrolled a page
// sideways, where columns past the first screen are measured on arrival.
// A full page of a table of 40 columns of numbers, words and long texts
// (cut with "…", of about 120 characters or of 20,000) is painted with all 40 columns and 40 rows in view, which
// is what the cells' drawing costs.
//
// Run with QT_QPA_PLATFORM=offscreen; the figures are wall-clock times.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "AppBenchSupport.h"
#include "Tinkerdesk/CSVPack/CSVPackTableView.h"

namespace {

using namespace tinkerdesk;

std::shared_ptr<const CSVPackTable> bigTable(int salt) {
    CSVPackTable table;
    for (int c = 0; c < 20; ++c) table.header.push_back("column_" + std::to_string(c) + "_" + std::to_string(salt));
    table.rows.reserve(1'000'000);
    CSVPackRowBuilder row;
    for (int r = 0; r < 1'000'000; ++r) {
        for (int c = 0; c < 20; ++c) row.add(std::to_string(r * 31 + c));
        table.rows.push_back(row.take());
    }
    return std::make_shared<const CSVPackTable>(std::move(table));
}

const std::shared_ptr<const CSVPackTable>& tableA() {
    static const auto table = bigTable(0);
    return table;
}
const std::shared_ptr<const CSVPackTable>& tableB() {
    static const auto table = bigTable(1);
    return table;
}

struct ShownGrid {
    CSVPackTableView grid;
    ShownGrid() {
        // The tables are made before any timing starts.
        tableA();
        tableB();
        grid.resize(1000, 700);
        grid.show();
        // Until the window is exposed a repaint paints nothing.
        AppBenchSupport::spinUntil([this] { return grid.windowHandle() && grid.windowHandle()->isExposed(); },
                                   std::chrono::seconds(10));
        QCoreApplication::processEvents();
    }
    void paint() { grid.viewport()->repaint(); }
};

void BM_CSVGridNewHeaderFirstPage(benchmark::State& state) {
    ShownGrid shown;
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        shown.grid.update({flip ? tableA() : tableB(), nullptr, std::nullopt, 0, "Result table"});
        shown.paint();
    }
}
BENCHMARK(BM_CSVGridNewHeaderFirstPage)->Unit(benchmark::kMillisecond);

// A new table until every row is in the views and painted: the first batch
// comes with the update, the others one per turn of the event loop. The
// longest turn is what the user could feel.
void BM_CSVGridNewHeaderAllRows(benchmark::State& state) {
    ShownGrid shown;
    bool flip = false;
    double longest = 0;
    double turns = 0;
    for (auto _ : state) {
        flip = !flip;
        const auto start = std::chrono::steady_clock::now();
        shown.grid.update({flip ? tableA() : tableB(), nullptr, std::nullopt, 0, "Result table"});
        shown.paint();
        auto turnStart = std::chrono::steady_clock::now();
        longest = std::max(longest, std::chrono::duration<double, std::milli>(turnStart - start).count());
        while (!shown.grid.tableModel()->allRowsShown()) {
            QCoreApplication::processEvents();
            const auto now = std::chrono::steady_clock::now();
            longest = std::max(longest, std::chrono::duration<double, std::milli>(now - turnStart).count());
            turnStart = now;
            ++turns;
        }
        // The last batch's layout and paint.
        QCoreApplication::processEvents();
        longest = std::max(
            longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - turnStart).count());
    }
    state.counters["longest_turn_ms"] = longest;
    state.counters["turns"] = turns / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CSVGridNewHeaderAllRows)->Unit(benchmark::kMillisecond);

// The same without painting: what the model and the header views cost.
void BM_CSVGridNewHeaderUpdateOnly(benchmark::State& state) {
    ShownGrid shown;
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        shown.grid.update({flip ? tableA() : tableB(), nullptr, std::nullopt, 0, "Result table"});
    }
}
BENCHMARK(BM_CSVGridNewHeaderUpdateOnly)->Unit(benchmark::kMillisecond);

void BM_CSVGridModelResetOnly(benchmark::State& state) {
    CSVPackTableModel model;
    tableA();
    tableB();
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        model.setTable(flip ? tableA() : tableB(), nullptr);
    }
}
BENCHMARK(BM_CSVGridModelResetOnly)->Unit(benchmark::kMillisecond);

void BM_CSVGridRowReloadSameHeader(benchmark::State& state) {
    ShownGrid shown;
    const auto other = std::make_shared<const CSVPackTable>(*tableA());
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        shown.grid.update({flip ? tableA() : other, nullptr, std::nullopt, 0, "Result table"});
        shown.paint();
    }
}
BENCHMARK(BM_CSVGridRowReloadSameHeader)->Unit(benchmark::kMillisecond);

void BM_CSVGridScrollPage(benchmark::State& state) {
    ShownGrid shown;
    shown.grid.update({tableA(), nullptr, std::nullopt, 0, "Result table"});
    // The view lays its rows out (and sets its scroll range) from the event
    // loop after a new model.
    QCoreApplication::processEvents();
    QScrollBar* bar = shown.grid.verticalScrollBar();
    if (bar->maximum() <= 0) {
        state.SkipWithError("the grid has no scroll range");
        return;
    }
    int position = 0;
    for (auto _ : state) {
        position = (position + bar->pageStep()) % bar->maximum();
        bar->setValue(position);
        shown.paint();
    }
}
BENCHMARK(BM_CSVGridScrollPage)->Unit(benchmark::kMillisecond);

void BM_CSVGridSameTable(benchmark::State& state) {
    ShownGrid shown;
    const CSVPackTableView::Value value{tableA(), nullptr, std::nullopt, 0, "Result table"};
    shown.grid.update(value);
    for (auto _ : state) shown.grid.update(value);
}
BENCHMARK(BM_CSVGridSameTable)->Unit(benchmark::kMicrosecond);

std::shared_ptr<const CSVPackTable> shapedTable(int rows, int columns, int salt) {
    CSVPackTable table;
    table.header.reserve(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c) table.header.push_back("c" + std::to_string(c) + "_" + std::to_string(salt));
    table.rows.reserve(static_cast<std::size_t>(rows));
    CSVPackRowBuilder row;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) row.add(std::to_string(r + c));
        table.rows.push_back(row.take());
    }
    return std::make_shared<const CSVPackTable>(std::move(table));
}

// A wide table given under a new header and its first page painted, flipping
// between two headers so every round rebuilds the columns.
void BM_CSVGridWideFirstPage(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const int columns = static_cast<int>(state.range(1));
    const auto a = shapedTable(rows, columns, 0);
    const auto b = shapedTable(rows, columns, 1);
    ShownGrid shown;
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        shown.grid.update({flip ? a : b, nullptr, std::nullopt, 0, "Result table"});
        shown.paint();
    }
}
BENCHMARK(BM_CSVGridWideFirstPage)->Args({1, 50'000})->Args({10'000, 2'000})->Unit(benchmark::kMillisecond);

void BM_CSVGridWideScrollSideways(benchmark::State& state) {
    const auto table = shapedTable(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 0);
    ShownGrid shown;
    shown.grid.update({table, nullptr, std::nullopt, 0, "Result table"});
    QCoreApplication::processEvents();
    QScrollBar* bar = shown.grid.horizontalScrollBar();
    if (bar->maximum() <= 0) {
        state.SkipWithError("the grid has no sideways scroll range");
        return;
    }
    int position = 0;
    for (auto _ : state) {
        position = (position + bar->pageStep()) % bar->maximum();
        bar->setValue(position);
        shown.paint();
    }
}
BENCHMARK(BM_CSVGridWideScrollSideways)->Args({1, 50'000})->Args({10'000, 2'000})->Unit(benchmark::kMillisecond);

// Numbers, short words, sentences and texts longer than their column can
// show, by column, so every page mixes them as an export does.
std::shared_ptr<const CSVPackTable> mixedTable(int rows, int columns, std::size_t longLength) {
    static const char* const words[] = {"alpha", "Bravo", "charlie", "Delta team", "echo", "foxtrot golf"};
    CSVPackTable table;
    for (int c = 0; c < columns; ++c) table.header.push_back("field_" + std::to_string(c));
    table.rows.reserve(static_cast<std::size_t>(rows));
    CSVPackRowBuilder row;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const int k = r * 7 + c * 13;
            switch (c % 4) {
                case 0: row.add(std::to_string(k * 1'234) + "." + std::to_string(k % 100)); break;
                case 1: row.add(words[k % 6]); break;
                case 2: row.add(std::string(words[k % 6]) + " and " + words[(k + 1) % 6] + " " + std::to_string(k)); break;
                default: {
                    std::string text = "A description far longer than any column shows, row " + std::to_string(r) +
                                       ", which the grid cuts short with an ellipsis at its column's edge";
                    while (text.size() < longLength) text += " and more of it";
                    row.add(text);
                }
            }
        }
        table.rows.push_back(row.take());
    }
    return std::make_shared<const CSVPackTable>(std::move(table));
}

void BM_CSVGridPaintFullPage(benchmark::State& state) {
    constexpr int columns = 40;
    constexpr int rows = 40;
    const auto table = mixedTable(60, columns, static_cast<std::size_t>(state.range(0)));
    ShownGrid shown;
    shown.grid.update({table, nullptr, std::nullopt, 0, "Result table"});
    QCoreApplication::processEvents();
    // Room for every column and 40 rows, the scroll bars off.
    shown.grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    shown.grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    shown.grid.resize(shown.grid.horizontalHeader()->length(),
                      shown.grid.horizontalHeader()->height() + rows * CSVPackGrid::rowHeight);
    QCoreApplication::processEvents();
    const QModelIndex last = shown.grid.indexAt(
        QPoint(shown.grid.viewport()->width() - 1, shown.grid.viewport()->height() - 1));
    if (last.row() != rows - 1 || last.column() != columns) {
        state.SkipWithError("the page does not show 40 columns and 40 rows");
        return;
    }
    for (auto _ : state) shown.paint();
    state.counters["cells"] = rows * (columns + 1);
}
// The long cells of about 120 characters, then of 20,000 (a pasted document in one field).
BENCHMARK(BM_CSVGridPaintFullPage)->Arg(0)->Arg(20'000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return tinkerdesk::AppBenchSupport::runBenchmarks(argc, argv); }
