// The JSON tree browser's model paths as the user meets them:
//
// - Reload: a new document of 60,000 nodes is fed to the tree model, the
//   outline's item model is reset with new nodes and the expansion to apply
//   is worked out (the default two levels for the first document, the kept
//   expansion filtered against the new one after that). Measured with the
//   plan alone and with the plan applied to a real tree view.
// - Find: a query over a document of 200,000 nodes, from the start of the
//   search to the hits landing in the model on the GUI thread, and the core
//   search alone.
//
// Run with QT_QPA_PLATFORM=offscreen; the figures are wall-clock times.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QTreeView>

#include <chrono>
#include <memory>
#include <string>

#include "Tinkerdesk/JSONFormatter/JSONOutlineItemModel.h"
#include "Tinkerdesk/JSONFormatter/JSONTreeModel.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "TinkerdeskKit/JSON/JSONParser.h"

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;

// A stock list: each item is 11 nodes (the object, four scalars, a tags
// array of two and a stock object of two). salt changes the names, so two
// documents differ in every name.
constexpr std::int64_t nodesPerItem = 11;

// The most items whose list (with its root) has at most nodes nodes.
constexpr std::int64_t itemsFor(std::int64_t nodes) { return (nodes - 1) / nodesPerItem; }
JSONValue stockList(std::int64_t items, int salt) {
    std::string json = "[";
    for (std::int64_t i = 0; i < items; ++i) {
        if (i) json += ',';
        const std::string n = std::to_string(i);
        json += R"({"id":)" + n + R"(,"name":"item )" + n + "-" + std::to_string(salt) + R"(","price":)" +
                std::to_string(i % 997) + R"(.25,"tags":["red","small"],"stock":{"shelf":)" + std::to_string(i % 40) +
                R"(,"active":)" + (i % 3 ? "true" : "false") + R"(},"note":"Crème brûlée"})";
    }
    json += "]";
    auto parsed = JSONTool::parse(json);
    return parsed.has_value() ? *parsed : JSONValue();
}

// Runs the event loop until done() holds; false after 10 s.
template <class Done>
bool spinUntil(Done done) {
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    QTimer tick;
    tick.start(100);
    while (!done()) {
        if (Clock::now() > deadline) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// The outline's coordinator, reduced to what a reload does.
class BenchDriver final : public QObject, public JSONOutlineDriver {
public:
    BenchDriver(JSONOutlineItemModel& items, QTreeView* view) : items_(items), view_(view) {
        if (view_) {
            view_->setModel(&items);
            connect(view_, &QTreeView::expanded, this, [this](const QModelIndex& i) { items_.noteExpanded(i); });
        }
    }
    void reload() override {
        const JSONOutlineItemModel::ReloadPlan plan = items_.reload();
        if (view_) {
            for (const JSONIndexPath& path : plan.expand) view_->expand(items_.index(path));
        }
        // An update in place leaves the open rows open and plans only the
        // ones to reopen: the kept expansion is what must survive.
        expandedRows = items_.expanded().size();
    }
    void refreshVisibleRows() override {}
    void reveal(const JSONIndexPath&) override {}
    void expandAll() override {}
    void collapseAll() override {}
    void focusOutline() override {}

    std::size_t expandedRows = 0;

private:
    JSONOutlineItemModel& items_;
    QTreeView* view_;
};

void reload(benchmark::State& bench, bool withView) {
    // Just under the default expansion's limit, so the first document opens
    // its two levels and every later one restores them.
    constexpr std::int64_t itemCount = itemsFor(JSONOutlineItemModel::defaultExpansionNodeLimit);
    const JSONValue documents[2] = {stockList(itemCount, 0), stockList(itemCount, 1)};
    const auto nodes = static_cast<std::int64_t>(documents[0].nodeCount());
    LiveComputePool pool;
    JSONTreeModel tree{pool, std::chrono::milliseconds(150)};
    JSONOutlineItemModel items{tree};
    std::unique_ptr<QTreeView> view = withView ? std::make_unique<QTreeView>() : nullptr;
    BenchDriver driver{items, view.get()};
    tree.setDriver(&driver);
    tree.update(documents[0], nodes, false);  // the default expansion
    const std::size_t opened = driver.expandedRows;
    int next = 1;
    for (auto _ : bench) {
        const auto start = Clock::now();
        tree.update(documents[next], nodes, false);
        bench.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        next = 1 - next;
    }
    if (driver.expandedRows != opened) bench.SkipWithError("the expansion was not kept");
    bench.counters["nodes"] = static_cast<double>(nodes);
    bench.counters["expanded"] = static_cast<double>(driver.expandedRows);
    tree.setDriver(nullptr);
    pool.waitForDone();
}

void BM_Reload60kNodes_Plan(benchmark::State& bench) { reload(bench, false); }
void BM_Reload60kNodes_TreeView(benchmark::State& bench) { reload(bench, true); }

const JSONValue& searchDocument() {
    static const JSONValue document = stockList(itemsFor(200000) + 1, 0);  // just over 200,000 nodes
    return document;
}

void find(benchmark::State& bench, const QString& query) {
    const JSONValue& document = searchDocument();
    const auto nodes = static_cast<std::int64_t>(document.nodeCount());
    LiveComputePool pool;
    JSONTreeModel tree{pool, std::chrono::milliseconds(150)};
    tree.update(document, nodes, false);
    tree.setQuery(query);
    for (auto _ : bench) {
        const auto start = Clock::now();
        tree.scheduleSearch(true);  // as a rebuild does: no typing delay
        if (!spinUntil([&] { return !tree.searching(); })) {
            bench.SkipWithError("no result");
            return;
        }
        bench.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    bench.counters["nodes"] = static_cast<double>(nodes);
    bench.counters["hits"] = static_cast<double>(tree.hits().size());
    pool.waitForDone();
}

void BM_Find200kNodes_FewHits(benchmark::State& bench) { find(bench, QStringLiteral("ITEM 1818")); }
void BM_Find200kNodes_Diacritics(benchmark::State& bench) { find(bench, QStringLiteral("brulee")); }
void BM_Find200kNodes_NoHits(benchmark::State& bench) { find(bench, QStringLiteral("zzz")); }

void BM_CoreSearch200kNodes(benchmark::State& bench) {
    const JSONValue& document = searchDocument();
    std::size_t hits = 0;
    for (auto _ : bench) {
        const JSONTreeSearchResult result = JSONTreeSearch::search("item 1818", document);
        hits = result.hits.size();
        benchmark::DoNotOptimize(hits);
    }
    bench.counters["hits"] = static_cast<double>(hits);
}

}  // namespace

BENCHMARK(BM_Reload60kNodes_Plan)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Reload60kNodes_TreeView)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Find200kNodes_FewHits)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Find200kNodes_Diacritics)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Find200kNodes_NoHits)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_CoreSearch200kNodes)->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
