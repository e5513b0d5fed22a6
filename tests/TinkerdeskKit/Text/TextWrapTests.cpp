/*
 * Runs tables of text and options through TextWrap and compares the whole output, first for wrap,
 * then for unwrap, with a short check that apply picks between them by mode. Two builders fill
 * TextWrapOptions, one for each direction, so a row names only the options it varies. The
 * remaining tests fix the defaults, the JSON form of the options with the inputs its decoder
 * refuses, and the behaviour at both ends of the 64-bit width range.
 */
#include "TinkerdeskKit/Text/TextWrap.h"

#include <gtest/gtest.h>

#include <string>
#include <limits>
#include <vector>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"

namespace tinkerdesk {
namespace {

// Leaves mode and stripPrefix at their defaults, wrap and true, so a test that wants unwrapping
// sets the mode afterwards.
TextWrapOptions wrapOptions(std::int64_t width, std::string prefix = "", std::int64_t indent = 0, bool reflow = true,
                            bool breakLongWords = false) {
    TextWrapOptions o;
    o.width = width;
    o.prefix = std::move(prefix);
    o.indent = indent;
    o.reflow = reflow;
    o.breakLongWords = breakLongWords;
    return o;
}

// Serves both the wrap and the unwrap table. Rows are filled by position, so swapping name and
// text here would still compile and test the wrong string.
struct WrapCase {
    std::string name;
    std::string text;
    TextWrapOptions options;
    std::string expected;
};

// A line may be exactly as wide as the width: at 7, "aaa bbb" fits and adding "ccc" would make 11.
// Later lines of a list item hang under the text after its marker, and that indent counts: at 10,
// two spaces plus "two three" make 11, so "three" moves down.
TEST(TextWrapWrap, BreaksLinesToTheWidth) {
    // Widths below 1 act as 1, so breaking at -5 gives a, b and c a line each. Width counts
    // characters, so an e with a combining accent takes one column and is not cut apart. With
    // width 2 and prefix >>>, "ab" stays whole: the prefix does not use up the width there. The
    // first line's indentation is repeated on wrapped lines, while that of a later source line is
    // dropped.
    const std::vector<WrapCase> cases = {
        {"empty", "", wrapOptions(72), ""},
        {"one break", "\n", wrapOptions(72), "\n"},
        {"width 7", "aaa bbb ccc", wrapOptions(7), "aaa bbb\nccc"},
        {"list hanging indent", "- item one two three", wrapOptions(10), "- item one\n  two\n  three"},
        {"break long word", "abcdefghij", wrapOptions(4, "", 0, true, true), "abcd\nefgh\nij"},
        {"long word overflows", "abcdefghij", wrapOptions(4), "abcdefghij"},
        {"long word after others", "ab abcdefghij cd", wrapOptions(4, "", 0, true, true), "ab\nabcd\nefgh\nij\ncd"},
        {"width 0", "ab cd", wrapOptions(0), "ab\ncd"},
        {"width -5 with breaking", "ab c", wrapOptions(-5, "", 0, true, true), "a\nb\nc"},
        {"prefix and indent", "one two three\n\nfour", wrapOptions(12, "> ", 2),
         ">   one two\n>   three\n>\n>   four"},
        {"tab escape", "a b", wrapOptions(72, "\\t"), "\ta b"},
        {"reflow on", "first half\nsecond half", wrapOptions(72), "first half second half"},
        {"reflow off", "first half\nsecond half", wrapOptions(72, "", 0, false), "first half\nsecond half"},
        {"reflow off still wraps", "aaa bbb ccc\nd", wrapOptions(7, "", 0, false), "aaa bbb\nccc\nd"},
        {"no list at 4 digits", "1234. text here", wrapOptions(8), "1234.\ntext\nhere"},
        {"list with paren", "12) text here", wrapOptions(8), "12) text\n    here"},
        {"marker ends paragraph", "intro text\n- one\n- two\nmore", wrapOptions(72),
         "intro text\n- one\n- two more"},
        {"bullet", "\u2022 caf\u00E9 cr\u00E8me", wrapOptions(7), "\u2022 caf\u00E9\n  cr\u00E8me"},
        {"tab after marker is no marker", "-\tx y", wrapOptions(3), "- x\ny"},  // "-" is a word
        {"indentation kept on first line only", "  indented words here\n    next", wrapOptions(11),
         "  indented\n  words\n  here next"},
        {"crlf kept", "aaa bbb ccc\r\n\r\nx\r\n", wrapOptions(7), "aaa bbb\r\nccc\r\n\r\nx\r\n"},
        {"final break kept", "a\n", wrapOptions(72), "a\n"},
        {"blank with spaces", "a\n   \nb", wrapOptions(72), "a\n\nb"},
        {"characters not bytes", "\u00E9\u00E9\u00E9 \u00E9\u00E9\u00E9", wrapOptions(7), "\u00E9\u00E9\u00E9 \u00E9\u00E9\u00E9"},
        {"break by characters", "e\u0301e\u0301e\u0301", wrapOptions(2, "", 0, true, true), "e\u0301e\u0301\ne\u0301"},
        {"prefix longer than width", "ab cd", wrapOptions(2, ">>>", 0, true, true), ">>>ab\n>>>cd"},
        {"other white space stays in words", "a\u00A0b c", wrapOptions(3), "a\u00A0b\nc"},
        {"marker only", "- ", wrapOptions(72), "-"},
        {"negative indent", "a", wrapOptions(72, "", -4), "a"},
    };
    for (const auto& c : cases) EXPECT_EQ(TextWrap::wrap(c.text, c.options), c.expected) << c.name;
}

// With an empty prefix, unwrap looks for a common one itself. A given prefix comes off the lines
// that carry it and leaves the others alone, as the %% row shows.
TextWrapOptions unwrapOptions(std::string prefix = "", bool stripPrefix = true) {
    TextWrapOptions o;
    o.mode = TextWrapMode::unwrap;
    o.prefix = std::move(prefix);
    o.stripPrefix = stripPrefix;
    return o;
}

// A detected prefix has to be on all lines: "> a" followed by "b" keeps its mark. A bare > or //
// still qualifies and turns into the blank line between paragraphs.
TEST(TextWrapUnwrap, JoinsParagraphs) {
    // Joined lines get a space between them, except after a hyphen with a letter before it and a
    // lowercase letter after it: "long-" and "word" give "long-word", while "A-" and "Word" or
    // "2-" and "way" keep the space. The hyphen itself stays in both cases.
    const std::vector<WrapCase> cases = {
        {"hyphen mended", "a long-\nword here", unwrapOptions(), "a long-word here"},
        {"hyphen before capital", "A-\nWord", unwrapOptions(), "A- Word"},
        {"hyphen after digit", "2-\nway", unwrapOptions(), "2- way"},
        {"quoted", "> a\n> b\n>\n> c", unwrapOptions(), "a b\n\nc"},
        {"list items", "- one\n- two", unwrapOptions(), "- one\n- two"},
        {"list continuation", "- one\nmore", unwrapOptions(), "- one more"},
        {"first indentation survives", "  first\n    second\nthird  ", unwrapOptions(), "  first second third"},
        {"comment prefix", "// one\n// two\n//\n// three", unwrapOptions(), "one two\n\nthree"},
        {"hash prefix", "# a\n# b", unwrapOptions(), "a b"},
        {"mixed lines strip nothing", "> a\nb", unwrapOptions(), "> a b"},
        {"given prefix", "%% a\n%% b\nc", unwrapOptions("%% "), "a b c"},
        {"strip off", "> a\n> b", unwrapOptions("", false), "> a > b"},
        {"blank lines survive", "a\n\n\nb\n", unwrapOptions(), "a\n\n\nb\n"},
        {"crlf", "a\r\nb\r\n\r\nc\r\n", unwrapOptions(), "a b\r\n\r\nc\r\n"},
        {"empty", "", unwrapOptions(), ""},
        {"only blank", "\n", unwrapOptions(), "\n"},
        {"no candidate", "; a\n;b", unwrapOptions(), "; a ;b"},
        {"semicolon", "; a\n; b", unwrapOptions(), "a b"},
        {"numbered items", "1. one\n2. two\nthree", unwrapOptions(), "1. one\n2. two three"},
        {"trailing blanks go", "a   \nb\t", unwrapOptions(), "a b"},
        {"lowercase accented continuation", "caf-\n\u00E9t\u00E9", unwrapOptions(), "caf-\u00E9t\u00E9"},
        // The letter before the hyphen is a whole character, however many
        // scalars it takes, and however long the paragraph before it is.
        {"decomposed letter before the hyphen", "cafe\u0301-\nbar", unwrapOptions(), "cafe\u0301-bar"},
        {"long paragraph", std::string(3000, 'x') + " ab-\ncd", unwrapOptions(), std::string(3000, 'x') + " ab-cd"},
    };
    for (const auto& c : cases) EXPECT_EQ(TextWrap::unwrap(c.text, c.options), c.expected) << c.name;
}

TEST(TextWrapApply, FollowsTheMode) {
    TextWrapOptions o = wrapOptions(5);
    EXPECT_EQ(TextWrap::apply("aaa bbb", o), "aaa\nbbb");
    o.mode = TextWrapMode::unwrap;
    // Width is still 5 here, yet the joined line is 7 wide, so unwrapping takes no notice of it.
    EXPECT_EQ(TextWrap::apply("aaa\nbbb", o), "aaa bbb");
}

TEST(TextWrapOptions, DefaultsAndModes) {
    const TextWrapOptions o;
    EXPECT_EQ(o.mode, TextWrapMode::wrap);
    EXPECT_EQ(o.width, 72);
    EXPECT_EQ(o.prefix, "");
    EXPECT_EQ(o.indent, 0);
    EXPECT_TRUE(o.reflow);
    EXPECT_FALSE(o.breakLongWords);
    EXPECT_TRUE(o.stripPrefix);
    EXPECT_EQ(rawValue(TextWrapMode::wrap), "Wrap");
    EXPECT_EQ(rawValue(TextWrapMode::unwrap), "Unwrap");
    // Raw values are matched with their case, so the lowercase spelling names no mode.
    EXPECT_EQ(textWrapModeFromRawValue("unwrap"), std::nullopt);
    EXPECT_EQ(std::hash<TextWrapOptions>{}(o), std::hash<TextWrapOptions>{}(TextWrapOptions{}));
}

TEST(TextWrapOptions, CodedAsAKeyedRecord) {
    // Each field ends up different from its default, so a key that toJSON drops or fromJSON
    // ignores shows up below.
    TextWrapOptions o = wrapOptions(40, "> ", 2, false, true);
    o.mode = TextWrapMode::unwrap;
    o.stripPrefix = false;
    const std::string json = JSONTool::serialize(o.toJSON(), false);
    EXPECT_EQ(json,
              R"({"mode":"Unwrap","width":40,"prefix":"> ","indent":2,"reflow":false,"breakLongWords":true,"stripPrefix":false})");
    EXPECT_EQ(TextWrapOptions::fromJSON(o.toJSON()), o);

    // A parse failure also ends in nullopt, which could pass for a refusal by fromJSON. The check
    // inside keeps the two apart.
    auto decode = [](std::string_view text) {
        auto parsed = JSONTool::parse(text);
        EXPECT_TRUE(parsed.has_value()) << text;
        return parsed ? TextWrapOptions::fromJSON(*parsed) : std::nullopt;
    };
    // 72.0 has no fraction and counts as an integer, while 7.5 in the list below is refused.
    EXPECT_NE(decode(R"({"mode":"Wrap","width":72.0,"prefix":"","indent":0,"reflow":true,"breakLongWords":false,"stripPrefix":true})"),
              std::nullopt);
    // A missing key is refused rather than filled with its default, and so is a value of the wrong
    // type, null included.
    const std::vector<std::string> bad = {
        R"({"width":72,"prefix":"","indent":0,"reflow":true,"breakLongWords":false,"stripPrefix":true})",
        R"({"mode":"Wrap","width":72,"prefix":"","indent":0,"reflow":true,"breakLongWords":false})",
        R"({"mode":"wrap","width":72,"prefix":"","indent":0,"reflow":true,"breakLongWords":false,"stripPrefix":true})",
        R"({"mode":"Wrap","width":"72","prefix":"","indent":0,"reflow":true,"breakLongWords":false,"stripPrefix":true})",
        R"({"mode":"Wrap","width":7.5,"prefix":"","indent":0,"reflow":true,"breakLongWords":false,"stripPrefix":true})",
        R"({"mode":"Wrap","width":72,"prefix":null,"indent":0,"reflow":true,"breakLongWords":false,"stripPrefix":true})",
        R"({"mode":"Wrap","width":72,"prefix":"","indent":0,"reflow":1,"breakLongWords":false,"stripPrefix":true})",
        R"([1])",
    };
    for (const auto& text : bad) EXPECT_EQ(decode(text), std::nullopt) << text;
}

TEST(TextWrapWrap, HugeWidthAndIndentStaySafe) {
    // Nothing can be added to this width without overflow, which is undefined for signed integers.
    // The smallest width, further down, acts like 1 and splits "ab".
    TextWrapOptions o = wrapOptions(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(TextWrap::wrap("a b\nc", o), "a b c");
    o.width = std::numeric_limits<std::int64_t>::min();
    o.breakLongWords = true;
    EXPECT_EQ(TextWrap::wrap("ab", o), "a\nb");
}

}  // namespace
}  // namespace tinkerdesk
