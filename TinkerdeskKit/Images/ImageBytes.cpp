/*
 * Turns byte counts into short text for people and typed sizes back into byte counts. Output uses
 * decimal units, while input takes binary ones as well. The functions are pure and share no state:
 * change joins two labels with a percentage that rests on savings. Unusable input gives nothing
 * from parse and zero from savings.
 */
#include "TinkerdeskKit/Images/ImageBytes.h"

#include <cmath>

#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk::ImageBytes {

std::string label(std::int64_t bytes) {
    if (bytes <= 999) return Numbers::integerText(bytes) + " B";
    double x = static_cast<double>(bytes) / 1000.0;
    std::string_view unit = "KB";
    // The step up happens at 999.95 rather than 1000: 999950 bytes give 999.95, then 0.99995 MB,
    // which prints as "1.0" and is cut to "1 MB".
    if (x >= 999.95) {
        x /= 1000.0;
        unit = "MB";
        if (x >= 999.95) {
            x /= 1000.0;
            unit = "GB";
        }
    }
    std::string number = Numbers::fixed(x, x < 100.0 ? 1 : 0);
    if (number.ends_with(".0")) number.resize(number.size() - 2);
    return number + " " + std::string(unit);
}

double savings(std::int64_t before, std::int64_t after) noexcept {
    if (before <= 0) return 0.0;
    return (static_cast<double>(before) - static_cast<double>(after)) / static_cast<double>(before);
}

std::string savingsLabel(std::int64_t before, std::int64_t after) {
    const double p = before >= 1 ? savings(before, after) * 100.0 : 0.0;
    const double k = std::round(p);
    // A change of 0.4% rounds to zero and lands here, so no sign is shown for it.
    if (k == 0.0 || !std::isfinite(k)) return "\u00B10%";
    const std::string digits = Numbers::fixed(std::fabs(k), 0);
    return (k > 0 ? "\u2212" : "+") + digits + "%";
}

std::string change(std::int64_t before, std::int64_t after) {
    return label(before) + " \u2192 " + label(after) + " (" + savingsLabel(before, after) + ")";
}

std::optional<std::int64_t> parse(std::string_view text) {
    std::string cleaned = Unicode::lowercased(Unicode::trimmedHorizontal(text));
    for (char& c : cleaned)
        if (c == ',') c = '.';
    if (cleaned.empty()) return std::nullopt;
    static constexpr std::pair<std::string_view, double> units[] = {
        {"kib", 1024.0}, {"mib", 1048576.0}, {"kb", 1000.0}, {"mb", 1e6}, {"k", 1000.0}, {"m", 1e6}, {"b", 1.0},
    };
    std::string_view number = cleaned;
    double multiplier = 1.0;
    // The first match wins, so "kib" and "kb" must precede "b", which would otherwise leave
    // letters in the number.
    for (const auto& [suffix, factor] : units) {
        if (number.ends_with(suffix)) {
            number = Unicode::trimmedHorizontal(number.substr(0, number.size() - suffix.size()));
            multiplier = factor;
            break;
        }
    }
    const auto value = Numbers::parseDouble(number);
    if (!value || !std::isfinite(*value) || *value <= 0) return std::nullopt;
    const double bytes = std::round(*value * multiplier);
    // Tested after rounding, so "0.4" becomes 0 and is refused, and the cast below stays in range.
    if (!(bytes >= 1.0 && bytes < 1e12)) return std::nullopt;
    return static_cast<std::int64_t>(bytes);
}

}  // namespace tinkerdesk::ImageBytes
