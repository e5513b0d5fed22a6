/*
 * Checks calendar arithmetic: differences between two instants, adding and subtracting written
 * amounts, facts about a day, ages and the parsing of typed dates. Expected instants are built
 * with std::chrono, apart from the code under test, and compared as seconds since 1970. Most cases
 * run in UTC; London and Tokyo are used where local time must differ from elapsed time. ISO weeks
 * and weekdays are also compared with the output of GNU date, and that test is skipped when the
 * command fails.
 */
#include "TinkerdeskKit/Misc/MiscDateCalc.h"

#include <gtest/gtest.h>

#include <tuple>

#include <chrono>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

namespace tinkerdesk {
namespace {

using namespace std::chrono;

// Turns a civil date and time in UTC into seconds since 1970. A case in another zone therefore has
// to state its UTC equivalent, such as 11:00 for noon in London in summer.
double utc(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0) {
    return static_cast<double>(
        (sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + std::chrono::seconds{s}).time_since_epoch().count());
}
TimestampInstant at(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0) {
    return timestampInstant(utc(y, mo, d, h, mi, s));
}

// Records a failure for an unknown zone and falls back to UTC, so the calling test goes on without
// reading an empty optional.
TimeZone zone(std::string_view identifier) {
    const std::optional<TimeZone> found = TimeZone::named(identifier);
    EXPECT_TRUE(found.has_value()) << identifier;
    return found.value_or(TimeZone::utc());
}

const TimeZone kUTC = TimeZone::utc();

TEST(DateCalc, Differences) {
    const DateCalcDifference same = DateCalc::difference(at(2026, 1, 1), at(2026, 1, 1), kUTC);
    // Equal instants must give the default value: zero in the counts and no negative flag.
    EXPECT_EQ(same, DateCalcDifference{});
    EXPECT_EQ(same.calendarSummary(), "Same moment");

    // Saturday 00:00 to Monday 00:00.
    const DateCalcDifference weekend = DateCalc::difference(at(2026, 11, 21), at(2026, 11, 23), kUTC);
    // The first day counts and the last does not: Saturday and Sunday are in the span, Monday is
    // not.
    EXPECT_EQ(weekend.totalDays, 2);
    EXPECT_EQ(weekend.businessDays, 0);
    EXPECT_EQ(weekend.weekendDays, 2);
    const DateCalcDifference week = DateCalc::difference(at(2026, 11, 16), at(2026, 11, 23), kUTC);
    EXPECT_EQ(week.totalDays, 7);
    EXPECT_EQ(week.businessDays, 5);
    EXPECT_EQ(week.weekendDays, 2);
    EXPECT_EQ(week.totalWeeks, 1);
    EXPECT_EQ(week.remainderDays, 0);

    const DateCalcDifference overnight = DateCalc::difference(at(2026, 11, 20, 23), at(2026, 11, 21, 1), kUTC);
    EXPECT_EQ(overnight.days, 0);
    EXPECT_EQ(overnight.hours, 2);
    // Total days count dates and not blocks of 24 hours. From 23:00 to 01:00 is two hours and zero
    // full days, yet the date moves on by one.
    EXPECT_EQ(overnight.totalDays, 1);
    EXPECT_EQ(overnight.totalHours, 2.0);
    EXPECT_EQ(overnight.totalMinutes, 120.0);

    const DateCalcDifference forward = DateCalc::difference(at(2025, 1, 31, 10), at(2026, 3, 3, 12, 30, 5), kUTC);
    // One year and one month from 31 January 2025 lands on 28 February 2026, clamped to the month
    // end. Three days lead to 3 March at 10:00, and 2:30:05 remains.
    EXPECT_EQ((std::vector<std::int64_t>{forward.years, forward.months, forward.days, forward.hours, forward.minutes,
                                         forward.seconds}),
              (std::vector<std::int64_t>{1, 1, 3, 2, 30, 5}));
    DateCalcDifference backward = DateCalc::difference(at(2026, 3, 3, 12, 30, 5), at(2025, 1, 31, 10), kUTC);
    EXPECT_TRUE(backward.negative);
    // Swapping the ends may change nothing but the sign, so the flag is cleared and the whole
    // values are compared.
    backward.negative = false;
    EXPECT_EQ(backward, forward);

    // A day that lost an hour is still one calendar day.
    const DateCalcDifference spring =
        DateCalc::difference(at(2026, 3, 28, 12), at(2026, 3, 29, 11), zone("Europe/London"));
    // Noon in London on 28 March is 12:00 UTC and noon on the next day is 11:00 UTC, because the
    // clocks went forward in between. The calendar sees one day, the clock 23 hours.
    EXPECT_EQ(spring.days, 1);
    EXPECT_EQ(spring.hours, 0);
    EXPECT_EQ(spring.totalHours, 23.0);
}

// Zero units are left out, one takes the singular, and "and" stands before the last part with
// commas before that. The value is reset between cases so that no field carries over.
TEST(DateCalc, CalendarSummary) {
    DateCalcDifference d;
    d.years = 1;
    d.days = 1;
    d.hours = 2;
    EXPECT_EQ(d.calendarSummary(), "1 year, 1 day and 2 hours");
    d = {};
    d.days = 3;
    EXPECT_EQ(d.calendarSummary(), "3 days");
    d = {};
    d.months = 1;
    d.days = 1;
    EXPECT_EQ(d.calendarSummary(), "1 month and 1 day");
    d = {};
    d.years = 1;
    d.months = 2;
    d.days = 3;
    EXPECT_EQ(d.calendarSummary(), "1 year, 2 months and 3 days");
}

TEST(DateCalc, CountsBusinessDays) {
    // Sunday = 1: a week from any weekday has five; a span from Saturday.
    for (int w = 1; w <= 7; ++w) EXPECT_EQ(DateCalc::countBusinessDays(w, 7), 5) << w;
    // The first argument is the weekday the span starts on and the second its length in days: two
    // days from Saturday hold no business day, and a third adds Monday.
    EXPECT_EQ(DateCalc::countBusinessDays(7, 2), 0);
    EXPECT_EQ(DateCalc::countBusinessDays(7, 3), 1);
    EXPECT_EQ(DateCalc::countBusinessDays(6, 1), 1);
    EXPECT_EQ(DateCalc::countBusinessDays(2, 0), 0);
    EXPECT_EQ(DateCalc::countBusinessDays(2, -3), 0);
    // A trillion whole weeks at five days each. The result must come from division, as a loop over
    // the days would not finish in reasonable time, and it needs 64 bits.
    EXPECT_EQ(DateCalc::countBusinessDays(2, 7'000'000'000'000), 5'000'000'000'000);
}

TEST(DateCalc, AddsAmounts) {
    struct Case {
        std::string_view amount;
        TimestampInstant from;
        bool subtract;
        TimestampInstant expected;
    };
    const TimestampInstant friday = at(2026, 11, 20, 9, 15);
    // Signs multiply, so subtracting -3 days moves forward. Years and months clamp to the month
    // end: 31 January plus a month is 28 February. "m" means minutes and "mo" months. From a
    // weekend, the first business day is the following Monday, and zero business days leave the
    // instant as it is. The 30 days, 2 weeks and 1 hour add up to 44 days and an hour, which
    // reaches 14 February at 01:00.
    const std::vector<Case> cases = {
        {"1y 6mo", at(2026, 1, 31), false, at(2027, 7, 31)},
        {"2weeks3days", at(2026, 1, 1), false, at(2026, 1, 18)},
        {"+3 days -2 hours", at(2026, 1, 1), false, at(2026, 1, 3, 22)},
        {"-3 days", at(2026, 1, 10), true, at(2026, 1, 13)},
        {"30 days, 2 weeks and 1 hr", at(2026, 1, 1), false, at(2026, 2, 14, 1)},
        {"1 month", at(2026, 1, 31), false, at(2026, 2, 28)},
        {"1 month", at(2026, 3, 31), true, at(2026, 2, 28)},
        {"10 Business Days", friday, false, at(2026, 12, 4, 9, 15)},
        {"1 bd", at(2026, 11, 21, 8), false, at(2026, 11, 23, 8)},
        {"2 working days", at(2026, 11, 22), false, at(2026, 11, 24)},
        {"1 weekdays", at(2026, 11, 23), true, at(2026, 11, 20)},
        {"0 workdays", friday, false, friday},
        // 23 business days from Monday: three whole weeks, then eight days' worth.
        {"23 business days", at(2026, 11, 16), false, at(2026, 12, 17)},
        {"1000000 days", at(2026, 1, 1), false, at(4763, 11, 29)},
        {"90 m 30 s", at(2026, 1, 1), false, at(2026, 1, 1, 1, 30, 30)},
    };
    for (const Case& c : cases) {
        const auto r = DateCalc::add(c.amount, c.from, c.subtract, kUTC);
        ASSERT_TRUE(r.has_value()) << c.amount << ": " << r.error().message;
        EXPECT_EQ(secondsSince1970(*r), secondsSince1970(c.expected)) << c.amount;
    }
    // Hours move the instant; days keep the clock across a daylight change.
    const TimeZone london = zone("Europe/London");
    // One day from noon gives noon again, which is 11:00 UTC after the change. Twenty-four hours
    // give 12:00 UTC, which a London clock shows as 13:00.
    EXPECT_EQ(secondsSince1970(*DateCalc::add("1 day", at(2026, 3, 28, 12), false, london)), utc(2026, 3, 29, 11));
    EXPECT_EQ(secondsSince1970(*DateCalc::add("24 h", at(2026, 3, 28, 12), false, london)), utc(2026, 3, 29, 12));
}

// One business day is written in the singular; it steps as "1 business days" does.
TEST(DateCalc, ReadsOneBusinessDayInTheSingular) {
    struct Case {
        std::string_view amount;
        TimestampInstant from;
        bool subtract;
        TimestampInstant expected;
    };
    const TimestampInstant friday = at(2026, 11, 20, 9, 15);
    const TimestampInstant monday = at(2026, 11, 23, 9, 15);
    // Terms in one amount add up: Friday plus one business day is Monday, and two more make
    // Wednesday the 25th. With "1 business day, 2 hours" the clock moves from 09:15 to 11:15 on
    // that Monday. No blank is needed between the number and the unit.
    const std::vector<Case> cases = {
        {"1 business day", friday, false, monday},
        {"1 working day", friday, false, monday},
        {"1 workday", friday, false, monday},
        {"1 Business Day", at(2026, 11, 21, 8), false, at(2026, 11, 23, 8)},
        {"1 working day", monday, true, friday},
        {"-1 workday", monday, false, friday},
        {"1workday", friday, false, monday},
        {"1 business day, 2 hours", friday, false, at(2026, 11, 23, 11, 15)},
        {"1 week and 1 business day", at(2026, 11, 13, 9, 15), false, monday},
        {"1 business day 2 business days", friday, false, at(2026, 11, 25, 9, 15)},
    };
    for (const Case& c : cases) {
        const auto r = DateCalc::add(c.amount, c.from, c.subtract, kUTC);
        ASSERT_TRUE(r.has_value()) << c.amount << ": " << r.error().message;
        EXPECT_EQ(secondsSince1970(*r), secondsSince1970(c.expected)) << c.amount;
    }
}

TEST(DateCalc, RefusesAmounts) {
    const std::string hint = " — use y, mo, w, d, h, m, s or business days";
    // Both strings exceed the 60 characters that a message quotes. They are named variables
    // because the table keeps views, which need the text to outlive them.
    const std::string longUnit = "2 " + std::string(100, 'u'), longWord = "2 days " + std::string(100, 'w');
    // "1.5 days" contains the valid term "5 days", so the leftover "1." has to be refused, or five
    // days would be added. The count limit applies to one term: 1000000 is accepted and 1000001 is
    // not, and a number too long for 64 bits gets the same message. Six terms within the limit can
    // still add up to a date out of range, which has its own message.
    const std::vector<std::pair<std::string_view, std::string>> cases = {
        {"", "Enter an amount like 30 days, 2 weeks, 1y 6mo or 10 business days"},
        {"soon", "Enter an amount like 30 days, 2 weeks, 1y 6mo or 10 business days"},
        {"1.5 days", "Couldn’t read “1.”" + hint},
        {"3 days ago", "Couldn’t read “ago”" + hint},
        {"2 fortnights", "Unknown unit “fortnights”" + hint},
        {longUnit, "Unknown unit “" + std::string(60, 'u') + "…”" + hint},
        {longWord, "Couldn’t read “" + std::string(60, 'w') + "…”" + hint},
        {"1000001 days", "Amount too large"},
        {"99999999999999999999999 days", "Amount too large"},
        {"\u0663 days", "Amount too large"},  // an Arabic-Indic three is a digit, not a decimal integer
        // The singular is read as a whole word only.
        {"1 business daylight", "Couldn’t read “daylight”" + hint},
        {"1 workdayz", "Unknown unit “workdayz”" + hint},
        {"1000000 years 1000000 years 1000000 years 1000000 years 1000000 years 1000000 years",
         "The result is out of range"},
    };
    for (const auto& [amount, message] : cases) {
        const auto r = DateCalc::add(amount, at(2026, 1, 1), false, kUTC);
        ASSERT_FALSE(r.has_value()) << amount;
        EXPECT_EQ(r.error().message, message) << amount;
    }
}

TEST(DateCalc, AmountScannerMatchesThePatternInOnePass) {
    // Blanks may stand between sign, number and unit. The 7 is dropped because another number
    // follows it and no unit, "1." is skipped so that 5d remains, and in "+-4w" the plus has no
    // number after it, so matching starts again at the minus.
    const auto terms = DateCalc::amountTerms("x+ 3  days-2h 7 1.5d +-4w");
    std::vector<std::string> seen;
    for (const auto& t : terms) seen.push_back(t.sign + "|" + t.digits + "|" + t.unit);
    EXPECT_EQ(seen, (std::vector<std::string>{"+|3|days", "-|2|h", "|5|d", "-|4|w"}));
    // Long runs of blanks and digits stay linear.
    const std::string blanks(1 << 20, ' ');
    EXPECT_TRUE(DateCalc::amountTerms(blanks + "+" + blanks + "7" + blanks).empty());
    EXPECT_TRUE(DateCalc::amountTerms(std::string(1 << 20, '9')).empty());
    // The long runs must not stop a valid term from being found either; it still adds one day.
    const auto far = DateCalc::add("+" + blanks + "1" + blanks + "day", at(2026, 1, 1), false, kUTC);
    ASSERT_TRUE(far.has_value());
    EXPECT_EQ(secondsSince1970(*far), utc(2026, 1, 2));
}

TEST(DateCalc, Facts) {
    const DateCalcInfo newYear = DateCalc::info(at(2027, 1, 1, 12), at(2026, 12, 29, 23), kUTC);
    EXPECT_EQ(newYear.weekday, "Friday");
    // An ISO week belongs to the year that holds its Thursday. Here that is 31 December 2026, so 1
    // January 2027 still falls in week 53 of 2026.
    EXPECT_EQ(newYear.isoWeek, "2026-W53");
    // ISO numbering starts with Monday = 1, unlike countBusinessDays, where Sunday is 1 and Friday
    // is 6.
    EXPECT_EQ(newYear.isoWeekday, 5);
    EXPECT_EQ(newYear.dayOfYear, 1);
    EXPECT_EQ(newYear.daysLeftInYear, 364);
    EXPECT_EQ(newYear.quarter, 1);
    EXPECT_EQ(newYear.daysInMonth, 31);
    EXPECT_EQ(newYear.formatted, "Friday, 1 January 2027");
    EXPECT_EQ(newYear.iso8601, "2027-01-01");
    EXPECT_EQ(newYear.unixSeconds, static_cast<std::int64_t>(utc(2027, 1, 1, 12)));
    // Two and a half days of elapsed time, but three steps of the date from 29 December to 1
    // January.
    EXPECT_EQ(newYear.relative, "in 3 days");
    // Centuries are leap years only when 400 divides them, so 2000 is one while 1900 and 2100 are
    // not.
    for (const auto& [y, leap] : std::vector<std::pair<int, bool>>{{2000, true}, {2024, true}, {1900, false}, {2100, false}}) {
        const DateCalcInfo i = DateCalc::info(at(y, 6, 1), at(y, 6, 1), kUTC);
        EXPECT_EQ(i.isLeapYear, leap) << y;
        EXPECT_EQ(i.daysInYear, leap ? 366 : 365) << y;
    }
    // The week number is padded to two digits.
    EXPECT_EQ(DateCalc::info(at(2026, 2, 10), at(2026, 2, 10), kUTC).isoWeek, "2026-W07");
    EXPECT_EQ(DateCalc::info(at(2026, 2, 10), at(2026, 2, 10), kUTC).daysInMonth, 28);
    const TimestampInstant now = at(2026, 11, 20, 0, 5);
    // Ten minutes earlier is already "yesterday" because midnight lies between; almost 24 hours
    // later is still "today".
    EXPECT_EQ(DateCalc::info(at(2026, 11, 19, 23, 55), now, kUTC).relative, "yesterday");
    EXPECT_EQ(DateCalc::info(at(2026, 11, 20, 23, 55), now, kUTC).relative, "today");
    EXPECT_EQ(DateCalc::info(at(2026, 11, 21), now, kUTC).relative, "tomorrow");
    EXPECT_EQ(DateCalc::info(at(2026, 11, 17), now, kUTC).relative, "3 days ago");
    // The facts are of the local date.
    const DateCalcInfo tokyo = DateCalc::info(at(2026, 12, 31, 20), now, zone("Asia/Tokyo"));
    EXPECT_EQ(tokyo.iso8601, "2027-01-01");
    EXPECT_EQ(tokyo.dayOfYear, 1);
}

// GNU date as the oracle for ISO weeks and weekdays over a sweep of days.
TEST(DateCalc, ISOWeeksAndWeekdaysAgreeWithGNUDate) {
    std::vector<double> days;
    // Three-day steps reach all seven weekdays, as 3 and 7 share no factor, and UTC has no clock
    // change, so the steps stay at midnight.
    for (double d = utc(1999, 12, 20); d < utc(2041, 1, 10); d += 86'400 * 3) days.push_back(d);
    // The process id keeps test processes that run at the same time from writing to the same file.
    const std::string input = ::testing::TempDir() + "misc_dates_sweep-" + std::to_string(::getpid()) + ".txt";
    {
        FILE* out = std::fopen(input.c_str(), "w");
        ASSERT_NE(out, nullptr);
        for (const double d : days) std::fprintf(out, "@%lld\n", static_cast<long long>(d));
        // Closing flushes the buffered lines; the command below must find the complete list.
        std::fclose(out);
    }
    // The zone and locale are fixed so that dates stay in UTC and weekday names in English. The
    // output per line is ISO year and week, weekday from 1 to 7, its name and the day of the year.
    const std::string command = "TZ=UTC LC_ALL=C date -f " + input + " +'%G-W%V %u %A %j' 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[65536];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    if (::pclose(pipe) != 0) GTEST_SKIP() << "GNU date is not available";
    std::istringstream lines(output);
    for (const double d : days) {
        std::string week, weekday;
        int isoWeekday = 0, dayOfYear = 0;
        // Fails if the command printed fewer lines than days were written. The day of the year
        // arrives padded, as in 001, and the stream reads it as decimal.
        ASSERT_TRUE(lines >> week >> isoWeekday >> weekday >> dayOfYear);
        // Thirteen hours into the day, the facts must be the same as at midnight.
        const DateCalcInfo i = DateCalc::info(timestampInstant(d + 3600 * 13), timestampInstant(d), kUTC);
        ASSERT_EQ(i.isoWeek, week) << d;
        ASSERT_EQ(i.isoWeekday, isoWeekday) << d;
        ASSERT_EQ(i.weekday, weekday) << d;
        ASSERT_EQ(i.dayOfYear, dayOfYear) << d;
    }
    std::remove(input.c_str());
}

TEST(DateCalc, Ages) {
    const auto birthday = DateCalc::age(at(1990, 5, 20, 8), at(2026, 5, 20, 18), kUTC);
    ASSERT_TRUE(birthday.has_value());
    EXPECT_EQ(birthday->years, 36);
    EXPECT_EQ(birthday->months, 0);
    EXPECT_EQ(birthday->days, 0);
    // On the birthday itself the next birthday is today, at midnight, and the next age equals the
    // age just reached.
    EXPECT_EQ(birthday->daysToNextBirthday, 0);
    EXPECT_EQ(secondsSince1970(birthday->nextBirthday), utc(2026, 5, 20));
    EXPECT_EQ(birthday->nextAge, 36);
    EXPECT_EQ(birthday->bornOn, "Sunday");

    const auto eve = DateCalc::age(at(1990, 5, 20), at(2026, 5, 19), kUTC);
    ASSERT_TRUE(eve.has_value());
    EXPECT_EQ(eve->years, 35);
    EXPECT_EQ(eve->months, 11);
    EXPECT_EQ(eve->days, 29);
    EXPECT_EQ(eve->daysToNextBirthday, 1);
    EXPECT_EQ(eve->nextAge, 36);
    // 36 years have 13140 days plus 9 leap days; one day short of the birthday leaves 13148. Whole
    // weeks are rounded down to 1878, and 35 years and 11 months make 431 months.
    EXPECT_EQ(eve->totalDays, 13148);
    EXPECT_EQ(eve->totalWeeks, 1878);
    EXPECT_EQ(eve->totalMonths, 431);

    const auto leapling = DateCalc::age(at(2024, 2, 29), at(2026, 3, 1), kUTC);
    ASSERT_TRUE(leapling.has_value());
    // Someone born on 29 February has the birthday on 28 February in a common year. On 1 March
    // 2026 that day has passed, so the next one is in 2027.
    EXPECT_EQ(secondsSince1970(leapling->nextBirthday), utc(2027, 2, 28));

    // Dates are compared, not instants: a birth hour later on the same date is accepted, while a
    // birth one minute ahead but on the next date is refused.
    const auto sameDay = DateCalc::age(at(2026, 5, 20, 23), at(2026, 5, 20, 1), kUTC);
    EXPECT_TRUE(sameDay.has_value());
    const auto future = DateCalc::age(at(2026, 5, 21), at(2026, 5, 20, 23, 59), kUTC);
    ASSERT_FALSE(future.has_value());
    EXPECT_EQ(future.error().message, "The birth date is in the future");
}

// Years, months and days as stepped from the birth date (python's
// dateutil.relativedelta agrees): the month-end clamp applies where the
// whole step lands, not to an intermediate year.
TEST(DateCalc, AgesStepFromTheBirthDate) {
    // From 29 February 2024, 34 months lead to 29 December 2026, which leaves one day to the 30th.
    // Clamping after the two years would give 28 December and two days. From 31 August 2023, 13
    // months lead to 30 September 2024, and 30 days remain.
    const struct {
        TimestampInstant birth, on;
        std::int64_t years, months, days;
    } cases[] = {
        {at(2024, 2, 29), at(2026, 12, 30), 2, 10, 1},
        {at(2024, 2, 29), at(2026, 12, 29), 2, 10, 0},
        {at(2024, 2, 29), at(2026, 3, 1), 2, 0, 1},
        {at(2024, 2, 29), at(2026, 2, 28), 2, 0, 0},
        {at(2024, 2, 29), at(2028, 2, 29), 4, 0, 0},
        {at(2024, 1, 31), at(2024, 3, 1), 0, 1, 1},
        {at(2023, 8, 31), at(2024, 10, 30), 1, 1, 30},
        {at(1990, 5, 20), at(2026, 5, 19), 35, 11, 29},
    };
    for (const auto& c : cases) {
        const auto a = DateCalc::age(c.birth, c.on, kUTC);
        ASSERT_TRUE(a.has_value());
        // Compared as one tuple, so a failure shows years, months and days together.
        EXPECT_EQ(std::tuple(a->years, a->months, a->days), std::tuple(c.years, c.months, c.days))
            << secondsSince1970(c.birth) << " to " << secondsSince1970(c.on);
    }
}

TEST(DateCalc, ParseKeepsTheReadersMessages) {
    const auto r = DateCalc::parse("20 nov 2026", at(2026, 1, 1, 12), kUTC);
    ASSERT_TRUE(r.has_value());
    // A day without a time starts at midnight, although the reference instant is at noon.
    EXPECT_EQ(secondsSince1970(r->date), utc(2026, 11, 20));
    const auto bad = DateCalc::parse("9am paris", at(2026, 1, 1, 12), kUTC);
    ASSERT_FALSE(bad.has_value());
    // No zone names are looked up on this path, so a city is an unreadable word like others.
    EXPECT_EQ(bad.error().message, "Couldn’t read “paris”");
}

}  // namespace
}  // namespace tinkerdesk
