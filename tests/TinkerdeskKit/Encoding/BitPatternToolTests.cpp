/*
 * Checks how fixed-width bit patterns are read from text, cut to size, negated and printed. Text
 * enters through BitPatternTool::pattern with a base and a width, and the result carries the
 * pattern with an overflow flag and a negative-input flag. Other tests build BitPattern directly
 * from a high and a low 64-bit word and read it back through its views. Expected values are
 * written out as literals, and the tests share no state.
 */
#include "TinkerdeskKit/Encoding/BitPatternTool.h"

#include <gtest/gtest.h>

namespace tinkerdesk {
namespace {

// A failed parse is recorded as a test failure and then replaced by a default result, so the
// caller's remaining checks still run instead of reading an empty value.
BitPatternResult parsed(std::string_view text, BitWidth width, NumberBase base = NumberBase::decimal) {
    auto result = BitPatternTool::pattern(text, base, width);
    EXPECT_TRUE(result.has_value()) << text;
    return result.value_or(BitPatternResult{});
}

TEST(BitWidth, Table) {
    EXPECT_EQ(bitWidthFromRawValue(64), BitWidth::w64);
    // Being a multiple of eight is not enough: 24 is no supported width, so the lookup gives
    // nothing rather than rounding.
    EXPECT_EQ(bitWidthFromRawValue(24), std::nullopt);
    EXPECT_EQ(title(BitWidth::w8), "8-bit");
    EXPECT_EQ(byteCount(BitWidth::w128), 16);
    EXPECT_EQ(rawValue(ByteOrder::little), "Little-endian");
    EXPECT_EQ(byteOrderFromRawValue("Big-endian"), ByteOrder::big);
}

TEST(BitPattern, ConstructionCutsToTheWidth) {
    // 0x1FF loses its ninth bit and the high word is dropped, so both sides hold 0xFF. Equality
    // therefore never sees bits above the width.
    EXPECT_EQ(BitPattern(BitWidth::w8, 1, 0x1FF), BitPattern(BitWidth::w8, 0, 0xFF));
    EXPECT_EQ(BitPattern(BitWidth::w64, 5, 7).hi(), 0u);
    EXPECT_EQ(BitPattern(BitWidth::w128, 5, 7).hi(), 5u);
}

TEST(BitPatternTool, PatternFromText) {
    // A value that does not fit wraps modulo 2^width and sets the overflow flag. The accepted
    // range runs from -2^(n-1) to 2^n - 1, so -128 and 255 both fit in 8 bits, while -129 becomes
    // 256 - 129 = 127, or 7f. A minus sign before zero does not count as negative input.
    const std::tuple<std::string_view, BitWidth, std::string_view, bool, bool> cases[] = {
        // text, width, hex, overflowed, negativeInput
        {"255", BitWidth::w8, "ff", false, false},
        {"256", BitWidth::w8, "00", true, false},
        {"-128", BitWidth::w8, "80", false, true},
        {"-129", BitWidth::w8, "7f", true, true},
        {"-255", BitWidth::w8, "01", true, true},
        {"-1", BitWidth::w64, "ffffffffffffffff", false, true},
        {"-0", BitWidth::w16, "0000", false, false},
        {"-170141183460469231731687303715884105728", BitWidth::w128, "80000000000000000000000000000000", false, true},
        {"340282366920938463463374607431768211457", BitWidth::w128, "00000000000000000000000000000001", true, false},
        {"18446744073709551617", BitWidth::w32, "00000001", true, false},
    };
    for (const auto& [text, width, hex, overflowed, negative] : cases) {
        const BitPatternResult result = parsed(text, width);
        EXPECT_EQ(result.pattern.hex(false), hex) << text;
        EXPECT_EQ(result.overflowed, overflowed) << text;
        EXPECT_EQ(result.negativeInput, negative) << text;
    }
    const BitPatternResult minus128 = parsed("-128", BitWidth::w8);
    EXPECT_EQ(minus128.pattern.signedDecimal(), "-128");
    EXPECT_EQ(minus128.pattern.unsignedDecimal(), "128");
    const BitPatternResult minusOne = parsed("-1", BitWidth::w64);
    EXPECT_EQ(minusOne.pattern.signedDecimal(), "-1");
    EXPECT_EQ(minusOne.pattern.unsignedDecimal(), "18446744073709551615");
    EXPECT_EQ(parsed("0xFF", BitWidth::w8, NumberBase::hexadecimal).pattern.lo(), 0xFFu);
    // The error carries the offending digit, not the whole text.
    EXPECT_EQ(BitPatternTool::pattern("12g", NumberBase::hexadecimal, BitWidth::w8).error(),
              NumberBaseError::invalidDigit("g", NumberBase::hexadecimal));
}

TEST(BitPatternTool, FittingWidth) {
    // The narrowest width wins, by the signed range for negative numbers and the unsigned range
    // for the others: 255 takes 8 bits but -129 needs 16. Invalid text, empty text and a number
    // that is too large share the same empty answer.
    const std::pair<std::string_view, std::optional<BitWidth>> cases[] = {
        {"255", BitWidth::w8},
        {"-128", BitWidth::w8},
        {"256", BitWidth::w16},
        {"-129", BitWidth::w16},
        {"0", BitWidth::w8},
        {"170141183460469231731687303715884105728", BitWidth::w128},  // 2^127
        {"340282366920938463463374607431768211456", std::nullopt},    // 2^128
        {"12x", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, width] : cases) EXPECT_EQ(BitPatternTool::fittingWidth(text, NumberBase::decimal), width) << text;
}

TEST(BitPattern, BitsAndResizing) {
    const BitPattern zero8(BitWidth::w8, 0, 0);
    EXPECT_EQ(zero8.toggling(7).hex(false), "80");
    const BitPattern some8(BitWidth::w8, 0, 0x5A);
    // Bit 8 is one past the top of an 8-bit pattern; toggling outside the width changes nothing.
    for (int n : {8, -1, 100}) EXPECT_EQ(some8.toggling(n), some8);
    // Bit 100 lies in the high word at position 100 - 64 = 36.
    EXPECT_EQ(BitPattern(BitWidth::w128, 0, 0).toggling(100).hi(), std::uint64_t{1} << 36);
    EXPECT_FALSE(some8.bit(8));
    EXPECT_FALSE(some8.bit(-1));
    EXPECT_TRUE(some8.bit(1));
    EXPECT_EQ(BitPattern(BitWidth::w16, 0, 0x1234).resized(BitWidth::w8).hex(false), "34");
    // Widening fills with zeros and does not extend the sign, so 0x80 becomes 0080 and not ff80.
    EXPECT_EQ(BitPattern(BitWidth::w8, 0, 0x80).resized(BitWidth::w16).hex(true), "0080");
    const BitPattern allOnes(BitWidth::w128, ~0ull, ~0ull);
    EXPECT_EQ(allOnes.setBitCount(), 128);
    EXPECT_EQ(allOnes.negated(), BitPattern(BitWidth::w128, 0, 1));
    // Two's complement across both words: the low word inverts to all ones, adding one carries out
    // of it, and the high word becomes ~1 + 1, again all ones.
    EXPECT_EQ(BitPattern(BitWidth::w128, 1, 0).negated(), BitPattern(BitWidth::w128, ~0ull, 0));
    EXPECT_TRUE(BitPattern(BitWidth::w32, 0, 0).negated().isZero());
    EXPECT_EQ(allOnes.signedDecimal(), "-1");
    EXPECT_EQ(allOnes.unsignedDecimal(), "340282366920938463463374607431768211455");
}

TEST(BitPattern, TextViews) {
    EXPECT_EQ(BitPattern(BitWidth::w16, 0, 255).hex(false), "00ff");
    EXPECT_EQ(BitPattern(BitWidth::w8, 0, 5).binaryGrouped(), "0000 0101");
    EXPECT_EQ(BitPattern(BitWidth::w16, 0, 0x8001).binaryGrouped(), "1000 0000 0000 0001");
    const BitPattern v1234(BitWidth::w16, 0, 0x1234);
    EXPECT_EQ(v1234.byteString(ByteOrder::big, false), "12 34");
    EXPECT_EQ(v1234.byteString(ByteOrder::little, false), "34 12");
    EXPECT_EQ(v1234.cArray(ByteOrder::little, false), "{0x34, 0x12}");
    EXPECT_EQ(BitPattern(BitWidth::w16, 0, 0xABCD).cArray(ByteOrder::little, true), "{0xCD, 0xAB}");
    EXPECT_EQ(BitPattern(BitWidth::w16, 0, 0xABCD).cArray(ByteOrder::big, false), "{0xab, 0xcd}");
    EXPECT_EQ(BitPattern(BitWidth::w32, 0, 0x01020304).bytes(ByteOrder::little), (Bytes{4, 3, 2, 1}));
    // The low word starts at byte 8, with the zero bytes of each word kept.
    EXPECT_EQ(BitPattern(BitWidth::w128, 0x0102, 0x0304).bytes(ByteOrder::big),
              (Bytes{0, 0, 0, 0, 0, 0, 1, 2, 0, 0, 0, 0, 0, 0, 3, 4}));
    // 255 is 7 × 36 + 3. Unlike hex(), string() does not pad to the width.
    EXPECT_EQ(BitPattern(BitWidth::w32, 0, 255).string(36, false), "73");
    EXPECT_EQ(BitPattern(BitWidth::w32, 0, 0xBEEF).string(16, true), "BEEF");
    EXPECT_EQ(BitPattern(BitWidth::w32, 0, 0).string(2, false), "0");
    const BitPattern minus2(BitWidth::w8, 0, 0xFE);
    // The signed flag matters for decimal only; the other bases show the raw bits of 0xFE.
    EXPECT_EQ(minus2.inputString(NumberBase::decimal, true, false), "-2");
    EXPECT_EQ(minus2.inputString(NumberBase::decimal, false, false), "254");
    EXPECT_EQ(minus2.inputString(NumberBase::hexadecimal, true, true), "FE");
    EXPECT_EQ(minus2.inputString(NumberBase::binary, true, false), "11111110");
    EXPECT_EQ(minus2.inputString(NumberBase::octal, false, false), "376");
}

TEST(BitPattern, Floats) {
    EXPECT_EQ(BitPattern(BitWidth::w32, 0, 0x3F800000).float32(), 1.0f);
    EXPECT_EQ(BitPattern(BitWidth::w64, 0, 0x3FF0000000000000).float64(), 1.0);
    // The width must match exactly. These low 32 bits would read as 1.0f, yet a 64-bit pattern has
    // no float32 view.
    EXPECT_EQ(BitPattern(BitWidth::w64, 0, 0x3F800000).float32(), std::nullopt);
    EXPECT_EQ(BitPattern(BitWidth::w32, 0, 0x3F800000).float64(), std::nullopt);
    EXPECT_EQ(BitPattern(BitWidth::w128, 0, 0).float64(), std::nullopt);
}

}  // namespace
}  // namespace tinkerdesk
