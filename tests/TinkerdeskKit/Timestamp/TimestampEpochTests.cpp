/*
 * Checks the conversions between plain numbers and instants for the Unix units, the Apple
 * reference date, Windows FILETIME, .NET ticks and Excel serial dates. The tests go from names to
 * the rule that picks a Unix unit by magnitude, then to the formulas in both directions and the
 * text written for an instant. The last one asks which other readings of a number give a plausible
 * date. Expected instants are mostly written as ISO 8601 and turned into seconds by a small
 * helper.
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

// Gives seconds since 1970. A text that does not parse is recorded as a failure and yields 0.
// EXPECT is needed here because the ASSERT macros can be used only in functions that return void.
double at(std::string_view iso) {
    const auto parsed = ISO8601Date::parse(iso);
    EXPECT_TRUE(parsed.has_value()) << iso;
    return parsed ? static_cast<double>(parsed->time_since_epoch().count()) : 0;
}

TEST(TimestampEpoch, RawValuesRoundTripAndRejectOtherTexts) {
    for (TimestampUnit unit : {TimestampUnit::seconds, TimestampUnit::milliseconds, TimestampUnit::microseconds, TimestampUnit::nanoseconds})
        EXPECT_EQ(timestampUnit(rawValue(unit)), unit);
    EXPECT_EQ(rawValue(TimestampUnit::milliseconds), "milliseconds");
    // Raw values are matched exactly: neither a capital letter nor a short form is accepted.
    EXPECT_FALSE(timestampUnit("Seconds"));
    EXPECT_FALSE(timestampUnit("ms"));

    const std::vector<std::string_view> expected = {"Auto (Unix)",     "Unix seconds",     "Unix milliseconds",
                                                    "Unix microseconds", "Unix nanoseconds", "Apple reference",
                                                    "Windows FILETIME", ".NET ticks",       "Excel serial date"};
    // Stops the test on a size mismatch, since the loop below indexes both lists.
    ASSERT_EQ(allEpochInterpretations().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const EpochInterpretation interpretation = allEpochInterpretations()[i];
        EXPECT_EQ(rawValue(interpretation), expected[i]);
        // The id is the raw value itself, so a changed title changes the id as well.
        EXPECT_EQ(id(interpretation), expected[i]);
        EXPECT_EQ(epochInterpretation(expected[i]), interpretation);
    }
    EXPECT_FALSE(epochInterpretation("auto"));
    EXPECT_EQ(explanation(EpochInterpretation::dotNetTicks), ".NET ticks (100 ns intervals since 0001-01-01 UTC)");
    EXPECT_EQ(explanation(EpochInterpretation::autoUnix), "Unix time (unit from magnitude)");
}

TEST(TimestampEpoch, MagnitudeRuleIgnoresTheSignAndIncludesEachThreshold) {
    struct Case {
        double value;
        TimestampUnit unit;
    };
    // The limits are 1e11 for milliseconds, 1e14 for microseconds and 1e17 for nanoseconds, each
    // included. So 1e11 is milliseconds while 99999999999.9 still is seconds. The absolute value
    // decides, which makes -1e14 microseconds. NaN ends up as seconds and an infinity as
    // nanoseconds.
    const std::vector<Case> cases = {
        {-1e14, TimestampUnit::microseconds},      {1e11, TimestampUnit::milliseconds},
        {99999999999.9, TimestampUnit::seconds},   {99999999999, TimestampUnit::seconds},
        {1e17, TimestampUnit::nanoseconds},        {99999999999999.0, TimestampUnit::milliseconds},
        {std::nan(""), TimestampUnit::seconds},    {0, TimestampUnit::seconds},
        {-std::numeric_limits<double>::infinity(), TimestampUnit::nanoseconds},
    };
    for (const Case& c : cases) EXPECT_EQ(TimestampTool::detectUnit(c.value), c.unit) << c.value;
    EXPECT_EQ(secondsSince1970(TimestampTool::date(1700000000000, TimestampUnit::milliseconds)), at("2023-11-14T22:13:20Z"));
    // The smallest value taken as milliseconds: 1e11 / 1000 is 1e8 seconds, a date in 1973.
    EXPECT_EQ(secondsSince1970(TimestampTool::date(100000000000, TimestampUnit::milliseconds)), at("1973-03-03T09:46:40Z"));
}

TEST(TimestampEpoch, ConstantsOfEveryInterpretation) {
    struct Case {
        EpochInterpretation interpretation;
        double seconds;  // of the number 0
    };
    // The number 0 gives the offset of each epoch from 1970. For Excel that is 25,569 days of
    // 86,400 seconds.
    const std::vector<Case> zero = {
        {EpochInterpretation::unixSeconds, 0},
        {EpochInterpretation::appleReference, 978307200},
        {EpochInterpretation::windowsFileTime, -11644473600},
        {EpochInterpretation::dotNetTicks, -62135596800},
        {EpochInterpretation::excelSerial, -2209161600},
    };
    for (const Case& c : zero) EXPECT_EQ(seconds(c.interpretation, 0), c.seconds) << rawValue(c.interpretation);
    EXPECT_EQ(seconds(EpochInterpretation::appleReference, 0), at("2001-01-01T00:00:00Z"));
    EXPECT_EQ(seconds(EpochInterpretation::excelSerial, 0), at("1899-12-30T00:00:00Z"));
    EXPECT_EQ(seconds(EpochInterpretation::unixNanoseconds, 1.5e9), 1.5);
    // autoUnix has no formula of its own in either direction; the unit has to be detected from the
    // number first.
    EXPECT_FALSE(seconds(EpochInterpretation::autoUnix, 0));
    EXPECT_FALSE(value(EpochInterpretation::autoUnix, timestampInstant(0)));

    // Every formula reads back what it wrote for a whole-second instant.
    const TimestampInstant instant = timestampInstant(1700000000);
    for (EpochInterpretation interpretation : allEpochInterpretations()) {
        // Left out because it gives no value, as checked above.
        if (interpretation == EpochInterpretation::autoUnix) continue;
        const auto v = value(interpretation, instant);
        ASSERT_TRUE(v);
        // A tolerance is needed because tick counts near 6.4e17 exceed what a double holds
        // exactly. Neighbouring doubles are 128 ticks apart there, or 12.8 microseconds.
        EXPECT_NEAR(*seconds(interpretation, *v), 1700000000, 1e-4) << rawValue(interpretation);
    }
}

TEST(TimestampEpoch, NumberTextOfAnInstant) {
    struct Case {
        double seconds;
        EpochInterpretation as;
        // Nothing is expected for autoUnix and for instants that are not finite.
        std::optional<std::string> text;
    };
    const double t = at("2023-11-14T22:13:20Z");
    // Each row can be followed by hand. For FILETIME, (1700000000 + 11644473600) * 1e7 gives
    // 133444736000000000. For Excel, 1700000000 / 86400 + 25569 gives 45244.9259259259, written
    // with ten decimals. Whole results carry no decimal point, and a remainder of 0.0004 seconds
    // disappears while 0.25 stays.
    const std::vector<Case> cases = {
        {t, EpochInterpretation::unixSeconds, "1700000000"},
        {t, EpochInterpretation::unixMilliseconds, "1700000000000"},
        {t, EpochInterpretation::unixMicroseconds, "1700000000000000"},
        {t, EpochInterpretation::unixNanoseconds, "1700000000000000000"},
        {t, EpochInterpretation::appleReference, "721692800"},
        {t, EpochInterpretation::windowsFileTime, "133444736000000000"},
        {t, EpochInterpretation::dotNetTicks, "638355968000000000"},
        {t, EpochInterpretation::excelSerial, "45244.9259259259"},
        {t, EpochInterpretation::autoUnix, std::nullopt},
        {1700000000.5, EpochInterpretation::unixSeconds, "1700000000.5"},
        {1700000000.5, EpochInterpretation::unixMilliseconds, "1700000000500"},
        {1700000000.25, EpochInterpretation::unixSeconds, "1700000000.25"},
        {1700000000.0004, EpochInterpretation::unixSeconds, "1700000000"},
        {at("2023-03-15T00:00:00Z"), EpochInterpretation::excelSerial, "45000"},
        {at("2023-03-15T12:00:00Z"), EpochInterpretation::excelSerial, "45000.5"},
        {-0.5, EpochInterpretation::unixMicroseconds, "-500000"},
        {std::numeric_limits<double>::infinity(), EpochInterpretation::unixSeconds, std::nullopt},
        {std::nan(""), EpochInterpretation::excelSerial, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimestampTool::epochValue(timestampInstant(c.seconds), c.as), c.text) << c.seconds << " " << rawValue(c.as);
}

TEST(TimestampEpoch, WholeNumberText) {
    EXPECT_EQ(TimestampTool::wholeNumberText(1700000000), "1700000000");
    EXPECT_EQ(TimestampTool::wholeNumberText(-1), "-1");
    EXPECT_EQ(TimestampTool::wholeNumberText(-2.5), "-2");
    // This value and the next lie outside the signed 64-bit range, so the text cannot come from a
    // cast to such an integer.
    EXPECT_EQ(TimestampTool::wholeNumberText(9.5e18), "9500000000000000000");
    EXPECT_EQ(TimestampTool::wholeNumberText(-1e19), "-10000000000000000000");
}

TEST(TimestampEpoch, AlternativesLandBetween1990And2100) {
    struct Case {
        double value;
        std::vector<TimestampAlternative> expected;
    };
    using E = EpochInterpretation;
    // Unix readings are not offered: 700000000 would fall in 1992 as Unix seconds, yet just the
    // Apple date is listed. 45000 fits two readings, 12.5 hours into 2001 and a day in 2023, with
    // Apple before Excel. -1000000000 has none because even the Apple reading lands in 1969.
    const std::vector<Case> cases = {
        {700000000, {{E::appleReference, timestampInstant(at("2023-03-08T20:26:40Z"))}}},
        {1700000000, {{E::appleReference, timestampInstant(at("2054-11-14T22:13:20Z"))}}},
        {45000,
         {{E::appleReference, timestampInstant(at("2001-01-01T12:30:00Z"))},
          {E::excelSerial, timestampInstant(at("2023-03-15T00:00:00Z"))}}},
        {133000000000000000, {{E::windowsFileTime, timestampInstant(at("2022-06-18T04:26:40Z"))}}},
        {-1000000000, {}},
        {0, {{E::appleReference, timestampInstant(at("2001-01-01T00:00:00Z"))}}},
    };
    // Comparing vectors checks the order of the alternatives too.
    for (const Case& c : cases) EXPECT_EQ(TimestampTool::alternatives(c.value), c.expected) << c.value;
    EXPECT_EQ(TimestampTool::alternatives(0).front().id(), "Apple reference");
}

}  // namespace
}  // namespace tinkerdesk
