/*
 * Checks how number texts become decimals and come back as plain digits without an exponent. The
 * tests cover accepted spellings, refused ones, the limits on digits and exponent, and the single
 * normal form that lets equal values compare equal.
 */
#include "TinkerdeskKit/Platform/Decimal.h"

#include <gtest/gtest.h>

#include <string>

using namespace tinkerdesk;

TEST(Decimal, PlainTextOfNumberTexts) {
    // Zero wins over its sign and over any exponent, even one too long for an integer type. In the
    // 39-digit cases the last digit is dropped and a zero takes its place; with all nines the
    // carry runs through the whole number and adds a digit.
    const std::pair<const char*, const char*> cases[] = {
        {"0", "0"},
        {"-0", "0"},
        {"-0.000e5", "0"},
        {"0e999999999999999999999", "0"},
        {"1", "1"},
        {"1.0", "1"},
        {"1e0", "1"},
        {"1E+0", "1"},
        {"0.50", "0.5"},
        {"2.5e-3", "0.0025"},
        {"-12.30", "-12.3"},
        {"1E+2", "100"},
        {"1.5e1", "15"},
        {"123.456e1", "1234.56"},
        {"0.001", "0.001"},
        {"007", "7"},
        {"+4", "4"},
        {".5", "0.5"},
        {"5.", "5"},
        {"100", "100"},
        {"1e-128", "0.00000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                    "000000000000000000000000000000000000000001"},
        {"12345678901234567890123456789012345678", "12345678901234567890123456789012345678"},
        // 39 significant digits round half up to 38.
        {"123456789012345678901234567890123456785", "123456789012345678901234567890123456790"},
        {"999999999999999999999999999999999999995", "1000000000000000000000000000000000000000"},
    };
    for (const auto& [text, plain] : cases) {
        // A refused text gives nullopt, so the value is checked before it is dereferenced.
        const std::optional<Decimal> d = Decimal::parse(text);
        ASSERT_TRUE(d.has_value()) << text;
        EXPECT_EQ(d->plainText(), plain) << text;
    }
}

TEST(Decimal, RejectsTextsThatAreNotPlainNumbers) {
    const char* const cases[] = {
        "", "-", "+", ".", "e5", "1e", "1e+", "1.2.3", " 1", "1 ", "0x1F", "NaN", "Infinity", "1,5", "1_000", "--1",
        "\u0661",  // ARABIC-INDIC DIGIT ONE is not an ASCII digit
    };
    for (const char* text : cases) EXPECT_EQ(Decimal::parse(text), std::nullopt) << text;
}

TEST(Decimal, RangeFollowsTheDigitAndExponentLimits) {
    EXPECT_TRUE(Decimal::parse("1e127").has_value());
    // Trailing zeros move into the mantissa: 10^164 is 1 and 37 zeros × 10^127, the most 38 digits hold.
    EXPECT_TRUE(Decimal::parse("1e164").has_value());
    // One power more would need 38 zeros after the 1, which is 39 digits.
    EXPECT_EQ(Decimal::parse("1e165"), std::nullopt);
    EXPECT_EQ(Decimal::parse("1e-129"), std::nullopt);
    // These exponents overflow 64 bits; they must be refused, not wrapped round into a small
    // exponent that looks valid.
    EXPECT_EQ(Decimal::parse("1e999999999999999999999999"), std::nullopt);
    EXPECT_EQ(Decimal::parse("1e-999999999999999999999999"), std::nullopt);
    EXPECT_EQ(Decimal::parse("1e164")->plainText(), "1" + std::string(164, '0'));
}

TEST(Decimal, EqualValuesHaveEqualParts) {
    EXPECT_EQ(Decimal::parse("1.50"), Decimal::parse("15e-1"));
    EXPECT_EQ(Decimal::parse("-0"), Decimal::parse("0.0"));
    EXPECT_NE(Decimal::parse("1"), Decimal::parse("-1"));
    // Trailing zeros leave the significand: -1.2300e3 is -1230, held as a sign, "123" and exponent
    // 1.
    const Decimal d = *Decimal::parse("-1.2300e3");
    EXPECT_TRUE(d.isNegative());
    EXPECT_EQ(d.significand(), "123");
    EXPECT_EQ(d.exponent(), 1);
}
