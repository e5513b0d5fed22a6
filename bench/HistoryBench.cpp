// The input history at its limits: recording into a full history (122 tools
// × 30 entries within 4,000,000 bytes) and loading and saving the 4 MB file
// that holds it.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "TinkerdeskKit/History/HistoryState.h"

namespace {

using namespace tinkerdesk;

// Fills a history close to its byte limit, then times adding to it, saving it and loading it back.
// Entry times are offsets from this fixed date rather than the clock, so each run builds the same
// history. The save and load benchmarks share one path and each removes its folder when done.
const HistoryDate start{std::chrono::seconds(1'767'225'600)};

HistoryState fullHistory() {
    HistoryState state;
    // With 122 tools this is 4,000,000 / 3,660 = 1,092, less 16, so 1,076 bytes an entry and
    // 3,938,160 in all, just under the limit.
    const std::size_t perEntry = 4'000'000 / (toolCount * 30) - 16;
    int n = 0;
    for (int round = 0; round < 30; ++round) {
        for (const Tool tool : allTools()) {
            std::string input = "entry " + std::to_string(n) + " ";
            input.resize(perEntry, static_cast<char>('a' + n % 26));
            state.record(tool, input, std::nullopt, true, HistoryPolicy::standard, start + std::chrono::seconds(200 * n),
                         {});
            ++n;
        }
    }
    return state;
}

void BM_HistoryRecordIntoFull(benchmark::State& bench) {
    HistoryState state = fullHistory();
    int n = 0;
    for (auto _ : bench) {
        const std::string input = "a new input " + std::to_string(n);
        // The filled entries end at 3,659 × 200 = 731,800 seconds, so an offset from 1,000,000
        // makes each new one the newest.
        benchmark::DoNotOptimize(state.record(Tool::json, input, std::nullopt, true, HistoryPolicy::standard,
                                              start + std::chrono::seconds(1'000'000 + 200 * n), {}));
        ++n;
    }
}
BENCHMARK(BM_HistoryRecordIntoFull)->Unit(benchmark::kMicrosecond);

std::filesystem::path benchFile() {
    return std::filesystem::temp_directory_path() / ("tinkerdesk-history-bench-" + std::to_string(::getpid())) /
           HistoryState::fileName;
}

void BM_HistorySave4MB(benchmark::State& bench) {
    const HistoryState state = fullHistory();
    const auto file = benchFile();
    for (auto _ : bench) benchmark::DoNotOptimize(state.save(file));
    // Must come before the folder is removed, since file_size throws when the file is missing.
    bench.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_HistorySave4MB)->Unit(benchmark::kMillisecond);

void BM_HistoryLoad4MB(benchmark::State& bench) {
    const auto file = benchFile();
    (void)fullHistory().save(file);
    // This is 732,000 seconds after the start, 200 past the last entry, so no entry lies in the
    // future as long as there are 122 tools.
    const HistoryDate now = start + std::chrono::seconds(200 * 122 * 30);
    for (auto _ : bench) benchmark::DoNotOptimize(HistoryState::load(file, HistoryPolicy::standard, now));
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_HistoryLoad4MB)->Unit(benchmark::kMillisecond);

}  // namespace
