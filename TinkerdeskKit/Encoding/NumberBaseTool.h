#pragma once
// Whole numbers of any size in binary, octal, decimal and hexadecimal, and
// the arbitrary-precision magnitude they are held in (32-bit limbs, least
// significant first, no zero limb at the top) that other engines share.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Platform/Expected.h"

namespace tinkerdesk {

enum class NumberBase { binary, octal, decimal, hexadecimal };

struct NumberBaseRow {
    NumberBase value;
    int rawValue;  // the radix
    std::string_view title;
    std::string_view prefix;
};

inline constexpr std::array<NumberBaseRow, 4> numberBaseTable{{
    {NumberBase::binary, 2, "Binary", "0b"},
    {NumberBase::octal, 8, "Octal", "0o"},
    {NumberBase::decimal, 10, "Decimal", ""},
    {NumberBase::hexadecimal, 16, "Hexadecimal", "0x"},
}};

inline constexpr const NumberBaseRow& numberBaseRow(NumberBase base) noexcept {
    for (const NumberBaseRow& row : numberBaseTable)
        if (row.value == base) return row;
    return numberBaseTable[2];
}
inline constexpr int radix(NumberBase base) noexcept { return numberBaseRow(base).rawValue; }
inline constexpr std::string_view title(NumberBase base) noexcept { return numberBaseRow(base).title; }
inline constexpr std::string_view prefix(NumberBase base) noexcept { return numberBaseRow(base).prefix; }
inline constexpr std::optional<NumberBase> numberBaseFromRawValue(std::int64_t radix) noexcept {
    for (const NumberBaseRow& row : numberBaseTable)
        if (row.rawValue == radix) return row.value;
    return std::nullopt;
}

struct NumberBaseError {
    enum class Kind { invalidDigit, empty, tooLong };
    Kind kind = Kind::empty;
    std::string character;                    // invalidDigit: the offending character
    NumberBase base = NumberBase::decimal;    // invalidDigit: the base it was read in

    static NumberBaseError invalidDigit(std::string character, NumberBase base) {
        return {Kind::invalidDigit, std::move(character), base};
    }
    static NumberBaseError empty() { return {Kind::empty, {}, NumberBase::decimal}; }
    static NumberBaseError tooLong() { return {Kind::tooLong, {}, NumberBase::decimal}; }

    std::string errorDescription() const;
    friend bool operator==(const NumberBaseError&, const NumberBaseError&) = default;
};

// One conversion into all four bases; each text carries "-" when negative
// and no base prefix.
struct NumberBaseResult {
    bool negative = false;
    std::string binary;
    std::string octal;
    std::string decimal;
    std::string hexadecimal;
    std::int64_t bitCount = 0;  // binary digits of the magnitude; 0 for zero

    const std::string& value(NumberBase base) const noexcept;
    friend bool operator==(const NumberBaseResult&, const NumberBaseResult&) = default;
};

namespace NumberBaseTool {

using Magnitude = std::vector<std::uint32_t>;

inline constexpr std::size_t maxDigits = 4096;

struct ParsedNumber {
    bool negative = false;  // never set for zero
    Magnitude magnitude;
    friend bool operator==(const ParsedNumber&, const ParsedNumber&) = default;
};

// Reads an optional sign, the base's own prefix ("#" too for hexadecimal)
// and digits grouped with any of _ space , and '.
Expected<ParsedNumber, NumberBaseError> parse(std::string_view text, NumberBase base);

Expected<NumberBaseResult, NumberBaseError> convert(std::string_view text, NumberBase base, bool uppercaseHex,
                                                    bool groupDigits);

// The number in any radix; the radix is clamped to 2...36.
Expected<std::string, NumberBaseError> string(std::string_view text, NumberBase base, int radix, bool uppercase);

// Separators between groups of size characters, counted from the right.
std::string group(std::string_view text, std::size_t size, std::string_view separator);

// The magnitude's digits in a radix from 2 to 36; "0" for zero.
std::string digits(const Magnitude& magnitude, int radix, bool uppercase);

// magnitude = magnitude * multiplier + addend.
void multiplyAdd(Magnitude& magnitude, std::uint32_t multiplier, std::uint32_t addend);
// magnitude = magnitude / divisor (divisor not 0); returns the remainder.
std::uint32_t divide(Magnitude& magnitude, std::uint32_t divisor);

}  // namespace NumberBaseTool

}  // namespace tinkerdesk
