/*
 * Converts between date texts and times for both property list directions. Cheap length and
 * character tests in detectDate() spare most strings the full parse, and dateText() checks the
 * range before formatting.
 */
#include "TinkerdeskKit/DataPack/PlistDates.h"

#include <cmath>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/ISO8601Date.h"

namespace tinkerdesk::PlistJSONConverter {

namespace {

constexpr std::int64_t firstSecondOfYear0 = -62'167'219'200;   // 0000-01-01T00:00:00Z
constexpr std::int64_t lastSecondOfYear9999 = 253'402'300'799;  // 9999-12-31T23:59:59Z

}  // namespace

std::optional<std::chrono::sys_seconds> detectDate(std::string_view text) {
    // Byte sizes bound the character count: a date form is ASCII anyway.
    if (text.size() < 20 || text.find('T') == std::string_view::npos) return std::nullopt;
    // This cap keeps long texts from having their characters counted.
    if (text.size() > 30 * 4) return std::nullopt;
    const std::size_t characters = Unicode::isASCII(text) ? text.size() : Unicode::characterCount(text);
    if (characters < 20 || characters > 30) return std::nullopt;
    return ISO8601Date::parse(text);
}

std::optional<std::string> dateText(double secondsSince2001) {
    // NaN has to be caught here, because both range comparisons below would be false for it.
    if (!std::isfinite(secondsSince2001)) return std::nullopt;
    // Floor rounds towards the past, also before 2001: -0.5 becomes -1, which is
    // 2000-12-31T23:59:59Z.
    const double unixSeconds = std::floor(secondsSince2001) + static_cast<double>(referenceDateUnixSeconds);
    // The range is tested while the value is still a double, since converting one too large for
    // int64_t is undefined.
    if (unixSeconds < static_cast<double>(firstSecondOfYear0) || unixSeconds > static_cast<double>(lastSecondOfYear9999))
        return std::nullopt;
    return ISO8601Date::format(std::chrono::sys_seconds(std::chrono::seconds(static_cast<std::int64_t>(unixSeconds))));
}

}  // namespace tinkerdesk::PlistJSONConverter
