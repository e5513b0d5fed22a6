/*
 * Scans a text within the byte budget for line breaks alone, and walks a longer one character by
 * character until whichever budget runs out first, so that a cut falls between characters.
 */
#include "TinkerdeskKit/Text/OutputPreview.h"

#include <algorithm>

#include "TinkerdeskKit/Platform/UTF8.h"

namespace tinkerdesk {

OutputPreview OutputPreview::make(std::string_view text, std::int64_t maxBytes, std::int64_t maxLines) {
    maxLines = std::max<std::int64_t>(maxLines, 1);
    const auto total = static_cast<std::int64_t>(text.size());
    const auto cut = [&](std::size_t end) {
        return OutputPreview{std::string(text.substr(0, end)), total - static_cast<std::int64_t>(end)};
    };
    std::int64_t line = 1;
    if (total <= maxBytes) {
        for (std::size_t i = text.find('\n'); i != std::string_view::npos; i = text.find('\n', i + 1)) {
            // With maxLines 2, the lines a, b and c are cut at the second break: three bytes stay
            // and two are hidden.
            if (line == maxLines) return cut(i);
            ++line;
        }
        return OutputPreview{std::string(text), 0};
    }
    std::int64_t count = 0;
    std::int64_t lastBreak = -1;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto decoded = Unicode::decodeScalar(text, i);
        const std::size_t length = std::max<std::size_t>(decoded.length, 1);
        if (count + static_cast<std::int64_t>(length) > maxBytes) {
            // With maxBytes 100 the threshold is 75: a last break at byte 80 becomes the cut,
            // while one at 60 is passed over and the cut falls at i.
            if (lastBreak >= 0 && lastBreak >= maxBytes * 3 / 4) return cut(static_cast<std::size_t>(lastBreak));
            return cut(i);
        }
        if (text[i] == '\n') {
            if (line >= maxLines) return cut(i);
            lastBreak = count;
            ++line;
        }
        count += static_cast<std::int64_t>(length);
        i += length;
    }
    return OutputPreview{std::string(text), 0};
}

}  // namespace tinkerdesk
