/*
 * Checks the ways of turning a text round by comparing ReverseText::apply with literal results,
 * mode by mode. Further tests cover empty text, turning upside down twice, and looking up a mode
 * by its stored name.
 */
#include "TinkerdeskKit/TextPack/ReverseText.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace tinkerdesk {
namespace {

TEST(ReverseText, Modes) {
    using M = ReverseTextMode;
    // Line breaks stay in place while the text moves, and in lines mode the first break's style is
    // used throughout: "a\r\nb\nc" gives two "\r\n". Mirroring both reverses and swaps letters, so
    // "bd" becomes "db" and then "bd" again.
    const std::vector<std::tuple<M, std::string, std::string>> cases = {
        {M::characters, "ab\r\ncd", "dc\r\nba"},
        {M::characters, "e\u0301x", "xe\u0301"},
        // Characters of several bytes land whole at their mirrored places.
        {M::characters, "a\U0001F1E9\U0001F1EA\U0001F44D\U0001F3FD\u00E9b", "b\u00E9\U0001F44D\U0001F3FD\U0001F1E9\U0001F1EAa"},
        {M::eachWord, "ab\u00E9 c\u0301d\r\nxy", "\u00E9ba dc\u0301\r\nyx"},
        {M::lines, "a\nb\n", "b\na\n"},
        {M::lines, "a\r\nb\nc", "c\r\nb\r\na"},
        {M::words, "a b\nc d", "b a\nd c"},
        {M::words, "  one two   three ", "  three two   one "},
        {M::eachWord, "Hello, world!", ",olleH !dlrow"},
        {M::eachWord, "ab \t cd\t", "ba \t dc\t"},
        {M::upsideDown, "ab", "q\u0250"},
        {M::mirror, "bd", "bd"},
        {M::mirror, "p?", "\u2E2Eq"},
        {M::mirror, "ab\ncd\n", "d\u0252\nb\u0254\n"},
        {M::upsideDown, "lox0", "0xol"},
        {M::upsideDown, "e\u0301", "e\u0301"},
    };
    for (const auto& [mode, input, expected] : cases) {
        EXPECT_EQ(ReverseText::apply(input, mode), expected) << rawValue(mode) << ": " << input;
    }
}

TEST(ReverseText, EmptyTextInEveryMode) {
    for (const auto& row : reverseTextModeTable) EXPECT_EQ(ReverseText::apply("", row.value), "");
}

TEST(ReverseText, UpsideDownTwiceGivesTheTextBack) {
    // Getting the text back requires each character's turned form to map to the character it came
    // from.
    const std::string text = "Hello, World! (1 + 2 = 3) [ok] {x} <y> & a_b; \"q\"?";
    EXPECT_EQ(ReverseText::apply(ReverseText::apply(text, ReverseTextMode::upsideDown), ReverseTextMode::upsideDown),
              text);
}

TEST(ReverseText, RawValues) {
    EXPECT_EQ(reverseTextModeFromRawValue("Each Word"), ReverseTextMode::eachWord);
    EXPECT_EQ(reverseTextModeFromRawValue("Backwards"), std::nullopt);
    // Names match by exact case, so a lower-case spelling finds no mode.
    EXPECT_EQ(reverseTextModeFromRawValue("lines"), std::nullopt);
    EXPECT_EQ(help(ReverseTextMode::lines), "Reverse the order of lines");
}

}  // namespace
}  // namespace tinkerdesk
