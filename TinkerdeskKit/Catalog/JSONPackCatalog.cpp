/*
 * Answers catalogue lookups for the JSON tools from a table built on first use.
 * ToolPacks::jsonPackSpec searches the shared rows through findPackSpec. Rows are made by jsonRow,
 * which takes the category from the row and sets the input flag from the presence of a sample. The
 * helpers input and inputs turn the compile-time texts into samples of one or two parts.
 */
#include "TinkerdeskKit/Catalog/PackCatalogRows.h"

// The JSON pack's catalogue rows. Each sample shows its tool at work at once:
// nesting to flatten, a base and an overlay to merge, records whose strings
// look like identifiers, addresses and dates for schema inference, an instance
// that breaks its schema in four ways, quotes and a line feed to stringify, a
// schema to mock and log records whose keys differ from line to line. The
// fake-data generator works from its options alone, so it takes no input.

namespace tinkerdesk {

namespace {

using JSONRow = PackRow;

// The category is a parameter because this pack mixes data tools with generators. The sample has
// no default, so a row without input has to say so with std::nullopt.
ToolPackSpec jsonRow(std::string title, std::string subtitle, std::string symbol, ToolCategory category,
                     std::vector<std::string> keywords, std::vector<std::string> phrases,
                     std::optional<ToolSample> sample) {
    // The flag follows the sample and is read before the sample is moved away: a row with a sample
    // gets true, the fake-data row with std::nullopt gets false.
    const bool hasInput = sample.has_value();
    return makePackSpec(std::move(title), std::move(subtitle), std::move(symbol), category, std::move(keywords),
                        std::move(phrases), std::move(sample), hasInput);
}

// Makes the explicit copy from view to string that a ToolSample argument needs, and keeps the rows
// short.
ToolSample input(std::string_view text) { return ToolSample(std::string(text)); }
// For tools with two input fields. Both parameters have the same type, so the order is the
// caller's duty: base before overlay for the merge, instance before schema for the validator.
ToolSample inputs(std::string_view first, std::string_view second) {
    return ToolSample(std::string(first), std::string(second));
}

// The deepest leaf lies three keys down and flattens to user.address.city. The empty meta object
// has no leaf of its own, so it disappears on the way back unless it is kept as a value. The zip
// is a string of digits that must not turn into the number 0.
constexpr std::string_view flattenSample =
    R"({"user":{"name":"Sample User","address":{"city":"Sample City","zip":"00000"}},)"
    R"("roles":["admin","editor"],"active":true,"meta":{}})";

// A scalar override (port), an array for the array strategy (features), a
// nested override (database.host) and a nested addition (database.ssl).
constexpr std::string_view mergeBase = R"({
  "name": "api",
  "port": 8080,
  "features": ["auth", "metrics"],
  "database": {"host": "db.local", "pool": 5}
})";

constexpr std::string_view mergeOverlay = R"({
  "port": 443,
  "features": ["tracing"],
  "database": {"host": "db.prod.local", "ssl": true}
})";

// Two records, because one could not show variation. The age is 36 in the first and null in the
// second, so the inferred type has to allow both. The second tags array is empty, leaving the
// first record as the only evidence that tags are strings.
constexpr std::string_view schemaSample = R"([
  {"id": "3f2b8c1e-9a4d-4e6f-8b21-7c5d9e0a1b23", "email": "ada@example.com", "age": 36, "plan": "pro", "createdAt": "2026-03-01T09:30:00Z", "tags": ["admin"]},
  {"id": "b7e4d2a9-1c3f-4a58-9e6d-2f8a0b4c6d15", "email": "grace@example.org", "age": null, "plan": "free", "createdAt": "2026-04-12T17:05:00Z", "tags": []}
])";

// Fails the schema below four ways: "name" is missing, the address's domain
// has no dot, the age is negative and a tag repeats.
constexpr std::string_view validateInstance = R"({
  "id": 7,
  "email": "user@localhost",
  "age": -3,
  "tags": ["admin", "admin"]
})";

// The instance must fail only where intended: its id 7 is a valid integer, and
// additionalProperties adds no further error because all four of its keys are declared. The email
// failure relies on format being checked, which the 2020-12 draft treats as an annotation by
// default.
constexpr std::string_view validateSchema = R"({
  "$schema": "https://json-schema.org/draft/2020-12/schema",
  "type": "object",
  "required": ["id", "email", "name"],
  "properties": {
    "id": {"type": "integer"},
    "name": {"type": "string", "minLength": 1},
    "email": {"type": "string", "format": "email"},
    "age": {"type": "integer", "minimum": 0},
    "tags": {"type": "array", "items": {"type": "string"}, "uniqueItems": true}
  },
  "additionalProperties": false
})";

// In a raw literal the backslashes stay in the text, so \" and \n here are JSON escapes of two
// characters each. Stringifying escapes them once more: \n becomes \\n and \" becomes \\\".
constexpr std::string_view stringifySample =
    R"({"event":"signup","user":{"name":"Widget \"Pro\"","tags":["math","code"]},"note":"line 1\nline 2"})";

// Gives a generator both required and optional properties: plan, price and tags are not in the
// required list and may be left out. The limits make results easy to check, with id at least 1,
// price from 0 to 99 and at most three tags. The plan has an enum but no type, so its values come
// from the list alone.
constexpr std::string_view mockSchema = R"({
  "$schema": "https://json-schema.org/draft/2020-12/schema",
  "type": "object",
  "required": ["id", "name", "email", "createdAt"],
  "properties": {
    "id": {"type": "integer", "minimum": 1},
    "name": {"type": "string"},
    "email": {"type": "string", "format": "email"},
    "plan": {"enum": ["free", "pro", "team"]},
    "price": {"type": "number", "minimum": 0, "maximum": 99},
    "createdAt": {"type": "string", "format": "date-time"},
    "tags": {"type": "array", "items": {"type": "string"}, "maxItems": 3}
  }
})";

// The line feeds sit in ordinary literals between the raw ones; inside a raw literal \n would be a
// backslash and an n, and the three records would run together on one line. The keys port, ms and
// service occur in one record each.
constexpr std::string_view linesSample =
    R"({"ts":"2026-11-15T09:00:00Z","level":"info","msg":"server started","port":8080})"
    "\n"
    R"({"ts":"2026-11-15T09:00:02Z","level":"warn","msg":"slow query","ms":812})"
    "\n"
    R"({"ts":"2026-11-15T09:00:05Z","level":"error","msg":"upstream timeout","service":"billing"})";

// Built once on the first call and then shared by reference. No tool has two rows, and a new row
// should keep that so its lookup has one possible answer.
const std::vector<JSONRow>& jsonRows() {
    static const std::vector<JSONRow> rows = [] {
        std::vector<JSONRow> table;
        table.push_back({Tool::jsonFlatten,
                         jsonRow("JSON Flatten", "Flatten nested JSON to dotted keys and back", "rectangle.stack",
                                 ToolCategory::data, {"flatten", "unflatten", "dotted", "dot notation", "denormalize"},
                                 {"flatten json", "unflatten json", "nested json to dot notation",
                                  "dotted keys to nested json", "json to key value pairs", "flatten object"},
                                 input(flattenSample))});
        // The overlay comes second; swapping the arguments would make the development values
        // override the production ones.
        table.push_back({Tool::jsonMerge,
                         jsonRow("JSON Merge", "Deep-merge JSON documents with array strategies", "arrow.triangle.pull",
                                 ToolCategory::data, {"deepmerge", "deep merge", "combine", "overlay", "lodash"},
                                 {"merge json files", "deep merge objects", "combine two json",
                                  "override config values", "merge json documents", "json overlay"},
                                 inputs(mergeBase, mergeOverlay))});
        table.push_back({Tool::jsonSchema,
                         jsonRow("JSON Schema Generator", "Infer a JSON Schema from sample documents",
                                 "doc.badge.gearshape", ToolCategory::data,
                                 {"schema", "infer", "draft", "2020-12", "generate schema"},
                                 {"json to json schema", "generate json schema", "infer schema from json",
                                  "create schema from sample", "schema from example"},
                                 input(schemaSample))});
        // The document to check goes first and the schema second, the reverse of the order in the
        // phrase "check json schema".
        table.push_back({Tool::jsonSchemaValidate,
                         jsonRow("JSON Schema Validator", "Validate JSON against a schema, errors by path",
                                 "checkmark.shield", ToolCategory::data,
                                 {"validator", "ajv", "conform", "json schema check"},
                                 {"validate json against schema", "check json schema", "json schema validation",
                                  "does my json match the schema", "schema errors"},
                                 inputs(validateInstance, validateSchema))});
        table.push_back({Tool::jsonStringify,
                         jsonRow("JSON Stringify", "Turn JSON into an escaped string literal and back", "quote.bubble",
                                 ToolCategory::data,
                                 {"stringify", "unstringify", "embedded", "escaped json", "double encoded"},
                                 {"json stringify", "escape json string", "json to string literal",
                                  "unescape json string", "parse stringified json", "json inside a string"},
                                 input(stringifySample))});
        // Filed under generate although it reads input: the category and the input flag are set
        // independently. The text it starts from is a schema, not data.
        table.push_back({Tool::jsonMock,
                         jsonRow("Mock JSON", "Generate realistic JSON from a schema or template", "wand.and.stars",
                                 ToolCategory::generate, {"mock", "fixture", "stub", "sample data"},
                                 {"mock json data", "generate json from schema", "fake json", "json test fixtures",
                                  "mock api response"},
                                 input(mockSchema))});
        table.push_back({Tool::jsonLines,
                         jsonRow("JSON Lines", "NDJSON / JSON Lines to arrays and back, line by line", "list.number",
                                 ToolCategory::data, {"ndjson", "jsonl", "json lines", "newline delimited"},
                                 {"ndjson to json", "json array to ndjson", "jsonl to json", "convert json lines",
                                  "validate ndjson", "newline delimited json"},
                                 input(linesSample))});
        // The explicit std::nullopt gives this row a false input flag, the only one in this table.
        table.push_back({Tool::fakeData,
                         jsonRow("Fake Data", "Users, addresses, products and more as JSON, CSV or SQL",
                                 "person.crop.rectangle.stack", ToolCategory::generate,
                                 {"fake", "faker", "testdata", "seeder", "sql insert"},
                                 {"generate fake users", "fake data generator", "random test data",
                                  "seed database rows", "dummy users csv", "sample orders sql"},
                                 std::nullopt)});
        return table;
    }();
    return rows;
}

}  // namespace

// Triggers building the table on the first call. An optional comes back, to be checked before use.
std::optional<ToolPackSpec> ToolPacks::jsonPackSpec(Tool tool) {
    return findPackSpec(jsonRows(), tool);
}

}  // namespace tinkerdesk
