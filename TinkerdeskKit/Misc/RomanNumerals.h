#pragma once
// Roman numerals both ways: 1 to 3999 in standard letters, up to 3,999,999 in
// the vinculum notation (a letter followed by a combining overline counts a
// thousand times). Numerals are read strictly, and a refusal names the
// offending letter, its position and, where there is one, the standard form.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Platform/Expected.h"

namespace tinkerdesk {

struct RomanNumeralPart {
    std::string symbol;
    std::int64_t value = 0;
    friend bool operator==(const RomanNumeralPart&, const RomanNumeralPart&) = default;
};

struct RomanNumeralResult {
    std::int64_t value = 0;
    std::string roman;        // the canonical numeral
    bool fromNumber = false;  // the input was a number
    std::vector<RomanNumeralPart> parts;
    std::optional<std::string> note;

    // "M (1000) + CM (900) + XC (90) + IV (4)"
    std::string breakdown() const;
    friend bool operator==(const RomanNumeralResult&, const RomanNumeralResult&) = default;
};

struct RomanNumeralError {
    std::string message;
    std::optional<std::int64_t> position;   // 1-based character position in the trimmed input
    std::optional<std::string> suggestion;  // the numeral to use instead
    const std::string& description() const noexcept { return message; }
    friend bool operator==(const RomanNumeralError&, const RomanNumeralError&) = default;
};

namespace RomanNumerals {

inline constexpr std::int64_t standardMax = 3999;
inline constexpr std::int64_t vinculumMax = 3'999'999;

// A number becomes a numeral and a numeral a number; never throws.
Expected<RomanNumeralResult, RomanNumeralError> convert(std::string_view text);
Expected<std::int64_t, RomanNumeralError> fromRoman(std::string_view text);
Expected<std::string, RomanNumeralError> toRoman(std::int64_t value);

}  // namespace RomanNumerals

}  // namespace tinkerdesk
