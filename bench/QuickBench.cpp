// The quick panel's auto-detect and the instant transform run on whatever the
// clipboard holds. Goal: at most 20 ms each on 1,000,000 bytes of JSON, both
// compact (formatted on the way) and pretty (minified or formatted).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

#include "BenchSupport.h"
#include "TinkerdeskKit/Quick/InstantTransform.h"
#include "TinkerdeskKit/Quick/QuickRunner.h"

using namespace tinkerdesk;

namespace {

// Times auto-detect and the instant transform on the same JSON, once compact and once pretty.
// Text, instant and zone are fixed before the loop, so repeated runs do the same work. A run
// without a result is reported as an error.
constexpr std::size_t size = 1'000'000;
const std::chrono::system_clock::time_point now{std::chrono::seconds(1'767'225'600)};

const char* words[] = {"the", "quick", "brown", "fox", "jumps", "over", "a", "lazy", "dog", "while", "it", "rains"};

// Array elements from the generator until the next one would pass the size.
std::string jsonArray(bool pretty) {
    std::uint32_t seed = 7;
    const std::string head = pretty ? "[\n" : "[";
    // Each generated element ends in a comma, so an empty object closes the array legally.
    const std::string tail = pretty ? "  {}\n]" : "{}]";
    std::string out = head;
    while (true) {
        const std::string id = std::to_string(BenchSupport::nextRandom(seed) % 1000);
        const std::string name = words[BenchSupport::nextRandom(seed) % std::size(words)];
        // Both forms draw the same elements in the same order, but id 5 with "fox" takes 22 bytes
        // compact and 40 pretty, so the compact text holds more of them.
        const std::string next = pretty ? "  {\n    \"id\": " + id + ",\n    \"name\": \"" + name + "\"\n  },\n"
                                        : "{\"id\":" + id + ",\"name\":\"" + name + "\"},";
        // Counting the tail here keeps the finished text within the size.
        if (out.size() + next.size() + tail.size() > size) break;
        out += next;
    }
    return out + tail;
}

void evaluateAuto(benchmark::State& state, bool pretty) {
    // Sets the process's zone to match the one passed in, so code that reads local time gives the
    // same answer on each machine.
    setenv("TZ", "UTC", 1);
    const std::string text = jsonArray(pretty);
    const TimeZone zone = TimeZone::utc();
    for (auto _ : state) {
        auto evaluation = QuickRunner::evaluate(QuickAction::autoDetect, text, QuickRunner::liveInputLimit, now, zone);
        if (!evaluation.result()) state.SkipWithError("auto-detect gave no result");
        benchmark::DoNotOptimize(evaluation);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void instantRun(benchmark::State& state, bool pretty) {
    setenv("TZ", "UTC", 1);
    const std::string text = jsonArray(pretty);
    const TimeZone zone = TimeZone::utc();
    for (auto _ : state) {
        // No action is named here, unlike in evaluateAuto; the transform is picked from the text
        // itself, and an empty result means none applied.
        auto result = InstantTransform::run(text, now, zone);
        if (!result) state.SkipWithError("no instant transform");
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

}  // namespace

BENCHMARK_CAPTURE(evaluateAuto, compactJSON, false)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK_CAPTURE(evaluateAuto, prettyJSON, true)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK_CAPTURE(instantRun, compactJSON, false)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK_CAPTURE(instantRun, prettyJSON, true)->Unit(benchmark::kMillisecond)->MinTime(0.5);
