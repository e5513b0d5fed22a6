// The text pack's cleaning and shuffling engines on large inputs: the
// whitespace cleaner on 64 MB of CRLF text with trailing blanks, a shuffle of
// 1,000,000 lines, slugs of 100,000 mixed-script lines, and strip characters'
// HTML pass on 64 MB holding a million unclosed "<script" and "<!--", with
// the time it takes to return after a cancel.
//
// Each input is generated here. When TEXTPACK_BENCH_DATA names a folder,
// bench/textpack_compare.sh is comparing: the inputs are written there for
// the command-line tools to run on the same bytes, and the 64 MB CRLF prose
// the word-counter benchmark wrote there is read instead of generated, so
// that both engines and sed see one file.

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "TinkerdeskKit/Support/CancellationToken.h"
#include "TinkerdeskKit/Support/RandomGenerator.h"
#include "TinkerdeskKit/TextPack/Shuffle.h"
#include "TinkerdeskKit/TextPack/Slugify.h"
#include "TinkerdeskKit/TextPack/StripChars.h"
#include "TinkerdeskKit/TextPack/WhitespaceCleaner.h"

namespace {

using namespace tinkerdesk;

constexpr std::size_t sixtyFourMB = 64'000'000;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string dataPath(const char* name) {
    const char* folder = std::getenv("TEXTPACK_BENCH_DATA");
    return folder ? std::string(folder) + "/" + name : std::string();
}

// The input made by make, written to the data folder under name when there is one.
template <class Make>
std::string generated(const char* name, Make&& make) {
    std::string text = make();
    if (const std::string path = dataPath(name); !path.empty()) std::ofstream(path, std::ios::binary) << text;
    return text;
}

// Lines of prose with indentation, trailing spaces and tabs, CRLF endings.
const std::string& crlfText() {
    static const std::string text = [] {
        if (const std::string path = dataPath("crlf-prose.txt"); !path.empty())
            if (std::string shared = readFile(path); !shared.empty()) return shared;
        return generated("crlf-prose.txt", [] {
            static constexpr const char* lines[] = {
                "    The quick brown fox jumps over the lazy dog.   ",
                "Caf\u00E9 au lait, 3.14 and 1,000 rock-solid reasons\t ",
                "",
                "  return value; // trailing tab\t",
                "Plain line without trailing blanks",
            };
            std::string out;
            out.reserve(sixtyFourMB + 128);
            for (std::size_t i = 0; out.size() < sixtyFourMB; ++i) {
                out += lines[i % 5];
                out += "\r\n";
            }
            return out;
        });
    }();
    return text;
}

const std::string& millionLines() {
    static const std::string text = generated("shuffle-lines.txt", [] {
        SeededGenerator random(7);
        std::string out;
        out.reserve(24'000'000);
        for (int i = 0; i < 1'000'000; ++i) {
            out += "line ";
            out += std::to_string(RandomPick::index(1'000'000, random));
            out += " of the shuffle input\n";
        }
        return out;
    });
    return text;
}

// 100,000 lines mixing Latin with accents, Cyrillic, Greek, Han, kana and
// Arabic, about 3 MB.
const std::string& scriptLines() {
    static const std::string text = generated("slug-scripts.txt", [] {
        static constexpr const char* words[] = {
            "Cr\u00E8me", "br\u00FBl\u00E9e", "Stra\u00DFe", "\u0141\u00F3d\u017A", "\u041F\u0440\u0438\u0432\u0435\u0442",
            "\u043C\u0438\u0440", "\u0391\u03B8\u03AE\u03BD\u03B1", "\u6771\u4EAC", "\u3072\u3089\u304C\u306A",
            "\u0639\u0631\u0628\u064A", "Tom", "&", "Jerry", "report", "2024", "na\u00EFve"};
        SeededGenerator random(11);
        std::string out;
        out.reserve(3'200'000);
        for (int i = 0; i < 100'000; ++i) {
            for (int w = 0; w < 4; ++w) {
                if (w > 0) out += ' ';
                out += words[RandomPick::index(16, random)];
            }
            out += '\n';
        }
        return out;
    });
    return text;
}

// 64 MB of markup in which every one of a million units opens a script and
// a comment that never close, between ordinary tags.
const std::string& unclosedHTML() {
    static const std::string text = generated("html-unclosed.html", [] {
        const std::string unit = "<p class=x>Some <b>bold</b> text <script src=a <!-- note, more words\n";
        std::string out;
        out.reserve(sixtyFourMB + unit.size());
        while (out.size() + unit.size() <= sixtyFourMB) out += unit;
        out.append(sixtyFourMB - out.size(), 'x');
        return out;
    });
    return text;
}

void BM_WhitespaceDefaultsCRLF64MB(benchmark::State& state) {
    const std::string& text = crlfText();
    for (auto _ : state) benchmark::DoNotOptimize(WhitespaceCleaner::clean(text, WhitespaceFixes::defaults(), 4));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_WhitespaceDefaultsCRLF64MB)->Unit(benchmark::kMillisecond);

void BM_ShuffleMillionLines(benchmark::State& state) {
    const std::string& text = millionLines();
    ShuffleOptions options;
    options.seed = 42;
    for (auto _ : state) benchmark::DoNotOptimize(Shuffle::apply(text, options));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ShuffleMillionLines)->Unit(benchmark::kMillisecond);

void BM_SlugifyMixedScripts(benchmark::State& state) {
    const std::string& text = scriptLines();
    for (auto _ : state) benchmark::DoNotOptimize(Slugify::apply(text, SlugOptions()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SlugifyMixedScripts)->Unit(benchmark::kMillisecond);

void BM_TransliterateMixedScripts(benchmark::State& state) {
    const std::string& text = scriptLines();
    for (auto _ : state) benchmark::DoNotOptimize(Slugify::transliterate(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TransliterateMixedScripts)->Unit(benchmark::kMillisecond);

void BM_StripHTMLMarkupPass64MB(benchmark::State& state) {
    const std::string& text = unclosedHTML();
    for (auto _ : state) benchmark::DoNotOptimize(StripChars::removeMarkup(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_StripHTMLMarkupPass64MB)->Unit(benchmark::kMillisecond);

void BM_StripHTMLTags64MB(benchmark::State& state) {
    const std::string& text = unclosedHTML();
    StripCharsOptions options;
    options.kinds = {StripCharsKind::htmlTags};
    options.tidySpaces = false;
    for (auto _ : state) benchmark::DoNotOptimize(StripChars::apply(text, options));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_StripHTMLTags64MB)->Unit(benchmark::kMillisecond);

// The time from cancelling the token, 20 ms into a run, to the run's return.
void BM_StripHTMLBackFromCancel(benchmark::State& state) {
    const std::string& text = unclosedHTML();
    StripCharsOptions options;
    options.kinds = {StripCharsKind::htmlTags};
    for (auto _ : state) {
        CancellationToken token;
        std::atomic<std::int64_t> cancelledAt{0};
        std::thread canceller([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            cancelledAt = std::chrono::steady_clock::now().time_since_epoch().count();
            token.cancel();
        });
        const StripCharsResult result = StripChars::apply(text, options, &token);
        const auto returned = std::chrono::steady_clock::now().time_since_epoch().count();
        canceller.join();
        benchmark::DoNotOptimize(result);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::duration(
                                                                  returned - cancelledAt.load()))
                                   .count();
        state.SetIterationTime(seconds > 0 ? seconds : 0);
    }
}
BENCHMARK(BM_StripHTMLBackFromCancel)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
