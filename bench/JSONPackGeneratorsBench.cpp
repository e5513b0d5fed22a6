// Speed of the JSON pack's generators at the sizes their screens allow: a
// fake data table of the largest row count in every format, and mock JSON of
// the largest document count from a schema and from a sample; besides, the
// time a runaway recursive schema takes to reach the size budget and stop.

#include <benchmark/benchmark.h>

#include <string>

#include "TinkerdeskKit/JSONPack/FakeDataGenerator.h"
#include "TinkerdeskKit/JSONPack/JSONMockGenerator.h"

using namespace tinkerdesk;

namespace {

// Times the fake data and mock JSON generators on whole outputs, one generator call per pass. The
// two main functions take their dataset, format, input and source from the registrations, so one
// body serves several named runs. They keep the size of the last output in a variable outside the
// loop and publish it as a counter afterwards. The runaway case stands apart: it measures how long
// the generator takes to give up on a schema without an end, and reports no counters.
void BM_FakeData(benchmark::State& state, FakeDataDataset dataset, FakeDataFormat format) {
    const FakeDataOptions options(dataset, {}, FakeDataOptions::maxRows, 42, format, "", false);
    std::size_t bytes = 0;
    for (auto _ : state) {
        // The text lives for one pass, so releasing it is part of the measured time.
        const std::string text = FakeDataGenerator::generate(options);
        // Overwritten in each pass, not summed, so the counter shows the size of a single output.
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["rows"] = static_cast<double>(FakeDataOptions::maxRows);
    state.counters["bytes"] = static_cast<double>(bytes);
}

BENCHMARK_CAPTURE(BM_FakeData, PeopleJSON, FakeDataDataset::people, FakeDataFormat::json)
    ->Unit(benchmark::kMillisecond);
// Uses the same dataset as the run above in another format, so the difference between the two
// times comes from the format.
BENCHMARK_CAPTURE(BM_FakeData, PeopleCSV, FakeDataDataset::people, FakeDataFormat::csv)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FakeData, UsersSQL, FakeDataDataset::users, FakeDataFormat::sql)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FakeData, LogsNDJSON, FakeDataDataset::logs, FakeDataFormat::ndjson)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FakeData, EventsCSV, FakeDataDataset::events, FakeDataFormat::csv)->Unit(benchmark::kMillisecond);

// Each property listed here is also required, at the top level and in the nested objects, so no
// document gets smaller by leaving out an optional one. The constraints also make the generator
// work: score must be a multiple of 0.5 from 0 to 10, which leaves 21 values, and tags must not
// repeat.
constexpr std::string_view userSchema = R"({
  "$schema": "https://json-schema.org/draft/2020-12/schema",
  "$defs": {
    "address": {"type": "object", "required": ["street", "city", "postalCode", "country"],
                "properties": {"street": {"type": "string"}, "city": {"type": "string"},
                               "postalCode": {"type": "string"}, "country": {"type": "string"}}}
  },
  "type": "object",
  "required": ["id", "userId", "email", "name", "createdAt", "isActive", "score", "tags", "address", "orders"],
  "properties": {
    "id": {"type": "integer"}, "userId": {"type": "integer"}, "email": {"type": "string", "format": "email"},
    "name": {"type": "string"}, "createdAt": {"type": "string", "format": "date-time"},
    "isActive": {"type": "boolean"}, "score": {"type": "number", "minimum": 0, "maximum": 10, "multipleOf": 0.5},
    "tags": {"type": "array", "items": {"type": "string"}, "minItems": 1, "maxItems": 5, "uniqueItems": true},
    "address": {"$ref": "#/$defs/address"},
    "orders": {"type": "array", "minItems": 3, "maxItems": 8, "items": {"type": "object",
               "required": ["sku", "price", "quantity", "status"],
               "properties": {"sku": {"type": "string"}, "price": {"type": "number"},
                              "quantity": {"type": "integer", "minimum": 1, "maximum": 9},
                              "status": {"enum": ["paid", "shipped", "refunded"]}}}}
  }
})";

// Has the same top-level keys as userSchema, so the two sources describe documents of like shape.
// Its arrays hold two entries each, whereas the schema asks for 3 to 8 orders and 1 to 5 tags.
constexpr std::string_view userSample = R"({
  "id": 1, "userId": 7, "email": "ana@example.com", "name": "Ana Costa", "createdAt": "2025-01-05T10:00:00Z",
  "isActive": true, "score": 7.5, "tags": ["alpha", "beta"],
  "address": {"street": "12 Oak Street", "city": "Lisbon", "postalCode": "1000-001", "country": "Portugal"},
  "orders": [{"sku": "ABC-12345", "price": 19.99, "quantity": 2, "status": "paid"},
             {"sku": "XYZ-54321", "price": 5.49, "quantity": 1, "status": "shipped"}]
})";

// The source has to fit the input: userSchema goes with schema and userSample with sample, as the
// registrations below pair them.
void BM_Mock(benchmark::State& state, std::string_view input, JSONMockSource source) {
    const JSONMockOptions options{source, JSONMockOptions::maxCount, 42, false, false};
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto result = JSONMockGenerator::generate(input, options);
        if (!result) {
            state.SkipWithError(result.error().message.c_str());
            // SkipWithError only marks the run as failed and does not leave the function. Without
            // this return the next lines would dereference a result that holds no value.
            return;
        }
        bytes = result->output.size();
        benchmark::DoNotOptimize(result->output.data());
    }
    state.counters["documents"] = static_cast<double>(JSONMockOptions::maxCount);
    state.counters["bytes"] = static_cast<double>(bytes);
}

// The 1000 in the name is a plain label. The real count comes from JSONMockOptions::maxCount and
// would not change the name.
BENCHMARK_CAPTURE(BM_Mock, Schema1000, userSchema, JSONMockSource::schema)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Mock, Sample1000, userSample, JSONMockSource::sample)->Unit(benchmark::kMillisecond);

// A recursive schema of wide arrays grows without end but for the budget;
// this is how long it takes to stop.
void BM_MockRunawayStops(benchmark::State& state) {
    // One document is enough here, since the growth comes from nesting and not from the count.
    const JSONMockOptions options{JSONMockSource::schema, 1, 1, false, false};
    for (auto _ : state) {
        // The reference "#" points back to the root, so each item is again an array of at least 50
        // items: 50, then 2,500, then 125,000 at the third level.
        auto result = JSONMockGenerator::generate(R"({"type":"array","minItems":50,"items":{"$ref":"#"}})", options);
        // Looks only at whether there is a value and accepts both outcomes, so stopping with an
        // error does not fail the run.
        benchmark::DoNotOptimize(result.has_value());
    }
}
BENCHMARK(BM_MockRunawayStops)->Unit(benchmark::kMillisecond);

}  // namespace
