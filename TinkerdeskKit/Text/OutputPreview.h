#pragma once
// A possibly huge result cut down to what a small view shows, by a byte and
// a line budget, with the number of bytes left out.

#include <cstdint>
#include <string>
#include <string_view>

namespace tinkerdesk {

struct OutputPreview {
    static constexpr std::int64_t defaultMaxBytes = 20000;
    static constexpr std::int64_t defaultMaxLines = 400;

    std::string text;             // the kept beginning
    std::int64_t hiddenBytes = 0;  // UTF-8 bytes not in text

    bool isTruncated() const noexcept { return hiddenBytes > 0; }

    // Never splits a character's bytes; a cut line break is never kept. A
    // cut by bytes falls back to the last line break in the budget's final
    // quarter, so the preview ends on a whole line when it can.
    static OutputPreview make(std::string_view text, std::int64_t maxBytes = defaultMaxBytes,
                              std::int64_t maxLines = defaultMaxLines);

    friend bool operator==(const OutputPreview&, const OutputPreview&) = default;
};

}  // namespace tinkerdesk
