/*
 * Checks the reader that turns typed text into an instant, using a fixed "now" so that relative
 * words have one right answer. Accepted texts run through a shared table check that also looks at
 * the flags for a named date and a named time. Refused texts are compared with the exact message.
 * Zone names are resolved by a callback, which the tests replace with a small recording one. The
 * last tests cover the regex helper and inputs of about a million characters.
 */
#include "TinkerdeskKit/Misc/MiscDateReader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace tinkerdesk {
namespace {

using namespace std::chrono;

// Builds expected instants from std::chrono alone, so a mistake in the reader cannot hide in the
// expected value.
double utc(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0) {
    return static_cast<double>(
        (sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + std::chrono::seconds{s}).time_since_epoch().count());
}

// Friday 20 November 2026, 14:30:15 UTC.
const TimestampInstant kNow = timestampInstant(utc(2026, 11, 20, 14, 30, 15));
// A Friday cannot show how weekday words behave from another day. From this Saturday, "last
// friday" is the day before and "friday" is six days ahead.
const TimestampInstant kSaturday = timestampInstant(utc(2026, 11, 21, 10, 0, 0));

// An unknown zone fails the test but still yields UTC, so callers have a value to work with.
TimeZone zone(std::string_view identifier) {
    const std::optional<TimeZone> found = TimeZone::named(identifier);
    EXPECT_TRUE(found.has_value()) << identifier;
    return found.value_or(TimeZone::utc());
}

// The expected instant is in seconds since 1970. The flags tell what the text itself named: "3pm"
// has a time and no date, "20 nov" the reverse, and "now" has neither.
struct ReadCase {
    std::string_view text;
    double expected;
    bool hasDate;
    bool hasTime;
};

// Returns nothing because the fatal assertion needs a void function. It leaves only this helper:
// the rest of its table is skipped, and the calling test continues.
void expectReads(const std::vector<ReadCase>& cases, TimestampInstant now, bool timeDefaultsToNow) {
    for (const ReadCase& c : cases) {
        const auto r = MiscDateReader::parse(c.text, now, TimeZone::utc(), timeDefaultsToNow);
        ASSERT_TRUE(r.has_value()) << c.text << ": " << r.error().message;
        EXPECT_EQ(secondsSince1970(r->date), c.expected) << c.text;
        EXPECT_EQ(r->hasDate, c.hasDate) << c.text;
        EXPECT_EQ(r->hasTime, c.hasTime) << c.text;
        // No lookup is passed and the cases name no zone, so the result must not claim one.
        EXPECT_FALSE(r->zone.has_value()) << c.text;
    }
}

// The flag at the end of the calls decides what a day without a time means: midnight when false,
// the current clock time when true.
TEST(MiscDateReader, ReadsDatesTimesAndRelativeWords) {
    // Separators decide the order: 1/2/2026 is 2 January, 1.2.2026 is 1 February. On a Friday,
    // "friday" is today, "next" and "last" move a week, and "tomorrow friday" searches from
    // Saturday and finds the 27th. Filler such as "the" or a lone "next" leaves the current
    // instant with its seconds, even where days default to midnight. 12am is hour 0 and 12pm is
    // hour 12.
    expectReads({
                    {"1700000000", 1700000000, true, true},
                    {"2026-11-20T09:30:00Z", utc(2026, 11, 20, 9, 30), true, true},
                    {"2026-11-20T09:30", utc(2026, 11, 20, 9, 30), true, true},
                    {"3pm", utc(2026, 11, 20, 15), false, true},
                    {"3 pm", utc(2026, 11, 20, 15), false, true},
                    {"3 p.m.", utc(2026, 11, 20, 15), false, true},
                    {"15:00", utc(2026, 11, 20, 15), false, true},
                    {"12am", utc(2026, 11, 20, 0), false, true},
                    {"12pm", utc(2026, 11, 20, 12), false, true},
                    {"noon", utc(2026, 11, 20, 12), false, true},
                    {"at midnight", utc(2026, 11, 20, 0), false, true},
                    {"20 nov", utc(2026, 11, 20), true, false},
                    {"nov 20", utc(2026, 11, 20), true, false},
                    {"nov. 20th", utc(2026, 11, 20), true, false},
                    {"20 November", utc(2026, 11, 20), true, false},
                    {"1/2/2026", utc(2026, 1, 2), true, false},
                    {"1.2.2026", utc(2026, 2, 1), true, false},
                    {"2026/1/2", utc(2026, 1, 2), true, false},
                    {"2026.1.2", utc(2026, 1, 2), true, false},
                    {"29 feb 2028", utc(2028, 2, 29), true, false},
                    {"2026-12-01, 9:05:07 am", utc(2026, 12, 1, 9, 5, 7), true, true},
                    {"friday", utc(2026, 11, 20), true, false},
                    {"next friday", utc(2026, 11, 27), true, false},
                    {"last friday", utc(2026, 11, 13), true, false},
                    {"tomorrow friday", utc(2026, 11, 27), true, false},
                    {"tomorrow at 9am", utc(2026, 11, 21, 9), true, true},
                    {"yesterday", utc(2026, 11, 19), true, false},
                    {"now", utc(2026, 11, 20, 14, 30, 15), false, false},
                    {"the", utc(2026, 11, 20, 14, 30, 15), false, false},
                    {"next", utc(2026, 11, 20, 14, 30, 15), false, false},
                    {"next nov 20", utc(2026, 11, 20), true, false},
                },
                kNow, false);
    // With the time defaulting to now, a named day keeps the clock time.
    expectReads({{"20 nov", utc(2026, 11, 20, 14, 30, 15), true, false},
                 {"tomorrow", utc(2026, 11, 21, 14, 30, 15), true, false}},
                kNow, true);
    // From a Saturday.
    expectReads({{"last friday", utc(2026, 11, 20), true, false}, {"friday", utc(2026, 11, 27), true, false}},
                kSaturday, false);
}

TEST(MiscDateReader, ReadsInTheCallersZone) {
    const auto r = MiscDateReader::parse("20 nov 9:30", kNow, zone("America/New_York"), false);
    ASSERT_TRUE(r.has_value());
    // New York is five hours behind UTC in November, so 9:30 there is 14:30 UTC. The missing year
    // comes from the reference instant.
    EXPECT_EQ(secondsSince1970(r->date), utc(2026, 11, 20, 14, 30));
}

TEST(MiscDateReader, RefusesWithTheUsersMessage) {
    // Messages name the first thing that is wrong. Ten digits read as a timestamp, but eight are
    // refused. Minutes need two digits and a slashed date a full year. A lone 2026 counts as a
    // year, so the month is asked for. Quoted words appear in lower case, and "13 P.M." is joined
    // to "13p.m.".
    const std::vector<std::pair<std::string_view, std::string_view>> cases = {
        {"", "Enter a date or time"},
        {" \n\t ", "Enter a date or time"},
        {"12345678", "Couldn’t read “12345678”"},
        {"now + soon", "Couldn’t evaluate “now + soon” — try now + 2h or 2026-11-20 - 30d"},
        {"13pm", "13pm isn’t a 12-hour time"},
        {"0am", "0am isn’t a 12-hour time"},
        {"13 P.M.", "13p.m. isn’t a 12-hour time"},
        {"24:00", "24:00 isn’t a valid time"},
        {"9:5", "Couldn’t read “9:5”"},
        {"noon 3pm", "More than one time of day"},
        {"1/2/26", "Couldn’t read “1/2/26”"},
        {"29 feb 2027", "February 2027 has 28 days"},
        {"31 feb 2026", "February 2026 has 28 days"},
        {"2026-13-01", "Month 13 doesn’t exist"},
        {"2026", "Which month? Try 20 Nov 2026 or 2026-11-20"},
        {"nov 2026", "Which day of the month?"},
        {"20 21", "Couldn’t read “21”"},
        {"tomorrow 20 nov", "Give either a date or a relative day (today, tomorrow, Friday), not both"},
        {"friday 2026-11-20", "Give either a date or a relative day (today, tomorrow, Friday), not both"},
        {"Foo", "Couldn’t read “foo”"},
    };
    for (const auto& [text, message] : cases) {
        const auto r = MiscDateReader::parse(text, kNow, TimeZone::utc(), false);
        ASSERT_FALSE(r.has_value()) << text;
        EXPECT_EQ(r.error().message, message) << text;
    }
    // A long word or expression is quoted as an excerpt, its control characters escaped.
    const std::pair<std::string, std::string> quoted[] = {
        {std::string(100, 'q'), "Couldn’t read “" + std::string(60, 'q') + "…”"},
        {"now + " + std::string(100, 's'), "Couldn’t evaluate “now + " + std::string(54, 's') + "…” — try now + 2h or 2026-11-20 - 30d"},
        {"20 nov x\x1b[2J", "Couldn’t read “xU+001B[2j”"},
    };
    for (const auto& [text, message] : quoted) {
        const auto r = MiscDateReader::parse(text, kNow, TimeZone::utc(), false);
        ASSERT_FALSE(r.has_value()) << text;
        EXPECT_EQ(r.error().message, message) << text;
    }
}

TEST(MiscDateReader, ZoneNamesThroughTheLookupLongestPhraseFirst) {
    std::vector<std::string> asked;
    // Records the phrases it is asked for, so the test can check the order of the questions as
    // well as the answer. It captures the list by reference, so the list must outlive it.
    const MiscZoneLookup lookup = [&](std::string_view phrase) -> std::optional<MiscZoneMatch> {
        asked.emplace_back(phrase);
        if (phrase == "new york") return MiscZoneMatch{zone("America/New_York"), "New York"};
        if (phrase == "pst") return MiscZoneMatch{TimeZone::fixed(hours{-8}), "PST"};
        if (phrase == "est") return MiscZoneMatch{TimeZone::fixed(hours{-5}), "EST"};
        return std::nullopt;
    };
    const auto r = MiscDateReader::parse("9am new york", kNow, TimeZone::utc(), true, lookup);
    ASSERT_TRUE(r.has_value()) << r.error().message;
    // 9:00 at five hours behind UTC is 14:00 UTC.
    EXPECT_EQ(secondsSince1970(r->date), utc(2026, 11, 20, 14));
    EXPECT_EQ(r->zoneLabel, "New York");
    ASSERT_TRUE(r->zone.has_value());
    EXPECT_EQ(r->zone->identifier(), "America/New_York");
    // The time is taken out before zones are looked up, and the longer phrase comes first; once
    // "new york" matches, "new" and "york" are not tried. The check has to come before the next
    // parse, which adds to the same list.
    EXPECT_EQ(asked, (std::vector<std::string>{"new york"}));

    // Naming the same zone twice is no conflict. 15:00 at eight hours behind UTC is 23:00 UTC.
    const auto twice = MiscDateReader::parse("pst 3pm pst", kNow, TimeZone::utc(), true, lookup);
    ASSERT_TRUE(twice.has_value());
    EXPECT_EQ(secondsSince1970(twice->date), utc(2026, 11, 20, 23));

    const auto two = MiscDateReader::parse("pst est", kNow, TimeZone::utc(), true, lookup);
    ASSERT_FALSE(two.has_value());
    // The labels come from the lookup's answers, not from the typed lower-case words.
    EXPECT_EQ(two.error().message, "More than one time zone (“PST” and “EST”)");

    const auto unknown = MiscDateReader::parse("3pm Mars", kNow, TimeZone::utc(), true, lookup);
    ASSERT_FALSE(unknown.has_value());
    // With a lookup at hand the message also mentions zones; without one it ends after the quoted
    // word.
    EXPECT_EQ(unknown.error().message, "Couldn’t read “mars” — not a date, time or known zone");
}

TEST(MiscDateReader, FirstMatchGroups) {
    // The first entry is the whole match, followed by the groups in order. A group that took no
    // part gives an empty string, so later groups keep their index. Upper-case text matches [a-z],
    // so case is ignored.
    EXPECT_EQ(MiscDateReader::firstMatchGroups("ABC123", "([a-z]+)(\\d+)?(x)?"),
              (std::vector<std::string>{"ABC123", "ABC", "123", ""}));
    // The match may start anywhere in the text, here behind "say ".
    EXPECT_EQ(MiscDateReader::firstMatchGroups("say 42", "\\d+"), (std::vector<std::string>{"42"}));
    // An invalid pattern gives the same empty result as no match, so callers have one failure to
    // handle.
    EXPECT_FALSE(MiscDateReader::firstMatchGroups("abc", "(").has_value());
    EXPECT_FALSE(MiscDateReader::firstMatchGroups("abc", "\\d").has_value());
}

// Whether these texts are accepted is left open. The calls must return despite the length, and a
// refusal must carry a message.
TEST(MiscDateReader, StaysTotalOnHugeInput) {
    const std::string blanks(1 << 20, ' ');
    const std::string digits(1 << 20, '7');
    for (const std::string& text : {blanks + "x", digits, blanks + "+" + blanks, std::string(1 << 20, 'a')}) {
        const auto r = MiscDateReader::parse(text, kNow, TimeZone::utc(), false);
        if (!r) {
            EXPECT_FALSE(r.error().message.empty());
        }
    }
}

}  // namespace
}  // namespace tinkerdesk
