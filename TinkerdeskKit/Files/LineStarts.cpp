/*
 * Finds line starts in one pass and answers line queries by binary search over the sorted offsets,
 * whose first element 0 is always present.
 */
#include "TinkerdeskKit/Files/LineStarts.h"

#include <algorithm>

#include "TinkerdeskKit/Platform/UTF8.h"

namespace tinkerdesk {

LineStarts::LineStarts(std::string_view text) {
    std::int64_t units = 0;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            ++i;
            ++units;
            if (b == '\n') offsets_.push_back(units);
            continue;
        }
        const Unicode::DecodedScalar d = Unicode::decodeScalar(text, i);
        i += d.length;
        // A scalar above U+FFFF takes a surrogate pair, so a 4-byte emoji advances the count by 2.
        units += d.scalar > 0xFFFF ? 2 : 1;
    }
}

LineStarts::LineStarts(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == u'\n') offsets_.push_back(static_cast<std::int64_t>(i + 1));
}

std::size_t LineStarts::line(std::int64_t offset) const noexcept {
    if (offsets_.size() == 1) return 1;
    const auto after = std::upper_bound(offsets_.begin(), offsets_.end(), offset);
    return std::max<std::size_t>(1, static_cast<std::size_t>(after - offsets_.begin()));
}

bool LineStarts::isLineStart(std::int64_t offset) const noexcept {
    return offsets_[line(offset) - 1] == offset;
}

}  // namespace tinkerdesk
