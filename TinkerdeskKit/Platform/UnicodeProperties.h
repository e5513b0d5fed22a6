#pragma once
// Single-scalar Unicode properties, backed by ICU, for readers that classify
// code points (identifier letters, white space) without touching ICU.

namespace tinkerdesk::UnicodeProperties {

// The Alphabetic property (letters, letter numbers, other alphabetic marks).
bool isAlphabetic(char32_t scalar) noexcept;

// The White_Space property (space, tab, line breaks, NEL, no-break spaces,
// U+2028/U+2029, the general-punctuation spaces, U+3000, …).
bool isWhiteSpace(char32_t scalar) noexcept;

}  // namespace tinkerdesk::UnicodeProperties
