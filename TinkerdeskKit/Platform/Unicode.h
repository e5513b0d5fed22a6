#pragma once
// Unicode text operations over UTF-8 std::string, backed by ICU. This is the one
// place that knows how scalars, grapheme clusters, normalisation and case work;
// the rest of the library calls these functions and never ICU directly.

#include <cstdint>
#include <string>
#include <string_view>

namespace tinkerdesk::Unicode {

// True when every byte is below 0x80.
bool isASCII(std::string_view text) noexcept;

// Canonical composed form (NFC). Malformed UTF-8 becomes U+FFFD.
std::string nfc(std::string_view text);

// Equality under canonical equivalence: "é" (U+00E9) equals "e" + U+0301.
bool textEquals(std::string_view a, std::string_view b);

// Order of the Unicode scalars of the NFC forms (byte order for ASCII);
// never depends on the locale. Negative, zero or positive like strcmp.
int textCompare(std::string_view a, std::string_view b);
inline bool textLess(std::string_view a, std::string_view b) { return textCompare(a, b) < 0; }

}  // namespace tinkerdesk::Unicode
