/*
 * Words the size refusal for oversized input: tooLargeMessage compares sizes in bytes and lets
 * megabytes print both figures.
 */
#include "TinkerdeskKit/JSON/ToolLimits.h"

#include <charconv>
#include <cmath>

namespace tinkerdesk::ToolLimits {

// Text of exactly limit bytes still passes.
std::optional<std::string> tooLargeMessage(std::string_view text, std::int64_t limit) {
    const auto size = static_cast<std::int64_t>(text.size());
    if (limit >= size) return std::nullopt;
    return "Input is " + megabytes(size) + " \u2014 the limit for live conversion is " + megabytes(limit) + ".";
}

std::string megabytes(std::int64_t bytes) {
    const double value = static_cast<double>(bytes) / 1e6;
    const double whole = std::round(value);  // halves away from zero
    char buffer[64];
    std::to_chars_result r;
    // A decimal appears only below 10 MB and off a whole number: 2,000,000 bytes gives 2 MB,
    // 2,000,001 gives 2.0 MB, 12,600,000 gives 13 MB.
    if (value >= 10 || value == whole) {
        r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(whole));
    } else {
        // Correctly rounded, like printf's "%.1f", but independent of the C locale.
        r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
    }
    return std::string(buffer, r.ptr) + " MB";
}

}  // namespace tinkerdesk::ToolLimits
