/*
 * Checks the highlighter's general contract, its JSON and YAML scanners, the shared number
 * scanner, the names of its enums and the colour palette. Text goes in as UTF-8 or UTF-16, and
 * tokens come out as location, length and kind in UTF-16 units. Tests about positions compare such
 * tokens directly, while the language tables use expectSpans, which compares kind and covered
 * text. The palette test stands apart: it maps a kind and a light or dark setting to a colour and
 * needs no text.
 */
#include "TinkerdeskKit/Text/SyntaxHighlighter.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "SyntaxTestSupport.h"
#include "TinkerdeskKit/Text/SyntaxPalette.h"

namespace tinkerdesk {
namespace {

using test::expectSpans;
using test::Spans;
using test::spans;
using test::SpanCase;

TEST(SyntaxHighlighter, LimitsTheTextLengthInUTF16Units) {
    // Text over the limit gives no tokens at all, not a coloured first part; at exactly 400,000
    // units the whole text is still scanned.
    EXPECT_TRUE(SyntaxHighlighter::tokens(std::string(400'001, '1'), SyntaxLanguage::json).empty());
    const auto atLimit = SyntaxHighlighter::tokens(std::string(400'000, '1'), SyntaxLanguage::json);
    ASSERT_EQ(atLimit.size(), 1u);
    EXPECT_EQ(atLimit[0], (SyntaxToken{0, 400'000, SyntaxKind::number}));

    // 200,000 "é" are 400,000 bytes over the limit in UTF-8 but 200,000 units.
    std::string accents;
    // Each turn adds two bytes but one unit, so the result has 400,002 bytes and 200,001 units. A
    // limit applied to bytes would reject it and leave the list empty.
    for (int i = 0; i < 200'001; ++i) accents += "\xC3\xA9";
    const auto wide = SyntaxHighlighter::tokens(accents, SyntaxLanguage::json);
    ASSERT_EQ(wide.size(), 1u);
    EXPECT_EQ(wide[0], (SyntaxToken{0, 200'001, SyntaxKind::literal}));
}

TEST(SyntaxHighlighter, PlainAndEmptyTextsGiveNothing) {
    for (const SyntaxLanguage language : allSyntaxLanguages) {
        EXPECT_TRUE(SyntaxHighlighter::tokens("", language).empty()) << rawValue(language);
    }
    EXPECT_TRUE(SyntaxHighlighter::tokens("{\"a\": 1} SELECT <b>", SyntaxLanguage::plain).empty());
}

TEST(SyntaxHighlighter, CountsLocationsInUTF16Units) {
    // "😀" takes two units, "é" one.
    const auto tokens = SyntaxHighlighter::tokens("[\"\xF0\x9F\x98\x80\xC3\xA9\", 7]", SyntaxLanguage::json);
    // The bracket is unit 0. The string starts at 1 and takes quote, two units of emoji, é and
    // quote, so 5 in all, and the comma lands on 6. After the space at 7 come the number at 8 and
    // the bracket at 9.
    const std::vector<SyntaxToken> expected = {{0, 1, SyntaxKind::punctuation},
                                               {1, 5, SyntaxKind::string},
                                               {6, 1, SyntaxKind::punctuation},
                                               {8, 1, SyntaxKind::number},
                                               {9, 1, SyntaxKind::punctuation}};
    EXPECT_EQ(tokens, expected);
    // The UTF-16 overload must give the same positions as the UTF-8 one.
    EXPECT_EQ(SyntaxHighlighter::tokens(Unicode::toUTF16("[\"\xF0\x9F\x98\x80\xC3\xA9\", 7]"), SyntaxLanguage::json),
              expected);
}

TEST(SyntaxHighlighter, ScansJSON) {
    // A string becomes a key when a colon follows, even after a line break and spaces. An unclosed
    // string ends at the line break, so the comma on the next line is still punctuation. Scanning
    // is lenient: a bare word such as nope is coloured as a literal and a lone minus as a number,
    // while @ and # are passed over.
    expectSpans(SyntaxLanguage::json,
                {
                    {"{\"a\": [1, -2.5e+3, true]}",
                     {{"punctuation", "{"}, {"key", "\"a\""}, {"punctuation", ":"}, {"punctuation", "["},
                      {"number", "1"}, {"punctuation", ","}, {"number", "-2.5e+3"}, {"punctuation", ","},
                      {"literal", "true"}, {"punctuation", "]"}, {"punctuation", "}"}}},
                    {"\"k\"\n  : 1", {{"key", "\"k\""}, {"punctuation", ":"}, {"number", "1"}}},
                    {"[\"open\n, 1]", {{"punctuation", "["}, {"string", "\"open"}, {"punctuation", ","}, {"number", "1"},
                                         {"punctuation", "]"}}},
                    {"\"a\\\"b\"", {{"string", "\"a\\\"b\""}}},
                    {"\"end\\", {{"string", "\"end\\"}}},
                    {"null nope $x", {{"literal", "null"}, {"literal", "nope"}, {"literal", "$x"}}},
                    {"- @ #", {{"number", "-"}}},
                });
}

TEST(SyntaxHighlighter, ScansYAML) {
    // A colon makes a key just before whitespace or the line's end, so "a:b" gives nothing, and
    // "#" starts a comment only at the start or after a space, so "a#b" is plain. "---" is a
    // marker when nothing or a space follows; "---x" is an ordinary key. Among the scalars, yes
    // gets no colour though NULL and True do, inf is a number but .inf isn't, and 0xZZ counts as a
    // number by its prefix alone.
    expectSpans(SyntaxLanguage::yaml,
                {
                    {"key: value # note", {{"key", "key"}, {"comment", "# note"}}},
                    {"- name: 'x'", {{"punctuation", "-"}, {"key", "name"}, {"string", "'x'"}}},
                    {"- - x", {{"punctuation", "-"}, {"punctuation", "-"}}},
                    {"port: 8080", {{"key", "port"}, {"number", "8080"}}},
                    {"on: yes", {{"key", "on"}}},
                    {"text: |", {{"key", "text"}, {"punctuation", "|"}}},
                    {"a: &base\nb: *base", {{"key", "a"}, {"variable", "&base"}, {"key", "b"}, {"variable", "*base"}}},
                    {"a:b", {}},
                    {"--- ", {{"keyword", "---"}}},
                    {"--- # x: 1", {{"keyword", "---"}}},
                    {"---x: 1", {{"key", "---x"}, {"number", "1"}}},
                    {"  # whole line", {{"comment", "# whole line"}}},
                    {"\"quoted key\": ~", {{"key", "\"quoted key\""}, {"literal", "~"}}},
                    {"x: NULL\ny: True\nz: yes", {{"key", "x"}, {"literal", "NULL"}, {"key", "y"}, {"literal", "True"},
                                                  {"key", "z"}}},
                    {"n: -1.5e3\nh: 0x1p-3\ni: .inf\nj: inf\nk: 0xZZ", {{"key", "n"}, {"number", "-1.5e3"},
                                                                       {"key", "h"}, {"number", "0x1p-3"},
                                                                       {"key", "i"},
                                                                       {"key", "j"}, {"number", "inf"},
                                                                       {"key", "k"}, {"number", "0xZZ"}}},
                    {"v: 42  # answer", {{"key", "v"}, {"number", "42"}, {"comment", "# answer"}}},
                    {"url: a#b", {{"key", "url"}}},
                    {"s: \"open", {{"key", "s"}, {"string", "\"open"}}},
                    {"parent:\r\n  child: 1\r\n", {{"key", "parent"}, {"key", "child"}, {"number", "1"}}},
                });
}

TEST(SyntaxHighlighter, YAMLBlockIndicatorsMayHoldTokens) {
    // The one documented overlap: a scalar coloured whole that holds a quote.
    const auto tokens = SyntaxHighlighter::tokens("a: >'x'", SyntaxLanguage::yaml);
    // The scalar covers units 3 to 6, from the ">" to the last quote, and the string covers 4 to 6
    // inside it. The outer token comes first, so code that applies the list in order colours the
    // string last.
    const std::vector<SyntaxToken> expected = {
        {0, 1, SyntaxKind::key}, {3, 4, SyntaxKind::punctuation}, {4, 3, SyntaxKind::string}};
    EXPECT_EQ(tokens, expected);
}

TEST(SyntaxHighlighter, NumberScanner) {
    // Here end is an index into the text, not a length: "a0xff" scanned from 1 ends at 5. When no
    // number starts at from, the result equals from.
    struct Case {
        std::u16string text;
        std::size_t from;
        std::size_t end;
    };
    // Just a lower-case 0x opens a hex number, so "0X1F" stops after the 0. A sign is accepted
    // right after an e, which lets "1e+5-2" run to 4, but not at the start, so "+1" ends at 0. The
    // scanner finds an extent and doesn't validate: "1.2.3e" is taken whole.
    const std::vector<Case> cases = {
        {u"0x1F_FF;", 0, 7}, {u"0X1F", 0, 1},  {u"1e+5-2", 0, 4}, {u"+1", 0, 0},
        {u"12abc", 0, 2},    {u"1.2.3e", 0, 6}, {u"a0xff", 1, 5}, {u"", 0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(SyntaxHighlighter::numberEnd(c.text, c.from), c.end);
}

TEST(SyntaxHighlighter, EnumRawValues) {
    // Converting each value to its name and back catches two values sharing a name, or a name the
    // reader doesn't know. Reading is case-sensitive, so "JSON" isn't accepted for json. A new
    // language or kind must raise the count here.
    ASSERT_EQ(allSyntaxLanguages.size(), 11u);
    for (const SyntaxLanguage language : allSyntaxLanguages)
        EXPECT_EQ(syntaxLanguage(rawValue(language)), language);
    EXPECT_EQ(rawValue(SyntaxLanguage::javascript), "javascript");
    EXPECT_EQ(syntaxLanguage("JSON"), std::nullopt);
    ASSERT_EQ(allSyntaxKinds.size(), 12u);
    for (const SyntaxKind kind : allSyntaxKinds) EXPECT_EQ(syntaxKind(rawValue(kind)), kind);
    EXPECT_EQ(rawValue(SyntaxKind::punctuation), "punctuation");
}

TEST(SyntaxPalette, GivesLightAndDarkColours) {
    using RGB = SyntaxPalette::RGB;
    // The second argument selects the dark palette. rgb() returns an optional, so a kind without a
    // colour fails these comparisons as surely as a wrong one.
    EXPECT_EQ(SyntaxPalette::rgb(SyntaxKind::keyword, false), (RGB{0.75, 0.10, 0.40}));
    EXPECT_EQ(SyntaxPalette::rgb(SyntaxKind::tag, true), (RGB{1.00, 0.48, 0.68}));
    EXPECT_EQ(SyntaxPalette::rgb(SyntaxKind::heading, false), (RGB{0.32, 0.20, 0.86}));
    EXPECT_EQ(SyntaxPalette::rgb(SyntaxKind::code, true), (RGB{0.55, 0.85, 0.60}));
    EXPECT_EQ(SyntaxPalette::rgb(SyntaxKind::number, true), (RGB{1.00, 0.72, 0.45}));
    EXPECT_EQ(SyntaxPalette::rgb(SyntaxKind::variable, false), (RGB{0.00, 0.45, 0.70}));
    EXPECT_EQ(SyntaxPalette::rgb(SyntaxKind::attribute, true), (RGB{0.85, 0.75, 0.50}));
    for (const bool dark : {false, true}) {
        // Comments and punctuation have no palette entry in either mode, so a caller must be ready
        // for nullopt and choose a colour itself.
        EXPECT_EQ(SyntaxPalette::rgb(SyntaxKind::comment, dark), std::nullopt);
        EXPECT_EQ(SyntaxPalette::rgb(SyntaxKind::punctuation, dark), std::nullopt);
    }
}

}  // namespace
}  // namespace tinkerdesk
