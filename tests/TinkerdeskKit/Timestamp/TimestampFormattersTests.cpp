/*
 * Each test runs rows of input and expected text through TimestampTool, in one direction from an
 * instant to its written forms and in the other from typed text back to an instant. The instants
 * come from plain seconds or from at(), the zones from zone(), and kNow is passed wherever the
 * tool needs a present moment, so no result depends on the clock. The expected abbreviations and
 * offsets do rest on the tz database, which has to hold the zones named here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "TinkerdeskKit/Support/ISO8601Date.h"
#include "TinkerdeskKit/Timestamp/TimestampTool.h"

namespace tinkerdesk {
namespace {

// Reads an ISO text as seconds since 1970. A gtest ASSERT can't be used in a function that returns
// a value, so a bad text is recorded as a failure and 0 goes back, letting the caller carry on.
double at(std::string_view iso) {
    const auto parsed = ISO8601Date::parse(iso);
    EXPECT_TRUE(parsed.has_value()) << iso;
    return parsed ? static_cast<double>(parsed->time_since_epoch().count()) : 0;
}

// A missing zone fails the test by name and falls back to UTC, so the rows after it still run.
TimeZone zone(std::string_view identifier) {
    const std::optional<TimeZone> found = TimeZone::named(identifier);
    EXPECT_TRUE(found.has_value()) << identifier << " is not in the tz database";
    return found.value_or(TimeZone::utc());
}

// 2023-11-14T22:13:20Z, a Tuesday. It falls in northern winter, which is why New York shows EST
// and Berlin CET in the rows that use it.
const TimestampInstant kNow = timestampInstant(1700000000);

TEST(TimestampFormatters, ResultOfAnInstantInUTCAndInAZoneWithoutAnAbbreviation) {
    struct Case {
        double seconds;
        std::string_view zone;
        std::string_view unixSeconds, unixMilliseconds, isoUTC, isoLocal, utc, local;
    };
    // Whole seconds are floored, not cut toward zero: -0.5 gives -1 and 23:59:59 on the last day
    // of 1969, where cutting would give 0 and 1970. The ISO form adds milliseconds only when there
    // is a fraction. Year 0 is a leap year, so it starts 366 days before 0001-01-01; the long form
    // writes that same year as 0001. The row for 1500 follows the Gregorian calendar even before
    // its adoption.
    const std::vector<Case> cases = {
        {1700000000, "UTC", "1700000000", "1700000000000", "2023-11-14T22:13:20Z", "2023-11-14T22:13:20Z",
         "Tue, 14 Nov 2023 22:13:20 UTC", "Tue, 14 Nov 2023 22:13:20 UTC"},
        {1700000000.25, "UTC", "1700000000", "1700000000250", "2023-11-14T22:13:20.250Z", "2023-11-14T22:13:20.250Z",
         "Tue, 14 Nov 2023 22:13:20 UTC", "Tue, 14 Nov 2023 22:13:20 UTC"},
        // São Paulo's tz abbreviation is only its offset ("-03").
        {1700000000, "America/Sao_Paulo", "1700000000", "1700000000000", "2023-11-14T22:13:20Z",
         "2023-11-14T19:13:20-03:00", "Tue, 14 Nov 2023 22:13:20 UTC", "Tue, 14 Nov 2023 19:13:20 GMT-3"},
        {1700000000, "America/New_York", "1700000000", "1700000000000", "2023-11-14T22:13:20Z",
         "2023-11-14T17:13:20-05:00", "Tue, 14 Nov 2023 22:13:20 UTC", "Tue, 14 Nov 2023 17:13:20 EST"},
        {at("2023-07-01T12:00:00Z"), "Europe/Berlin", "1688212800", "1688212800000", "2023-07-01T12:00:00Z",
         "2023-07-01T14:00:00+02:00", "Sat, 1 Jul 2023 12:00:00 UTC", "Sat, 1 Jul 2023 14:00:00 CEST"},
        {1700000000, "Asia/Kathmandu", "1700000000", "1700000000000", "2023-11-14T22:13:20Z",
         "2023-11-15T03:58:20+05:45", "Tue, 14 Nov 2023 22:13:20 UTC", "Wed, 15 Nov 2023 03:58:20 GMT+5:45"},
        {-0.5, "UTC", "-1", "-500", "1969-12-31T23:59:59.500Z", "1969-12-31T23:59:59.500Z",
         "Wed, 31 Dec 1969 23:59:59 UTC", "Wed, 31 Dec 1969 23:59:59 UTC"},
        // The ISO form counts years as ISO 8601 does: year 0 is 1 BC.
        {at("0001-01-01T00:00:00Z") - 86400 * 366, "UTC", "-62167219200", "-62167219200000", "0000-01-01T00:00:00Z",
         "0000-01-01T00:00:00Z", "Sat, 1 Jan 0001 00:00:00 UTC", "Sat, 1 Jan 0001 00:00:00 UTC"},
        {at("1500-03-01T00:00:00Z"), "UTC", "-14826672000", "-14826672000000", "1500-03-01T00:00:00Z",
         "1500-03-01T00:00:00Z", "Thu, 1 Mar 1500 00:00:00 UTC", "Thu, 1 Mar 1500 00:00:00 UTC"},
    };
    for (const Case& c : cases) {
        const TimestampResult r = TimestampTool::result(timestampInstant(c.seconds), TimestampUnit::seconds, kNow, zone(c.zone));
        // The row is named here because the expectations below print only the two values they
        // compare.
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.seconds));
        EXPECT_EQ(r.unixSeconds, c.unixSeconds);
        EXPECT_EQ(r.unixMilliseconds, c.unixMilliseconds);
        EXPECT_EQ(r.iso8601UTC, c.isoUTC);
        EXPECT_EQ(r.iso8601Local, c.isoLocal);
        EXPECT_EQ(r.utc, c.utc);
        EXPECT_EQ(r.local, c.local);
        EXPECT_EQ(r.detectedUnit, TimestampUnit::seconds);
        // The date keeps the fraction that the texts may drop. Exact comparison of doubles works
        // because .25 and .5 have exact binary forms.
        EXPECT_EQ(secondsSince1970(r.date), c.seconds);
    }
    // The unit is only passed through: without one given, the result reports none.
    EXPECT_FALSE(TimestampTool::result(kNow, std::nullopt, kNow, TimeZone::utc()).detectedUnit);
}

// One to three z's write the abbreviation, or a short GMT offset where the zone has no letters of
// its own. Four z's differ only in that second case, padding GMT-3 to GMT-03:00; Kolkata stays IST
// and gets no long name.
TEST(TimestampFormatters, ZoneNameFieldsComeFromTheTzAbbreviation) {
    struct Case {
        std::string_view zone;
        std::string_view text;
    };
    const std::vector<Case> cases = {
        {"UTC", "UTC UTC UTC UTC +00:00"},
        {"America/Sao_Paulo", "GMT-3 GMT-3 GMT-3 GMT-03:00 -03:00"},
        {"Asia/Kolkata", "IST IST IST IST +05:30"},
        {"America/St_Johns", "NST NST NST NST -03:30"},
    };
    for (const Case& c : cases) EXPECT_EQ(TimestampTool::format(kNow, "z zz zzz zzzz xxx", zone(c.zone)), c.text) << c.zone;
}

// Counts are cut toward zero, so 90 seconds is 1 minute and 59.9 is 59 seconds. Less than one
// second either way is "just now", and so is NaN. A positive delta lies after kNow and reads "in
// …". The huge row checks that a count far beyond any calendar is still written, in exponent form.
TEST(TimestampFormatters, RelativePhrase) {
    struct Case {
        double delta;
        std::string_view phrase;
    };
    const std::vector<Case> cases = {
        {0.5, "just now"},
        {-0.999, "just now"},
        {0, "just now"},
        {1, "in 1 second"},
        {-1, "1 second ago"},
        {-7200, "2 hours ago"},
        {90, "in 1 minute"},
        {-59.9, "59 seconds ago"},
        {-45 * 86400.0, "1 month ago"},
        {400 * 86400.0, "in 1 year"},
        {14 * 86400.0, "in 2 weeks"},
        {31556952 * 2e15, "in 2e+15 years"},
        {std::nan(""), "just now"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimestampTool::relative(timestampInstant(1700000000 + c.delta), kNow), c.phrase) << c.delta;
}

TEST(TimestampFormatters, DurationText) {
    struct Case {
        double seconds;
        std::string_view text;
    };
    // The sign is U+2212, not a hyphen, is written once in front, and survives rounding to zero,
    // as -0.2 shows. A finite 9e15 is already written as infinity, and NaN as a dash.
    const std::vector<Case> cases = {
        {3725, "1h 2m 5s"},
        {86400, "1d"},
        {0.4, "0s"},
        {-90, "\u22121m 30s"},
        {90061, "1d 1h 1m 1s"},
        {59.5, "1m"},
        {-0.2, "\u22120s"},
        {3600, "1h"},
        {86401, "1d 1s"},
        {std::numeric_limits<double>::infinity(), "\u221E"},
        {-std::numeric_limits<double>::infinity(), "\u2212\u221E"},
        {9e15, "\u221E"},
        {std::nan(""), "\u2014"},
    };
    for (const Case& c : cases) EXPECT_EQ(TimestampTool::durationString(c.seconds), c.text) << c.seconds;
}

TEST(TimestampFormatters, PresetsAndCustomPatterns) {
    const std::vector<std::string_view> names = {"RFC 2822", "RFC 3339", "HTTP date", "SQL datetime",
                                                 "Go reference (UnixDate)", "Go RFC1123Z"};
    // Must stop the test on a mismatch, since the loop below indexes the presets by the number of
    // names.
    ASSERT_EQ(allTimestampFormatPresets().size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(rawValue(allTimestampFormatPresets()[i]), names[i]);
        EXPECT_EQ(timestampFormatPreset(names[i]), allTimestampFormatPresets()[i]);
    }
    // Lookup takes the displayed name, "RFC 2822", and not the enumerator's spelling.
    EXPECT_FALSE(timestampFormatPreset("rfc2822"));
    // Two presets share one pattern, so a pattern can't tell which preset was chosen; the name
    // can.
    EXPECT_EQ(pattern(TimestampFormatPreset::goRFC1123), pattern(TimestampFormatPreset::rfc2822));
    // This example is Go's reference layout, not the sample instant, so the preset is absent from
    // the loop below.
    EXPECT_EQ(example(TimestampFormatPreset::goUnixDate), "Mon Jan _2 15:04:05 MST 2006");

    // The presets whose examples show the sample instant write exactly them.
    for (TimestampFormatPreset preset : {TimestampFormatPreset::rfc2822, TimestampFormatPreset::rfc3339,
                                         TimestampFormatPreset::httpDate, TimestampFormatPreset::sql})
        EXPECT_EQ(TimestampTool::format(kNow, pattern(preset), TimeZone::utc()), example(preset)) << rawValue(preset);

    const TimeZone berlin = zone("Europe/Berlin");
    // The clock fields follow the zone given, while the GMT in this pattern is fixed text and
    // doesn't change with it.
    EXPECT_EQ(TimestampTool::format(kNow, pattern(TimestampFormatPreset::httpDate), berlin), "Tue, 14 Nov 2023 23:13:20 GMT");
    EXPECT_EQ(TimestampTool::format(kNow, pattern(TimestampFormatPreset::goUnixDate), berlin), "Tue Nov 14 23:13:20 CET 2023");
    EXPECT_EQ(TimestampTool::format(kNow, pattern(TimestampFormatPreset::rfc2822), berlin), "Tue, 14 Nov 2023 23:13:20 +0100");
    EXPECT_EQ(TimestampTool::format(kNow, "", berlin), "");
    // Quoted text is copied as it is, and D is the day of the year: 304 days up to the end of
    // October plus 14.
    EXPECT_EQ(TimestampTool::format(kNow, "'day' D", TimeZone::utc()), "day 318");
}

// Text with its own zone ignores the one passed in; the rest is local, so a bare date means
// midnight in New York, 05:00Z in winter. The skipped 02:30 uses -05:00 and gives 07:30Z; the
// repeated 01:30 uses daylight time, -04:00, and gives 05:30Z. Impossible dates, a trailing space
// and a lower-case t or z are refused, not repaired.
TEST(TimestampFormatters, DateText) {
    struct Case {
        std::string_view text;
        // Empty when the text has to be refused.
        std::optional<std::string_view> instant;  // ISO text in UTC
    };
    // In New York.
    const std::vector<Case> cases = {
        {"2024-02-29", "2024-02-29T05:00:00Z"},
        {"2023-11-14T22:13:20Z", "2023-11-14T22:13:20Z"},
        {"2023-11-14T22:13:20+01:00", "2023-11-14T21:13:20Z"},
        {"2023-11-14 22:13:20", "2023-11-15T03:13:20Z"},
        {"2023-11-14T22:13:20", "2023-11-15T03:13:20Z"},
        {"2023-11-14 22:13", "2023-11-15T03:13:00Z"},
        {"Tue, 14 Nov 2023 22:13:20 UTC", "2023-11-14T22:13:20Z"},
        {"Tue, 14 Nov 2023 22:13:20 +0100", "2023-11-14T21:13:20Z"},
        {"Tue Nov 14 22:13:20 UTC 2023", "2023-11-14T22:13:20Z"},
        // A time the spring shift skips is read with the offset before it;
        // a time the autumn shift repeats is its first instant.
        {"2024-03-10 02:30", "2024-03-10T07:30:00Z"},
        {"2024-11-03 01:30", "2024-11-03T05:30:00Z"},
        {"14/11/2023", std::nullopt},
        {"12:30", std::nullopt},
        {"2023-02-29", std::nullopt},
        {"2023-11-14 25:00", std::nullopt},
        {"2023-11-14 ", std::nullopt},
        {"2023-11-14t22:13:20z", std::nullopt},
        {"hello", std::nullopt},
        {"", std::nullopt},
    };
    const TimeZone newYork = zone("America/New_York");
    for (const Case& c : cases) {
        const auto parsed = TimestampTool::parseDateString(c.text, newYork);
        if (!c.instant) {
            EXPECT_FALSE(parsed) << c.text;
            continue;
        }
        // Ends the test before an empty result could be dereferenced on the next line.
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(secondsSince1970(*parsed), at(*c.instant)) << c.text;
    }
    const auto fraction = TimestampTool::parseDateString("2023-11-14T22:13:20.500Z", newYork);
    ASSERT_TRUE(fraction);
    EXPECT_EQ(secondsSince1970(*fraction), 1700000000.5);
    const auto millis = TimestampTool::parseDateString("2023-11-14 22:13:20.250", TimeZone::utc());
    ASSERT_TRUE(millis);
    EXPECT_EQ(secondsSince1970(*millis), 1700000000.25);
}

// The offset is asked for at an instant because daylight time changes it: Los Angeles is at -08:00
// in November. The minus is U+2212 here, whereas the xxx field of a pattern writes a hyphen.
TEST(TimestampFormatters, ZoneOffsetAndCity) {
    struct Case {
        std::string_view zone;
        std::string_view offset;
    };
    const std::vector<Case> cases = {
        {"UTC", "+00:00"},
        {"Asia/Kolkata", "+05:30"},
        {"America/Los_Angeles", "\u221208:00"},
        {"Asia/Kathmandu", "+05:45"},
        {"America/St_Johns", "\u221203:30"},
    };
    for (const Case& c : cases) EXPECT_EQ(TimestampTool::offsetString(zone(c.zone), kNow), c.offset) << c.zone;

    // The city is the last part of the identifier that isn't empty, with underscores as spaces. A
    // slash at the end is passed over, and text without any such part comes back unchanged.
    EXPECT_EQ(TimestampTool::cityName("America/Argentina/Buenos_Aires"), "Buenos Aires");
    EXPECT_EQ(TimestampTool::cityName("UTC"), "UTC");
    EXPECT_EQ(TimestampTool::cityName("Etc/GMT+5/"), "GMT+5");
    EXPECT_EQ(TimestampTool::cityName("/"), "/");
    EXPECT_EQ(TimestampTool::cityName(""), "");
}

TEST(TimestampFormatters, ZoneSearch) {
    // Deliberately out of order, so that the sorted results can't come from the input order.
    const std::vector<std::string> identifiers = {"Europe/Paris", "America/New_York", "Africa/Bangui",
                                                  "America/Anchorage", "Asia/Tokyo", "America/Los_Angeles"};
    struct Case {
        std::string_view query;
        std::vector<std::string> found;
    };
    // A blank query lists everything alphabetically. Otherwise case and outer spaces don't count,
    // and a space matches an underscore. For "an", Anchorage comes before Bangui though Africa
    // sorts before America, because its city starts with the query; the others only contain it.
    const std::vector<Case> cases = {
        {"  ", {"Africa/Bangui", "America/Anchorage", "America/Los_Angeles", "America/New_York", "Asia/Tokyo", "Europe/Paris"}},
        {"york", {"America/New_York"}},
        {" New York\t", {"America/New_York"}},
        {"an", {"America/Anchorage", "Africa/Bangui", "America/Los_Angeles"}},
        {"TOKYO", {"Asia/Tokyo"}},
        {"jst", {"Asia/Tokyo"}},  // Japan keeps no daylight time, so its abbreviation is JST at any moment
        {"nowhere", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(TimestampTool::searchZones(c.query, identifiers), c.found) << c.query;
}

}  // namespace
}  // namespace tinkerdesk
