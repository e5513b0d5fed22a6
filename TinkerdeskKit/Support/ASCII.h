#pragma once
// ASCII-only character tests for fixed tokens of formats (prefixes such as
// "data:" or "urn:uuid:", hexadecimal headers), where Unicode case rules
// would be wrong: "ſ" must not match "s" in a scheme.

#include <cstddef>
#include <string_view>

namespace tinkerdesk::ASCII {

constexpr char lower(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
constexpr char upper(char c) noexcept { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// Whether text starts with the prefix, which is given in lower case.
constexpr bool startsWithIgnoringCase(std::string_view text, std::string_view lowerPrefix) noexcept {
    if (text.size() < lowerPrefix.size()) return false;
    for (std::size_t i = 0; i < lowerPrefix.size(); ++i)
        if (lower(text[i]) != lowerPrefix[i]) return false;
    return true;
}

// Whether text holds the needle, which is given in lower case.
constexpr bool containsIgnoringCase(std::string_view text, std::string_view lowerNeedle) noexcept {
    for (std::size_t i = 0; i + lowerNeedle.size() <= text.size(); ++i)
        if (startsWithIgnoringCase(text.substr(i), lowerNeedle)) return true;
    return false;
}

}  // namespace tinkerdesk::ASCII
