#pragma once
// Turns a text around: its characters, the words of each line, its lines, the
// letters of each word, upside down or mirrored with look-alike characters.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

enum class ReverseTextMode : std::uint8_t { characters, words, lines, eachWord, upsideDown, mirror };

struct ReverseTextModeRow {
    ReverseTextMode value;
    std::string_view rawValue;
    std::string_view help;
};

inline constexpr std::array<ReverseTextModeRow, 6> reverseTextModeTable{{
    {ReverseTextMode::characters, "Characters",
     "Reverse the whole text, character by character (emoji and accents stay intact)"},
    {ReverseTextMode::words, "Words", "Reverse the order of words on each line"},
    {ReverseTextMode::lines, "Lines", "Reverse the order of lines"},
    {ReverseTextMode::eachWord, "Each Word", "Reverse the letters of each word, keep word order"},
    {ReverseTextMode::upsideDown, "Upside Down",
     "Rotate the text 180\u00B0 with look-alike characters (flip again to undo)"},
    {ReverseTextMode::mirror, "Mirror", "Mirror each line with reversed look-alike characters"},
}};

inline constexpr std::string_view rawValue(ReverseTextMode mode) noexcept {
    return enumRawValue(reverseTextModeTable, mode);
}
inline constexpr std::string_view help(ReverseTextMode mode) noexcept {
    return enumEntry(reverseTextModeTable, mode).help;
}
inline constexpr std::optional<ReverseTextMode> reverseTextModeFromRawValue(std::string_view text) noexcept {
    return enumFromRawValue(reverseTextModeTable, text);
}

namespace ReverseText {

// Never fails; the empty text stays empty in every mode. Characters are
// grapheme clusters, so accents, emoji sequences and CR LF stay whole; the
// line modes keep the input's first line-break style and a final line break.
std::string apply(std::string_view text, ReverseTextMode mode);

}  // namespace ReverseText

}  // namespace tinkerdesk
