/*
 * Checks the time zone tools with fixed instants: finding a zone from loose text, searching,
 * reading moments, building rows for a list of zones, planning a day, choosing default zones and
 * caching formatters. Expected instants are built in UTC by one helper and zones are looked up by
 * another, so results don't depend on the machine's clock or local zone. They do depend on the
 * installed time zone database, which supplies the offsets, abbreviations and daylight saving
 * dates. The cache test runs in a thread of its own because that cache is kept per thread.
 */
#include "TinkerdeskKit/Misc/MiscTimeZone.h"

#include <gtest/gtest.h>

#include <set>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace tinkerdesk {
namespace {

using namespace std::chrono;

// Gives seconds since 1970 for a UTC date and time. The sum takes the finest unit in it, seconds,
// so the count needs no further conversion.
double utc(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0) {
    return static_cast<double>(
        (sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + std::chrono::seconds{s}).time_since_epoch().count());
}

// For identifiers that must exist. An unknown one is recorded as a failure and UTC stands in, so
// the test can go on without reading an empty optional.
TimeZone zone(std::string_view identifier) {
    const std::optional<TimeZone> found = TimeZone::named(identifier);
    EXPECT_TRUE(found.has_value()) << identifier;
    return found.value_or(TimeZone::utc());
}

// Negative offsets and differences are written with the Unicode minus sign U+2212, not the ASCII
// hyphen; expected text with a plain "-" would not match.
const std::string kMinus = "\u2212";

TEST(TimeZoneTool, ResolvesIdentifiersOffsetsCodesAbbreviationsAliasesAndCities) {
    struct Case {
        std::string_view name;
        std::string_view identifier;  // of the zone found
        int offsetAtWinter;           // seconds, in January 2026
        std::string label;
    };
    const std::vector<Case> cases = {
        {"Europe/Paris", "Europe/Paris", 3600, "Europe/Paris"},
        {"europe/paris", "Europe/Paris", 3600, "Europe/Paris"},
        {"UTC", "UTC", 0, "UTC"},
        {"utc", "UTC", 0, "UTC"},
        {"Asia/Calcutta", "Asia/Calcutta", 19800, "Asia/Calcutta"},
        {"+5:30", "GMT+0530", 19800, "UTC+05:30"},
        {"+0530", "GMT+0530", 19800, "UTC+05:30"},
        {"utc + 5:30", "GMT+0530", 19800, "UTC+05:30"},
        {"gmt-3", "GMT-0300", -10800, "UTC" + kMinus + "03:00"},
        {"\u22124", "GMT-0400", -14400, "UTC" + kMinus + "04:00"},
        {"+14", "GMT+1400", 50400, "UTC+14:00"},
        {"pt", "America/Los_Angeles", -28800, "PT"},
        {"ist", "GMT+0530", 19800, "IST"},
        {"\tCest ", "GMT+0200", 7200, "CEST"},
        {"sf", "America/Los_Angeles", -28800, "Los Angeles"},
        {"zulu", "UTC", 0, "UTC"},
        {"buenos aires", "America/Argentina/Buenos_Aires", -10800, "Buenos Aires"},
        {"Buenos_Aires", "America/Argentina/Buenos_Aires", -10800, "Buenos Aires"},
        {"hanoi", "Asia/Bangkok", 25200, "Bangkok"},
        {"new_york", "America/New_York", -18000, "New York"},
        {"kolkata", "Asia/Kolkata", 19800, "Kolkata"},
    };
    const sys_seconds winter{std::chrono::seconds{static_cast<std::int64_t>(utc(2026, 1, 15))}};
    for (const Case& c : cases) {
        const std::optional<MiscZoneMatch> m = TimeZoneTool::zone(c.name);
        // Stops at the first name that is not found, since the checks after it read the match.
        ASSERT_TRUE(m.has_value()) << c.name;
        EXPECT_EQ(m->zone.identifier(), c.identifier) << c.name;
        EXPECT_EQ(m->zone.offset(winter).count(), c.offsetAtWinter) << c.name;
        EXPECT_EQ(m->label, c.label) << c.name;
    }
    // These must be refused, not rounded or guessed: +14 is accepted above but +15 is not, and 60
    // is no valid number of minutes. "zone.tab" is a file name in the time zone database, not a
    // zone.
    for (const std::string_view name : {"", "  ", "+15", "+5:60", "utc+99", "Nowhere/Zone", "mars", "zone.tab"})
        EXPECT_FALSE(TimeZoneTool::zone(name).has_value()) << name;
    // Fixed offsets keep no daylight saving.
    EXPECT_FALSE(TimeZoneTool::zone("pdt")->zone.isDaylightSaving(winter));
}

TEST(TimeZoneTool, Tables) {
    // The exact sizes are fixed, so adding or removing an entry means changing the number here
    // too.
    EXPECT_EQ(TimeZoneTool::regionCodes().size(), 4u);
    EXPECT_EQ(TimeZoneTool::abbreviations().size(), 44u);
    EXPECT_EQ(TimeZoneTool::aliases().size(), 117u);
    // Every table value is a zone of the database.
    for (const auto& [key, identifier] : TimeZoneTool::aliases())
        EXPECT_TRUE(TimeZone::named(identifier).has_value()) << key << " " << identifier;
    for (const auto& [key, identifier] : TimeZoneTool::regionCodes())
        EXPECT_TRUE(TimeZone::named(identifier).has_value()) << key;
    const auto& cities = TimeZoneTool::cityIndex();
    // Returns empty text for a missing key, so the comparison fails with a readable message
    // instead of stopping the test.
    const auto find = [&](std::string_view key) -> std::string {
        for (const auto& [k, v] : cities)
            if (k == key) return v;
        return {};
    };
    // Keys are the lower-case last part of an identifier with spaces for underscores, so the
    // region in the middle of America/Argentina/Buenos_Aires is not needed.
    EXPECT_EQ(find("buenos aires"), "America/Argentina/Buenos_Aires");
    EXPECT_EQ(find("kyiv"), "Europe/Kyiv");
    EXPECT_EQ(find("utc"), "UTC");
}

TEST(TimeZoneTool, Search) {
    // A blank query is no filter: it returns the known identifiers, complete and in their usual
    // order.
    EXPECT_EQ(TimeZoneTool::search("  "), TimeZone::knownIdentifiers());
    const std::vector<std::string> ind = TimeZoneTool::search("ind");
    ASSERT_GE(ind.size(), 3u);
    // Neither of the first two identifiers contains "ind", so search must look at more than
    // identifiers, and it puts these two ahead of Indian/Maldives.
    EXPECT_EQ(ind[0], "Asia/Kolkata");
    EXPECT_EQ(ind[1], "Asia/Jakarta");
    EXPECT_NE(std::find(ind.begin(), ind.end(), "Indian/Maldives"), ind.end());
    // A zone that matches in more than one way must still be listed once; a set of the results
    // would be smaller if one were repeated.
    EXPECT_EQ(std::set<std::string>(ind.begin(), ind.end()).size(), ind.size());
    const std::vector<std::string> zealand = TimeZoneTool::search("zealand");
    EXPECT_NE(std::find(zealand.begin(), zealand.end(), "Pacific/Auckland"), zealand.end());
    EXPECT_TRUE(TimeZoneTool::search("qqqqq").empty());
}

TEST(TimeZoneTool, Moments) {
    const TimestampInstant now = timestampInstant(utc(2026, 11, 20, 14, 30, 15));
    // Empty text and "now", whatever its case and surrounding spaces, give back the instant passed
    // in, with no zone recorded.
    for (const std::string_view text : {"", "  NOW "}) {
        const auto r = TimeZoneTool::parseMoment(text, now, TimeZone::utc());
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(*r, (MiscDateReaderResult{now, false, false, std::nullopt, std::nullopt}));
    }
    const auto tokyo = TimeZoneTool::parseMoment("3pm tomorrow Tokyo", now, TimeZone::utc());
    ASSERT_TRUE(tokyo.has_value()) << tokyo.error().message;
    // The time is read in the named zone, not in the UTC default. 14:30 UTC is 23:30 in Tokyo,
    // still 20 November, so tomorrow is the 21st, and 3pm there is 06:00 UTC.
    EXPECT_EQ(secondsSince1970(tokyo->date), utc(2026, 11, 21, 6));
    EXPECT_EQ(tokyo->zoneLabel, "Tokyo");
    const auto threeWords = TimeZoneTool::parseMoment("9am salt lake city", now, TimeZone::utc());
    ASSERT_TRUE(threeWords.has_value()) << threeWords.error().message;
    // A place name may span three words. The label is again the city of the zone it leads to, not
    // the place typed.
    EXPECT_EQ(threeWords->zoneLabel, "Denver");
    // Two zones in one text are refused rather than letting the first or last one win, and the
    // message names both in upper case.
    const auto two = TimeZoneTool::parseMoment("3pm pst est", now, TimeZone::utc());
    ASSERT_FALSE(two.has_value());
    EXPECT_EQ(two.error().message, "More than one time zone (“PST” and “EST”)");
}

TEST(TimeZoneTool, RowsForAnInstant) {
    const TimestampInstant at = timestampInstant(utc(2026, 1, 15, 22, 13, 20));
    const std::vector<TimeZoneRow> rows = TimeZoneTool::rows(
        {"Europe/London", "Nowhere/Zone", "Asia/Kolkata", "Asia/Tokyo", "America/Los_Angeles", "UTC", "Asia/Dubai"},
        at, zone("Europe/London"));
    // Seven identifiers go in and six rows come out: the unknown one is dropped without an error
    // and the rest keep their order. From there on, row indexes are one lower than the positions
    // in the input list.
    ASSERT_EQ(rows.size(), 6u);
    // London is also the reference zone, hence the day delta of 0 and the difference "same". The
    // note names the next clock change after the instant and the offset that follows it.
    const TimeZoneRow london{"Europe/London", "London", "22:13", "10:13 PM", "Thu 15 Jan", 0, "+00:00", "GMT", false,
                             "DST starts Sun 29 Mar 2026 (offset becomes +01:00)", TimeZoneDayPhase::night, "same"};
    EXPECT_EQ(rows[0], london);
    // 22:13 plus 5:30 is 03:43 on the next day, so the day delta is 1. India has no clock change
    // ahead, so there is no note.
    const TimeZoneRow kolkata{"Asia/Kolkata", "Kolkata", "03:43", "3:43 AM", "Fri 16 Jan", 1, "+05:30", "IST", false,
                              std::nullopt, TimeZoneDayPhase::night, "+5h30m"};
    EXPECT_EQ(rows[1], kolkata);
    EXPECT_EQ(rows[2].time, "07:13");
    EXPECT_EQ(rows[2].phase, TimeZoneDayPhase::morning);
    EXPECT_EQ(rows[2].difference, "+9h");
    EXPECT_EQ(rows[3].offset, kMinus + "08:00");
    EXPECT_EQ(rows[3].abbreviation, "PST");
    // 22:13 UTC is 14:13 in Los Angeles, so the phase comes from each zone's own hour and not from
    // the reference zone's, which is night.
    EXPECT_EQ(rows[3].phase, TimeZoneDayPhase::work);
    EXPECT_EQ(rows[3].difference, kMinus + "8h");
    EXPECT_EQ(rows[3].dstNote, "DST starts Sun 8 Mar 2026 (offset becomes " + kMinus + "07:00)");
    EXPECT_EQ(rows[4].city, "UTC");
    EXPECT_EQ(rows[5].abbreviation, "");  // the database writes "+04"
    // Dubai has no abbreviation, so its line falls back to the offset in the brackets, written as
    // UTC+04:00.
    EXPECT_EQ(TimeZoneTool::summary({rows[0], rows[1], rows[5]}),
              "London: Thu 15 Jan 22:13 (GMT)\nKolkata: Fri 16 Jan 03:43 (IST)\nDubai: Fri 16 Jan 02:13 (UTC+04:00)");

    // The same zone in July: daylight saving is on, the abbreviation changes to BST, and the note
    // now tells when it ends.
    const std::vector<TimeZoneRow> summer =
        TimeZoneTool::rows({"Europe/London"}, timestampInstant(utc(2026, 7, 1, 12)), zone("Europe/London"));
    ASSERT_EQ(summer.size(), 1u);
    EXPECT_TRUE(summer[0].isDaylightSaving);
    EXPECT_EQ(summer[0].abbreviation, "BST");
    EXPECT_EQ(summer[0].dstNote, "DST ends Sun 25 Oct 2026 (offset becomes +00:00)");
}

TEST(TimeZoneTool, DayDeltaAcrossMidnight) {
    const TimeZone london = zone("Europe/London");
    const auto deltas = [&](double when) {
        const auto rows = TimeZoneTool::rows({"Asia/Tokyo", "America/Los_Angeles"}, timestampInstant(when), london);
        return std::pair{rows.at(0).dayDelta, rows.at(1).dayDelta};
    };
    // The delta compares calendar dates, not elapsed hours. At 23:30 in London it is 08:30 the
    // next day in Tokyo and 15:30 the same day in Los Angeles; at 02:00 it is 11:00 the same day
    // and 18:00 the day before.
    EXPECT_EQ(deltas(utc(2026, 1, 15, 23, 30)), (std::pair{1, 0}));
    EXPECT_EQ(deltas(utc(2026, 1, 15, 2, 0)), (std::pair{0, -1}));
}

TEST(TimeZoneTool, DifferencesAndPhases) {
    // Leftover seconds are cut off, not rounded, and the sign is kept even when little remains: 30
    // seconds give "+0h", and -90 seconds give a minus sign with "0h1m". Only an exact zero is
    // "same".
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {0, "same"}, {19800, "+5h30m"}, {-28800, kMinus + "8h"}, {2700, "+0h45m"}, {30, "+0h"}, {-90, kMinus + "0h1m"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(TimeZoneTool::differenceText(seconds), text) << seconds;
    const auto rows = TimeZoneTool::rows({"Australia/Eucla", "Asia/Singapore"}, timestampInstant(utc(2026, 1, 15)),
                                         zone("Asia/Singapore"));
    EXPECT_EQ(rows.at(0).difference, "+0h45m");
    EXPECT_EQ(rows.at(1).difference, "same");

    // Runs one hour past each end of the day, where -1 and 24 must count as night. The bounds are
    // inclusive, so 17 is still work and 18 is already evening.
    for (int h = -1; h <= 24; ++h) {
        const TimeZoneDayPhase expected = h >= 9 && h <= 17   ? TimeZoneDayPhase::work
                                          : h >= 6 && h <= 8  ? TimeZoneDayPhase::morning
                                          : h >= 18 && h <= 21 ? TimeZoneDayPhase::evening
                                                               : TimeZoneDayPhase::night;
        EXPECT_EQ(dayPhaseOf(h), expected) << h;
    }
    for (const TimeZoneDayPhase p :
         {TimeZoneDayPhase::night, TimeZoneDayPhase::morning, TimeZoneDayPhase::work, TimeZoneDayPhase::evening})
        EXPECT_EQ(timeZoneDayPhase(rawValue(p)), p);
    EXPECT_FALSE(timeZoneDayPhase("Night").has_value());
    EXPECT_EQ(symbol(TimeZoneDayPhase::work), "sun.max");
    EXPECT_EQ(label(TimeZoneDayPhase::work), "Working hours");
}

TEST(TimeZoneTool, Planner) {
    // The instant is noon, yet the slots start at midnight of that day in the reference zone: only
    // its date matters. The unknown zone is left out of the rows.
    const TimeZonePlanner plan = TimeZoneTool::planner({"UTC", "Nowhere/Zone", "Asia/Kolkata"},
                                                       timestampInstant(utc(2026, 1, 15, 12)), TimeZone::utc(), 9, 17);
    ASSERT_EQ(plan.slots.size(), 24u);
    EXPECT_EQ(secondsSince1970(plan.slots[0]), utc(2026, 1, 15));
    EXPECT_EQ(secondsSince1970(plan.slots[23]), utc(2026, 1, 15, 23));
    ASSERT_EQ(plan.rows.size(), 2u);
    EXPECT_EQ(plan.rows[0].dayStarts, std::vector<int>{});
    EXPECT_EQ(plan.rows[1].minute, 30);
    // Slot 19 is 19:00 UTC and 00:30 in Kolkata, the first slot on a new date there. UTC is the
    // reference, so its date does not change within the plan and its list is empty.
    EXPECT_EQ(plan.rows[1].dayStarts, std::vector<int>{19});
    EXPECT_EQ(plan.rows[1].hours[0], 5);
    // Slot 8 is too early in UTC. Slots 9 and 10 start at 14:30 and 15:30 in Kolkata and fit; slot
    // 11 would run from 16:30 to 17:30, past the end of the working hours, and is left out.
    EXPECT_EQ(plan.overlap, (std::vector<int>{9, 10}));

    // Working hours that end before they start give no overlap; they are not taken as a night
    // shift running over midnight.
    EXPECT_TRUE(TimeZoneTool::planner({"UTC"}, plan.slots[0], TimeZone::utc(), 17, 9).overlap.empty());
    const TimeZonePlanner none = TimeZoneTool::planner({"Nowhere/Zone"}, plan.slots[0], TimeZone::utc(), 9, 17);
    EXPECT_EQ(none.slots.size(), 24u);
    EXPECT_TRUE(none.rows.empty());
    // With no zone left, the overlap is empty instead of holding all 24 slots, which a bare "no
    // row objects" test would give.
    EXPECT_TRUE(none.overlap.empty());

    // The spring-forward day of the reference zone: 24 absolute hours end at
    // the next local midnight's first hour.
    const TimeZonePlanner spring = TimeZoneTool::planner({"Europe/London"}, timestampInstant(utc(2026, 3, 29, 12)),
                                                         zone("Europe/London"), 9, 17);
    ASSERT_EQ(spring.rows.size(), 1u);
    // Clocks go from 01:00 to 02:00, so slot 1 already shows hour 2. That puts slot 23 at 00:00 on
    // 30 March, which is why a day start appears in the reference zone itself.
    EXPECT_EQ(spring.rows[0].hours[1], 2);
    EXPECT_EQ(spring.rows[0].dayStarts, std::vector<int>{23});
}

TEST(TimeZoneTool, DefaultZones) {
    // The local zone comes first and is not repeated later. London is one of the defaults, so it
    // leaves six entries here, while Paris is not and makes seven.
    EXPECT_EQ(TimeZoneTool::defaultZones(zone("Europe/London")),
              (std::vector<std::string>{"Europe/London", "UTC", "America/Los_Angeles", "America/New_York",
                                        "Asia/Kolkata", "Asia/Tokyo"}));
    EXPECT_EQ(TimeZoneTool::defaultZones(zone("Europe/Paris")).size(), 7u);
    // A local zone named by one of its links is listed once, under that name.
    const std::pair<const char*, const char*> links[] = {
        {"Etc/UTC", "UTC"}, {"Etc/Zulu", "UTC"}, {"Asia/Calcutta", "Asia/Kolkata"}, {"US/Pacific", "America/Los_Angeles"}};
    for (const auto& [local, listed] : links) {
        if (!TimeZone::isIndexed(local)) continue;  // a database without the backward links
        const std::vector<std::string> zones = TimeZoneTool::defaultZones(zone(local));
        EXPECT_EQ(zones.front(), local);
        // The local name takes the place of the default it links to. Listing both would show the
        // same clock twice and bring the count to seven.
        EXPECT_EQ(std::count(zones.begin(), zones.end(), listed), 0) << local;
        EXPECT_EQ(zones.size(), 6u) << local;
    }
    // Zones that agree only at times are kept apart.
    const std::vector<std::string> gmt = TimeZoneTool::defaultZones(zone("Etc/GMT"));
    EXPECT_EQ(std::count(gmt.begin(), gmt.end(), "UTC"), 1) << "GMT is no name of UTC";
    EXPECT_EQ(std::count(gmt.begin(), gmt.end(), "Europe/London"), 1);
}

TEST(TimeZoneTool, FormatterCacheIsPerThreadAndEmptiedWholeAt256) {
    // A new thread starts with an empty cache, whatever formatters earlier tests have made on the
    // main thread. That makes the exact counts below reliable.
    std::thread([] {
        EXPECT_EQ(cachedDateFormatterCount(), 0u);
        const auto first = cachedDateFormatter("HH:mm", TimeZone::utc());
        // Asking again with the same pattern and zone must return the very same formatter, not an
        // equal new one.
        EXPECT_EQ(cachedDateFormatter("HH:mm", TimeZone::utc()), first);
        // The quoted number is literal text that makes each pattern distinct. These 255 and the
        // first one fill the cache to exactly 256.
        for (int k = 1; k < 256; ++k) cachedDateFormatter("'" + std::to_string(k) + "' HH", TimeZone::utc());
        EXPECT_EQ(cachedDateFormatterCount(), 256u);
        EXPECT_EQ(cachedDateFormatter("HH:mm", TimeZone::utc()), first);  // a hit does not empty it
        const auto made = cachedDateFormatter("yyyy", TimeZone::utc());
        // The next new pattern finds the cache full, so all 256 entries go and only the new one
        // remains.
        EXPECT_EQ(cachedDateFormatterCount(), 1u);
        EXPECT_EQ(made->format(0), "1970");
        EXPECT_EQ(first->format(3600), "01:00");  // still usable after the cache let go
    }).join();
}

}  // namespace
}  // namespace tinkerdesk
