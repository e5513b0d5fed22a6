/*
 * Tests the JSON layer of JSONPack from text to value and back to short texts. The first half
 * follows input through the size limit, the blank check, the split at "---" lines and the lenient
 * parser, and checks that errors carry the right label and the right place in the whole input. The
 * second half takes parsed or hand-built values and checks equality, canonical keys, type names,
 * number texts and previews. Equality and canonical keys have to agree on what counts as the same
 * value, so a change to number or text comparison usually touches both tables.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSONPack/JSONPackJSON.h"
#include "tests/TinkerdeskKit/JSONTestSupport.h"

namespace tinkerdesk {
namespace {

using test::compact;
using test::json;

// Takes the error out of a result that should have failed. An unexpected success is recorded as a
// test failure and gives a default error, so error() is not called on a result that holds a value.
JSONPackError failure(const Expected<JSONValue, JSONPackError>& result) {
    EXPECT_FALSE(result.has_value());
    return result ? JSONPackError() : result.error();
}

// The same for a list of documents, which lets parse and parseDocuments be compared with one
// expected error.
JSONPackError failure(const Expected<std::vector<JSONValue>, JSONPackError>& result) {
    EXPECT_FALSE(result.has_value());
    return result ? JSONPackError() : result.error();
}

// Ends every value with "|", so the number of documents shows as well as their content: two values
// 1 and 2 give "1|2|", the single value 12 gives "12|", and no values give an empty text.
std::string compactAll(const std::vector<JSONValue>& values) {
    std::string out;
    for (const JSONValue& v : values) out += compact(v) + "|";
    return out;
}

TEST(JSONPackErrorTests, DescriptionSourceErrorAndLocation) {
    const JSONPackError located("Unexpected token", 9, 5);
    EXPECT_TRUE(located.isLocated());
    EXPECT_EQ(located.description(), "Ln 9, Col 5: Unexpected token");
    ASSERT_TRUE(located.sourceError().has_value());
    EXPECT_EQ(*located.sourceError(), (SourceError{"Unexpected token", 9, 5}));

    const JSONPackError plain("Input is empty");
    EXPECT_FALSE(plain.isLocated());
    EXPECT_EQ(plain.description(), "Input is empty");
    EXPECT_FALSE(plain.sourceError().has_value());
    // The place takes part in equality, so the same message with a column is a different error.
    EXPECT_NE(plain, JSONPackError("Input is empty", 0, 1));
}

TEST(JSONPackJSONParseTests, ParsesLenientInput) {
    // One text with five things strict JSON refuses: a comment, a bare key, single quotes, a
    // trailing comma and NaN.
    auto parsed = JSONPackJSON::parse("// note\n{a: 'x', b: [1, 2,], c: NaN}");
    ASSERT_TRUE(parsed.has_value()) << parsed.error();
    // Non-finite numbers are kept, not turned into null.
    EXPECT_EQ(compact(*parsed), R"({"a":"x","b":[1,2],"c":"NaN"})");
}

TEST(JSONPackJSONParseTests, SizeLimitComesFirstAndIsUnlabelled) {
    // "1" padded with spaces to exactly the limit still parses.
    std::string text = "1" + std::string(JSONPackJSON::inputLimit - 1, ' ');
    EXPECT_TRUE(JSONPackJSON::parse(text).has_value());
    EXPECT_TRUE(JSONPackJSON::parseDocuments(text).has_value());

    // One byte over the limit. The text would still be valid JSON, so only the size can make it
    // fail, and at this distance both rounded sizes in the message read 24 MB.
    text.push_back(' ');
    const JSONPackError expected("Input is 24 MB \u2014 the limit for live conversion is 24 MB.", 0, 0);
    EXPECT_EQ(failure(JSONPackJSON::parse(text, "Schema")), expected);
    EXPECT_EQ(failure(JSONPackJSON::parseDocuments(text)), expected);
    EXPECT_EQ(expected.description(), expected.message);
}

TEST(JSONPackJSONParseTests, BlankInputNamesTheLabel) {
    struct Case {
        std::string text;
        std::optional<std::string_view> label;
        std::string message;
    };
    // Blank covers more than ASCII whitespace: the last row has a no-break space and an em space.
    // The expected errors are built without a place.
    const std::vector<Case> cases = {
        {"   \n\t", std::nullopt, "Input is empty"},
        {"   \n\t", "Schema", "Schema is empty"},
        {"", "Instance", "Instance is empty"},
        {"\u00A0\u2003\r\n", std::nullopt, "Input is empty"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(failure(JSONPackJSON::parse(c.text, c.label)), JSONPackError(c.message)) << c.text;
        EXPECT_EQ(failure(JSONPackJSON::parseDocuments(c.text, c.label)), JSONPackError(c.message)) << c.text;
    }
}

TEST(JSONPackJSONParseTests, SyntaxErrorsKeepTheParsersPlaceAndText) {
    const std::string text = "{\n  \"a\": 1,\n  \"b\": ]\n}";
    // The parser's own error is the expectation here, so its wording can change without breaking
    // this test. What is checked is that the wrapper passes on message, line and column, and puts
    // only the label in front.
    auto strict = JSONTool::parse(text, JSONParseOptions::lenient);
    ASSERT_FALSE(strict.has_value());
    const JSONParseError& parser = strict.error();

    EXPECT_EQ(failure(JSONPackJSON::parse(text)), JSONPackError(parser.message, parser.line, parser.column));
    EXPECT_EQ(failure(JSONPackJSON::parse(text, "Overlay")),
              JSONPackError("Overlay \u2014 " + parser.message, parser.line, parser.column));
    // Lines count from 1: the stray bracket is on the third line.
    EXPECT_EQ(parser.line, 3);
}

TEST(JSONPackJSONDocumentsTests, SectionsAndSequences) {
    struct Case {
        std::string text;
        std::string values;
    };
    // Values inside a section simply follow one another, and the sections are joined into one list
    // in input order. A separator at the very start, or a section with nothing but blanks, adds no
    // value and is no error.
    const std::vector<Case> cases = {
        {"{\"a\":1}", "{\"a\":1}|"},
        {"1\n2\n3\n---\n{\n  \"x\": true\n}\n", "1|2|3|{\"x\":true}|"},
        {"---\n[1]\n---\n\n---\n2\n3", "[1]|2|3|"},
        {"1\n  ---\r\n2", "1|2|"},         // separator with blanks and a carriage return
        {"[\n\"----\"\n]", "[\"----\"]|"},  // "----" inside a value is text
    };
    for (const Case& c : cases) {
        auto parsed = JSONPackJSON::parseDocuments(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text << ": " << parsed.error();
        EXPECT_EQ(compactAll(*parsed), c.values) << c.text;
    }
}

TEST(JSONPackJSONDocumentsTests, OnlyExactDashLinesSeparate) {
    // "----" and "--- x" are ordinary lines, so the parser sees them and fails.
    EXPECT_FALSE(JSONPackJSON::parseDocuments("1\n----\n2").has_value());
    EXPECT_FALSE(JSONPackJSON::parseDocuments("1\n--- x\n2").has_value());
    // When every section is blank the whole input counts as empty, with the label in the message
    // as for parse.
    EXPECT_EQ(failure(JSONPackJSON::parseDocuments("---\n---\n")), JSONPackError("Input is empty"));
    EXPECT_EQ(failure(JSONPackJSON::parseDocuments("\n---\n   ", "Base")), JSONPackError("Base is empty"));
}

TEST(JSONPackJSONDocumentsTests, ErrorLinesCountFromTheWholeInput) {
    // The bad section starts on line index 6 (after "---" at index 5); its
    // error on the section's line 3 is line 9 of the input.
    const std::string section = "{\n  \"a\": 1,\n  \"b\" 2\n}";
    // Parsing the section alone yields the message and column to expect. Only the line has to be
    // shifted, by the six lines in front of the section: 3 + 6 = 9.
    auto alone = JSONTool::parseSequence(section, JSONParseOptions::lenient);
    ASSERT_FALSE(alone.has_value());
    ASSERT_EQ(alone.error().line, 3);

    const std::string text = "1\n2\n3\n4\n5\n---\n" + section;
    const JSONPackError error = failure(JSONPackJSON::parseDocuments(text, "Instance"));
    EXPECT_EQ(error.line, 9);
    EXPECT_EQ(error.column, alone.error().column);
    EXPECT_EQ(error.message, "Instance \u2014 " + alone.error().message);
    EXPECT_EQ(error.description(), "Ln 9, Col " + std::to_string(error.column) + ": " + error.message);
}

TEST(JSONPackJSONValueTests, SemanticEquals) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    // Object members compare without regard to order, array elements in order. Numbers compare by
    // their exact decimal value, so 1e400 equals 10e399 although neither fits a double, and an
    // exponent too large for 64 bits must still tell equal from unequal.
    const std::vector<Case> cases = {
        {R"({"a":1,"b":[1,2]})", R"({"b":[1.0,2],"a":1e0})", true},
        {"[1,2]", "[2,1]", false},
        {R"("1")", "1", false},
        {"1", "1.00", true},
        {"100", "1e2", true},
        {"0", "-0.0", true},
        {"0.1", "0.10000000000000001", false},  // equal as doubles, not as decimals
        {"1e400", "10e399", true},
        {"1e400", "2e400", false},
        {"1e99999999999999999999", "1e99999999999999999999", true},
        {"1e99999999999999999999", "1e400", false},
        {R"({"a":1})", R"({"a":1,"b":2})", false},
        // Repeated keys match occurrence by occurrence.
        {R"({"a":1,"a":2})", R"({"a":1,"a":2})", true},
        {R"({"a":1,"b":0,"a":2})", R"({"b":0,"a":1,"a":2.0})", true},
        {R"({"a":1,"a":2})", R"({"a":2,"a":1})", false},
        {R"({"a":2,"a":2})", R"({"a":1,"a":2})", false},
        {R"({"a":1,"a":2})", R"({"a":1,"b":2})", false},
        {R"({"k":null})", R"({"k":false})", false},
        {"[]", "{}", false},
        {R"("\u00e9")", R"("e\u0301")", true},  // canonically equivalent texts
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JSONPackJSON::semanticEquals(json(c.a), json(c.b)), c.equal) << c.a << " vs " << c.b;
    }
}

TEST(JSONPackJSONValueTests, SemanticEqualsOnLargeObjectsAndDeepValues) {
    // Both objects hold the keys k0 to k39 with equal values, but the second lists them backwards
    // and writes each number with ".0".
    std::string a = "{", b = "{";
    for (int i = 0; i < 40; ++i) {
        a += (i ? "," : "") + std::string("\"k") + std::to_string(i) + "\":" + std::to_string(i);
        b += (i ? "," : "") + std::string("\"k") + std::to_string(39 - i) + "\":" + std::to_string(39 - i) + ".0";
    }
    a += "}";
    b += "}";
    EXPECT_TRUE(JSONPackJSON::semanticEquals(json(a), json(b)));
    EXPECT_EQ(JSONPackJSON::canonicalKey(json(a)), JSONPackJSON::canonicalKey(json(b)));
    // Cuts off the closing brace and adds second members for k0 and k1, which brings repeated keys
    // into a large object.
    const std::string repeated = a.substr(0, a.size() - 1) + ",\"k0\":7,\"k1\":8}";
    EXPECT_TRUE(JSONPackJSON::semanticEquals(json(repeated), json(repeated)));
    // Renames one key and leaves the member count at 40, so the difference can't be found by
    // comparing sizes.
    b.replace(b.find("\"k0\""), 4, "\"kx\"");
    EXPECT_FALSE(JSONPackJSON::semanticEquals(json(a), json(b)));

    // Engines build values deeper than the parser accepts.
    JSONValue deep = JSONValue::number("1"), deeper = JSONValue::number("1.0");
    // Each round wraps the value in one more array. At this depth, code that calls itself once per
    // level could run out of stack.
    for (int i = 0; i < 100'000; ++i) {
        deep = JSONValue::array({deep});
        deeper = JSONValue::array({deeper});
    }
    EXPECT_TRUE(JSONPackJSON::semanticEquals(deep, deeper));
    // One opening and one closing bracket per level, plus the three characters of "n:1" in the
    // middle: 200,003 in all.
    EXPECT_EQ(JSONPackJSON::canonicalKey(deep).size(), 2 * 100'000 + 3);
}

TEST(JSONPackJSONValueTests, CanonicalKey) {
    struct Case {
        const char* value;
        const char* key;
    };
    // Equal values must give the same key: members are sorted by name, and numbers lose trailing
    // zeros, a needless exponent and the sign of zero. A very large number keeps its exponent
    // instead of being written out, so 1e400 and 10e399 both become "n:1e400".
    const std::vector<Case> cases = {
        {R"({"b":[1.0,"x"],"a":null})", R"({"a":null,"b":[n:1,"x"]})"},
        {"1", "n:1"},
        {"1.0", "n:1"},
        {"1e0", "n:1"},
        {R"("1")", R"("1")"},
        {"1.50", "n:1.5"},
        {"1e2", "n:100"},
        {"-2.5e-3", "n:-0.0025"},
        {"-0", "n:0"},
        {"1e400", "n:1e400"},
        {"10e399", "n:1e400"},
        {"[true,false,{}]", "[true,false,{}]"},
        {R"("a\"\n")", R"("a\"\n")"},
    };
    for (const Case& c : cases) EXPECT_EQ(JSONPackJSON::canonicalKey(json(c.value)), c.key) << c.value;

    EXPECT_EQ(JSONPackJSON::canonicalKey(JSONValue::number("NaN")), "n:NaN");
    // Canonically equivalent texts give one key, both as a member name and as a value.
    EXPECT_EQ(JSONPackJSON::canonicalKey(json(R"({"\u00e9":"\u00e9"})")),
              JSONPackJSON::canonicalKey(json(R"({"e\u0301":"e\u0301"})")));
}

TEST(JSONPackJSONValueTests, IntegerTextAndTypeNames) {
    struct Case {
        const char* text;
        bool integer;
    };
    // The value decides and not the spelling, so 2.0 and 1e3 are integers, as is a number too long
    // for 64 bits. 1e400 is refused even though it is whole.
    const std::vector<Case> cases = {
        {"2.0", true}, {"2.5", false}, {"1e400", false}, {"12345678901234567890123", true},
        {"-7", true},  {"1e3", true},  {"1E-1", false},  {"NaN", false}, {"-Infinity", false},
    };
    for (const Case& c : cases) EXPECT_EQ(JSONPackJSON::isIntegerText(c.text), c.integer) << c.text;

    EXPECT_EQ(JSONPackJSON::typeName(json("3.0")), "integer");
    EXPECT_EQ(JSONPackJSON::typeName(json("3.5")), "number");
    EXPECT_EQ(JSONPackJSON::typeName(json("{}")), "object");
    EXPECT_EQ(JSONPackJSON::typeName(json("[]")), "array");
    EXPECT_EQ(JSONPackJSON::typeName(json("\"\"")), "string");
    EXPECT_EQ(JSONPackJSON::typeName(json("true")), "boolean");
    EXPECT_EQ(JSONPackJSON::typeName(json("null")), "null");
    EXPECT_EQ(JSONPackJSON::typeName(JSONValue::number("NaN")), "number");
}

TEST(JSONPackJSONValueTests, NumberTexts) {
    struct Case {
        double value;
        const char* text;
    };
    // Whole values below 10^15 are written as plain digits, and negative zero loses its sign.
    // 999999999999999 is the last value under that bound.
    const std::vector<Case> cases = {
        {3.0, "3"}, {-0.0, "0"}, {-42.0, "-42"}, {1.5, "1.5"}, {0.1, "0.1"},
        {999'999'999'999'999.0, "999999999999999"}, {1e20, "1e+20"}, {1e-7, "1e-07"},
    };
    for (const Case& c : cases) EXPECT_EQ(JSONPackJSON::numberText(c.value), c.text) << c.value;
    // Whole values from 10^15 up keep the shortest round-trip form.
    EXPECT_EQ(std::stod(JSONPackJSON::numberText(1e15)), 1e15);

    // Exact halves round away from zero, where rounding to even would give 2 and -2. The decimals
    // asked for are always written: 2.0 with three gives "2.000", and 19.999 with two carries over
    // to "20.00".
    EXPECT_EQ(JSONPackJSON::number(2.5, 0).text(), "3");
    EXPECT_EQ(JSONPackJSON::number(-2.5, 0).text(), "-3");
    EXPECT_EQ(JSONPackJSON::number(1.0 / 3.0, 2).text(), "0.33");
    EXPECT_EQ(JSONPackJSON::number(2.0, 3).text(), "2.000");
    EXPECT_EQ(JSONPackJSON::number(19.999, 2).text(), "20.00");
}

TEST(JSONPackJSONValueTests, PreviewCutsLongValues) {
    const JSONValue value = json(R"({"name":"Ada Lovelace","born":1815})");
    EXPECT_EQ(JSONPackJSON::preview(value, 100), R"({"name":"Ada Lovelace","born":1815})");
    // The limit counts the characters kept, and the ellipsis comes on top: the text before it is
    // exactly ten characters long.
    EXPECT_EQ(JSONPackJSON::preview(value, 10), "{\"name\":\"A…");

    std::vector<JSONValue> many(1'000'000, JSONValue::number("12345"));
    EXPECT_EQ(JSONPackJSON::preview(JSONValue::array(std::move(many)), 8), "[12345,1…");
}

}  // namespace
}  // namespace tinkerdesk
