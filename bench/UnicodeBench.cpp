// Throughput of the text primitives every engine leans on: character walks
// (ASCII fast path and ICU), case-insensitive search and regex scans.

#include <benchmark/benchmark.h>

#include <string>

#include "TinkerdeskKit/Platform/Regex.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace {

using namespace tinkerdesk;

// Only whole pieces are added, so a multi-byte character is never cut. The result can exceed the
// request by less than one piece: 46-byte lines reach 1,048,616 bytes for a request of 1,048,576.
std::string repeated(std::string_view piece, std::size_t bytes) {
    std::string out;
    while (out.size() < bytes) out += piece;
    return out;
}

const std::string& asciiText() {
    // The line ends in CR LF, which Unicode treats as one character, so even plain ASCII has a
    // case where two bytes belong together.
    static const std::string text = repeated("The quick brown fox jumps over the lazy dog.\r\n", 1 << 20);
    return text;
}

const std::string& mixedText() {
    // The literal is split before the final "e" because a hex escape takes every hex digit that
    // follows, and the letter would become part of it.
    static const std::string text = repeated("Caf\xC3\xA9 cre\xCC\x80me \xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD na\xC3\xAFve stra\xC3\x9F" "e ", 1 << 20);
    return text;
}

void characterCount(benchmark::State& state, const std::string& text) {
    for (auto _ : state) benchmark::DoNotOptimize(Unicode::characterCount(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void characterWalk(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        std::size_t n = 0;
        // Adding up the sizes makes the result depend on every character, so the compiler can't
        // drop the walk.
        Unicode::forEachCharacter(text, [&](std::string_view c, std::size_t) { n += c.size(); });
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void rangeOfInsensitive(benchmark::State& state, const std::string& text) {
    // The phrase occurs in neither text, so the search can't stop early and has to cover all of
    // it.
    for (auto _ : state) benchmark::DoNotOptimize(Unicode::rangeOfInsensitive(text, "NOT THERE"));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void regexAllMatches(benchmark::State& state, const std::string& text) {
    // Compiled once outside the loop, so only the matching is timed.
    const Regex regex = Regex::compile("\\b\\w+\\b").value();
    for (auto _ : state) benchmark::DoNotOptimize(regex.allMatches(text).matches.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

BENCHMARK_CAPTURE(characterCount, ascii, asciiText());
BENCHMARK_CAPTURE(characterCount, mixed, mixedText());
BENCHMARK_CAPTURE(characterWalk, ascii, asciiText());
BENCHMARK_CAPTURE(characterWalk, mixed, mixedText());
BENCHMARK_CAPTURE(rangeOfInsensitive, ascii, asciiText());
BENCHMARK_CAPTURE(rangeOfInsensitive, mixed, mixedText());
BENCHMARK_CAPTURE(regexAllMatches, ascii, asciiText());
BENCHMARK_CAPTURE(regexAllMatches, mixed, mixedText());

}  // namespace
