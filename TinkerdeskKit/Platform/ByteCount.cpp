/*
 * Writes byte counts in decimal units, using integers throughout so that rounding is exact. format
 * picks a unit by size, has scaled round the count to that unit's last shown digit, and moves up a
 * unit if the rounding reached 1000. formatApart falls back on full counts when two short texts
 * coincide.
 */
#include "TinkerdeskKit/Platform/ByteCount.h"

#include <array>
#include <string_view>

#include "TinkerdeskKit/Platform/Numbers.h"

namespace tinkerdesk::ByteCount {

namespace {

struct Unit {
    std::string_view symbol;
    int exponent;        // the unit is 10^exponent bytes
    int fractionDigits;  // shown at most
};

constexpr std::array<Unit, 6> units{{
    {"KB", 3, 0},
    {"MB", 6, 1},
    {"GB", 9, 2},
    {"TB", 12, 2},
    {"PB", 15, 2},
    {"EB", 18, 2},
}};

constexpr std::uint64_t powerOfTen(int exponent) {
    std::uint64_t value = 1;
    for (int i = 0; i < exponent; ++i) value *= 10;
    return value;
}

// magnitude in units of 10^(exponent - fractionDigits), rounded half up.
std::uint64_t scaled(std::uint64_t magnitude, const Unit& unit) {
    const std::uint64_t divisor = powerOfTen(unit.exponent - unit.fractionDigits);
    std::uint64_t quotient = magnitude / divisor;
    const std::uint64_t remainder = magnitude % divisor;
    // Compares with the rest of the divisor rather than doubling the remainder: 1,500 over 1,000
    // leaves 500 against 500 and rounds up to 2.
    if (remainder >= divisor - remainder) ++quotient;
    return quotient;
}

}  // namespace

std::string format(std::int64_t bytes) {
    const bool negative = bytes < 0;
    // Negating in unsigned arithmetic also covers the smallest int64, whose magnitude does not fit
    // the signed type.
    const std::uint64_t magnitude =
        negative ? std::uint64_t{0} - static_cast<std::uint64_t>(bytes) : static_cast<std::uint64_t>(bytes);
    const std::string sign = negative ? "-" : "";
    if (magnitude < 1000) {
        return sign + Numbers::integerText(static_cast<std::int64_t>(magnitude)) + (magnitude == 1 ? " byte" : " bytes");
    }
    std::size_t index = 0;
    while (index + 1 < units.size() && magnitude >= powerOfTen(units[index + 1].exponent)) ++index;
    std::uint64_t value = scaled(magnitude, units[index]);
    // The value counts tenths or hundredths where the unit shows them, so the limit scales too.
    // 999,960,000 bytes round to 10,000 tenths of a MB, and become 1 GB when scaled again from the
    // exact count.
    if (index + 1 < units.size() && value >= 1000 * powerOfTen(units[index].fractionDigits)) {
        ++index;
        value = scaled(magnitude, units[index]);
    }
    const Unit& unit = units[index];
    const std::uint64_t one = powerOfTen(unit.fractionDigits);
    std::string text = sign + Numbers::integerText(static_cast<std::int64_t>(value / one));
    std::uint64_t fraction = value % one;
    if (fraction != 0) {
        int digits = unit.fractionDigits;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        std::string fractionText = Numbers::integerText(static_cast<std::int64_t>(fraction));
        text += '.';
        // Puts back the zeros an integer loses in front: 1,050,000,000 bytes scale to 105
        // hundredths, whose fraction 5 has to read as 05 in "1.05 GB".
        text.append(static_cast<std::size_t>(digits) - fractionText.size(), '0');
        text += fractionText;
    }
    text += ' ';
    text += unit.symbol;
    return text;
}

std::pair<std::string, std::string> formatApart(std::int64_t size, std::int64_t limit) {
    std::pair<std::string, std::string> texts{format(size), format(limit)};
    if (texts.first == texts.second && size != limit)
        texts = {Numbers::grouped(size) + " bytes", Numbers::grouped(limit) + " bytes"};
    return texts;
}

}  // namespace tinkerdesk::ByteCount
