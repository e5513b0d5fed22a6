// The semantic tool index over the WordNet database: prewarm (opening the
// database, learning the catalogue's vocabulary and embedding every tool's
// sentence) and one query, first with words the index has not met yet and
// then with words it has.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TinkerdeskKit/Search/SemanticToolIndex.h"
#include "TinkerdeskKit/Search/WordNetEmbedding.h"

namespace {

using namespace tinkerdesk;

const std::filesystem::path& folder() {
    static const std::filesystem::path path(defaultWordNetFolder);
    return path;
}

const std::vector<std::string>& requests() {
    static const std::vector<std::string> texts{
        "make my photo smaller",          "turn a spreadsheet into json",  "when does this token expire",
        "check two texts for changes",    "what day of the week is christmas", "remove repeated rows from a table",
        "secret writing with a shift of letters", "how many bytes in a gigabyte",
    };
    return texts;
}

void BM_Prewarm(benchmark::State& state) {
    for (auto _ : state) {
        const SemanticToolIndex index(folder());
        if (!index.isAvailable()) {
            state.SkipWithError("the WordNet database is not installed");
            return;
        }
        benchmark::DoNotOptimize(&index);
    }
    state.SetLabel("open, learn and embed 122 tools");
}
BENCHMARK(BM_Prewarm)->Unit(benchmark::kMillisecond)->Iterations(10);

// Each iteration asks a fresh index, so no word of the request is cached.
void BM_QueryFirstTime(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto index = std::make_unique<SemanticToolIndex>(folder());
        if (!index->isAvailable()) {
            state.SkipWithError("the WordNet database is not installed");
            return;
        }
        const std::string& text = requests()[i++ % requests().size()];
        state.ResumeTiming();
        benchmark::DoNotOptimize(index->similarities(text, 3, 0.3));
        state.PauseTiming();
        index.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_QueryFirstTime)->Unit(benchmark::kMicrosecond)->Iterations(16);

void BM_QueryAgain(benchmark::State& state) {
    const SemanticToolIndex index(folder());
    if (!index.isAvailable()) {
        state.SkipWithError("the WordNet database is not installed");
        return;
    }
    for (const std::string& text : requests()) index.similarities(text, 3, 0.3);
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(index.similarities(requests()[i++ % requests().size()], 3, 0.3));
}
BENCHMARK(BM_QueryAgain)->Unit(benchmark::kMicrosecond);

}  // namespace
