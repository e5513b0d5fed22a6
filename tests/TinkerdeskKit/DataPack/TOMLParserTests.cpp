/*
 * These tests pin what TOMLParser::parseDocument accepts, what it refuses and where it says the
 * fault lies. Accepted documents are compared as compact JSON text, so member order and the
 * spelling of numbers matter as well as the values. Refused ones must throw a SourceError with the
 * exact message, line and column. The remaining tests cover the key and table counts, lookup in
 * tables of different sizes, the nesting limit and cancellation.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "TinkerdeskKit/DataPack/TOMLParser.h"
#include "TinkerdeskKit/Transforms/SourceError.h"
#include "tests/TinkerdeskKit/JSONTestSupport.h"

namespace tinkerdesk {
namespace {

using test::compact;
using test::repeated;

// One accepted document: the TOML to read and the compact JSON text it must become. The name only
// labels a failed case.
struct Readable {
    std::string_view name;
    std::string toml;
    std::string json;  // compact
};

// A SourceError is not caught here, so a document that is wrongly refused ends the whole test, and
// the cases after it do not run.
std::string readJSON(std::string_view toml) { return compact(TOMLParser::parseDocument(toml).value); }

SourceError errorOf(std::string_view toml) {
    try {
        TOMLParser::parseDocument(toml);
    } catch (const SourceError& error) {
        return error;
    }
    ADD_FAILURE() << "read without error: " << toml;
    return {"", 0, 0};
}

TEST(TOMLParser, ReadsStringsOfEveryForm) {
    // A multi-line string may end in one or two quotes of its own: of four quotes in a row the
    // last three close the string and one is content, and of five two are content. A newline right
    // after the opening quotes is dropped.
    const Readable cases[] = {
        {"basic with a real tab", "a = \"x\ty\"", "{\"a\":\"x\\ty\"}"},
        {"escapes", R"(a = "\"\\\b\f\n\r\t\u00e9\U0001F600")", "{\"a\":\"\\\"\\\\\\b\\f\\n\\r\\t\u00e9\U0001F600\"}"},
        {"literal", "a = 'C:\\x'", "{\"a\":\"C:\\\\x\"}"},
        {"empty literal", "a = ''", "{\"a\":\"\"}"},
        {"multi-line after its newline", "a = \"\"\"\nx\"\"\"", "{\"a\":\"x\"}"},
        {"four quotes close with one", "a = \"\"\"\nx\"\"\"\"", "{\"a\":\"x\\\"\"}"},
        {"five quotes close with two", "a = \"\"\"\nx\"\"\"\"\"", "{\"a\":\"x\\\"\\\"\"}"},
        {"line-ending backslash", "a = \"\"\"a\\   \n   b\"\"\"", "{\"a\":\"ab\"}"},
        {"CR LF stored as LF", "a = \"\"\"x\r\ny\"\"\"", "{\"a\":\"x\\ny\"}"},
        {"multi-line literal", "a = '''\nx\r\n'y'\n'''", "{\"a\":\"x\\n'y'\\n\"}"},
    };
    for (const auto& c : cases) EXPECT_EQ(readJSON(c.toml), c.json) << c.name;
}

TEST(TOMLParser, ReadsScalars) {
    // Prefixed integers become decimal, while floats keep their digits and lose only what JSON
    // does not allow: +1_0.5E+0_3 becomes 10.5e03, without the plus signs and underscores but with
    // the exponent's leading zero. Infinities, NaN and dates have no JSON form and become strings.
    // A date keeps its text as written, including a lower-case t, and 2024-02-31 shows that the
    // day is not compared with the length of the month.
    const Readable cases[] = {
        {"prefixed integers", "a = [0xff, 0o17, 0b101, 0xf_f]", "{\"a\":[255,15,5,255]}"},
        {"decimal integers", "a = [+42, 1_000, -0, -9223372036854775808]", "{\"a\":[42,1000,0,-9223372036854775808]}"},
        {"floats rewritten", "a = [+1_0.5E+0_3, 6.626e-34, -0.0, 1e06, 1E+6]",
         "{\"a\":[10.5e03,6.626e-34,-0.0,1e06,1e6]}"},
        {"infinities stay text", "a = [inf, -nan, +inf]", "{\"a\":[\"inf\",\"-nan\",\"+inf\"]}"},
        {"dates stay text",
         "a = [1979-05-27T07:32:00Z, 1979-05-27t00:32:00.999-07:00, 07:32:00, 1979-05-27, 2024-02-31]",
         "{\"a\":[\"1979-05-27T07:32:00Z\",\"1979-05-27t00:32:00.999-07:00\",\"07:32:00\",\"1979-05-27\","
         "\"2024-02-31\"]}"},
        {"date, space, time", "a = 1979-05-27 07:32:00Z", "{\"a\":\"1979-05-27 07:32:00Z\"}"},
        {"date before a comment", "a = 1979-05-27 # c", "{\"a\":\"1979-05-27\"}"},
        {"booleans", "a = true\nb = false", "{\"a\":true,\"b\":false}"},
    };
    for (const auto& c : cases) EXPECT_EQ(readJSON(c.toml), c.json) << c.name;
}

TEST(TOMLParser, ReadsDocumentsInOrderOfFirstDefinition) {
    // A member keeps the place where it was first created. In the case with [a.b] before [a], the
    // first header creates a implicitly, and the later [a] adds y after b instead of starting a
    // new table. A header such as [p.q] goes into the last element of the array p, so q appears
    // beside b and not beside a.
    const Readable cases[] = {
        {"empty", "", "{}"},
        {"comments and blank lines", "# c\n\n   # d\r\n", "{}"},
        {"byte order mark", "\xEF\xBB\xBF" "a = 1", "{\"a\":1}"},
        {"implicit table becomes a header", "[a.b]\nx = 1\n[a]\ny = 2", "{\"a\":{\"b\":{\"x\":1},\"y\":2}}"},
        {"dotted keys inside a header", "[a]\nb.c = 1\n[a.b.d]", "{\"a\":{\"b\":{\"c\":1,\"d\":{}}}}"},
        {"arrays of tables", "[[p]]\na = 1\n[[p]]\nb = 2\n[p.q]\nc = 3",
         "{\"p\":[{\"a\":1},{\"b\":2,\"q\":{\"c\":3}}]}"},
        {"spaced header with a quoted segment", "[ a . \"b c\" ]\nx = 1", "{\"a\":{\"b c\":{\"x\":1}}}"},
        {"inline table with dotted keys", "t = { a.b = 1, a.c = 2 }", "{\"t\":{\"a\":{\"b\":1,\"c\":2}}}"},
        {"multi-line array with comments and a trailing comma", "a = [\n  1, # one\n  2,\n]", "{\"a\":[1,2]}"},
        {"mixed array with an inline table", "a = [1, {x = 'y'}, [2]]", "{\"a\":[1,{\"x\":\"y\"},[2]]}"},
        {"empty quoted key", "\"\" = 1", "{\"\":1}"},
    };
    for (const auto& c : cases) EXPECT_EQ(readJSON(c.toml), c.json) << c.name;
}

TEST(TOMLParser, CountsKeyLinesAndHeaders) {
    const auto keys = TOMLParser::parseDocument("a = 1\nb = { c = 1, d = 2, e = 3, f = 4, g = 5 }\nh = 2");
    // The lines for a, b and h count. The five members of the inline table do not, and neither
    // does that table count as a header.
    EXPECT_EQ(keys.keyCount, 3);
    EXPECT_EQ(keys.tableCount, 0);
    const auto tables = TOMLParser::parseDocument("[[x]]\n[[x]]\n[y]");
    EXPECT_EQ(tables.keyCount, 0);
    EXPECT_EQ(tables.tableCount, 3);
}

// One refused document with its exact error; line and column both start at 1.
struct Failing {
    std::string toml;
    std::string message;
    std::int64_t line;
    std::int64_t column;
};

TEST(TOMLParser, StringFailuresPointWhereTheStringWentWrong) {
    // An unterminated string is reported at its opening quote, which is column 5 after "a = ". A
    // bad character is reported where it stands: in the first case the quote is at 5, x at 6 and
    // the control character at 7. A bad escape is reported at its backslash, but one cut off by
    // the end of input is reported just after it, at column 7.
    const Failing cases[] = {
        {"a = \"x\x01\"", "Control characters must be escaped in strings", 1, 7},
        {"a = \"abc", "Unterminated string (missing \u2018\"\u2019)", 1, 5},
        {"a = \"abc\nb = 1", "Unterminated string: basic strings cannot span lines (use \"\"\")", 1, 5},
        {"a = 'abc", "Unterminated literal string (missing \u2018'\u2019)", 1, 5},
        {"a = 'a\nb'", "Unterminated literal string: it cannot span lines (use ''')", 1, 5},
        {"a = 'a\x7F'", "Control characters are not allowed in literal strings", 1, 7},
        {"a = \"\"\"x\ry\"\"\"", "Control characters must be escaped in strings", 1, 9},
        {"a = \"\"\"x", "Unterminated multi-line string (missing \"\"\")", 1, 5},
        {"a = '''x\ry'''", "Control characters are not allowed in literal strings", 1, 9},
        {"a = '''x", "Unterminated multi-line literal string (missing ''')", 1, 5},
        {"a = \"\"\"a\\ b\"\"\"", "Invalid escape sequence \u2018\\ \u2019", 1, 9},
        {"a = \"\\e\"", "Invalid escape sequence \u2018\\e\u2019", 1, 6},
        {"a = \"\\u00\"", "Invalid unicode escape: expected 4 hex digits", 1, 6},
        {"a = \"\\U0000\"", "Invalid unicode escape: expected 8 hex digits", 1, 6},
        {"a = \"\\uD800\"", "Invalid unicode scalar U+D800", 1, 6},
        {"a = \"\\U00110000\"", "Invalid unicode scalar U+110000", 1, 6},
        {"a = \"\\", "Unterminated escape sequence", 1, 7},
    };
    for (const auto& c : cases) {
        const SourceError error = errorOf(c.toml);
        EXPECT_EQ(error, (SourceError{c.message, c.line, c.column})) << c.toml;
    }
}

TEST(TOMLParser, BareValueFailuresSayWhatTheTokenLooksLike) {
    // Each token breaks one rule of numbers or times: prefixes are lower case and take no sign,
    // underscores stand between digits, a decimal integer has no leading zero, a point needs
    // digits on both sides, and 07:32 has no seconds. 9223372036854775808 is one above the largest
    // signed 64-bit integer.
    for (const std::string token : {"0XFF", "+0x1", "0x", "0x_1", "1__0", "_1", "1_", "07", "1.", ".5", "1e", "0o8",
                                    "0b2", "9223372036854775808", "07:32", "1x"}) {
        EXPECT_EQ(errorOf("a = " + token), (SourceError{"Invalid number or date \u2018" + token + "\u2019", 1, 5}))
            << token;
    }
    // These tokens get a more specific hint than the general number message. In trueish the parser
    // takes true from columns 5 to 8 and then expects the line to end, so the error is about the i
    // at column 9.
    const Failing cases[] = {
        {"a = True", "Booleans are lowercase in TOML: use true", 1, 5},
        {"a = FALSE", "Booleans are lowercase in TOML: use false", 1, 5},
        {"a = \u201Cx\u201D", "Use straight quotes (\" or ') for strings, not curly quotes", 1, 5},
        {"a = hello", "Invalid value \u2018hello\u2019: strings must be quoted", 1, 5},
        {"a = ab1", "Invalid value \u2018ab1\u2019: strings must be quoted", 1, 5},
        {"a = NaN", "Invalid value \u2018NaN\u2019: strings must be quoted", 1, 5},
        {"a = # c", "Expected a value, found \u2018#\u2019", 1, 5},
        {"a = trueish", "Expected the end of the line, found \u2018i\u2019", 1, 9},
    };
    for (const auto& c : cases) EXPECT_EQ(errorOf(c.toml), (SourceError{c.message, c.line, c.column})) << c.toml;
}

TEST(TOMLParser, RefusesRedefinitions) {
    // The message depends on how the name was first defined: by a header, by dotted keys, as a
    // plain value, as a static array or as an inline table. Inline tables and static arrays are
    // closed once written, so neither a later header nor a dotted key can add to them. The error
    // points at the second definition, which in the inline cases is the second a, at column 14.
    const Failing cases[] = {
        {"[a]\n[a]", "Table [a] is defined twice", 2, 1},
        {"a.b = 1\n[a]", "Table [a] was already defined with dotted keys", 2, 1},
        {"a = 1\na.b = 2", "Cannot add to \u2018a\u2019 with a dotted key: it is already defined", 2, 1},
        {"a = 1\na = 2", "Duplicate key \u2018a\u2019", 2, 1},
        {"a = [1]\n[a.b]", "\u2018a\u2019 is a static array, not a table", 2, 1},
        {"a = 1\n[a.b]", "\u2018a\u2019 is already a value, not a table", 2, 1},
        {"a = [1]\n[[a]]", "\u2018a\u2019 is already defined and is not an array of tables", 2, 1},
        {"a = {}\n[a.b]", "Cannot extend inline table \u2018a\u2019", 2, 1},
        {"a = {}\n[a]", "Table [a] is defined twice", 2, 1},
        {"a = {b = 1}\na.c = 2", "Cannot add to \u2018a\u2019 with a dotted key: it is already defined", 2, 1},
        {"[[p]]\n[p]", "\u2018p\u2019 is already defined and is not a table", 2, 1},
        {"[a.\"b c\"]\n[a.\"b c\"]", "Table [a.\"b c\"] is defined twice", 2, 1},
        {"t = { a = 1, a.b = 2 }", "Duplicate key \u2018a\u2019 in the inline table", 1, 14},
        {"t = { a = 1, a = 2 }", "Duplicate key \u2018a\u2019 in the inline table", 1, 14},
    };
    for (const auto& c : cases) EXPECT_EQ(errorOf(c.toml), (SourceError{c.message, c.line, c.column})) << c.toml;
}

// Small tables are searched by scanning and large ones through an index
// built as they grow: a repeated key must be refused, and the order kept,
// on both sides of that change.
TEST(TOMLParser, FindsKeysInTablesOfEverySize) {
    // The same table is built as TOML and as the expected JSON, and then the first, middle and
    // last keys are repeated in turn.
    for (const int size : {1, 8, 9, 24, 25, 26, 100}) {
        std::string toml = "[t]\n", json = "{\"t\":{";
        for (int k = 0; k < size; ++k) {
            toml += "k" + std::to_string(k) + " = " + std::to_string(k) + "\n";
            json += (k ? ",\"k" : "\"k") + std::to_string(k) + "\":" + std::to_string(k);
        }
        EXPECT_EQ(readJSON(toml), json + "}}") << size;
        for (const int repeated : {0, size / 2, size - 1}) {
            const std::string key = "k" + std::to_string(repeated);
            EXPECT_EQ(errorOf(toml + key + " = 0\n"),
                      (SourceError{"Duplicate key \u2018" + key + "\u2019", size + 2, 1}))
                << size << " " << key;
        }
    }
}

TEST(TOMLParser, SyntaxFailuresAreLocated) {
    // The position is that of the first character that does not fit, or one past the last
    // character when the input ends too early: "a = [1," has seven characters and fails at column
    // 8. A trailing comma in an inline table is the exception in that the closing brace is
    // reported, at column 14, not the comma. A carriage return ends a line only when a line feed
    // follows, so a lone one is refused both after a value and inside a comment.
    const Failing cases[] = {
        {"t = { a = 1, }", "Trailing commas are not allowed in inline tables", 1, 14},
        {"t = {\n}", "Inline tables must stay on one line", 1, 6},
        {"t = { a = 1 b = 2 }", "Expected \u2018,\u2019 or \u2018}\u2019 in the inline table, found \u2018b\u2019", 1, 13},
        {"t = { a 1 }", "Expected \u2018=\u2019 in the inline table, found \u20181\u2019", 1, 9},
        {"a = [1 2]", "Expected \u2018,\u2019 or \u2018]\u2019 in the array, found \u20182\u2019", 1, 8},
        {"a = [1,", "Unterminated array (missing \u2018]\u2019)", 1, 8},
        {"key\n", "Expected \u2018=\u2019 after the key \u2018key\u2019, found a newline", 1, 4},
        {"key =\n", "Expected a value after \u2018=\u2019, found the end of the line", 1, 6},
        {"key =", "Expected a value, found end of input", 1, 6},
        {"a.", "Expected a key, found end of input", 1, 3},
        {"= 1", "Expected a key, found \u2018=\u2019", 1, 1},
        {"'''a''' = 1", "Multi-line strings cannot be keys", 1, 1},
        {"[a", "Expected \u2018]\u2019 to close the table header, found end of input", 1, 3},
        {"[[a]", "Expected \u2018]]\u2019 to close the array-of-tables header, found \u2018]\u2019", 1, 4},
        {"a = 1 # x\x01", "Control characters are not allowed in comments", 1, 10},
        {"a = 1 # x\ry", "Control characters are not allowed in comments", 1, 10},
        {"a = 1\r", "Expected the end of the line, found a newline", 1, 6},
        {"\u00e9 = 1", "Expected a key, found \u2018\u00e9\u2019", 1, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(errorOf(c.toml), (SourceError{c.message, c.line, c.column})) << c.toml;
}

TEST(TOMLParser, LimitsNesting) {
    EXPECT_NO_THROW(TOMLParser::parseDocument("a = " + repeated("[", 199) + "1" + repeated("]", 199)));
    // The 200 brackets fill columns 5 to 204, so column 205 is the 1 inside them: the arrays still
    // open, and the value within the last one is refused.
    EXPECT_EQ(errorOf("a = " + repeated("[", 200) + "1" + repeated("]", 200)),
              (SourceError{"Values are nested deeper than 200 levels", 1, 205}));

    std::string path199 = "[a";
    // The path starts with one segment and the loop adds 198, which makes 199. One more segment is
    // refused, and the error is placed at the start of the header.
    for (int k = 1; k < 199; ++k) path199 += ".a";
    EXPECT_NO_THROW(TOMLParser::parseDocument(path199 + "]"));
    EXPECT_EQ(errorOf(path199 + ".a]"), (SourceError{"Nesting is deeper than 200 levels", 1, 1}));

    // A key of a million segments is refused without exhausting the stack.
    std::string deep = "a";
    for (int k = 0; k < 1'000'000; ++k) deep += ".a";
    EXPECT_EQ(errorOf(deep + " = 1"), (SourceError{"Nesting is deeper than 200 levels", 1, 1}));
    // The same limit holds for dotted keys inside an inline table; only the message is compared
    // here.
    EXPECT_EQ(errorOf("t = {" + deep + " = 1}").message, "Nesting is deeper than 200 levels");
}

TEST(TOMLParser, StopsWhenCancelled) {
    CancellationToken token;
    token.cancel();
    // The token is checked at intervals and not on every line. With the same cancelled token 2000
    // comment lines must be stopped, while 1000 are still read to the end, so a change to the
    // interval can break either check.
    const std::string many = repeated("# line\n", 2000);
    EXPECT_THROW(TOMLParser::parseDocument(many, &token), DataPackCancelled);
    EXPECT_NO_THROW(TOMLParser::parseDocument(repeated("# line\n", 1000), &token));
}

}  // namespace
}  // namespace tinkerdesk
