#pragma once
// Readers for the text pack's options records. A record decodes only when
// every key is present with a value of its type; these answer nothing for a
// missing key or a wrong type, so a decoder can test all fields at once.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/Platform/Numbers.h"

namespace tinkerdesk::TextPackCoding {

inline std::optional<bool> boolOf(const JSONValue* value) {
    return value ? value->boolValue() : std::nullopt;
}

inline std::optional<std::string_view> stringOf(const JSONValue* value) {
    return value ? value->stringValue() : std::nullopt;
}

// A whole number exactly representable as T: integer text ("72") or a
// number whose value is whole and in range ("72.0", "7.2e1").
template <class T>
std::optional<T> integerOf(const JSONValue* value) {
    if (!value) return std::nullopt;
    const auto text = value->numberText();
    if (!text) return std::nullopt;
    T integer = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), integer);
    if (error == std::errc() && end == text->data() + text->size()) return integer;
    const auto number = Numbers::parseDouble(*text);
    if (!number || *number != *number) return std::nullopt;
    // 2^63 and 2^64 are exact doubles; a value at or past them does not fit.
    constexpr double upper = sizeof(T) == 8 && T(-1) > T(0) ? 18446744073709551616.0 : 9223372036854775808.0;
    constexpr double lower = T(-1) > T(0) ? 0.0 : -9223372036854775808.0;
    if (*number < lower || *number >= upper) return std::nullopt;
    const auto whole = static_cast<T>(*number);
    if (static_cast<double>(whole) != *number) return std::nullopt;
    return whole;
}

inline JSONValue unsignedNumber(std::uint64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return JSONValue::number(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

}  // namespace tinkerdesk::TextPackCoding
