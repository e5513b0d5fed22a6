/*
 * Reads and writes numbers without consulting the process's locale. Parsing tries from_chars first
 * and turns to strtod_l, with a C locale of its own, for the forms from_chars does not settle. The
 * plain writers use to_chars on stack buffers sized for their longest output. The grouped writers
 * go through ICU with the locale they are given, and fall back to the plain writers when ICU
 * reports an error.
 */
#include "TinkerdeskKit/Platform/Numbers.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/unistr.h>

namespace tinkerdesk::Numbers {

namespace {

// Made once, on first use, and kept for the life of the process, so parsing does not pay for a new
// locale each time.
locale_t cLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

std::string nonFiniteText(double value) {
    // NaN must be caught first: it compares false with everything and would come out as "inf"
    // below.
    if (std::isnan(value)) return "nan";
    return value < 0 ? "-inf" : "inf";
}

// Beyond this, consecutive doubles are more than 1 apart and plain notation
// would show digits that carry no information.
constexpr double largestPlain = 9007199254740992.0;  // 2^53
// Below this, exponent notation takes over: 0.0001 stays plain and 0.00001 becomes "1e-05".
constexpr double smallestPlain = 1e-4;

icu::number::LocalizedNumberFormatter formatterFor(std::string_view locale) {
    const std::string name(locale);
    return icu::number::NumberFormatter::withLocale(icu::Locale(name.c_str()))
        .grouping(UNUM_GROUPING_AUTO)
        .roundingMode(UNUM_ROUND_HALFEVEN);
}

std::string toUTF8(const icu::UnicodeString& u) {
    std::string out;
    u.toUTF8String(out);
    return out;
}

}  // namespace

std::optional<double> parseDouble(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const unsigned char first = static_cast<unsigned char>(text.front());
    // strtod would skip leading white space, so it is refused here. The range from tab to carriage
    // return also covers line feed, vertical tab and form feed.
    if (first == ' ' || (first >= '\t' && first <= '\r')) return std::nullopt;
    // from_chars reads decimal text exactly as strtod does in the C locale
    // and needs no copy; a leading "+", hexadecimal and magnitudes out of
    // range are left to strtod.
    const std::string_view unsigned_ = first == '-' ? text.substr(1) : text;
    const bool hexadecimal = unsigned_.size() > 1 && unsigned_[0] == '0' && (unsigned_[1] == 'x' || unsigned_[1] == 'X');
    if (first != '+' && !hexadecimal) {
        double value = 0;
        const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
        if (r.ec == std::errc() && r.ptr == text.data() + text.size()) return value;
        // Only text that does not start as a number is refused here. A magnitude out of range
        // ("1e400") goes on to strtod for its infinity or zero, and a partial read ("12abc") goes
        // on to fail the whole-text check at the end.
        if (r.ec != std::errc::result_out_of_range && r.ec != std::errc()) return std::nullopt;
    }
    // strtod needs a terminated buffer; short numbers stay on the stack.
    char small[64];
    std::string large;
    const char* start;
    // Up to 63 characters fit, leaving one byte for the terminator.
    if (text.size() < sizeof small) {
        text.copy(small, text.size());
        small[text.size()] = '\0';
        start = small;
    } else {
        large.assign(text);
        start = large.c_str();
    }
    char* end = nullptr;
    const double value = strtod_l(start, &end, cLocale());
    // This also refuses text with a zero byte inside, since strtod stops there, short of the full
    // length.
    if (end != start + text.size()) return std::nullopt;
    return value;
}

std::optional<std::int64_t> parseInteger(std::string_view text) noexcept {
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto [ptr, ec] = std::from_chars(begin, end, value, 10);
    // Overflow arrives as an error code: 9223372036854775807 is read and 9223372036854775808 is
    // not. Trailing characters leave ptr short of the end.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::string shortestText(double value) {
    if (!std::isfinite(value)) return nonFiniteText(value);
    // Negative zero equals zero, so only the sign bit tells them apart.
    if (value == 0) return std::signbit(value) ? "-0.0" : "0.0";
    char buffer[64];
    const double magnitude = std::fabs(value);
    if (magnitude >= smallestPlain && magnitude <= largestPlain) {
        // With no precision given, to_chars writes the shortest digits that read back the same.
        // Whole values come without a point, so 100 arrives as "100" and gets its ".0" below.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
        std::string text(buffer, result.ptr);
        if (text.find('.') == std::string::npos) text += ".0";
        return text;
    }
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return std::string(buffer, result.ptr);
}

// The value has to stay a float down to to_chars: widened to double, the float nearest 0.1 would
// print as 0.10000000149011612.
std::string shortestText(float value) {
    constexpr float largestPlainFloat = 16777216.0f;  // 2^24
    constexpr float smallestPlainFloat = 1e-4f;
    if (!std::isfinite(value)) return nonFiniteText(value);
    if (value == 0) return std::signbit(value) ? "-0.0" : "0.0";
    char buffer[64];
    const float magnitude = std::fabs(value);
    if (magnitude >= smallestPlainFloat && magnitude <= largestPlainFloat) {
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
        std::string text(buffer, result.ptr);
        if (text.find('.') == std::string::npos) text += ".0";
        return text;
    }
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return std::string(buffer, result.ptr);
}

std::string integerText(std::int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string fixed(double value, int digits) {
    if (!std::isfinite(value)) return nonFiniteText(value);
    // The clamp is what keeps the result within the buffer below: 309 + 1 + 1 + 100 is 411
    // characters at most.
    digits = std::clamp(digits, 0, 100);
    // 309 integer digits, a sign, a point and up to 100 fraction digits.
    char buffer[420];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, digits);
    return std::string(buffer, result.ptr);
}

std::string grouped(std::int64_t value, std::string_view locale) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::number::FormattedNumber formatted = formatterFor(locale).formatInt(value, status);
    const icu::UnicodeString text = formatted.toString(status);
    // One check is enough for both calls, because ICU functions do nothing once the status holds a
    // failure.
    if (U_FAILURE(status)) return integerText(value);
    return toUTF8(text);
}

std::string grouped(double value, std::string_view locale, int maximumFractionDigits) {
    UErrorCode status = U_ZERO_ERROR;
    const int digits = std::clamp(maximumFractionDigits, 0, 100);
    const icu::number::FormattedNumber formatted =
        formatterFor(locale).precision(icu::number::Precision::maxFraction(digits)).formatDouble(value, status);
    const icu::UnicodeString text = formatted.toString(status);
    if (U_FAILURE(status)) return shortestText(value);
    return toUTF8(text);
}

}  // namespace tinkerdesk::Numbers
