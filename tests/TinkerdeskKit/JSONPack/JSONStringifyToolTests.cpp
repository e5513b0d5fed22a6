/*
 * Checks the trip from JSON text to a quoted string literal and back. The stringify tests go
 * through parsing and formatting before the quotes are added, while the quote tests wrap arbitrary
 * text and look at the escapes alone. The unstringify tests start from literals, count the quoting
 * layers that come off and check whether the remainder was reformatted as JSON. Three small
 * helpers build options and unwrap results, so the tables below can list plain inputs and outputs.
 * The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TinkerdeskKit/JSONPack/JSONPackJSON.h"
#include "TinkerdeskKit/JSONPack/JSONStringifyTool.h"

namespace tinkerdesk {
namespace {

// The parameters come in a different order from the fields: asciiOnly is second here but last in
// the options struct. Both are bool, so a mix-up would compile without a word.
JSONStringifyOptions style(JSONStringifyQuote quote, bool asciiOnly = false, bool minify = false) {
    return JSONStringifyOptions{quote, minify, asciiOnly};
}

// A failure is recorded but does not stop the test, because a function that returns a value cannot
// use ASSERT. The caller then compares against a default result, so one bad table row does not
// hide the rows after it.
JSONUnstringifyResult unstringified(std::string_view text, JSONIndent indent = JSONIndent::twoSpaces) {
    auto result = JSONStringifyTool::unstringify(text, indent);
    EXPECT_TRUE(result.has_value()) << text << ": " << (result ? std::string() : result.error().description());
    return result ? *result : JSONUnstringifyResult{};
}

// The mirror of unstringified: an unexpected success fails the test and gives a default error,
// which keeps the caller's comparison well defined.
JSONPackError unstringifyError(std::string_view text) {
    auto result = JSONStringifyTool::unstringify(text, JSONIndent::twoSpaces);
    EXPECT_FALSE(result.has_value()) << text;
    return result ? JSONPackError() : result.error();
}

TEST(JSONStringifyQuoteTests, RawValues) {
    const std::vector<std::string_view> expected = {"JSON", "Single Quotes", "Template Literal", "Swift", "Swift Raw"};
    // The expected names are matched by position, so a new quote style needs its name added at the
    // same index in the list above.
    for (std::size_t i = 0; i < allJSONStringifyQuotes.size(); ++i) {
        EXPECT_EQ(rawValue(allJSONStringifyQuotes[i]), expected[i]);
        EXPECT_EQ(jsonStringifyQuote(expected[i]), allJSONStringifyQuotes[i]);
    }
    // The lookup is case-sensitive; a name that differs in case gives no value.
    EXPECT_EQ(jsonStringifyQuote("json"), std::nullopt);
}

TEST(JSONStringifyToolTests, StringifyWritesPrettyOrMinifiedJSON) {
    // The expected text is a raw C++ string, so each \n in it is a backslash and a letter: the
    // line breaks of the pretty JSON end up escaped inside the literal.
    auto pretty = JSONStringifyTool::stringify("{\"a\":[1,2]}", style(JSONStringifyQuote::json));
    ASSERT_TRUE(pretty.has_value());
    EXPECT_EQ(*pretty, R"("{\n  \"a\": [\n    1,\n    2\n  ]\n}")");

    // The input is looser than strict JSON: an unquoted key, a trailing comma and a line comment
    // are accepted, and none of them reaches the output.
    auto minified = JSONStringifyTool::stringify("{a: [1, 2,], // note\n}", style(JSONStringifyQuote::json, false, true));
    ASSERT_TRUE(minified.has_value());
    EXPECT_EQ(*minified, R"("{\"a\":[1,2]}")");

    // With single quotes as delimiters the JSON's double quotes stay bare, and the apostrophe in
    // the key is the character that needs a backslash.
    auto single = JSONStringifyTool::stringify("{\"it's\": \"x\"}", style(JSONStringifyQuote::single, false, true));
    ASSERT_TRUE(single.has_value());
    EXPECT_EQ(*single, R"('{"it\'s":"x"}')");

    const auto blank = JSONStringifyTool::stringify(" \n", {});
    ASSERT_FALSE(blank.has_value());
    EXPECT_EQ(blank.error(), JSONPackError("Input is empty"));
    // The missing colon is noticed on the second line of the input, so the error must count the
    // line break after the brace.
    const auto broken = JSONStringifyTool::stringify("{\n\"a\" 1}", {});
    ASSERT_FALSE(broken.has_value());
    EXPECT_EQ(broken.error().line, 2);
}

TEST(JSONStringifyToolTests, QuoteEscapesByStyle) {
    using Q = JSONStringifyQuote;
    // The same text appears under several styles to show that just the active delimiter is
    // escaped. Without asciiOnly, the json style still escapes U+2028 but Swift leaves it bare.
    // With asciiOnly, U+1F600 becomes the pair d83d de00 in the JSON and JavaScript styles and a
    // single braced code in Swift. The raw style ignores asciiOnly, adds one # more than the
    // longest run after a quote (two after a quote give three), and switches to triple quotes when
    // the text has line breaks.
    const struct {
        const char* text;
        JSONStringifyOptions options;
        const char* literal;
    } cases[] = {
        {"say \"hi\" it's", style(Q::json), R"("say \"hi\" it's")"},
        {"say \"hi\" it's", style(Q::single), R"('say "hi" it\'s')"},
        {"say \"hi\" it's", style(Q::templateLiteral), R"(`say "hi" it's`)"},
        {"say \"hi\" it's", style(Q::swift), R"("say \"hi\" it's")"},
        {"a`b ${x} $y $", style(Q::templateLiteral), R"(`a\`b \${x} $y $`)"},
        {"a`b ${x}", style(Q::json), R"("a`b ${x}")"},
        {"tab\there\nnew\rret\\", style(Q::single), R"('tab\there\nnew\rret\\')"},
        {"\x01\x7F", style(Q::json), R"("\u0001\u007f")"},
        {"\x01\x7F", style(Q::swift), R"("\u{1}\u{7f}")"},
        {"\u2028\u2029", style(Q::json), R"("\u2028\u2029")"},
        {"\u2028", style(Q::swift), "\"\u2028\""},
        {"\u2028", style(Q::swift, true), R"("\u{2028}")"},
        {"caf\u00e9 \U0001F600", style(Q::json), "\"caf\u00e9 \U0001F600\""},
        {"caf\u00e9 \U0001F600", style(Q::json, true), R"("caf\u00e9 \ud83d\ude00")"},
        {"caf\u00e9 \U0001F600", style(Q::single, true), R"('caf\u00e9 \ud83d\ude00')"},
        {"caf\u00e9 \U0001F600", style(Q::swift, true), R"("caf\u{e9} \u{1f600}")"},
        // Raw literals escape nothing; "#" guards quotes followed by "#".
        {"a\\b \"q\" \u00e9", style(Q::swiftRaw, true), "#\"a\\b \"q\" \u00e9\"#"},
        {"say \"#hi\"#", style(Q::swiftRaw), "##\"say \"#hi\"#\"##"},
        {"x \"# y \"## z", style(Q::swiftRaw), "###\"x \"# y \"## z\"###"},
        {"{\n  \"a\": 1\n}", style(Q::swiftRaw), "#\"\"\"\n{\n  \"a\": 1\n}\n\"\"\"#"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JSONStringifyTool::quote(c.text, c.options), c.literal) << c.text << " / " << rawValue(c.options.quote);
}

TEST(JSONStringifyToolTests, StringifyAndUnstringifyRoundTrip) {
    // The text is already in the two-space layout that unstringify writes, so reformatting must
    // leave it unchanged. It holds an escaped quote, a backquote with a template placeholder, an
    // emoji and U+2028, which gives each style something awkward to carry.
    const std::string json = "{\n  \"a\": [\n    \"x\\\"y\",\n    \"caf\u00e9 \U0001F600 \u2028\"\n  ],\n  \"b\": \"`${c}`\"\n}";
    for (JSONStringifyQuote q : allJSONStringifyQuotes) {
        for (bool asciiOnly : {false, true}) {
            const std::string literal = JSONStringifyTool::quote(json, style(q, asciiOnly));
            const JSONUnstringifyResult back = unstringified(literal);
            EXPECT_EQ(back.output, json) << literal;
            // One layer, because the strings inside the document are values and must not be peeled
            // as further quoting.
            EXPECT_EQ(back.layers, 1) << literal;
            EXPECT_TRUE(back.isJSON) << literal;
        }
    }
}

TEST(JSONStringifyToolTests, UnstringifyPeelsLayers) {
    // A null output marks a text that must be refused. Layers counts the literals removed: bare
    // JSON counts 0, JSON with escaped quotes but no outer ones counts 1, and a literal within a
    // literal counts 2. A remainder that is not JSON is trimmed at its ends and returned with
    // isJSON false.
    const struct {
        const char* text;
        const char* output;
        std::int64_t layers;
        bool isJSON;
    } cases[] = {
        {R"("{\"a\":1}")", "{\n  \"a\": 1\n}", 1, true},
        {R"("\"{\\\"a\\\":1}\"")", "{\n  \"a\": 1\n}", 2, true},
        {R"(const data = '{"a": 1}';)", "{\n  \"a\": 1\n}", 1, true},
        {"  let  x : String=  \"[1]\"  ;  ", "[\n  1\n]", 1, true},
        {R"(var t = `{"b": "${x}"}`)", "{\n  \"b\": \"${x}\"\n}", 1, true},
        {R"(payload = #"{"a": "x\"y"}"#)", "{\n  \"a\": \"x\\\"y\"\n}", 1, true},
        {R"({\"a\":1})", "{\n  \"a\": 1\n}", 1, true},
        {R"({"a":1})", "{\n  \"a\": 1\n}", 0, true},
        {"42", "42", 0, true},
        {"'hello'", "hello", 1, false},
        {"'  padded  '", "padded", 1, false},
        // Raw literals resolve nothing.
        {R"(#"a\nb"#)", R"(a\nb)", 1, false},
        {"##\"\"\"\nline \"# one\nline two\n\"\"\"##", "line \"# one\nline two", 1, false},
        // A multi-line literal holds quotes without escapes.
        {"\"\"\"\n{\"a\": [1, \"\\u00e9\"]}\n\"\"\"", "{\n  \"a\": [\n    1,\n    \"\u00e9\"\n  ]\n}", 1, true},
        // Not a declaration: the name is followed by something else.
        {"x == 'a'", nullptr, 0, false},
    };
    for (const auto& c : cases) {
        // This has to come before the comparison below, which builds the expected output from the
        // pointer and cannot take null.
        if (!c.output) {
            EXPECT_FALSE(JSONStringifyTool::unstringify(c.text, JSONIndent::twoSpaces).has_value()) << c.text;
            continue;
        }
        EXPECT_EQ(unstringified(c.text), (JSONUnstringifyResult{c.output, c.layers, c.isJSON})) << c.text;
    }
    EXPECT_EQ(unstringified(R"("[1]")", JSONIndent::tab).output, "[\n\t1\n]");
    EXPECT_EQ(unstringified(R"("[1]")", JSONIndent::fourSpaces).output, "[\n    1\n]");
}

// Nine layers go on and eight come off, so the text left is the array still quoted once. isJSON is
// false there, although a lone quoted string would parse as JSON.
TEST(JSONStringifyToolTests, AtMostEightLayersArePeeled) {
    std::string text = "[1]";
    for (int k = 0; k < 9; ++k) text = JSONStringifyTool::quote(text, {});
    std::string afterEight = "[1]";
    afterEight = JSONStringifyTool::quote(afterEight, {});
    EXPECT_EQ(unstringified(text), (JSONUnstringifyResult{afterEight, 8, false}));
}

TEST(JSONStringifyToolTests, EscapesInsideLiterals) {
    using namespace std::string_view_literals;
    // The expected text is a string_view because the first row holds a NUL character. The sv
    // suffix keeps its full length of four, where a plain pointer would end after two.
    const struct {
        const char* literal;
        std::string_view text;
    } cases[] = {
        {R"('a\x41\0b')", "aA\0b"sv},
        {R"('x\v\b\f\/\$\`\qy')", "x\v\b\f/$`qy"},
        {"'line\\\ncontinued'", "linecontinued"},
        {R"('\u{1F600}\u{e9}\u00e9')", "\U0001F600\u00e9\u00e9"},
        {R"('\ud83d\ude00')", "\U0001F600"},
        {R"('\u{D83D}\u{DE00}')", "\U0001F600"},
        // Ordinary characters leave a pending high surrogate waiting.
        {R"('\ud83dx\ude00')", "x\U0001F600"},
        // "\x" clears it; unpaired halves and values beyond U+10FFFF vanish.
        {R"('\ud83d\x41\ude00')", "A"},
        {R"('a\ud83d')", "a"},
        {R"('a\ude00b')", "ab"},
        {R"('a\u{110000}b')", "ab"},
        {"'ends with \\'", "ends with \\"},
    };
    // In the row where x stands between two surrogate halves, x is written at once and the emoji
    // follows when the low half arrives: d83d and de00 combine to 1F600. In the last row the
    // backslash before the closing quote is kept as text instead of escaping the quote.
    for (const auto& c : cases) {
        const JSONUnstringifyResult result = unstringified(c.literal);
        EXPECT_EQ(result.output, c.text) << c.literal;
        EXPECT_EQ(result.layers, 1) << c.literal;
        EXPECT_FALSE(result.isJSON) << c.literal;
    }
}

TEST(JSONStringifyToolTests, UnstringifyErrors) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {" \n\t", "Input is empty"},
        {"'a'b'", "Unescaped ' inside the string"},
        {"`a`b`", "Unescaped ` inside the string"},
        {R"('\u12')", "Bad \\u escape"},
        {R"('\u{}')", "Bad \\u{\u2026} escape"},
        {R"('\u{12')", "Bad \\u{\u2026} escape"},
        {R"('\u{12x}')", "Bad \\u{\u2026} escape"},
        {R"('\u{100000000}')", "Bad \\u{\u2026} escape"},
        {R"('\x4')", "Bad \\x escape"},
        {R"('\xZZ')", "Bad \\x escape"},
        {"hello world", "Paste a string literal like \"{\\\"a\\\":1}\" (JSON, JavaScript or Swift quotes)"},
    };
    for (const auto& c : cases) EXPECT_EQ(unstringifyError(c.text), JSONPackError(c.message)) << c.text;

    // A text that starts like a literal gets the strict parser's complaint and place.
    const JSONPackError unterminated = unstringifyError("\"abc");
    // The rest of the message belongs to the JSON parser, so the test fixes the prefix and then
    // just requires that something follows it.
    EXPECT_TRUE(unterminated.message.starts_with("Not a valid string literal \u2014 ")) << unterminated.message;
    EXPECT_GT(unterminated.message.size(), std::string_view("Not a valid string literal \u2014 ").size());
    EXPECT_TRUE(unterminated.isLocated());
    EXPECT_EQ(unterminated.line, 1);

    // An error in any layer ends the whole operation.
    EXPECT_EQ(unstringifyError(R"("'a\\u1'")"), JSONPackError("Bad \\u escape"));

    // Blank text would normally be reported as empty, so this message also shows that the size is
    // checked first. One byte over the limit still rounds to 24 MB, which is why both figures in
    // the message agree.
    const std::string tooLarge(JSONPackJSON::inputLimit + 1, ' ');
    EXPECT_EQ(unstringifyError(tooLarge).message, "Input is 24 MB \u2014 the limit for live conversion is 24 MB.");
}

}  // namespace
}  // namespace tinkerdesk
