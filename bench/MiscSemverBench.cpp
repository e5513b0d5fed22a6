// The semantic version tool's analysis: 10,000 versions parsed, sorted by
// precedence and tested against a caret range, as the screen does per edit.

#include <benchmark/benchmark.h>

#include <string>

#include "TinkerdeskKit/Misc/MiscSemver.h"

using namespace tinkerdesk;

namespace {

// Builds a repeatable list of versions, one per line, and times its analysis against a caret
// range; a second benchmark times reading a compound range alone. The fixed starting state makes
// each run sort and test the same list.
std::string versionList(int count) {
    std::string list;
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < count; ++i) {
        // These steps never turn a non-zero state into zero. A zero start would stay zero and make
        // each line "0.0.0-rc.0".
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        list += std::to_string(state % 4) + "." + std::to_string((state >> 8) % 20) + "." +
                std::to_string((state >> 16) % 50);
        // About one version in ten gets a pre-release tag, rc.0 to rc.4.
        if ((state >> 24) % 10 == 0) list += "-rc." + std::to_string((state >> 32) % 5);
        list += '\n';
    }
    return list;
}

void BM_AnalyzeAgainstCaret(benchmark::State& state) {
    const std::string list = versionList(10'000);
    for (auto _ : state) {
        SemverTool::ListResult r = SemverTool::analyze(list, "^1.2.3", SemverRangeFlavor::npm, false, false);
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * list.size()));
}
BENCHMARK(BM_AnalyzeAgainstCaret)->Unit(benchmark::kMillisecond);

void BM_ParseRange(benchmark::State& state) {
    for (auto _ : state) {
        auto r = SemverTool::parseRange(">= 1.2.3 < 2 || ~1.4 || 3.x - 4.1.2 || ^0.0.3-beta.1", SemverRangeFlavor::npm);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ParseRange);

}  // namespace
