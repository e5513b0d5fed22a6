// Engines on inputs far larger than usual, where a cost that is not linear in
// the input, or memory that is a large multiple of it, shows: the regex
// runner under the live budget over 20 MB and 200 MB subjects, a gzip file of
// 50,000 one-byte members, the word counter over 64 MB of non-ASCII text
// (cancelled and not), the curl reader over a 20 MB command, and the markup
// pretty printer and the XML minifier over 50 MB documents (one of a single
// huge text, one of many small elements).
//
// Peak memory is measured by replacing the global allocation functions with
// counting ones: "peak_x_input" is the most heap live at once during one
// call, the input included, as a multiple of the input's size. Counting is
// on only around the measured call. Each case runs once: the figures are
// wall times of whole calls (real time).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

#define TINKERDESK_BENCH_COUNT_HEAP
#include "bench/BenchSupport.h"

#include "TinkerdeskKit/Encoding/GzipTool.h"
#include "TinkerdeskKit/Markup/MarkupTool.h"
#include "TinkerdeskKit/Support/CancellationToken.h"
#include "TinkerdeskKit/Text/RegexTool.h"
#include "TinkerdeskKit/TextPack/WordCounter.h"
#include "TinkerdeskKit/Web/CurlTool.h"
#include "TinkerdeskKit/XML/XMLTool.h"

using namespace tinkerdesk;

namespace {

using BenchSupport::HeapWatch;
using BenchSupport::reportPeak;

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// ---------------------------------------------------------------------------
// Regex under the live budget (0.25 s). "matches" is what came back (-1 for a
// time-out); "seconds" the wall time of the whole call.

void regexOverLongSubject(benchmark::State& state, const std::string& pattern, char fill, std::size_t bytes) {
    const std::string subject(bytes, fill);
    double seconds = 0;
    double matches = -1;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto result = RegexTool::run(pattern, {}, subject, RegexTool::RegexBudget::live);
        seconds = secondsSince(start);
        matches = result ? static_cast<double>(result->matches.size()) : -1;
        if (!result) state.SetLabel(result.error().description());
    }
    state.counters["seconds"] = seconds;
    state.counters["matches"] = matches;
}

void BM_RegexLiveA20MB(benchmark::State& state) { regexOverLongSubject(state, "a", 'a', 20'000'000); }
BENCHMARK(BM_RegexLiveA20MB)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_RegexLiveB200MB(benchmark::State& state) { regexOverLongSubject(state, "b", 'a', 200'000'000); }
BENCHMARK(BM_RegexLiveB200MB)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------
// 50,000 gzip members of one byte each, concatenated (about 1 MB).

void BM_GzipManyMembers(benchmark::State& state) {
    const Bytes member = GzipTool::compress(bytesOf("x"), CompressionFormat::gzip);
    Bytes file;
    for (int i = 0; i < 50'000; ++i) file.insert(file.end(), member.begin(), member.end());
    std::size_t out = 0;
    for (auto _ : state) {
        auto decoded = GzipTool::decompress(file, GzipTool::maxOutput);
        if (!decoded) state.SkipWithError(decoded.error().message.c_str());
        else out = decoded->bytes.size();
    }
    state.counters["output_bytes"] = static_cast<double>(out);
    state.counters["input_bytes"] = static_cast<double>(file.size());
}
BENCHMARK(BM_GzipManyMembers)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------
// The word counter over 64 MB of "é" (32 Mi characters); cancelled before it
// starts, it should return at once.

const std::string& accented() {
    static const std::string text = [] {
        std::string out;
        out.reserve(64 << 20);
        while (out.size() < (64u << 20)) out += "\xC3\xA9";
        return out;
    }();
    return text;
}

void BM_WordCounterNonASCII(benchmark::State& state) {
    const std::string& text = accented();
    for (auto _ : state) benchmark::DoNotOptimize(WordCounter::stats(text, 10, false, 238, 150, nullptr));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_WordCounterNonASCII)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_WordCounterNonASCIICancelled(benchmark::State& state) {
    const std::string& text = accented();
    CancellationToken token;
    token.cancel();
    std::int64_t characters = 0;
    for (auto _ : state) characters = WordCounter::stats(text, 10, false, 238, 150, &token).characters;
    state.counters["characters"] = static_cast<double>(characters);
}
BENCHMARK(BM_WordCounterNonASCIICancelled)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------
// A 20 MB curl command: a long quoted data value among ordinary options.

void BM_CurlLongCommand(benchmark::State& state) {
    std::string command = "curl -X POST -H 'Accept: application/json' https://example.com/api -d '";
    command.append(20'000'000, 'x');
    command += "' -L";
    double peak = 0;
    for (auto _ : state) {
        HeapWatch watch;
        auto request = CurlTool::parse(command);
        peak = HeapWatch::peak();
        if (!request) state.SkipWithError(request.error().message.c_str());
        benchmark::DoNotOptimize(request);
    }
    reportPeak(state, peak, command.size());
}
BENCHMARK(BM_CurlLongCommand)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------
// Markup: the pretty printer over one element holding a 50 MB text of short
// words, from the text (tokenizing included); the XML minifier over a 50 MB
// document of many small elements.

void BM_MarkupFormatHugeText(benchmark::State& state) {
    std::string xml = "<root>";
    while (xml.size() < 50'000'000) xml += "lorem ipsum dolor\n  sit amet ";
    xml += "</root>";
    double peak = 0;
    for (auto _ : state) {
        HeapWatch watch;
        auto tokens = MarkupTool::tokenize(xml, MarkupTool::Dialect::xml);
        if (!tokens) {
            state.SkipWithError(tokens.error().description().c_str());
            break;
        }
        const std::string out = MarkupTool::formatTokens(*tokens, MarkupTool::Dialect::xml, "  ");
        peak = HeapWatch::peak();
        benchmark::DoNotOptimize(out);
    }
    reportPeak(state, peak, xml.size());
}
BENCHMARK(BM_MarkupFormatHugeText)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_XMLMinifyHugeText(benchmark::State& state) {
    std::string xml = "<root>";
    while (xml.size() < 50'000'000) xml += "lorem ipsum dolor\n  sit amet ";
    xml += "</root>";
    double peak = 0;
    for (auto _ : state) {
        HeapWatch watch;
        auto outcome = XMLTool::minify(xml, false);
        peak = HeapWatch::peak();
        if (outcome.error) state.SkipWithError(outcome.error->description().c_str());
        benchmark::DoNotOptimize(outcome);
    }
    reportPeak(state, peak, xml.size());
}
BENCHMARK(BM_XMLMinifyHugeText)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// Many small elements: here the token list itself (a token and its text per
// tag or text) is most of the memory.
void BM_XMLMinify(benchmark::State& state) {
    std::string xml = "<catalog>\n";
    for (int k = 0; xml.size() < 50'000'000; ++k)
        xml += "  <book id=\"b" + std::to_string(k) + "\">\n    <title>A title &amp; more</title>\n    <!-- c -->\n"
               "    <price>9.95</price>\n  </book>\n";
    xml += "</catalog>\n";
    double peak = 0;
    for (auto _ : state) {
        HeapWatch watch;
        auto outcome = XMLTool::minify(xml, false);
        peak = HeapWatch::peak();
        if (outcome.error) state.SkipWithError(outcome.error->description().c_str());
        benchmark::DoNotOptimize(outcome);
    }
    reportPeak(state, peak, xml.size());
}
BENCHMARK(BM_XMLMinify)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
