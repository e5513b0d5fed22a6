// The JSON pack core and its first engines over inputs of a few megabytes:
// multi-document reading, order-free equality and canonical keys, flatten and
// unflatten, JSON Lines in both directions, merge, format detection and the
// seeded draws.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "TinkerdeskKit/JSONPack/JSONFlattenTool.h"
#include "TinkerdeskKit/JSONPack/JSONLinesTool.h"
#include "TinkerdeskKit/JSONPack/JSONMergeTool.h"
#include "TinkerdeskKit/JSONPack/JSONPackFormat.h"
#include "TinkerdeskKit/JSONPack/JSONPackJSON.h"
#include "TinkerdeskKit/JSONPack/JSONPackPointer.h"
#include "TinkerdeskKit/JSONPack/JSONPackRandom.h"

using namespace tinkerdesk;

namespace {

// Builds synthetic JSON texts and value trees of 20,000 records and times calls into the JSON pack
// over them. The text builders keep their result in function-local statics, so the benchmarks
// share one copy of the lines and one of the array, while object() parses its records anew at each
// call. A benchmark passes its result to DoNotOptimize, so that the compiler can't drop the call.
// After its loop it may report a byte or item rate or a counter. The registrations at the end name
// the functions for the library to run.
std::string record(int i, int version) {
    return "{\"id\":" + std::to_string(i) + ",\"name\":\"user " + std::to_string(i) +
           "\",\"email\":\"user" + std::to_string(i) + "@example.com\",\"score\":" + std::to_string(i % 97) +
           ".5,\"tags\":[\"a\",\"b\"],\"address\":{\"city\":\"City " + std::to_string(i % 13) +
           "\",\"zip\":\"" + std::to_string(10000 + i) + "\"},\"rev\":" + std::to_string(version) + "}";
}

// 20,000 records of about 190 bytes: 3.8 MB as JSON Lines.
const std::string& jsonLines() {
    // Built at the first call and kept until the program ends, so later callers get a reference to
    // the same text without paying for it again.
    static const std::string text = [] {
        std::string out;
        for (int i = 0; i < 20'000; ++i) out += record(i, 0) + "\n";
        return out;
    }();
    return text;
}

// Holds the same records as jsonLines(), but as one array with a comma and a newline between
// elements. The first element gets no separator, which keeps the array valid JSON.
const std::string& jsonArray() {
    static const std::string text = [] {
        std::string out = "[";
        for (int i = 0; i < 20'000; ++i) out += (i ? ",\n" : "") + record(i, 0);
        return out + "]";
    }();
    return text;
}

// Returns one object with the keys k0 to k19999, each holding a parsed record. Only every tenth
// record takes the given version as its rev, so object(0) and object(1) differ in 2,000 of the
// 20,000 members.
JSONValue object(int version) {
    JSONValue::Members members;
    for (int i = 0; i < 20'000; ++i) {
        // The result is dereferenced below without a check, so record() has to produce valid JSON
        // for every index.
        auto parsed = JSONPackJSON::parse(record(i, i % 10 == 0 ? version : 0));
        members.push_back({"k" + std::to_string(i), *parsed});
    }
    return JSONValue::object(std::move(members));
}

void BM_ParseDocuments(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(JSONPackJSON::parseDocuments(jsonLines()));
    // Read after the loop, because iterations() counts the passes already done. The product is
    // unsigned, as size() is, hence the cast to the signed type the setter takes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * jsonLines().size()));
}

void BM_SemanticEquals(benchmark::State& state) {
    const JSONValue a = object(0);
    // The same content as the first object but in sorted key order, where k10 comes before k2, so
    // the comparison can't rely on members standing at equal positions.
    const JSONValue b = object(0).sortedKeys();
    for (auto _ : state) benchmark::DoNotOptimize(JSONPackJSON::semanticEquals(a, b));
}

void BM_CanonicalKey(benchmark::State& state) {
    const JSONValue a = object(0);
    for (auto _ : state) benchmark::DoNotOptimize(JSONPackJSON::canonicalKey(a));
}

void BM_Flatten(benchmark::State& state) {
    const JSONFlattenOptions options{".", JSONFlattenArrayStyle::brackets, true};
    for (auto _ : state) benchmark::DoNotOptimize(JSONFlattenTool::flatten(jsonArray(), options));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * jsonArray().size()));
}

void BM_Unflatten(benchmark::State& state) {
    const JSONFlattenOptions options{".", JSONFlattenArrayStyle::brackets, true};
    // Flattened once before the loop with the same options that unflatten gets below, since
    // separator and array style must agree for the paths to be read back.
    const std::string flat = JSONFlattenTool::flatten(jsonArray(), options)->output;
    for (auto _ : state) benchmark::DoNotOptimize(JSONFlattenTool::unflatten(flat, options));
    // The rate counts the flattened text, which is what unflatten reads, not the array it came
    // from.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * flat.size()));
}

void BM_LinesToArray(benchmark::State& state) {
    const JSONLinesOptions options{"id, name", JSONLinesKeyMode::keep, true, false};
    for (auto _ : state) benchmark::DoNotOptimize(JSONLinesTool::linesToArray(jsonLines(), options));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * jsonLines().size()));
}

void BM_ArrayToLines(benchmark::State& state) {
    const JSONLinesOptions options{"", JSONLinesKeyMode::keep, false, false};
    for (auto _ : state) benchmark::DoNotOptimize(JSONLinesTool::arrayToLines(jsonArray(), options));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * jsonArray().size()));
}

// The array strategy is an extra argument supplied at registration. Both documents are built
// before the loop, so the time covers the merge and the release of its result.
void BM_Merge(benchmark::State& state, JSONMergeArrayStrategy arrays) {
    const std::vector<JSONValue> documents = {object(0), object(1)};
    const JSONMergeOptions options{arrays, true, false};
    std::int64_t conflicts = 0;
    for (auto _ : state) {
        JSONMergeResult result = JSONMergeTool::merge(documents, options);
        // Copied out because the result dies at the end of each pass. Each pass merges the same
        // two documents, so the last value is the one reported.
        conflicts = result.conflictTotal;
        benchmark::DoNotOptimize(result);
    }
    state.counters["conflicts"] = static_cast<double>(conflicts);
}

// Array indexes in a pointer start at 0, so 19999 is the last of 20,000 records. A change to the
// record count in jsonArray() needs the same change in this pointer.
void BM_PointerLocation(benchmark::State& state) {
    // The last record's city: the scan walks the whole text.
    for (auto _ : state) benchmark::DoNotOptimize(JSONPackPointer::location("/19999/address/city", jsonArray()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * jsonArray().size()));
}

void BM_DetectFormat(benchmark::State& state) {
    const std::vector<std::string> samples = {"2026-03-01T09:30:00Z", "ada@example.com", "192.168.0.1",
                                              "550e8400-e29b-41d4-a716-446655440000", "https://example.com/a",
                                              "2001:db8::1", "plain words", "12:30:00"};
    for (auto _ : state)
        for (const std::string& s : samples) benchmark::DoNotOptimize(JSONPackFormats::detect(s));
    // One pass tests the whole list of eight samples, so 1,000 passes count as 8,000 items and the
    // rate is per detected string.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * samples.size()));
}

void BM_RandomUUID(benchmark::State& state) {
    // Constructed once outside the loop, so the time is that of drawing a UUID and not of setting
    // up the generator.
    JSONPackRandom random(42);
    for (auto _ : state) benchmark::DoNotOptimize(random.uuid());
}

}  // namespace

BENCHMARK(BM_ParseDocuments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SemanticEquals)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CanonicalKey)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Flatten)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Unflatten)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinesToArray)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArrayToLines)->Unit(benchmark::kMillisecond);
// The second argument becomes part of the reported name, as in BM_Merge/replace, and the third is
// passed on as the strategy.
BENCHMARK_CAPTURE(BM_Merge, replace, JSONMergeArrayStrategy::replace)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Merge, unique, JSONMergeArrayStrategy::unique)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointerLocation)->Unit(benchmark::kMillisecond);
// Without a unit the time is shown in nanoseconds, which suits calls this short.
BENCHMARK(BM_DetectFormat);
BENCHMARK(BM_RandomUUID);
