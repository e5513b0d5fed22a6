#pragma once
// Small text rules shared by the line-oriented Data pack readers and writers
// (INI, .env, .properties, query strings).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Platform/UTF8.h"

namespace tinkerdesk::DataPackText {

// Unicode space separators (general category Zs) and the tab.
constexpr bool isSpaceOrTab(char32_t c) noexcept {
    return c == U' ' || c == U'\t' || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// The text without spaces and tabs (in the sense above) at either end.
inline std::string_view trimBlanks(std::string_view text) noexcept {
    std::size_t start = 0;
    std::size_t end = text.size();
    while (start < end) {
        const auto b = static_cast<unsigned char>(text[start]);
        if (b == ' ' || b == '\t') {
            ++start;
            continue;
        }
        if (b < 0x80) break;
        const Unicode::DecodedScalar d = Unicode::decodeScalar(text, start);
        if (d.malformed || !isSpaceOrTab(d.scalar)) break;
        start += d.length;
    }
    while (end > start) {
        const auto b = static_cast<unsigned char>(text[end - 1]);
        if (b == ' ' || b == '\t') {
            --end;
            continue;
        }
        if (b < 0x80) break;
        std::size_t lead = end - 1;
        while (lead > start && Unicode::isContinuation(static_cast<unsigned char>(text[lead]))) --lead;
        const Unicode::DecodedScalar d = Unicode::decodeScalar(text, lead);
        if (d.malformed || lead + d.length != end || !isSpaceOrTab(d.scalar)) break;
        end = lead;
    }
    return text.substr(start, end - start);
}

// Whether the first or the last scalar is a space or a tab.
inline bool hasSurroundingBlank(std::string_view text) noexcept { return trimBlanks(text).size() != text.size(); }

}  // namespace tinkerdesk::DataPackText
