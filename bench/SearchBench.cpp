// Search as the user types: every keystroke of a few typical queries searched
// over the 122 tools (lexically, and with the meaning-based help the
// application asks for) and over the 94 transforms, once the indexes are
// built. The figure that matters is the median time of one keystroke; the
// counters report it next to the mean. Whole weak queries, which consult the
// meaning-based index, are timed apart. The first benchmark times the one
// prewarm of the process (tool and transform indexes and the meaning-based
// index), so it must stay registered first.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "TinkerdeskKit/Search/SemanticToolIndex.h"
#include "TinkerdeskKit/Search/ToolSearch.h"

namespace {

using namespace tinkerdesk;

const char* const typedQueries[] = {
    "format json", "base64 decode", "unix timestamp", "compare two texts", "generate uuid",
    "sha256 hash", "yaml to json", "convert csv to json", "decode jwt token", "regex tester",
    "minify css", "random password", "fromat json", "url encode query string",
};

// Every prefix of every query, as typed one character at a time.
const std::vector<std::string>& keystrokes() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> result;
        for (const char* query : typedQueries) {
            const std::string text(query);
            for (std::size_t length = 1; length <= text.size(); ++length) result.push_back(text.substr(0, length));
        }
        return result;
    }();
    return all;
}

const std::vector<Tool>& everyTool() {
    static const std::vector<Tool> tools(allTools().begin(), allTools().end());
    return tools;
}

const std::vector<TransformID>& everyTransform() {
    static const std::vector<TransformID> transforms(allTransforms().begin(), allTransforms().end());
    return transforms;
}

// Whole queries worded unlike any tool, which the meaning-based index helps:
// each costs one embedding of the query.
const std::vector<std::string>& weakQueries() {
    static const std::vector<std::string> queries{"secret message hiding", "turn words into slug",
                                                  "scramble rows randomly please", "pancake breakfast"};
    return queries;
}

// Times each query on its own and reports the median and the mean.
template <class Search>
void perQuery(benchmark::State& state, const std::vector<std::string>& typed, Search&& search) {
    ToolSearch::prewarm();
    std::vector<double> samples;
    for (auto _ : state) {
        for (const std::string& query : typed) {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(search(query));
            samples.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::vector<double> sorted = samples;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2), sorted.end());
    double total = 0;
    for (const double sample : samples) total += sample;
    state.counters["median_us"] = sorted[sorted.size() / 2];
    state.counters["mean_us"] = total / static_cast<double>(samples.size());
    state.counters["max_us"] = *std::max_element(samples.begin(), samples.end());
    state.SetItemsProcessed(static_cast<std::int64_t>(samples.size()));
}

void prewarm(benchmark::State& state) {
    for (auto _ : state) ToolSearch::prewarm();
    state.counters["semantic_available"] = SemanticToolIndex::shared().isAvailable() ? 1 : 0;
}

void toolSearchLexical(benchmark::State& state) {
    perQuery(state, keystrokes(), [](const std::string& query) { return ToolSearch::tools(query, everyTool(), false); });
}

void toolSearchWithMeaning(benchmark::State& state) {
    perQuery(state, keystrokes(), [](const std::string& query) { return ToolSearch::tools(query, everyTool(), true); });
}

void weakToolQueriesWithMeaning(benchmark::State& state) {
    perQuery(state, weakQueries(), [](const std::string& query) { return ToolSearch::tools(query, everyTool(), true); });
}

void transformSearch(benchmark::State& state) {
    perQuery(state, keystrokes(),
             [](const std::string& query) { return ToolSearch::transforms(query, everyTransform()); });
}

void buildToolIndex(benchmark::State& state) {
    std::vector<SearchDocument<Tool>> documents;
    for (const Tool tool : allTools()) {
        const auto words = keywords(tool);
        const auto phrases = intentPhrases(tool);
        documents.push_back({tool, std::string(title(tool)), {words.begin(), words.end()},
                             {phrases.begin(), phrases.end()}, std::string(subtitle(tool))});
    }
    for (auto _ : state) benchmark::DoNotOptimize(SearchIndex<Tool>(documents));
}

}  // namespace

// A process prewarms once; later calls find everything built.
BENCHMARK(prewarm)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(toolSearchLexical)->Unit(benchmark::kMillisecond);
BENCHMARK(toolSearchWithMeaning)->Unit(benchmark::kMillisecond);
BENCHMARK(weakToolQueriesWithMeaning)->Unit(benchmark::kMillisecond);
BENCHMARK(transformSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(buildToolIndex)->Unit(benchmark::kMillisecond);
