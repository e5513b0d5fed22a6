// The regex runner: how close a catastrophic pattern stops to the live
// budget, and the throughput of ordinary finding and replacing over ~1 MB.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "TinkerdeskKit/Text/RegexTemplate.h"
#include "TinkerdeskKit/Text/RegexTool.h"

namespace {

using namespace tinkerdesk;
using RegexTool::RegexBudget;

const std::string& prose() {
    static const std::string text = [] {
        std::string out;
        const std::string piece = "The quick brown fox 2024-05-17 jumps over the lazy dog, caf\xC3\xA9 na\xC3\xAFve.\n";
        while (out.size() < (1 << 20)) out += piece;
        return out;
    }();
    return text;
}

// Wall time of one catastrophic run under RegexBudget::live (0.25 s); the
// counter "seconds" is the longest run seen and must stay below 0.3.
void catastrophicUnderLiveBudget(benchmark::State& state) {
    const std::string subject = std::string(30, 'a') + "b";
    double longest = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto result = RegexTool::run("(a+)+$", {}, subject, RegexBudget::live);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        longest = std::max(longest, seconds);
        if (result || result.error().description() != RegexTool::timedOutMessage) {
            state.SkipWithError("the catastrophic pattern did not time out");
            return;
        }
    }
    state.counters["seconds"] = longest;
}
BENCHMARK(catastrophicUnderLiveBudget)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every word of ~1 MB, all handed to the matching step (no match cap).
void findAllWords(benchmark::State& state) {
    const Regex regex = RegexTool::compile("\\b\\w+\\b", {}).value();
    const RegexBudget budget(60.0, nullptr);
    std::size_t count = 0;
    for (auto _ : state) {
        count = 0;
        auto run = RegexTool::enumerateMatches(regex, prose(), budget, SIZE_MAX, [&](const RegexMatch&) {
            ++count;
            return true;
        });
        benchmark::DoNotOptimize(run);
    }
    state.counters["matches"] = static_cast<double>(count);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * prose().size()));
}
BENCHMARK(findAllWords)->Unit(benchmark::kMillisecond);

// The runner's own path: at most 1000 matches with groups, over the whole text.
void runDates(benchmark::State& state) {
    const RegexBudget budget(60.0, nullptr);
    for (auto _ : state) {
        auto result = RegexTool::run("(\\d{4})-(\\d{2})-(?<day>\\d{2})", {}, prose(), budget);
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * prose().size()));
}
BENCHMARK(runDates)->Unit(benchmark::kMillisecond);

// Replacing every date in ~1 MB through a parsed template.
void replaceDates(benchmark::State& state) {
    const RegexBudget budget(60.0, nullptr);
    for (auto _ : state) {
        auto result = RegexTool::replace("(\\d{4})-(\\d{2})-(\\d{2})", {}, prose(), "$3/$2/$1", budget);
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * prose().size()));
}
BENCHMARK(replaceDates)->Unit(benchmark::kMillisecond);

}  // namespace
