/*
 * Converts between instants and fixed-width UTC text with the calendar types of std::chrono.
 * Writing floors to whole seconds, splits them into a day and a time of day, and appends the
 * fields from year to second. Reading checks length and separators first, then digits, then
 * ranges, and only then builds the instant, so each step can rely on the ones before it.
 */
#include "TinkerdeskKit/Support/ISO8601Date.h"

#include <array>
#include <cstdint>

namespace tinkerdesk::ISO8601Date {

namespace {

using namespace std::chrono;

// Collects digits from the lowest up, then copies them out in reverse, padded with zeros: 7 at
// width 2 gives "07". A value wider than width is not cut. The value must not be negative, since %
// would then yield a negative remainder.
void appendDigits(std::string& out, long long value, int width) {
    std::array<char, 20> digits{};
    int count = 0;
    do {
        digits[static_cast<std::size_t>(count++)] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 || count < width);
    while (count > 0) out.push_back(digits[static_cast<std::size_t>(--count)]);
}

// The number written by exactly `width` ASCII digits at text[at...].
std::optional<int> digitsAt(std::string_view text, std::size_t at, std::size_t width) {
    // The caller has already made sure that text reaches at + width; with at most four digits the
    // int cannot overflow.
    int value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::string format(system_clock::time_point date) { return format(floor<std::chrono::seconds>(date)); }

std::string format(sys_seconds seconds) {
    // Flooring keeps the time of day non-negative before 1970: -1 second falls on 1969-12-31 with
    // 86399 seconds left, 23:59:59.
    const sys_days day = floor<days>(seconds);
    const year_month_day ymd{day};
    const hh_mm_ss<std::chrono::seconds> time{seconds - day};

    std::string out;
    out.reserve(20);
    // Callers keep the year within 0000 to 9999, so it takes four digits.
    appendDigits(out, static_cast<int>(ymd.year()), 4);
    out.push_back('-');
    appendDigits(out, static_cast<unsigned>(ymd.month()), 2);
    out.push_back('-');
    appendDigits(out, static_cast<unsigned>(ymd.day()), 2);
    out.push_back('T');
    appendDigits(out, time.hours().count(), 2);
    out.push_back(':');
    appendDigits(out, time.minutes().count(), 2);
    out.push_back(':');
    appendDigits(out, time.seconds().count(), 2);
    out.push_back('Z');
    return out;
}

std::optional<sys_seconds> parse(std::string_view text) {
    // 2026-01-01T00:00:00 is 19 characters; then Z or an offset of six.
    if (text.size() != 20 && text.size() != 25) return std::nullopt;
    if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    const auto yearNumber = digitsAt(text, 0, 4);
    const auto monthNumber = digitsAt(text, 5, 2);
    const auto dayNumber = digitsAt(text, 8, 2);
    const auto hour = digitsAt(text, 11, 2);
    const auto minute = digitsAt(text, 14, 2);
    const auto second = digitsAt(text, 17, 2);
    if (!yearNumber || !monthNumber || !dayNumber || !hour || !minute || !second) return std::nullopt;
    if (*hour > 23 || *minute > 59 || *second > 59) return std::nullopt;

    const year_month_day ymd{year{*yearNumber}, month{static_cast<unsigned>(*monthNumber)},
                             day{static_cast<unsigned>(*dayNumber)}};
    // Must come before the conversion to sys_days, which would carry 2026-02-29 over into 1 March.
    if (!ymd.ok()) return std::nullopt;

    std::int64_t offsetSeconds = 0;
    if (text.size() == 20) {
        if (text[19] != 'Z') return std::nullopt;
    } else {
        const char sign = text[19];
        if ((sign != '+' && sign != '-') || text[22] != ':') return std::nullopt;
        const auto offsetHours = digitsAt(text, 20, 2);
        const auto offsetMinutes = digitsAt(text, 23, 2);
        if (!offsetHours || !offsetMinutes || *offsetHours > 23 || *offsetMinutes > 59) return std::nullopt;
        // The sign covers hours and minutes together: "+02:00" gives 7200 and "-01:30" gives
        // -5400.
        offsetSeconds = (std::int64_t{*offsetHours} * 3600 + std::int64_t{*offsetMinutes} * 60) * (sign == '+' ? 1 : -1);
    }

    const sys_seconds local = sys_days{ymd} + hours{*hour} + minutes{*minute} + seconds{*second};
    // A local time ahead of UTC names an earlier instant.
    return local - seconds{offsetSeconds};
}

}  // namespace tinkerdesk::ISO8601Date
