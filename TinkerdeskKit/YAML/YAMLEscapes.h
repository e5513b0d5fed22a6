#pragma once
// The double-quote escapes both YAML readers share.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tinkerdesk::YAMLEscapes {

// The character a one-letter escape stands for ("\n", "\t", a backslash and a
// tab…); nothing for the hex escapes and for letters that are no escape.
constexpr std::optional<char32_t> single(char letter) noexcept {
    switch (letter) {
    case '0': return U'\0';
    case 'a': return U'\a';
    case 'b': return U'\b';
    case 't':
    case '\t': return U'\t';
    case 'n': return U'\n';
    case 'v': return U'\v';
    case 'f': return U'\f';
    case 'r': return U'\r';
    case 'e': return U'\x1B';
    case ' ': return U' ';
    case '"': return U'"';
    case '/': return U'/';
    case '\\': return U'\\';
    case 'N': return U'\u0085';
    case '_': return U'\u00A0';
    case 'L': return U'\u2028';
    case 'P': return U'\u2029';
    default: return std::nullopt;
    }
}

// How many hex digits "\x", "\u" and "\U" take; 0 for any other letter.
constexpr int hexDigits(char letter) noexcept { return letter == 'x' ? 2 : letter == 'u' ? 4 : letter == 'U' ? 8 : 0; }

// The code point written by exactly `digits` hex digits at text[at…]; nothing
// when there are fewer, when one is not a hex digit, or for a surrogate or a
// value past U+10FFFF.
constexpr std::optional<char32_t> hexValue(std::string_view text, std::size_t at, int digits) noexcept {
    if (at > text.size() || text.size() - at < static_cast<std::size_t>(digits)) return std::nullopt;
    std::uint32_t value = 0;
    for (int i = 0; i < digits; ++i) {
        const char c = text[at + static_cast<std::size_t>(i)];
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return std::nullopt;
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    if ((value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) return std::nullopt;
    return static_cast<char32_t>(value);
}

// "Invalid \x escape" and its "\u" and "\U" forms, with the letter as written.
inline std::string hexMessage(char letter) { return std::string("Invalid \\") + letter + " escape"; }

}  // namespace tinkerdesk::YAMLEscapes
