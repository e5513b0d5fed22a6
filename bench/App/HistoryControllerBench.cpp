// The input history as the GUI thread pays for it (wall-clock; run with
// QT_QPA_PLATFORM=offscreen), over a full history: 122 tools × 30 entries,
// 4 MB of inputs, in a file of the benchmark's own:
// - a settled input recorded into it, with its session input (goal: 2 ms);
// - the hand-off of the delayed save, whose copy of the state is made on the
//   GUI thread before the write queue takes it (counted with the capture
//   against the same 2 ms);
// - a 64 MB input settling, refused without being converted (goal: 1 ms);
// - the synchronous write at quit (goal: 30 ms);
// - the popover of a tool with 30 recent and 200 pinned entries, from the
//   click until its first frame is drawn (goal: 16 ms).

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"

#include <QTemporaryDir>
#include <QToolButton>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/History/HistoryController.h"
#include "Tinkerdesk/History/HistoryList.h"
#include "Tinkerdesk/ToolInputRegistry.h"
#include "TinkerdeskKit/Catalog/ToolCatalog.h"
#include "VantrellUI/VantrellDefaults.h"

namespace {

using namespace tinkerdesk;
using tinkerdesk::AppBenchSupport::msSince;
using Clock = std::chrono::steady_clock;

const HistoryDate benchNow = HistoryDate(std::chrono::seconds(1'800'000'000));

// A line of JSON-ish text of about the given size, different for each seed.
std::string input(int seed, std::size_t bytes) {
    std::string text = "{\"seed\": " + std::to_string(seed) + ", \"data\": \"";
    while (text.size() + 2 < bytes) text.push_back(static_cast<char>('a' + (seed + text.size()) % 26));
    return text + "\"}";
}

struct FullHistory {
    QTemporaryDir dir;
    std::unique_ptr<vantrell::VantrellDefaults> defaults = std::make_unique<vantrell::VantrellDefaults>(
        std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat));
    OwnedAppModel model;
    std::unique_ptr<HistoryController> history;
    HistoryDate clock = benchNow;

    // entriesPerTool unpinned entries of every tool, sized so the whole
    // history stays just inside the policy's 4 MB; pinned extra pins of json.
    FullHistory(int entriesPerTool = 30, int pinned = 0) {
        HistoryState state;
        const std::size_t tools = toolCount;
        const std::size_t each = (HistoryPolicy::standard.maxTotalBytes - 200'000) / (tools * entriesPerTool);
        int seed = 0;
        for (const Tool tool : allTools()) {
            for (int i = 0; i < entriesPerTool; ++i) {
                state.entries.emplace_back(UUID::random(), tool, input(++seed, each), benchNow - std::chrono::minutes(i + 1));
            }
        }
        for (int i = 0; i < pinned; ++i)
            state.entries.emplace_back(UUID::random(), Tool::json, input(++seed, 200), benchNow - std::chrono::hours(i + 1),
                                       std::nullopt, true, i % 3 == 0 ? std::optional<std::string>("Pinned " + std::to_string(i)) : std::nullopt);
        const std::filesystem::path file = std::filesystem::path(dir.filePath(QStringLiteral("history.json")).toStdString());
        (void)state.save(file);

        model = makeAppModel(AppModelEnvironment{defaults.get(), dir.filePath(QStringLiteral("support")).toStdString()});
        HistoryEnvironment environment;
        environment.defaults = defaults.get();
        environment.file = file;
        environment.now = [this] { return clock; };
        environment.isConcealed = [](const QString&) { return false; };
        environment.waitsForRecipeWrites = false;
        history = std::make_unique<HistoryController>(environment);
        history->attach(*model);
    }
};

void BM_HistorySettledCaptureIntoFullHistory(benchmark::State& bench) {
    FullHistory full;
    if (full.history->state().entries.size() < toolCount * 29) {
        bench.SkipWithError("the history is not full");
        return;
    }
    int seed = 1'000'000;
    std::vector<double> captures;
    std::vector<double> handOffs;
    for (auto _ : bench) {
        ToolInputRegistry::write(*full.model, Tool::slugify, QString::fromStdString(input(++seed, 1'000)));
        full.clock += std::chrono::seconds(3);
        const auto from = Clock::now();
        full.history->settleNow(Tool::slugify);
        captures.push_back(msSince(from));
        const auto saveFrom = Clock::now();
        full.history->saveNow();
        handOffs.push_back(msSince(saveFrom));
        bench.SetIterationTime((captures.back() + handOffs.back()) / 1000);
        full.history->waitForWrites();
    }
    std::sort(captures.begin(), captures.end());
    std::sort(handOffs.begin(), handOffs.end());
    bench.counters["capture_median_ms"] = captures[captures.size() / 2];
    bench.counters["handoff_median_ms"] = handOffs[handOffs.size() / 2];
    bench.counters["handoff_worst_ms"] = handOffs.back();
    bench.counters["entries"] = static_cast<double>(full.history->state().entries.size());
}

void BM_HistoryHugeInputSettles(benchmark::State& bench) {
    FullHistory full(1);
    const QString huge(64 * 1024 * 1024 / 2, QLatin1Char('x'));  // 64 MB of UTF-16
    ToolInputRegistry::write(*full.model, Tool::slugify, huge);
    for (auto _ : bench) {
        ToolInputRegistry::write(*full.model, Tool::slugify, huge + QLatin1Char(' '));
        const auto from = Clock::now();
        full.history->settleNow(Tool::slugify);
        bench.SetIterationTime(msSince(from) / 1000);
    }
}

void BM_HistoryWriteAtQuit(benchmark::State& bench) {
    FullHistory full;
    int seed = 2'000'000;
    for (auto _ : bench) {
        ToolInputRegistry::write(*full.model, Tool::slugify, QString::fromStdString(input(++seed, 1'000)));
        full.clock += std::chrono::seconds(3);
        full.history->settleNow(Tool::slugify);
        const auto from = Clock::now();
        full.history->applicationWillTerminate();
        bench.SetIterationTime(msSince(from) / 1000);
    }
    std::error_code error;
    bench.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(full.history->fileLocation(), error)) / 1e6;
}

void BM_HistoryPopoverOpens(benchmark::State& bench) {
    FullHistory full(30, 200);
    QWidget window;
    window.resize(900, 600);
    auto* anchor = new QToolButton(&window);
    anchor->move(600, 10);
    window.show();
    QCoreApplication::processEvents();
    for (auto _ : bench) {
        const auto from = Clock::now();
        auto* popover = new HistoryPopover(Tool::json, *full.history, &window);
        popover->popUp(anchor);
        benchmark::DoNotOptimize(popover->grab());
        bench.SetIterationTime(msSince(from) / 1000);
        popover->close();
        QCoreApplication::processEvents();
    }
    bench.counters["rows"] = static_cast<double>(full.history->state().pinnedEntries(Tool::json).size() +
                                                 full.history->state().recentEntries(Tool::json).size());
}

}  // namespace

BENCHMARK(BM_HistorySettledCaptureIntoFullHistory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_HistoryHugeInputSettles)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_HistoryWriteAtQuit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_HistoryPopoverOpens)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

int main(int argc, char** argv) { return tinkerdesk::AppBenchSupport::runBenchmarks(argc, argv); }
