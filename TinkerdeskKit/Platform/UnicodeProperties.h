#pragma once
// Scalar properties that Unicode.h does not answer: exact general categories
// and the emoji properties. Backed by ICU, like the rest of Platform/.

#include <string_view>

namespace tinkerdesk::Unicode {

// The two-letter general category of a scalar ("Lu", "Mn", "Cf", ...);
// "Cn" for unassigned code points and for values beyond U+10FFFF.
std::string_view generalCategory(char32_t scalar) noexcept;

bool isControl(char32_t scalar) noexcept;          // Cc
bool isFormat(char32_t scalar) noexcept;           // Cf
bool isMark(char32_t scalar) noexcept;             // Mn, Mc, Me
bool isDecimalDigit(char32_t scalar) noexcept;     // Nd, in any script
bool isGraphemeExtend(char32_t scalar) noexcept;   // Grapheme_Extend

// A word character as the regex engine's \w and \b read it: Alphabetic,
// marks, Nd, Pc, U+200C and U+200D.
bool isRegexWordScalar(char32_t scalar) noexcept;
// White space as the regex engine's \s reads it: the White_Space property
// (VT and U+0085 included).
bool isRegexSpaceScalar(char32_t scalar) noexcept;

bool isEmoji(char32_t scalar) noexcept;                // Emoji
bool isEmojiPresentation(char32_t scalar) noexcept;    // Emoji_Presentation
bool isEmojiModifier(char32_t scalar) noexcept;        // Emoji_Modifier (skin tones)
bool isRegionalIndicator(char32_t scalar) noexcept;    // Regional_Indicator (flag halves)

}  // namespace tinkerdesk::Unicode
