// Line operations over a million lines: the sorts, removing duplicates,
// shuffling and the statistics; plus word frequency and wrapping of a few
// megabytes of prose.

#include <benchmark/benchmark.h>

#include <string>

#include "TinkerdeskKit/Support/RandomGenerator.h"
#include "TinkerdeskKit/Text/LineTool.h"
#include "TinkerdeskKit/Text/TextWrap.h"
#include "TinkerdeskKit/Text/WordFrequency.h"

namespace {

using namespace tinkerdesk;

// 1,000,000 lines like "item 48213 Alpha" with many repeats, so dedupe and
// the case-insensitive keys have work to do.
const std::string& millionLines() {
    // The text is built on the first call and then kept, so later benchmarks and repeated runs
    // reuse it. Callers fetch it before their timing loop, which keeps the building out of the
    // measurement.
    static const std::string text = [] {
        SeededGenerator random(7);
        static constexpr const char* names[] = {"Alpha", "beta", "Gamma", "delta", "Epsilon", "zeta", "Caf\u00E9"};
        std::string out;
        // A line takes at most 19 bytes ("item ", five digits, a space, the seven letters of
        // "Epsilon" and the newline), so a million lines fit without the string growing again.
        out.reserve(24'000'000);
        for (int i = 0; i < 1'000'000; ++i) {
            out += "item ";
            // With 100,000 numbers and 7 names there are at most 700,000 different lines, so at
            // least 300,000 of the million are repeats. The number is drawn before the name;
            // changing the order or the seed changes the text and makes timings hard to compare
            // with earlier ones.
            out += std::to_string(RandomPick::index(100'000, random));
            out += ' ';
            out += names[RandomPick::index(7, random)];
            out += '\n';
        }
        return out;
    }();
    return text;
}

const std::string& prose() {
    static const std::string text = [] {
        std::string out;
        // The size is tested before each append, so the text ends on a whole 149-byte line just
        // past the limit: 26,846 copies make 4,000,054 bytes.
        while (out.size() < 4'000'000)
            out += "The quick brown fox jumps over the lazy dog; it's 3.14 times faster than the cat's "
                   "e-mail, and don't forget the well-known 1,000 rock-solid reasons.\n";
        return out;
    }();
    return text;
}

void runOperation(benchmark::State& state, LineOperation operation, bool caseSensitive) {
    const std::string& text = millionLines();
    for (auto _ : state) {
        // A new generator with the same seed gives each iteration the same random sequence. One
        // shared by the whole loop would make every shuffle a different permutation.
        SeededGenerator random(1);
        benchmark::DoNotOptimize(LineTool::apply(operation, text, caseSensitive, random));
    }
    // Set after the loop, this total lets the library report bytes per second.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_SortAscending(benchmark::State& s) { runOperation(s, LineOperation::sortAscending, true); }
void BM_SortAscendingCaseless(benchmark::State& s) { runOperation(s, LineOperation::sortAscending, false); }
void BM_SortNatural(benchmark::State& s) { runOperation(s, LineOperation::sortNatural, false); }
void BM_SortByLength(benchmark::State& s) { runOperation(s, LineOperation::sortByLength, true); }
void BM_Dedupe(benchmark::State& s) { runOperation(s, LineOperation::dedupe, true); }
void BM_DedupeCaseless(benchmark::State& s) { runOperation(s, LineOperation::dedupe, false); }
void BM_Shuffle(benchmark::State& s) { runOperation(s, LineOperation::shuffle, true); }

void BM_Stats(benchmark::State& state) {
    const std::string& text = millionLines();
    for (auto _ : state) benchmark::DoNotOptimize(LineTool::stats(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_WordFrequency(benchmark::State& state) {
    const std::string& text = prose();
    for (auto _ : state) benchmark::DoNotOptimize(WordFrequency::words(text, true, true, 1, false));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_Wrap(benchmark::State& state) {
    const std::string& text = prose();
    TextWrapOptions options;
    // Each line of the prose is 148 characters long, so every one has to be broken several times
    // at this width.
    options.width = 40;
    options.prefix = "> ";
    for (auto _ : state) benchmark::DoNotOptimize(TextWrap::wrap(text, options));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

}  // namespace

BENCHMARK(BM_SortAscending)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortAscendingCaseless)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortNatural)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByLength)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dedupe)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DedupeCaseless)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Shuffle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stats)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WordFrequency)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Wrap)->Unit(benchmark::kMillisecond);
