// List comparison of two 100,000-line lists that share half their items:
// plain, with the trimming and case-insensitive keys the pipeline filters and
// the screen's options ask for, with sorting, and with non-ASCII items whose
// keys must be composed. The time should grow linearly with the lines (plus
// the sort).

#include <benchmark/benchmark.h>

#include <string>
#include <utility>

#include "TinkerdeskKit/Support/RandomGenerator.h"
#include "TinkerdeskKit/Text/ListCompareTool.h"

namespace {

using namespace tinkerdesk;

// Items of A get `leadA` before them, items of B `leadB` before and `trailB` after them.
std::pair<std::string, std::string> lists(int lineCount, std::string_view leadA, std::string_view leadB,
                                          std::string_view trailB) {
    SeededGenerator random(11);
    std::string a, b;
    for (int k = 0; k < lineCount; ++k) {
        const std::string item = "Item-" + std::to_string(RandomPick::index(4 * lineCount, random));
        a += std::string(leadA) + item + "\n";
        b += std::string(leadB) + (k % 2 == 0 ? item : "Other-" + std::to_string(k)) + std::string(trailB) + "\n";
    }
    return {std::move(a), std::move(b)};
}

void listCompare(benchmark::State& state, std::string_view leadA, std::string_view leadB, std::string_view trailB,
                 ListCompareOptions options) {
    const int lineCount = static_cast<int>(state.range(0));
    const auto [a, b] = lists(lineCount, leadA, leadB, trailB);
    for (auto _ : state) {
        const ListCompareResult result = ListCompareTool::compare(a, b, options);
        benchmark::DoNotOptimize(result.union_.size());
        state.counters["both"] = static_cast<double>(result.both.size());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 2 * lineCount);
}

BENCHMARK_CAPTURE(listCompare, plain, "", "", "", ListCompareOptions{false, false, false, false})
    ->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(listCompare, trimmedCaseless, "  ", "", "\t", ListCompareOptions{true, true, true, false})
    ->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(listCompare, sorted, "", "", "", ListCompareOptions{false, false, false, true})
    ->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(listCompare, accentedCaseless, "\u00C9T\u00C9-", "\u00E9t\u00E9-", "",
                  ListCompareOptions{true, true, true, false})
    ->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
