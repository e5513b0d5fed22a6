/*
 * Checks the reading of durations in several notations into seconds, and the writing of seconds
 * into text forms. parse takes ISO 8601, clock, human text and bare numbers, and reports which
 * notation it found and whether the result is approximate; parseISO and parseClock are also called
 * directly for cases that parse would answer through another notation. The output side is checked
 * through forms, human and the small helpers below them. Both directions share one limit,
 * maxSeconds, which is 10,000 years of 365 days: parse refuses anything beyond it, while the
 * output functions clamp to it.
 */
#include "TinkerdeskKit/Misc/DurationTool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace tinkerdesk {
namespace {

using DurationTool::maxSeconds;

TEST(DurationTool, NumberUnitRawValues) {
    EXPECT_EQ(rawValue(DurationNumberUnit::milliseconds), "Milliseconds");
    EXPECT_EQ(rawValue(DurationNumberUnit::seconds), "Seconds");
    EXPECT_EQ(allDurationNumberUnits[0], DurationNumberUnit::milliseconds);
    // The lookup must undo rawValue and is case-sensitive, so lower-case “seconds” finds nothing.
    EXPECT_EQ(durationNumberUnit("Seconds"), DurationNumberUnit::seconds);
    EXPECT_EQ(durationNumberUnit("Milliseconds"), DurationNumberUnit::milliseconds);
    EXPECT_EQ(durationNumberUnit("seconds"), std::nullopt);
}

TEST(DurationTool, ReadsEveryNotation) {
    // numbersAs decides only what a number without a unit means: 1500 is 1.5 s as milliseconds and
    // 1500 s as seconds. The expected format names the notation that parse settled on.
    struct Row {
        std::string input;
        DurationNumberUnit numbersAs;
        double seconds;
        std::string format;
        bool approximate;
    };
    const auto ms = DurationNumberUnit::milliseconds;
    const auto s = DurationNumberUnit::seconds;
    // Months count as 30 days (2592000 s) and years as 365, and both mark the result approximate;
    // weeks and days are exact. In ISO text the T decides what M means: P1M is a month, PT1M a
    // minute. Two clock pieces are minutes and seconds, four start with days: 2:03:04:05.5 is
    // 172800 + 10800 + 240 + 5.5 = 183845.5.
    const std::vector<Row> rows = {
        {"1500", ms, 1.5, "milliseconds", false},
        {"1500", s, 1500, "seconds", false},
        {"1,500", s, 1500, "seconds", false},
        {"1 500", s, 1500, "seconds", false},
        {"1_500", s, 1500, "seconds", false},
        {"-2.5", s, -2.5, "seconds", false},
        {"+3", s, 3, "seconds", false},
        {"10000y", s, 315360000000, "human text", true},
        {"p1d", s, 86400, "ISO 8601", false},
        {"P1D", s, 86400, "ISO 8601", false},
        {" P1D ", s, 86400, "ISO 8601", false},
        {"-P1D", s, -86400, "ISO 8601", false},
        {"P1W2D", s, 777600, "ISO 8601", false},
        {"P1M", s, 2592000, "ISO 8601", true},
        {"PT1M", s, 60, "ISO 8601", false},
        {"P1DT", s, 86400, "ISO 8601", false},
        {"P1.5D", s, 129600, "ISO 8601", false},
        {"PT1,5H", s, 5400, "ISO 8601", false},
        {"1D", s, 86400, "human text", false},
        {"1:30", s, 90, "clock", false},
        {"-1:00:00", s, -3600, "clock", false},
        {"2:03:04:05.5", s, 183845.5, "clock", false},
        {"1:02:03:04", s, 93784, "clock", false},
        {"an hour", s, 3600, "human text", false},
        {"a day", s, 86400, "human text", false},
        {"1h30m", s, 5400, "human text", false},
        {"1 h 30 m", s, 5400, "human text", false},
        {"1 hour and 30 minutes", s, 5400, "human text", false},
        {"1h, 30m", s, 5400, "human text", false},
        {"1h & 30m", s, 5400, "human text", false},
        {"\u22125m", s, -300, "human text", false},
        {"2 \u00B5s", s, 0.000002, "human text", false},
        {"1 month", s, 2592000, "human text", true},
    };
    for (const Row& row : rows) {
        // The expectations below don't print the input themselves; the trace adds it to their
        // failure messages.
        SCOPED_TRACE(row.input);
        const auto r = DurationTool::parse(row.input, row.numbersAs);
        ASSERT_TRUE(r.has_value()) << r.error().message;
        EXPECT_DOUBLE_EQ(r->seconds, row.seconds);
        EXPECT_EQ(r->format, row.format);
        EXPECT_EQ(r->approximate, row.approximate);
    }
}

TEST(DurationTool, RefusesWithTheUsersMessage) {
    // Text that fails as a clock is read on as human text, which is why 1:60 complains that “1”
    // has no unit. “a” stands for the number 1 and is quoted that way, and P1,5 is quoted with its
    // comma already turned into a point. A leading plus is accepted on a bare number but refused
    // before a unit, and a single “and” may join two terms, but not two in a row.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"", "Enter a duration"},
        {"  \t ", "Enter a duration"},
        {"-", "Enter a duration"},
        {"1e3", "Unknown unit \u201Ce\u201D \u2014 use ms, s, m, h, d, w, mo or y"},
        {"10001y", "That\u2019s longer than 10,000 years"},
        {"P", "\u201CP\u201D alone has no components \u2014 try P1D or PT30M"},
        {"PT", "\u201CT\u201D must be followed by hours, minutes or seconds"},
        {"P1H", "\u201CH\u201D isn\u2019t a date unit (Y, M, W or D before T)"},
        {"PT1D", "\u201CD\u201D isn\u2019t a time unit (H, M or S after T)"},
        {"PD", "\u201CD\u201D needs a number before it"},
        {"P2D1D", "\u201CD\u201D appears twice"},
        {"P1D1Y", "Components are out of order (expected Y, M, W, D)"},
        {"PT1S1H", "Components are out of order (expected H, M, S)"},
        {"P5T1H", "Number \u201C5\u201D before T has no unit"},
        {"PT1H30", "\u201C30\u201D at the end has no unit"},
        {"P1DTT", "\u201CT\u201D appears twice"},
        {"P1,5", "\u201C1.5\u201D at the end has no unit"},
        {"P1.2.3D", "\u201CD\u201D needs a number before it"},
        {"1:60", "\u201C1\u201D has no unit \u2014 add ms, s, m, h, d or w"},
        {"1:24:00:00", "\u201C1\u201D has no unit \u2014 add ms, s, m, h, d or w"},
        {"a", "\u201C1\u201D has no unit \u2014 add ms, s, m, h, d or w"},
        {"+5m", "Unexpected \u201C+\u201D"},
        {"5 parsecs", "Unknown unit \u201Cparsecs\u201D \u2014 use ms, s, m, h, d, w, mo or y"},
        {"1.2.3s", "\u201C1.2.3\u201D isn\u2019t a number"},
        {"h", "\u201Ch\u201D needs a number before it"},
        {"1h and and 2m", "\u201Cand\u201D needs a number before it"},
        {"99999999999999999999999999999999999999999999999999s", "That\u2019s longer than 10,000 years"},
    };
    for (const auto& [input, message] : rows) {
        SCOPED_TRACE(input);
        const auto r = DurationTool::parse(input, DurationNumberUnit::seconds);
        ASSERT_FALSE(r.has_value()) << r->seconds;
        EXPECT_EQ(r.error().message, message);
        EXPECT_EQ(r.error().description(), message);
    }
    // parse reads 1D as human text, so the message about the missing P can only be reached through
    // parseISO.
    EXPECT_EQ(DurationTool::parseISO("1D").error().message, "An ISO 8601 duration starts with P (e.g. P1DT2H)");
    // The limit itself is still accepted; one second more is refused.
    EXPECT_EQ(DurationTool::parse("315360000000", DurationNumberUnit::seconds)->seconds, maxSeconds);
    EXPECT_FALSE(DurationTool::parse("315360000001", DurationNumberUnit::seconds).has_value());
}

TEST(DurationTool, ClockNeedsTwoToFourBoundedPieces) {
    // The first piece has no upper bound, so 100:59 is 100 × 60 + 59 = 6059. Later minutes and
    // seconds must stay below 60, and hours after a day piece below 24. An empty piece, or a
    // fraction anywhere but in the last piece, gives nullopt.
    EXPECT_EQ(DurationTool::parseClock("1:30"), 90);
    EXPECT_EQ(DurationTool::parseClock("\t100:59 "), 6059);
    EXPECT_EQ(DurationTool::parseClock("1:2:3:4:5"), std::nullopt);
    EXPECT_EQ(DurationTool::parseClock("1::30"), std::nullopt);
    EXPECT_EQ(DurationTool::parseClock("1.5:30"), std::nullopt);
    EXPECT_EQ(DurationTool::parseClock("1:60"), std::nullopt);
    EXPECT_EQ(DurationTool::parseClock("1:24:00:00"), std::nullopt);
    EXPECT_EQ(DurationTool::parseClock("30"), std::nullopt);
}

TEST(DurationTool, RendersTheTenForms) {
    // forms lists its texts in member order: ISO 8601, then the counts in milliseconds, seconds,
    // minutes, hours and days, then clock, short text, words and .NET. The order matters because
    // the rows below fill it by position.
    struct Row {
        double seconds;
        DurationForms forms;
    };
    // 90061.5 s is 86400 + 3600 + 60 + 1.5, one of each unit. The forms differ in their largest
    // unit: for 400 days the clock keeps counting hours (9600), ISO and .NET stop at days, and the
    // words go up to weeks, 57 × 7 + 1. The .NET fraction has seven digits or is left out.
    const std::vector<Row> rows = {
        {90061.5,
         {"P1DT1H1M1.5S", "90061500", "90061.5", "1501.025", "25.017083", "1.042378", "25:01:01.5", "1d 1h 1m 1.5s",
          "1 day, 1 hour, 1 minute and 1.5 seconds", "1.01:01:01.5000000"}},
        {0, {"PT0S", "0", "0", "0", "0", "0", "0:00:00", "0s", "0 seconds", "00:00:00"}},
        {-90,
         {"-PT1M30S", "-90000", "-90", "-1.5", "-0.025", "-0.001042", "-0:01:30", "-1m 30s",
          "minus 1 minute and 30 seconds", "-00:01:30"}},
        {0.25, {"PT0.25S", "250", "0.25", "0.004167", "0.000069", "0.000003", "0:00:00.25", "250ms", "0.25 seconds",
                "00:00:00.2500000"}},
        {1, {"PT1S", "1000", "1", "0.016667", "0.000278", "0.000012", "0:00:01", "1s", "1 second", "00:00:01"}},
        {34560000, {"P400D", "34560000000", "34560000", "576000", "9600", "400", "9600:00:00", "400d",
                    "57 weeks and 1 day", "400.00:00:00"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.seconds);
        EXPECT_EQ(DurationTool::forms(row.seconds), row.forms);
    }
    EXPECT_EQ(DurationTool::forms(788400).words, "1 week, 2 days and 3 hours");
    EXPECT_EQ(DurationTool::forms(7200).shortText, "2h");
    // Negative zero must not bring a minus sign into the text.
    EXPECT_EQ(DurationTool::iso(-0.0), "PT0S");

    const double inf = std::numeric_limits<double>::infinity();
    // Counts of an infinite duration show a dash, while the forms built from components use the
    // limit instead: 3650000 days, or 87600000 hours. NaN becomes zero in the component forms.
    const DurationForms infinite = DurationTool::forms(inf);
    EXPECT_EQ(infinite.seconds, "\u2014");
    EXPECT_EQ(infinite.milliseconds, "\u2014");
    EXPECT_EQ(infinite.iso8601, "P3650000D");
    EXPECT_EQ(infinite.clock, "87600000:00:00");
    EXPECT_EQ(infinite.dotNet, "3650000.00:00:00");
    const DurationForms notANumber = DurationTool::forms(std::nan(""));
    EXPECT_EQ(notANumber.iso8601, "PT0S");
    EXPECT_EQ(notANumber.words, "0 seconds");
}

// A fraction just under a whole second must carry into the larger fields
// instead of showing sixty seconds, a dangling point or lagging hours.
TEST(DurationTool, ClockAndDotNetCarryRoundedFractions) {
    // The clock keeps three decimals, so 59.9999 rounds to 60.000 and becomes a full minute.
    EXPECT_EQ(DurationTool::forms(59.9999).clock, "0:01:00");
    EXPECT_EQ(DurationTool::forms(1.0001).clock, "0:00:01");
    EXPECT_EQ(DurationTool::forms(3599.9999999).clock, "1:00:00");
    // The .NET form rounds at seven decimals, so the carry needs a value closer to the whole
    // second than the clock does.
    EXPECT_EQ(DurationTool::forms(1.99999999).dotNet, "00:00:02");
    EXPECT_EQ(DurationTool::forms(86399.99999999).dotNet, "1.00:00:00");
    EXPECT_EQ(DurationTool::clockSeconds(1.5), "01.5");
}

// Seconds shown with three decimals are rounded once, from the exact count:
// 30.0615 s is 30.062 in every form, not 30.061 where the binary double
// 30.06149999… was rounded again; a rounding that reaches a minute carries.
TEST(DurationTool, ThreeDecimalFormsRoundTheSameValueAlike) {
    // The sign is set apart from the rounding, so -90.0615 shows the same digits as 90.0615. Below
    // one second the short text changes to milliseconds and keeps the finer value: 0.0615 is
    // 61.5ms there, but 0.062 seconds in words.
    const struct {
        double seconds;
        std::string clock, shortText, words;
    } cases[] = {
        {90.0615, "0:01:30.062", "1m 30.062s", "1 minute and 30.062 seconds"},
        {90061.5 / 1000, "0:01:30.062", "1m 30.062s", "1 minute and 30.062 seconds"},
        {-90.0615, "-0:01:30.062", "-1m 30.062s", "minus 1 minute and 30.062 seconds"},
        {2.0005, "0:00:02.001", "2.001s", "2.001 seconds"},
        {59.9999, "0:01:00", "1m", "1 minute"},
        {3599.9996, "1:00:00", "1h", "1 hour"},
        {1.0004, "0:00:01", "1s", "1 second"},
        {0.0615, "0:00:00.062", "61.5ms", "0.062 seconds"},
    };
    for (const auto& c : cases) {
        const DurationForms forms = DurationTool::forms(c.seconds);
        EXPECT_EQ(forms.clock, c.clock) << c.seconds;
        EXPECT_EQ(forms.shortText, c.shortText) << c.seconds;
        EXPECT_EQ(forms.words, c.words) << c.seconds;
    }
}

TEST(DurationTool, HumanText) {
    // This summary is coarser than shortText: 90061.5 loses its last 1.5 s and 60.3 its fraction,
    // though 1.5 on its own keeps it. 31622400 s is 366 days, hence one year and one day. Infinity
    // is clamped to the limit.
    const std::vector<std::pair<double, std::string>> rows = {
        {90061.5, "1d 1h 1m"},
        {31622400, "1y 1d"},
        {-3661, "-1h 1m 1s"},
        {1.5, "1.5s"},
        {0, "0s"},
        {0.25, "250 ms"},
        {-0.25, "-250 ms"},
        {60.3, "1m 0s"},
        {std::numeric_limits<double>::infinity(), "10000y"},
    };
    for (const auto& [seconds, text] : rows) EXPECT_EQ(DurationTool::human(seconds), text) << seconds;
}

TEST(DurationTool, NumberTextAndSplit) {
    // The second argument caps the decimals. Trailing zeros go, a value that rounds away becomes
    // “0”, and large values are written out without an exponent.
    EXPECT_EQ(DurationTool::numberText(-5, 6), "-5");
    EXPECT_EQ(DurationTool::numberText(1501.025, 6), "1501.025");
    EXPECT_EQ(DurationTool::numberText(1e-9, 6), "0");
    EXPECT_EQ(DurationTool::numberText(1e15, 3), "1000000000000000");
    EXPECT_EQ(DurationTool::twoDigits(7), "07");
    EXPECT_EQ(DurationTool::split(90061.5), (DurationSplit{1, 1, 1, 1.5}));
    // split drops the sign and clamps to the limit, so a huge negative value gives the parts of
    // maxSeconds.
    EXPECT_EQ(DurationTool::split(-1e300), DurationTool::split(maxSeconds));
}

// Megabytes of input read in one pass and end in a message, never a hang.
TEST(DurationTool, LongInputStaysLinear) {
    // Two million blanks before the first term would show any repeated rescanning of white space.
    const std::string blanks(2'000'000, ' ');
    EXPECT_EQ(DurationTool::parse(blanks + "x", DurationNumberUnit::seconds).error().message,
              "\u201Cx\u201D needs a number before it");
    std::string terms;
    for (int i = 0; i < 200'000; ++i) terms += "1s ";
    // Adding 200,000 terms of one second must give exactly that sum.
    EXPECT_EQ(DurationTool::parse(terms, DurationNumberUnit::seconds)->seconds, 200'000);
    // A million digits go far past the limit, and a million colons make far more than four clock
    // pieces; both must end as ordinary refusals.
    EXPECT_FALSE(DurationTool::parse("P" + std::string(1'000'000, '9') + "D", DurationNumberUnit::seconds));
    EXPECT_FALSE(DurationTool::parse(std::string(1'000'000, ':'), DurationNumberUnit::seconds));
}

}  // namespace
}  // namespace tinkerdesk
