/*
 * Checks the generation of mock documents from a JSON Schema or from a sample whose shape is
 * copied. The helper generated returns the whole result, and documents parses its output for tests
 * that look at values. Since the output depends only on the input and options, seed included,
 * tests can compare runs or work out expected values with JSONPackRandom. The rest covers how the
 * input kind is chosen, output layouts, the size limit, cancellation and errors.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/JSONPack/FakeValues.h"
#include "TinkerdeskKit/JSONPack/JSONMockGenerator.h"
#include "GeneratorTestSupport.h"
#include "JSONMockTestSupport.h"

namespace tinkerdesk {
namespace {

using test::parsed;
using test::shaped;

// The argument order differs from the field order: the struct starts with the source. Its fourth
// field is false throughout this file.
JSONMockOptions options(std::int64_t count, std::uint64_t seed = 42, JSONMockSource source = JSONMockSource::auto_,
                        bool ndjson = false) {
    return JSONMockOptions{source, count, seed, false, ndjson};
}

JSONMockResult generated(std::string_view text, const JSONMockOptions& o) {
    auto result = JSONMockGenerator::generate(text, o);
    EXPECT_TRUE(result.has_value()) << text << ": " << (result ? "" : result.error().message);
    return result ? *result : JSONMockResult{};
}

// Suits output that is one JSON text. With a count of 1 this is the document itself, otherwise an
// array of documents; line-by-line output of several documents would not parse as one value.
JSONValue documents(std::string_view text, const JSONMockOptions& o) { return parsed(generated(text, o).output); }

TEST(JSONMockGenerator, SourceTable) {
    // Each source must survive the trip to its raw value and back.
    for (const JSONMockSource source : allJSONMockSources) EXPECT_EQ(jsonMockSource(rawValue(source)), source);
    EXPECT_EQ(rawValue(JSONMockSource::auto_), "Auto");
    EXPECT_EQ(jsonMockSource("auto"), std::nullopt);
}

TEST(JSONMockGenerator, SchemaOrSample) {
    // A $schema key settles the matter even beside name. Otherwise a known type or a properties
    // object is not enough if another member speaks against it: id beside properties, or maxLength
    // beside type string, makes the object a sample. properties must itself be an object.
    const std::pair<std::string_view, bool> cases[] = {
        {R"({"type":"object","properties":{"a":{}}})", true},
        {R"({"name":"Ana","age":3})", false},
        {R"({"type":"person"})", false},
        {R"({"type":"string"})", true},
        {R"({"type":["string","null"],"enum":["a"]})", true},
        {R"({"type":"string","maxLength":3})", false},
        {R"({"type":[],"enum":["a"]})", false},
        {R"({"title":"T","properties":{}})", true},
        {R"({"properties":{},"id":1})", false},
        {R"({"type":"person","properties":{}})", false},
        {R"({"$schema":"x","name":1})", true},
        {R"({"properties":[1]})", false},
        {"[1,2]", false},
        {R"("text")", false},
        {"3", false},
    };
    for (const auto& [text, schema] : cases) {
        EXPECT_EQ(JSONMockGenerator::looksLikeSchema(parsed(text)), schema) << text;
        // Under the auto source, generate must reach the same decision as looksLikeSchema.
        EXPECT_EQ(generated(text, options(1)).usedSchema, schema) << text;
    }
    // In a list of types every entry must be a known name, so null next to the number 1 does not
    // qualify.
    EXPECT_TRUE(JSONMockGenerator::hasKnownType(parsed(R"({"type":["null","integer"]})")));
    EXPECT_FALSE(JSONMockGenerator::hasKnownType(parsed(R"({"type":["null",1]})")));
}

TEST(JSONMockGenerator, SchemaRootsMustBeObjectsOrBooleans) {
    // A number without a fractional part is called an integer, however it is written: 3.0 is one,
    // 3.5 is not.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"[1]", "array"}, {"3", "integer"}, {"3.0", "integer"}, {"3.5", "number"}, {R"("s")", "string"},
        {"null", "null"}};
    for (const auto& [text, kind] : cases) {
        // Forcing the schema source turns these values into errors; under auto, an array or a
        // number is taken as a sample.
        const auto result = JSONMockGenerator::generate(text, options(1, 1, JSONMockSource::schema));
        ASSERT_FALSE(result.has_value()) << text;
        EXPECT_EQ(result.error(), JSONPackError("A JSON Schema must be an object (got " + std::string(kind) + ")"));
    }
    // The schema true allows any value, and the generator answers with one of the handle words.
    const JSONValue words = documents("true", options(3, 1, JSONMockSource::schema));
    for (const JSONValue& word : words.elements())
        EXPECT_NE(std::find(FakeValues::handleWords.begin(), FakeValues::handleWords.end(), word.text()),
                  FakeValues::handleWords.end());
    // The schema false allows no value at all, so null takes the place of each document and the
    // count is still met.
    EXPECT_EQ(generated("false", options(2, 1, JSONMockSource::schema)).output, "[\n  null,\n  null\n]");
    // The sample source reads a schema-looking object as a sample.
    EXPECT_FALSE(generated(R"({"type":"string"})", options(1, 1, JSONMockSource::sample)).usedSchema);
}

TEST(JSONMockGenerator, InputErrorsPassThrough) {
    EXPECT_EQ(JSONMockGenerator::generate(" \n", options(1)).error(), JSONPackError("Input is empty"));
    const auto broken = JSONMockGenerator::generate("{\n  \"a\": [1,\n", options(1));
    ASSERT_FALSE(broken.has_value());
    EXPECT_TRUE(broken.error().isLocated());
    // The schema has no $defs, so the reference leads nowhere. Since a is required, the whole call
    // fails with a message that quotes the reference.
    const auto reference = JSONMockGenerator::generate(R"({"type":"object","required":["a"],
        "properties":{"a":{"$ref":"#/$defs/a"}}})", options(5));
    ASSERT_FALSE(reference.has_value());
    EXPECT_EQ(reference.error().message,
              "Can't resolve $ref \"#/$defs/a\" (only local refs like #/$defs/name are supported)");
}

// Each document starts from the seed plus its number times the stride, so
// the first documents do not depend on the count.
TEST(JSONMockGenerator, DocumentsAreReproducibleAndIndependentOfTheCount) {
    // All three keys are required, so no document leaves one out.
    const std::string_view schema = R"({"type":"object","required":["id","name","score"],
        "properties":{"id":{"type":"integer"},"name":{"type":"string"},"score":{"type":"number"}}})";
    const JSONValue ten = documents(schema, options(10, 0));
    const JSONValue three = documents(schema, options(3, 0));
    ASSERT_EQ(ten.elements().size(), 10u);
    ASSERT_EQ(three.elements().size(), 3u);
    // The runs of 10 and of 3 must agree on their common documents, which would fail if the count
    // entered the random state or the state ran on from one document to the next.
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(ten.elements()[k], three.elements()[k]);
    EXPECT_EQ(generated(schema, options(10, 0)), generated(schema, options(10, 0)));
    EXPECT_NE(ten.elements()[0], ten.elements()[1]);

    // A bare integer schema draws once: int(0, 1000) from each document's state.
    const JSONValue integers = documents(R"({"type":"integer"})", options(2, 42));
    // Document 0 starts from the seed itself and document 1 from the seed plus one stride. The sum
    // is unsigned, so it wraps around instead of overflowing. An extra draw before the integer
    // would break both comparisons.
    JSONPackRandom first(42);
    JSONPackRandom second(42 + 0xD1B54A32D192ED03ull);
    EXPECT_EQ(integers.elements()[0], JSONValue::number(first.integer(0, 1000)));
    EXPECT_EQ(integers.elements()[1], JSONValue::number(second.integer(0, 1000)));
}

TEST(JSONMockGenerator, CountsAreClamped) {
    // Counts are brought into the range 1 to 1000 rather than refused: -4 becomes 1 and 5000
    // becomes 1000.
    const std::pair<std::int64_t, std::int64_t> cases[] = {{0, 1}, {-4, 1}, {1, 1}, {1000, 1000}, {5000, 1000}};
    for (const auto& [asked, made] : cases) {
        const JSONMockResult result = generated(R"({"type":"boolean"})", options(asked));
        EXPECT_EQ(result.documents, made);
        if (made == 1) {
            // A single document is written bare, without an array around it.
            EXPECT_TRUE(result.output == "true" || result.output == "false") << result.output;
        } else {
            EXPECT_EQ(parsed(result.output).elements().size(), static_cast<std::size_t>(made));
        }
    }
}

TEST(JSONMockGenerator, Layouts) {
    // const fixes the value, so the expected texts depend on the layout alone and not on the seed.
    const std::string_view schema = R"({"type":"object","required":["a"],"properties":{"a":{"const":[1]}}})";
    // With one document the line-by-line setting has no effect, and the output stays indented.
    EXPECT_EQ(generated(schema, options(1, 1, JSONMockSource::auto_, true)).output, "{\n  \"a\": [\n    1\n  ]\n}");
    // With several documents each takes one compact line, and the last line ends with a newline
    // too.
    EXPECT_EQ(generated(schema, options(3, 1, JSONMockSource::auto_, true)).output,
              "{\"a\":[1]}\n{\"a\":[1]}\n{\"a\":[1]}\n");
    EXPECT_EQ(generated(schema, options(2, 1)).output,
              "[\n  {\n    \"a\": [\n      1\n    ]\n  },\n  {\n    \"a\": [\n      1\n    ]\n  }\n]");
}

TEST(JSONMockGenerator, SamplesKeepTheirShape) {
    const std::string_view sample = R"({"id":7,"email":"a@b.co","tags":["x","y"],"active":true,"meta":null,
        "joined":"2024-01-05","ref":"sku-12","price":19.99,"items":[{"id":1},{"id":2},{"id":3}]})";
    // The values are random, so the shape is checked over 30 seeds, with two documents each.
    for (std::uint64_t seed = 0; seed < 30; ++seed) {
        const JSONValue out = documents(sample, options(2, seed));
        for (std::size_t d = 0; d < 2; ++d) {
            const JSONValue& document = out.elements()[d];
            std::vector<std::string_view> keys;
            for (const JSONMember& m : document.members()) keys.push_back(m.key.view());
            // Keys must come out in the order of the sample, not sorted.
            EXPECT_EQ(keys, (std::vector<std::string_view>{"id", "email", "tags", "active", "meta", "joined", "ref",
                                                           "price", "items"}));
            // An id becomes the number of the document, counted from 1, instead of the sample's 7.
            // Items inside document 2 all carry 2 as well, not 1, 2, 3.
            const std::string id = std::to_string(d + 1);
            EXPECT_EQ(document.find("id")->text(), id);
            for (const JSONValue& item : document.find("items")->elements()) EXPECT_EQ(item.find("id")->text(), id);
            EXPECT_NE(document.find("email")->text().find('@'), std::string_view::npos);
            // An array of plain values keeps its length, here the two tags.
            EXPECT_EQ(document.find("tags")->elements().size(), 2u);
            EXPECT_TRUE(document.find("active")->isBool());
            EXPECT_TRUE(document.find("meta")->isNull());
            // The date's format wins over the key; the code keeps its shape.
            EXPECT_TRUE(shaped(document.find("joined")->text(), "####-##-##"));
            EXPECT_TRUE(shaped(document.find("ref")->text(), "aaa-##")) << document.find("ref")->text();
            const std::string_view price = document.find("price")->text();
            // The price keeps the two decimals of 19.99: from the dot to the end there are 3
            // characters.
            EXPECT_EQ(price.size() - price.find('.'), 3u) << price;
        }
    }
}

TEST(JSONMockGenerator, SamplesTooLargeForTheCountStop) {
    std::string sample = "[";
    // Builds an array of 4000 ones; the first is added without a comma.
    for (int k = 0; k < 4000; ++k) sample += k ? ",1" : "1";
    sample += "]";
    EXPECT_TRUE(JSONMockGenerator::generate(sample, options(1)).has_value());
    // One copy passes, but 1000 copies would come to 4,000,000 elements. The limit therefore
    // covers the whole call and not each document by itself.
    const auto many = JSONMockGenerator::generate(sample, options(1000));
    ASSERT_FALSE(many.has_value());
    EXPECT_EQ(many.error().message, JSONMockGenerator::tooLargeMessage);
}

TEST(JSONMockGenerator, RunawaySchemasStop) {
    // A single value can hit the limit as well: the minimum length asks for 100,000,000,000,000
    // characters, so the generator has to stop before it has built such a string.
    const auto result = JSONMockGenerator::generate(R"({"type":"string","minLength":100000000000000})",
                                                    options(1, 1, JSONMockSource::schema));
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().message, JSONMockGenerator::tooLargeMessage);
}

TEST(JSONMockGenerator, ACancelledTokenStopsTheCall) {
    // Each array asks for at least 50 items that follow the same schema again, so the size grows
    // fiftyfold with each level.
    const std::string recursive = R"({"type":"array","minItems":50,"items":{"$ref":"#"}})";
    CancellationToken token;
    // Cancelled before the call begins, so the outcome does not depend on timing.
    token.cancel();
    // Both sources must heed the token. Read as a sample, the same text is just a small object to
    // be copied 1000 times.
    for (const JSONMockOptions& o : {options(1000, 1, JSONMockSource::schema), options(1000, 1, JSONMockSource::sample)}) {
        const auto result = JSONMockGenerator::generate(recursive, o, token);
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error().message, JSONMockGenerator::cancelledMessage);
    }
    // An uncancelled token changes nothing.
    const CancellationToken live;
    // Compares whole results, so passing a token may not alter the output or any other part of the
    // result.
    EXPECT_EQ(JSONMockGenerator::generate(R"({"type":"integer"})", options(3, 7), live),
              JSONMockGenerator::generate(R"({"type":"integer"})", options(3, 7)));
}

}  // namespace
}  // namespace tinkerdesk
