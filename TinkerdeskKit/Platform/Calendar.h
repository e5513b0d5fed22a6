#pragma once
// Calendar arithmetic over ICU's Gregorian calendar in the "en_US_POSIX"
// locale, in one of our tz-database zones (see ICUTimeZone.h). Dates are
// proleptic Gregorian all the way back, as DateFormat writes them. Instants
// are seconds since 1970 (fractions kept to the millisecond).
//
// Every operation reports failure as nothing rather than a wrong date: ICU's
// errors, and results beyond ±1.8e14 seconds (about 5.7 million years, where
// DateFormat stops writing dates), give no value.
//
// A calendar is not safe to share between threads; making one is cheap (a
// copy of a ready prototype).

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "TinkerdeskKit/Platform/TimeZone.h"

namespace tinkerdesk {

enum class CalendarUnit { year, month, weekOfYear, day, hour, minute, second };

// The fields of an instant in the calendar's zone. weekday counts Sunday = 1
// to Saturday = 7; weekOfYear and yearForWeekOfYear follow the calendar's
// week rules (ISO 8601 for the ISO calendar).
struct CalendarFields {
    std::int64_t year = 0;
    int month = 1;  // 1 to 12
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 1;
    int dayOfYear = 1;
    int weekOfYear = 1;
    std::int64_t yearForWeekOfYear = 0;
    int daysInMonth = 30;
    friend bool operator==(const CalendarFields&, const CalendarFields&) = default;
};

class Calendar {
public:
    enum class Weeks {
        gregorian,  // weeks from Sunday, week 1 holds 1 January (the locale's own rules)
        iso8601,    // weeks from Monday, week 1 holds four days of the new year
    };

    explicit Calendar(const TimeZone& zone, Weeks weeks = Weeks::gregorian);
    ~Calendar();
    Calendar(Calendar&&) noexcept;
    Calendar& operator=(Calendar&&) noexcept;
    Calendar(const Calendar&) = delete;
    Calendar& operator=(const Calendar&) = delete;

    static constexpr double largestSeconds = 1.8e14;

    std::optional<CalendarFields> fields(double secondsSince1970) const;

    // The instant of a civil date and time in the zone. Fields are taken
    // leniently (month 13 is January of the next year); a repeated local
    // time is its earlier instant, one inside a forward gap is read with the
    // offset before the gap.
    std::optional<double> date(std::int64_t year, int month, int day, int hour = 0, int minute = 0,
                               int second = 0) const;

    // The instant moved by amount units, the larger fields carrying over
    // (31 January plus one month is the last day of February); hours and
    // smaller move the instant itself.
    std::optional<double> adding(CalendarUnit unit, std::int64_t amount, double secondsSince1970) const;

    // The first instant of the local day that holds the instant.
    std::optional<double> startOfDay(double secondsSince1970) const;

    // How many whole units lie from `from` to `to` (negative when `to` is
    // earlier), counted as the calendar counts when it steps `from` by each
    // unit in turn: difference({year, month, day}, ...) gives years, then the
    // further months, then the further days.
    template <std::size_t N>
    std::optional<std::array<std::int64_t, N>> difference(const std::array<CalendarUnit, N>& units, double from,
                                                          double to) const {
        std::array<std::int64_t, N> out{};
        if (!differenceInto(units.data(), N, from, to, out.data())) return std::nullopt;
        return out;
    }

private:
    bool differenceInto(const CalendarUnit* units, std::size_t count, double from, double to, std::int64_t* out) const;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tinkerdesk
