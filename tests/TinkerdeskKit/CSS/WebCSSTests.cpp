/*
 * Checks the shared helpers for reading and writing CSS text: number and colour formatting, the
 * input size limit, comment stripping, splitting, rule flattening, and the readers for lengths,
 * colours and parentheses. The scanning helpers have to agree on what counts as quoted or nested
 * text, so similar quote and bracket cases recur across their tests. They work on whole characters
 * rather than bytes, which the combining mark cases check. Most tests are tables of input and
 * expected output, with the input printed on failure.
 */
#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "TinkerdeskKit/CSS/WebCSS.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk {
namespace {

using Strings = std::vector<std::string>;

TEST(WebCSSFmt, RoundsHalfAwayAndDropsZeros) {
    const double inf = std::numeric_limits<double>::infinity();
    // Halves move away from zero, so 0.125 gives 0.13 and -2.5 gives -3. A value that rounds to
    // zero loses its minus sign, and infinity and NaN are written as 0. Zeros are dropped after
    // the decimal point alone: 600 stays 600, and large values get no exponent.
    const std::tuple<double, int, std::string> cases[] = {
        {0.1, 2, "0.1"},      {0.125, 2, "0.13"},       {-0.004, 2, "0"},
        {1234.5678, 2, "1234.57"}, {2.5, 0, "3"},       {-2.5, 0, "-3"},
        {1.0 / 3, 3, "0.333"}, {1.0, 2, "1"},           {-0.001, 2, "0"},
        {inf, 2, "0"},        {std::nan(""), 2, "0"},   {1e15, 2, "1000000000000000"},
        {1e15, 0, "1000000000000000"}, {600, 0, "600"}, {-3, 2, "-3"},
    };
    for (const auto& [value, places, text] : cases) EXPECT_EQ(WebCSS::fmt(value, places), text) << value;
}

TEST(WebCSSColor, HexWhenOpaqueOtherwiseRGBA) {
    const RGBAColor blue = RGBAColor::fromBytes(59, 130, 246);
    EXPECT_EQ(WebCSS::color(blue, true), "#3B82F6");
    EXPECT_EQ(WebCSS::color(blue, false), "#3b82f6");
    EXPECT_EQ(WebCSS::color(RGBAColor(0, 0, 0, 0.5), true), "rgba(0, 0, 0, 0.5)");
    EXPECT_EQ(WebCSS::color(RGBAColor(0, 0, 0, 0), true), "rgba(0, 0, 0, 0)");
    EXPECT_EQ(WebCSS::color(RGBAColor(1, 1, 1, 0.999), true), "#FFFFFF");
    // 0.996 is not close enough to opaque for the hex form, yet its alpha is written rounded, as
    // 1.
    EXPECT_EQ(WebCSS::color(RGBAColor(1, 1, 1, 0.996), true), "rgba(255, 255, 255, 1)");
}

TEST(WebCSSTailwind, CommasCloseUpAndSpacesBecomeUnderscores) {
    // A space would end the class name, so Tailwind uses underscores for the spaces that matter
    // and the ones after commas go.
    EXPECT_EQ(WebCSS::tailwindArbitrary("0 4px rgba(0, 0, 0, 0.1)"), "0_4px_rgba(0,0,0,0.1)");
}

TEST(WebCSSInputSize, LimitIsInclusiveAndCountsBytes) {
    // Success carries the byte count, so the fallback of 0 can't be mistaken for it.
    EXPECT_EQ(WebCSS::checkInputSize(std::string(200000, 'a')).value_or(0), 200000);
    const auto over = WebCSS::checkInputSize(std::string(200001, 'a'));
    ASSERT_FALSE(over);
    EXPECT_EQ(over.error().message, "Input is 0.2 MB \u2014 paste a single rule or declaration (up to 200 KB).");
    // 100,001 two-byte characters are 200,002 bytes.
    std::string wide;
    // Counted as characters this text would pass at 100,001, so failing shows that bytes are
    // measured.
    for (int i = 0; i < 100001; ++i) wide += "\u00E9";
    const auto wideOver = WebCSS::checkInputSize(wide);
    ASSERT_FALSE(wideOver);
    EXPECT_EQ(wideOver.error().message, "Input is 0.2 MB \u2014 paste a single rule or declaration (up to 200 KB).");
}

TEST(WebCSSCatching, ReaderFailureBecomesTheValue) {
    // The return type is spelled out because a lambda that just throws would be deduced as void.
    const auto read = WebCSS::catching([]() -> int { throw WebPackError("Shadow 1 is empty."); });
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().message, "Shadow 1 is empty.");
    EXPECT_EQ(WebCSS::catching([] { return 7; }).value_or(0), 7);
}

TEST(WebCSSStripComments, QuotesEscapesAndUnclosedComments) {
    const std::pair<std::string, std::string> cases[] = {
        {"a/* x */b", "a b"},
        {"content: '/* no */'", "content: '/* no */'"},
        {"content: \"/* no */\"", "content: \"/* no */\""},
        {"a /* open", "a  "},
        {"a/*/b*/c", "a c"},
        {"x: 'it\\'s /* k */' y", "x: 'it\\'s /* k */' y"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(WebCSS::stripComments(in), out) << in;
}

TEST(WebCSSSplit, TopLevelKeepsGroupsAndEmptyParts) {
    // Empty parts are kept, so empty text gives one empty part and a trailing separator adds
    // another. A stray closing bracket doesn't upset the nesting, and the comma after it still
    // splits.
    const std::tuple<std::string, char, Strings> cases[] = {
        {"rgba(0, 0, 0, .1), 0 1px red", ',', {"rgba(0, 0, 0, .1)", "0 1px red"}},
        {"a;b;", ';', {"a", "b", ""}},
        {"'x;y'", ';', {"'x;y'"}},
        {"", ',', {""}},
        {"a,,b,", ',', {"a", "", "b", ""}},
        {"[a,b],c", ',', {"[a,b]", "c"}},
        {"a),b", ',', {"a)", "b"}},
    };
    for (const auto& [text, sep, parts] : cases) EXPECT_EQ(WebCSS::splitTopLevel(text, sep), parts) << text;
}

TEST(WebCSSSplit, SpacesGiveOnlyNonEmptyTokens) {
    // Unlike the separator split, empty text gives no tokens. A no-break space separates tokens
    // too.
    const std::pair<std::string, Strings> cases[] = {
        {"0 4px  rgba(0, 0, 0, .1)", {"0", "4px", "rgba(0, 0, 0, .1)"}},
        {"  a \t b\n", {"a", "b"}},
        {"url('a b.png') 10px", {"url('a b.png')", "10px"}},
        {"", {}},
        {"a\u00A0b", {"a", "b"}},
    };
    for (const auto& [text, tokens] : cases) EXPECT_EQ(WebCSS::splitSpaces(text), tokens) << text;
}

// Reduces rules to plain pairs and strings, so expected results can be written as literals.
std::vector<std::pair<std::string, Strings>> flatten(const std::vector<WebCSS::Rule>& rules) {
    std::vector<std::pair<std::string, Strings>> out;
    for (const auto& r : rules) {
        Strings ds;
        for (const auto& d : r.declarations) ds.push_back(d.property + ":" + d.value);
        out.emplace_back(r.selector, ds);
    }
    return out;
}

TEST(WebCSSRules, FlattensNestingInClosingOrder) {
    using Result = std::vector<std::pair<std::string, Strings>>;
    // A rule is listed when its block closes, so the nested d precedes a, which still collects
    // declarations from both sides of it. Blocks without declarations of their own vanish,
    // including @media wrappers. Blocks left open are closed at the end of the text, and a stray
    // closing brace discards what stood before it. Property names are lowercased; values keep
    // their case.
    const std::pair<std::string, Result> cases[] = {
        {"color: red; .a { x: 1 } .b { y: 2", {{"", {"color:red"}}, {".a", {"x:1"}}, {".b", {"y:2"}}}},
        {"@media (max-width: 600px) { .a { color: red } }", {{".a", {"color:red"}}}},
        {"a { b: c; d { e: f } g: h }", {{"d", {"e:f"}}, {"a", {"b:c", "g:h"}}}},
        {"a { b { c: d", {{"b", {"c:d"}}}},
        {"Color : Red", {{"", {"color:Red"}}}},
        {"a b: c", {}},
        {"x: url(data:a;b)", {{"", {"x:url(data:a;b)"}}}},
        {"lost: 1 } kept: 2", {{"", {"kept:2"}}}},
        {"a { x: 1; } /* } */ b { y: '}' }", {{"a", {"x:1"}}, {"b", {"y:'}'"}}}},
        {".e {}", {}},
    };
    for (const auto& [text, rules] : cases) EXPECT_EQ(flatten(WebCSS::rules(text)), rules) << text;
}

TEST(WebCSSRules, EqualityComparesSelectorAndDeclarationTexts) {
    const auto a = WebCSS::rules("a { x: 1 }");
    const auto b = WebCSS::rules("a{x:1;}");
    EXPECT_EQ(a, b);
    EXPECT_NE(a, WebCSS::rules("a { x: 2 }"));
}

TEST(WebCSSScanning, OnlyBareCharactersAreQuotesOrSeparators) {
    // A quote or comma carrying a combining mark is one character that is
    // not the quote or the comma.
    const std::string markedQuote = "'\u0301";
    // The marked quote opens no string, so the comma after it still splits.
    EXPECT_EQ(WebCSS::splitTopLevel("a" + markedQuote + ",b", ','), (Strings{"a" + markedQuote, "b"}));
    EXPECT_EQ(WebCSS::splitTopLevel("a,\u0301b", ','), (Strings{"a,\u0301b"}));
    EXPECT_EQ(WebCSS::splitSpaces("x\u00E9 \u2003y"), (Strings{"x\u00E9", "y"}));
    EXPECT_EQ(flatten(WebCSS::rules("\u00E9 { c: \"}\" }")), (std::vector<std::pair<std::string, Strings>>{
                                                               {"\u00E9", {"c:\"}\""}}}));
    EXPECT_EQ(WebCSS::stripComments("\u00E9/* x */\r\n"), "\u00E9 \r\n");
}

TEST(WebCSSCleanValue, DropsSemicolonsAndImportant) {
    // The marker is matched in any letter case but must be written without a space after the
    // exclamation mark.
    const std::pair<std::string, std::string> cases[] = {
        {"  0 1px red !IMPORTANT ;; ", "0 1px red"},
        {"red !important", "red"},
        {"red;;", "red"},
        {"red ! important", "red ! important"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(WebCSS::cleanValue(in), out) << in;
}

TEST(WebCSSLength, NumbersPixelsAndFontRelativeUnits) {
    // The 16 passed below is the font size in px, so 1.5rem gives 24. 1e400 overflows a double and
    // is refused, as is "inf". Spaces are not trimmed here, so " 4px" has no value.
    const std::pair<std::string, std::optional<double>> cases[] = {
        {"12", 12},   {"-4PX", -4}, {"1.5rem", 24},   {"2em", 32},    {"50%", std::nullopt},
        {"1e400px", std::nullopt},  {"0", 0},         {".5px", 0.5},  {"px", std::nullopt},
        {"10 px", std::nullopt},    {"3REM", 48},     {"inf", std::nullopt}, {" 4px", std::nullopt},
    };
    for (const auto& [token, px] : cases) EXPECT_EQ(WebCSS::length(token, 16), px) << token;
}

TEST(WebCSSParseColor, TransparentAndColourReader) {
    EXPECT_EQ(WebCSS::parseColor(" Transparent"), RGBAColor(0, 0, 0, 0));
    EXPECT_EQ(WebCSS::parseColor("#fff"), RGBAColor(1, 1, 1, 1));
    EXPECT_EQ(WebCSS::parseColor("notacolour"), std::nullopt);
}

TEST(WebCSSParenGroup, MatchesNestedAndQuotedParentheses) {
    // Scanning starts at the opening parenthesis at index 0. The result pairs the inner text with
    // the index of the closing one: in "(a(b)c) d" the parenthesis at 4 closes the inner group and
    // the one at 6 the outer. A quoted parenthesis is skipped.
    const auto group = [](std::string_view text) { return WebCSS::parenGroup(Unicode::characters(text), 0); };
    EXPECT_EQ(group("(a(b)c) d"), (std::pair<std::string, std::size_t>{"a(b)c", 6}));
    EXPECT_EQ(group("(a')'b)"), (std::pair<std::string, std::size_t>{"a')'b", 6}));
    EXPECT_EQ(group("(abc"), std::nullopt);
}

}  // namespace
}  // namespace tinkerdesk
