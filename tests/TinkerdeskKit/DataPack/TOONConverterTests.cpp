/*
 * These tests pin the TOON writer, the TOON reader and the estimate of how much shorter TOON is
 * than JSON. The writer tests encode parsed JSON and compare exact text. The reader tests decode
 * TOON and compare compact JSON, or the exact message and position of the SourceError it throws.
 * The tests of convert check the layer above, where errors and cancellation come back inside the
 * DataConversion and the savings are added to the summary or the detail.
 */
#include "TinkerdeskKit/DataPack/TOONConverter.h"

#include <gtest/gtest.h>

#include <string>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"

using namespace tinkerdesk;

namespace {

// A text that does not parse is recorded as a failure of the test, and a default value is returned
// so that the caller can go on.
JSONValue json(std::string_view text) {
    auto parsed = JSONTool::parse(text);
    EXPECT_TRUE(parsed.has_value()) << text;
    return parsed ? *parsed : JSONValue();
}

std::string compact(const JSONValue& value) { return JSONTool::serialize(value, false); }

std::string toon(std::string_view jsonText, TOONOptions options = {}) {
    return TOONConverter::encode(json(jsonText), options);
}

// Decodes and writes compact JSON. An unexpected error is recorded with its position; the empty
// string returned then matches no JSON text, so the caller's comparison fails as well.
std::string readBack(std::string_view toonText) {
    try {
        return compact(TOONConverter::decode(toonText));
    } catch (const SourceError& e) {
        ADD_FAILURE() << toonText << ": " << e.message << " at " << e.line << ":" << e.column;
        return {};
    }
}

// The counterpart of readBack: it expects decoding to throw and returns the error. Input that is
// accepted is recorded as a failure.
SourceError readError(std::string_view toonText) {
    try {
        TOONConverter::decode(toonText);
    } catch (const SourceError& e) {
        return e;
    }
    ADD_FAILURE() << toonText << " was accepted";
    return {};
}

}  // namespace

TEST(TOONDelimiter, RawValues) {
    EXPECT_EQ(rawValue(TOONDelimiter::comma), "Comma");
    EXPECT_EQ(toonDelimiter("Tab"), TOONDelimiter::tab);
    // Names are matched by their exact spelling, including upper case, so the lower-case form
    // finds nothing.
    EXPECT_EQ(toonDelimiter("pipe"), std::nullopt);
    EXPECT_EQ(separator(TOONDelimiter::pipe), '|');
}

TEST(TOONWriter, WorkedExample) {
    // The two arrays show the two block forms. The values of items differ in kind, so each gets
    // its own line with a hyphen, and the second field of an object is lined up under the first.
    // All users have the same plain fields, so the names are written once in the header and each
    // object becomes a row.
    const std::string doc =
        R"({"items": [1, {"a": 1, "b": [1, 2]}, [3, 4], "x"], "users": [{"id": 1, "name": "A"}, {"id": 2, "name": "B"}]})";
    EXPECT_EQ(toon(doc),
              "items[4]:\n  - 1\n  - a: 1\n    b[2]: 1,2\n  - [2]: 3,4\n  - x\nusers[2]{id,name}:\n  1,A\n  2,B");
    TOONOptions tabs;
    tabs.delimiter = TOONDelimiter::tab;
    // The second object has its members in another order, but its row follows the columns set by
    // the first. A delimiter other than the comma is also written after the length, where the
    // reader finds it.
    EXPECT_EQ(toon(R"({"users": [{"id": 1, "name": "A"}, {"name": "B", "id": 2}]})", tabs),
              "users[2\t]{id\tname}:\n  1\tA\n  2\tB");
    TOONOptions pipes;
    pipes.delimiter = TOONDelimiter::pipe;
    EXPECT_EQ(toon(R"({"users": [{"id": 1, "name": "A"}]})", pipes), "users[1|]{id|name}:\n  1|A");
    EXPECT_EQ(readBack(toon(doc)), compact(json(doc)));
}

TEST(TOONWriter, Shapes) {
    // The indent is clamped at both ends: 0 still gives one space, and the huge value gives 16.
    TOONOptions four;
    four.indent = 4;
    TOONOptions one;
    one.indent = 0;
    TOONOptions huge;
    huge.indent = std::int64_t{1} << 62;
    // An array of objects becomes a table only if the objects share their fields and hold plain
    // values. A missing field, a nested array or object, or a name with a closing brace leads to
    // the list form instead. In a list item the later fields stand one full indent step beyond the
    // hyphen, so with a step of four b is at 8 spaces while a, after the hyphen, is at 6. Keys
    // outside a small ASCII set are quoted, but a dot is allowed.
    const std::tuple<std::string, TOONOptions, std::string> cases[] = {
        {R"({"a": 1})", {}, "a: 1"},
        {R"({"a": {}})", {}, "a:"},
        {"{}", {}, ""},
        {"[1, 2, 3]", {}, "[3]: 1,2,3"},
        {"[]", {}, "[0]:"},
        {R"("hello")", {}, "hello"},
        {R"("true")", {}, "\"true\""},
        {R"([{"a": 1}, {"a": 1, "b": 2}])", {}, "[2]:\n  - a: 1\n  - a: 1\n    b: 2"},
        {R"([{"a": [1]}, {"a": [2]}])", {}, "[2]:\n  - a[1]: 1\n  - a[1]: 2"},
        {R"([{}, []])", {}, "[2]:\n  -\n  - [0]:"},
        // A field name holding "}" cannot stand in a table header.
        {R"([{"a}b": 1}, {"a}b": 2}])", {}, "[2]:\n  - \"a}b\": 1\n  - \"a}b\": 2"},
        {R"({"k": [{"a": 1, "b": {"c": 2}}]})", {}, "k[1]:\n  - a: 1\n    b:\n      c: 2"},
        {R"({"k": [{"a": 1, "b": 2}, 5]})", four, "k[2]:\n    - a: 1\n        b: 2\n    - 5"},
        {R"({"a": {"b": 1}})", one, "a:\n b: 1"},
        {R"({"a": {"b": 1}})", huge, "a:\n" + std::string(16, ' ') + "b: 1"},
        {R"({"a b": 1, "1st": 2, "-x": 3, "é": 4, "": 5, "user_id": 6, "a.b": 7, "_x": 8})", {},
         "\"a b\": 1\n\"1st\": 2\n\"-x\": 3\n\"\u00E9\": 4\n\"\": 5\nuser_id: 6\na.b: 7\n_x: 8"},
    };
    for (const auto& [in, options, out] : cases) EXPECT_EQ(toon(in, options), out) << in;
}

TEST(TOONWriter, StringQuoting) {
    // Quotes are needed where the bare text would be read as something else or lose characters:
    // empty text, outer spaces, number-like text, a leading hyphen, literals such as null, and
    // structural characters. The no-break space counts as an outer space too. Number-like is taken
    // broadly, so 1.2.3 and e5 are quoted, while 1. and a lone plus sign are not.
    const std::pair<const char*, bool> cases[] = {
        {"", true}, {" a", true}, {"a ", true}, {"-5", true}, {"-x", true}, {"007", true}, {"1.2.3", true},
        {".5", true}, {"e5", true}, {"+7", true}, {"1e5", true}, {"0.5", true}, {"a:b", true}, {"[x]", true},
        {"{y}", true}, {"q\"t", true}, {"b\\s", true}, {"a,b", true}, {"null", true}, {"a\x01", true},
        {"a\x7F", true}, {"\xC2\xA0x", true},
        {"hello world", false}, {"a-b", false}, {"#tag", false}, {"caf\u00E9", false}, {"1.", false}, {"+", false},
        {"a|b", false}, {"a\tb", true},
    };
    for (const auto& [s, quotedByDefault] : cases)
        EXPECT_EQ(TOONConverter::needsQuotes(s, TOONDelimiter::comma), quotedByDefault) << s;
    // Only the delimiter in use forces quotes. A comma is plain text in a table separated by tabs
    // or pipes.
    EXPECT_FALSE(TOONConverter::needsQuotes("a,b", TOONDelimiter::tab));
    EXPECT_FALSE(TOONConverter::needsQuotes("a,b", TOONDelimiter::pipe));
    EXPECT_TRUE(TOONConverter::needsQuotes("a|b", TOONDelimiter::pipe));
    // The control character stays raw between the quotes, since TOON has escapes only for the
    // backslash, the quote, line feed, carriage return and tab.
    EXPECT_EQ(TOONConverter::quoted("a\\b\"c\nd\re\tf\x01"), "\"a\\\\b\\\"c\\nd\\re\\tf\x01\"");
    EXPECT_EQ(toon(R"({"s": "line\nbreak"})"), "s: \"line\\nbreak\"");
}

TEST(TOONWriter, CanonicalNumbers) {
    // Numbers are written without an exponent, without trailing zeros after the point and without
    // a minus sign on zero. The exponent moves the point: 123.45e1 becomes 1234.5, and 2.5e-3
    // becomes 0.0025. 1e398 is still written out, with 399 digits.
    const std::pair<const char*, std::string> cases[] = {
        {"100", "100"}, {"1.50", "1.5"}, {"-0", "0"}, {"-0.0", "0"}, {"1e3", "1000"}, {"1E+2", "100"},
        {"2.5e-3", "0.0025"}, {"123.45e1", "1234.5"}, {"0.000", "0"}, {"1.0E2", "100"}, {"-1.5", "-1.5"},
        {"5e-324", "0." + std::string(323, '0') + "5"}, {"1e398", "1" + std::string(398, '0')},
        // Out-of-range exponents keep their stored text, which reads back as the same number.
        {"1e401", "1e401"}, {"-1e-401", "-1e-401"}, {"1e99999999999999999999", "1e99999999999999999999"},
        // So does a plain form too long to read back as a number.
        {"1e400", "1e400"},
    };
    for (const auto& [stored, written] : cases) EXPECT_EQ(TOONConverter::canonicalNumber(stored), written) << stored;
    EXPECT_EQ(readBack(toon(R"({"big": 1e401, "tiny": -1e-401})")), R"({"big":1e401,"tiny":-1e-401})");
}

TEST(TOONReader, Documents) {
    // Only text in JSON number form becomes a number, so 007, +1 and .5 stay strings while 1e5
    // does not. A single line that is neither a key nor a valid header is a plain root value,
    // which is why "[abc" is read as a string. A bare hyphen is an empty object. Repeated names in
    // a table header are kept as repeated members, although a repeated key: value line is refused.
    const std::pair<std::string, std::string> cases[] = {
        {"a: 1", R"({"a":1})"},
        {"hello", R"("hello")"},
        {"42", "42"},
        {"\"hello: there\"", R"("hello: there")"},
        {"a:\n  b: 1", R"({"a":{"b":1}})"},
        {"a:\n    b: 1", R"({"a":{"b":1}})"},
        {"a:", R"({"a":{}})"},
        {"[3]: 1,2,3", "[1,2,3]"},
        {"[#3]: 1,2,3", "[1,2,3]"},
        {"[3,]: 1, 2 ,3", "[1,2,3]"},
        {"[0]:", "[]"},
        {"[2|]{id|name}:\n  1|A\n  2|B", R"([{"id":1,"name":"A"},{"id":2,"name":"B"}])"},
        {"[5]: 007,+1,.5,1e5,\"007\"", R"(["007","+1",".5",1e5,"007"])"},
        {"[3]: true,True,null", R"([true,"True",null])"},
        {"[abc", R"("[abc")"},
        {"[1]:\n  - [abc]", R"(["[abc]"])"},
        {"[2]:\n  - \n  -", "[{},{}]"},
        {"[2]:\n  - k: 1\n  - k: 2", R"([{"k":1},{"k":2}])"},
        {"k[1]:\n  - a: 1\n    b:\n      c: 2", R"({"k":[{"a":1,"b":{"c":2}}]})"},
        {"x[1]{a,a}:\n  1,2", R"({"x":[{"a":1,"a":2}]})"},
        {"a: 1\r\nb: 2\r\n\r\n", R"({"a":1,"b":2})"},
        {"\"a b\": 1\nc d: 2", R"({"a b":1,"c d":2})"},
        {"a: \"x\\ty\"", R"({"a":"x\ty"})"},
        {"", "{}"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(readBack(in), out) << in;
}

TEST(TOONReader, Errors) {
    struct Case {
        std::string toon, message;
        std::int64_t line, column;
    };
    // The column is that of the first character after the indentation, not of the faulty character
    // within the line; tabs in the indentation are reported at column 1. Too few inline values or
    // list items are reported at the header, too few rows at the line that ended the table, and
    // too many at the first extra line. Cases such as "a 1" have a second line because the first
    // one alone would be read as a root string.
    const Case cases[] = {
        {"hello\nworld", "Expected \u2018key: value\u2019, found \u2018hello\u2019", 1, 1},
        {"a:\n   b: 1", "Indentation of 3 spaces is not a multiple of 2", 2, 4},
        {"  a: 1", "The document must start without indentation", 1, 3},
        {"a:\n    b: 1\n            c: 2", "Unexpected indentation (expected 4 spaces)", 3, 13},
        {"a:\n\tb: 1", "Tabs can't be used for indentation", 2, 1},
        {"a:\n \t\t b: 1", "Tabs can't be used for indentation", 2, 1},
        {"[3]: 1,2", "Expected 3 values but found 2", 1, 1},
        {"[2]:", "Expected 2 list items but found 0", 1, 1},
        {"[2]{id,name}:\n  1,A,x\n  2,B", "Row has 3 values but the header declares 2 fields", 2, 3},
        {"[2]{id,name}:\n  1,A\n  2,B\n  3,C", "More rows than the declared 2", 4, 3},
        {"[3]{id}:\n  1\nb: 2", "Expected 3 rows but found 1", 3, 1},
        {"[2]:\n  - 1\n  - 2\n  - 3", "More list items than the declared 2", 4, 3},
        {"a: \"a\" b", "Unexpected text after the closing quote", 1, 1},
        {"a: \"\\u0041\"", "Invalid escape \u2018\\u\u2019 (TOON allows \\\\ \\\" \\n \\r \\t)", 1, 1},
        {"a: \"x", "Unterminated string", 1, 1},
        {"a: \"x\\", "Unterminated string", 1, 1},
        {"x[1]{\"a}\"}:\n  1", "Unterminated string", 1, 1},
        {"k: 1\nk: 2", "Duplicate key \u2018k\u2019", 2, 1},
        {"[1]:\n  - a: 1\n    a: 2", "Duplicate key \u2018a\u2019", 3, 5},
        {"[1]:\n  - a: 1\n    - b", "Unexpected list item", 3, 5},
        {"- a\nb: 1", "List item outside an array", 1, 1},
        {"a 1\nb: 2", "Expected \u2018key: value\u2019, found \u2018a 1\u2019", 1, 1},
        {": 1\nb: 2", "Missing key before \u2018:\u2019", 1, 1},
        {"\"a\" : 1\nb: 2", "Expected \u2018:\u2019 after the key \u2018a\u2019", 1, 1},
        {"a[x]: 1", "Array length must be a number, found \u2018x\u2019", 1, 1},
        {"a[-1]: 1", "Array length must be a number, found \u2018-1\u2019", 1, 1},
        {"a[1: 1", "Malformed array header", 1, 1},
        {"a[1]{x: 1", "Missing \u2018}\u2019 after the field list", 1, 1},
        {"a[1] 1\nb: 2", "Expected \u2018:\u2019 after the array header", 1, 1},
        {"[1]: 1\nb: 2", "Unexpected content after the root array", 2, 1},
        {"[0]: 1", "Expected 0 values but found 1", 1, 1},
    };
    for (const Case& c : cases) {
        const SourceError e = readError(c.toon);
        EXPECT_EQ(e, (SourceError{c.message, c.line, c.column})) << c.toon << " gave " << e.message << " at " << e.line
                                                                 << ":" << e.column;
    }
}

TEST(TOONReader, NestingLimit) {
    std::string deep;
    // Line k is indented by 2k spaces, so each line opens one more level, up to 205, which is past
    // the limit of 200.
    for (int k = 0; k < 205; ++k) deep += std::string(static_cast<std::size_t>(k) * 2, ' ') + "a:\n";
    deep += std::string(205 * 2, ' ') + "b: 1";
    const SourceError e = readError(deep);
    EXPECT_EQ(e.message, "Nesting is deeper than 200 levels");
    // This error is placed at column 1 and not after the indentation, unlike most other reader
    // errors.
    EXPECT_EQ(e.column, 1);
}

TEST(TOONReader, Cancellation) {
    std::string many;
    for (int k = 0; k < 5000; ++k) many += "k" + std::to_string(k) + ": 1\n";
    CancellationToken token;
    token.cancel();
    // The reader is stopped by the token, and convert turns that into an error in the result. The
    // same text without a token is read in full, which shows that the token alone made the
    // difference.
    const DataConversion cancelled = TOONConverter::convert(many, DataDirection::reverse, {}, &token);
    EXPECT_EQ(cancelled.error, (SourceError{"DataPackCancelled()", 1, 1}));
    const DataConversion done = TOONConverter::convert(many, DataDirection::reverse, {});
    EXPECT_EQ(done.summary, "5000 keys");
}

TEST(TOONSavings, EstimateTokens) {
    // Punctuation is costly and words are cheap: the seven characters of {"a":1} count as seven
    // tokens, while seven digits count as three and the fifteen characters of snake_case_name as
    // four.
    const std::pair<const char*, std::int64_t> cases[] = {
        {"", 0}, {"hello world", 4}, {"a: 1", 4}, {"{\"a\":1}", 7}, {"  word", 2}, {" 1", 2},
        {"1234567", 3}, {"\U0001F600", 2}, {"snake_case_name", 4}, {"\u4E2D\u6587", 1}, {"\r", 1},
    };
    for (const auto& [text, tokens] : cases) EXPECT_EQ(TOONConverter::estimateTokens(text), tokens) << text;
}

TEST(TOONSavings, SummaryPercentages) {
    // The values are JSON characters, TOON characters, JSON tokens and TOON tokens. A saving of
    // half a percent, 199 against 200, rounds up to 1%, while a loss of half a percent, 201
    // against 200, rounds to 0% and keeps the minus sign. With no JSON tokens the percentage is 0,
    // so there is no division by zero.
    EXPECT_EQ((TOONSavings{200, 199, 10, 10}).summary(), "\u224810 tokens vs 10 in JSON (\u22120%) \u00B7 199 vs 200 chars (\u22121%)");
    EXPECT_EQ((TOONSavings{200, 201, 0, 0}).summary(), "\u22480 tokens vs 0 in JSON (\u22120%) \u00B7 201 vs 200 chars (\u22120%)");
    EXPECT_EQ((TOONSavings{8, 10, 8, 10}).summary(), "\u224810 tokens vs 8 in JSON (+25%) \u00B7 10 vs 8 chars (+25%)");
    // The arguments are the JSON text first and the TOON text second.
    EXPECT_EQ(TOONConverter::savings("{\"a\":1}", "a: 1"), (TOONSavings{7, 4, 7, 4}));
}

TEST(TOONConverter, Entry) {
    // The saving is 3 of 7, or 42.9%, which rounds to 43%. Writing TOON puts this line in the
    // summary, while reading TOON puts it in the detail and leaves the summary to the key count.
    const std::string line = "\u22484 tokens vs 7 in JSON (\u221243%) \u00B7 4 vs 7 chars (\u221243%)";
    DataConversion r = TOONConverter::convert(R"({"a": 1})", DataDirection::forward, {});
    EXPECT_EQ(r, DataConversion("a: 1", std::nullopt, line, std::string("token counts are estimates")));
    r = TOONConverter::convert("a: 1", DataDirection::reverse, {});
    EXPECT_EQ(r, DataConversion("{\n  \"a\": 1\n}", std::nullopt, std::string("1 key"), line));
    TOONOptions tabs;
    tabs.jsonIndent = JSONIndent::tab;
    EXPECT_EQ(TOONConverter::convert("[2]: 1,2", DataDirection::reverse, tabs).output, "[\n\t1,\n\t2\n]");
    EXPECT_EQ(TOONConverter::convert(" \n ", DataDirection::forward, {}), DataConversion::empty());
    EXPECT_EQ(TOONConverter::convert(" \n ", DataDirection::reverse, {}), DataConversion::empty());
    r = TOONConverter::convert("a: 1\n\n", DataDirection::reverse, {});
    // The TOON text is counted as given, with its two trailing line feeds, so it has 6 characters
    // and 5 tokens. The JSON side is still the 7 characters of the compact form, although the
    // output is indented.
    EXPECT_EQ(r.detail, "\u22485 tokens vs 7 in JSON (\u221229%) \u00B7 6 vs 7 chars (\u221214%)");
    r = TOONConverter::convert("[3]: 1", DataDirection::reverse, {});
    EXPECT_EQ(r, DataConversion::failure(SourceError{"Expected 3 values but found 1", 1, 1}));
    r = TOONConverter::convert("{", DataDirection::forward, {});
    ASSERT_TRUE(r.error.has_value());
    // Only the prefix is compared, since the rest is the JSON parser's message.
    EXPECT_EQ(r.error->message.rfind("Invalid JSON: ", 0), 0u);
}

// Reading TOON counts the savings against the compact JSON without writing
// it, from the pretty text; the figures must be those of the compact text.
TEST(TOONConverter, ReadSavingsMatchTheCompactJSON) {
    // The documents hold what could upset a count taken from indented text: spaces inside strings,
    // which must count while layout spaces must not, escaped quotes and backslashes, characters of
    // several bytes, and empty values.
    const std::string documents[] = {
        "a: 1",
        "name: \"say \\\"hi\\\"  \\\\ x\"\nlist[3]: 1,\" two  spaces\",true\nnested:\n  k: caf\u00E9 \u4E2D\u6587 \U0001F600\n  e[0]:",
        "rows[2]{id,note}:\n  1,\"a\\tb\\nc\"\n  2,\"\\\\\\\"\"\nempty: \"\"\nsnake_case_name: 1234567",
        "[2]:\n  - x: 1\n  - [1]: \"\\r\"",
    };
    for (const std::string& text : documents) {
        const JSONValue value = TOONConverter::decode(text);
        const std::string json = JSONTool::serialize(value, false);
        // Each indent gives a different pretty text, but the figures must stay the same.
        for (const JSONIndent indent : allJSONIndents) {
            TOONOptions options;
            options.jsonIndent = indent;
            const DataConversion r = TOONConverter::convert(text, DataDirection::reverse, options);
            ASSERT_FALSE(r.error.has_value()) << text << ": " << r.error->message;
            EXPECT_EQ(r.detail, TOONConverter::savings(json, text).summary()) << text << "\n" << json;
        }
    }
}
