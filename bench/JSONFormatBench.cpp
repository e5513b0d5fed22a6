// Formatting speed and memory of the main JSON tool, end to end through
// JSONFormatter::format (parse, then write), on generated documents of 1 KB,
// 2 MB and 64 MB: compact input formatted pretty (two spaces) and minified.
//
// Peak memory is measured by replacing the global allocation functions with
// counting ones; "peak_x_input" is the most heap live at once during one call,
// the input text included, as a multiple of the input size.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>
#include <string>

#define TINKERDESK_BENCH_COUNT_HEAP
#include "bench/BenchSupport.h"

#include "TinkerdeskKit/JSON/JSONFormatter.h"
#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"

// ---------------------------------------------------------------------------
// Document generator: a compact array of records, each an object mixing
// strings (some with escapes, some non-ASCII), integers, decimals with
// exponents, booleans, nulls, nested objects and nested arrays.

namespace {

using namespace tinkerdesk;

class Random {
public:
    std::uint64_t next() noexcept {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }
    std::uint64_t below(std::uint64_t n) noexcept { return next() % n; }

private:
    std::uint64_t state_ = 0x9E3779B97F4A7C15ULL;
};

void appendInt(std::string& out, std::int64_t n) {
    char buffer[24];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, n).ptr);
}

constexpr const char* names[] = {"Ada Lovelace", "Émile Zola", "Søren Kierkegaard", "李小龙", "Nikola Tesla",
                                 "Grace Hopper", "Ólafur Arnalds", "Ψυχή Δημητρίου", "Zoë O'Brien", "Alan Turing"};
constexpr const char* cities[] = {"Zürich", "東京", "São Paulo", "Reykjavík", "Kraków", "New York", "Dublin", "Αθήνα"};
constexpr const char* words[] = {"alpha", "beta", "gamma", "delta", "epsilon", "zeta", "theta", "kappa", "lambda"};
constexpr const char* notes[] = {
    "Plain note without anything special in it at all.",
    "Line one\\nLine two\\twith a tab and a \\\"quoted\\\" word",
    "Path C:\\\\Users\\\\data\\\\file.json and a slash / here",
    "Emoji 🚲📚 and accents: café, naïve, façade",
    "Control \\u001b[0m escape and \\u0000 null",
};

void appendRecord(std::string& out, Random& random, std::int64_t id) {
    out += R"({"id":)";
    appendInt(out, id);
    out += R"(,"guid":")";
    for (int i = 0; i < 4; ++i) {
        if (i > 0) out += '-';
        appendInt(out, static_cast<std::int64_t>(random.below(90000000) + 10000000));
    }
    out += R"(","active":)";
    out += random.below(2) != 0 ? "true" : "false";
    out += R"(,"score":)";
    appendInt(out, static_cast<std::int64_t>(random.below(1000)));
    out += '.';
    appendInt(out, static_cast<std::int64_t>(random.below(90) + 10));
    out += R"(,"ratio":-)";
    appendInt(out, static_cast<std::int64_t>(random.below(9) + 1));
    out += ".25e-3";
    out += R"(,"name":")";
    out += names[random.below(std::size(names))];
    out += R"(","address":{"street":")";
    appendInt(out, static_cast<std::int64_t>(random.below(999) + 1));
    out += R"( Main Street","city":")";
    out += cities[random.below(std::size(cities))];
    out += R"(","zip":null},"tags":[)";
    const auto tagCount = random.below(5);
    for (std::uint64_t i = 0; i < tagCount; ++i) {
        if (i > 0) out += ',';
        out += '"';
        out += words[random.below(std::size(words))];
        out += '"';
    }
    out += R"(],"notes":")";
    out += notes[random.below(std::size(notes))];
    out += R"(","matrix":[[)";
    appendInt(out, static_cast<std::int64_t>(random.below(100)));
    out += ',';
    appendInt(out, static_cast<std::int64_t>(random.below(100)));
    out += "],[";
    appendInt(out, static_cast<std::int64_t>(random.below(100)));
    out += R"(,true,null]],"friends":[)";
    const auto friendCount = random.below(3);
    for (std::uint64_t i = 0; i < friendCount; ++i) {
        if (i > 0) out += ',';
        out += R"({"id":)";
        appendInt(out, static_cast<std::int64_t>(random.below(100000)));
        out += R"(,"name":")";
        out += names[random.below(std::size(names))];
        out += R"(","since":"2019-0)";
        appendInt(out, static_cast<std::int64_t>(random.below(9) + 1));
        out += R"(-1")";
        out += "}";
    }
    out += "]}";
}

std::string generate(std::size_t targetBytes) {
    Random random;
    std::string out;
    out.reserve(targetBytes + 1024);
    out += '[';
    std::int64_t id = 0;
    // Stay just under the target (a record is under 1500 bytes): the 64 MB
    // document must fit the formatter's limit.
    const std::size_t margin = std::min<std::size_t>(1500, targetBytes / 4);
    while (id == 0 || out.size() + margin < targetBytes) {
        if (id > 0) out += ',';
        appendRecord(out, random, id++);
    }
    out += ']';
    return out;
}

// One document per size for the whole run.
const std::string& document(std::size_t targetBytes) {
    static std::map<std::size_t, std::string> cache;
    auto it = cache.find(targetBytes);
    if (it == cache.end()) it = cache.emplace(targetBytes, generate(targetBytes)).first;
    return it->second;
}

JSONFormatOptions formatOptions(bool minify) {
    JSONFormatOptions options;
    options.minify = minify;
    options.indent = JSONIndent::twoSpaces;
    options.sortKeys = false;
    options.parsing = JSONParsingMode::strict;
    options.nonFinite = JSONNonFiniteStyle::string;
    options.linesOutput = JSONLinesOutput::documents;
    return options;
}

// peak is the most heap live at once during the calls; before, what was live
// when they began (the input text among it). The multiple counts the input
// once plus everything format added on top of what was live before.
void reportMemory(benchmark::State& state, std::int64_t before, std::int64_t peak, std::size_t inputBytes,
                  std::size_t outputBytes) {
    const double input = static_cast<double>(inputBytes);
    const double added = static_cast<double>(peak - before);
    state.counters["input_bytes"] = input;
    state.counters["output_bytes"] = static_cast<double>(outputBytes);
    state.counters["peak_bytes"] = added + input;
    state.counters["peak_x_input"] = (added + input) / input;
}

constexpr std::size_t pauseFrom = 1'000'000;

void formatBenchmark(benchmark::State& state, bool minify) {
    const std::string& text = document(static_cast<std::size_t>(state.range(0)));
    const JSONFormatOptions options = formatOptions(minify);
    // Memory is measured on one call from a clean start: the timed calls
    // reuse the arena blocks the previous call left in this thread's cache,
    // which a watch started afterwards would not count.
    std::int64_t peak = 0;
    JSONArena::emptyThreadCache();
    {
        const BenchSupport::HeapWatch watch;
        const JSONFormatResult result = JSONFormatter::format(text, options);
        peak = static_cast<std::int64_t>(BenchSupport::HeapWatch::peak());
    }
    std::size_t outputBytes = 0;
    for (auto _ : state) {
        JSONFormatResult result;
        {
            const BenchSupport::HeapWatch watch;
            result = JSONFormatter::format(text, options);
        }
        if (result.error) {
            state.SkipWithError(result.error->message.c_str());
            return;
        }
        outputBytes = result.output.size();
        benchmark::DoNotOptimize(result.output.data());
        // The caller keeps the result; releasing a large one is not part of
        // formatting (small ones are released at once: pausing costs more).
        if (text.size() >= pauseFrom) {
            state.PauseTiming();
            result = JSONFormatResult();
            state.ResumeTiming();
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
    reportMemory(state, 0, peak, text.size(), outputBytes);
}

void BM_FormatPretty(benchmark::State& state) { formatBenchmark(state, false); }
void BM_FormatMinify(benchmark::State& state) { formatBenchmark(state, true); }

// The writer alone, over the parsed document: where format's time goes.
void writeBenchmark(benchmark::State& state, bool pretty) {
    const std::string& text = document(static_cast<std::size_t>(state.range(0)));
    Expected<JSONValue, JSONParseError> value = JSONTool::parse(text);
    if (!value) {
        state.SkipWithError(value.error().message.c_str());
        return;
    }
    for (auto _ : state) {
        std::string out = JSONTool::serialize(*value, pretty, JSONIndent::twoSpaces, false);
        benchmark::DoNotOptimize(out.data());
        state.PauseTiming();
        out = std::string();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

// The parse alone, as format makes it: the rest of format's time is writing.
void BM_ParseOnly(benchmark::State& state) {
    const std::string& text = document(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        Expected<JSONSequenceParse, JSONParseError> parsed = JSONTool::parseSequence(text, JSONParseOptions::strict);
        if (!parsed) {
            state.SkipWithError(parsed.error().message.c_str());
            return;
        }
        benchmark::DoNotOptimize(parsed->documents.data());
        state.PauseTiming();
        parsed = Unexpected(JSONParseError{});
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

void BM_WritePretty(benchmark::State& state) { writeBenchmark(state, true); }
void BM_WriteCompact(benchmark::State& state) { writeBenchmark(state, false); }

constexpr std::int64_t kilobyte = 1000;
constexpr std::int64_t megabyte = 1000 * 1000;

}  // namespace

BENCHMARK(BM_FormatPretty)->Arg(1 * kilobyte)->Arg(2 * megabyte)->Arg(64 * megabyte)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FormatMinify)->Arg(1 * kilobyte)->Arg(2 * megabyte)->Arg(64 * megabyte)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ParseOnly)->Arg(2 * megabyte)->Arg(64 * megabyte)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WritePretty)->Arg(2 * megabyte)->Arg(64 * megabyte)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteCompact)->Arg(2 * megabyte)->Arg(64 * megabyte)->Unit(benchmark::kMillisecond);
