/*
 * Reads decimal text into a sign, significant digits and a power of ten, and writes it back
 * without an exponent. parse gathers the digits with the point dropped, then rounds to maxDigits,
 * strips trailing zeros and checks the exponent range, in that order. A nonzero result therefore
 * has no zero at either end of its digits, while zero has no digits at all, which plainText tests
 * first.
 */
#include "TinkerdeskKit/Platform/Decimal.h"

#include <cstddef>

namespace tinkerdesk {

namespace {

bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// Far beyond any exponent the range accepts, yet safe from overflow when the
// fraction length is subtracted.
constexpr std::int64_t exponentCap = 1'000'000'000'000;

}  // namespace

std::optional<Decimal> Decimal::parse(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    std::string digits;
    const std::size_t integerStart = i;
    while (i < n && isDigit(text[i])) digits.push_back(text[i++]);
    const std::size_t integerLength = i - integerStart;
    std::size_t fractionLength = 0;
    if (i < n && text[i] == '.') {
        ++i;
        const std::size_t fractionStart = i;
        while (i < n && isDigit(text[i])) digits.push_back(text[i++]);
        fractionLength = i - fractionStart;
    }
    // "5." and ".5" both pass; a lone "." or sign does not.
    if (integerLength == 0 && fractionLength == 0) return std::nullopt;

    std::int64_t exponent = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool exponentNegative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            exponentNegative = text[i] == '-';
            ++i;
        }
        if (i == n || !isDigit(text[i])) return std::nullopt;
        while (i < n && isDigit(text[i])) {
            // Past the cap further digits are still consumed but change nothing, so the value
            // stays below 10^13 and the syntax is checked to the end.
            if (exponent < exponentCap) exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (exponentNegative) exponent = -exponent;
    }
    if (i != n) return std::nullopt;

    Decimal result;
    const std::size_t firstSignificant = digits.find_first_not_of('0');
    if (firstSignificant == std::string::npos) return result;  // zero, whatever its sign and exponent
    digits.erase(0, firstSignificant);
    // The digits were joined without their point: "0.05" is now "5" with exponent -2.
    exponent -= static_cast<std::int64_t>(fractionLength);

    if (digits.size() > static_cast<std::size_t>(maxDigits)) {
        // Only the first dropped digit decides, so a half rounds away from zero for either sign.
        const bool roundUp = digits[maxDigits] >= '5';
        exponent += static_cast<std::int64_t>(digits.size() - maxDigits);
        digits.resize(maxDigits);
        if (roundUp) {
            std::size_t k = digits.size();
            while (k > 0 && digits[k - 1] == '9') digits[--k] = '0';
            if (k == 0) {
                // 99…9 rounded up: one digit more, shifted back into the limit.
                digits.insert(digits.begin(), '1');
                digits.pop_back();
                ++exponent;
            } else {
                ++digits[k - 1];
            }
        }
    }

    // Runs after rounding because a carry leaves zeros behind. The first digit is nonzero here, so
    // the search succeeds; "1200" becomes "12" with exponent 2.
    const std::size_t lastSignificant = digits.find_last_not_of('0');
    exponent += static_cast<std::int64_t>(digits.size() - 1 - lastSignificant);
    digits.resize(lastSignificant + 1);

    if (exponent < minExponent) return std::nullopt;
    // A large exponent can still be held by moving trailing zeros into the mantissa.
    if (exponent > maxExponent &&
        static_cast<std::int64_t>(digits.size()) + (exponent - maxExponent) > maxDigits) {
        return std::nullopt;
    }

    result.digits_ = std::move(digits);
    result.exponent_ = static_cast<std::int32_t>(exponent);
    result.negative_ = negative;
    return result;
}

std::string Decimal::plainText() const {
    if (digits_.empty()) return "0";
    std::string out;
    if (negative_) out.push_back('-');
    if (exponent_ >= 0) {
        out += digits_;
        out.append(static_cast<std::size_t>(exponent_), '0');
        return out;
    }
    // Where the point falls, counted from the first digit: "125" with exponent -2 gives 1, so
    // "1.25"; "5" with exponent -2 gives -1, so one zero follows "0." and the text is "0.05".
    const std::int64_t point = static_cast<std::int64_t>(digits_.size()) + exponent_;
    if (point > 0) {
        const auto split = static_cast<std::size_t>(point);
        out.append(digits_, 0, split);
        out.push_back('.');
        out.append(digits_, split, std::string::npos);
    } else {
        out += "0.";
        out.append(static_cast<std::size_t>(-point), '0');
        out += digits_;
    }
    return out;
}

}  // namespace tinkerdesk
