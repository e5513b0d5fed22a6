// Text pack engines on the pack's largest input, 64 MB: the word counter and
// a literal find-and-replace rule ("colour" → "color", preserving case) over
// prose with CRLF line breaks and trailing blanks. bench/textpack_compare.sh
// runs the same work with wc and sed on the same bytes, which this program
// writes out when TEXTPACK_BENCH_DATA names a folder.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "TinkerdeskKit/Support/RandomGenerator.h"
#include "TinkerdeskKit/TextPack/FindReplace.h"
#include "TinkerdeskKit/TextPack/LineFilter.h"
#include "TinkerdeskKit/TextPack/SplitJoin.h"
#include "TinkerdeskKit/TextPack/TextPackShared.h"
#include "TinkerdeskKit/TextPack/WordCounter.h"

namespace {

using namespace tinkerdesk;

// Lines of 6 to 17 words from a small vocabulary (about one word in twelve
// a "colour" in some case), each ending in a few blanks and CR LF, up to the
// pack's 64,000,000-byte limit.
const std::string& crlfProse() {
    static const std::string text = [] {
        static constexpr const char* words[] = {
            "the",  "colour", "of",    "Colour", "quick", "brown", "fox", "jumps", "over", "lazy", "dog;",
            "it's", "3.14",   "times", "COLOUR", "rock-solid", "e-mail", "and", "don't", "forget", "1,000",
            "reasons.", "Why?", "caf\u00E9", "colourful", "hue",
        };
        constexpr std::size_t vocabulary = sizeof words / sizeof words[0];
        SeededGenerator random(14);
        std::string out;
        out.reserve(static_cast<std::size_t>(TextPackLimits::maxBytes));
        std::string line;
        for (;;) {
            line.clear();
            const std::size_t count = 6 + RandomPick::index(12, random);
            for (std::size_t i = 0; i < count; ++i) {
                if (i > 0) line += ' ';
                line += words[RandomPick::index(vocabulary, random)];
            }
            line.append(RandomPick::index(4, random), RandomPick::index(2, random) ? ' ' : '\t');
            line += "\r\n";
            if (out.size() + line.size() > static_cast<std::size_t>(TextPackLimits::maxBytes)) break;
            out += line;
        }
        if (const char* folder = std::getenv("TEXTPACK_BENCH_DATA")) {
            std::ofstream(std::string(folder) + "/crlf-prose.txt", std::ios::binary) << out;
        }
        return out;
    }();
    return text;
}

void BM_WordCounter64MB(benchmark::State& state) {
    const std::string& text = crlfProse();
    for (auto _ : state) {
        benchmark::DoNotOptimize(WordCounter::stats(text, 10, true, WordCounter::readingWPM, WordCounter::speakingWPM));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_FindReplaceColour64MB(benchmark::State& state) {
    const std::string& text = crlfProse();
    const std::vector<FindReplaceRule> rules = {
        FindReplaceRule{UUID::random(), "colour", "color", false, false, false, true, true}};
    for (auto _ : state) benchmark::DoNotOptimize(FindReplace::apply(text, rules, nullptr, 60));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// A regex rule of the same kind ("colou?r"), which always runs through the
// regex engine: what the bytewise literal search saves.
void BM_FindReplaceRegexRule64MB(benchmark::State& state) {
    const std::string& text = crlfProse();
    const std::vector<FindReplaceRule> rules = {
        FindReplaceRule{UUID::random(), "colou?r", "color", true, false, false, true, true}};
    for (auto _ : state) benchmark::DoNotOptimize(FindReplace::apply(text, rules, nullptr, 60));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// A pattern matching the empty string everywhere: tens of millions of edits
// whose highlights are merged as the scan goes.
void BM_FindReplaceEmptyMatches(benchmark::State& state) {
    const std::string text(static_cast<std::size_t>(state.range(0)), 'b');
    const std::vector<FindReplaceRule> rules = {FindReplaceRule{UUID::random(), "a*", "", true, false, false, true, false}};
    for (auto _ : state) benchmark::DoNotOptimize(FindReplace::apply(text, rules, nullptr, 600));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_LineFilterContains64MB(benchmark::State& state) {
    const std::string& text = crlfProse();
    LineFilterOptions options;
    options.query = "colour";
    for (auto _ : state) benchmark::DoNotOptimize(LineFilter::apply(text, options, nullptr, 3));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_RemoveBreaks64MB(benchmark::State& state) {
    const std::string& text = crlfProse();
    for (auto _ : state) benchmark::DoNotOptimize(SplitJoin::removeBreaks(text, true, " ", true));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

}  // namespace

BENCHMARK(BM_WordCounter64MB)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FindReplaceColour64MB)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FindReplaceRegexRule64MB)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FindReplaceEmptyMatches)->Arg(4'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LineFilterContains64MB)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_RemoveBreaks64MB)->Unit(benchmark::kMillisecond)->Iterations(2);
