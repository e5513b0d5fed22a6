/*
 * Feeds JSON samples to the schema inferrer and compares the schema it deduces, mostly as compact
 * text. The helpers form a chain: inferred() runs the inferrer and reports an unexpected error,
 * and body() builds on it and drops "$schema", so that the tables show only what came from the
 * samples. Since text is compared, the order of keywords and properties is part of what is
 * expected. Two tests pass ready-made values instead of text and so bypass the parser.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/JSONPack/JSONSchemaInferrer.h"
#include "tests/TinkerdeskKit/JSONTestSupport.h"

namespace tinkerdesk {
namespace {

using test::compact;
using test::json;

// Settings not named here keep their defaults, and tests rely on that: the 2020-12 URI is expected
// below without a draft ever being set.
JSONSchemaInferOptions options(bool required = false, bool strict = false) {
    JSONSchemaInferOptions o;
    o.required = required;
    o.strict = strict;
    return o;
}

JSONSchemaInferOptions withEnums() {
    JSONSchemaInferOptions o;
    o.enums = true;
    return o;
}

JSONSchemaInferOptions withFormats(bool enums = false) {
    JSONSchemaInferOptions o;
    o.formats = true;
    o.enums = enums;
    return o;
}

// An error is recorded with a non-fatal EXPECT and an empty result is returned, because gtest's
// ASSERT macros need a function that returns void. The calling test therefore goes on and may
// report follow-up mismatches.
JSONSchemaInferResult inferred(std::string_view text, const JSONSchemaInferOptions& o) {
    auto result = JSONSchemaInferrer::infer(text, o);
    EXPECT_TRUE(result.has_value()) << text << ": " << (result ? std::string() : result.error().description());
    return result ? *result : JSONSchemaInferResult{};
}

// The schema without "$schema", compact.
std::string body(std::string_view text, const JSONSchemaInferOptions& o) {
    const JSONSchemaInferResult result = inferred(text, o);
    // Members are copied in their existing order, so the text still shows the order in which the
    // inferrer wrote the keywords.
    JSONValue::Members members;
    for (const JSONMember& member : result.schema.members())
        if (member.key != "$schema") members.push_back(member);
    return compact(JSONValue::object(std::move(members)));
}

TEST(JSONSchemaInferrerTests, DraftTable) {
    EXPECT_EQ(rawValue(JSONSchemaDraft::draft2020), "2020-12");
    EXPECT_EQ(rawValue(JSONSchemaDraft::draft07), "Draft-07");
    EXPECT_EQ(uri(JSONSchemaDraft::draft2020), "https://json-schema.org/draft/2020-12/schema");
    EXPECT_EQ(uri(JSONSchemaDraft::draft07), "http://json-schema.org/draft-07/schema#");
    EXPECT_EQ(jsonSchemaDraft("Draft-07"), JSONSchemaDraft::draft07);
    // The lookup by name is case-sensitive and yields nothing for an unknown spelling.
    EXPECT_EQ(jsonSchemaDraft("draft-07"), std::nullopt);

    JSONSchemaInferOptions o;
    o.draft = JSONSchemaDraft::draft07;
    EXPECT_EQ(compact(inferred("1", o).schema), R"({"$schema":"http://json-schema.org/draft-07/schema#","type":"integer"})");
}

TEST(JSONSchemaInferrerTests, ObjectsWithRequiredAndStrict) {
    const char* samples = "{\"id\": 1, \"name\": \"x\"}\n{\"id\": 2, \"name\": \"y\", \"tag\": \"t\"}";
    // Both objects have "id" and "name", so these become required; "tag" occurs in one of the two
    // and is listed only as a property.
    const JSONSchemaInferResult result = inferred(samples, options(true));
    EXPECT_EQ(result.output, R"({
  "$schema": "https://json-schema.org/draft/2020-12/schema",
  "type": "object",
  "properties": {
    "id": {
      "type": "integer"
    },
    "name": {
      "type": "string"
    },
    "tag": {
      "type": "string"
    }
  },
  "required": [
    "id",
    "name"
  ]
})");
    EXPECT_EQ(result.sampleCount, 2);
    // Counts distinct properties: the samples hold 2 + 3 = 5 members but only three names.
    EXPECT_EQ(result.propertyCount, 3);

    const JSONSchemaInferResult strict = inferred(samples, options(true, true));
    std::vector<std::string> keys;
    for (const JSONMember& member : strict.schema.members()) keys.push_back(member.key.str());
    EXPECT_EQ(keys, (std::vector<std::string>{"$schema", "type", "properties", "required", "additionalProperties"}));
    // Strict closes nested objects too, and an object seen without members still gets an empty
    // "properties".
    EXPECT_EQ(body("{\"a\": {}}", options(false, true)),
              R"({"type":"object","properties":{"a":{"type":"object","properties":{},"additionalProperties":false}},"additionalProperties":false})");
}

TEST(JSONSchemaInferrerTests, TypesPerPosition) {
    // Whole values count as integers however they are spelled, so 2.0, -0 and 1e3 stay "integer",
    // and one fraction turns the position into "number" instead of listing both. Size matters only
    // for some spellings: the 23-digit literal is still an integer, while 1e400, too large for a
    // double, is a number.
    const struct {
        const char* samples;
        const char* schema;
    } cases[] = {
        {"1\n2.0\n-0\n1e3", R"({"type":"integer"})"},
        {"1\n2.5", R"({"type":"number"})"},
        {"1e400", R"({"type":"number"})"},
        {"12345678901234567890123", R"({"type":"integer"})"},
        {"true\nnull\n\"s\"\n[]\n{}\n3", R"({"type":["object","array","string","integer","boolean","null"],"properties":{}})"},
        {"{\"a\": 1}\n\"s\"", R"({"type":["object","string"],"properties":{"a":{"type":"integer"}}})"},
        // Sample order decides property order.
        {"{\"b\": 1}\n{\"a\": 1, \"b\": 2}", R"({"type":"object","properties":{"b":{"type":"integer"},"a":{"type":"integer"}}})"},
        // A repeated key counts once; only its first value is observed.
        {"{\"a\": 1, \"a\": \"x\"}", R"({"type":"object","properties":{"a":{"type":"integer"}}})"},
        // All arrays at a position share one element schema.
        {"[1, \"a\"]\n[null]", R"({"type":"array","items":{"type":["string","integer","null"]}})"},
        {"[]", R"({"type":"array"})"},
        {"[[], [[1]]]", R"({"type":"array","items":{"type":"array","items":{"type":"array","items":{"type":"integer"}}}})"},
    };
    // Type names come out in a fixed order, object first and null last, whatever the order of the
    // samples. In the last case the outer elements [] and [[1]] share one schema; the empty one
    // adds nothing below it, so the deeper "items" come from [[1]] alone.
    for (const auto& c : cases) EXPECT_EQ(body(c.samples, options()), c.schema) << c.samples;
}

TEST(JSONSchemaInferrerTests, RequiredCountsOnlyObjects) {
    // The string sample is left out of the count: "a" is in 2 of 2 objects and is required, "b" is
    // in 1 of 2 and is not.
    EXPECT_EQ(body("{\"a\": 1, \"b\": 2}\n\"s\"\n{\"a\": 3}", options(true)),
              R"({"type":["object","string"],"properties":{"a":{"type":"integer"},"b":{"type":"integer"}},"required":["a"]})");
    // With no key common to both objects, "required" is left out, not written as an empty list.
    EXPECT_EQ(body("{\"a\": 1}\n{\"b\": 2}", options(true)),
              R"({"type":"object","properties":{"a":{"type":"integer"},"b":{"type":"integer"}}})");
}

TEST(JSONSchemaInferrerTests, EnumsOfRepeatedStrings) {
    // Two conditions must hold: some string occurs twice, and the number of distinct strings is
    // within maxEnumValues. The letters a to g are seven values with "a" repeated, so a limit of 6
    // gives no list and 7 gives the full one. Null may stand beside the strings and is then listed
    // last. In the final case the only repetition is the two spellings of the accented letter, so
    // without canonical comparison there would be no enum at all.
    const struct {
        const char* samples;
        std::int64_t maxEnumValues;
        const char* schema;
    } cases[] = {
        {"\"red\"\n\"blue\"\n\"red\"", 6, R"({"type":"string","enum":["blue","red"]})"},
        {"\"red\"\nnull\n\"blue\"\n\"red\"", 6, R"({"type":["string","null"],"enum":["blue","red",null]})"},
        // No value repeated: free text, not a list of choices.
        {"\"red\"\n\"blue\"", 6, R"({"type":"string"})"},
        {"\"a\"\n\"b\"\n\"c\"\n\"d\"\n\"e\"\n\"f\"\n\"g\"\n\"a\"", 6, R"({"type":"string"})"},
        {"\"a\"\n\"b\"\n\"c\"\n\"d\"\n\"e\"\n\"f\"\n\"g\"\n\"a\"", 7,
         R"({"type":"string","enum":["a","b","c","d","e","f","g"]})"},
        // Beside other kinds a list of the strings would reject those values.
        {"\"x\"\n1\n\"x\"", 6, R"({"type":["string","integer"]})"},
        {"\"x\"\n{}\n\"x\"", 6, R"({"type":["object","string"],"properties":{}})"},
        // Ordered by scalar value; spellings that are canonically equal are one value.
        {"\"b\"\n\"B\"\n\"\u00e9\"\n\"e\u0301\"", 6, R"({"type":"string","enum":["B","b","é"]})"},
    };
    for (const auto& c : cases) {
        JSONSchemaInferOptions o = withEnums();
        o.maxEnumValues = c.maxEnumValues;
        EXPECT_EQ(body(c.samples, o), c.schema) << c.samples;
    }
}

TEST(JSONSchemaInferrerTests, AtMost64DistinctStringsAreTracked) {
    std::string samples;
    for (int k = 0; k < 64; ++k) samples += "\"v" + std::to_string(k) + "\"\n\"v" + std::to_string(k) + "\"\n";
    // The limit is raised far above 64 so that it can't be the reason why the list disappears.
    JSONSchemaInferOptions o = withEnums();
    o.maxEnumValues = 1000;
    const std::string listed = body(samples, o);
    EXPECT_NE(listed.find("\"enum\""), std::string::npos);
    // A 65th distinct string drops the whole enum, though it is repeated like the others; the list
    // is not cut to the first 64.
    EXPECT_EQ(body(samples + "\"v64\"\n\"v64\"", o), R"({"type":"string"})");
}

TEST(JSONSchemaInferrerTests, FormatsShareOneDetectedFormat) {
    // A detected format takes the place of an enum: the first case repeats a date with both
    // options on and gets only "format". A date and a date-time each have a format, but not a
    // common one, so none is written. Null samples don't count against the format.
    const struct {
        const char* samples;
        JSONSchemaInferOptions options;
        const char* schema;
    } cases[] = {
        {"\"2026-03-01\"\n\"2026-03-01\"\n\"2026-04-02\"", withFormats(true), R"({"type":"string","format":"date"})"},
        // Enums are still found when formats are not asked for.
        {"\"2026-03-01\"\n\"2026-03-01\"", withEnums(), R"({"type":"string","enum":["2026-03-01"]})"},
        // One string without a format removes it for good.
        {"\"2026-03-01\"\n\"soon\"\n\"2026-03-02\"", withFormats(), R"({"type":"string"})"},
        {"\"2026-03-01\"\n\"2026-03-01T09:30:00Z\"", withFormats(), R"({"type":"string"})"},
        {"\"\"", withFormats(), R"({"type":"string"})"},
        {"\"ab\"", withFormats(), R"({"type":"string"})"},
        {"\"192.168.0.1\"\nnull", withFormats(), R"({"type":["string","null"],"format":"ipv4"})"},
        {"\"532426d4-5efe-47c2-9d70-8951015f735e\"", withFormats(), R"({"type":"string","format":"uuid"})"},
    };
    for (const auto& c : cases) EXPECT_EQ(body(c.samples, c.options), c.schema) << c.samples;
}

TEST(JSONSchemaInferrerTests, WhatCountsAsASample) {
    JSONSchemaInferOptions asSamples = options(true);
    asSamples.arrayAsSamples = true;
    const char* array = "[{\"a\": 1}, {\"a\": 2, \"b\": true}]";

    // Unwrapping makes the two objects the samples, so "required" is judged at the top level;
    // without it the array is one sample and the same object schema moves under "items".
    const JSONSchemaInferResult unwrapped = inferred(array, asSamples);
    EXPECT_EQ(unwrapped.sampleCount, 2);
    EXPECT_EQ(body(array, asSamples),
              R"({"type":"object","properties":{"a":{"type":"integer"},"b":{"type":"boolean"}},"required":["a"]})");

    const JSONSchemaInferResult whole = inferred(array, options(true));
    EXPECT_EQ(whole.sampleCount, 1);
    EXPECT_EQ(body(array, options(true)),
              R"({"type":"array","items":{"type":"object","properties":{"a":{"type":"integer"},"b":{"type":"boolean"}},"required":["a"]}})");

    // An empty array stays a sample of its own; unwrapping it would leave no samples and lose the
    // "array" type.
    EXPECT_EQ(inferred("[]", asSamples).sampleCount, 1);
    EXPECT_EQ(body("[]", asSamples), R"({"type":"array"})");

    // Several documents are never unwrapped.
    const JSONSchemaInferResult sections = inferred("[1]\n---\n[\"a\"]", asSamples);
    EXPECT_EQ(sections.sampleCount, 2);
    EXPECT_EQ(body("[1]\n---\n[\"a\"]", asSamples), R"({"type":"array","items":{"type":["string","integer"]}})");
}

TEST(JSONSchemaInferrerTests, PropertyCountCoversEveryDepth) {
    // The three are "a", "b" and the nested "c".
    EXPECT_EQ(inferred("[{\"a\": {\"c\": 1}, \"b\": 2}]", options()).propertyCount, 3);
    // This overload takes parsed values and returns the result directly, with no error to check.
    // No samples give a schema with nothing but "$schema".
    const JSONSchemaInferResult none = JSONSchemaInferrer::infer(std::vector<JSONValue>{}, options());
    EXPECT_EQ(compact(none.schema), R"({"$schema":"https://json-schema.org/draft/2020-12/schema"})");
    EXPECT_EQ(none.sampleCount, 0);
    EXPECT_EQ(none.propertyCount, 0);
}

TEST(JSONSchemaInferrerTests, InputErrorsComeFromThePackParser) {
    const auto blank = JSONSchemaInferrer::infer(" \n\t", options());
    ASSERT_FALSE(blank.has_value());
    EXPECT_EQ(blank.error(), JSONPackError("Input is empty"));

    const auto broken = JSONSchemaInferrer::infer("{\"a\": 1}\n---\n{\"a\": }", options());
    ASSERT_FALSE(broken.has_value());
    // The line is counted over the whole input, with the first document and the separator
    // included, not from the start of the broken document.
    EXPECT_EQ(broken.error().line, 3);
}

TEST(JSONSchemaInferrerTests, DeepSamples) {
    // Deeper than the parser allows, as engines may build values. (Pretty
    // output grows with the square of the depth, which bounds the test.)
    constexpr int depth = 1000;
    JSONValue deep = JSONValue::number(std::int64_t{1});
    // Wraps the number in one more array per round, so the schema must hold exactly 1000 nested
    // "items" around a single integer type.
    for (int k = 0; k < depth; ++k) deep = JSONValue::array({deep});
    const JSONSchemaInferResult result = JSONSchemaInferrer::infer(std::vector<JSONValue>{deep}, options());
    std::size_t items = 0;
    // Searching on from one past the last match counts each occurrence once and ends when find
    // returns npos.
    for (std::size_t at = result.output.find("\"items\""); at != std::string::npos;
         at = result.output.find("\"items\"", at + 1))
        ++items;
    EXPECT_EQ(items, static_cast<std::size_t>(depth));
    EXPECT_NE(result.output.find("\"type\": \"integer\""), std::string::npos);
}

}  // namespace
}  // namespace tinkerdesk
