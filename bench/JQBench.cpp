// Speed of the jq engine over a generated array of records (about 20 MB) and
// an array of 1,000,000 numbers. Each filter run is what a user waits for:
// compiling the program, evaluating it and writing the results as compact
// text; the parse of the input is measured on its own and in the totals.
//
// bench/jq_compare.sh writes the two input files, hands them over through
// JQ_BENCH_RECORDS and JQ_BENCH_NUMBERS, and compares the figures with node
// and python3 doing the same work.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "TinkerdeskKit/JQ/JQ.h"
#include "TinkerdeskKit/JSON/JSONParser.h"

using namespace tinkerdesk;

namespace {

std::string readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Records like {"id":7,"name":"User 7","age":41,"city":"Oslo","tags":["red","blue"],"active":true,"score":52.25}.
std::string generateRecords(std::size_t targetBytes) {
    static const char* const cities[] = {"Oslo", "Lima", "Kyoto", "Quito", "Accra", "Perth", "Porto", "Tunis",
                                         "Hanoi", "Dakar", "Bern", "Riga", "Cork", "Graz", "Malmo", "Split",
                                         "Turku", "Ghent", "Brno", "Lyon"};
    static const char* const tags[] = {"red", "green", "blue", "admin", "guest", "beta", "staff", "vip"};
    std::uint32_t seed = 2024;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    std::string out = "[";
    for (int k = 0; out.size() < targetBytes; ++k) {
        if (k > 0) out += ",";
        out += "{\"id\":" + std::to_string(k) + ",\"name\":\"User " + std::to_string(k) + "\",\"age\":" +
               std::to_string(18 + next() % 60) + ",\"city\":\"" + cities[next() % 20] + "\",\"tags\":[";
        const unsigned count = 1 + next() % 3;
        for (unsigned t = 0; t < count; ++t) {
            if (t > 0) out += ",";
            out += std::string("\"") + tags[next() % 8] + "\"";
        }
        out += "],\"active\":";
        out += next() % 2 ? "true" : "false";
        out += ",\"score\":" + std::to_string(next() % 100) + "." + std::to_string(next() % 100) + "}";
    }
    out += "]";
    return out;
}

std::string generateNumbers(int count) {
    std::string out = "[";
    std::uint32_t seed = 7;
    for (int k = 0; k < count; ++k) {
        seed = seed * 1664525u + 1013904223u;
        if (k > 0) out += ",";
        out += std::to_string((seed >> 8) % 100000);
    }
    out += "]";
    return out;
}

const std::string& recordsText() {
    static const std::string text = [] {
        if (const char* path = std::getenv("JQ_BENCH_RECORDS")) return readFile(path);
        return generateRecords(20'000'000);
    }();
    return text;
}

const std::string& numbersText() {
    static const std::string text = [] {
        if (const char* path = std::getenv("JQ_BENCH_NUMBERS")) return readFile(path);
        return generateNumbers(1'000'000);
    }();
    return text;
}

const JSONValue& parsed(const std::string& text) {
    static std::map<const std::string*, JSONValue> documents;
    auto found = documents.find(&text);
    if (found == documents.end()) found = documents.emplace(&text, *JSONParser::parse(text)).first;
    return found->second;
}

// Bounds wide enough for whole-document work: every result is kept.
JQLimits benchLimits() { return JQLimits{600.0, 100'000'000, 100'000'000, 1'000'000'000}; }

JQOutputOptions compactOutput() {
    JQOutputOptions options;
    options.compact = true;
    return options;
}

// Compile, evaluate and write; false (with the error reported) when the run failed.
bool runFilter(benchmark::State& state, std::string_view program, const JSONValue& input) {
    try {
        const JQProgram compiled = JQ::compile(program);
        const JQResult result = JQ::evaluate(compiled, input, benchLimits());
        const std::string text = JQ::format(result.values, compactOutput());
        benchmark::DoNotOptimize(text.data());
        return true;
    } catch (const JQError& error) {
        state.SkipWithError(error.message.c_str());
        return false;
    }
}

const char* const recordFilters[] = {
    ".[] | .name",
    "map(select(.age > 30))",
    "group_by(.city) | map(length)",
    "[.[] | tostring] | length",
};

void BM_ParseRecords(benchmark::State& state) {
    const std::string& text = recordsText();
    for (auto _ : state) benchmark::DoNotOptimize(JSONParser::parse(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_ParseNumbers(benchmark::State& state) {
    const std::string& text = numbersText();
    for (auto _ : state) benchmark::DoNotOptimize(JSONParser::parse(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_RecordFilter(benchmark::State& state) {
    const std::string_view program = recordFilters[state.range(0)];
    state.SetLabel(std::string(program));
    const JSONValue& input = parsed(recordsText());
    for (auto _ : state)
        if (!runFilter(state, program, input)) break;
}

void BM_RecordFilterTotal(benchmark::State& state) {
    const std::string_view program = recordFilters[state.range(0)];
    state.SetLabel(std::string(program));
    const std::string& text = recordsText();
    for (auto _ : state) {
        const JSONValue input = *JSONParser::parse(text);
        if (!runFilter(state, program, input)) break;
    }
}

void BM_UpdateNumbers(benchmark::State& state) {
    state.SetLabel(".[] |= . + 1");
    const JSONValue& input = parsed(numbersText());
    for (auto _ : state)
        if (!runFilter(state, ".[] |= . + 1", input)) break;
}

void BM_UpdateNumbersTotal(benchmark::State& state) {
    state.SetLabel(".[] |= . + 1");
    const std::string& text = numbersText();
    for (auto _ : state) {
        const JSONValue input = *JSONParser::parse(text);
        if (!runFilter(state, ".[] |= . + 1", input)) break;
    }
}

// The JSON tool's filter bar: `length` on a 512 KB document under the live
// limits, on the worker thread, results formatted.
void BM_LiveLength512KB(benchmark::State& state) {
    static const JSONValue input = *JSONParser::parse(generateRecords(512 * 1024));
    for (auto _ : state) {
        const JQRunOutcome outcome = JQ::run("length", input, JQLimits::live);
        benchmark::DoNotOptimize(JQ::format(outcome->values, JQOutputOptions{}));
    }
}

}  // namespace

BENCHMARK(BM_ParseRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseNumbers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordFilter)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordFilterTotal)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateNumbers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateNumbersTotal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiveLength512KB)->Unit(benchmark::kMicrosecond);
