/*
 * Converts between integers and Roman numerals in both directions, including overlined letters
 * that stand for thousands. convert() works out the direction from the input and reports it in
 * fromNumber, and either way fills in both the value and the standard spelling. A refusal carries
 * a message and, where they apply, a position and a suggested numeral. The last test bypasses
 * convert() and feeds the result of toRoman straight into fromRoman.
 */
#include "TinkerdeskKit/Misc/RomanNumerals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tinkerdesk {
namespace {

// The combining overline, which follows the letter it marks.
const std::string bar = "\u0305";

// Puts a bar after each char, so it suits ASCII letters only; a multi-byte character would be torn
// apart. over("IV") is I, bar, V, bar, which means 4000.
std::string over(std::string_view letters) {
    std::string out;
    for (char c : letters) out += std::string(1, c) + bar;
    return out;
}

// Input may be lower case or use the macron U+0304, but the roman field comes back in capitals
// with U+0305. 3999999 splits into 3999 thousands, all overlined, and 999 in plain letters.
TEST(RomanNumerals, ConvertsNumbersAndNumeralsBothWays) {
    struct Row {
        std::string input;
        std::int64_t value;
        std::string roman;
        bool fromNumber;
    };
    const std::vector<Row> rows = {
        {"2024", 2024, "MMXXIV", true},
        {"mmxxiv", 2024, "MMXXIV", false},
        {" 1,994 ", 1994, "MCMXCIV", true},
        {"1_994", 1994, "MCMXCIV", true},
        {"1'994", 1994, "MCMXCIV", true},
        {"3999", 3999, "MMMCMXCIX", true},
        {"1", 1, "I", true},
        {"4000", 4000, over("IV"), true},
        {"5001", 5001, over("V") + "I", true},
        {"3999999", 3999999, over("MMMCMXCIX") + "CMXCIX", true},
        {over("IV"), 4000, over("IV"), false},
        {"I\u0304V\u0304", 4000, over("IV"), false},
        {"v\u0304i", 5001, over("V") + "I", false},
    };
    for (const Row& row : rows) {
        Expected<RomanNumeralResult, RomanNumeralError> r = RomanNumerals::convert(row.input);
        ASSERT_TRUE(r.has_value()) << row.input << ": " << r.error().message;
        EXPECT_EQ(r->value, row.value) << row.input;
        EXPECT_EQ(r->roman, row.roman) << row.input;
        EXPECT_EQ(r->fromNumber, row.fromNumber) << row.input;
        // The note goes with the value and not with the direction, so it starts at 4000 both ways;
        // only its wording differs, as the last two checks show.
        EXPECT_EQ(r->note.has_value(), row.value >= 4000) << row.input;
    }
    // A subtractive pair is one part with one value: 1994 is 1000 + 900 + 90 + 4, never C and M
    // apart.
    EXPECT_EQ(RomanNumerals::convert("2024")->breakdown(), "M (1000) + M (1000) + X (10) + X (10) + IV (4)");
    EXPECT_EQ(RomanNumerals::convert("1994")->breakdown(), "M (1000) + CM (900) + XC (90) + IV (4)");
    EXPECT_EQ(RomanNumerals::convert("4000")->parts, (std::vector<RomanNumeralPart>{{over("IV"), 4000}}));
    EXPECT_EQ(RomanNumerals::convert("5001")->parts,
              (std::vector<RomanNumeralPart>{{over("V"), 5000}, {"I", 1}}));
    EXPECT_EQ(RomanNumerals::convert("4000")->note, "Above 3999 a bar over a letter (vinculum) multiplies it by 1,000");
    EXPECT_EQ(RomanNumerals::convert(over("IV"))->note, "Overlined letters are × 1,000");
}

// Positions count from 1 and are left out when no single letter is to blame. The suggestion is the
// standard spelling of what the letters add up to, a smaller letter before a larger one being
// subtracted: IIX is 1 - 1 + 10 = 10, so X, and IL is 50 - 1 = 49, so XLIX. The smallest 64-bit
// integer is still refused as negative, so the sign must be tested without negating the value,
// which would overflow.
TEST(RomanNumerals, RefusesWithMessagePositionAndSuggestion) {
    struct Row {
        std::string input;
        std::string message;
        std::optional<std::int64_t> position;
        std::optional<std::string> suggestion;
    };
    const std::vector<Row> rows = {
        {"0", "Roman numerals have no zero (the Romans wrote “nulla”)", {}, {}},
        {"-5", "Roman numerals have no negative numbers", {}, {}},
        {"4000000", "Too large: the vinculum (overline) notation goes up to 3,999,999", {}, {}},
        {"12abc", "“12abc” isn’t a whole number", {}, {}},
        {"99999999999999999999", "“99999999999999999999” isn’t a whole number", {}, {}},
        {"-9223372036854775808", "Roman numerals have no negative numbers", {}, {}},
        {"-", "“-” isn’t a whole number", {}, {}},
        {" \n", "Enter a Roman numeral or a number", {}, {}},
        {"IIII", "“I” repeats more than three times (position 4)", 4, "IV"},
        {"VV", "“V” never repeats (position 2)", 2, "X"},
        {"IL", "“I” can’t come before “L” (position 1); only IV, IX, XL, XC, CD and CM subtract", 1, "XLIX"},
        {"IIX", "Letters are out of order — the standard form of 10 is X", {}, "X"},
        {"MMMM", "“M” repeats more than three times (position 4)", 4, over("IV")},
        {"MMMCMM", "Out of range for standard numerals (1–3999)", {}, {}},
        {"ABC", "“A” at position 1 isn’t a Roman numeral letter (I V X L C D M)", 1, {}},
        {"M M", "“ ” at position 2 isn’t a Roman numeral letter (I V X L C D M)", 2, {}},
        {"I" + bar, "Non-standard vinculum numeral", {}, "M"},
        {"V" + bar + "M", "Non-standard vinculum numeral", {}, over("VI")},
        {"XI" + bar, "Overlined (× 1000) letters must come first (position 2)", 2, {}},
        // A macron counts like an overline, and the letter with its mark is one
        // position; the suggestion is the group's own sum.
        {"V\u0304V\u0304", "“V” never repeats (position 2)", 2, "X"},
    };
    for (const Row& row : rows) {
        Expected<RomanNumeralResult, RomanNumeralError> r = RomanNumerals::convert(row.input);
        ASSERT_FALSE(r.has_value()) << row.input;
        EXPECT_EQ(r.error().message, row.message) << row.input;
        EXPECT_EQ(r.error().position, row.position) << row.input;
        EXPECT_EQ(r.error().suggestion, row.suggestion) << row.input;
    }
}

TEST(RomanNumerals, EveryValueRoundTrips) {
    // Checks each value below 5000, then samples in steps of 997. That step is no divisor of 1000,
    // so the plain letters after the overlined ones keep changing along with the thousands.
    for (std::int64_t n = 1; n <= RomanNumerals::vinculumMax; n += n < 5000 ? 1 : 997) {
        Expected<std::string, RomanNumeralError> roman = RomanNumerals::toRoman(n);
        ASSERT_TRUE(roman.has_value()) << n;
        EXPECT_EQ(RomanNumerals::fromRoman(*roman).value(), n) << *roman;
    }
}

}  // namespace
}  // namespace tinkerdesk
