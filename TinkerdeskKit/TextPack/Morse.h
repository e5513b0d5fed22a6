#pragma once
// Morse code and the NATO phonetic alphabet: text to code and back, and the
// tests that tell whether a text already is code.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

enum class MorseAlphabet : std::uint8_t { morse, nato };

inline constexpr std::array<EnumRow<MorseAlphabet>, 2> morseAlphabetTable{{
    {MorseAlphabet::morse, "Morse"},
    {MorseAlphabet::nato, "NATO"},
}};
inline constexpr std::string_view rawValue(MorseAlphabet v) noexcept { return enumRawValue(morseAlphabetTable, v); }
inline constexpr std::optional<MorseAlphabet> morseAlphabetFromRawValue(std::string_view t) noexcept {
    return enumFromRawValue(morseAlphabetTable, t);
}

struct MorseResult {
    std::string output;
    // Every input piece without a translation, once, in order of first appearance.
    std::vector<std::string> unknown;

    static const MorseResult& empty();
    friend bool operator==(const MorseResult&, const MorseResult&) = default;
};

namespace Morse {

// Letters are upper-cased first; an accented letter without a code of its
// own is read without its accent ("á" → A); others are dropped and reported.
// Codes of a word are joined by spaces, words by " / ", lines by "\n".
MorseResult encode(std::string_view text, std::string_view dot = ".", std::string_view dash = "-");
// Accepts bullets, middle dots and dashes of several kinds, "|" for "/", and
// three spaces or a tab between words; an unknown code becomes U+FFFD.
MorseResult decode(std::string_view text);
bool looksLikeMorse(std::string_view text);

}  // namespace Morse

namespace NATOAlphabet {

// Letters and digits become code words; anything else is copied (and
// reported unless it is punctuation).
MorseResult encode(std::string_view text);
// Code words in any case, with the common spellings "alpha", "juliet",
// "xray", "nine" and "whisky" too.
MorseResult decode(std::string_view text);
bool looksLikeNATO(std::string_view text);

}  // namespace NATOAlphabet

}  // namespace tinkerdesk
