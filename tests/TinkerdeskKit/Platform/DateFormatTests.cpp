/*
 * Checks date formatting and parsing in named time zones. Formatting is compared with ICU over
 * many instants, zones and patterns, and zone names are compared with fixed texts. Parsing is held
 * to whole, valid texts, including local times that a clock change skips or repeats.
 */
#include "TinkerdeskKit/Platform/DateFormat.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace tinkerdesk {
namespace {

// Returns a value, so it can't use a fatal assertion; a missing zone is reported as a failure and
// UTC stands in to let the test run on.
TimeZone zone(std::string_view identifier) {
    const std::optional<TimeZone> found = TimeZone::named(identifier);
    EXPECT_TRUE(found.has_value()) << identifier << " is not in the tz database";
    return found.value_or(TimeZone::utc());
}

// The common fields are written without ICU's formatter; an era field ("G")
// sends the whole pattern through ICU, so the two must agree on every field.
TEST(DateFormat, OwnFieldWritingAgreesWithICU) {
    // Fractions, negative instants and far years test rounding and the calendar; 1711846800 is the
    // moment European clocks go forward in 2024.
    const std::vector<double> instants = {0,           -0.001,         1700000000.25, 951782400,     // 2000-02-29
                                          -2208988800, -12219292800,   -62135596800,  -62198755200,  // 1 BC
                                          -65000000000, 253402300799.999, 9.9e12,        -9.9e12,
                                          1709431200,  1711846800};
    const std::vector<std::string_view> patterns = {"EEE, d MMM yyyy HH:mm:ss", "uuuu-MM-dd'T'HH:mm:ss.SSSXXXXX",
                                                    "EEE MMM d H:m:s y Z", "yyy-M-d 'at' HH 'o''clock'", "E, dd MMM yyyy"};
    for (std::string_view zoneName : {"UTC", "America/St_Johns", "Asia/Kathmandu", "Europe/Dublin"}) {
        const TimeZone z = zone(zoneName);
        for (std::string_view p : patterns) {
            const DateFormat own(p, z);
            const DateFormat icu(std::string(p) + " G", z);
            for (double t : instants) {
                const std::string expected = icu.format(t);
                // The era is the last word, so cutting at the last space turns "… 2023 AD" back
                // into the text without it. A missing space stops the test before substr gets a
                // bad position.
                const std::size_t era = expected.rfind(' ');
                ASSERT_NE(era, std::string::npos);
                EXPECT_EQ(own.format(t), expected.substr(0, era)) << zoneName << " " << p << " " << t;
            }
        }
    }
}

TEST(DateFormat, ZoneNamesComeFromTheTzAbbreviation) {
    struct Case {
        std::string_view zone;
        double instant;
        std::string_view text;
    };
    // Zones whose tz abbreviation is just a number, such as Sao Paulo's "-03", get a GMT offset
    // instead of letters.
    const std::vector<Case> cases = {
        {"UTC", 1700000000, "UTC UTC GMT"},
        {"America/Sao_Paulo", 1700000000, "GMT-3 GMT-03:00 GMT-3"},
        {"Asia/Kathmandu", 1700000000, "GMT+5:45 GMT+05:45 GMT+5:45"},
        {"Europe/Berlin", 1688212800, "CEST CEST GMT+2"},
        {"America/New_York", 1700000000, "EST EST GMT-5"},
        // Local mean time before standard zones: an offset with seconds.
        {"Europe/Amsterdam", -3000000000, "AMT AMT GMT+0:19:32"},
    };
    for (const Case& c : cases) EXPECT_EQ(DateFormat("zzz zzzz O", zone(c.zone)).format(c.instant), c.text) << c.zone;
    EXPECT_EQ(DateFormat("VV 'in' VVV", zone("America/New_York")).format(0), "America/New_York in New York");
    EXPECT_EQ(DateFormat("VV VVV", TimeZone::utc()).format(0), "UTC UTC");
}

TEST(DateFormat, ParsesWholeTextsOnly) {
    const DateFormat f("yyyy-MM-dd HH:mm", zone("Europe/Berlin"));
    // Noon in Berlin is 11:00 UTC in January and 10:00 UTC in July, so the offset must be that of
    // the parsed date.
    EXPECT_EQ(f.parse("2024-01-15 12:00"), 1705316400);
    EXPECT_EQ(f.parse("2024-07-15 12:00"), 1721037600);
    EXPECT_FALSE(f.parse("2024-01-15 12:00 extra"));
    EXPECT_FALSE(f.parse("2024-01-15"));
    // 30 February is refused, not rolled over into March.
    EXPECT_FALSE(f.parse("2024-02-30 12:00"));
    EXPECT_FALSE(f.parse(""));
    // In the spring gap and in the repeated autumn hour.
    EXPECT_EQ(f.parse("2024-03-31 02:30"), 1711848600);  // 03:30 CEST
    EXPECT_EQ(f.parse("2024-10-27 02:30"), 1729989000);  // the first 02:30, CEST

    const DateFormat zoned("yyyy-MM-dd HH:mm Z", zone("Europe/Berlin"));
    // An offset in the text wins over the format's own zone: the result is 3600 seconds later than
    // the same wall time read as Berlin time above.
    EXPECT_EQ(zoned.parse("2024-01-15 12:00 +0000"), 1705320000);
    EXPECT_EQ(DateFormat("yyyy", TimeZone::utc()).format(std::numeric_limits<double>::infinity()), "");
}

}  // namespace
}  // namespace tinkerdesk
