/*
 * Checks the helpers the text tools share: the input size limit, the error type, stop words,
 * seeded random numbers, plurals, line splitting, escape reading and word scanning. Most tests are
 * tables of input and exact result. Line splitting is also tried with breaks at many offsets, and
 * word scanning with a callback that stops it and with a cancelled token. The expected seed states
 * are computed by a small hash inside the test and anchored by one literal value.
 */
#include "TinkerdeskKit/TextPack/TextPackShared.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace tinkerdesk {
namespace {

using Views = std::vector<std::string_view>;

TEST(TextPackLimits, MessageOnlyAboveTheLimit) {
    // Exactly the limit is accepted and one more byte is refused. The message then shows 64 MB for
    // both sizes, because a single byte disappears in the rounding.
    const std::string atLimit(static_cast<std::size_t>(TextPackLimits::maxBytes), 'a');
    EXPECT_EQ(TextPackLimits::tooLargeMessage(atLimit), std::nullopt);
    EXPECT_EQ(TextPackLimits::tooLargeMessage(atLimit + "b"),
              "Input is 64 MB \u2014 the limit for live conversion is 64 MB.");
    EXPECT_EQ(TextPackLimits::tooLargeMessage(""), std::nullopt);
}

TEST(TextPackError, IsItsMessage) {
    const TextPackError error{"Something went wrong."};
    EXPECT_EQ(error.errorDescription(), "Something went wrong.");
    EXPECT_EQ(error, TextPackError{"Something went wrong."});
    EXPECT_NE(error, TextPackError{"Other."});
}

TEST(TextPackStopWords, ListIsTheFixedEnglishSet) {
    const auto& words = TextPackStopWords::english();
    EXPECT_EQ(words.size(), 137u);
    // A set drops repeats, so an equal size proves that no word is listed twice.
    EXPECT_EQ(std::set<std::string_view>(words.begin(), words.end()).size(), 137u);
    EXPECT_EQ(words.front(), "a");
    EXPECT_EQ(words.back(), "that's");
}

TEST(TextPackStopWords, MembershipIgnoresCaseAndApostropheKind) {
    // Letter case and the curly apostrophe U+2019 make no difference, but the whole argument must
    // be the word: "the," with its comma is not a member, so callers have to strip punctuation
    // first.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"the", true},        {"The", true},           {"THE", true},
        {"it's", true},       {"IT\u2019S", true},     {"DON\u2019T", true},
        {"don't", true},      {"the,", false},         {"it\u2019s,", false},
        {"cat", false},       {"", false},             {"yourselves", true},
        {"I", true},          {"themselves", true},    {"thee", false},
    };
    for (const auto& [word, expected] : cases) EXPECT_EQ(TextPackStopWords::contains(word), expected) << word;
}

TEST(TextPackSeededRandom, SeedTextGivesTheDocumentedStates) {
    const std::uint64_t basis = 0xCBF29CE484222325ull;
    // Computes FNV-1a separately, so that expected states for hashed seeds can be written as text.
    // With no bytes it returns the starting value, which is why blank seeds map to basis.
    auto fnv = [](std::string_view text) {
        std::uint64_t h = 0xCBF29CE484222325ull;
        // Reading the bytes as unsigned matters: a negative char would be sign-extended and change
        // the upper bits of the hash.
        for (unsigned char c : text) h = (h ^ c) * 0x100000001B3ull;
        return h;
    };
    // Spaces, tabs and U+3000 around the seed are trimmed but a line feed is not, so "42\n" is
    // hashed as text. Plain digits with an optional plus become the state itself, up to
    // 18446744073709551615; one more no longer fits 64 bits and is hashed. "-0" gives 0, while
    // "-5" is hashed.
    const std::vector<std::pair<std::string, std::uint64_t>> cases = {
        {"", basis},
        {"   ", basis},
        {"\t \u3000", basis},
        {"42", 42},
        {" +42 ", 42},
        {"007", 7},
        {"-0", 0},
        {"0", 0},
        {"18446744073709551615", 18446744073709551615ull},
        {"-5", fnv("-5")},
        {"1e3", fnv("1e3")},
        {"18446744073709551616", fnv("18446744073709551616")},
        {"42\n", fnv("42\n")},
        {"+", fnv("+")},
        {"hello", fnv("hello")},
        {"  hello world\t", fnv("hello world")},
        {"a", 0xAF63DC4C8601EC8Cull},  // FNV-1a 64 of "a"
    };
    for (const auto& [text, state] : cases)
        EXPECT_EQ(TextPackSeededRandom::fromSeedText(text).state, state) << text;
}

TEST(TextPackSeededRandom, NextIsSplitMix64AndCopiesAreIndependent) {
    TextPackSeededRandom zero(0);
    EXPECT_EQ(zero.next(), 0xE220A8397B1DCDAFull);
    EXPECT_EQ(zero.next(), 0x6E789E6AA1B965F4ull);
    EXPECT_EQ(zero.next(), 0x06C45D188009454Full);

    TextPackSeededRandom a(1234);
    TextPackSeededRandom b = a;
    const std::uint64_t first = a.next();
    EXPECT_EQ(b.next(), first);
    // The second draw puts a one step ahead of b, so their states differ only if the copy holds
    // its own state.
    a.next();
    EXPECT_NE(a.state, b.state);
    // SeededGenerator must give the same first number for the same seed, which ties the two
    // generators together.
    SeededGenerator same(1234);
    EXPECT_EQ(same.next(), first);
}

TEST(TextPackPlural, CountsForStatusLines) {
    // Only exactly 1 takes the singular, so 0 and -1 are plural. A third argument replaces the
    // added s, and larger numbers are written without grouping.
    EXPECT_EQ(textPackPlural(1, "line"), "1 line");
    EXPECT_EQ(textPackPlural(0, "line"), "0 lines");
    EXPECT_EQ(textPackPlural(-1, "line"), "-1 lines");
    EXPECT_EQ(textPackPlural(2, "match", "matches"), "2 matches");
    EXPECT_EQ(textPackPlural(1, "match", "matches"), "1 match");
    EXPECT_EQ(textPackPlural(12345, "word"), "12345 words");
}

TEST(TextPackLines, SplitsAtEveryBreakAndDropsTheFinalEmptyPiece) {
    // A break ends a line and does not start a new one at the end of the text: "a\n" would give
    // one line, while "a\n\n" gives "a" and an empty one. In "a\r\r\nb" the first CR stands alone
    // and the second pairs with LF, making a single empty line between a and b.
    const std::vector<std::pair<std::string, Views>> cases = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"a\nb\n", {"a", "b"}},
        {"a\n\n", {"a", ""}},
        {"\n\n", {"", ""}},
        {"\n", {""}},
        {"\r\n", {""}},
        {"\nx", {"", "x"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"a\u2028b\fc\vd", {"a\u2028b\fc\vd"}},  // only LF, CR LF and CR break lines
    };
    for (const auto& [text, lines] : cases) EXPECT_EQ(textPackLines(text), lines) << text;
}

// The breaks are found sixteen bytes at a time: each kind of break at every
// place in and across those blocks, a CR LF split between two of them
// among them, and at the text's end.
TEST(TextPackLines, BreaksAtEveryPlaceAgainstTheBlocks) {
    const struct {
        std::string_view lineBreak;
        std::size_t pieces;  // how many lines one break between a and b makes
    } breaks[] = {{"\n", 2}, {"\r", 2}, {"\r\n", 2}, {"\r\r\n", 3}, {"\n\r", 3}};
    for (const auto& [lineBreak, pieces] : breaks) {
        // Offsets 0 to 34 pass two block boundaries. At 15 the CR of a CR LF is the last byte of
        // the first block and its LF the first of the second.
        for (std::size_t at = 0; at <= 34; ++at) {
            // Ends the text right at the break, one byte after it, or far enough on to need more
            // than another block.
            for (const std::size_t after : {std::size_t{0}, std::size_t{1}, std::size_t{20}}) {
                // Named strings, because want keeps views into them until the comparison.
                const std::string a(at, 'a'), b(after, 'b');
                const std::string text = a + std::string(lineBreak) + b;
                // The piece before the break counts even when it is empty, at offset 0, but an
                // empty piece after the break is dropped.
                Views want = {a};
                if (pieces == 3) want.push_back("");
                if (!b.empty()) want.push_back(b);
                // PrintToString writes the break in escaped form, so a failure shows which one it
                // was.
                EXPECT_EQ(textPackLines(text), want) << at << " " << after << " " << testing::PrintToString(lineBreak);
            }
        }
    }
}

TEST(TextPackLines, BreakStyleAndFinalBreak) {
    // The first break decides the style for mixed text, and LF is the answer when there is none.
    EXPECT_EQ(textPackLineBreak("x\r\ny\nz"), "\r\n");
    EXPECT_EQ(textPackLineBreak("x"), "\n");
    EXPECT_EQ(textPackLineBreak(""), "\n");
    EXPECT_EQ(textPackLineBreak("x\ry\r\n"), "\r");
    EXPECT_EQ(textPackLineBreak("x\r"), "\r");
    EXPECT_EQ(textPackLineBreak("x\ny\r\n"), "\n");

    EXPECT_FALSE(textPackEndsWithLineBreak(""));
    EXPECT_FALSE(textPackEndsWithLineBreak("a"));
    EXPECT_TRUE(textPackEndsWithLineBreak("a\n"));
    EXPECT_TRUE(textPackEndsWithLineBreak("a\r\n"));
    EXPECT_TRUE(textPackEndsWithLineBreak("a\r"));
    EXPECT_FALSE(textPackEndsWithLineBreak("a\u2028"));
}

TEST(TextPackUnescape, ReadsTheFiveEscapesOnly) {
    // The escapes are \t, \n, \r, \0 and a doubled backslash; other pairs and a lone final
    // backslash stay as they are. Reading goes left to right, so two backslashes and an n give one
    // backslash and an n, not a line break.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain", "plain"},
        {"a\\tb", "a\tb"},
        {"\\n\\r\\t", "\n\r\t"},
        {"x\\0y", std::string("x\0y", 3)},
        {"C:\\path\\", "C:\\path\\"},
        {"\\\\n", "\\n"},
        {"\\q", "\\q"},
        {"\\u0041", "\\u0041"},
        {"\\", "\\"},
        {"\\\\", "\\"},
        {"\\\\\\", "\\\\"},
        {"\\n\u0308", "\\n\u0308"},    // "n" with a mark is another character
        {"\\\u0308n", "\\\u0308n"},    // so is a backslash with one
        {"", ""},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(textPackUnescape(text), expected) << text;
}

// Copies each view into an owned string, so the list can be compared after the scan has ended.
std::vector<std::string> wordsOf(std::string_view text) {
    std::vector<std::string> words;
    textPackForEachWord(text, nullptr, [&](std::string_view w) { words.emplace_back(w); });
    return words;
}

TEST(TextPackForEachWord, ScansWordsWithJoinersAndNumberPunctuation) {
    using Words = std::vector<std::string>;
    // A joiner counts only with word characters on both sides, so "rock- solid" loses its hyphen.
    // Full stops and commas join only digits: "v2.0" stays whole, while "a.1" and "3.x" split. The
    // malformed-byte input is written as two literals because b would otherwise be read as part of
    // the hex escape.
    const std::vector<std::pair<std::string, Words>> cases = {
        {"Don't stop\u2014rock-solid 3.14, 1,000 U.S.A.",
         {"Don't", "stop", "rock-solid", "3.14", "1,000", "U", "S", "A"}},
        {"snake_case", {"snake_case"}},
        {"cafe\u0301 au lait", {"cafe\u0301", "au", "lait"}},
        {"e-mail don\u2019t non\u2010stop non\u2011stop", {"e-mail", "don\u2019t", "non\u2010stop", "non\u2011stop"}},
        {"rock- solid", {"rock", "solid"}},
        {"dogs' toys", {"dogs", "toys"}},
        {"end.", {"end"}},
        {"1.2.3 1,000,000", {"1.2.3", "1,000,000"}},
        {"v2.0 a.1", {"v2.0", "a", "1"}},
        {"3.x", {"3", "x"}},
        {"--a--", {"a"}},
        {"a'", {"a"}},
        {"\u00BD.5", {"\u00BD.5"}},                          // ½ has a numeric type
        {"\u0915\u093E\u0930", {"\u0915\u093E\u0930"}},      // Devanagari with a spacing vowel sign
        {"x\u20DDy", {"x\u20DDy"}},                          // enclosing mark stays inside
        {"\u00B2", {"\u00B2"}},                              // No
        {"\u0660\u0661", {"\u0660\u0661"}},                  // Arabic-Indic digits
        {"\U0001F600 smile", {"smile"}},
        {"", {}},
        {"... ---", {}},
        {"a\xFF" "b", {"a", "b"}},                           // malformed bytes separate
    };
    for (const auto& [text, words] : cases) EXPECT_EQ(wordsOf(text), words) << text;
}

TEST(TextPackForEachWord, StopsWhenTheBodySaysSo) {
    std::vector<std::string> seen;
    textPackForEachWord("one two three", nullptr, [&](std::string_view w) {
        seen.emplace_back(w);
        // Returning false ends the scan after the current word; callbacks that return nothing, as
        // in wordsOf, let it run to the end.
        return false;
    });
    EXPECT_EQ(seen, std::vector<std::string>{"one"});
}

TEST(TextPackForEachWord, CancelledTokenStopsAtTheNextPoll) {
    CancellationToken token;
    token.cancel();
    // Below 65,536 scalars the token is never read.
    std::size_t count = 0;
    textPackForEachWord("a b c", &token, [&](std::string_view) { ++count; });
    EXPECT_EQ(count, 3u);

    // A single word of 70,000 letters: the poll before scalar 65,536 ends the
    // scan and the word under way is not passed on.
    const std::string longWord(70'000, 'x');
    // Still 3 from the short text, so it must be cleared for the next check to mean anything.
    count = 0;
    textPackForEachWord(longWord + " tail", &token, [&](std::string_view) { ++count; });
    EXPECT_EQ(count, 0u);
    // The same text without a token gives both words, so the zero above is due to cancellation and
    // not to the word's length.
    textPackForEachWord(longWord + " tail", nullptr, [&](std::string_view) { ++count; });
    EXPECT_EQ(count, 2u);
}

}  // namespace
}  // namespace tinkerdesk
