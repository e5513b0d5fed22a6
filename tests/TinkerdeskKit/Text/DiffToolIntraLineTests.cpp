/*
 * Checks how DiffTool cuts a line into tokens, numbers those tokens and marks the changed
 * stretches of two lines. The tables go from the small steps to the whole: tokenize, then
 * internTokens, then intraLine, which answers with a segment list for both sides or with nothing.
 * Later tests check properties instead: a side's segments join back to its text, and neighbours
 * differ in their flag. The last test sends random lines through intraLine in two spellings and
 * compares the answers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "TinkerdeskKit/Text/DiffTool.h"

namespace tinkerdesk {
namespace {

using Segments = std::vector<DiffSegment>;
using Tokens = std::vector<std::string_view>;

DiffSegment same(std::string text) { return DiffSegment{std::move(text), false}; }
DiffSegment changed(std::string text) { return DiffSegment{std::move(text), true}; }

std::string joined(const Segments& segments) {
    std::string out;
    for (const DiffSegment& s : segments) out += s.text;
    return out;
}

TEST(DiffGranularity, RawValuesTitlesAndOrder) {
    ASSERT_EQ(allDiffGranularities.size(), 2u);
    EXPECT_EQ(allDiffGranularities[0], DiffGranularity::character);
    EXPECT_EQ(rawValue(DiffGranularity::character), "character");
    EXPECT_EQ(rawValue(DiffGranularity::word), "word");
    EXPECT_EQ(title(DiffGranularity::character), "Characters");
    EXPECT_EQ(title(DiffGranularity::word), "Words");
    EXPECT_EQ(diffGranularity("word"), DiffGranularity::word);
    // The lookup goes by raw value, so a title such as "Words" finds nothing.
    EXPECT_EQ(diffGranularity("Words"), std::nullopt);
}

TEST(DiffToolTokenize, WordsBlanksAndSingleOtherCharacters) {
    struct Case {
        std::string text;
        Tokens tokens;
    };
    // The expected tokens are views of string literals, which live as long as the program, so the
    // table can hold them without copies. Literals such as "\xC2\xA0" "b" are written in two parts
    // because b is a hex digit and would otherwise be read as part of the escape.
    const std::vector<Case> cases = {
        {"hello world", {"hello", " ", "world"}},
        {"foo_bar1  baz, x", {"foo_bar1", "  ", "baz", ",", " ", "x"}},
        {"a\t \tb", {"a", "\t \t", "b"}},
        {"x==y", {"x", "=", "=", "y"}},
        {"caf\xC3\xA9 cre\xCC\x80me", {"caf\xC3\xA9", " ", "cre\xCC\x80me"}},  // marks stay in their word
        {"a\xC2\xA0" "b", {"a", "\xC2\xA0", "b"}},                             // a no-break space is no blank
        {"\xE2\x85\xA0\xC2\xBD" "x", {"\xE2\x85\xA0\xC2\xBD" "x"}},            // numbers join words
        {"a\r\nb", {"a", "\r\n", "b"}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(DiffTool::tokenize(c.text, DiffGranularity::word), c.tokens) << c.text;
}

TEST(DiffToolTokenize, CharactersAreGraphemeClusters) {
    // Fourteen bytes make four tokens: a plain letter, a letter with its combining accent, CR LF,
    // and an emoji with its modifier, which is two code points of four bytes.
    EXPECT_EQ(DiffTool::tokenize("ae\xCC\x81\r\n\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", DiffGranularity::character),
              (Tokens{"a", "e\xCC\x81", "\r\n", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"}));
    // ASCII text: one byte each, but CR LF stays one character, also when it
    // is all the line holds.
    const std::pair<std::string, Tokens> ascii[] = {
        {"a b	", {"a", " ", "b", "\t"}},
        {"x\r\ny\r", {"x", "\r\n", "y", "\r"}},
        {"\r\n", {"\r\n"}},
        {"", {}},
    };
    for (const auto& [text, tokens] : ascii) EXPECT_EQ(DiffTool::tokenize(text, DiffGranularity::character), tokens) << text;
}

TEST(DiffToolInternTokens, IdsInOrderOfFirstAppearanceAcrossBothSides) {
    DiffTool::TokenTable table;
    // The table carries over from call to call. The first call gives b the id 0 and a the id 1, so
    // the second finds a at 1 and hands out 2 to c and 3 to B. With a table for each side, equal
    // tokens would get different ids and could not be matched by number.
    EXPECT_EQ(DiffTool::internTokens({"b", "a", "b"}, false, table), (std::vector<std::int32_t>{0, 1, 0}));
    EXPECT_EQ(DiffTool::internTokens({"a", "c", "B"}, false, table), (std::vector<std::int32_t>{1, 2, 3}));

    // A fresh table keeps the ids given without folding out of this check.
    DiffTool::TokenTable folded;
    EXPECT_EQ(DiffTool::internTokens({"Hello", "HELLO", "hello"}, true, folded), (std::vector<std::int32_t>{0, 0, 0}));
}

TEST(DiffToolIntraLine, SegmentsOfChangedPairs) {
    struct Case {
        std::string oldText, newText;
        DiffGranularity granularity;
        bool ignoreCase;
        Segments oldSide, newSide;
    };
    // An insertion shows on the side that has it: for "abc" and "abXc" the old side stays one
    // unchanged segment. When case is ignored, both sides still keep their own spelling in the
    // segments.
    const std::vector<Case> cases = {
        {"hello world", "hello there", DiffGranularity::word, false,
         {same("hello "), changed("world")}, {same("hello "), changed("there")}},
        {"Hello", "hello", DiffGranularity::word, true, {same("Hello")}, {same("hello")}},
        {"let x = 1;", "let y = 1;", DiffGranularity::character, false,
         {same("let "), changed("x"), same(" = 1;")}, {same("let "), changed("y"), same(" = 1;")}},
        {"abc", "abXc", DiffGranularity::character, false, {same("abc")}, {same("ab"), changed("X"), same("c")}},
        {"Key: Val", "key: val!", DiffGranularity::character, true, {same("Key: Val")}, {same("key: val"), changed("!")}},
        {"Key: Val", "key: val!", DiffGranularity::character, false,
         {changed("K"), same("ey: "), changed("V"), same("al")},
         {changed("k"), same("ey: "), changed("v"), same("al"), changed("!")}},
        // Exactly 30 % in common is enough.
        {"abcdefghij", "abcXXXXXXX", DiffGranularity::character, false,
         {same("abc"), changed("defghij")}, {same("abc"), changed("XXXXXXX")}},
        // Shared counts are characters, not bytes: three of four clusters match.
        {"e\xCC\x81t\xC3\xA9!", "e\xCC\x81t\xC3\xA9?", DiffGranularity::character, false,
         {same("e\xCC\x81t\xC3\xA9"), changed("!")}, {same("e\xCC\x81t\xC3\xA9"), changed("?")}},
    };
    for (const Case& c : cases) {
        const auto segments = DiffTool::intraLine(c.oldText, c.newText, c.granularity, c.ignoreCase);
        ASSERT_TRUE(segments.has_value()) << c.oldText << " / " << c.newText;
        EXPECT_EQ(segments->oldSide, c.oldSide) << c.oldText;
        EXPECT_EQ(segments->newSide, c.newSide) << c.newText;
    }
}

TEST(DiffToolIntraLine, PairsNotWorthHighlighting) {
    struct Case {
        std::string oldText, newText;
        DiffGranularity granularity;
    };
    // At 10,000 characters a line is still accepted, as the next test shows; one more "a" on the
    // old side below makes the pair too long.
    const std::string longest(10'000, 'a');
    // 5,001 astral characters take 10,002 UTF-16 units in 20,004 bytes.
    std::string astral;
    for (int k = 0; k < 5'001; ++k) astral += "\xF0\x9F\x98\x80";
    const std::vector<Case> cases = {
        {"abc", "xyz", DiffGranularity::character},
        {"abcdefghij", "abXXXXXXXX", DiffGranularity::character},  // 20 % in common
        {"", "abc", DiffGranularity::word},
        {"abc", "", DiffGranularity::character},
        {longest + "a", longest, DiffGranularity::character},
        {longest, astral, DiffGranularity::character},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DiffTool::intraLine(c.oldText, c.newText, c.granularity, false), std::nullopt)
            << c.oldText.size() << " / " << c.newText.size();
}

TEST(DiffToolIntraLine, LongestAllowedLinesStillGetSegments) {
    const std::string oldText(10'000, 'a');
    // The lines part at their last character, so the expected answer is an unchanged run of 9,999
    // and one changed character on either side.
    std::string newText(9'999, 'a');
    newText += 'b';
    const auto segments = DiffTool::intraLine(oldText, newText, DiffGranularity::character, false);
    ASSERT_TRUE(segments.has_value());
    EXPECT_EQ(segments->oldSide, (Segments{same(std::string(9'999, 'a')), changed("a")}));
    EXPECT_EQ(segments->newSide, (Segments{same(std::string(9'999, 'a')), changed("b")}));
}

// Segments rebuild each side's text and never repeat a flag side by side.
TEST(DiffToolIntraLine, SegmentsCoverTheTextWithAlternatingFlags) {
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"the quick brown fox jumps", "the quick red fox leaps"},
        {"int total = count * price;", "long total = count * unitPrice;"},
        {"a,b,c,d,e", "a;b,c;d,e"},
    };
    for (const auto& [oldText, newText] : pairs) {
        for (const DiffGranularity granularity : allDiffGranularities) {
            const auto segments = DiffTool::intraLine(oldText, newText, granularity, false);
            ASSERT_TRUE(segments.has_value()) << oldText;
            EXPECT_EQ(joined(segments->oldSide), oldText);
            EXPECT_EQ(joined(segments->newSide), newText);
            // Two neighbours with the same flag would mean that one run was cut in two. Counting
            // starts at 1 because a segment is held against the one before it.
            for (const Segments* side : {&segments->oldSide, &segments->newSide})
                for (std::size_t k = 1; k < side->size(); ++k) EXPECT_NE((*side)[k - 1].changed, (*side)[k].changed);
        }
    }
}

// ASCII lines are compared byte by byte on a shorter road. Spelled with
// two-byte characters instead, one for each ASCII character (case pairs kept
// as case pairs), the same lines take the general road; both must give the
// same segments, or both none.
TEST(DiffToolIntraLine, ASCIILinesGiveWhatTheGeneralPathGives) {
    // The two lists match by position, and widened and narrowed rely on it. "a" and "A" sit at 0
    // and 3, and so do their two-byte partners, which are a case pair as well, so ignoring case
    // joins the same positions in both spellings.
    const std::string ascii = "abcAB \t\r=:;";
    const std::vector<std::string> wide = {"\u00E0", "\u00E1", "\u00E2", "\u00C0", "\u00C1", "\u00A1", "\u00A2",
                                           "\u00A3", "\u00A4", "\u00A5", "\u00A6"};
    ASSERT_EQ(ascii.size(), wide.size());
    // Takes text made from the characters of `ascii` alone: for another one find gives npos, which
    // is no index into `wide`.
    const auto widened = [&](std::string_view text) {
        std::string out;
        for (const char c : text) out += wide[ascii.find(c)];
        return out;
    };
    // Reads two bytes at a time, the UTF-8 length of the characters in `wide`. Segments are
    // translated one for one and not merged, so the comparison also covers where they begin and
    // end.
    const auto narrowed = [&](const Segments& segments) {
        Segments out;
        for (const DiffSegment& segment : segments) {
            std::string text;
            for (std::size_t k = 0; k < segment.text.size(); k += 2)
                for (std::size_t w = 0; w < wide.size(); ++w)
                    if (segment.text.compare(k, 2, wide[w]) == 0) text += ascii[w];
            out.push_back(DiffSegment{text, segment.changed});
        }
        return out;
    };
    std::uint32_t state = 40;
    // A linear congruential generator from a fixed start, so a failing round fails again on the
    // next run. The low eight bits are dropped because they repeat after short cycles. `below`
    // must not be 0, as it is the divisor.
    const auto next = [&state](std::uint32_t below) {
        state = state * 1'664'525u + 1'013'904'223u;
        return (state >> 8) % below;
    };
    int highlighted = 0;
    for (int round = 0; round < 3000; ++round) {
        // Gives 2 to 11 usable characters, since next(10) yields 0 to 9. A small choice makes
        // lines with much in common.
        const std::uint32_t letters = 2 + next(static_cast<std::uint32_t>(ascii.size()) - 1);
        std::string oldText, newText;
        for (std::uint32_t k = next(round % 10 == 0 ? 90 : 20); k > 0; --k) oldText += ascii[next(letters)];
        newText = oldText;
        // Up to three characters are overwritten. The check for an empty text keeps next from
        // being called with 0.
        for (std::uint32_t edits = next(4); edits > 0 && !newText.empty(); --edits)
            newText[next(static_cast<std::uint32_t>(newText.size()))] = ascii[next(letters)];
        // Every third round drops the edited copy for an unrelated line, which brings in pairs
        // with little in common.
        if (round % 3 == 0) {
            newText.clear();
            for (std::uint32_t k = next(20); k > 0; --k) newText += ascii[next(letters)];
        }
        // Case is ignored in odd rounds; as 2 and 3 share no factor, both settings meet edited and
        // unrelated lines.
        const bool ignoreCase = round % 2 == 1;
        const auto bytewise = DiffTool::intraLine(oldText, newText, DiffGranularity::character, ignoreCase);
        const auto general = DiffTool::intraLine(widened(oldText), widened(newText), DiffGranularity::character, ignoreCase);
        ASSERT_EQ(bytewise.has_value(), general.has_value()) << oldText << " / " << newText;
        if (!bytewise) continue;
        ++highlighted;
        EXPECT_EQ(bytewise->oldSide, narrowed(general->oldSide)) << oldText << " / " << newText;
        EXPECT_EQ(bytewise->newSide, narrowed(general->newSide)) << oldText << " / " << newText;
    }
    EXPECT_GT(highlighted, 1000);  // the rounds must mostly produce segments to compare
}

}  // namespace
}  // namespace tinkerdesk
