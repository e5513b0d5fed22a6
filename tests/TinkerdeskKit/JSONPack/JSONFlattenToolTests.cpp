/*
 * Tests both directions of JSONFlattenTool: flatten turns nested JSON into one object whose keys
 * are paths, and unflatten rebuilds the nesting from such keys. Both rest on Component, a path
 * step that is either a name or an array index; keyText writes a list of them as a key and
 * parsePath reads one back. Options set the separator, how indexes are written and whether empty
 * containers are kept. Each direction takes either text, returning formatted output with a key
 * count and a depth, or parsed JSON. Input that can't be converted comes back as an error.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "TinkerdeskKit/JSONPack/JSONFlattenTool.h"
#include "tests/TinkerdeskKit/JSONTestSupport.h"

namespace tinkerdesk {
namespace {

using test::compact;
using test::json;
using C = JSONFlattenTool::Component;

}  // namespace

namespace JSONFlattenTool {
// Readable failures: "name" or [index].
void PrintTo(const Component& c, std::ostream* out) {
    // GoogleTest finds PrintTo through argument-dependent lookup, so it has to be in Component's
    // own namespace, which is why the unnamed namespace is closed around it. Quotes around names
    // alone keep the index 0 and the name "0" apart in a failure.
    if (c.isIndex()) *out << "[" << c.index << "]";
    else *out << '"' << c.key << '"';
}
}  // namespace JSONFlattenTool

namespace {

// The last member decides whether empty containers get a key of their own: {"a":{},"b":[]}
// flattens to nothing with false and to the keys a and b with true.
const JSONFlattenOptions brackets{".", JSONFlattenArrayStyle::brackets, false};
const JSONFlattenOptions bracketsKeep{".", JSONFlattenArrayStyle::brackets, true};
const JSONFlattenOptions dots{".", JSONFlattenArrayStyle::dots, false};

// The flattened keys in order, joined by spaces.
std::string keysOf(const JSONFlattenTool::Flattened& f) {
    std::string out;
    for (const JSONMember& m : f.pairs) out += (out.empty() ? "" : " ") + m.key.str();
    return out;
}

std::string unflattenCompact(const char* text, const JSONFlattenOptions& options) {
    const JSONValue object = json(text);
    auto result = JSONFlattenTool::unflatten(object.members(), options);
    if (!result) return "error: " + result.error().message;
    return compact(result->value);
}

TEST(JSONFlattenToolTests, ArrayStyleRawValues) {
    EXPECT_EQ(rawValue(JSONFlattenArrayStyle::brackets), "Brackets");
    EXPECT_EQ(rawValue(JSONFlattenArrayStyle::dots), "Dots");
    EXPECT_EQ(jsonFlattenArrayStyle("Dots"), JSONFlattenArrayStyle::dots);
    EXPECT_EQ(jsonFlattenArrayStyle("dots"), std::nullopt);
}

TEST(JSONFlattenToolTests, FlattenKeysInDocumentOrder) {
    struct Case {
        const char* document;
        JSONFlattenOptions options;
        const char* keys;
        // Number of steps in the longest path, so a.c[0] counts 3; it is 0 when no key is written.
        std::int64_t depth;
    };
    // In brackets style a name that is empty or holds the separator or a closing bracket is
    // quoted, as in ["x.y"], so that it can't be read as several steps. Which names need it
    // depends on the separator: with "/" the name x.y stays bare. Dots style writes names as they
    // are, so {"x.y":{"":1}} becomes "x.y." and can't be told from deeper nesting.
    const std::vector<Case> cases = {
        {R"({"a":{"b":1,"c":[true,null]},"d":"x"})", brackets, "a.b a.c[0] a.c[1] d", 3},
        {R"({"a":{"b":1,"c":[true,null]},"d":"x"})", dots, "a.b a.c.0 a.c.1 d", 3},
        {R"({"a":{},"b":[]})", brackets, "", 0},
        {R"({"a":{},"b":[]})", bracketsKeep, "a b", 1},
        {"[]", bracketsKeep, "", 0},
        {"{}", bracketsKeep, "", 0},
        {"[1,[2]]", brackets, "[0] [1][0]", 2},
        {"[1,[2]]", dots, "0 1.0", 2},
        {R"([{"a":1}])", brackets, "[0].a", 2},
        {R"({"k":1,"k":2})", brackets, "k k", 1},  // repeated names stay repeated
        {R"({"":1,"x.y":2,"p[1]":3,"q]":4,"ok":5})", brackets, R"([""] ["x.y"] ["p[1]"] ["q]"] ok)", 1},
        {R"({"x.y":{"":1}})", dots, "x.y.", 2},
        {R"({"x.y":{"z":1}})", JSONFlattenOptions{"/", JSONFlattenArrayStyle::brackets, false}, "x.y/z", 2},
        {R"({"a":{"b":[1]}})", JSONFlattenOptions{"::", JSONFlattenArrayStyle::dots, false}, "a::b::0", 3},
    };
    for (const Case& c : cases) {
        auto f = JSONFlattenTool::flatten(json(c.document), c.options);
        ASSERT_TRUE(f.has_value()) << c.document << ": " << f.error();
        EXPECT_EQ(keysOf(*f), c.keys) << c.document;
        EXPECT_EQ(f->depth, c.depth) << c.document;
    }
}

TEST(JSONFlattenToolTests, FlattenTextWritesPrettyJSON) {
    // Input may leave names unquoted, and 1.50 keeps its final zero because the number's own text
    // is carried over. The empty object e counts as a key under bracketsKeep; the depth of 3 comes
    // from a.c[0].
    auto result = JSONFlattenTool::flatten(R"({a: {b: 1.50, c: [true]}, e: {}})", bracketsKeep);
    ASSERT_TRUE(result.has_value()) << result.error();
    EXPECT_EQ(result->output, "{\n  \"a.b\": 1.50,\n  \"a.c[0]\": true,\n  \"e\": {}\n}");
    EXPECT_EQ(result->keyCount, 3);
    EXPECT_EQ(result->depth, 3);

    auto empty = JSONFlattenTool::flatten("[]", brackets);
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(*empty, (JSONFlattenResult{"{}", 0, 0}));
}

TEST(JSONFlattenToolTests, FlattenFailures) {
    struct Case {
        const char* text;
        JSONFlattenOptions options;
        const char* message;
    };
    // The fifth case pairs a bad root with an empty separator and gets the separator message:
    // flatten checks the separator first, the reverse of unflatten.
    const std::vector<Case> cases = {
        {"42", brackets, "Flatten needs an object or array at the top level (got integer)"},
        {"4.5", brackets, "Flatten needs an object or array at the top level (got number)"},
        {"\"s\"", brackets, "Flatten needs an object or array at the top level (got string)"},
        {"null", brackets, "Flatten needs an object or array at the top level (got null)"},
        {"42", JSONFlattenOptions{"", JSONFlattenArrayStyle::brackets, false}, "The separator can't be empty"},
        {"  ", brackets, "Input is empty"},
    };
    for (const Case& c : cases) {
        auto result = JSONFlattenTool::flatten(c.text, c.options);
        ASSERT_FALSE(result.has_value()) << c.text;
        EXPECT_EQ(result.error(), JSONPackError(c.message)) << c.text;
    }
    auto syntax = JSONFlattenTool::flatten("{\"a\": }", brackets);
    ASSERT_FALSE(syntax.has_value());
    EXPECT_TRUE(syntax.error().isLocated());
}

TEST(JSONFlattenToolTests, KeyTextAndPathParsing) {
    // No separator goes before a bracketed index, so the key is a[0].b and not a.[0].b, which
    // parsePath would read with an empty name in between.
    EXPECT_EQ(JSONFlattenTool::keyText({C::named("a"), C::at(0), C::named("b")}, ".", JSONFlattenArrayStyle::brackets),
              "a[0].b");
    EXPECT_EQ(JSONFlattenTool::keyText({C::at(0), C::at(1)}, ".", JSONFlattenArrayStyle::brackets), "[0][1]");
    EXPECT_EQ(JSONFlattenTool::keyText({C::at(0), C::named("a")}, ".", JSONFlattenArrayStyle::brackets), "[0].a");
    EXPECT_EQ(JSONFlattenTool::keyText({C::named("x.y")}, ".", JSONFlattenArrayStyle::brackets), R"(["x.y"])");
    // The closing bracket forces the quoted form, and inside it the name is escaped as a JSON
    // string. A quote mark by itself doesn't force it, as the next line shows.
    EXPECT_EQ(JSONFlattenTool::keyText({C::named("q\"\n]")}, ".", JSONFlattenArrayStyle::brackets), R"(["q\"\n]"])");
    EXPECT_EQ(JSONFlattenTool::keyText({C::named("q\"")}, ".", JSONFlattenArrayStyle::brackets), "q\"");
    EXPECT_EQ(JSONFlattenTool::keyText({C::named("a"), C::at(0), C::named("b")}, ".", JSONFlattenArrayStyle::dots),
              "a.0.b");
    EXPECT_EQ(JSONFlattenTool::keyText({C::named("x.y")}, ".", JSONFlattenArrayStyle::dots), "x.y");

    struct Case {
        const char* key;
        JSONFlattenArrayStyle style;
        std::vector<C> path;
    };
    const auto B = JSONFlattenArrayStyle::brackets;
    const auto D = JSONFlattenArrayStyle::dots;
    // One leading separator is dropped, so ".a" is just a, while empty names elsewhere are kept.
    // Bracketed indexes accept leading zeros and a plus sign, and work in dots style too. A bare
    // segment becomes an index only in dots style and only in its shortest form: 12 does, 01
    // doesn't, nor does 99999999999999999999, which overflows 64 bits. Malformed brackets such as
    // a[-1] or a[1 stay part of the name.
    const std::vector<Case> cases = {
        {".a", B, {C::named("a")}},
        {"a..b", B, {C::named("a"), C::named(""), C::named("b")}},
        {"a.", B, {C::named("a"), C::named("")}},
        {".", B, {C::named("")}},
        {"", B, {}},
        {"a[0].b", B, {C::named("a"), C::at(0), C::named("b")}},
        {"a[0]b", B, {C::named("a"), C::at(0), C::named("b")}},
        {"a[007][+3]", D, {C::named("a"), C::at(7), C::at(3)}},
        {"a.0.12", D, {C::named("a"), C::at(0), C::at(12)}},
        {"a.01.007", D, {C::named("a"), C::named("01"), C::named("007")}},
        {"a.99999999999999999999", D, {C::named("a"), C::named("99999999999999999999")}},
        {"a.0", B, {C::named("a"), C::named("0")}},
        {"a[-1]", B, {C::named("a[-1]")}},
        {"a[x]", B, {C::named("a[x]")}},
        {"a[]", B, {C::named("a[]")}},
        {"a[1", B, {C::named("a[1")}},
        {R"(["x.y"].z)", B, {C::named("x.y"), C::named("z")}},
        {R"(["x\"]y"])", B, {C::named("x\"]y")}},
        {R"(["\u00e9"])", D, {C::named("\u00e9")}},
        {R"(["x"y])", B, {C::named("[\"x\"y]")}},  // no "]" right after the quote
        {R"(["open)", B, {C::named("[\"open")}},
        {"p\u00e9q", B, {C::named("p\u00e9q")}},
    };
    for (const Case& c : cases) {
        auto path = JSONFlattenTool::parsePath(c.key, ".", c.style);
        ASSERT_TRUE(path.has_value()) << c.key;
        EXPECT_EQ(*path, c.path) << c.key;
    }

    // Separators of several characters, and a separator compared by whole
    // characters: "e" does not split "e" followed by a combining accent.
    auto multi = JSONFlattenTool::parsePath("a->b[1]->c", "->", JSONFlattenArrayStyle::brackets);
    EXPECT_EQ(*multi, (std::vector<C>{C::named("a"), C::named("b"), C::at(1), C::named("c")}));
    // A separator before a bracket form leaves an empty name between them.
    auto before = JSONFlattenTool::parsePath("a.[1]", ".", JSONFlattenArrayStyle::brackets);
    EXPECT_EQ(*before, (std::vector<C>{C::named("a"), C::named(""), C::at(1)}));
    auto accented = JSONFlattenTool::parsePath("xe\u0301yez", "e", JSONFlattenArrayStyle::brackets);
    EXPECT_EQ(*accented, (std::vector<C>{C::named("xe\u0301y"), C::named("z")}));

    // The largest index allowed is 1,000,000 itself. One more is refused with an error instead of
    // being kept as a name, unlike the malformed brackets above.
    auto large = JSONFlattenTool::parsePath("a[1000001]", ".", JSONFlattenArrayStyle::brackets);
    ASSERT_FALSE(large.has_value());
    EXPECT_EQ(large.error().message, R"(Array index in "a[1000001]" is too large)");
    EXPECT_TRUE(JSONFlattenTool::parsePath("a[1000000]", ".", JSONFlattenArrayStyle::brackets).has_value());
}

// Keys are applied in order, and the first step below a path decides whether an array or an object
// is built there. In dots style "0" after "x" is a name, but "x" after "0" fails, since the
// container is already an array. Gaps are filled with null, so a[0] and a[2] give three elements.
TEST(JSONFlattenToolTests, Unflatten) {
    struct Case {
        const char* members;
        JSONFlattenOptions options;
        const char* result;
    };
    // An empty container acts as a placeholder: in {"a":{},"a.b":1} it is filled, and in
    // {"a":{},"a":5} it is replaced. Its kind still counts, so an empty array at a makes a.b fail.
    // Once a path holds a value that isn't empty, a second value for it is a collision, though an
    // empty container arriving after children of its kind is absorbed.
    const std::vector<Case> cases = {
        {R"({"a.b":1,"a.c":2})", brackets, R"({"a":{"b":1,"c":2}})"},
        {R"({"a[0]":1,"a[2]":3})", brackets, R"({"a":[1,null,3]})"},
        {R"({"a.1":"x"})", dots, R"({"a":[null,"x"]})"},
        {R"({"a.1":"x"})", brackets, R"({"a":{"1":"x"}})"},
        {R"({"a.01":1})", dots, R"({"a":{"01":1}})"},
        {R"({"x":1,"0":2})", dots, R"({"x":1,"0":2})"},
        {R"({"0":2,"x":1})", dots, R"(error: Key "x" uses a name where other keys made an array)"},
        {R"({"[1]":"b","[0]":"a"})", brackets, R"(["a","b"])"},
        {R"({"a":1,"a.b":2})", brackets, R"(error: Key "a.b" needs a container where another key set a value)"},
        {R"({"a.b":2,"a":1})", brackets, R"(error: Key "a" collides with another key for the same path)"},
        {R"({"a":1,"a":1})", brackets, R"(error: Key "a" collides with another key for the same path)"},
        {R"({"a":{},"a.b":1})", brackets, R"({"a":{"b":1}})"},
        {R"({"a.b":1,"a":{}})", brackets, R"({"a":{"b":1}})"},
        {R"({"a":[],"a[0]":1})", brackets, R"({"a":[1]})"},
        {R"({"a":[],"a.b":1})", brackets, R"(error: Key "a.b" needs a container where another key set a value)"},
        {R"({"a.b":1,"a":{"x":1}})", brackets, R"(error: Key "a" collides with another key for the same path)"},
        {R"({"a":{},"a":5})", brackets, R"({"a":5})"},
        {R"({"":5})", brackets, "5"},
        {R"({"":5,"b":1})", brackets, R"(error: Empty key "" can't be combined with other keys)"},
        {R"({".":1})", brackets, R"({"":1})"},
        {R"({"a.":1})", brackets, R"({"a":{"":1}})"},
        {R"({"[\"x.y\"]":1,"p[0].q":2})", brackets, R"({"x.y":1,"p":[{"q":2}]})"},
        {R"({"a[-1]":1,"a[x]":2})", brackets, R"({"a[-1]":1,"a[x]":2})"},
        {R"({"a.b.c":1,"a.b":{}})", brackets, R"({"a":{"b":{"c":1}}})"},  // an empty container is absorbed
        {R"({"a.b":1,"a.b":{}})", brackets, R"(error: Key "a.b" collides with another key for the same path)"},
        {R"({"a[1]":1,"a.x":2})", brackets, R"(error: Key "a.x" uses a name where other keys made an array)"},
        {R"({"o.b":1,"o[3]":2})", brackets, R"({"o":{"b":1,"3":2}})"},  // an index below an object is a name
        {"{}", brackets, "{}"},
    };
    for (const Case& c : cases) EXPECT_EQ(unflattenCompact(c.members, c.options), c.result) << c.members;
}

TEST(JSONFlattenToolTests, UnflattenTextCountsAndLimits) {
    auto result = JSONFlattenTool::unflatten(R"({"a.b": 1, "a.c": 2})", brackets);
    ASSERT_TRUE(result.has_value()) << result.error();
    EXPECT_EQ(*result, (JSONFlattenResult{"{\n  \"a\": {\n    \"b\": 1,\n    \"c\": 2\n  }\n}", 2, 2}));

    auto array = JSONFlattenTool::unflatten("[1]", brackets);
    ASSERT_FALSE(array.has_value());
    EXPECT_EQ(array.error().message, R"(Unflatten needs an object of path keys, like {"a.b": 1} (got array))");
    // The top-level kind is checked before the separator.
    auto kindFirst = JSONFlattenTool::unflatten("7", JSONFlattenOptions{"", JSONFlattenArrayStyle::dots, false});
    EXPECT_EQ(kindFirst.error().message, R"(Unflatten needs an object of path keys, like {"a.b": 1} (got integer))");
    auto noSeparator = JSONFlattenTool::unflatten("{}", JSONFlattenOptions{"", JSONFlattenArrayStyle::dots, false});
    EXPECT_EQ(noSeparator.error().message, "The separator can't be empty");

    auto big = JSONFlattenTool::unflatten(R"({"a[1000000]": 0})", brackets);
    ASSERT_TRUE(big.has_value());
    EXPECT_EQ(big->depth, 2);
    EXPECT_EQ(JSONFlattenTool::unflatten(R"({"a[1000001]": 0})", brackets).error().message,
              R"(Array index in "a[1000001]" is too large)");

    std::string steps100, steps101;
    // Builds k0.k1 and so on up to k99, exactly 100 steps, which is the deepest path accepted. One
    // more step, ".last", crosses the limit.
    for (int i = 0; i < 100; ++i) steps100 += (i ? ".k" : "k") + std::to_string(i);
    steps101 = steps100 + ".last";
    auto deep = JSONFlattenTool::unflatten("{\"" + steps100 + "\": 1}", brackets);
    ASSERT_TRUE(deep.has_value());
    EXPECT_EQ(deep->depth, 100);
    auto tooDeep = JSONFlattenTool::unflatten("{\"" + steps101 + "\": 1}", brackets);
    ASSERT_FALSE(tooDeep.has_value());
    EXPECT_EQ(tooDeep.error().message,
              "Key \"" + steps101.substr(0, 40) + "\u2026\" is nested more than 100 levels deep");
}

// Many keys with large indexes would ask for gigabytes of null padding.
TEST(JSONFlattenToolTests, UnflattenBoundsTheArraysItBuilds) {
    std::string text = "{";
    // Each index is within the limit for a single key, and alone needs an array of 1,000,001
    // elements. Eleven of them add up to 11,000,011, over the 10,000,000 shared by the whole
    // result.
    for (int i = 0; i < 11; ++i) text += (i ? "," : "") + std::string("\"k") + std::to_string(i) + "[1000000]\":0";
    text += "}";
    auto result = JSONFlattenTool::unflatten(text, brackets);
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().message, "The keys make arrays of more than 10,000,000 elements in all");
}

// A long name above many leaves is repeated in every key.
TEST(JSONFlattenToolTests, FlattenBoundsTheKeyText) {
    // 2,100 keys that each repeat a name of 100,000 characters come to at least 210,000,000 bytes,
    // although the document itself holds the name once. That is over the limit whether a MB is
    // read as 1,000,000 or 1,048,576 bytes.
    const std::string name(100'000, 'n');
    std::vector<JSONValue> leaves(2'100, JSONValue::number("1"));
    const JSONValue document = JSONValue::object({{name, JSONValue::array(std::move(leaves))}});
    auto result = JSONFlattenTool::flatten(document, brackets);
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().message, "The flattened keys would take more than 200 MB");
}

TEST(JSONFlattenToolTests, RoundTrips) {
    // None of these documents holds an empty container, because the brackets options drop those
    // and the comparison would fail. The names "d.e" and "" survive only because they are quoted:
    // a bare d.e would come back as two levels.
    const std::vector<const char*> documents = {
        R"({"a":{"b":[1,{"c":"x"}],"d.e":null},"[":true,"":false})",
        R"([[1,2],[3,[4,5]],{"k":"v"}])",
        R"({"n":1.50,"deep":{"x":{"y":{"z":[0]}}}})",
    };
    for (const char* text : documents) {
        const JSONValue original = json(text);
        auto flat = JSONFlattenTool::flatten(original, brackets);
        ASSERT_TRUE(flat.has_value()) << text;
        auto back = JSONFlattenTool::unflatten(JSONValue::MemberSpan(flat->pairs), brackets);
        ASSERT_TRUE(back.has_value()) << text << ": " << back.error();
        EXPECT_EQ(back->value, original) << text;
    }
    // With empty containers kept, each one is written as the value of its own path, such as b[0],
    // and comes back as the same kind.
    const JSONValue withEmpty = json(R"({"a":{},"b":[[],{}],"c":{"d":[]}})");
    auto flat = JSONFlattenTool::flatten(withEmpty, bracketsKeep);
    auto back = JSONFlattenTool::unflatten(JSONValue::MemberSpan(flat->pairs), bracketsKeep);
    EXPECT_EQ(back->value, withEmpty);
}

}  // namespace
}  // namespace tinkerdesk
