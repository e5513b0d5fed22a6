/*
 * Drives dice rolls, integer and decimal draws, coin flips, list picks and team splits with
 * generators seeded by constants, so a run can be repeated. Apart from the generator's own first
 * output, the checks look at ranges, counts, sums and messages and not at the numbers drawn, which
 * leaves the drawing method free to change. Refusals come back as values carrying a message, and
 * the exact wording is compared.
 */
#include "TinkerdeskKit/Misc/RandomPicker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace tinkerdesk {
namespace {

// The constant is the first output of SplitMix64 for seed 0, so any change to the mixing steps or
// the increment shows here.
TEST(RandomPickerSeededGenerator, IsSplitMix64) {
    RandomPickerSeededGenerator a(0), b(0);
    EXPECT_EQ(a.next(), 0xE220A8397B1DCDAFull);
    // Drops the value that a has already given, so that the loop compares the second to eleventh
    // outputs of two generators with one seed.
    b.next();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.next(), b.next());
}

// Minimum and maximum follow from the notation alone and are compared exactly. "4d6kh3 + 2" counts
// three dice, so 3 + 2 = 5 up to 18 + 2 = 20. "d20 - 1d4" pairs the lowest of one with the highest
// of the other: 1 - 4 = -3 up to 20 - 1 = 19. Blanks, a capital D and the U+2212 minus are
// accepted, and "d%" has 100 sides.
TEST(RandomPickerDice, RollsEveryNotationItAccepts) {
    struct Row {
        std::string_view notation;
        // Counts dice terms only; a plain number goes into the modifier, so "2d6+3" has one term
        // and "d20 - 1d4" two.
        std::size_t terms;
        std::int64_t modifier, minimum, maximum;
    };
    const std::vector<Row> rows = {
        {"2d6+3", 1, 3, 5, 15},      {"2d6 + 3", 1, 3, 5, 15},    {"2D6 +3", 1, 3, 5, 15},
        {"2d6 \u2212 3", 1, -3, -1, 9}, {"d%", 1, 0, 1, 100},       {"d20", 1, 0, 1, 20},
        {"4d6kh3 + 2", 1, 2, 5, 20},  {"4d6kl1", 1, 0, 1, 6},       {"d20 - 1d4", 2, 0, -3, 19},
        {"-d6", 1, 0, -6, -1},        {"d6+1000000", 1, 1000000, 1000001, 1000006},
        {"  3d4k2\t", 1, 0, 2, 8},
    };
    RandomPickerSeededGenerator random(42);
    for (const Row& row : rows) {
        Expected<RandomDiceRoll, RandomPickerError> roll = RandomPicker::roll(row.notation, random);
        ASSERT_TRUE(roll.has_value()) << row.notation << ": " << roll.error().message;
        EXPECT_EQ(roll->terms.size(), row.terms) << row.notation;
        EXPECT_EQ(roll->modifier, row.modifier) << row.notation;
        EXPECT_EQ(roll->minimum, row.minimum) << row.notation;
        EXPECT_EQ(roll->maximum, row.maximum) << row.notation;
        EXPECT_GE(roll->total, roll->minimum) << row.notation;
        EXPECT_LE(roll->total, roll->maximum) << row.notation;
        // Rebuilds the total by adding alone, which works because subtotal() already carries the
        // sign of a subtracted term.
        std::int64_t total = roll->modifier;
        for (const RandomDiceTerm& term : roll->terms) {
            total += term.subtotal();
            // Faces are kept as rolled, from 1 up, even in a subtracted term such as "-d6"; only
            // the subtotal is negative.
            for (std::int64_t die : term.rolls) EXPECT_TRUE(die >= 1 && die <= term.sides) << row.notation;
        }
        EXPECT_EQ(roll->total, total) << row.notation;
        // The closing total is written as to_string gives it, so a negative one has an ASCII
        // hyphen, unlike the U+2212 that opens the detail of "-d6".
        EXPECT_TRUE(roll->detail.ends_with(" = " + std::to_string(roll->total))) << roll->detail;
    }
}

TEST(RandomPickerDice, DetailAndKeptDice) {
    RandomPickerSeededGenerator random(7);
    const RandomDiceRoll keep = RandomPicker::roll("4d6kh3 + 2", random).value();
    const RandomDiceTerm& term = keep.terms[0];
    std::vector<std::int64_t> sorted = term.rolls;
    std::sort(sorted.begin(), sorted.end());
    // Kept dice are expected in ascending order, not in the order rolled: rolls of 5, 2, 6, 3 with
    // kh3 keep 3, 5, 6. Skipping the first sorted element drops the lowest of the four.
    EXPECT_EQ(term.kept, std::vector<std::int64_t>(sorted.begin() + 1, sorted.end()));
    EXPECT_EQ(term.keep, 3);
    // Repeats the detail's own list format, a comma and a blank between dice, so the whole line
    // can be compared.
    const auto list = [](const std::vector<std::int64_t>& v) {
        std::string out;
        for (std::size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + std::to_string(v[i]);
        return out;
    };
    EXPECT_EQ(keep.detail, "[" + list(term.rolls) + "] keep " + list(term.kept) + " + 2 = " + std::to_string(keep.total));

    const RandomDiceRoll negative = RandomPicker::roll("-d6", random).value();
    EXPECT_TRUE(negative.detail.starts_with("\u2212 [")) << negative.detail;
    EXPECT_LT(negative.total, 0);
    // Sixty dice are described by their count and fifty are not, which puts the switch somewhere
    // above 50 and no higher than 60.
    EXPECT_NE(RandomPicker::roll("60d6", random)->detail.find("60 dice"), std::string::npos);
    EXPECT_EQ(RandomPicker::roll("50d6", random)->detail.find("dice"), std::string::npos);
    // The stored notation loses its outer blanks but keeps the inner ones as typed.
    EXPECT_EQ(RandomPicker::roll(" 2d6 + 3 ", random)->notation, "2d6 + 3");
}

// A count or modifier too long for 64 bits gets the same message as one just out of range, and an
// oversized keep number is echoed digit by digit as typed. "2d62d6" reads as 2d62 followed by d6,
// so the complaint is about joining and not about an unreadable character. The modifier limit is
// tight: 1000000 passes in the table of accepted notations, 1000001 fails here.
TEST(RandomPickerDice, RefusesWithItsMessages) {
    const std::vector<std::pair<std::string_view, std::string_view>> rows = {
        {"", "Enter dice like 2d6+3 or d20"},
        {" \n", "Enter dice like 2d6+3 or d20"},
        {"2d6 3", "Join dice terms with + or −, e.g. 2d6 + 3"},
        {"0d6", "Roll between 1 and 1000 dice"},
        {"1001d6", "Roll between 1 and 1000 dice"},
        {"99999999999999999999d6", "Roll between 1 and 1000 dice"},
        {"d1", "A die needs 2 to 1000000 sides"},
        {"d99999999999999999999", "Missing number of sides"},
        {"4d6kh5", "Can’t keep 5 of 4 dice"},
        {"4d6k0", "Can’t keep 0 of 4 dice"},
        {"4d6k99999999999999999999", "Can’t keep 99999999999999999999 of 4 dice"},
        {"2d6x", "Couldn’t read “x” — use NdM, NdM+K or NdMkhK (e.g. 4d6kh3)"},
        {"2d6+", "Couldn’t read “+” — use NdM, NdM+K or NdMkhK (e.g. 4d6kh3)"},
        {"2d62d6", "Join dice terms with + or −"},
        {"5", "Add at least one die, e.g. 1d20"},
        {"d6+1000001", "Modifier too large"},
        {"d6+99999999999999999999", "Modifier too large"},
    };
    for (const auto& [notation, message] : rows) {
        RandomPickerSeededGenerator random(1);
        Expected<RandomDiceRoll, RandomPickerError> roll = RandomPicker::roll(notation, random);
        ASSERT_FALSE(roll.has_value()) << notation;
        EXPECT_EQ(roll.error().message, message) << notation;
    }
}

TEST(RandomPickerDice, AllTermsTogetherRollAtMostTheTotalLimit) {
    // 100 terms of 1000 dice are the most; one die more is refused before
    // any die of it is rolled.
    std::string notation = "1000d6";
    // Starts at 1 because the string already holds one term: 99 more make 100 terms and 100,000
    // dice.
    for (int i = 1; i < 100; ++i) notation += "+1000d6";
    RandomPickerSeededGenerator random(5);
    const Expected<RandomDiceRoll, RandomPickerError> most = RandomPicker::roll(notation, random);
    ASSERT_TRUE(most.has_value());
    EXPECT_EQ(most->terms.size(), 100u);
    // With each die at 1 the lowest total equals the number of dice, so this confirms that all of
    // them were counted.
    EXPECT_EQ(most->minimum, 100'000);
    const Expected<RandomDiceRoll, RandomPickerError> over = RandomPicker::roll(notation + "+d6", random);
    ASSERT_FALSE(over.has_value());
    EXPECT_EQ(over.error().message, "Roll at most 100000 dice in all");
}

// No time is measured here. A reader that scanned the rest of the run again from each blank would
// need about 2 × 10^10 steps for 200,000 of them, so the test would seem to hang instead of
// failing a check.
TEST(RandomPickerDice, LongRunsOfBlanksAroundSignsReadInOnePass) {
    RandomPickerSeededGenerator random(3);
    const std::string blanks(200'000, ' ');
    const Expected<RandomDiceRoll, RandomPickerError> roll = RandomPicker::roll("d6" + blanks + "+" + blanks + "2", random);
    ASSERT_TRUE(roll.has_value());
    EXPECT_EQ(roll->modifier, 2);
}

TEST(RandomPickerNumbers, IntegersDecimalsAndCoins) {
    RandomPickerSeededGenerator random(9);
    // Five different numbers out of five leave only the order to chance, so sorting must give
    // exactly 1 to 5.
    std::vector<std::int64_t> permutation = RandomPicker::integers(1, 5, 5, true, random).value();
    std::sort(permutation.begin(), permutation.end());
    EXPECT_EQ(permutation, (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(RandomPicker::integers(1, 5, 6, true, random).error().message, "Only 5 unique numbers exist between 1 and 5");
    EXPECT_EQ(RandomPicker::integers(7, 7, 1, true, random).value(), std::vector<std::int64_t>{7});
    EXPECT_EQ(RandomPicker::integers(2, 1, 1, false, random).error().message, "Minimum is greater than maximum");
    EXPECT_EQ(RandomPicker::integers(1, 9, 0, false, random).error().message, "Pick between 1 and 10000 numbers");
    // A small draw from a large range must be free of repeats too; the set would shrink below 1000
    // if one slipped in.
    const std::vector<std::int64_t> sparse = RandomPicker::integers(1, 1'000'000, 1000, true, random).value();
    EXPECT_EQ(std::set<std::int64_t>(sparse.begin(), sparse.end()).size(), 1000u);
    // The full range holds 2^64 values, a count that wraps to 0 in 64 bits, and hi - lo overflows
    // a signed integer. Code that works out the size of the range has to cope with both.
    const std::int64_t lo = std::numeric_limits<std::int64_t>::min(), hi = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(RandomPicker::integers(lo, hi, 100, true, random)->size(), 100u);

    // The number of places is held to a range rather than refused: 12 asked for gives 10, and -1
    // below gives whole numbers without a point.
    const std::vector<std::string> ten = RandomPicker::decimals(0, 1, 20, 12, random).value();
    for (const std::string& d : ten) EXPECT_EQ(d.size(), 12u) << d;  // "0." and ten digits
    const std::vector<std::string> whole = RandomPicker::decimals(0, 100, 20, -1, random).value();
    for (const std::string& d : whole) EXPECT_EQ(d.find('.'), std::string::npos) << d;
    // The width of this range, 2e308, is more than a double can hold, so scaling a fraction by max
    // - min would yield infinity.
    const std::vector<std::string> wide = RandomPicker::decimals(-1e308, 1e308, 50, 0, random).value();
    for (const std::string& d : wide) EXPECT_EQ(d.find("inf"), std::string::npos) << d;
    EXPECT_EQ(RandomPicker::decimals(0, INFINITY, 1, 2, random).error().message, "Enter finite numbers");
    EXPECT_EQ(RandomPicker::decimals(1, 1, 1, 2, random).error().message, "Minimum must be less than maximum");

    EXPECT_EQ(RandomPicker::flip(10'000, random)->size(), 10'000u);
    EXPECT_EQ(RandomPicker::flip(0, random).error().message, "Flip between 1 and 10000 coins");
}

TEST(RandomPickerLists, ItemsPicksAndTeams) {
    // Commas separate items only when the text has no line break; with one, "a, b" stays a single
    // item. Blank lines give no item, and U+2028 and the vertical tab end a line as well.
    EXPECT_EQ(RandomPicker::items("a, b, c"), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(RandomPicker::items("a, b\nc"), (std::vector<std::string>{"a, b", "c"}));
    EXPECT_EQ(RandomPicker::items("\n \t\r\n"), std::vector<std::string>{});
    EXPECT_EQ(RandomPicker::items("x\r\ny\u2028z\vw"), (std::vector<std::string>{"x", "y", "z", "w"}));

    RandomPickerSeededGenerator random(11);
    const std::vector<std::string> names = {"Ann", "Ben", "Cy", "Di", "Ed"};
    // Picking all five without repeats must return each name once. The names are listed in sorted
    // order, so the sorted result can be compared directly.
    std::vector<std::string> picked = RandomPicker::pick(5, names, true, random).value();
    std::sort(picked.begin(), picked.end());
    EXPECT_EQ(picked, names);
    EXPECT_EQ(RandomPicker::pick(6, names, true, random).error().message, "Can’t pick 6 different items from 5");
    // With repeats allowed the count may exceed the list, up to the overall limit of 10000.
    EXPECT_EQ(RandomPicker::pick(20, names, false, random)->size(), 20u);
    EXPECT_EQ(RandomPicker::pick(10'001, names, false, random).error().message, "Pick at most 10000 items");
    EXPECT_EQ(RandomPicker::pick(0, names, false, random).error().message, "Pick at least one item");
    EXPECT_EQ(RandomPicker::pick(1, {}, false, random).error().message, "Add some items, one per line");

    // Names that don't divide evenly go to the earlier teams, so five make 3 and 2. Each team
    // needs at least one name, hence the refusal of two names for three teams.
    const auto two = RandomPicker::teams(2, names, random).value();
    EXPECT_EQ(two[0].size(), 3u);
    EXPECT_EQ(two[1].size(), 2u);
    EXPECT_EQ(RandomPicker::teams(3, {"a", "b", "c"}, random)->at(2).size(), 1u);
    EXPECT_EQ(RandomPicker::teams(3, {"a", "b"}, random).error().message, "2 names can’t fill 3 teams");
    EXPECT_EQ(RandomPicker::teams(1, names, random).error().message, "Make at least two teams");
    EXPECT_EQ(RandomPicker::teams(2, {}, random).error().message, "Add some names, one per line");
}

}  // namespace
}  // namespace tinkerdesk
