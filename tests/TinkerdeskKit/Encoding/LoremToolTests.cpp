/*
 * Checks the placeholder text generator by taking its output apart again and counting the pieces.
 * Most tests go through a helper that builds a new seeded generator for each call, so their text
 * is fixed and exact counts and strings can be compared. Paragraphs are cut at blank lines,
 * sentences at a period with a space, and words at single spaces, so a doubled or stray separator
 * shows up as a wrong count. The calls that pass no generator are checked just for properties that
 * hold whatever is drawn.
 */
#include "TinkerdeskKit/Encoding/LoremTool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace tinkerdesk {
namespace {

// Keeps empty pieces, so n separators give n + 1 parts and an empty text gives one empty part. The
// separator must not be empty: the search position would then never advance.
std::vector<std::string> split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    for (;;) {
        const std::size_t next = text.find(separator, at);
        parts.push_back(text.substr(at, next == std::string::npos ? std::string::npos : next - at));
        if (next == std::string::npos) return parts;
        at = next + separator.size();
    }
}

// Sentences end with ". " between them, and only there.
std::vector<std::string> sentencesOf(const std::string& text) {
    std::vector<std::string> sentences = split(text, ". ");
    // The split swallows the period of each sentence but the last, whose period has no space after
    // it: "A b. C d." is cut into "A b" and "C d.", and the first gets its period back.
    for (std::size_t i = 0; i + 1 < sentences.size(); ++i) sentences[i] += '.';
    return sentences;
}

std::string seeded(LoremUnit unit, std::int64_t count, bool startWithLorem, std::uint64_t seed) {
    SeededGenerator generator(seed);
    return LoremTool::generate(unit, count, startWithLorem, generator);
}

TEST(LoremTool, RawValuesAndWordList) {
    EXPECT_EQ(rawValue(LoremUnit::paragraphs), "Paragraphs");
    EXPECT_EQ(rawValue(LoremUnit::sentences), "Sentences");
    EXPECT_EQ(rawValue(LoremUnit::words), "Words");
    EXPECT_EQ(loremUnitFromRawValue("Words"), LoremUnit::words);
    const auto& words = LoremTool::words();
    ASSERT_EQ(words.size(), 153u);
    EXPECT_TRUE(std::is_sorted(words.begin(), words.end()));
    // The set drops equal entries, so an equal size means no word occurs twice.
    EXPECT_EQ(std::set<std::string_view>(words.begin(), words.end()).size(), 153u);
    EXPECT_EQ(words.front(), "a");
    EXPECT_EQ(words.back(), "vulputate");
}

TEST(LoremTool, CountsAreClamped) {
    for (const LoremUnit unit : allLoremUnits) {
        // No opening is forced in: a count of zero gives an empty text even when the classic start
        // is asked for.
        EXPECT_EQ(LoremTool::generate(unit, 0, true), "");
        EXPECT_EQ(LoremTool::generate(unit, -5, false), "");
    }
    EXPECT_EQ(split(seeded(LoremUnit::words, 5000, false, 1), " ").size(), 1000u);
    EXPECT_EQ(sentencesOf(seeded(LoremUnit::sentences, 5000, false, 2)).size(), 1000u);
    EXPECT_EQ(split(seeded(LoremUnit::paragraphs, 5000, false, 3), "\n\n").size(), 1000u);
}

TEST(LoremTool, ClassicOpening) {
    // Word mode cuts the opening to the count and leaves out the comma that sentence mode keeps
    // after "amet".
    EXPECT_EQ(seeded(LoremUnit::words, 3, true, 1), "Lorem ipsum dolor");
    EXPECT_EQ(seeded(LoremUnit::words, 8, true, 1), "Lorem ipsum dolor sit amet consectetur adipiscing elit");
    const std::string ten = seeded(LoremUnit::words, 10, true, 1);
    ASSERT_TRUE(ten.starts_with("Lorem ipsum dolor sit amet consectetur adipiscing elit "));
    const auto words = split(ten, " ");
    ASSERT_EQ(words.size(), 10u);
    // Words 0 to 7 are the opening, so 8 and 9 are the drawn ones. The binary search relies on the
    // sorted order checked in the first test.
    for (std::size_t i = 8; i < 10; ++i)
        EXPECT_TRUE(std::binary_search(LoremTool::words().begin(), LoremTool::words().end(), words[i])) << words[i];

    EXPECT_EQ(seeded(LoremUnit::sentences, 1, true, 4), "Lorem ipsum dolor sit amet, consectetur adipiscing elit.");
    EXPECT_EQ(LoremTool::classicOpening, "Lorem ipsum dolor sit amet, consectetur adipiscing elit");

    const auto paragraphs = split(seeded(LoremUnit::paragraphs, 2, true, 5), "\n\n");
    ASSERT_EQ(paragraphs.size(), 2u);
    const auto first = sentencesOf(paragraphs[0]);
    EXPECT_EQ(first[0], "Lorem ipsum dolor sit amet, consectetur adipiscing elit.");
    // The opening counts as one of the four to seven sentences of its paragraph.
    EXPECT_GE(first.size(), 4u);
    EXPECT_LE(first.size(), 7u);
    EXPECT_EQ(paragraphs[1].find("Lorem ipsum"), std::string::npos);
    EXPECT_EQ(paragraphs[1].find('\n'), std::string::npos);
}

TEST(LoremTool, RandomSentencesKeepTheirShape) {
    const std::string text = seeded(LoremUnit::sentences, 400, false, 77);
    std::set<std::size_t> lengths;
    bool sawComma = false;
    for (const std::string& sentence : sentencesOf(text)) {
        // Stops here on an empty piece, before the first character is read below.
        ASSERT_TRUE(sentence.size() > 1 && sentence.back() == '.') << sentence;
        EXPECT_EQ(std::count(sentence.begin(), sentence.end(), '.'), 1) << sentence;
        EXPECT_TRUE(sentence[0] >= 'A' && sentence[0] <= 'Z') << sentence;
        // The period is taken off so that the last word is bare; a comma stays attached to the
        // word before it.
        const auto words = split(sentence.substr(0, sentence.size() - 1), " ");
        lengths.insert(words.size());
        ASSERT_GE(words.size(), 6u) << sentence;
        ASSERT_LE(words.size(), 14u) << sentence;
        int commas = 0;
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (!words[i].ends_with(',')) continue;
            ++commas;
            // A comma has at least four words up to and including its own, and at least three
            // after it. With nine words that leaves indexes 3, 4 and 5. The subtraction below
            // can't wrap, since at least six words were asserted.
            EXPECT_GE(i, 3u) << sentence;
            EXPECT_LT(i, words.size() - 3) << sentence;
        }
        EXPECT_LE(commas, 1) << sentence;
        if (words.size() < 9) {
            EXPECT_EQ(commas, 0) << sentence;
        }
        sawComma = sawComma || commas > 0;
    }
    EXPECT_EQ(lengths.size(), 9u);  // every length from 6 to 14 turns up
    EXPECT_TRUE(sawComma);
}

TEST(LoremTool, SeededGeneratorRepeats) {
    SeededGenerator zero(0);
    // Pins the actual output for one seed. The comparisons below would still pass if the
    // arithmetic changed, as long as it stayed repeatable.
    EXPECT_EQ(zero.next(), 0xE220A8397B1DCDAFull);
    for (const LoremUnit unit : allLoremUnits) {
        EXPECT_EQ(seeded(unit, 3, false, 42), seeded(unit, 3, false, 42));
        EXPECT_NE(seeded(unit, 3, false, 42), seeded(unit, 3, false, 43));
    }
    // Without a generator the text can't be predicted, so just the count and the bare lowercase
    // form are checked.
    const std::string words = LoremTool::generate(LoremUnit::words, 20, false);
    EXPECT_EQ(split(words, " ").size(), 20u);
    EXPECT_EQ(words.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ,."), std::string::npos);
}

}  // namespace
}  // namespace tinkerdesk
