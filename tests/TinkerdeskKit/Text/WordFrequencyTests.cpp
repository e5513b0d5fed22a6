/*
 * Checks the tables WordFrequency builds from words and from letters: which items are counted, how
 * they are merged, and how rows are ordered, ranked and given percentages. Most comparisons go
 * through countsOf, which reduces a table to its items and counts. Further tests show how far a
 * count gets when its token is already cancelled, and the exact CSV text made from rows.
 */
#include "TinkerdeskKit/Text/WordFrequency.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tinkerdesk {
namespace {

using Counts = std::vector<std::pair<std::string, std::int64_t>>;

// Keeps the order of the rows, so comparing the result also checks the sorting. Percent and rank
// are left out and have a test of their own.
Counts countsOf(const FrequencyTable& table) {
    Counts counts;
    for (const auto& row : table.rows) counts.emplace_back(row.item, row.count);
    return counts;
}

// The inputs stand in the argument order of WordFrequency::words. Rows are filled by position, so
// the three bools are easy to mix up.
struct WordsCase {
    std::string text;
    bool caseFold = false;
    bool ignoreStopWords = false;
    std::int64_t minLength = 1;
    bool ignoreNumbers = false;
    Counts expected;
};

// Rows go by falling count, then by code point, which puts "Zebra" (Z is U+005A) before "apple" (a
// is U+0061). Folding case also turns the curly apostrophe into a straight one, so both spellings
// of "don't" meet; without folding they stay apart, yet both are still recognised as stop words.
TEST(WordFrequencyWords, CountsAndFilters) {
    // ignoreNumbers drops "1,000", "3.14" and "2024" but keeps words that merely contain digits,
    // such as "v2" and "3rd". A minimum length of 0 or -3 filters nothing, just like 1.
    // Canonically equivalent spellings share a row, shown in the spelling met first.
    const std::vector<WordsCase> cases = {
        {"the cat and the hat", false, false, 1, false, {{"the", 2}, {"and", 1}, {"cat", 1}, {"hat", 1}}},
        {"the cat and the hat", false, true, 1, false, {{"cat", 1}, {"hat", 1}}},
        {"Apple apple APPLE", false, false, 1, false, {{"APPLE", 1}, {"Apple", 1}, {"apple", 1}}},
        {"Apple apple APPLE", true, false, 1, false, {{"apple", 3}}},
        {"Don\u2019t don't", true, false, 1, false, {{"don't", 2}}},
        {"Don\u2019t don't", false, false, 1, false, {{"Don\u2019t", 1}, {"don't", 1}}},
        {"Don\u2019t don't", false, true, 1, false, {}},
        {"Don\u2019t don't", true, true, 1, false, {}},
        {"1,000 3.14 2024 v2", false, false, 1, true, {{"v2", 1}}},
        {"3rd 42", false, false, 1, true, {{"3rd", 1}}},
        {"cat caf\u00E9s cafe\u0301s", false, false, 4, false, {{"caf\u00E9s", 2}}},  // equivalent spellings meet
        {"a bb ccc", false, false, 0, false, {{"a", 1}, {"bb", 1}, {"ccc", 1}}},
        {"a bb ccc", false, false, -3, false, {{"a", 1}, {"bb", 1}, {"ccc", 1}}},
        {"Zebra apple", false, false, 1, false, {{"Zebra", 1}, {"apple", 1}}},          // code-point order
        {"\u00C9T\u00C9 \u00E9t\u00E9", true, false, 1, false, {{"\u00E9t\u00E9", 2}}},
        {"The THE the", false, true, 1, false, {}},                                     // stop words in any case
        {"", false, false, 1, false, {}},
        {"... !!!", true, true, 3, true, {}},
    };
    for (const auto& c : cases) {
        const FrequencyTable table =
            WordFrequency::words(c.text, c.caseFold, c.ignoreStopWords, c.minLength, c.ignoreNumbers);
        EXPECT_EQ(countsOf(table), c.expected) << c.text;
        // The total covers the words that passed the filters, not all the words in the text.
        std::int64_t sum = 0;
        for (const auto& row : table.rows) sum += row.count;
        EXPECT_EQ(table.total, sum) << c.text;
    }
}

TEST(WordFrequencyWords, RanksAndPercents) {
    const FrequencyTable table = WordFrequency::words("the cat and the hat", false, false, 1, false);
    // ASSERT stops the test here, because the loop below indexes rows by position.
    ASSERT_EQ(table.rows.size(), 4u);
    EXPECT_EQ(table.total, 5);
    EXPECT_EQ(table.distinct(), 4);
    // Two of five words make 40 percent. Ranks are positions, so the three words tied at one count
    // still get 2, 3 and 4.
    const std::vector<std::tuple<std::string, std::int64_t, double, std::int64_t>> rows = {
        {"the", 2, 40.0, 1}, {"and", 1, 20.0, 2}, {"cat", 1, 20.0, 3}, {"hat", 1, 20.0, 4}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(table.rows[i].item, std::get<0>(rows[i]));
        EXPECT_EQ(table.rows[i].count, std::get<1>(rows[i]));
        EXPECT_DOUBLE_EQ(table.rows[i].percent, std::get<2>(rows[i]));
        EXPECT_EQ(table.rows[i].rank, std::get<3>(rows[i]));
    }
    // Percentages are taken from the filtered total: with "the" and "and" gone, each remaining
    // word is 1 of 2.
    const FrequencyTable stops = WordFrequency::words("the cat and the hat", false, true, 1, false);
    EXPECT_EQ(stops.total, 2);
    EXPECT_DOUBLE_EQ(stops.rows[0].percent, 50.0);
    EXPECT_DOUBLE_EQ(stops.rows[1].percent, 50.0);
}

TEST(WordFrequencyWords, EmptyTextIsTheEmptyTable) {
    EXPECT_EQ(WordFrequency::words("", true, true, 1, true), FrequencyTable::empty());
    EXPECT_EQ(FrequencyTable::empty().distinct(), 0);
    EXPECT_EQ(FrequencyTable::empty().total, 0);
}

// "Hello, World" has 10 letters, and the digits of 42 bring the total to 12. At equal counts
// digits come before letters, again by code point.
TEST(WordFrequencyLetters, CountsLettersAndOptionallyDigits) {
    EXPECT_EQ(countsOf(WordFrequency::letters("Hello, World 42", true, false)),
              (Counts{{"l", 3}, {"o", 2}, {"d", 1}, {"e", 1}, {"h", 1}, {"r", 1}, {"w", 1}}));
    const FrequencyTable withDigits = WordFrequency::letters("Hello, World 42", true, true);
    EXPECT_EQ(countsOf(withDigits),
              (Counts{{"l", 3}, {"o", 2}, {"2", 1}, {"4", 1}, {"d", 1}, {"e", 1}, {"h", 1}, {"r", 1}, {"w", 1}}));
    EXPECT_EQ(withDigits.total, 12);
    EXPECT_EQ(WordFrequency::letters("Hello, World 42", true, false).total, 10);
    EXPECT_EQ(countsOf(WordFrequency::letters("aA", false, false)), (Counts{{"A", 1}, {"a", 1}}));
    // Both spellings of the accented letter and its capital form one item. In the next check,
    // lowercasing U+0130 gives two scalars that are still counted as a single character.
    EXPECT_EQ(countsOf(WordFrequency::letters("e\u0301\u00E9\u00C9", true, false)), (Counts{{"e\u0301", 3}}));
    EXPECT_EQ(countsOf(WordFrequency::letters("\u0130", true, false)), (Counts{{"i\u0307", 1}}));
    EXPECT_EQ(countsOf(WordFrequency::letters("\u00BD x", false, true)), (Counts{{"x", 1}, {"\u00BD", 1}}));
    EXPECT_EQ(WordFrequency::letters("", true, true), FrequencyTable::empty());
}

TEST(WordFrequencyCancellation, StopsWithWhatWasCounted) {
    CancellationToken token;
    // Cancelling before the call does not mean nothing is counted: the token is only polled now
    // and then, so the result shows where the first effective poll falls.
    token.cancel();
    std::string text;
    for (int i = 0; i < 20'000; ++i) text += "ab ";  // 60,000 characters
    text += std::string(10'000, 'z');
    // Letters: the poll after character 65,536 ends the walk inside the z
    // run, with that character counted.
    const FrequencyTable letters = WordFrequency::letters(text, false, false, &token);
    // The "ab " run fills 60,000 characters, 40,000 of them letters, which leaves 5,536 of the z
    // run before the stop.
    EXPECT_EQ(letters.total, 40'000 + 5'536);
    EXPECT_EQ(WordFrequency::letters(text, false, false).total, 50'000);
    // Words: the scanner stops inside the long word, which is not counted.
    const FrequencyTable words = WordFrequency::words(text, false, false, 1, false, &token);
    EXPECT_EQ(countsOf(words), (Counts{{"ab", 20'000}}));
}

TEST(WordFrequencyCancellation, LettersStopAfterTheCharacterThatWrapsTheCounter) {
    CancellationToken token;
    token.cancel();
    // These letters take one, two and three bytes in UTF-8. The same total for each shows that
    // polling goes by characters, not bytes.
    for (const std::string_view letter : {"a", "\u00E9", "\u4E2D"}) {
        std::string text;
        for (int i = 0; i < 70'000; ++i) text += letter;
        EXPECT_EQ(WordFrequency::letters(text, false, false, &token).total, 65'536) << letter;
    }
}

TEST(WordFrequencyCSV, QuotesAndTwoDecimals) {
    // Rows are written as given, without sorting or recomputing percent. A comma, quote, line feed
    // or carriage return in the item causes quoting, and inner quotes are doubled.
    const std::vector<FrequencyRow> rows = {
        {"plain", 1, 100.0 / 3.0, 1},
        {"a,b", 2, 50.0, 2},
        {"say \"hi\"", 3, 0.005, 3},
        {"line\nbreak", 4, 2.675, 4},
        {"cr\rhere", 5, 0, 5},
    };
    EXPECT_EQ(WordFrequency::csv(rows, "word"),
              "word,count,percent\n"
              "plain,1,33.33\n"
              "\"a,b\",2,50.00\n"
              "\"say \"\"hi\"\"\",3,0.01\n"
              "\"line\nbreak\",4,2.67\n"  // %.2f rounds the binary value 2.67499…

              "\"cr\rhere\",5,0.00");
    EXPECT_EQ(WordFrequency::csv({}, "word"), "word,count,percent");
    // The column title is written as it is, without the quoting that items get.
    EXPECT_EQ(WordFrequency::csv({}, "a \"b\""), "a \"b\",count,percent");
}

TEST(FrequencyRow, HashFollowsEquality) {
    const FrequencyRow a{"x", 1, 10.0, 1};
    FrequencyRow b = a;
    EXPECT_EQ(std::hash<FrequencyRow>{}(a), std::hash<FrequencyRow>{}(b));
    // Rank takes part in equality. Only the values are compared here, since unequal rows may still
    // share a hash.
    b.rank = 2;
    EXPECT_NE(a, b);
}

}  // namespace
}  // namespace tinkerdesk
