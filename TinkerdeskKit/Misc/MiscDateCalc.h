#pragma once
// The date calculator: the difference between two instants (calendar parts,
// totals, business and weekend days), adding an amount written in words
// ("30 days, 2 weeks, 1y 6mo or 10 business days"), facts about a date and
// an age. Gregorian calendar, locale "en_US_POSIX", the zone passed in;
// Monday to Friday are business days, with no holidays. Pure functions.

#include <cstdint>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Misc/MiscDateReader.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Platform/TimeZone.h"
#include "TinkerdeskKit/Timestamp/TimestampTool.h"

namespace tinkerdesk {

struct DateCalcDifference {
    std::int64_t years = 0;
    std::int64_t months = 0;
    std::int64_t days = 0;
    std::int64_t hours = 0;
    std::int64_t minutes = 0;
    std::int64_t seconds = 0;
    std::int64_t totalDays = 0;
    std::int64_t totalWeeks = 0;
    std::int64_t remainderDays = 0;
    double totalHours = 0;
    double totalMinutes = 0;
    double totalSeconds = 0;
    std::int64_t businessDays = 0;
    std::int64_t weekendDays = 0;
    bool negative = false;

    // "1 year, 2 months and 3 days"; "Same moment" when every part is zero.
    std::string calendarSummary() const;
    friend bool operator==(const DateCalcDifference&, const DateCalcDifference&) = default;
};

struct DateCalcInfo {
    std::string weekday;  // "Monday"
    std::string isoWeek;  // "2026-W07"
    int isoWeekday = 1;   // Monday 1 … Sunday 7
    int dayOfYear = 1;
    int daysInYear = 365;
    int daysLeftInYear = 364;
    bool isLeapYear = false;
    int quarter = 1;
    int daysInMonth = 30;
    std::string formatted;  // "Friday, 20 November 2026"
    std::string iso8601;    // "2026-11-20"
    std::int64_t unixSeconds = 0;
    std::string relative;  // "today", "tomorrow", "yesterday", "in 3 days", "3 days ago"
    friend bool operator==(const DateCalcInfo&, const DateCalcInfo&) = default;
};

struct DateCalcAge {
    std::int64_t years = 0;
    std::int64_t months = 0;
    std::int64_t days = 0;
    std::int64_t totalDays = 0;
    std::int64_t totalWeeks = 0;
    std::int64_t totalMonths = 0;
    TimestampInstant nextBirthday{};
    std::int64_t daysToNextBirthday = 0;
    std::int64_t nextAge = 0;
    std::string bornOn;
    friend bool operator==(const DateCalcAge&, const DateCalcAge&) = default;
};

struct DateCalcError {
    std::string message;
    const std::string& description() const noexcept { return message; }
    friend bool operator==(const DateCalcError&, const DateCalcError&) = default;
};

namespace DateCalc {

inline constexpr std::int64_t maxAmount = 1'000'000;

// The free-text reader without a zone lookup, a missing time being midnight.
Expected<MiscDateReaderResult, DateCalcError> parse(std::string_view text, TimestampInstant now, const TimeZone& timeZone);
DateCalcDifference difference(TimestampInstant from, TimestampInstant to, const TimeZone& timeZone);
Expected<TimestampInstant, DateCalcError> add(std::string_view amount, TimestampInstant to, bool subtract,
                                              const TimeZone& timeZone);
DateCalcInfo info(TimestampInstant date, TimestampInstant now, const TimeZone& timeZone);
Expected<DateCalcAge, DateCalcError> age(TimestampInstant birth, TimestampInstant on, const TimeZone& timeZone);

// Mondays to Fridays among `days` days from a first day of the given weekday
// (Sunday = 1); 0 for fewer than one day.
std::int64_t countBusinessDays(int firstWeekday, std::int64_t days) noexcept;

// One term of an amount: its sign ("+", "-" or ""), digits and unit word.
struct AmountTerm {
    std::string sign;
    std::string digits;
    std::string unit;
    std::size_t begin = 0;  // byte range of the term in the text
    std::size_t end = 0;
    friend bool operator==(const AmountTerm&, const AmountTerm&) = default;
};
// Every term `([+-]?)\s*(\d+)\s*([a-z]+)` finds, left to right and without
// overlaps, read in one linear pass however long the runs of blanks or digits.
std::vector<AmountTerm> amountTerms(std::string_view text);

}  // namespace DateCalc

}  // namespace tinkerdesk
