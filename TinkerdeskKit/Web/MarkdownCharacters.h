#pragma once
// Character tests shared by the Markdown parser and renderer. Markdown's
// syntax characters are ASCII, but a text is a sequence of user-perceived
// characters: a "#" carrying a combining mark is not a "#".

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk::MarkdownCharacters {

// Tab and the Unicode space separators (general category Zs); no line breaks.
constexpr bool isHorizontalSpace(char32_t c) noexcept {
    return c == '\t' || c == ' ' || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

inline std::string_view trimmed(std::string_view text) noexcept {
    std::size_t start = 0;
    while (start < text.size()) {
        const Unicode::DecodedScalar d = Unicode::decodeScalar(text, start);
        if (!isHorizontalSpace(d.scalar) || d.malformed) break;
        start += d.length;
    }
    std::size_t end = text.size();
    while (end > start) {
        const Unicode::DecodedScalar d = Unicode::decodeScalarBefore(text, end);
        if (!isHorizontalSpace(d.scalar) || d.malformed) break;
        end -= d.length;
    }
    return text.substr(start, end - start);
}

// Whether a character ends at offset, the character before it being ASCII:
// only a combining mark, a joiner or the like after it can continue it.
inline bool endsCharacter(std::string_view text, std::size_t offset) {
    if (offset == 0 || offset >= text.size() || static_cast<unsigned char>(text[offset]) < 0x80) return true;
    const std::size_t before = offset - Unicode::decodeScalarBefore(text, offset).length;
    return Unicode::firstCharacter(text.substr(before)).size() == offset - before;
}

inline bool hasPrefix(std::string_view text, std::string_view prefix) {
    return text.starts_with(prefix) && endsCharacter(text, prefix.size());
}

}  // namespace tinkerdesk::MarkdownCharacters
