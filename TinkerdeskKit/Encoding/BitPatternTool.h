#pragma once
// A fixed-width integer of 8 to 128 bits held as a plain bit pattern, with
// every view a programmer inspects an integer in: unsigned and two's-
// complement decimal, any radix, hex, grouped binary, bytes in either
// order, C array text and IEEE 754 floats.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Encoding/NumberBaseTool.h"
#include "TinkerdeskKit/Support/Bytes.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

enum class BitWidth { w8, w16, w32, w64, w128 };

struct BitWidthRow {
    BitWidth value;
    std::int64_t rawValue;  // the bit count
    std::string_view title;
    int byteCount;
};

inline constexpr std::array<BitWidthRow, 5> bitWidthTable{{
    {BitWidth::w8, 8, "8-bit", 1},
    {BitWidth::w16, 16, "16-bit", 2},
    {BitWidth::w32, 32, "32-bit", 4},
    {BitWidth::w64, 64, "64-bit", 8},
    {BitWidth::w128, 128, "128-bit", 16},
}};

inline constexpr const BitWidthRow& bitWidthRow(BitWidth width) noexcept { return enumEntry(bitWidthTable, width); }
inline constexpr int bitCount(BitWidth width) noexcept { return static_cast<int>(bitWidthRow(width).rawValue); }
inline constexpr int byteCount(BitWidth width) noexcept { return bitWidthRow(width).byteCount; }
inline constexpr std::string_view title(BitWidth width) noexcept { return bitWidthRow(width).title; }
inline constexpr std::optional<BitWidth> bitWidthFromRawValue(std::int64_t bits) noexcept {
    for (const BitWidthRow& row : bitWidthTable)
        if (row.rawValue == bits) return row.value;
    return std::nullopt;
}

enum class ByteOrder { big, little };

inline constexpr std::array<EnumRow<ByteOrder>, 2> byteOrderTable{{
    {ByteOrder::big, "Big-endian"},
    {ByteOrder::little, "Little-endian"},
}};

inline constexpr std::string_view rawValue(ByteOrder order) noexcept { return enumRawValue(byteOrderTable, order); }
inline constexpr std::optional<ByteOrder> byteOrderFromRawValue(std::string_view text) noexcept {
    return enumFromRawValue(byteOrderTable, text);
}

// The value hi * 2^64 + lo at a width; no bit at or above the width is ever
// set. Bit 0 is the least significant.
class BitPattern {
public:
    constexpr BitPattern() = default;
    // Bits at and above the width are cleared: the value is cut, never refused.
    BitPattern(BitWidth width, std::uint64_t hi, std::uint64_t lo) noexcept;

    BitWidth width() const noexcept { return width_; }
    std::uint64_t hi() const noexcept { return hi_; }
    std::uint64_t lo() const noexcept { return lo_; }

    bool isZero() const noexcept { return hi_ == 0 && lo_ == 0; }
    // False for n below 0 or at or above the width.
    bool bit(int n) const noexcept;
    // A copy with bit n flipped; an n outside the width changes nothing.
    BitPattern toggling(int n) const noexcept;
    // The low bits at another width; widening pads with zeros.
    BitPattern resized(BitWidth width) const noexcept { return BitPattern(width, hi_, lo_); }
    bool signBit() const noexcept { return bit(bitCount(width_) - 1); }
    int setBitCount() const noexcept;
    // (2^width - value) mod 2^width.
    BitPattern negated() const noexcept;

    std::string unsignedDecimal() const;
    // Two's complement: "-" and the negation's decimal when the sign bit is set.
    std::string signedDecimal() const;
    // The unsigned value in a radix (clamped to 2...36), no prefix.
    std::string string(int radix, bool uppercase) const;
    // Two digits per byte of the width, leading zeros kept.
    std::string hex(bool uppercase) const;
    Bytes bytes(ByteOrder order) const;
    // Every bit, most significant first, a space after each fourth.
    std::string binaryGrouped() const;
    std::optional<float> float32() const noexcept;   // 32-bit patterns only
    std::optional<double> float64() const noexcept;  // 64-bit patterns only
    // "12 34"
    std::string byteString(ByteOrder order, bool uppercase) const;
    // "{0x34, 0x12}"
    std::string cArray(ByteOrder order, bool uppercase) const;
    // The value written back in an input base; signed decimal when asked.
    std::string inputString(NumberBase base, bool isSigned, bool uppercase) const;

    // Little-endian 32-bit limbs without zero limbs at the top.
    NumberBaseTool::Magnitude limbs() const;

    friend bool operator==(const BitPattern&, const BitPattern&) = default;

private:
    BitWidth width_ = BitWidth::w8;
    std::uint64_t hi_ = 0;
    std::uint64_t lo_ = 0;
};

struct BitPatternResult {
    BitPattern pattern;
    bool overflowed = false;     // the value did not fit the width and was cut
    bool negativeInput = false;  // the text carried a minus sign on a non-zero value
    friend bool operator==(const BitPatternResult&, const BitPatternResult&) = default;
};

namespace BitPatternTool {

// The number text at a width: too-large values are cut and flagged, negative
// ones become their two's complement. Fails only when the text does not parse.
Expected<BitPatternResult, NumberBaseError> pattern(std::string_view text, NumberBase base, BitWidth width);

// The smallest width that holds the value, or nothing (no parse, or more
// than 128 bits).
std::optional<BitWidth> fittingWidth(std::string_view text, NumberBase base);

}  // namespace BitPatternTool

}  // namespace tinkerdesk
