/*
 * Exercises time zone handling from three sources: the system's zone database, POSIX rule strings
 * and zone file bytes held in memory. Most tests walk a table whose instants come from utcAt and
 * whose wall clock times come from localAt, and load the zones through zone(). They check both
 * directions, from an instant to its offset and from a local time back to its instants. The
 * database tests read the zone files installed on the machine, while the version 1 file is built
 * by hand. The last test changes the TZ variable of the process through ScopedTZ, which puts it
 * back after each case.
 */
#include "TinkerdeskKit/Platform/TimeZone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace tinkerdesk {
namespace {

using namespace std::chrono;

// Plain calendar arithmetic with no zone involved, so the result is the UTC instant of that date
// and time.
sys_seconds utcAt(int y, unsigned mo, unsigned d, int h, int mi) {
    return sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi};
}

// Returns local_seconds, a different type from sys_seconds, so the compiler refuses to mix a wall
// clock reading with an instant.
local_seconds localAt(int y, unsigned mo, unsigned d, int h, int mi) {
    return local_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi};
}

// ASSERT macros need a function returning void, so a failed lookup is recorded with EXPECT and the
// caller goes on with UTC instead of reading an empty optional.
TimeZone zone(std::string_view identifier) {
    const std::optional<TimeZone> found = TimeZone::named(identifier);
    EXPECT_TRUE(found.has_value()) << identifier << " is not in the tz database";
    return found.value_or(TimeZone::utc());
}

struct OffsetCase {
    std::string_view zone;
    sys_seconds instant;
    // Minutes east of UTC, so places west of Greenwich are negative: New York in winter is -300,
    // Kolkata is 330.
    int offsetMinutes;
    bool daylight;
    std::string_view abbreviation;
};

// The rows come in pairs on both sides of a change. New York's clocks leave 02:00 EST on 14 March
// 2021, which is 07:00 UTC: 06:59 still gives -300 and 07:00 gives -240. Lord Howe moves by half
// an hour, from 630 to 660. Moscow goes from 240 to 180 with the daylight flag off in both rows,
// so the flag can't be worked out from a changed offset.
TEST(TimeZone, OffsetsFromTheDatabaseAndPastItsListedTransitions) {
    const std::vector<OffsetCase> cases = {
        {"America/New_York", utcAt(2021, 1, 15, 12, 0), -300, false, "EST"},
        {"America/New_York", utcAt(2021, 7, 15, 12, 0), -240, true, "EDT"},
        {"America/New_York", utcAt(2021, 3, 14, 6, 59), -300, false, "EST"},
        {"America/New_York", utcAt(2021, 3, 14, 7, 0), -240, true, "EDT"},
        {"America/New_York", utcAt(2021, 11, 7, 5, 59), -240, true, "EDT"},
        {"America/New_York", utcAt(2021, 11, 7, 6, 0), -300, false, "EST"},
        // Years past the file's last transition follow its rule.
        {"America/New_York", utcAt(2100, 3, 14, 6, 59), -300, false, "EST"},
        {"America/New_York", utcAt(2100, 3, 14, 7, 0), -240, true, "EDT"},
        {"America/New_York", utcAt(2300, 11, 4, 6, 0), -300, false, "EST"},
        {"Europe/Paris", utcAt(2024, 3, 31, 0, 59), 60, false, "CET"},
        {"Europe/Paris", utcAt(2024, 3, 31, 1, 0), 120, true, "CEST"},
        {"Australia/Sydney", utcAt(2024, 1, 10, 0, 0), 660, true, "AEDT"},
        {"Australia/Sydney", utcAt(2024, 7, 10, 0, 0), 600, false, "AEST"},
        {"Australia/Lord_Howe", utcAt(2024, 7, 10, 0, 0), 630, false, "+1030"},
        {"Australia/Lord_Howe", utcAt(2024, 12, 10, 0, 0), 660, true, "+11"},
        {"Asia/Kolkata", utcAt(2024, 6, 1, 0, 0), 330, false, "IST"},
        {"Europe/Moscow", utcAt(2013, 1, 1, 0, 0), 240, false, "MSK"},
        {"Europe/Moscow", utcAt(2016, 1, 1, 0, 0), 180, false, "MSK"},
        {"UTC", utcAt(2024, 6, 1, 0, 0), 0, false, "UTC"},
    };
    for (const OffsetCase& c : cases) {
        const TimeZone z = zone(c.zone);
        EXPECT_EQ(z.identifier(), c.zone);
        // Several rows share a zone, so the message adds the instant in seconds to tell them
        // apart.
        EXPECT_EQ(z.offset(c.instant), minutes{c.offsetMinutes})
            << c.zone << " " << c.instant.time_since_epoch().count();
        EXPECT_EQ(z.isDaylightSaving(c.instant), c.daylight) << c.zone;
        EXPECT_EQ(z.abbreviation(c.instant), c.abbreviation) << c.zone;
    }
}

struct LocalCase {
    std::string_view zone;
    local_seconds local;
    // Holds a count of 0, 1 or 2 and the instants themselves; a local time skipped by the clocks
    // equals a default-constructed value.
    LocalTimeInstants expected;
};

// A clock set forward skips local times and a clock set back repeats them. On 7 November 2021,
// 01:30 in New York comes first at UTC-4, which is 05:30 UTC, and again at UTC-5, which is 06:30
// UTC. In Lord Howe the gap runs from 02:00 up to 02:30, and 02:30 itself exists: at UTC+11 it is
// 15:30 UTC on the day before.
TEST(TimeZone, LocalTimesInGapsAndRepeatedHours) {
    // A single match fills both the earlier and the later field with the same instant, so callers
    // may read either one.
    const auto one = [](sys_seconds s) { return LocalTimeInstants{1, s, s}; };
    const LocalTimeInstants none{};
    const std::vector<LocalCase> cases = {
        {"America/New_York", localAt(2021, 3, 14, 1, 59), one(utcAt(2021, 3, 14, 6, 59))},
        {"America/New_York", localAt(2021, 3, 14, 2, 0), none},
        {"America/New_York", localAt(2021, 3, 14, 2, 30), none},
        {"America/New_York", localAt(2021, 3, 14, 3, 0), one(utcAt(2021, 3, 14, 7, 0))},
        {"America/New_York", localAt(2021, 11, 7, 0, 59), one(utcAt(2021, 11, 7, 4, 59))},
        {"America/New_York", localAt(2021, 11, 7, 1, 30),
         LocalTimeInstants{2, utcAt(2021, 11, 7, 5, 30), utcAt(2021, 11, 7, 6, 30)}},
        {"America/New_York", localAt(2021, 11, 7, 2, 0), one(utcAt(2021, 11, 7, 7, 0))},
        {"America/New_York", localAt(2100, 3, 14, 2, 30), none},
        // A half-hour shift.
        {"Australia/Lord_Howe", localAt(2024, 10, 6, 2, 15), none},
        {"Australia/Lord_Howe", localAt(2024, 10, 6, 2, 30), one(utcAt(2024, 10, 5, 15, 30))},
        // Samoa left out 30 December 2011 when it crossed the date line.
        {"Pacific/Apia", localAt(2011, 12, 30, 12, 0), none},
        {"Pacific/Apia", localAt(2011, 12, 31, 0, 0), one(utcAt(2011, 12, 30, 10, 0))},
    };
    for (const LocalCase& c : cases) {
        const TimeZone z = zone(c.zone);
        EXPECT_EQ(z.instants(c.local), c.expected) << c.zone << " " << c.local.time_since_epoch().count();
        // Must agree with instants(): empty in a gap, and the first of the two readings in a
        // repeated hour.
        const std::optional<sys_seconds> earliest = z.earliestInstant(c.local);
        EXPECT_EQ(earliest.has_value(), c.expected.count > 0);
        if (earliest) {
            EXPECT_EQ(*earliest, c.expected.earlier);
        }
    }
}

// Every instant reads back from its own local time, across years of changes.
TEST(TimeZone, EveryInstantIsAmongTheInstantsOfItsLocalTime) {
    for (const std::string_view name : {"America/New_York", "Europe/Dublin", "Australia/Lord_Howe", "Pacific/Apia",
                                        "America/Nuuk", "Africa/Casablanca"}) {
        const TimeZone z = zone(name);
        // The step is 30 hours and 7 minutes, so the time of day moves on by 6:07 with each sample
        // and the roughly ten thousand samples spread over the hours and minutes of the day.
        for (sys_seconds s = utcAt(2010, 1, 1, 0, 0); s < utcAt(2045, 1, 1, 0, 0); s += minutes{30 * 60 + 7}) {
            const LocalTimeInstants found = z.instants(z.localTime(s));
            ASSERT_GE(found.count, 1) << name << " " << s.time_since_epoch().count();
            // In a repeated hour s may be either reading, so one of the two fields has to match
            // it.
            ASSERT_TRUE(found.earlier == s || found.later == s) << name << " " << s.time_since_epoch().count();
        }
    }
}

TEST(TimeZone, NamesOutsideTheDatabaseOrNotZoneFiles) {
    // The refused names include ones that would leave the database folder, absolute paths, empty
    // or dot path parts, a space, and a text table that sits among the zone files without being
    // one. The last name must be refused whether or not the folder holds such a zone.
    for (const std::string_view name : {"", "Nowhere/Zone", "../../etc/passwd", "/etc/localtime", "Europe//Paris",
                                        "Europe/./Paris", "Europe/Paris/", "Europe/Par is", "zone1970.tab",
                                        "right/Europe/Paris"})
        EXPECT_FALSE(TimeZone::named(name).has_value()) << name;
}

// Offsets in these rules count west of UTC, the reverse of offset(): CET-1 is one hour east. A
// date such as M3.5.0 means month 3, last week, Sunday, and the change comes at 02:00 local time
// unless a slash gives another hour.
TEST(TimeZone, POSIXRules) {
    const std::optional<TimeZone> central = TimeZone::fromPOSIXRule("CET-1CEST,M3.5.0,M10.5.0/3");
    ASSERT_TRUE(central.has_value());
    EXPECT_EQ(central->identifier(), "CET-1CEST,M3.5.0,M10.5.0/3");
    const TimeZone paris = zone("Europe/Paris");
    // A step of 59 minutes shifts the minute within the hour each time, and two years take in four
    // clock changes.
    for (sys_seconds s = utcAt(2030, 1, 1, 0, 0); s < utcAt(2032, 1, 1, 0, 0); s += minutes{59})
        ASSERT_EQ(central->offset(s), paris.offset(s)) << s.time_since_epoch().count();

    // Changes at negative wall times fall on the day before the one named.
    const std::optional<TimeZone> nuuk = TimeZone::fromPOSIXRule("<-02>2<-01>,M3.5.0/-1,M10.5.0/0");
    ASSERT_TRUE(nuuk.has_value());
    // The last Sunday of March 2030 is the 31st: the change is at 23:00 on the 30th.
    EXPECT_EQ(nuuk->offset(utcAt(2030, 3, 31, 0, 59)), hours{-2});
    // 23:00 on the 30th at UTC-2 is 01:00 UTC on the 31st, one minute after the instant checked
    // above.
    EXPECT_EQ(nuuk->offset(utcAt(2030, 3, 31, 1, 0)), hours{-1});
    // The clock jumps from 23:00 on the 30th straight to midnight, so the first daylight reading
    // already has the next date.
    EXPECT_EQ(nuuk->localTime(utcAt(2030, 3, 31, 1, 0)), localAt(2030, 3, 31, 0, 0));
    EXPECT_EQ(nuuk->abbreviation(utcAt(2030, 7, 1, 0, 0)), "-01");

    // Daylight time that ends where it starts again lasts all year.
    const std::optional<TimeZone> always = TimeZone::fromPOSIXRule("EST5EDT4,0/0,J365/25");
    ASSERT_TRUE(always.has_value());
    // 25:00 EDT on 31 December is 01:00 EDT on 1 January, the same moment as 00:00 EST, when
    // daylight time starts again. The first instant, 05:00 UTC on 1 January, lies exactly on that
    // seam.
    for (const sys_seconds s : {utcAt(2030, 1, 1, 5, 0), utcAt(2030, 6, 1, 0, 0), utcAt(2030, 12, 31, 23, 0)})
        EXPECT_EQ(always->offset(s), hours{-4});

    const std::optional<TimeZone> fixed = TimeZone::fromPOSIXRule("<+0330>-3:30");
    ASSERT_TRUE(fixed.has_value());
    // The sign is reversed here too: -3:30 in the rule is 3 * 60 + 30 = 210 minutes east.
    EXPECT_EQ(fixed->offset(utcAt(2030, 6, 1, 0, 0)), minutes{210});
    EXPECT_EQ(fixed->abbreviation(utcAt(2030, 6, 1, 0, 0)), "+0330");

    // Without dates, the C library's default dates.
    const std::optional<TimeZone> eastern = TimeZone::fromPOSIXRule("EST5EDT");
    ASSERT_TRUE(eastern.has_value());
    // These are the second Sunday in March and the first Sunday in November, each changing at
    // 02:00 local time.
    EXPECT_EQ(eastern->offset(utcAt(2021, 3, 14, 7, 0)), hours{-4});
    EXPECT_EQ(eastern->offset(utcAt(2021, 11, 7, 6, 0)), hours{-5});

    // Each string breaks one rule: a missing offset, a name under three letters, one date without
    // the other, month 13, week 6, day J0 where J days start at 1, an hour above 167 for a change
    // or above 24 for an offset, or trailing characters.
    for (const std::string_view bad : {"", "EST", "AB5", "EST5EDT,M3.2.0", "EST5EDT,M13.2.0,M11.1.0",
                                       "EST5EDT,M3.6.0,M11.1.0", "EST5EDT,J0,J100", "EST5EDT,M3.2.0/168,M11.1.0",
                                       "EST25", "<AB>5", "EST5 ", "EST5EDT,M3.2.0,M11.1.0x"})
        EXPECT_FALSE(TimeZone::fromPOSIXRule(bad).has_value()) << bad;
}

// Reads raw bytes with no newline translation or skipped white space. A file that can't be opened
// gives an empty string, which the caller has to check for.
std::string fileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(TimeZone, MalformedZoneFiles) {
    const char* folder = std::getenv("TZDIR");
    const std::string bytes = fileBytes(std::string(folder ? folder : "/usr/share/zoneinfo") + "/Europe/Paris");
    // Guards the lines below: with fewer than two bytes, size() - 2 would wrap around.
    ASSERT_GT(bytes.size(), 100u);
    // The untouched bytes have to load first, or the refusals below would prove nothing about the
    // damage done to them.
    ASSERT_TRUE(TimeZone::fromTZif("Europe/Paris", bytes).has_value());

    EXPECT_FALSE(TimeZone::fromTZif("x", "").has_value());
    // The magic and the version are there, but the rest of the header is not.
    EXPECT_FALSE(TimeZone::fromTZif("x", "TZif2").has_value());
    std::string wrongMagic = bytes;
    wrongMagic[0] = 'X';
    EXPECT_FALSE(TimeZone::fromTZif("x", wrongMagic).has_value());
    // Cut anywhere before the footer, a file is refused rather than misread.
    const std::size_t footer = bytes.rfind('\n', bytes.size() - 2);
    // The search started before the final newline, so footer is the newline that opens the rule
    // line. The loop stops short of it because a file cut exactly there is accepted below. Steps
    // of 7 bytes make the cuts land at varying places inside the 4-byte and 8-byte fields.
    for (std::size_t cut = 0; cut < footer; cut += 7)
        EXPECT_FALSE(TimeZone::fromTZif("x", bytes.substr(0, cut)).has_value()) << cut;
    // Without its footer the zone keeps its last listed type.
    const std::optional<TimeZone> footless = TimeZone::fromTZif("x", bytes.substr(0, footer));
    ASSERT_TRUE(footless.has_value());
    EXPECT_EQ(footless->offset(utcAt(2024, 7, 1, 0, 0)), hours{2});
}

// A version 1 file: 32-bit times, no footer. EST until 1970-01-01 00:00 UTC, then EDT.
TEST(TimeZone, VersionOneFiles) {
    // The zero byte after the magic marks version 1, and the other 15 are reserved.
    std::string bytes = std::string("TZif") + std::string(16, '\0');
    // Six big-endian counts complete the 44-byte header: no UT indicators, standard indicators or
    // leap seconds, then one transition, two types and eight bytes of names.
    for (const std::uint32_t count : {0u, 0u, 0u, 1u, 2u, 8u})
        for (const int shift : {24, 16, 8, 0}) bytes += static_cast<char>(count >> shift & 0xFF);
    // The length is passed because the literal contains zero bytes, at which the plain constructor
    // would stop.
    bytes += std::string("\0\0\0\0\x01", 5);  // the transition at 0, to type 1
    bytes += std::string("\xFF\xFF\xB9\xB0\0\0", 6);  // -18000, standard, "EST"
    // After the four offset bytes come the daylight flag and the index of the name: 4 skips the
    // four bytes of "EST" and its terminator.
    bytes += std::string("\xFF\xFF\xC7\xC0\x01\x04", 6);  // -14400, daylight, "EDT"
    bytes += std::string("EST\0EDT\0", 8);
    const std::optional<TimeZone> z = TimeZone::fromTZif("old", bytes);
    ASSERT_TRUE(z.has_value());
    // Before the first transition the zone uses type 0.
    EXPECT_EQ(z->offset(sys_seconds{seconds{-1}}), hours{-5});
    EXPECT_EQ(z->abbreviation(sys_seconds{seconds{-1}}), "EST");
    EXPECT_EQ(z->offset(sys_seconds{seconds{0}}), hours{-4});
    // With no footer rule to follow, the type of the last transition holds from then on.
    EXPECT_EQ(z->offset(utcAt(2100, 1, 1, 0, 0)), hours{-4});
    EXPECT_TRUE(z->isDaylightSaving(utcAt(2100, 1, 1, 0, 0)));

    std::string badType = bytes;
    // The index follows the 44 header bytes and the 4 bytes of the transition's time; valid values
    // here are 0 and 1.
    badType[44 + 4] = '\x02';  // a transition to a type that does not exist
    EXPECT_FALSE(TimeZone::fromTZif("old", badType).has_value());
}

// Sets TZ, or removes it when given null, and restores the earlier state at the end of the scope.
// The environment belongs to the whole process, so other threads must not read or change it
// meanwhile.
class ScopedTZ {
public:
    explicit ScopedTZ(const char* value) {
        // Copies the text, because the pointer from getenv may stop being valid once setenv runs.
        if (const char* old = std::getenv("TZ")) saved_ = old;
        if (value) ::setenv("TZ", value, 1);
        else ::unsetenv("TZ");
    }
    ~ScopedTZ() {
        // A variable that was absent is removed again and not set to an empty string, since an
        // empty TZ has a meaning of its own: UTC.
        if (saved_) ::setenv("TZ", saved_->c_str(), 1);
        else ::unsetenv("TZ");
    }

private:
    std::optional<std::string> saved_;
};

// A value is taken as a zone name, with or without a leading colon, or as a POSIX rule; what is
// neither gives UTC. The July instant shows that the rule's daylight part is applied: 120 minutes,
// not 60.
TEST(TimeZone, CurrentZoneFollowsTZ) {
    const sys_seconds summer = utcAt(2024, 7, 1, 0, 0);
    const std::vector<std::pair<const char*, std::pair<std::string_view, int>>> cases = {
        {"", {"UTC", 0}},
        {"Asia/Tokyo", {"Asia/Tokyo", 540}},
        {":Asia/Tokyo", {"Asia/Tokyo", 540}},
        {"JST-9", {"JST-9", 540}},
        {"CET-1CEST,M3.5.0,M10.5.0/3", {"CET-1CEST,M3.5.0,M10.5.0/3", 120}},
        {"not a zone!", {"UTC", 0}},
    };
    for (const auto& [value, expected] : cases) {
        // Must be declared before current() is called, and lives until the end of the pass, so
        // each case starts from the original TZ.
        const ScopedTZ scoped(value);
        const TimeZone current = TimeZone::current();
        EXPECT_EQ(current.identifier(), expected.first) << value;
        EXPECT_EQ(current.offset(summer), minutes{expected.second}) << value;
    }
}

}  // namespace
}  // namespace tinkerdesk
