// Text pack engines on the pack's largest input, 64 MB: the word counter and
// a literal find-and-replace rule ("colour" → "color", preserving case) over
// prose with CRLF line breaks and trailing blanks. bench/textpack_compare.sh
// runs the same work with wc and sed on the same bytes, which this program
// writes out when TEXTPACK_BENCH_DATA names a folder.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Support/RandomGenerator.h"
#include "TinkerdeskKit/TextPack/FindReplace.h"
#include "TinkerdeskKit/TextPack/LineFilter.h"
#include "TinkerdeskKit/TextPack/Morse.h"
#include "TinkerdeskKit/TextPack/Slugify.h"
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

// About 1 MB of lines repeated from a few, as typed into a text pack screen:
// ASCII prose only; prose with accents, combining marks and emoji; or prose
// with a line in three of Han and Cyrillic.
std::string megabyteOf(std::initializer_list<std::string_view> lines) {
    std::string out;
    out.reserve(1'000'000 + 200);
    while (out.size() < 1'000'000)
        for (std::string_view line : lines) out.append(line).push_back('\n');
    return out;
}

const std::string& asciiMegabyte() {
    static const std::string text = megabyteOf({
        "The quick brown fox, aged 7, jumps over the lazy dog & runs off!",
        "Don't forget: 3 e-mails @ 10% off = a bargain, isn't it?",
        "  Lorem ipsum dolor sit amet, consectetur adipiscing elit.\t",
    });
    return text;
}

const std::string& accentedMegabyte() {
    static const std::string text = megabyteOf({
        "The quick brown fox, aged 7, jumps over the lazy d\u00F6g \u2014 caf\u00E9 & bar!",
        "Stra\u00DFe \u0141\u00F3d\u017A \u00C6r\u00F8sk\u00F8bing: cre\u0300me bru\u0302le\u0301e, na\u00EFve co\u00F6perate.",
        "Emoji \U0001F600 and \U0001F44D\U0001F3FD and \U0001F468\u200D\U0001F469\u200D\U0001F467 between plain words.",
        "Plain ASCII words between the others, to keep the mix typical of prose.",
    });
    return text;
}

const std::string& otherScriptsMegabyte() {
    static const std::string text = megabyteOf({
        "The quick brown fox, aged 7, jumps over the lazy d\u00F6g \u2014 caf\u00E9 & bar!",
        "\u6771\u4EAC and \u041F\u0440\u0438\u0432\u0435\u0442 with \U0001F600, then plain words again.",
        "Plain ASCII words between the others, to keep the mix typical of prose.",
    });
    return text;
}

const std::string& text(std::int64_t which) {
    return which == 0 ? asciiMegabyte() : which == 1 ? accentedMegabyte() : otherScriptsMegabyte();
}

void BM_SlugifyURL1MB(benchmark::State& state) {
    const std::string& input = text(state.range(0));
    const SlugOptions options;
    for (auto _ : state) benchmark::DoNotOptimize(Slugify::apply(input, options));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
}

void BM_SlugifyFileName1MB(benchmark::State& state) {
    const std::string& input = text(state.range(0));
    SlugOptions options;
    options.style = SlugStyle::fileName;
    for (auto _ : state) benchmark::DoNotOptimize(Slugify::apply(input, options));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
}

void BM_MorseEncode1MB(benchmark::State& state) {
    const std::string& input = text(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(Morse::encode(input));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
}

// The code of the same text, about 1 MB of it, decoded back.
void BM_MorseDecode1MB(benchmark::State& state) {
    const std::string code = [&] {
        std::string all = Morse::encode(text(state.range(0))).output;
        const std::size_t cut = all.rfind('\n', 1'000'000);
        all.resize(cut == std::string::npos ? all.size() : cut);
        return all;
    }();
    for (auto _ : state) benchmark::DoNotOptimize(Morse::decode(code));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * code.size()));
}

void BM_NATOEncode1MB(benchmark::State& state) {
    const std::string& input = text(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(NATOAlphabet::encode(input));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
}

void BM_NATODecode1MB(benchmark::State& state) {
    const std::string code = [&] {
        std::string all = NATOAlphabet::encode(text(state.range(0))).output;
        const std::size_t cut = all.rfind('\n', 1'000'000);
        all.resize(cut == std::string::npos ? all.size() : cut);
        return all;
    }();
    for (auto _ : state) benchmark::DoNotOptimize(NATOAlphabet::decode(code));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * code.size()));
}

}  // namespace

BENCHMARK(BM_WordCounter64MB)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FindReplaceColour64MB)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FindReplaceRegexRule64MB)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FindReplaceEmptyMatches)->Arg(4'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LineFilterContains64MB)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_RemoveBreaks64MB)->Unit(benchmark::kMillisecond)->Iterations(2);
// Argument 0: ASCII prose; 1: with accents, combining marks and emoji; 2: with Han and Cyrillic too.
BENCHMARK(BM_SlugifyURL1MB)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SlugifyFileName1MB)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MorseEncode1MB)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MorseDecode1MB)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NATOEncode1MB)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NATODecode1MB)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
