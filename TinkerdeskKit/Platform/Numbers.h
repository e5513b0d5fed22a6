#pragma once
// Locale-independent number reading and writing. The process's C locale is not
// ours (Qt sets it from the environment), so nothing here uses it.

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tinkerdesk::Numbers {

// strtod rules in the "C" locale: the whole text must be consumed and must not
// begin with white space; out-of-range magnitudes give infinity or zero
// (1E400 is infinity), as strtod does. Nothing for any other text.
std::optional<double> parseDouble(std::string_view text);

// A whole decimal number: an optional "-" and ASCII digits, nothing else (no
// "+", no blanks, no grouping). Nothing when the text is not that or the value
// does not fit.
std::optional<std::int64_t> parseInteger(std::string_view text) noexcept;

// The default text of a double, the one rule of this system:
// - the shortest digits that read back as the same double;
// - plain notation when 1e-4 <= |value| <= 2^53 (and for zero), with ".0" on
//   whole values: 1.0, 100.0, -0.0, 0.0001, 9007199254740992.0;
// - otherwise exponent notation with a sign and at least two exponent digits:
//   1e+16, 1.5e-05, 5e-324, 1.7976931348623157e+308;
// - "inf", "-inf" and "nan" for the non-finite values.
std::string shortestText(double value);

// The same rule for a float: the shortest digits that read back as the same
// float, plain up to 2^24 (16777216.0), so the float nearest 0.1 is "0.1",
// not the double digits of its exact value; 1e-45 is the smallest float.
std::string shortestText(float value);

// Decimal digits of an integer, with "-" for negatives ("-42").
std::string integerText(std::int64_t value);

// Like "%.Nf" in the C locale: `digits` fraction digits (0 to 100, clamped),
// correctly rounded from the exact binary value; "inf", "-inf", "nan" for
// non-finite values; negative values that round to zero keep their sign
// ("-0.00"), as printf does.
std::string fixed(double value, int digits);

// Grouped decimal text through ICU with an explicit locale ("10,000" in
// en_US, "10.000" in de_DE). An unknown locale name falls back to ICU's root
// rules. Doubles show at most `maximumFractionDigits` fraction digits, rounded
// half-even, without trailing zeros.
std::string grouped(std::int64_t value, std::string_view locale = "en_US");
std::string grouped(double value, std::string_view locale = "en_US", int maximumFractionDigits = 6);
template <std::integral I>
    requires(!std::same_as<I, bool>)
std::string grouped(I value, std::string_view locale = "en_US") {
    return grouped(static_cast<std::int64_t>(value), locale);
}

}  // namespace tinkerdesk::Numbers
