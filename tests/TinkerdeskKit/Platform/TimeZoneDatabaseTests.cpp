// The zone index, the known-identifier list, fixed zones, transitions checked
// against the system's zdump, and ICU calendars computing with these zones.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "TinkerdeskKit/Platform/Calendar.h"
#include "TinkerdeskKit/Platform/TimeZone.h"

namespace tinkerdesk {
namespace {

using namespace std::chrono;

// Looks up a zone that the test needs. A missing one is recorded as a failure and replaced by UTC,
// so that the test goes on without dereferencing an empty optional.
TimeZone zone(std::string_view identifier) {
    const std::optional<TimeZone> found = TimeZone::named(identifier);
    EXPECT_TRUE(found.has_value()) << identifier << " is not in the tz database";
    return found.value_or(TimeZone::utc());
}

// Turns a UTC date and time into seconds since 1970, so at(1970, 1, 2) is 86400. It uses only
// chrono's calendar arithmetic and none of the zone code, which makes it an independent source of
// expected values. The result is a double because the calendar takes its instants in that form,
// and whole seconds of this size are exact in it.
double at(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0) {
    return static_cast<double>((sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s})
                                   .time_since_epoch()
                                   .count());
}

TEST(TimeZoneDatabase, IndexHoldsZonesAndLinksOnly) {
    for (const std::string_view name : {"Europe/Kyiv", "Europe/Kiev", "Asia/Kolkata", "Asia/Calcutta", "UTC", "GMT",
                                        "America/Argentina/Buenos_Aires", "Etc/GMT+5"}) {
        // Being indexed and being loadable are checked together, so that the two answers cannot
        // drift apart.
        EXPECT_TRUE(TimeZone::isIndexed(name)) << name;
        EXPECT_TRUE(TimeZone::named(name).has_value()) << name;
    }
    // Files of the folder that are no zones, and spellings the index lacks.
    for (const std::string_view name : {"zone.tab", "tzdata.zi", "posixrules", "localtime", "posix/Europe/Paris",
                                        "europe/paris", "Europe/Paris ", "Europe", "Europe/../Europe/Paris"}) {
        // Names are matched exactly, letter case and trailing space included.
        // "Europe/../Europe/Paris" would lead to a real file if it were simply joined to the
        // folder's path, so the index has to be what decides.
        EXPECT_FALSE(TimeZone::isIndexed(name)) << name;
        EXPECT_FALSE(TimeZone::named(name).has_value()) << name;
    }
}

TEST(TimeZoneDatabase, KnownIdentifiersAreTheZoneTablesNames) {
    const std::vector<std::string>& known = TimeZone::knownIdentifiers();
    // The binary searches below rely on this order; in an unsorted list they could miss a name
    // that is present.
    EXPECT_TRUE(std::is_sorted(known.begin(), known.end()));
    EXPECT_GT(known.size(), 300u);
    const auto holds = [&](std::string_view name) { return std::binary_search(known.begin(), known.end(), name); };
    for (const std::string_view name : {"Asia/Kolkata", "Europe/Kyiv", "America/Argentina/Buenos_Aires", "UTC", "GMT",
                                        "Europe/Oslo", "Asia/Kuala_Lumpur", "America/Toronto"})
        EXPECT_TRUE(holds(name)) << name;
    // Older spellings stay links: they resolve but are not offered.
    for (const std::string_view name : {"Asia/Calcutta", "Europe/Kiev", "US/Eastern", "Etc/UTC"})
        EXPECT_FALSE(holds(name)) << name;
    // A name offered to the user must also load.
    for (const std::string& name : known) EXPECT_TRUE(TimeZone::named(name).has_value()) << name;
}

// The picker's list: the database's zones, its links left out.
TEST(TimeZoneDatabase, ZoneIdentifiersAreTheZonesWithoutLinks) {
    const std::vector<std::string>& zones = TimeZone::zoneIdentifiers();
    EXPECT_TRUE(std::is_sorted(zones.begin(), zones.end()));
    // Equal names stand next to each other in a sorted list, so comparing neighbours is enough to
    // find duplicates.
    EXPECT_EQ(std::adjacent_find(zones.begin(), zones.end()), zones.end());
    EXPECT_GT(zones.size(), 300u);
    const auto holds = [&](std::string_view name) { return std::binary_search(zones.begin(), zones.end(), name); };
    for (const std::string_view name : {"Europe/Paris", "Asia/Kolkata", "America/New_York", "Etc/GMT+5"})
        EXPECT_TRUE(holds(name)) << name;
    for (const std::string_view name : {"Asia/Calcutta", "Europe/Kiev", "US/Eastern", "posixrules", "localtime"})
        EXPECT_FALSE(holds(name)) << name;
    // The list must not offer a name that the index would refuse.
    for (const std::string& name : zones) EXPECT_TRUE(TimeZone::isIndexed(name)) << name;
    // Asked twice, the same list.
    EXPECT_EQ(&TimeZone::zoneIdentifiers(), &zones);
}

TEST(TimeZoneDatabase, FixedOffsets) {
    struct Case {
        int seconds;
        std::string_view identifier;
    };
    // 19800 seconds are 5 h 30 min, hence +0530, and -10800 are three hours west. Seconds are
    // written only when there are some, as in +000045, and a zero offset is plain GMT.
    for (const Case c : {Case{0, "GMT"}, Case{19800, "GMT+0530"}, Case{-10800, "GMT-0300"}, Case{45, "GMT+000045"}}) {
        const TimeZone z = TimeZone::fixed(seconds{c.seconds});
        EXPECT_EQ(z.identifier(), c.identifier);
        // Any instant would do, since a fixed zone has the same offset throughout.
        const sys_seconds when{seconds{1'800'000'000}};
        EXPECT_EQ(z.offset(when), seconds{c.seconds});
        EXPECT_FALSE(z.isDaylightSaving(when));
        EXPECT_EQ(z.namedAbbreviation(when), "");
        EXPECT_FALSE(z.nextTransition(when).has_value());
    }
    EXPECT_EQ(TimeZone::fixed(hours{5}), TimeZone::fixed(hours{5}));
    EXPECT_NE(TimeZone::fixed(hours{5}), TimeZone::fixed(hours{4}));
    // Each call looks the zone up anew, so equality must not depend on holding the same object.
    EXPECT_EQ(zone("Asia/Tokyo"), zone("Asia/Tokyo"));
    EXPECT_NE(zone("Asia/Tokyo"), zone("Asia/Seoul"));
}

TEST(TimeZoneDatabase, NamedAbbreviationsLeaveOutNumericOnes) {
    // The cast is needed because chrono does not turn a floating-point count into whole seconds
    // implicitly.
    const sys_seconds winter{seconds{static_cast<std::int64_t>(at(2024, 1, 15))}};
    EXPECT_EQ(zone("Asia/Kolkata").namedAbbreviation(winter), "IST");
    EXPECT_EQ(zone("Europe/Paris").namedAbbreviation(winter), "CET");
    // The database gives Dubai a numeric abbreviation, which only repeats the offset. The named
    // form therefore comes back empty, and a caller can test for that.
    EXPECT_EQ(zone("Asia/Dubai").abbreviation(winter), "+04");
    EXPECT_EQ(zone("Asia/Dubai").namedAbbreviation(winter), "");
}

// ---------------------------------------------------------------------------
// zdump as the oracle

struct ZdumpLine {
    // The instant in seconds since 1970, taken from the UT half of the line.
    std::int64_t utc = 0;
    std::string abbreviation;
    bool isDaylight = false;
    // Seconds east of UTC, negative to the west.
    std::int64_t offset = 0;
};

// Runs the system's zdump for one zone and reads its lines into records. Gives nothing when the
// tool cannot be run or reports failure, which the caller takes as a reason to skip. An empty
// vector means that it ran but printed no line of the expected shape.
std::optional<std::vector<ZdumpLine>> zdump(const std::string& zoneName, int fromYear, int toYear) {
    // LC_ALL=C keeps the month names in English, which the table below depends on.
    const std::string command = "LC_ALL=C zdump -v -c " + std::to_string(fromYear) + "," + std::to_string(toYear) +
                                " " + zoneName + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string output;
    char buffer[65536];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    // popen succeeds as long as a shell starts, so a missing zdump shows only here, in the shell's
    // exit status.
    if (::pclose(pipe) != 0) return std::nullopt;
    // "Zone  Sun Mar 29 01:00:00 2026 UT = Sun Mar 29 02:00:00 2026 BST isdst=1 gmtoff=3600"
    std::vector<ZdumpLine> lines;
    std::istringstream in(output);
    static constexpr std::string_view months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string name, weekday, mon, time, ut, eq, weekday2, mon2, time2, abbreviation, isdst, gmtoff;
        int d = 0, y = 0, d2 = 0, y2 = 0;
        // A line that lacks one of these fields, or whose first time is not marked UT, is passed
        // over. The local half is read only to reach the fields after it.
        if (!(words >> name >> weekday >> mon >> d >> time >> y >> ut >> eq >> weekday2 >> mon2 >> d2 >> time2 >> y2 >>
              abbreviation >> isdst >> gmtoff) ||
            ut != "UT")
            continue;
        // The position in the table plus one is the month's number: Mar is at index 2 and gives 3.
        const auto m = std::find(std::begin(months), std::end(months), mon) - std::begin(months) + 1;
        int hh = 0, mm = 0, ss = 0;
        std::sscanf(time.c_str(), "%d:%d:%d", &hh, &mm, &ss);
        ZdumpLine z;
        z.utc = static_cast<std::int64_t>(at(y, static_cast<unsigned>(m), static_cast<unsigned>(d), hh, mm, ss));
        z.abbreviation = abbreviation;
        z.isDaylight = isdst == "isdst=1";
        // Reads what follows the equals sign, so "gmtoff=3600" gives 3600 and a minus sign is
        // kept.
        z.offset = std::stoll(gmtoff.substr(gmtoff.find('=') + 1));
        lines.push_back(z);
    }
    return lines;
}

TEST(TimeZoneDatabase, OffsetsAbbreviationsAndTransitionsAgreeWithZdump) {
    // Zones with daylight saving, half-hour rules, southern summers, a zone
    // whose rules changed recently and zones past their listed transitions.
    const std::vector<std::string> zones = {"Europe/London", "America/New_York", "Australia/Sydney",
                                            "Australia/Lord_Howe", "America/Mexico_City", "Africa/Cairo",
                                            "America/Asuncion", "America/Nuuk", "Asia/Kolkata", "Pacific/Auckland"};
    for (const std::string& name : zones) {
        const std::optional<std::vector<ZdumpLine>> lines = zdump(name, 2020, 2040);
        // GTEST_SKIP returns from the whole test, not just from this zone's turn in the loop.
        if (!lines) GTEST_SKIP() << "zdump is not installed";
        const TimeZone z = zone(name);
        // zdump writes each transition as the second before it and the second it happens.
        for (std::size_t k = 0; k < lines->size(); ++k) {
            // Since lines come in pairs, an odd k is the second of the change and k - 1 the second
            // before it. The check below that the two are one second apart keeps unrelated
            // neighbours from being taken for a pair.
            const ZdumpLine& line = (*lines)[k];
            const sys_seconds when{seconds{line.utc}};
            EXPECT_EQ(z.offset(when).count(), line.offset) << name << " " << line.utc;
            EXPECT_EQ(z.isDaylightSaving(when), line.isDaylight) << name << " " << line.utc;
            EXPECT_EQ(z.abbreviation(when), line.abbreviation) << name << " " << line.utc;
            // A change of offset or daylight state: the transition reached from
            // just before it and from it.
            if (k % 2 == 1 && (*lines)[k - 1].utc + 1 == line.utc &&
                ((*lines)[k - 1].offset != line.offset || (*lines)[k - 1].isDaylight != line.isDaylight)) {
                // Asked one second early, nextTransition has to land on the change.
                // previousTransition is asked at the change itself and must return that same
                // instant, so it counts its argument. Pairs in which only the abbreviation changes
                // do not come this far.
                const std::optional<sys_seconds> next = z.nextTransition(when - seconds{1});
                ASSERT_TRUE(next.has_value()) << name;
                EXPECT_EQ(next->time_since_epoch().count(), line.utc) << name;
                const std::optional<sys_seconds> previous = z.previousTransition(when);
                ASSERT_TRUE(previous.has_value()) << name;
                EXPECT_EQ(previous->time_since_epoch().count(), line.utc) << name;
            }
        }
    }
}

TEST(TimeZoneDatabase, SettledZonesHaveNoFurtherTransitions) {
    const sys_seconds when{seconds{static_cast<std::int64_t>(at(2026, 6, 1))}};
    // India keeps one offset all year, so after its last recorded change there is nothing to find,
    // and the result is empty instead of some far-off date.
    EXPECT_FALSE(zone("Asia/Kolkata").nextTransition(when).has_value());
    EXPECT_FALSE(zone("UTC").nextTransition(when).has_value());
    const std::optional<sys_seconds> london = zone("Europe/London").nextTransition(when);
    ASSERT_TRUE(london.has_value());
    // British summer time ends on the last Sunday of October at 01:00 UTC, which in 2026 is the
    // 25th.
    EXPECT_EQ(static_cast<double>(london->time_since_epoch().count()), at(2026, 10, 25, 1));
}

// ---------------------------------------------------------------------------
// ICU calendars over our zones

TEST(DatabaseCalendar, FieldsAndDatesFollowTheDatabase) {
    const Calendar london(zone("Europe/London"));
    const auto f = london.fields(at(2026, 7, 1, 12, 30, 15));
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->year, 2026);
    EXPECT_EQ(f->month, 7);
    EXPECT_EQ(f->day, 1);
    EXPECT_EQ(f->hour, 13);  // BST
    EXPECT_EQ(f->minute, 30);
    EXPECT_EQ(f->second, 15);
    // Days are counted from Sunday as 1, which makes Wednesday 4.
    EXPECT_EQ(f->weekday, 4);  // Wednesday
    EXPECT_EQ(f->daysInMonth, 31);
    // The way back: the local 13:30:15 has to give the 12:30:15 UTC that the fields came from.
    EXPECT_EQ(london.date(2026, 7, 1, 13, 30, 15), at(2026, 7, 1, 12, 30, 15));

    // A repeated hour is its earlier instant, a skipped one reads with the
    // offset before the gap.
    EXPECT_EQ(london.date(2026, 10, 25, 1, 30), at(2026, 10, 25, 0, 30));
    // Clocks jump from 01:00 to 02:00 on this day, so 01:30 does not exist. With the offset of
    // zero from before the gap it is 01:30 UTC, which London's clocks show as 02:30.
    EXPECT_EQ(london.date(2026, 3, 29, 1, 30), at(2026, 3, 29, 1, 30));
    const Calendar newYork(zone("America/New_York"));
    // The same rule west of Greenwich: the missing 02:30 with the earlier offset of five hours is
    // 07:30 UTC, shown as 03:30.
    EXPECT_EQ(newYork.date(2026, 3, 8, 2, 30), at(2026, 3, 8, 7, 30));
}

TEST(DatabaseCalendar, RecentRuleChangesReachTheCalendar) {
    // Mexico City has kept standard time all year since late 2022, which
    // ICU's own 2022 data does not know.
    const Calendar mexico(zone("America/Mexico_City"));
    const auto f = mexico.fields(at(2026, 7, 1, 12));
    ASSERT_TRUE(f.has_value());
    // Noon UTC less six hours. With the former summer time this would be 7, so a 6 shows that the
    // calendar uses the database's rules.
    EXPECT_EQ(f->hour, 6);
}

TEST(DatabaseCalendar, ArithmeticAndDifferences) {
    const Calendar utc(TimeZone::utc());
    // February 2026 has no 31st, so the day is drawn back to the 28th and does not spill into
    // March.
    EXPECT_EQ(utc.adding(CalendarUnit::month, 1, at(2026, 1, 31)), at(2026, 2, 28));
    EXPECT_EQ(utc.adding(CalendarUnit::year, 1, at(2028, 2, 29)), at(2029, 2, 28));
    // Two weeks are 14 days, carried over the end of the year from 25 December to 8 January.
    EXPECT_EQ(utc.adding(CalendarUnit::weekOfYear, 2, at(2026, 12, 25)), at(2027, 1, 8));
    // A year that far out cannot be represented, so the answer is empty and not a wrapped date.
    EXPECT_FALSE(utc.adding(CalendarUnit::year, 1'000'000'000, at(2026, 1, 1)).has_value());
    // Units are taken in the order given, each from where the last one ended. One year leads to 31
    // January 2021, one month to 28 February, the month's last day, and one day to 1 March.
    const auto d = utc.difference(std::array{CalendarUnit::year, CalendarUnit::month, CalendarUnit::day},
                                  at(2020, 1, 31), at(2021, 3, 1));
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(*d, (std::array<std::int64_t, 3>{1, 1, 1}));
    // Across a daylight change a calendar day is still one day.
    const Calendar london(zone("Europe/London"));
    // Noon GMT to noon BST is only 23 hours, so dividing the seconds by 86400 would give 0 days.
    const auto days = london.difference(std::array{CalendarUnit::day}, at(2026, 3, 28, 12), at(2026, 3, 29, 11));
    ASSERT_TRUE(days.has_value());
    EXPECT_EQ((*days)[0], 1);
    // Noon UTC is 13:00 in London on 1 July. That day began at midnight BST, which is 23:00 UTC on
    // 30 June.
    EXPECT_EQ(london.startOfDay(at(2026, 7, 1, 12)), at(2026, 6, 30, 23));
}

TEST(DatabaseCalendar, ISOWeeks) {
    // ISO weeks start on Monday and belong to the year that holds their Thursday.
    const Calendar iso(TimeZone::utc(), Calendar::Weeks::iso8601);
    struct Case {
        double when;
        int week;
        int weekYear;
    };
    // 1 January 2027 is a Friday, so its week has its Thursday in 2026 and is week 53 of that
    // year. 30 December 2024 is a Monday whose Thursday is 2 January, which makes it week 1 of
    // 2025. The week's year therefore has to be read with the week number, not the calendar year.
    for (const Case c : {Case{at(2027, 1, 1), 53, 2026}, Case{at(2026, 12, 28), 53, 2026},
                         Case{at(2024, 12, 30), 1, 2025}, Case{at(2026, 2, 9), 7, 2026}}) {
        const auto f = iso.fields(c.when);
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(f->weekOfYear, c.week) << c.when;
        EXPECT_EQ(f->yearForWeekOfYear, c.weekYear) << c.when;
    }
}

TEST(DatabaseCalendar, OutOfRangeGivesNothing) {
    const Calendar utc(TimeZone::utc());
    // Extreme and undefined instants have to come back empty, not as the fields of some clamped
    // date.
    EXPECT_FALSE(utc.fields(1e300).has_value());
    EXPECT_FALSE(utc.fields(std::numeric_limits<double>::quiet_NaN()).has_value());
    // The year fits an int but lies beyond the dates the calendar can compute, so the check is on
    // the date and not on the argument's type.
    EXPECT_FALSE(utc.date(100'000'000, 1, 1).has_value());
}

}  // namespace
}  // namespace tinkerdesk
