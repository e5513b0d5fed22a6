#pragma once
// Character classes and token output shared by the highlighter's scanners.

#include <cstddef>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Text/SyntaxHighlighter.h"

namespace tinkerdesk::SyntaxHighlighter::scanning {

constexpr bool isASCIILetter(char16_t c) noexcept { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
constexpr bool isDigit(char16_t c) noexcept { return c >= u'0' && c <= u'9'; }
// Letters, "$", "_" and every unit of 128 or above.
constexpr bool isIdentifierStart(char16_t c) noexcept {
    return isASCIILetter(c) || c == u'$' || c == u'_' || c >= 128;
}
constexpr bool isIdentifierCharacter(char16_t c) noexcept { return isIdentifierStart(c) || isDigit(c); }

// Appends [start, end) unless it is empty.
inline void add(std::vector<SyntaxToken>& out, std::size_t start, std::size_t end, SyntaxKind kind) {
    if (end > start)
        out.push_back(SyntaxToken{static_cast<std::int32_t>(start), static_cast<std::int32_t>(end - start), kind});
}

// The position of the first unit at or after `from` that equals c, or npos.
inline std::size_t find(std::u16string_view u, char16_t c, std::size_t from, std::size_t end) noexcept {
    for (std::size_t i = from; i < end; ++i)
        if (u[i] == c) return i;
    return std::u16string_view::npos;
}

// The position of the first "ab" pair starting at or after `from`, or npos.
inline std::size_t findPair(std::u16string_view u, char16_t a, char16_t b, std::size_t from,
                            std::size_t end) noexcept {
    for (std::size_t i = from; i + 1 < end; ++i)
        if (u[i] == a && u[i + 1] == b) return i;
    return std::u16string_view::npos;
}

inline std::size_t lineEnd(std::u16string_view u, std::size_t from) noexcept {
    const std::size_t at = find(u, u'\n', from, u.size());
    return at == std::u16string_view::npos ? u.size() : at;
}

// Where a quoted part that opens at `start` ends: after the matching quote,
// at the end of the text, or (unless it may span lines) before a line feed;
// a backslash skips the unit after it.
inline std::size_t quotedEnd(std::u16string_view u, std::size_t start, bool spansLines = false) noexcept {
    const char16_t quote = u[start];
    const std::size_t n = u.size();
    std::size_t i = start + 1;
    while (i < n) {
        const char16_t c = u[i];
        if (c == u'\\') {
            i += 2;
        } else if (c == quote) {
            return i + 1;
        } else if (c == u'\n' && !spansLines) {
            return i;
        } else {
            ++i;
        }
    }
    return n;
}

// The end of a run of identifier characters from `from`.
inline std::size_t identifierEnd(std::u16string_view u, std::size_t from) noexcept {
    std::size_t i = from;
    while (i < u.size() && isIdentifierCharacter(u[i])) ++i;
    return i;
}

}  // namespace tinkerdesk::SyntaxHighlighter::scanning
