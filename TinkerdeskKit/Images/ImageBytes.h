#pragma once
// Byte counts as the image screens show and accept them: short labels for
// file lists and comparison badges ("1.5 MB", "1.2 MB → 800 KB (−33%)") and
// the compression target a user types ("200 KB", "1,5m", "300 KiB").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tinkerdesk::ImageBytes {

// "999 B", then decimal KB, MB and GB with one decimal below 100 and a
// trailing ".0" dropped: 1000 → "1 KB", 1536 → "1.5 KB", 999950 → "1 MB".
std::string label(std::int64_t bytes);

// The saved fraction (0.25 is a quarter smaller, negative when the file
// grew); 0 when before is not positive.
double savings(std::int64_t before, std::int64_t after) noexcept;

// Whole percent, halves away from zero: "−33%" (U+2212) smaller, "+1%"
// larger, "±0%" unchanged or unknown.
std::string savingsLabel(std::int64_t before, std::int64_t after);

// "1.2 MB → 800 KB (−33%)".
std::string change(std::int64_t before, std::int64_t after);

// A typed size: a C-locale number (decimal comma accepted) with an optional
// kib, mib, kb, mb, k, m or b suffix; between 1 byte and below 10^12.
std::optional<std::int64_t> parse(std::string_view text);

}  // namespace tinkerdesk::ImageBytes
