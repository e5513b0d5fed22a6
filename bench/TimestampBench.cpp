// The timestamp engine: one evaluation with the making of its formatter set
// (an epoch number, a date text, an expression), and a batch of 5,000 lines
// of mixed inputs sharing one set.

#include <benchmark/benchmark.h>

#include <string>

#include "TinkerdeskKit/Timestamp/TimestampTool.h"

using namespace tinkerdesk;

namespace {

const TimestampInstant kNow = timestampInstant(1715769000);

// If the zone can't be found, the benchmarks still run, but in UTC.
TimeZone berlin() { return TimeZone::named("Europe/Berlin").value_or(TimeZone::utc()); }

void evaluateOnce(benchmark::State& state, const char* text) {
    // The zone is looked up once, before timing starts, so the loop measures the evaluation alone.
    const TimeZone zone = berlin();
    for (auto _ : state) {
        auto evaluation = TimestampTool::evaluate(text, EpochInterpretation::autoUnix, kNow, zone);
        benchmark::DoNotOptimize(evaluation);
    }
}

void BM_EvaluateNumber(benchmark::State& state) { evaluateOnce(state, "1700000000"); }
void BM_EvaluateDateText(benchmark::State& state) { evaluateOnce(state, "Tue, 14 Nov 2023 22:13:20 +0100"); }
void BM_EvaluateExpression(benchmark::State& state) { evaluateOnce(state, "2024-03-01 12:00 - 1d"); }

std::string mixedLines(int count) {
    const char* kinds[] = {"1700000000", "1700000000123", "2024-03-01 12:00", "now + 90m", "2023-11-14T22:13:20.500Z", "hello"};
    std::string text;
    for (int i = 0; i < count; ++i) {
        // The 6 must match the number of entries in kinds: a larger value would read past the
        // array, a smaller one would leave entries out. For 5,000 lines the first two kinds appear
        // 834 times and the others 833.
        text += kinds[i % 6];
        text += '\n';
    }
    return text;
}

void BM_Batch5000Mixed(benchmark::State& state) {
    const TimeZone zone = berlin();
    const std::string text = mixedLines(5000);
    for (auto _ : state) {
        auto batch = TimestampTool::batch(text, EpochInterpretation::autoUnix, kNow, zone);
        benchmark::DoNotOptimize(batch);
    }
}

void BM_Batch5000Numbers(benchmark::State& state) {
    const TimeZone zone = berlin();
    std::string text;
    // The sum is computed as int. The last line is 1700000000 + 4999 * 3607 = 1718031393, which
    // fits in 32 bits; beyond about 124,000 lines it would overflow.
    for (int i = 0; i < 5000; ++i) text += std::to_string(1700000000 + i * 3607) + "\n";
    for (auto _ : state) {
        auto batch = TimestampTool::batch(text, EpochInterpretation::autoUnix, kNow, zone);
        benchmark::DoNotOptimize(batch);
    }
}

}  // namespace

BENCHMARK(BM_EvaluateNumber)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EvaluateDateText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EvaluateExpression)->Unit(benchmark::kMicrosecond);
// The time reported for a batch covers all 5,000 lines, so 1 ms here means 0.2 µs a line.
BENCHMARK(BM_Batch5000Mixed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Batch5000Numbers)->Unit(benchmark::kMillisecond);
