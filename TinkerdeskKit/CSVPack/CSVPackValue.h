#pragma once
// The CSV pack's one set of cell rules: how a cell is trimmed, when it is
// blank, a number, a Boolean, a date or a date-time, how two cells compare,
// how a computed number becomes text again, and the column type that sums up
// a column. Every engine of the pack reads its cells through these rules, so
// they work on the UTF-8 bytes and leave the common cell after a look at a few
// of them.
//
// Text equality in the pack is canonical equivalence (a precomposed and a
// decomposed accented letter are the same name); CSVPackText holds that test
// and the matching hash, which cost nothing beyond a byte scan for ASCII.

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

// The type of one value and of a whole column. Declaration order is the
// order of allCSVPackColumnTypes.
enum class CSVPackColumnType : std::uint8_t {
    empty,     // "Empty": a blank value; a column without a non-blank value
    integer,   // "Integer": whole numbers of at most 18 digits
    decimal,   // "Decimal": other numbers
    boolean,   // "Boolean": true/false, TRUE/FALSE, True/False
    date,      // "Date"
    dateTime,  // "Date & Time"
    text,      // "Text": anything else
};

inline constexpr std::array<CSVPackColumnType, 7> allCSVPackColumnTypes = {
    CSVPackColumnType::empty, CSVPackColumnType::integer, CSVPackColumnType::decimal, CSVPackColumnType::boolean,
    CSVPackColumnType::date,  CSVPackColumnType::dateTime, CSVPackColumnType::text};

const std::array<EnumRow<CSVPackColumnType>, 7>& csvPackColumnTypeTable() noexcept;
inline std::string_view rawValue(CSVPackColumnType type) noexcept {
    return enumRawValue(csvPackColumnTypeTable(), type);
}
// The type whose raw value is exactly the text; nothing for any other text.
inline std::optional<CSVPackColumnType> csvPackColumnType(std::string_view rawValue) noexcept {
    return enumFromRawValue(csvPackColumnTypeTable(), rawValue);
}

constexpr bool isNumeric(CSVPackColumnType type) noexcept {
    return type == CSVPackColumnType::integer || type == CSVPackColumnType::decimal;
}
constexpr bool isTemporal(CSVPackColumnType type) noexcept {
    return type == CSVPackColumnType::date || type == CSVPackColumnType::dateTime;
}

// The type of a column holding values of both types (symmetric): empty gives
// way to anything, integer and decimal make decimal, date and date-time make
// date-time, any other two different types make text.
constexpr CSVPackColumnType merged(CSVPackColumnType a, CSVPackColumnType b) noexcept {
    using T = CSVPackColumnType;
    if (a == b || b == T::empty) return a;
    if (a == T::empty) return b;
    if ((a == T::integer && b == T::decimal) || (a == T::decimal && b == T::integer)) return T::decimal;
    if ((a == T::date && b == T::dateTime) || (a == T::dateTime && b == T::date)) return T::dateTime;
    return T::text;
}

// Whether a column of type `column` can hold a value of type `value`: blanks
// always, anything in a text column, the same type, integers in a decimal
// column and dates in a date-time column.
constexpr bool accepts(CSVPackColumnType column, CSVPackColumnType value) noexcept {
    using T = CSVPackColumnType;
    return value == T::empty || column == T::text || column == value ||
           (column == T::decimal && value == T::integer) || (column == T::dateTime && value == T::date);
}

namespace CSVPackValue {

// The text without surrounding white space and line breaks, but only when its
// first or last byte is a space, tab, line feed or carriage return; then every
// Unicode white space and line break goes from both ends. A text whose ends
// are other white space only (a no-break space) comes back unchanged.
std::string_view trimmed(std::string_view text) noexcept;

// Every byte a space, tab, line feed or carriage return (the empty text
// too), or nothing left once trimmed: "  \v" is blank, as its trimmed form
// is empty, while a lone "\v" or no-break space is not trimmed and is not
// blank. So no cell reads as a value under one rule and as nothing under
// the other.
bool isBlank(std::string_view text) noexcept;

// The number a trimmed text of at most 40 bytes spells: optional sign,
// digits with at most one decimal point, optional exponent; read in the C
// locale. "007" and "1." are numbers here though their type is text.
std::optional<double> number(std::string_view text);

// "true" or "false" in any mixture of case, after trimming.
std::optional<bool> boolValue(std::string_view text);

// The type of one value, decided on the bytes of the trimmed text.
CSVPackColumnType typeOf(std::string_view text) noexcept;

// The merged type of the non-blank values, stopping at the first text value.
template <class Range>
CSVPackColumnType columnTypeOf(const Range& texts) noexcept {
    CSVPackColumnType result = CSVPackColumnType::empty;
    for (const auto& text : texts) {
        result = merged(result, typeOf(std::string_view(text)));
        if (result == CSVPackColumnType::text) break;
    }
    return result;
}

// Two numbers compare by value; anything else compares as untrimmed text,
// ignoring case, with digit runs compared by their value (file2 before
// file10), without any locale. Blanks have no special place.
std::weak_ordering compare(std::string_view a, std::string_view b);

// A computed number as text: whole values below 10^15 without a point, other
// values rounded to six decimals and written in their shortest form; NaN is
// the empty text, infinities "inf" and "-inf".
std::string format(double value);

}  // namespace CSVPackValue

// Text equality of the pack (header names, keys, group values, file names):
// canonical equivalence, otherwise exact. ASCII texts are compared and
// hashed as bytes; only other texts are normalised.
namespace CSVPackText {

// Whether the two texts are canonically equivalent.
bool equal(std::string_view a, std::string_view b);

// The form in which canonically equivalent texts are byte for byte equal:
// the text itself when it is ASCII, its NFC form otherwise.
std::string canonical(std::string_view text);

// The same without copying ASCII text: a view of the text itself, or of
// storage, into which the NFC form was written.
std::string_view canonical(std::string_view text, std::string& storage);

// A hash that agrees with equal().
std::size_t hash(std::string_view text);

// Empty after removing spaces, tabs and other horizontal white space from
// both ends: the test for a missing header or column name. A line break
// makes a name non-blank.
bool isBlankName(std::string_view name) noexcept;

// Hash and equality for unordered containers keyed by texts under the
// pack's equality (transparent, so views can look up owned strings).
struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return hash(text); }
};
struct Equal {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return equal(a, b); }
};

}  // namespace CSVPackText

}  // namespace tinkerdesk
