#pragma once
// Small text helpers the image engines share: trimming "spaces and tabs"
// (the tab and every Unicode space separator, never a line break), which is
// what the image screens' number and pattern fields allow around a value.

#include <string_view>

#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk::ImageText {

// Tab or a space separator: White_Space without the line breaks.
inline bool isHorizontalSpace(char32_t scalar) noexcept {
    return scalar == U'\t' || (Unicode::isWhitespace(scalar) && !Unicode::isNewline(scalar));
}

inline std::string_view trimmedHorizontal(std::string_view text) noexcept {
    std::size_t start = 0;
    while (start < text.size()) {
        const auto decoded = Unicode::decodeScalar(text, start);
        if (decoded.malformed || !isHorizontalSpace(decoded.scalar)) break;
        start += decoded.length;
    }
    std::size_t end = text.size();
    while (end > start) {
        const auto decoded = Unicode::decodeScalarBefore(text, end);
        if (decoded.malformed || !isHorizontalSpace(decoded.scalar)) break;
        end -= decoded.length;
    }
    return text.substr(start, end - start);
}

}  // namespace tinkerdesk::ImageText
