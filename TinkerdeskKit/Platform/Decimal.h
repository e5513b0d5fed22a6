#pragma once
// A base-10 number of up to 38 significant digits with a decimal exponent,
// read from number text and written in plain positional notation. It stands in
// for the platform decimal type where exact decimal text matters (canonical
// numbers compare 1.0, 1e0 and 1E+0 as the same value), so it never goes through
// binary floating point and never consults the C locale.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tinkerdesk {

class Decimal {
public:
    static constexpr int maxDigits = 38;
    static constexpr int minExponent = -128;
    static constexpr int maxExponent = 127;

    // Reads [+-] digits [. digits] [(e|E) [+-] digits], where one side of the
    // point may be empty (".5", "5.") but not both. The whole text must be
    // consumed: no white space, no trailing characters. Mantissas longer than
    // maxDigits significant digits are rounded half up. Nothing when the text
    // is not a number of that form or its magnitude is outside the range
    // mantissa × 10^exponent with at most maxDigits digits and an exponent in
    // [minExponent, maxExponent]; zero of any exponent is zero.
    static std::optional<Decimal> parse(std::string_view text);

    // Plain notation: no exponent, no leading zeros but the one before a point,
    // no trailing zeros after the point and no trailing point; zero is "0"
    // whatever its sign. "2.5e-3" → "0.0025", "1E+2" → "100", "-12.30" → "-12.3".
    std::string plainText() const;

    bool isZero() const noexcept { return digits_.empty(); }
    bool isNegative() const noexcept { return negative_; }
    // Significant digits without leading or trailing zeros; empty for zero.
    const std::string& significand() const noexcept { return digits_; }
    // The value is significand × 10^exponent.
    std::int32_t exponent() const noexcept { return exponent_; }

    friend bool operator==(const Decimal&, const Decimal&) = default;

private:
    std::string digits_;
    std::int32_t exponent_ = 0;
    bool negative_ = false;
};

}  // namespace tinkerdesk
