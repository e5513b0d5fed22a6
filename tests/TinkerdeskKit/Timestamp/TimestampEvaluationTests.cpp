/*
 * Checks how typed text becomes an instant. The tests climb from the parts to the whole: numbers
 * and durations, arithmetic between typed values, complete inputs, days in a time zone and finally
 * batches of lines. A fixed "now" is passed to each call that needs one, so relative words give
 * the same result on each run. Inputs that make no sense must give an empty optional. A batch
 * evaluates its lines one by one in the same way and limits the number of rows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "TinkerdeskKit/Support/ISO8601Date.h"
#include "TinkerdeskKit/Timestamp/TimestampTool.h"

namespace tinkerdesk {
namespace {

using TimestampTool::TimeValue;

// Gives seconds since 1970, or a recorded failure and 0 if the text does not parse. The unnamed
// namespace keeps the name local to this source, so a helper of the same name elsewhere does not
// clash.
double at(std::string_view iso) {
    const auto parsed = ISO8601Date::parse(iso);
    EXPECT_TRUE(parsed.has_value()) << iso;
    return parsed ? static_cast<double>(parsed->time_since_epoch().count()) : 0;
}

// A system without the zone data records a failure here and goes on with UTC, so the comparisons
// that follow may fail as well.
TimeZone zone(std::string_view identifier) {
    const std::optional<TimeZone> found = TimeZone::named(identifier);
    EXPECT_TRUE(found.has_value()) << identifier << " is not in the tz database";
    return found.value_or(TimeZone::utc());
}

// 2024-05-15T10:30:00Z, a Wednesday.
const TimestampInstant kNow = timestampInstant(1715769000);

TEST(TimestampEvaluation, NumbersDurationsAndTheirRefusals) {
    struct NumberCase {
        std::string_view text;
        // Nothing means that the text must be refused, which differs from a value of 0.
        std::optional<double> value;
    };
    // Commas are accepted as group separators when the groups have three digits, so "17,00" and
    // "1,7000" are refused. Underscores, apostrophes and spaces, including the no-break space,
    // separate groups as well. "1e999" is refused because it overflows a double. Hexadecimal,
    // "inf" and digits outside ASCII are refused too, although some library parsers take the first
    // two.
    const std::vector<NumberCase> numbers = {
        {"1.7e9", 1.7e9},     {"-5", -5},           {".5", 0.5},          {"1e-3", 1e-3},
        {"1e999", std::nullopt}, {"1..2", std::nullopt}, {"--5", std::nullopt}, {"1,700,000,000", 1700000000},
        {"17,00", std::nullopt}, {"1,7000", std::nullopt}, {"1.234,5", 1.2345},  {"1_000", 1000},
        {"1 000", 1000},      {"1\u00A0000", 1000},  {"1'000", 1000},      {",", std::nullopt},
        {"", std::nullopt},   {"e", std::nullopt},  {"0x10", std::nullopt}, {"inf", std::nullopt},
        {"1,5h", std::nullopt}, {"\u0661", std::nullopt}, {"1,,000", std::nullopt}, {"+7", 7},
    };
    for (const NumberCase& c : numbers) EXPECT_EQ(TimestampTool::parseNumber(c.text), c.value) << c.text;

    struct DurationCase {
        std::string_view text;
        std::optional<double> seconds;
    };
    // A duration is one number and one unit, in either case of letters and with an optional space.
    // "1h30m" has two units, "10" has no unit and "h" has no number, so all three are refused.
    // Exponents are not allowed here, unlike in plain numbers. "1_000ms" shows that group
    // separators still work: 1000 ms is 1 second.
    const std::vector<DurationCase> durations = {
        {"90m", 5400},         {"1.5 h", 5400},       {"2 weeks", 1209600}, {"-30s", -30},
        {"1_000ms", 1},        {"250 msec", 0.25},    {"1H", 3600},         {"3 Days", 259200},
        {"1h30m", std::nullopt}, {"5 mo", std::nullopt}, {"1e3s", std::nullopt}, {"h", std::nullopt},
        {"10", std::nullopt},  {"", std::nullopt},    {"1,5h", std::nullopt}, {"2 wks", 1209600},
    };
    for (const DurationCase& c : durations) EXPECT_EQ(TimestampTool::parseDuration(c.text), c.seconds) << c.text;

    // The operator is looked up by code point, and a character that is no operator gives nothing.
    EXPECT_EQ(TimestampTool::op(U'+'), TimestampTool::Op::plus);
    EXPECT_EQ(TimestampTool::op(U'/'), TimestampTool::Op::divide);
    EXPECT_FALSE(TimestampTool::op(U'x'));
}

TEST(TimestampEvaluation, Arithmetic) {
    using TimestampTool::Op;
    const TimeValue n2 = TimeValue::number(2), n0 = TimeValue::number(0);
    const TimeValue d60 = TimeValue::duration(60), d0 = TimeValue::duration(0);
    const TimeValue date = TimeValue::date(timestampInstant(1000));
    const TimeValue later = TimeValue::date(timestampInstant(1600));
    struct Case {
        TimeValue left;
        Op op;
        TimeValue right;
        std::optional<TimeValue> result;
    };
    // A number next to a duration is first read as a timestamp with its unit taken from the
    // magnitude: 1700000000000 is milliseconds, so adding 60 s gives 1700000060. Next to a date, a
    // number on the right means seconds, so 1000 + 2 is 1002. Two dates can be subtracted, which
    // gives a duration, but not added. Order matters: duration + date works, while duration - date
    // and number + date do not. Dividing by zero gives nothing, even for 0 / 0.
    const std::vector<Case> cases = {
        {n2, Op::plus, n2, TimeValue::number(4)},
        {n2, Op::minus, n2, TimeValue::number(0)},
        {n2, Op::times, n2, TimeValue::number(4)},
        {n2, Op::divide, n2, TimeValue::number(1)},
        {n2, Op::divide, n0, std::nullopt},
        {TimeValue::number(1700000000000), Op::plus, d60, TimeValue::date(timestampInstant(1700000060))},
        {n2, Op::minus, d60, TimeValue::date(timestampInstant(-58))},
        {n2, Op::times, d60, TimeValue::duration(120)},
        {n2, Op::divide, d60, std::nullopt},
        {d60, Op::plus, d60, TimeValue::duration(120)},
        {d60, Op::minus, d60, TimeValue::duration(0)},
        {d60, Op::times, d60, std::nullopt},
        {d60, Op::times, n2, TimeValue::duration(120)},
        {d60, Op::divide, n2, TimeValue::duration(30)},
        {d60, Op::divide, n0, std::nullopt},
        {d0, Op::divide, d0, std::nullopt},
        {d60, Op::plus, date, TimeValue::date(timestampInstant(1060))},
        {d60, Op::minus, date, std::nullopt},
        {date, Op::plus, n2, TimeValue::date(timestampInstant(1002))},
        {date, Op::minus, n2, TimeValue::date(timestampInstant(998))},
        {date, Op::plus, d60, TimeValue::date(timestampInstant(1060))},
        {date, Op::minus, d60, TimeValue::date(timestampInstant(940))},
        {date, Op::times, n2, std::nullopt},
        {later, Op::minus, date, TimeValue::duration(600)},
        {date, Op::plus, later, std::nullopt},
        {n2, Op::plus, date, std::nullopt},
    };
    // The index in the message identifies the row, since the operands are not part of the text.
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(TimestampTool::apply(cases[i].left, cases[i].op, cases[i].right), cases[i].result) << "case " << i;
}

// One input with the evaluation it should give. The defaults describe a plain input without unit
// or note, so rows state just what differs.
struct EvaluationCase {
    std::string_view text;
    EpochInterpretation as;
    // When this is empty, the fields below are not compared.
    std::optional<double> instant;  // nothing: no evaluation
    // Set where a plain number was read in a Unix unit; dates, words and the other number formats
    // leave it empty.
    std::optional<TimestampUnit> unit = std::nullopt;
    std::optional<std::string_view> note = std::nullopt;
    bool isExpression = false;
    bool dependsOnNow = false;
};

TEST(TimestampEvaluation, InputsOfEveryKind) {
    using E = EpochInterpretation;
    using U = TimestampUnit;
    const double now = secondsSince1970(kNow);
    const std::string exactly512 = "1700000000" + std::string(502, ' ') + "0";
    // Arithmetic on plain numbers is finished before the result is read as a timestamp.
    // "1700000000000/1000" is therefore seconds, and "1700000000 + 60" under milliseconds gives
    // 1700000.06. With "+ 1m" the number turns into a date at once, so no unit is reported.
    // Instants must stay below 1e13 seconds on both sides of zero: 9999999999999 passes and 1e13
    // does not. A result that is a duration, as in "now - 2024-01-01", is no instant and gives
    // nothing. Next to a date an operator needs spaces, because dates contain hyphens themselves.
    const std::vector<EvaluationCase> cases = {
        {" \n\t ", E::autoUnix, std::nullopt},
        {"1700000000", E::autoUnix, 1700000000, U::seconds, "Interpreted as Unix seconds"},
        {"  1700000000\n", E::unixSeconds, 1700000000, U::seconds, "Interpreted as Unix seconds"},
        {"1,700,000,000,000", E::autoUnix, 1700000000, U::milliseconds, "Interpreted as Unix milliseconds"},
        {"10000000000000000", E::unixMilliseconds, std::nullopt},
        {"10000000000000000", E::autoUnix, at("2286-11-20T17:46:40Z"), U::microseconds, "Interpreted as Unix microseconds"},
        {"99999999999999999999", E::autoUnix, at("5138-11-16T09:46:40Z"), U::nanoseconds, "Interpreted as Unix nanoseconds"},
        {"45000", E::excelSerial, at("2023-03-15T00:00:00Z"), std::nullopt,
         "Interpreted as Excel serial date (days since 1899-12-30, 1900 date system, UTC)"},
        {"133000000000000000", E::windowsFileTime, at("2022-06-18T04:26:40Z"), std::nullopt,
         "Interpreted as Windows FILETIME (100 ns intervals since 1601-01-01 UTC)"},
        {"1700000000000", E::unixNanoseconds, 1700, U::nanoseconds, "Interpreted as Unix nanoseconds"},
        {"now", E::autoUnix, now, std::nullopt, std::nullopt, false, true},
        {"NOW + 1h", E::autoUnix, now + 3600, std::nullopt, "Expression", true, true},
        {"now+90m", E::autoUnix, now + 5400, std::nullopt, "Expression", true, true},
        {"now + 90m", E::autoUnix, now + 5400, std::nullopt, "Expression", true, true},
        {"now - 2024-01-01", E::autoUnix, std::nullopt},
        {"90m", E::autoUnix, std::nullopt},
        {"today", E::autoUnix, at("2024-05-15T00:00:00Z"), std::nullopt, std::nullopt, false, true},
        {"yesterday - 1d", E::autoUnix, at("2024-05-13T00:00:00Z"), std::nullopt, "Expression", true, true},
        {"snow", E::autoUnix, std::nullopt},
        {"2024-01-15+1d", E::autoUnix, std::nullopt},
        {"2024-01-15 + 1d", E::autoUnix, at("2024-01-16T00:00:00Z"), std::nullopt, "Expression", true},
        {"2024-03-01 12:00 - 1d", E::autoUnix, at("2024-02-29T12:00:00Z"), std::nullopt, "Expression", true},
        {"1e3", E::autoUnix, 1000, U::seconds, "Interpreted as Unix seconds"},
        {"2e3*2", E::autoUnix, at("1970-01-01T01:06:40Z"), U::seconds, "Interpreted as Unix seconds \u00B7 expression", true},
        {"1e-3*2", E::autoUnix, 0.002, U::seconds, "Interpreted as Unix seconds \u00B7 expression", true},
        {"5/0", E::autoUnix, std::nullopt},
        {"1,5h", E::autoUnix, std::nullopt},
        {"1700000000000/1000", E::autoUnix, 1700000000, U::seconds, "Interpreted as Unix seconds \u00B7 expression", true},
        {"1700000000 + 60", E::autoUnix, 1700000060, U::seconds, "Interpreted as Unix seconds \u00B7 expression", true},
        {"1700000000 + 60", E::unixMilliseconds, 1700000.06, U::milliseconds, "Interpreted as Unix milliseconds \u00B7 expression", true},
        {"1700000000 + 1m", E::autoUnix, 1700000060, std::nullopt, "Expression", true},
        {"10 - 2 - 3", E::autoUnix, 5, U::seconds, "Interpreted as Unix seconds \u00B7 expression", true},
        {"2 + 3 * 4", E::autoUnix, 14, U::seconds, "Interpreted as Unix seconds \u00B7 expression", true},
        {"100 / 10 / 5", E::autoUnix, 2, U::seconds, "Interpreted as Unix seconds \u00B7 expression", true},
        {"-5", E::autoUnix, -5, U::seconds, "Interpreted as Unix seconds"},
        {"-5-3", E::autoUnix, -8, U::seconds, "Interpreted as Unix seconds \u00B7 expression", true},
        {"now + ", E::autoUnix, std::nullopt},
        {"now +", E::autoUnix, std::nullopt},
        {"1e13", E::unixSeconds, std::nullopt},
        {"1e13", E::autoUnix, 1e10, U::milliseconds, "Interpreted as Unix milliseconds"},
        {"-1e13", E::unixSeconds, std::nullopt},
        {"9999999999999", E::unixSeconds, 9999999999999, U::seconds, "Interpreted as Unix seconds"},
        {"hello", E::autoUnix, std::nullopt},
        {exactly512, E::autoUnix, std::nullopt},  // not a number, but allowed to be read
        {"2023-11-14T22:13:20Z", E::excelSerial, 1700000000},
    };
    for (const EvaluationCase& c : cases) {
        // Adds the input and its interpretation to each failure reported in this pass of the loop.
        SCOPED_TRACE(std::string(c.text) + " / " + std::string(rawValue(c.as)));
        const auto evaluation = TimestampTool::evaluate(c.text, c.as, kNow, TimeZone::utc());
        // There is nothing more to compare when no evaluation is expected, and reading the
        // optional below would be invalid.
        if (!c.instant) {
            EXPECT_FALSE(evaluation);
            continue;
        }
        ASSERT_TRUE(evaluation);
        // Some instants have fractions that a double cannot hold exactly, such as 1700000.06, so a
        // few units in the last place are tolerated.
        EXPECT_DOUBLE_EQ(secondsSince1970(evaluation->result.date), *c.instant);
        EXPECT_EQ(evaluation->result.detectedUnit, c.unit);
        EXPECT_EQ(evaluation->note, c.note ? std::optional<std::string>(std::string(*c.note)) : std::nullopt);
        EXPECT_EQ(evaluation->isExpression, c.isExpression);
        EXPECT_EQ(evaluation->dependsOnNow, c.dependsOnNow);
        // Other readings are offered just for a plain input under autoUnix. An explicit choice or
        // an expression must come without them.
        if (c.isExpression || c.as != E::autoUnix) {
            EXPECT_TRUE(evaluation->alternatives.empty());
        }
    }
}

TEST(TimestampEvaluation, AlternativesResultAndLengthLimit) {
    const auto evaluation = TimestampTool::evaluate("1700000000", EpochInterpretation::autoUnix, kNow, TimeZone::utc());
    ASSERT_TRUE(evaluation);
    // Read as seconds since 2001, the same number falls in 2054, which still counts as plausible.
    const std::vector<TimestampAlternative> expected = {
        {EpochInterpretation::appleReference, timestampInstant(at("2054-11-14T22:13:20Z"))}};
    EXPECT_EQ(evaluation->alternatives, expected);
    EXPECT_EQ(evaluation->result.iso8601UTC, "2023-11-14T22:13:20Z");
    EXPECT_EQ(evaluation->result.relative, "5 months ago");
    // convert gives the same result as evaluating with autoUnix, without the note and the
    // alternatives.
    EXPECT_EQ(TimestampTool::convert("1700000000", kNow, TimeZone::utc()), evaluation->result);
    EXPECT_FALSE(TimestampTool::convert("soon", kNow, TimeZone::utc()));

    // 512 characters after trimming are read; 513 are not.
    const std::string digits512 = std::string(511, '0') + "1";
    // The spaces and the newline around the digits are not counted, since trimming comes first.
    EXPECT_TRUE(TimestampTool::evaluate("  " + digits512 + "\n", EpochInterpretation::autoUnix, kNow, TimeZone::utc()));
    // The 513 digits still form a valid number, 10, so the refusal comes from the length alone.
    EXPECT_FALSE(TimestampTool::evaluate(digits512 + "0", EpochInterpretation::autoUnix, kNow, TimeZone::utc()));
    // The limit counts characters, not bytes: 300 "é" are 600 bytes.
    std::string accented;
    for (int i = 0; i < 300; ++i) accented += "\u00E9";
    EXPECT_FALSE(TimestampTool::evaluate(accented, EpochInterpretation::autoUnix, kNow, TimeZone::utc()));
}

TEST(TimestampEvaluation, DaysStartAtMidnightInTheZone) {
    const TimeZone berlin = zone("Europe/Berlin");
    struct Case {
        std::string_view text;
        std::string_view instant;
    };
    // Midnight is that of the zone on the day in question. In May Berlin is two hours ahead of
    // UTC, so "today" starts at 22:00 UTC on the 14th. In January it is one hour ahead, so
    // midnight of the 16th is 23:00 UTC on the 15th.
    const std::vector<Case> cases = {
        {"tomorrow", "2024-05-15T22:00:00Z"},  // 2024-05-16 00:00 CEST
        {"today", "2024-05-14T22:00:00Z"},
        {"Yesterday", "2024-05-13T22:00:00Z"},
        {"yesterday - 1d", "2024-05-12T22:00:00Z"},
        {"2024-01-15 + 1d", "2024-01-15T23:00:00Z"},
    };
    for (const Case& c : cases) {
        const auto evaluation = TimestampTool::evaluate(c.text, EpochInterpretation::autoUnix, kNow, berlin);
        ASSERT_TRUE(evaluation) << c.text;
        EXPECT_EQ(secondsSince1970(evaluation->result.date), at(c.instant)) << c.text;
    }
    // Across the spring shift "tomorrow" is 23 hours after "today".
    const TimestampInstant beforeShift = timestampInstant(at("2024-03-31T12:00:00Z"));
    const auto today = TimestampTool::parseTerm("today", beforeShift, berlin);
    const auto tomorrow = TimestampTool::parseTerm("tomorrow", beforeShift, berlin);
    ASSERT_TRUE(today && tomorrow);
    // Midnight on 31 March is 23:00 UTC the day before, and the next midnight is 22:00 UTC. Adding
    // 24 hours to "today" would miss it by one hour. The payload of a date is in seconds.
    EXPECT_EQ(tomorrow->payload - today->payload, 23 * 3600);

    // A term is trimmed before it is read, and it may be a duration; evaluate is what turns a lone
    // duration down.
    EXPECT_EQ(TimestampTool::parseTerm(" 90m ", kNow, berlin), TimeValue::duration(5400));
    EXPECT_FALSE(TimestampTool::parseTerm("   ", kNow, berlin));
    // The result is still a plain number here; reading it as a timestamp comes later.
    EXPECT_EQ(TimestampTool::parseExpression("1 + 2", kNow, berlin), TimeValue::number(3));
    // A text without an operator is no expression, even if it is a valid number.
    EXPECT_FALSE(TimestampTool::parseExpression("12", kNow, berlin));
}

TEST(TimestampBatch, LinesRowsAndTheCut) {
    // A batch needs two lines with text; blank lines before, between or after do not count.
    EXPECT_FALSE(TimestampTool::isBatch("1700000000\n   "));
    EXPECT_TRUE(TimestampTool::isBatch("1700000000\n1700000001"));
    EXPECT_FALSE(TimestampTool::isBatch("\n\n1700000000\n\n"));
    EXPECT_TRUE(TimestampTool::isBatch("a\u2028b"));
    EXPECT_FALSE(TimestampTool::isBatch(""));

    const TimestampBatch rows = TimestampTool::batch("1700000000\n\nhello\n  now + 1h  ", EpochInterpretation::autoUnix, kNow,
                                                     TimeZone::utc());
    // Four lines give three rows because the empty one is skipped.
    ASSERT_EQ(rows.rows.size(), 3u);
    EXPECT_EQ(rows.linesWithText, 3u);
    EXPECT_FALSE(rows.wasCut());
    EXPECT_EQ(rows.rows[0].id, 0);
    EXPECT_EQ(rows.rows[0].evaluation, TimestampTool::evaluate("1700000000", EpochInterpretation::autoUnix, kNow, TimeZone::utc()));
    // Ids number the rows and not the lines: "hello" is on the third line but has id 1.
    EXPECT_EQ(rows.rows[1].id, 1);
    EXPECT_EQ(rows.rows[1].input, "hello");
    // A line that cannot be read keeps its row and its text, just without an evaluation, so the
    // user can see which one failed.
    EXPECT_FALSE(rows.rows[1].evaluation);
    // The input is stored without the spaces around it.
    EXPECT_EQ(rows.rows[2].input, "now + 1h");
    ASSERT_TRUE(rows.rows[2].evaluation);
    EXPECT_TRUE(rows.rows[2].evaluation->dependsOnNow);

    const TimestampBatch twoRows = TimestampTool::batch("1\n \n2", EpochInterpretation::autoUnix, kNow, TimeZone::utc());
    ASSERT_EQ(twoRows.rows.size(), 2u);
    EXPECT_EQ(twoRows.rows[1].id, 1);

    // CR LF, lone CR and the other breaks give the same rows as LF; a line
    // of spaces and tabs gives none.
    const TimestampBatch lf = TimestampTool::batch("1\n2\n3", EpochInterpretation::autoUnix, kNow, TimeZone::utc());
    // Whole batches are compared, so ids, inputs and the line count must agree as well. One
    // literal is split after "\x0B" because a following "3" would be read as part of the hex
    // escape.
    for (std::string_view text : {"1\r\n2\r\n3", "1\r2\u20293", "1\n \t\n2\x0B" "3\r\n", "1\u0085" "2\f3"})
        EXPECT_EQ(TimestampTool::batch(text, EpochInterpretation::autoUnix, kNow, TimeZone::utc()), lf) << text;

    std::string big;
    for (int i = 0; i < 6000; ++i) big += std::to_string(1700000000 + i) + "\n";
    const TimestampBatch cut = TimestampTool::batch(big, EpochInterpretation::unixSeconds, kNow, TimeZone::utc());
    // The size is asserted first because back() on an empty vector is undefined.
    ASSERT_EQ(cut.rows.size(), static_cast<std::size_t>(TimestampTool::maxBatchRows));
    // Ids start at 0, so the last of 5000 rows has 4999, and its text is 1700000000 + 4999.
    EXPECT_EQ(cut.rows.back().id, 4999);
    EXPECT_EQ(cut.rows.back().input, "1700004999");
    // Lines are counted beyond the cut, which lets a caller tell how many were left out: 6000 -
    // 5000 = 1000.
    EXPECT_EQ(cut.linesWithText, 6000u);
    EXPECT_TRUE(cut.wasCut());
}

}  // namespace
}  // namespace tinkerdesk
