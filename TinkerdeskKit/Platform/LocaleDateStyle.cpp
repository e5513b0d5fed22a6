/*
 * Writes dates in a fixed pair of style lengths, keeping the last formatter for the next call. An
 * instant given as a double is checked against the clock's range and floored to a whole second,
 * then goes to the overload for sys_seconds. That overload remakes the formatter if the locale or
 * zone differs from the one it was made with, and turns empty text into nothing.
 */
#include "TinkerdeskKit/Platform/LocaleDateStyle.h"

#include <cmath>

namespace tinkerdesk {

namespace {

// The clock's whole range in seconds, a little inside its ends so that the
// conversion's rounding never reaches them.
constexpr double clockLimit =
    static_cast<double>(std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::duration::max()).count()) - 1;

}  // namespace

LocaleDateStyle::LocaleDateStyle(Length date, Length time) : date_(date), time_(time) {}
LocaleDateStyle::~LocaleDateStyle() = default;
LocaleDateStyle::LocaleDateStyle(LocaleDateStyle&&) noexcept = default;
LocaleDateStyle& LocaleDateStyle::operator=(LocaleDateStyle&&) noexcept = default;

bool LocaleDateStyle::inRange(double secondsSince1970) noexcept {
    return std::isfinite(secondsSince1970) && std::fabs(secondsSince1970) <= clockLimit;
}

std::optional<std::chrono::system_clock::time_point> LocaleDateStyle::timePoint(double secondsSince1970) noexcept {
    // The check has to come first: converting a double that the clock's integer count cannot hold
    // is undefined behaviour.
    if (!inRange(secondsSince1970)) return std::nullopt;
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(secondsSince1970)));
}

std::optional<std::string> LocaleDateStyle::format(double secondsSince1970, std::string_view locale,
                                                   const TimeZone& zone) {
    if (!inRange(secondsSince1970)) return std::nullopt;
    // Floor, not truncation, keeps instants before 1970 in the second they belong to: -0.5 becomes
    // -1, and 1.9 becomes 1.
    return format(std::chrono::sys_seconds(std::chrono::seconds(static_cast<std::int64_t>(std::floor(secondsSince1970)))),
                  locale, zone);
}

std::optional<std::string> LocaleDateStyle::format(std::chrono::sys_seconds instant, std::string_view locale,
                                                   const TimeZone& zone) {
    // The null test comes first because the first call has no formatter to compare with.
    if (!formatter_ || formatter_->locale() != locale || formatter_->timeZone().identifier() != zone.identifier() ||
        !(formatter_->timeZone() == zone)) {
        formatter_ = std::make_unique<LocaleDateFormat>(LocaleDateFormat::stylePattern(date_, time_, locale), locale, zone);
    }
    std::string text = formatter_->format(instant);
    if (text.empty()) return std::nullopt;
    return text;
}

}  // namespace tinkerdesk
