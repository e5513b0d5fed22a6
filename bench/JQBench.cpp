// Speed of the jq engine over a generated array of records (about 20 MB) and
// an array of 1,000,000 numbers. Each filter run is what a user waits for:
// compiling the program, evaluating it and writing the results as compact
// text; the parse of the input is measured on its own and in the totals.
//
// BM_LiveLimit runs programs whose work grows with their data (sums of many
// values, string repetition, operations on an object of a million members)
// under the filter bar's limits: each either returns or stops with the
// time-limit error, and its wall time shows how soon; the process time is
// the worker's.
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

// An object of count members "k0": 0, "k1": 1, … (1,000,000 members are
// about 12 MB of JSON text).
JSONValue numberedObject(int count) {
    JSONValue::Members members;
    members.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) members.push_back({JSONText("k" + std::to_string(k)), JSONValue::number(k)});
    return JSONValue::object(std::move(members));
}

const JSONValue& millionKeys() {
    static const JSONValue object = numberedObject(1'000'000);
    return object;
}

const JSONValue& threeMillionKeys() {
    static const JSONValue object = numberedObject(3'000'000);
    return object;
}

// Programs whose work grows with their data, under the live limits: each
// either returns its result or stops with the time-limit error, and its time
// is what the filter bar waits for (wall time; the run is on the worker).
struct LimitedRun {
    const char* program;
    const JSONValue& (*input)();
};

const JSONValue& nullInput() {
    static const JSONValue value;
    return value;
}

const LimitedRun limitedRuns[] = {
    {"[range(20000) | {(\"k\\(.)\"): .}] | add | length", nullInput},
    {"[range(2000) | [range(1000)]] | add | length", nullInput},
    {"reduce (range(2000) | [range(1000)]) as $x ([]; . + $x) | length", nullInput},
    {"[range(200000) | tostring] | add | length", nullInput},
    {"\"\" * 1e9 | length", nullInput},
    {"\"ab\" * 1e7 | length", nullInput},
    {"map_values(.) | length", millionKeys},
    {". + {x: 1} | length", millionKeys},
    {"to_entries | from_entries | length", millionKeys},
    {"[., .] | add | length", millionKeys},
    {"keys | length", millionKeys},
    {"tojson | length", millionKeys},
    {"[paths] | length", millionKeys},
    {"to_entries | sort_by(.value) | length", millionKeys},
    {". == (. + {})", millionKeys},
    {". + {x: 1} | length", threeMillionKeys},
};

void BM_LiveLimit(benchmark::State& state) {
    const LimitedRun& run = limitedRuns[state.range(0)];
    const JSONValue& input = run.input();
    std::string outcomeText;
    for (auto _ : state) {
        const JQRunOutcome outcome = JQ::run(run.program, input, JQLimits::live);
        outcomeText = outcome ? JQ::format(outcome->values, compactOutput()) : outcome.error().message;
    }
    state.SetLabel(std::string(run.program) + " -> " + outcomeText.substr(0, 48));
}

}  // namespace

BENCHMARK(BM_ParseRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseNumbers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordFilter)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordFilterTotal)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateNumbers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateNumbersTotal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiveLength512KB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LiveLimit)->DenseRange(0, std::size(limitedRuns) - 1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(1);
