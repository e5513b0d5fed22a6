/*
 * Checks conversion between number bases from the text level down to the arithmetic on 32-bit
 * limbs. Input text is parsed into a sign and a magnitude, a vector of limbs with the lowest
 * first, and digits are printed from that magnitude in the wanted radix. Zero is the empty
 * magnitude, a convention that parsing, division and printing all depend on. The later tests set
 * independent routes against each other, bit extraction against division and parsing against
 * printing, so that long values need no expected strings written out.
 */
#include "TinkerdeskKit/Encoding/NumberBaseTool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tinkerdesk {
namespace {

using NumberBaseTool::Magnitude;

TEST(NumberBase, Table) {
    EXPECT_EQ(numberBaseFromRawValue(16), NumberBase::hexadecimal);
    // A base is looked up by its radix, and a radix outside the table gives no value instead of a
    // nearby base.
    EXPECT_EQ(numberBaseFromRawValue(3), std::nullopt);
    EXPECT_EQ(title(NumberBase::octal), "Octal");
    EXPECT_EQ(prefix(NumberBase::binary), "0b");
    EXPECT_EQ(prefix(NumberBase::decimal), "");
    EXPECT_EQ(radix(NumberBase::octal), 8);
}

TEST(NumberBaseTool, ConvertSignedGroupedHex) {
    // Outer spaces, the sign, the prefix and the underscore are all accepted together. What
    // remains is ffff, 65535, which fills 16 bits; the results carry the sign but no prefix.
    const auto plain = NumberBaseTool::convert("  -0xFF_FF ", NumberBase::hexadecimal, false, false).value();
    EXPECT_TRUE(plain.negative);
    EXPECT_EQ(plain.decimal, "-65535");
    EXPECT_EQ(plain.binary, "-1111111111111111");
    EXPECT_EQ(plain.octal, "-177777");
    EXPECT_EQ(plain.hexadecimal, "-ffff");
    EXPECT_EQ(plain.bitCount, 16);
    const auto grouped = NumberBaseTool::convert("  -0xFF_FF ", NumberBase::hexadecimal, true, true).value();
    EXPECT_EQ(grouped.decimal, "-65,535");
    // The sign is not counted as a digit. Counted in, the 17 characters would be grouped as "-
    // 1111 1111 1111 1111".
    EXPECT_EQ(grouped.binary, "-1111 1111 1111 1111");
    EXPECT_EQ(grouped.hexadecimal, "-FFFF");
    // Octal stays ungrouped even when the other bases are grouped.
    EXPECT_EQ(grouped.value(NumberBase::octal), "-177777");
}

TEST(NumberBaseTool, ParsesTheAcceptedForms) {
    // Prefixes match in either case and may follow a plus sign; commas, spaces and apostrophes
    // between digits are skipped. The last row is 2^64, the first value that no longer fits 64
    // bits.
    const std::tuple<std::string_view, NumberBase, std::string_view> cases[] = {
        {"#ff", NumberBase::hexadecimal, "255"},
        {"0XFF", NumberBase::hexadecimal, "255"},
        {"+0b101", NumberBase::binary, "5"},
        {"0O17", NumberBase::octal, "15"},
        {"1,000,000", NumberBase::decimal, "1000000"},
        {"1 000 000", NumberBase::decimal, "1000000"},
        {"1'000'000", NumberBase::decimal, "1000000"},
        {"0007", NumberBase::octal, "7"},
        {"\xEF\xBC\x91\xEF\xBC\xA6", NumberBase::hexadecimal, "31"},  // full-width 1F
        {"18446744073709551616", NumberBase::decimal, "18446744073709551616"},
    };
    for (const auto& [text, base, decimal] : cases) {
        const auto result = NumberBaseTool::convert(text, base, false, false);
        // The error is read just when the assertion fails, since the streamed message is not
        // evaluated otherwise.
        ASSERT_TRUE(result.has_value()) << text << ": " << result.error().errorDescription();
        EXPECT_EQ(result->decimal, decimal) << text;
    }
    const auto big = NumberBaseTool::convert("18446744073709551616", NumberBase::decimal, false, false).value();
    // 2^64 is a one followed by 16 hexadecimal zeros, so its highest bit is the 65th.
    EXPECT_EQ(big.hexadecimal, "10000000000000000");
    EXPECT_EQ(big.bitCount, 65);
    const auto zero = NumberBaseTool::convert("-0", NumberBase::decimal, false, true).value();
    // Zero loses its minus sign and has a bit count of 0, though each base still prints one "0".
    EXPECT_EQ(zero, (NumberBaseResult{false, "0", "0", "0", "0", 0}));
    EXPECT_TRUE(NumberBaseTool::parse("-000", NumberBase::decimal).value().magnitude.empty());
}

TEST(NumberBaseTool, Errors) {
    // The message quotes the first character that does not fit. That is a whole user-visible
    // character: "e" alone is a hexadecimal digit, but with a combining accent it is refused as
    // one unit. A prefix is skipped just in its own base, so "0x10" fails at the x in decimal. A
    // sign, prefix or separators with no digit behind them count as no input.
    const std::tuple<std::string_view, NumberBase, std::string_view> cases[] = {
        {"0x10", NumberBase::decimal, "'x' is not a valid decimal digit."},
        {"2", NumberBase::binary, "'2' is not a valid binary digit."},
        {"12g", NumberBase::hexadecimal, "'g' is not a valid hexadecimal digit."},
        {"9", NumberBase::octal, "'9' is not a valid octal digit."},
        {"1e\xCC\x81", NumberBase::hexadecimal, "'e\xCC\x81' is not a valid hexadecimal digit."},
        {"--5", NumberBase::decimal, "'-' is not a valid decimal digit."},
        {"-", NumberBase::binary, "Enter a number."},
        {"0b", NumberBase::binary, "Enter a number."},
        {" \n", NumberBase::decimal, "Enter a number."},
        {"_,'", NumberBase::decimal, "Enter a number."},
    };
    for (const auto& [text, base, message] : cases) {
        const auto result = NumberBaseTool::convert(text, base, false, false);
        ASSERT_FALSE(result.has_value()) << text;
        EXPECT_EQ(result.error().errorDescription(), message) << text;
    }
    EXPECT_EQ(NumberBaseTool::parse("2", NumberBase::binary).error(),
              NumberBaseError::invalidDigit("2", NumberBase::binary));
    const std::string longest(4096, '7');
    EXPECT_TRUE(NumberBaseTool::parse(longest, NumberBase::decimal).has_value());
    // The length is judged before the digits.
    const std::string tooLong = std::string(4096, '1') + "z";
    EXPECT_EQ(NumberBaseTool::parse(tooLong, NumberBase::decimal).error().errorDescription(),
              "Number is too long (max 4096 digits).");
    // Separators do not count towards the limit: this text is 5001 characters long but holds one
    // digit.
    EXPECT_TRUE(NumberBaseTool::parse(std::string(5000, '_') + "1", NumberBase::decimal).has_value());
}

TEST(NumberBaseTool, StringInAnyRadix) {
    // 255 is 7 * 36 + 3, hence "73". The radix is clamped to 2 through 36, so 1 below gives binary
    // and 99 gives base 36 again.
    EXPECT_EQ(NumberBaseTool::string("255", NumberBase::decimal, 36, false).value(), "73");
    EXPECT_EQ(NumberBaseTool::string("255", NumberBase::decimal, 1, false).value(), "11111111");
    EXPECT_EQ(NumberBaseTool::string("255", NumberBase::decimal, 99, true).value(), "73");
    EXPECT_EQ(NumberBaseTool::string("-35", NumberBase::decimal, 36, true).value(), "-Z");
    // A parse error is passed on unchanged.
    EXPECT_EQ(NumberBaseTool::string("x", NumberBase::decimal, 10, true).error().kind, NumberBaseError::Kind::invalidDigit);
}

TEST(NumberBaseTool, Group) {
    EXPECT_EQ(NumberBaseTool::group("", 3, ","), "");
    EXPECT_EQ(NumberBaseTool::group("1234567", 3, ","), "1,234,567");
    // Groups are counted from the right, and a length that divides evenly gets no separator in
    // front.
    EXPECT_EQ(NumberBaseTool::group("123456", 3, ","), "123,456");
    EXPECT_EQ(NumberBaseTool::group("101", 4, " "), "101");
    EXPECT_EQ(NumberBaseTool::group("10110", 4, " "), "1 0110");
}

TEST(NumberBaseTool, LimbArithmetic) {
    Magnitude m;
    // Multiplies in place and then adds. Zero times ten plus zero must not leave a zero limb
    // behind, or the value would no longer equal the empty zero.
    NumberBaseTool::multiplyAdd(m, 10, 0);
    EXPECT_TRUE(m.empty());
    NumberBaseTool::multiplyAdd(m, 10, 7);
    EXPECT_EQ(m, Magnitude{7});
    m = {0xFFFFFFFFu};
    // The largest single step: (2^32 - 1) * (2^32 - 1) + (2^32 - 1) is (2^32 - 1) * 2^32. It still
    // fits 64 bits and leaves a low limb of 0 and a carry of 0xFFFFFFFF.
    NumberBaseTool::multiplyAdd(m, 0xFFFFFFFFu, 0xFFFFFFFFu);
    EXPECT_EQ(m, (Magnitude{0x00000000u, 0xFFFFFFFFu}));
    // Division leaves the quotient in the magnitude and returns the remainder.
    EXPECT_EQ(NumberBaseTool::divide(m, 0x10000u), 0u);
    EXPECT_EQ(m, (Magnitude{0xFFFF0000u, 0x0000FFFFu}));
    m = {5, 1};
    // {5, 1} is 2^32 + 5. Divided by 16 it gives 0x10000000 and remainder 5, and the top limb, now
    // zero, is dropped.
    EXPECT_EQ(NumberBaseTool::divide(m, 0x10), 5u);
    EXPECT_EQ(m, Magnitude{0x10000000u});
    m = {1};
    EXPECT_EQ(NumberBaseTool::divide(m, 2), 1u);
    EXPECT_TRUE(m.empty());
    EXPECT_EQ(NumberBaseTool::digits({}, 16, false), "0");
    // The two low limbs are zero but must still print eight digits each, or the result would
    // shrink to "1".
    EXPECT_EQ(NumberBaseTool::digits({0, 0, 1}, 16, false), "10000000000000000");
    EXPECT_EQ(NumberBaseTool::digits({0xDEADBEEFu}, 16, true), "DEADBEEF");
}

// Power-of-two radixes read digits off the bits; a digit that straddles two
// limbs (radix 8 and 32 do not divide 32) is where that goes wrong, so each
// is set against plain division by the radix.
TEST(NumberBaseTool, PowerOfTwoRadixesAgreeWithDivision) {
    // {0, 1} is 2^32, whose leading octal digit is 4: it covers bits 30 to 32, two from the first
    // limb and one from the second. Zero is left out because the division loop would give an empty
    // string for it, not "0".
    const std::vector<Magnitude> magnitudes = {
        {1}, {0xFFFFFFFFu}, {0, 1}, {0xDEADBEEFu, 0x12345678u, 0x9u}, {0x80000000u, 0xFFFFFFFFu, 0x7u, 0x1u}};
    for (const int radix : {2, 4, 8, 16, 32}) {
        for (const Magnitude& magnitude : magnitudes) {
            Magnitude rest = magnitude;
            std::string expected;
            // Each division yields the lowest remaining digit, so digits are put in front. The
            // loop ends because the quotient drops its zero limbs until it is empty.
            while (!rest.empty())
                expected.insert(expected.begin(), "0123456789abcdefghijklmnopqrstuv"[NumberBaseTool::divide(
                                                      rest, static_cast<std::uint32_t>(radix))]);
            EXPECT_EQ(NumberBaseTool::digits(magnitude, radix, false), expected) << radix;
        }
    }
}

// Long numbers survive a trip through every base, which sets the chunked
// parsing and printing against each other; 1200 decimal digits still fit
// the digit limit in binary.
TEST(NumberBaseTool, LongNumbersRoundTrip) {
    std::string decimal;
    // The digits cycle through 1 8 6 4 2 9 7 5 3. None is zero, so there is no leading zero to be
    // lost in the comparison.
    for (int k = 0; k < 1200; ++k) decimal.push_back(static_cast<char>('1' + (k * 7) % 9));
    const auto result = NumberBaseTool::convert(decimal, NumberBase::decimal, false, false).value();
    EXPECT_EQ(result.decimal, decimal);
    // At the full 4096 digits binary would need over 13000 digits and be refused on the way back,
    // so this trip goes through hexadecimal, which needs about 3400.
    const std::string longest(4096, '9');
    const auto hex = NumberBaseTool::string(longest, NumberBase::decimal, 16, false).value();
    EXPECT_EQ(NumberBaseTool::string(hex, NumberBase::hexadecimal, 10, false).value(), longest);
    for (const auto& row : numberBaseTable) {
        const auto back = NumberBaseTool::convert(result.value(row.value), row.value, false, false);
        ASSERT_TRUE(back.has_value()) << row.title;
        EXPECT_EQ(back->decimal, decimal) << row.title;
    }
    // Holds because the number is positive, ungrouped and printed without leading zeros.
    EXPECT_EQ(result.bitCount, static_cast<std::int64_t>(result.binary.size()));
}

}  // namespace
}  // namespace tinkerdesk
