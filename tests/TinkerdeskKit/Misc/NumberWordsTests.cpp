/*
 * Runs number-to-words conversion over tables of typed input and the exact text expected back:
 * cardinals, ordinals, money and cheque lines, digit grouping and currency codes. The table rows
 * call one conversion alone or go through all(), which returns every form at once and still
 * succeeds when a single form can't be given. A refusal is compared by its message, so rewording a
 * message breaks rows here. The tests share no state and can run in any order.
 */
#include "TinkerdeskKit/Misc/NumberWords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tinkerdesk {
namespace {

using C = NumberWordsCurrency;

// Folds success and failure into one string, with "error: " in front of a message, so a single
// table can hold both kinds of row and a mismatch prints the message itself.
std::string cardinal(std::string_view text, bool british = false) {
    auto r = NumberWords::cardinal(text, british);
    return r ? *r : "error: " + r.error().message;
}

// Leading zeros go but zeros after the point are read out: "007" is seven, "12.50" is twelve point
// five zero. Commas only group, even after a point, so "1.234,56" reads as 1.23456. A minus is
// spoken only for a nonzero value, hence "-0.00" against "-0.5". The digit limit ignores leading
// zeros. "one" gets the scientific-notation message rather than one about the letter o, so that
// check has to come before the digit check.
TEST(NumberWords, ReadsNumbersAsPeopleTypeThem) {
    const std::vector<std::pair<std::string_view, std::string_view>> rows = {
        {"007", "seven"},
        {".5", "zero point five"},
        {"12.50", "twelve point five zero"},
        {"$1,234.56", "one thousand two hundred thirty-four point five six"},
        {"USD 1234.56", "one thousand two hundred thirty-four point five six"},
        {"1234.56 €", "one thousand two hundred thirty-four point five six"},
        {"1 234 567", "one million two hundred thirty-four thousand five hundred sixty-seven"},
        {"1.234,56", "one point two three four five six"},
        {"-0", "zero"},
        {"-0.00", "zero point zero zero"},
        {"-0.5", "minus zero point five"},
        {"\u22123", "minus three"},
        {"+3", "three"},
        {"1\u00A0000'000_000", "one billion"},
        {"1000000", "one million"},
        {"1000000000000000000000000000000000", "one decillion"},
        {std::string_view("999999999999999999999999999999999999"),
         "nine hundred ninety-nine decillion nine hundred ninety-nine nonillion nine hundred ninety-nine octillion "
         "nine hundred ninety-nine septillion nine hundred ninety-nine sextillion nine hundred ninety-nine "
         "quintillion nine hundred ninety-nine quadrillion nine hundred ninety-nine trillion nine hundred "
         "ninety-nine billion nine hundred ninety-nine million nine hundred ninety-nine thousand nine hundred "
         "ninety-nine"},
        {"0000000000000000000000000000000000000001", "one"},
        // Every failure, in the reader's order.
        {"", "error: Enter a number"},
        {"   ", "error: Enter a number"},
        {".", "error: “.” isn’t a number"},
        {"$", "error: “$” isn’t a number"},
        {"one", "error: Scientific notation isn’t supported — type the digits out"},
        {"1e5", "error: Scientific notation isn’t supported — type the digits out"},
        {"1.2.3", "error: More than one decimal point"},
        {"12a", "error: “a” isn’t a digit — enter a plain number like 1234.56"},
        {"--5", "error: “-” isn’t a digit — enter a plain number like 1234.56"},
        {"1234567890123456789012345678901234567",
         "error: Too large: the biggest supported scale is decillions (up to 36 digits)"},
    };
    for (const auto& [input, expected] : rows) EXPECT_EQ(cardinal(input), expected) << input;
}

// The "and" before the last group appears only when that group is below one hundred and something
// precedes it: 2000005 gives "two million and five", 1100 ends in a full hundred and gets none,
// and a lone 5 has nothing to join to.
TEST(NumberWords, BritishAndGoesAfterHundredsAndBeforeALastSmallGroup) {
    const std::vector<std::pair<std::string_view, std::string_view>> rows = {
        {"101", "one hundred and one"},
        {"1001", "one thousand and one"},
        {"1100", "one thousand one hundred"},
        {"2000005", "two million and five"},
        {"100", "one hundred"},
        {"5", "five"},
    };
    for (const auto& [input, expected] : rows) EXPECT_EQ(cardinal(input, true), expected) << input;
    // The same number without the flag, to show that the flag alone adds the "and".
    EXPECT_EQ(cardinal("101", false), "one hundred one");
}

// Only the last word changes form, also behind a hyphen: 1234 ends in "thirty-fourth". A fraction
// made of zeros still counts as whole, so "12.00" passes while "12.5" is refused.
TEST(NumberWords, Ordinals) {
    const std::vector<std::pair<std::string_view, std::string_view>> rows = {
        {"21", "twenty-first"}, {"40", "fortieth"},         {"12", "twelfth"},    {"100", "one hundredth"},
        {"0", "zeroth"},        {"12.00", "twelfth"},        {"11", "eleventh"},   {"1000000", "one millionth"},
        {"-3", "minus third"},  {"1234", "one thousand two hundred thirty-fourth"},
    };
    for (const auto& [input, expected] : rows) EXPECT_EQ(NumberWords::ordinal(input, false).value(), expected) << input;
    EXPECT_EQ(NumberWords::ordinal("101", true).value(), "one hundred and first");
    EXPECT_EQ(NumberWords::ordinal("12.5", false).error().message, "Ordinals need a whole number");
    // A fraction leaves just the ordinal empty; all() itself must still return a result, since the
    // other forms exist for 12.5.
    EXPECT_FALSE(NumberWords::all("12.5", C::usd, false)->ordinal.has_value());
}

// The amount is rounded to the currency's smallest unit before wording, and the carry reaches the
// whole part: 999.995 euros becomes 1000.00. Yen have no smaller unit, so 2.5 becomes three, which
// also shows that a half goes up and not to the even neighbour. Words leave out zero cents, while
// the cheque line still prints 00/100.
TEST(NumberWords, MoneyAndChequeLines) {
    struct Row {
        std::string_view input;
        C currency;
        std::string_view words;
        std::string_view cheque;
    };
    const std::vector<Row> rows = {
        {"1234.56", C::usd, "one thousand two hundred thirty-four dollars and fifty-six cents",
         "One Thousand Two Hundred Thirty-Four and 56/100 Dollars Only"},
        {"1", C::usd, "one dollar", "One and 00/100 Dollars Only"},
        {"0.995", C::usd, "one dollar", "One and 00/100 Dollars Only"},
        {"1.999", C::usd, "two dollars", "Two and 00/100 Dollars Only"},
        {"999.995", C::eur, "one thousand euros", "One Thousand and 00/100 Euros Only"},
        {"2.5", C::jpy, "three yen", "Three Yen Only"},
        {"1234.56", C::jpy, "one thousand two hundred thirty-five yen", "One Thousand Two Hundred Thirty-Five Yen Only"},
        {"1234.56", C::aud, "one thousand two hundred thirty-four Australian dollars and fifty-six cents",
         "One Thousand Two Hundred Thirty-Four and 56/100 Australian Dollars Only"},
        {"0.01", C::gbp, "zero pounds and one penny", "Zero and 01/100 Pounds Only"},
        {"0.01", C::inr, "zero rupees and one paisa", "Zero and 01/100 Rupees Only"},
        {"3.07", C::chf, "three francs and seven centimes", "Three and 07/100 Francs Only"},
        {"-3", C::usd, "minus three dollars", "—"},
        // Rounding that would pass the 36 digits the words can name is refused, not misnamed.
        {"999999999999999999999999999999999999.999", C::usd, "—", "—"},
    };
    // all() succeeds for each row; a dash stands where a form was refused. The direct calls below
    // check the reasons that the dash hides.
    for (const Row& row : rows) {
        const NumberWordsResult r = NumberWords::all(row.input, row.currency, false).value();
        EXPECT_EQ(r.currency, row.words) << row.input;
        EXPECT_EQ(r.cheque, row.cheque) << row.input;
    }
    EXPECT_EQ(NumberWords::cheque("-3", C::usd).error().message, "A cheque can’t be written for a negative amount");
    // Thirty-six nines and .999 round at two places to 10^36, which has 37 digits. The limit must
    // therefore be checked after rounding as well as on the typed digits.
    EXPECT_EQ(NumberWords::currency("999999999999999999999999999999999999.999", C::usd, false).error().message,
              "Too large: the biggest supported scale is decillions (up to 36 digits)");
    // The first "and" comes from the British flag, the second joins the cents and is there without
    // it.
    EXPECT_EQ(NumberWords::currency("101.01", C::usd, true).value(), "one hundred and one dollars and one cent");
}

// Grouping keeps the fraction as typed and writes the minus as U+2212, though the input has a
// hyphen. The scale is the largest named power of a thousand that fits: 100000 gives 10^3, and 999
// gives none.
TEST(NumberWords, GroupedDigitsAndScale) {
    const std::vector<std::tuple<std::string_view, std::string_view, std::optional<std::string_view>>> rows = {
        {"-1234567.50", "−1,234,567.50", "10^6 · million"},
        {"1234", "1,234", "10^3 · thousand"},
        {"12345678", "12,345,678", "10^6 · million"},
        {"999", "999", std::nullopt},
        {"-0", "0", std::nullopt},
        {"100000", "100,000", "10^3 · thousand"},
        {"123456789012345678901234567890123456", "123,456,789,012,345,678,901,234,567,890,123,456", "10^33 · decillion"},
    };
    for (const auto& [input, grouped, scale] : rows) {
        const NumberWordsResult r = NumberWords::all(input, C::usd, false).value();
        EXPECT_EQ(r.grouped, grouped) << input;
        // A string_view turns into a string only when asked, so the expected scale is converted by
        // hand and an absent one stays absent.
        EXPECT_EQ(r.scale, scale ? std::optional<std::string>(*scale) : std::nullopt) << input;
    }
}

// Walks the whole currency list, so a currency whose code does not map back to it fails here. The
// lookup minds case: "usd" finds nothing.
TEST(NumberWords, CurrenciesRoundTripTheirCodes) {
    for (C c : allNumberWordsCurrencies) EXPECT_EQ(numberWordsCurrency(rawValue(c)), c);
    EXPECT_FALSE(numberWordsCurrency("usd"));
    EXPECT_EQ(title(C::gbp), "Pound Sterling");
}

}  // namespace
}  // namespace tinkerdesk
