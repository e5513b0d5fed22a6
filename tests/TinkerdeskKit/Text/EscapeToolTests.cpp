/*
 * Checks the text escaping functions in both directions: tables of cases run through escape and
 * unescape, with every result compared byte for byte. Expected text is spelled as UTF-8 bytes, so
 * a result that merely looks the same does not pass. Successful unescaping yields a string and
 * failure yields an error whose exact message is pinned here. The tables fix the form of each
 * style, while the round trips only show that the two directions agree with each other.
 */
#include "TinkerdeskKit/Text/EscapeTool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tinkerdesk::EscapeTool {
namespace {

// Holds std::string rather than character pointers so that a case can contain a NUL byte.
struct Case {
    EscapeStyle style;
    std::string text;
    std::string result;
};

TEST(EscapeToolStyles, RawValuesAndShortNames) {
    // The loop below sees only rows that exist, so the fixed count is what catches one added or
    // dropped. Two styles sharing a raw value would fail in the loop, as a lookup can return only
    // one of them.
    EXPECT_EQ(escapeStyleTable.size(), 8u);
    for (const EscapeStyleRow& row : escapeStyleTable) EXPECT_EQ(escapeStyleFromRawValue(row.rawValue), row.value);
    EXPECT_EQ(rawValue(EscapeStyle::unicode), "Unicode \\uXXXX");
    EXPECT_EQ(shortName(EscapeStyle::unicode), "\\uXXXX");
    EXPECT_EQ(rawValue(EscapeStyle::backslash), "Backslash (JSON / C / Swift)");
    EXPECT_EQ(shortName(EscapeStyle::url), "URL");
    EXPECT_EQ(escapeStyleFromRawValue("sql string"), std::nullopt);
}

TEST(EscapeToolEscape, EveryStyle) {
    const std::vector<Case> cases = {
        {EscapeStyle::backslash, "\"\t\xC3\xA9", "\\\"\\t\xC3\xA9"},
        {EscapeStyle::backslash, std::string("\b\n\f\r\\\x01\x7F'/", 9), "\\b\\n\\f\\r\\\\\\u0001\\u007F'/"},
        {EscapeStyle::unicode, "\xC3\xA9~", "\\u00E9~"},
        {EscapeStyle::unicode, "\xF0\x9F\x98\x80", "\\uD83D\\uDE00"},
        {EscapeStyle::jsonString, "a\"b", "\"a\\\"b\""},
        {EscapeStyle::shell, "it's", "'it'\\''s'"},
        {EscapeStyle::sql, "it's", "'it''s'"},
        {EscapeStyle::csv, "plain", "\"plain\""},
        {EscapeStyle::csv, "a\"b", "\"a\"\"b\""},
        {EscapeStyle::regex, "a.b*c", "a\\.b\\*c"},
    };
    for (const Case& c : cases) EXPECT_EQ(escape(c.text, c.style), c.result) << rawValue(c.style) << ": " << c.text;
}

TEST(EscapeToolUnescape, BackslashEscapes) {
    // A surrogate without its partner becomes U+FFFD instead of failing, and the text after it is
    // kept. Octal escapes stop at three digits and \x at two, so \1234 is S (octal 123) followed
    // by 4. Unknown escapes and a final backslash stay as written.
    const std::vector<Case> cases = {
        {EscapeStyle::backslash, "\\uD83D\\uDE00", "\xF0\x9F\x98\x80"},
        {EscapeStyle::backslash, "\\uD83D", "\xEF\xBF\xBD"},
        {EscapeStyle::backslash, "\\uDE00x", "\xEF\xBF\xBDx"},
        {EscapeStyle::backslash, "\\uD83D\\u0041", "\xEF\xBF\xBD" "A"},
        {EscapeStyle::backslash, "\\u{1F600}", "\xF0\x9F\x98\x80"},
        {EscapeStyle::backslash, "\\U0001F600", "\xF0\x9F\x98\x80"},
        {EscapeStyle::backslash, "\\x41B", "AB"},
        {EscapeStyle::backslash, "\\101\\0", std::string("A\0", 2)},
        {EscapeStyle::backslash, "\\1234", "S4"},
        {EscapeStyle::backslash, "\\q", "\\q"},
        {EscapeStyle::backslash, "ab\\", "ab\\"},
        {EscapeStyle::backslash, "a\\\nb", "ab"},
        {EscapeStyle::backslash, "\\\"\\$\\'\\/\\?\\\\\\`", "\"$'/?\\`"},
        {EscapeStyle::backslash, "\\a\\b\\e\\f\\n\\r\\t\\v", "\x07\x08\x1B\x0C\n\r\t\x0B"},
        {EscapeStyle::unicode, "\\u00E9 \xC3\xA9", "\xC3\xA9 \xC3\xA9"},
        {EscapeStyle::jsonString, "  \"a\\nb\"  ", "a\nb"},
        {EscapeStyle::jsonString, "  a\\nb  ", "a\nb"},
        {EscapeStyle::jsonString, "\"", "\""},
    };
    for (const Case& c : cases) {
        auto result = unescape(c.text, c.style);
        // The message after << is evaluated only when the assertion fails, so error() is never
        // called on a result that holds a value.
        ASSERT_TRUE(result.has_value()) << c.text << ": " << result.error().message;
        EXPECT_EQ(*result, c.result) << c.text;
    }
}

TEST(EscapeToolUnescape, BadEscapesFailWholly) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"\\u12", "Invalid \\u escape (needs 4 hex digits)"},
        {"ok \\uZZZZ", "Invalid \\u escape (needs 4 hex digits)"},
        {"\\u{1F600", "Invalid \\u{\u2026} escape"},
        {"\\u{}", "Invalid \\u{\u2026} escape"},
        {"\\u{123456789}", "Invalid \\u{\u2026} escape"},
        {"\\u{D800}", "Invalid \\u{\u2026} escape"},
        {"\\u{110000}", "Invalid \\u{\u2026} escape"},
        {"\\xZZ", "Invalid \\x escape"},
        {"\\U1F600", "Invalid \\U escape (needs 8 hex digits)"},
        {"\\U00110000", "Invalid \\U escape (needs 8 hex digits)"},
        {"\\uD83D\\u12", "Invalid \\u escape (needs 4 hex digits)"},
    };
    for (const auto& [text, message] : cases) {
        auto result = unescape(text, EscapeStyle::backslash);
        ASSERT_FALSE(result.has_value()) << text;
        EXPECT_EQ(result.error().message, message) << text;
    }
}

TEST(EscapeToolUnescape, QuotedStyles) {
    // Doubled SQL quotes are halved even without an outer pair, and a lone quote is not taken for
    // a pair. In the last regex case the backslash goes although a combining accent follows the e.
    const std::vector<Case> cases = {
        {EscapeStyle::sql, " 'it''s' ", "it's"},
        {EscapeStyle::sql, "it''s", "it's"},
        {EscapeStyle::sql, "'", "'"},
        {EscapeStyle::csv, "\"a \"\"b\"\" c\"\n", "a \"b\" c"},
        {EscapeStyle::csv, "\"\"", ""},
        {EscapeStyle::regex, "a\\.b\\\\", "a.b\\"},
        {EscapeStyle::regex, "a\\", "a\\"},
        {EscapeStyle::regex, "\\e\xCC\x81", "e\xCC\x81"},
    };
    for (const Case& c : cases) {
        auto result = unescape(c.text, c.style);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(*result, c.result) << rawValue(c.style) << ": " << c.text;
    }
}

TEST(EscapeToolRoundTrip, EscapeThenUnescapeGivesTheText) {
    // Ends in a line break, which the quoted styles protect from their trimming.
    const std::string text = "tab\there \"quoted\" it's back\\slash \xC3\xA9 \xF0\x9F\x98\x80 \x01\x7F (a+)*?\n";
    // Shell is left out here and has its own round trip in the shell test.
    for (const EscapeStyle style : {EscapeStyle::backslash, EscapeStyle::unicode, EscapeStyle::jsonString,
                                    EscapeStyle::sql, EscapeStyle::csv, EscapeStyle::regex, EscapeStyle::url}) {
        auto back = unescape(escape(text, style), style);
        ASSERT_TRUE(back.has_value()) << rawValue(style);
        EXPECT_EQ(*back, text) << rawValue(style);
    }
}

TEST(EscapeToolURL, PercentEncodingBothWays) {
    EXPECT_EQ(escape("a b/\xE2\x82\xAC~", EscapeStyle::url), "a%20b%2F%E2%82%AC~");
    EXPECT_EQ(unescape("%E2%82%AC", EscapeStyle::url).value(), "\xE2\x82\xAC");
    // A plus sign is not read as a space; only %20 stands for one.
    EXPECT_EQ(unescape("a+b", EscapeStyle::url).value(), "a+b");
    auto bad = unescape("%G1", EscapeStyle::url);
    ASSERT_FALSE(bad.has_value());
    EXPECT_EQ(bad.error().message, "Input contains malformed percent-encoding.");
}

TEST(EscapeToolUnescape, ShellTextIsSplitIntoWordsJoinedBySpaces) {
    // Adjacent quoted pieces join into one word, so 'it'\''s' is a single word. Spaces inside
    // quotes survive, while runs between words shrink to one. $x is kept as text, not expanded.
    const struct {
        const char* input;
        const char* expected;
    } cases[] = {
        {"'it'\\''s'", "it's"},
        {"'a  b' c", "a  b c"},
        {"  one   two  ", "one two"},
        {"\"double $x\" $'it\\'s'", "double $x it's"},
        {"''", ""},
        {"'line\nbreak'", "line\nbreak"},
    };
    for (const auto& c : cases) {
        auto result = unescape(c.input, EscapeStyle::shell);
        ASSERT_TRUE(result.has_value()) << c.input;
        EXPECT_EQ(*result, c.expected) << c.input;
    }
    // Unlike the lone SQL or JSON quote above, which comes back unchanged, an open shell quote is
    // an error.
    auto open = unescape("'never closed", EscapeStyle::shell);
    ASSERT_FALSE(open.has_value());
    EXPECT_EQ(open.error().message, "Unterminated single quote");
    EXPECT_EQ(unescape(escape("it's a 'test'", EscapeStyle::shell), EscapeStyle::shell).value(), "it's a 'test'");
}

TEST(EscapeToolLooksEscaped, NeedsTwoEscapesOnOneLongLine) {
    EXPECT_TRUE(looksEscaped("line1\\nline2\\n"));
    EXPECT_FALSE(looksEscaped("line1\nline2\n"));
    EXPECT_FALSE(looksEscaped("a\\nb"));
    EXPECT_FALSE(looksEscaped("only one \\n here"));
    EXPECT_TRUE(looksEscaped("\\u00e9 and \\x41"));
    EXPECT_TRUE(looksEscaped("path\\/to\\\"x"));
    // Backslashes alone are not enough: four of them before these letters still do not count as
    // two escapes.
    EXPECT_FALSE(looksEscaped("\\q\\w\\e\\z"));
}

}  // namespace
}  // namespace tinkerdesk::EscapeTool
