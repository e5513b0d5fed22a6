// JSONPath evaluation speed over a generated 2 MB document of records (the
// size limit of the JSONPath screen). The document is parsed once; the
// benchmarks time query() alone, and run() with its parse for comparison.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONPathTool.h"

using namespace tinkerdesk;

namespace {

// A deterministic document of just under maxBytes bytes.
std::string generate(std::size_t maxBytes) {
    // Closes the records array, the store object and the root, in that order. Its length is
    // reserved in the size test below.
    const std::string closing = "]}}";
    std::string out = "{\"store\":{\"records\":[";
    std::uint32_t seed = 2024;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    // Has no condition of its own; the size test near the end of the body is the way out.
    for (int k = 0;; ++k) {
        // The comma belongs to the record it precedes, so a record that no longer fits is dropped
        // together with its comma and none is left before the closing bracket.
        std::string record = k > 0 ? "," : "";
        record += "{\"id\":" + std::to_string(k);
        record += ",\"name\":\"Item " + std::to_string(next() % 100000) + "\"";
        record += ",\"price\":" + std::to_string(next() % 100) + "." + std::to_string(next() % 100);
        record += ",\"active\":" + std::string(next() % 2 ? "true" : "false");
        record += ",\"tags\":[\"alpha\",\"beta\",\"gamma\"]";
        record += ",\"dimensions\":{\"w\":" + std::to_string(next() % 50) + ",\"h\":" + std::to_string(next() % 50) +
               ",\"unit\":\"cm\"}";
        record += ",\"supplier\":{\"name\":\"Supplier " + std::to_string(next() % 500) +
               "\",\"address\":{\"city\":\"Z\xC3\xBCrich\",\"zip\":\"" + std::to_string(10000 + next() % 89999) +
               "\"}},\"parent\":null}";
        // Counts the closing too, so the finished text never exceeds maxBytes. With 2,000,000 and
        // a closing of 3 bytes, the records may fill the text up to 1,999,997.
        if (out.size() + record.size() + closing.size() > maxBytes) break;
        out += record;
    }
    out += closing;
    return out;
}

const std::string& text() {
    static const std::string document = generate(2'000'000);
    return document;
}

const JSONValue& value() {
    // Parsed at the first call and kept, so the queries share one tree. The result is dereferenced
    // unchecked, which relies on generate() writing valid JSON.
    static const JSONValue parsed = *JSONTool::parse(text());
    return parsed;
}

// The result is dereferenced without a check, so a registered expression has to be one that the
// tool accepts.
void query(benchmark::State& state, const char* expression, std::int64_t maxMatches) {
    const JSONValue& root = value();
    std::size_t matches = 0;
    bool truncated = false;
    for (auto _ : state) {
        auto result = JSONPathTool::query(expression, root, maxMatches);
        matches = result->matches.size();
        truncated = result->truncated;
        benchmark::DoNotOptimize(result);
    }
    // The query reads the tree and not the text. Using the text size gives a rate that can be
    // compared with runWithParse.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text().size()));
    state.counters["matches"] = static_cast<double>(matches);
    // Shows whether the last query was cut short, without which a run that stopped early could be
    // taken for a complete one.
    state.counters["truncated"] = truncated ? 1 : 0;
    state.counters["nodes"] = static_cast<double>(root.nodeCount());
}

// Passes the text instead of the shared tree, so every pass pays for parsing as well as for the
// query.
void runWithParse(benchmark::State& state, const char* expression) {
    for (auto _ : state) {
        auto outcome = JSONPathTool::run(expression, text(), JSONPathTool::screenMaxMatches,
                                         JSONPathTool::screenDocumentLimit);
        benchmark::DoNotOptimize(outcome);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text().size()));
}

}  // namespace

BENCHMARK_CAPTURE(query, DescendantWildcardScreen, "$..*", JSONPathTool::screenMaxMatches)->Unit(benchmark::kMillisecond);
// The same expression as above with another match limit, so the two runs show what the limit costs
// or saves.
BENCHMARK_CAPTURE(query, DescendantWildcardDefault, "$..*", JSONPathTool::defaultMaxMatches)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(query, DescendantName, "$..zip", JSONPathTool::screenMaxMatches)->Unit(benchmark::kMillisecond);
// The whole part of a price is drawn from 0 to 99 and active from two values, so about one record
// in twenty passes both tests.
BENCHMARK_CAPTURE(query, Filter, "$.store.records[?@.price < 10 && @.active == true].name",
                  JSONPathTool::screenMaxMatches)
    ->Unit(benchmark::kMillisecond);
// Inside a filter, $ still means the root and not the candidate, so the inner search starts again
// from the top of the document.
BENCHMARK_CAPTURE(query, NestedDescendantFilter, "$..[?($..zip == '10000')]", JSONPathTool::screenMaxMatches)
    ->Unit(benchmark::kMillisecond);
// Every candidate walks the whole document again: this ends at the step budget.
BENCHMARK_CAPTURE(query, StepBudgetWorstCase, "$..[?($..missing)]", JSONPathTool::screenMaxMatches)
    ->Unit(benchmark::kMillisecond);
// Has the expression and match limit of the first query, so the gap between them is mostly the
// parse.
BENCHMARK_CAPTURE(runWithParse, DescendantWildcardScreen, "$..*")->Unit(benchmark::kMillisecond);
