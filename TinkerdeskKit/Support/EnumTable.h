#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace tinkerdesk {

// Each enum with stable raw values keeps one std::array of rows, a row per
// case, with at least the members `value` (the case) and `rawValue` (its
// stored text); further columns (titles, units) ride along in the same row.
// Printing and parsing both read that one table, so they cannot drift apart.

// The row of an enum that needs nothing beyond its raw value.
template <class E>
struct EnumRow {
    E value;
    std::string_view rawValue;
};

// The row of value, or nullptr when the table has none (a value cast from an
// out-of-range integer).
template <class Row, std::size_t N, class E>
constexpr const Row* findEnumEntry(const std::array<Row, N>& table, E value) noexcept {
    for (const Row& row : table)
        if (row.value == value) return &row;
    return nullptr;
}

// The row of value; the first row stands in for a value the table lacks, so
// the caller always gets a readable row.
template <class Row, std::size_t N, class E>
constexpr const Row& enumEntry(const std::array<Row, N>& table, E value) noexcept {
    static_assert(N > 0, "an enum table needs at least one row");
    const Row* row = findEnumEntry(table, value);
    return row ? *row : table[0];
}

// The raw value of value, or an empty one when the table lacks it.
template <class Row, std::size_t N, class E>
constexpr auto enumRawValue(const std::array<Row, N>& table, E value) noexcept -> decltype(Row::rawValue) {
    const Row* row = findEnumEntry(table, value);
    return row ? row->rawValue : decltype(Row::rawValue){};
}

// The case whose raw value is exactly text.
template <class Row, std::size_t N>
constexpr auto enumFromRawValue(const std::array<Row, N>& table, std::string_view text) noexcept
    -> std::optional<decltype(Row::value)> {
    for (const Row& row : table)
        if (row.rawValue == text) return row.value;
    return std::nullopt;
}

// Whether every row stands at the index of its case, so that a case finds its
// row by position (enumRowAt) instead of a scan.
template <class Row, std::size_t N>
constexpr bool enumRowsFollowDeclarationOrder(const std::array<Row, N>& table) noexcept {
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<std::size_t>(table[i].value) != i) return false;
    return true;
}

// The row at value's position in a table in declaration order, or nullptr
// for a value past its end.
template <class Row, std::size_t N, class E>
constexpr const Row* enumRowAt(const std::array<Row, N>& table, E value) noexcept {
    const auto index = static_cast<std::size_t>(value);
    return index < N ? &table[index] : nullptr;
}

// The cases in table order.
template <class Row, std::size_t N>
constexpr auto enumValues(const std::array<Row, N>& table) noexcept -> std::array<decltype(Row::value), N> {
    std::array<decltype(Row::value), N> values{};
    for (std::size_t i = 0; i < N; ++i) values[i] = table[i].value;
    return values;
}

}  // namespace tinkerdesk
