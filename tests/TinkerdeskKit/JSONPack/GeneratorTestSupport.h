#pragma once

// Shape checks shared by the generator tests.

#include <cstdint>
#include <string_view>

#include "TinkerdeskKit/JSONPack/JSONPackRandom.h"

namespace tinkerdesk::test {

// Whether text has the shape of pattern, byte for byte: "#" a decimal digit,
// "@" a capital letter, "a" a lower-case letter, "x" a lower-case hex digit;
// every other pattern byte stands for itself.
inline bool shaped(std::string_view text, std::string_view pattern) {
    if (text.size() != pattern.size()) return false;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        switch (pattern[k]) {
        case '#': if (c < '0' || c > '9') return false; break;
        case '@': if (c < 'A' || c > 'Z') return false; break;
        case 'a': if (c < 'a' || c > 'z') return false; break;
        case 'x': if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false; break;
        default: if (c != pattern[k]) return false; break;
        }
    }
    return true;
}

// Whether text is a date-time as the generators write it.
inline bool isDateTimeText(std::string_view text) { return shaped(text, "####-##-##T##:##:##Z"); }

// How many steps took a generator from `before` to `after`: every step adds
// the same odd constant to the state, so the count is the difference times
// the constant's inverse modulo 2^64.
inline std::uint64_t stepsBetween(const JSONPackRandom& before, const JSONPackRandom& after) {
    constexpr std::uint64_t golden = 0x9E3779B97F4A7C15ull;
    std::uint64_t inverse = golden;  // Newton's iteration doubles the correct bits
    for (int k = 0; k < 5; ++k) inverse *= 2 - golden * inverse;
    return (after.state - before.state) * inverse;
}

}  // namespace tinkerdesk::test
