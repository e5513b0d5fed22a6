// The JSON Schema tool, the Validate tool and the stringify tool over inputs
// of a few megabytes: schema inference from records, validation of records
// against a schema with references, patterns, formats and enums, validation
// that finds an issue in every record, and stringify and unstringify of a
// pretty document.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/JSONPack/JSONPackJSON.h"
#include "TinkerdeskKit/JSONPack/JSONSchemaInferrer.h"
#include "TinkerdeskKit/JSONPack/JSONSchemaValidator.h"
#include "TinkerdeskKit/JSONPack/JSONStringifyTool.h"

using namespace tinkerdesk;

namespace {

// Times schema inference, validation and string quoting over one generated array of records. The
// record text, its parsed form and the schema are each built at first use and then shared, so the
// benchmarks work on the same data. The generator and the schema depend on each other: the valid
// runs need every record to satisfy the schema, and the issue run counts on the exact number of
// fields in a record. Runs that take text include the cost of reading it, while those on parsed
// values do not.
constexpr int recordCount = 20'000;

// Every field must keep to schema(). For i = 25 the month is 1 + 25 % 9 = 8 and the day is 1
// followed by 5, giving 2026-08-15, so month and day stay within 01 to 09 and 10 to 19. The zip
// has five digits as long as i is below 90,000; from there on it would have six and break the
// pattern.
std::string record(int i) {
    const char* const statuses[] = {"active", "paused", "closed"};
    return "{\"id\":" + std::to_string(i) + ",\"name\":\"user " + std::to_string(i) + "\",\"email\":\"user" +
           std::to_string(i) + "@example.com\",\"status\":\"" + statuses[i % 3] + "\",\"score\":" +
           std::to_string(i % 97) + ".5,\"created\":\"2026-0" + std::to_string(1 + i % 9) +
           "-1" + std::to_string(i % 10) + "T09:30:00Z\",\"tags\":[\"a\",\"b\"],\"address\":{\"city\":\"City " +
           std::to_string(i % 13) + "\",\"zip\":\"" + std::to_string(10000 + i) + "\"}}";
}

// 20,000 records of about 230 bytes: 4.6 MB.
const std::string& recordsText() {
    static const std::string text = [] {
        std::string out = "[";
        for (int i = 0; i < recordCount; ++i) out += (i ? ",\n" : "") + record(i);
        return out + "]";
    }();
    return text;
}

const JSONValue& records() {
    // Dereferenced without a check, so the generated text has to parse.
    static const JSONValue value = *JSONParser::parse(recordsText());
    return value;
}

const JSONValue& schema() {
    // Records are closed by additionalProperties, so a field added to record() also needs an entry
    // under properties here, or the validation run reports an error.
    static const JSONValue value = *JSONParser::parse(R"({
      "$schema": "https://json-schema.org/draft/2020-12/schema",
      "type": "array",
      "items": {"$ref": "#/$defs/record"},
      "$defs": {
        "record": {
          "type": "object",
          "required": ["id", "name", "email", "status"],
          "additionalProperties": false,
          "properties": {
            "id": {"type": "integer", "minimum": 0},
            "name": {"type": "string", "minLength": 1, "pattern": "^user [0-9]+$"},
            "email": {"type": "string", "format": "email"},
            "status": {"enum": ["active", "paused", "closed"]},
            "score": {"type": "number", "multipleOf": 0.5},
            "created": {"type": "string", "format": "date-time"},
            "tags": {"type": "array", "items": {"type": "string"}, "uniqueItems": true},
            "address": {"type": "object", "properties": {"city": {"type": "string"},
                        "zip": {"type": "string", "pattern": "^[0-9]{5}$"}}, "required": ["city"]}
          }
        }
      }
    })");
    return value;
}

void BM_InferFromRecords(benchmark::State& state) {
    JSONSchemaInferOptions options;
    options.enums = options.formats = options.required = true;
    options.arrayAsSamples = true;
    for (auto _ : state) benchmark::DoNotOptimize(JSONSchemaInferrer::infer(recordsText(), options));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * recordsText().size()));
}
BENCHMARK(BM_InferFromRecords)->Unit(benchmark::kMillisecond);

void BM_ValidateRecords(benchmark::State& state) {
    const JSONValue& instance = records();
    const JSONSchemaValidateOptions options{true};
    for (auto _ : state) {
        auto result = JSONSchemaValidator::validate(instance, schema(), options, 3.0);
        // The missing result is tested first, so isValid() is never called on an error. An invalid
        // record would otherwise change what is being timed, since collecting issues is extra
        // work.
        if (!result || !result->isValid()) state.SkipWithError("the records should be valid");
        benchmark::DoNotOptimize(result);
    }
    // Counts records rather than bytes, because the instance is already parsed. The product is
    // signed here and needs no cast.
    state.SetItemsProcessed(state.iterations() * recordCount);
}
BENCHMARK(BM_ValidateRecords)->Unit(benchmark::kMillisecond);

// Every record breaks the closed object: 20,000 issues, 500 listed.
void BM_ValidateRecordsWithIssues(benchmark::State& state) {
    const JSONValue& instance = records();
    // The empty schema for id accepts any value, so the issues come from the other fields alone.
    JSONValue closed = *JSONParser::parse(R"({"items": {"properties": {"id": {}}, "additionalProperties": false}})");
    for (auto _ : state) {
        auto result = JSONSchemaValidator::validate(instance, closed, {}, 3.0);
        // A record has eight fields and the schema knows one of them, which leaves seven issues
        // each, or 140,000 in total. Adding a field to record() changes the factor.
        if (!result || result->issueTotal != recordCount * 7) state.SkipWithError("unexpected issue count");
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations() * recordCount);
}
BENCHMARK(BM_ValidateRecordsWithIssues)->Unit(benchmark::kMillisecond);

void BM_ValidateText(benchmark::State& state) {
    // Written back to text once, before the loop. The run uses the same schema and records as
    // BM_ValidateRecords, so the extra time is that of parsing both texts.
    const std::string schemaText = JSONTool::serialize(schema(), false);
    for (auto _ : state)
        benchmark::DoNotOptimize(JSONSchemaValidator::validate(recordsText(), schemaText, {true}, 3.0));
    // Counts the bytes of the records only; the schema text is parsed in each pass too but is not
    // included.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * recordsText().size()));
}
BENCHMARK(BM_ValidateText)->Unit(benchmark::kMillisecond);

void BM_Stringify(benchmark::State& state) {
    const JSONStringifyOptions options{JSONStringifyQuote::json, false, true};
    for (auto _ : state) benchmark::DoNotOptimize(JSONStringifyTool::stringify(recordsText(), options));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * recordsText().size()));
}
BENCHMARK(BM_Stringify)->Unit(benchmark::kMillisecond);

void BM_UnstringifyTwoLayers(benchmark::State& state) {
    // Static because the library may call this function several times while it settles on a number
    // of passes, and quoting megabytes twice need not be repeated. The inner call quotes with the
    // default options and the outer one with single quotes, so unstringify has to undo the
    // single-quoted layer before it reaches the other.
    static const std::string literal =
        JSONStringifyTool::quote(JSONStringifyTool::quote(recordsText(), {}), {JSONStringifyQuote::single});
    for (auto _ : state) benchmark::DoNotOptimize(JSONStringifyTool::unstringify(literal, JSONIndent::twoSpaces));
    // The literal is longer than the records by the quotes and escapes of both layers, and it is
    // the text that is read, so its size gives the rate.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * literal.size()));
}
BENCHMARK(BM_UnstringifyTwoLayers)->Unit(benchmark::kMillisecond);

}  // namespace
