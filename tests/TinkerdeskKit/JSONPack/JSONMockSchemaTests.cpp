/*
 * Checks how the mock generator walks a whole schema: references, fixed choices, type lists,
 * arrays, objects, combinators, merging and the size budget. Most tests go through generated or
 * failure, which parse the schema, make it the root of a seeded MockRun and call schemaValue at
 * depth 0. Tests that count draws or change the budget build the run themselves, since the helpers
 * do not hand it out. Results are mostly compared as compact JSON text, which pins member order
 * and number form along with the values. Where a choice is random, many seeds are run and the
 * share of each outcome is checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/JSONPack/FakeValues.h"
#include "TinkerdeskKit/JSONPack/JSONMockGenerator.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "GeneratorTestSupport.h"
#include "JSONMockTestSupport.h"

namespace tinkerdesk {
namespace {

using namespace JSONMockGenerator;
using test::MockRun;
using test::parsed;
using test::stepsBetween;

// Serialises without layout, so that an expected document fits in one string literal.
std::string compact(const JSONValue& value) { return JSONTool::serialize(value, false); }

// The kind is checked first, so a number, a null or a container is simply not a word.
bool isHandleWord(const JSONValue& value) {
    return value.isString() && std::find(FakeValues::handleWords.begin(), FakeValues::handleWords.end(),
                                         value.text()) != FakeValues::handleWords.end();
}

// The schema is also the root, as it is for a whole document.
JSONValue generated(std::string_view schemaText, std::uint64_t seed, bool includeOptional = false,
                    std::optional<std::string_view> key = std::nullopt) {
    // Parsed once and used both as the root and as the schema to generate, so that "#" and
    // "#/$defs/..." resolve inside the same document.
    const JSONValue schema = parsed(schemaText);
    MockRun run(seed, schema, includeOptional);
    auto value = schemaValue(schema, key, 0, run.context);
    EXPECT_TRUE(value.has_value()) << schemaText << ": " << (value ? "" : value.error().message);
    return value ? *value : JSONValue::string("failed");
}

// The counterpart of generated for schemas that must be refused. If a value comes out after all,
// the expectation records it and a default error is returned, so that error() is not read from a
// success.
JSONPackError failure(std::string_view schemaText) {
    const JSONValue schema = parsed(schemaText);
    MockRun run(1, schema);
    auto value = schemaValue(schema, std::nullopt, 0, run.context);
    EXPECT_FALSE(value.has_value()) << schemaText;
    return value ? JSONPackError() : value.error();
}

// How many objects nest through the member "child" before a null.
int nesting(const JSONValue& value) {
    // {"child":{"child":null}} gives 2. The result is -1 when the member is missing or the chain
    // ends in anything but null, so a wrong ending can't pass as a level count.
    int levels = 0;
    const JSONValue* at = &value;
    while (at->isObject()) {
        ++levels;
        at = at->find("child");
        if (!at) return -1;
    }
    return at->isNull() ? levels : -1;
}

TEST(JSONMockSchema, RecursiveReferencesEndInNullAtDepthTwelve) {
    // Each level is an object (one depth) whose child goes through "$ref"
    // (another depth): depths 0, 2, ... 12 are objects, depth 13 is null.
    EXPECT_EQ(nesting(generated(R"({"type":"object","required":["child"],"properties":{"child":{"$ref":"#"}}})", 1)),
              7);
    // A cycle of references alone ends in null at the same depth, without an
    // error.
    EXPECT_TRUE(generated(R"({"$defs":{"a":{"$ref":"#/$defs/b"},"b":{"$ref":"#/$defs/a"}},"$ref":"#/$defs/a"})", 1)
                    .isNull());
}

// A reference to a reference is followed to the end of the chain, each step
// one level deeper, with the siblings of every step applied.
TEST(JSONMockSchema, ReferenceChainsAreFollowed) {
    // Two steps, from the root to a and from a to b, before the const is reached.
    EXPECT_EQ(compact(generated(R"({"$defs":{"a":{"$ref":"#/$defs/b"},"b":{"const":5}},"$ref":"#/$defs/a"})", 1)),
              "5");
    // The maximum beside the inner reference meets b's minimum, which leaves 3 as the only value.
    // If that sibling were lost, the integer could be anything from 3 to 1003.
    EXPECT_EQ(compact(generated(R"({"$defs":{"a":{"$ref":"#/$defs/b","maximum":3},"b":{"type":"integer","minimum":3}},
                                   "$ref":"#/$defs/a"})",
                                1)),
              "3");
}

TEST(JSONMockSchema, UnresolvableReferences) {
    // Another document, a missing name, and a reference inside an array's items: the last shows
    // that an error deep in the tree travels up unchanged instead of leaving a shorter array.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"({"$ref":"other.json#/definitions/a"})", "other.json#/definitions/a"},
        {R"({"$ref":"#/$defs/missing"})", "#/$defs/missing"},
        {R"({"type":"array","minItems":2,"items":{"$ref":"#/$defs/user"}})", "#/$defs/user"},
    };
    for (const auto& [schema, reference] : cases) {
        const JSONPackError error = failure(schema);
        EXPECT_EQ(error.message, "Can't resolve $ref \"" + std::string(reference) +
                                     "\" (only local refs like #/$defs/name are supported)");
        // These errors point to no place in the schema text, so the line stays 0.
        EXPECT_EQ(error.line, 0);
    }
    // A reference that is not a string is ignored, even before a string one.
    EXPECT_TRUE(generated(R"({"$ref":5,"$ref":"#/nowhere","const":1})", 1) == JSONValue::number("1"));
}

TEST(JSONMockSchema, ReferenceSiblingsOverrideTheTarget) {
    EXPECT_EQ(compact(generated(R"({"$defs":{"n":{"const":1}},"$ref":"#/$defs/n","const":2})", 1)), "2");
    const JSONValue value =
        generated(R"({"$defs":{"n":{"type":"string","maxLength":2}},"$ref":"#/$defs/n","type":"integer",
                      "minimum":7,"maximum":7})",
                  1);
    // The sibling type replaces string, and the bounds 7 ... 7 leave one value. The target's
    // maxLength is of no concern to an integer.
    EXPECT_EQ(compact(value), "7");
}

TEST(JSONMockSchema, ConstEnumAndExamples) {
    // A const is copied as it is, even where the type beside it says otherwise.
    EXPECT_EQ(compact(generated(R"({"const":{"a":[1,2]},"type":"string"})", 1)), R"({"a":[1,2]})");

    MockRun one(4);
    const JSONPackRandom before = one.rng();
    EXPECT_EQ(compact(*schemaValue(parsed(R"({"enum":["only"]})"), std::nullopt, 0, one.context)), R"("only")");
    EXPECT_EQ(one.rng(), before) << "a single choice draws nothing";
    // An empty enum offers nothing to choose, so it counts as absent and the schema falls back to
    // a plain string.
    EXPECT_TRUE(isHandleWord(generated(R"({"enum":[]})", 4)));

    std::set<std::string> seen;
    int fromExamples = 0;
    for (std::uint64_t seed = 0; seed < 400; ++seed) {
        seen.insert(compact(generated(R"({"enum":[1,"b",null]})", seed)));
        // The examples are strings while the type can only give the number 5, so the kind of the
        // result tells which way was taken.
        const JSONValue example = generated(R"({"examples":["x","y"],"type":"integer","minimum":5,"maximum":5})", seed);
        if (example.isString()) ++fromExamples;
    }
    EXPECT_EQ(seen, (std::set<std::string>{"1", R"("b")", "null"}));
    // An even chance over 400 seeds has a standard deviation of 0.025, so the tolerance covers
    // four of them.
    EXPECT_NEAR(fromExamples / 400.0, 0.5, 0.1);
}

TEST(JSONMockSchema, TypeLists) {
    // In a type list, null is not one choice among equals: it comes up in about 15 of 100 values,
    // not in half of them.
    int nulls = 0;
    for (std::uint64_t seed = 0; seed < 2000; ++seed)
        nulls += generated(R"({"type":["string","null"]})", seed).isNull();
    EXPECT_NEAR(nulls / 2000.0, 0.15, 0.03);

    MockRun onlyNull(6);
    JSONPackRandom before = onlyNull.rng();
    EXPECT_TRUE(schemaValue(parsed(R"({"type":["null"]})"), std::nullopt, 0, onlyNull.context)->isNull());
    // The draw is spent even though null is the only possible outcome.
    EXPECT_EQ(stepsBetween(before, onlyNull.rng()), 1u);

    MockRun empty(6);
    // Taken again because this is a new run; the copy above belongs to the other one.
    before = empty.rng();
    EXPECT_TRUE(schemaValue(parsed(R"({"type":[]})"), std::nullopt, 0, empty.context)->isNull());
    EXPECT_EQ(empty.rng(), before);

    // The 7 is not a type name and is skipped, so just the two named kinds may appear. An unknown
    // name on its own, as in the last check, gives null.
    std::set<JSONValueKind> kinds;
    for (std::uint64_t seed = 0; seed < 100; ++seed)
        kinds.insert(generated(R"({"type":["integer","boolean",7]})", seed).kind());
    EXPECT_EQ(kinds, (std::set<JSONValueKind>{JSONValueKind::number, JSONValueKind::boolean}));
    EXPECT_TRUE(generated(R"({"type":"person"})", 1).isNull());
}

TEST(JSONMockSchema, InferredTypes) {
    MockRun run(2);
    // Without a usable type the other keywords decide, and with none of them the answer is string.
    // A type of 3 is neither a name nor a list and is passed over. When keywords of two types
    // meet, the string one goes first: format beats multipleOf.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"minimum":1})", "number"},  {R"({"pattern":"a"})", "string"},  {"{}", "string"},
        {R"({"required":[]})", "object"}, {R"({"prefixItems":[]})", "array"}, {R"({"type":3,"items":{}})", "array"},
        {R"({"multipleOf":2,"format":"x"})", "string"}};
    for (const auto& [schema, type] : cases) EXPECT_EQ(schemaType(parsed(schema), run.context), type) << schema;

    EXPECT_TRUE(generated(R"({"minimum":1})", 2).isNumber());
    EXPECT_TRUE(isHandleWord(generated("{}", 2)));
    // The boolean schemas: true allows anything and acts like {}, while false allows nothing and
    // gives null.
    EXPECT_TRUE(isHandleWord(generated("true", 2)));
    EXPECT_TRUE(generated("false", 2).isNull());
    EXPECT_NE(generated("{}", 2, false, "email").text().find('@'), std::string_view::npos);
}

TEST(JSONMockSchema, ArrayLengths) {
    // Both numbers are lengths that must really occur among the 200 seeds, so a range that is too
    // narrow fails as surely as one that is too wide.
    struct Case {
        const char* schema;
        std::size_t fewest;
        std::size_t most;
    };
    // Without a schema for its elements an array stays empty, whatever minItems says. With one,
    // the length is 1 to 3 by default. A larger maxItems stretches that to 6 at most, and minItems
    // raises it up to a cap of 50. When the two cross, minItems wins. Positional entries come
    // first and count towards the length, so one entry with minItems 3 needs two more elements.
    const Case cases[] = {
        {R"({"type":"array"})", 0, 0},
        {R"({"type":"array","items":false,"minItems":4})", 0, 0},
        {R"({"type":"array","items":{}})", 1, 3},
        {R"({"type":"array","items":{},"minItems":10})", 10, 10},
        {R"({"type":"array","items":{},"maxItems":100})", 1, 6},
        {R"({"type":"array","items":{},"minItems":80})", 50, 50},
        {R"({"type":"array","items":{},"minItems":4,"maxItems":2})", 4, 4},
        {R"({"type":"array","items":{},"maxItems":0})", 0, 0},
        {R"({"type":"array","items":{},"maxItems":1})", 1, 1},
        {R"({"prefixItems":[{},{},{}],"items":{},"maxItems":2})", 2, 2},
        {R"({"prefixItems":[{"const":1},{"const":2}]})", 2, 2},
        {R"({"prefixItems":[{"const":1},{"const":2}],"items":{"const":3}})", 2, 2},
        {R"({"prefixItems":[{"const":1}],"items":{"const":3},"minItems":3,"maxItems":4})", 3, 4},
        {R"({"items":[{"const":1}],"additionalItems":{"const":3},"minItems":2})", 2, 2},
    };
    for (const Case& c : cases) {
        std::set<std::size_t> lengths;
        for (std::uint64_t seed = 0; seed < 200; ++seed) {
            const JSONValue value = generated(c.schema, seed);
            ASSERT_TRUE(value.isArray()) << c.schema;
            lengths.insert(value.elements().size());
        }
        EXPECT_EQ(*lengths.begin(), c.fewest) << c.schema;
        EXPECT_EQ(*lengths.rbegin(), c.most) << c.schema;
    }
    // The positional entry fills the first place, and items supplies the rest.
    EXPECT_EQ(compact(generated(R"({"prefixItems":[{"const":1}],"items":{"const":3},"minItems":3,"maxItems":3})", 1)),
              "[1,3,3]");
    // A list in items describes positions too. With no schema for further elements, each entry
    // gives one element, here two although maxItems is 1.
    EXPECT_EQ(compact(generated(R"({"items":[{"const":"a"},{"const":"b"}],"minItems":1,"maxItems":1})", 1)),
              R"(["a","b"])");
}

TEST(JSONMockSchema, UniqueItemsGiveUpAfterTenAttemptsPerElement) {
    // Five distinct elements can't come from two values, so the generator has to give up. It makes
    // 5 * 10 = 50 attempts in all and keeps the distinct values it found, ending below minItems
    // rather than looping forever.
    const JSONValue schema = parsed(R"({"type":"array","uniqueItems":true,"minItems":5,"items":{"enum":[1,2]}})");
    MockRun run(3, schema);
    const JSONPackRandom before = run.rng();
    const JSONValue value = *schemaValue(schema, std::nullopt, 0, run.context);
    EXPECT_EQ(value.elements().size(), 2u);
    EXPECT_NE(value.elements()[0], value.elements()[1]);
    EXPECT_EQ(stepsBetween(before, run.rng()), 50u) << "fifty attempts of one draw each";
    // Values equal up to number form and member order count as repeats.
    const JSONValue forms = generated(R"({"uniqueItems":true,"minItems":4,"items":{"enum":[1,1.0,{"a":1,"b":2},
                                        {"b":2,"a":1}]}})",
                                      3);
    // The four choices form two groups, 1 with 1.0 and the two orders of the same object, so two
    // elements are the most there can be.
    EXPECT_EQ(forms.elements().size(), 2u);
}

TEST(JSONMockSchema, Objects) {
    // A property that is not required is left out unless optional ones are asked for, as in the
    // next check.
    EXPECT_EQ(compact(generated(R"({"properties":{"a":{"const":1}}})", 1)), "{}");
    EXPECT_EQ(compact(generated(R"({"properties":{"a":{"const":1},"b":{"const":2}}})", 1, true)), R"({"a":1,"b":2})");
    // The order comes from properties, not from the required list.
    EXPECT_EQ(compact(generated(R"({"properties":{"b":{"const":2},"a":{"const":1}},"required":["a","b"]})", 1)),
              R"({"b":2,"a":1})");

    // Required names without any properties are sorted, and the repeated "b" gives one member.
    const JSONValue words = generated(R"({"required":["b","a","b"]})", 1);
    ASSERT_EQ(words.members().size(), 2u);
    EXPECT_EQ(words.members()[0].key, "a");
    EXPECT_EQ(words.members()[1].key, "b");
    EXPECT_TRUE(isHandleWord(words.members()[0].value) && isHandleWord(words.members()[1].value));

    // The required name stays even when no schema allows it a value; it then holds null. A schema
    // in additionalProperties supplies the value instead.
    EXPECT_EQ(compact(generated(R"({"required":["x"],"additionalProperties":false})", 1)), R"({"x":null})");
    EXPECT_EQ(compact(generated(R"({"required":["x"],"additionalProperties":{"const":0}})", 1)), R"({"x":0})");
    // Names that the properties do not cover come after them, sorted.
    EXPECT_EQ(compact(generated(R"({"required":["z","a","p"],"properties":{"p":{"const":1}},
                                   "additionalProperties":{"const":0}})",
                                1)),
              R"({"p":1,"a":0,"z":0})");

    // Missing members are made up to reach minProperties, named key1, key2 and so on, with plain
    // words as values.
    const JSONValue filled = generated(R"({"type":"object","minProperties":3})", 1);
    ASSERT_EQ(filled.members().size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(filled.members()[k].key.view(), "key" + std::to_string(k + 1));
        EXPECT_TRUE(isHandleWord(filled.members()[k].value));
    }
    // The numbered names may repeat existing ones.
    EXPECT_EQ(compact(generated(R"({"required":["key1"],"minProperties":2,"additionalProperties":{"const":0}})", 1)),
              R"({"key1":0,"key1":0})");
}

TEST(JSONMockSchema, ElementKeysComeFromTheArraysName) {
    // The key given to an element is the array's name in the singular: "categories" draws from the
    // category list and "userIds" gives ids of 1 ... 9999. "ids" is left as it is and so gets the
    // plain integer range 0 ... 1000.
    const JSONValue schema = parsed(
        R"({"type":"object","required":["categories","userIds","ids"],"properties":{
              "categories":{"type":"array","minItems":5,"items":{"type":"string"}},
              "userIds":{"type":"array","minItems":5,"items":{"type":"integer"}},
              "ids":{"type":"array","minItems":5,"items":{"type":"integer"}}}})");
    std::set<std::string> plainIDs;
    for (std::uint64_t seed = 0; seed < 100; ++seed) {
        MockRun run(seed, schema);
        const JSONValue value = *schemaValue(schema, std::nullopt, 0, run.context);
        // The three arrays are required, so find has a member to return; its result is
        // dereferenced without a check.
        for (const JSONValue& category : value.find("categories")->elements())
            EXPECT_NE(std::find(FakeValues::categories.begin(), FakeValues::categories.end(), category.text()),
                      FakeValues::categories.end())
                << category.text();
        for (const JSONValue& id : value.find("userIds")->elements()) {
            const std::int64_t n = *Numbers::parseInteger(id.text());
            EXPECT_TRUE(n >= 1 && n <= 9999);
        }
        for (const JSONValue& id : value.find("ids")->elements()) {
            const std::int64_t n = *Numbers::parseInteger(id.text());
            EXPECT_TRUE(n >= 0 && n <= 1000);
            plainIDs.insert(std::string(id.text()));
        }
    }
    // Not the document number that a key "id" would give every element.
    EXPECT_GT(plainIDs.size(), 100u);
}

TEST(JSONMockSchema, ItemKeys) {
    // "ies" turns into "y", and otherwise a final "s" is dropped without regard to the language,
    // so "status" becomes "statu". The three-letter names "ids" and "bus" stay whole. A value
    // without a key gives its elements none either.
    const std::pair<std::optional<std::string_view>, std::optional<std::string>> cases[] = {
        {std::nullopt, std::nullopt}, {"categories", "category"}, {"tags", "tag"}, {"emails", "email"},
        {"ids", "ids"},               {"status", "statu"},        {"bus", "bus"}, {"ies", "y"},
        {"data", "data"}};
    for (const auto& [key, item] : cases) EXPECT_EQ(itemKey(key), item) << key.value_or("(none)");
}

TEST(JSONMockSchema, Combinators) {
    const JSONValue both = generated(R"({"$defs":{"named":{"properties":{"name":{"const":"n"}},"required":["name"]}},
                                         "allOf":[{"$ref":"#/$defs/named","required":["ignored"]},
                                                  {"properties":{"age":{"const":3}},"required":["age"]}]})",
                                     1);
    // The branches are joined in their order: name comes from the referenced one, age from the
    // second. The "ignored" listed beside the reference does not turn up as a member.
    EXPECT_EQ(compact(both), R"({"name":"n","age":3})");

    for (const char* keyword : {"oneOf", "anyOf"}) {
        std::map<std::string, int> picks;
        for (std::uint64_t seed = 0; seed < 900; ++seed)
            ++picks[compact(generated(std::string(R"({")") + keyword + R"(":[{"const":1},{"const":2},{"const":3}]})",
                                      seed))];
        ASSERT_EQ(picks.size(), 3u) << keyword;
        // Three even choices over 900 seeds give 300 each with a standard deviation of about 14,
        // so 60 is a wide margin.
        for (const auto& [value, times] : picks) EXPECT_NEAR(times, 300, 60) << keyword << " " << value;
    }
    // oneOf is taken first; the anyOf beside it then applies one level deeper.
    EXPECT_EQ(compact(generated(R"({"oneOf":[{"minimum":4}],"anyOf":[{"maximum":4}],"type":"integer"})", 1)), "4");
}

TEST(JSONMockSchema, MergingSchemas) {
    // Each case holds the base, the overlay, a key to drop and the expected result. The overlay
    // wins member by member, and a new member goes to the end. Two required lists are united
    // without repeats, but an overlay value that is not a list replaces the base's. Properties are
    // joined by name, and a property in both is replaced whole: b loses its const. The dropped key
    // vanishes from both sides, yet when one side is true or false the other comes back untouched,
    // dropped key included.
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        {R"({"a":1,"b":2})", R"({"b":3,"c":4})", "", R"({"a":1,"b":3,"c":4})"},
        {R"({"a":1,"x":0})", R"({"x":1,"c":4})", "x", R"({"a":1,"c":4})"},
        {R"({"required":["a","b"]})", R"({"required":["b","c"]})", "", R"({"required":["a","b","c"]})"},
        {R"({"required":["a"]})", R"({"required":"b"})", "", R"({"required":"b"})"},
        {R"({"properties":{"a":{"const":1},"b":{"const":2}}})", R"({"properties":{"b":{"type":"string"},"c":{}}})", "",
         R"({"properties":{"a":{"const":1},"b":{"type":"string"},"c":{}}})"},
        {"true", R"({"a":1})", "a", R"({"a":1})"},
        {R"({"a":1})", "false", "a", R"({"a":1})"},
    };
    for (const auto& [base, overlay, drop, merged] : cases)
        EXPECT_EQ(compact(mergeSchemas(parsed(base), parsed(overlay), drop)), merged) << base << " + " << overlay;
    // Removal takes out each member of that name, not just the first; a value that is not an
    // object comes back as it was.
    EXPECT_EQ(compact(removing("a", parsed(R"({"a":1,"b":2,"a":3})"))), R"({"b":2})");
    EXPECT_EQ(compact(removing("a", parsed("[1]"))), "[1]");
}

// Schemas whose repetition would run the output into gigabytes stop with a
// message instead of exhausting memory. A small budget stands in for the
// call's, so that the runaway cases stop quickly.
TEST(JSONMockSchema, RunawaySchemasStopAtTheBudget) {
    // Growth comes from several sides: a root that contains itself fifty times, huge lengths for
    // words and for pattern letters, a huge member count, a copied const, and nested arrays. The
    // last makes 50 * 50 = 2500 innermost arrays, which are empty but still have to be paid for.
    const char* runaway[] = {
        R"({"type":"array","minItems":50,"items":{"$ref":"#"}})",
        R"({"type":"string","minLength":100000000000000})",
        R"({"type":"string","pattern":"x","minLength":100000000000000})",
        R"({"type":"object","minProperties":1000000000000})",
        R"({"const":"a long text that is copied into every document"})",
        R"({"type":"object","required":["a"],"properties":{"a":{"type":"array","minItems":50,
            "items":{"type":"array","minItems":50,"items":{"type":"array","minItems":50}}}}})",
    };
    for (const char* text : runaway) {
        const JSONValue schema = parsed(text);
        MockRun run(1, schema);
        // Lowered after the run is built and before generation starts, since the budget is used up
        // as values are made.
        run.budget = 40;
        const auto value = schemaValue(schema, std::nullopt, 0, run.context);
        ASSERT_FALSE(value.has_value()) << text;
        // The whole error is compared, so it must carry nothing beyond the fixed message.
        EXPECT_EQ(value.error(), JSONPackError(std::string(tooLargeMessage))) << text;
    }
    // The same budget pays for a small document.
    const JSONValue small = parsed(R"({"type":"array","minItems":3,"maxItems":3,"items":{"type":"integer"}})");
    MockRun run(1, small);
    run.budget = 40;
    EXPECT_TRUE(schemaValue(small, std::nullopt, 0, run.context).has_value());
    // Four values are charged: the three integers and the array that holds them.
    EXPECT_EQ(run.budget, 40 - 4 * valueWeight);
}

}  // namespace
}  // namespace tinkerdesk
