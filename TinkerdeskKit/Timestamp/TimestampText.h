/*
 * Lowercases text and trims it at both ends, with each function working alone and keeping no
 * state. Trimming returns a view into the caller's text, which has to outlive it.
 */
#pragma once
// Small text rules the timestamp engine's readers share.

#include <string>
#include <string_view>

#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk::TimestampText {

inline std::string lowercased(std::string_view text) {
    // ASCII is folded byte by byte in a copy; other text needs the full Unicode mapping.
    if (Unicode::isASCII(text)) {
        std::string out(text);
        for (char& c : out)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return out;
    }
    return Unicode::lowercased(text);
}

// White space that is not a line break, from both ends.
inline std::string_view trimmedSpaces(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        const auto d = Unicode::decodeScalar(text, begin);
        if (!Unicode::isWhitespace(d.scalar) || Unicode::isNewline(d.scalar)) break;
        begin += d.length;
    }
    std::size_t end = text.size();
    // Stopping at begin makes all-space text come out empty.
    while (end > begin) {
        const auto d = Unicode::decodeScalarBefore(text, end);
        if (d.malformed || !Unicode::isWhitespace(d.scalar) || Unicode::isNewline(d.scalar)) break;
        end -= d.length;
    }
    return text.substr(begin, end - begin);
}

}  // namespace tinkerdesk::TimestampText
