// Comparison of two 2,000-element arrays of small objects that differ in a
// few dozen places spread over the whole array, so the common prefix and
// suffix are short and the middles are aligned by the full 2,000 × 2,000 table.

#include <benchmark/benchmark.h>

#include <string>

#include "TinkerdeskKit/JSON/JSONCompare.h"
#include "TinkerdeskKit/JSON/JSONParser.h"

using namespace tinkerdesk;

namespace {

std::string element(int i, int version) {
    std::string text = "{\"id\":" + std::to_string(i) + ",\"name\":\"item " + std::to_string(i) +
                       "\",\"price\":" + std::to_string(i % 97) + ".5,\"tags\":[\"a\",\"b\"],\"active\":" +
                       (i % 3 == 0 ? "true" : "false");
    if (version > 0) text += ",\"rev\":" + std::to_string(version);
    return text + "}";
}

// The left array has elements 0 … 1999. The right one changes every 50th
// element, drops every 199th and inserts a new element after every 211th.
std::pair<std::string, std::string> documents() {
    std::string left = "[";
    std::string right = "[";
    for (int i = 0; i < 2000; ++i) {
        left += (i ? "," : "") + element(i, 0);
        if (i % 199 == 7) continue;
        if (right.size() > 1) right += ",";
        right += element(i, i % 50 == 3 ? 2 : 0);
        if (i % 211 == 5) right += "," + element(100000 + i, 0);
    }
    return {left + "]", right + "]"};
}

const std::pair<std::string, std::string>& texts() {
    static const auto value = documents();
    return value;
}

void BM_CompareTexts(benchmark::State& state, JSONPatchOutput output) {
    const auto& [left, right] = texts();
    std::int64_t changes = 0;
    for (auto _ : state) {
        JSONCompareOutcome outcome = JSONPatch::compare(left, right, output);
        changes = outcome.changeCount;
        benchmark::DoNotOptimize(outcome);
    }
    state.counters["changes"] = static_cast<double>(changes);
}

void BM_ChangesOfValues(benchmark::State& state) {
    const JSONValue left = JSONTool::parse(texts().first).value();
    const JSONValue right = JSONTool::parse(texts().second).value();
    for (auto _ : state) {
        auto found = JSONPatch::changes(left, right);
        benchmark::DoNotOptimize(found);
    }
}

}  // namespace

BENCHMARK_CAPTURE(BM_CompareTexts, changes, JSONPatchOutput::changes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CompareTexts, jsonPatch, JSONPatchOutput::jsonPatch)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CompareTexts, mergePatch, JSONPatchOutput::mergePatch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChangesOfValues)->Unit(benchmark::kMillisecond);
