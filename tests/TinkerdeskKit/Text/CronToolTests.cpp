/*
 * Checks cron expressions from text to parsed fields, to an English sentence and to run times, and
 * the test that guesses whether a text is cron at all. Most tests walk a table of texts with
 * expected results and print the text on failure. Small helpers unwrap the Expected results,
 * record a failure if there is an error, and return an empty value so that the test can go on. Run
 * times are compared as UTC seconds, also where the schedule is read in another time zone.
 */
#include "TinkerdeskKit/Text/CronTool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tinkerdesk {
namespace {

using namespace std::chrono;
using Kind = CronField::Kind;

// Builds the expected instants. The hours and minutes are added to midnight UTC, so a local time
// must be converted by hand before it is passed in: 02:30 in New York in winter is 7, 30 here.
sys_seconds utcAt(int y, unsigned mo, unsigned d, int h, int mi) {
    return sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi};
}

// Uses EXPECT because an ASSERT returns without a value and so compiles only in void functions.
// After a failed parse the caller goes on with a default expression, and its own checks may then
// fail too.
CronExpression parsed(std::string_view text) {
    Expected<CronExpression, CronError> result = CronTool::parse(text);
    EXPECT_TRUE(result.has_value()) << text << ": " << (result ? "" : result.error().description());
    return result ? *result : CronExpression{};
}

// Returns a reference into e, so the expression must outlive it. Callers keep the parsed
// expression in a variable first; passing a temporary would leave the reference dangling.
const CronField& fieldOf(const CronExpression& e, Kind kind) {
    switch (kind) {
        case Kind::minute: return e.minute;
        case Kind::hour: return e.hour;
        case Kind::dayOfMonth: return e.dayOfMonth;
        case Kind::dayOfWeek: return e.dayOfWeek;
        case Kind::month: return e.month;
    }
    return e.minute;
}

TEST(CronFieldKind, RawValuesNamesAndRanges) {
    // The rows follow the order of allCronFieldKinds, which is compared index by index. It is not
    // the order in an expression, where month comes before day-of-week.
    const std::vector<std::tuple<Kind, std::string_view, std::string_view>> rows = {
        {Kind::minute, "minute", "minute"},
        {Kind::hour, "hour", "hour"},
        {Kind::dayOfMonth, "dayOfMonth", "day-of-month"},
        {Kind::dayOfWeek, "dayOfWeek", "day-of-week"},
        {Kind::month, "month", "month"},
    };
    // Stops here if the counts differ, since the loop below indexes allCronFieldKinds by row
    // number.
    ASSERT_EQ(allCronFieldKinds.size(), rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const auto& [kind, raw, word] = rows[k];
        EXPECT_EQ(allCronFieldKinds[k], kind);
        EXPECT_EQ(rawValue(kind), raw);
        EXPECT_EQ(name(kind), word);
        EXPECT_EQ(cronFieldKind(raw), kind);
    }
    // The lookup takes the raw value in its exact case. The word used in messages, which differs
    // for the two day fields, is not accepted.
    EXPECT_EQ(cronFieldKind("day-of-month"), std::nullopt);
    EXPECT_EQ(cronFieldKind("Minute"), std::nullopt);
}

struct ErrorCase {
    std::string_view text;
    std::string_view message;
};

TEST(CronToolParse, ErrorsAndTheirMessages) {
    // Two kinds of error meet in this table. A part that cannot be read reports the whole field as
    // written, while a readable number beyond the limits reports that number and the range. So
    // 9999999999 is out of range, but 99999999999999999999, which is more than 64 bits can hold,
    // is an invalid field. Step 0 and a range that runs backwards are invalid fields as well.
    const std::vector<ErrorCase> cases = {
        {"", "Expected 5 fields (minute hour day-of-month month day-of-week); found 0."},
        {"   ", "Expected 5 fields (minute hour day-of-month month day-of-week); found 0."},
        {"0 0 * *", "Expected 5 fields (minute hour day-of-month month day-of-week); found 4."},
        {"0 0 0 * * *", "Expected 5 fields (minute hour day-of-month month day-of-week); found 6."},
        {"@reboot", "Expected 5 fields (minute hour day-of-month month day-of-week); found 1."},
        {"@ daily", "Expected 5 fields (minute hour day-of-month month day-of-week); found 2."},
        {"5,,6 * * * *", "Invalid minute field: '5,,6'."},
        {"1,,2 * * * *", "Invalid minute field: '1,,2'."},
        {",5 * * * *", "Invalid minute field: ',5'."},
        {"*/0 * * * *", "Invalid minute field: '*/0'."},
        {"*/ * * * *", "Invalid minute field: '*/'."},
        {"*/x * * * *", "Invalid minute field: '*/x'."},
        {"*/-2 * * * *", "Invalid minute field: '*/-2'."},
        {"*/++2 * * * *", "Invalid minute field: '*/++2'."},
        {"1/2/3 * * * *", "Invalid minute field: '1/2/3'."},
        {"JAN * * * *", "Invalid minute field: 'JAN'."},
        {"1.5 * * * *", "Invalid minute field: '1.5'."},
        {"+5 * * * *", "Invalid minute field: '+5'."},
        {"-5 * * * *", "Invalid minute field: '-5'."},
        {"1-2-3 * * * *", "Invalid minute field: '1-2-3'."},
        {"\u0663 * * * *", "Invalid minute field: '\u0663'."},  // ARABIC-INDIC DIGIT THREE
        {"0\u00A00 * * * *", "Invalid minute field: '0\u00A00'."},  // a no-break space stays inside the field
        {"99999999999999999999 * * * *", "Invalid minute field: '99999999999999999999'."},
        {"9999999999 * * * *", "Minute value 9999999999 is outside 0\u201359."},
        {"60 * * * *", "Minute value 60 is outside 0\u201359."},
        {"0 24 * * *", "Hour value 24 is outside 0\u201323."},
        {"0 0 0 * *", "Day-of-month value 0 is outside 1\u201331."},
        {"0 0 * 13 *", "Month value 13 is outside 1\u201312."},
        {"0 0 * * 8", "Day-of-week value 8 is outside 0\u20137."},
        {"0 0 * * 7-1", "Invalid day-of-week field: '7-1'."},
        {"0 0 * * MONDAY", "Invalid day-of-week field: 'MONDAY'."},
        {"0 0 * mon *", "Invalid month field: 'mon'."},
        {"0 0 * * jan", "Invalid day-of-week field: 'jan'."},
        {"0 0 10-5 * *", "Invalid day-of-month field: '10-5'."},
        // The first failing part of a list decides, and within a part the step comes first.
        {"5,x,70 * * * *", "Invalid minute field: '5,x,70'."},
        {"5,70,x * * * *", "Minute value 70 is outside 0\u201359."},
        {"70/x * * * *", "Invalid minute field: '70/x'."},
        // Fields fail in expression order.
        {"x 99 * * *", "Invalid minute field: 'x'."},
        {"0 99 x * *", "Hour value 99 is outside 0\u201323."},
        {"0 0 * x 9", "Invalid month field: 'x'."},
    };
    for (const ErrorCase& c : cases) {
        const Expected<CronExpression, CronError> result = CronTool::parse(c.text);
        ASSERT_FALSE(result.has_value()) << c.text;
        EXPECT_EQ(result.error().description(), c.message) << c.text;
    }
    EXPECT_EQ(CronTool::parse("0 0 * *").error(), CronError{CronError::WrongFieldCount{4}});
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(CronTool::parse("0 0 * * 8").error(), (CronError{CronError::OutOfRange{"day-of-week", 8, 0, 7}}));
    EXPECT_EQ(CronTool::parse("1,,2 * * * *").error(), (CronError{CronError::InvalidField{"minute", "1,,2"}}));
}

// Both ends are included, so span(9, 17) has nine values. A lower end above the upper one gives an
// empty list.
std::vector<int> span(int lower, int upper) {
    std::vector<int> values;
    for (int v = lower; v <= upper; ++v) values.push_back(v);
    return values;
}

struct FieldCase {
    std::string_view text;
    Kind kind;
    std::vector<int> values;
    bool wildcard;
    std::optional<std::int64_t> step;
};

TEST(CronToolParse, FieldValuesWildcardsAndSteps) {
    const std::vector<FieldCase> cases = {
        {"* * * * *", Kind::dayOfWeek, {0, 1, 2, 3, 4, 5, 6}, true, std::nullopt},
        {"* * * * 7", Kind::dayOfWeek, {0}, false, std::nullopt},
        {"* * * * 5-7", Kind::dayOfWeek, {0, 5, 6}, false, std::nullopt},
        {"* * * * 5-0", Kind::dayOfWeek, {0, 5, 6}, false, std::nullopt},
        {"* * * * 0-0", Kind::dayOfWeek, {0}, false, std::nullopt},
        {"* * * * 1-7", Kind::dayOfWeek, {0, 1, 2, 3, 4, 5, 6}, false, std::nullopt},
        {"* * * * 1-7/2", Kind::dayOfWeek, {0, 1, 3, 5}, false, std::nullopt},
        {"* * * * 7/2", Kind::dayOfWeek, {}, false, std::nullopt},
        {"* * * * 7/2,1", Kind::dayOfWeek, {1}, false, std::nullopt},
        {"* * * * 5/1", Kind::dayOfWeek, {5, 6}, false, std::nullopt},
        {"* * * * mon-FRI", Kind::dayOfWeek, {1, 2, 3, 4, 5}, false, std::nullopt},
        {"* * * * Sun,sat", Kind::dayOfWeek, {0, 6}, false, std::nullopt},
        {"* * * * */2", Kind::dayOfWeek, {0, 2, 4, 6}, false, 2},
        {"*/1 * * * *", Kind::minute, span(0, 59), true, std::nullopt},
        {"*/15 * * * *", Kind::minute, {0, 15, 30, 45}, false, 15},
        {"*/+15 * * * *", Kind::minute, {0, 15, 30, 45}, false, 15},
        {"*/15,5 * * * *", Kind::minute, {0, 5, 15, 30, 45}, false, std::nullopt},
        {"*,5 * * * *", Kind::minute, span(0, 59), false, std::nullopt},
        {"5/15 * * * *", Kind::minute, {5, 20, 35, 50}, false, std::nullopt},
        {"*/100 * * * *", Kind::minute, {0}, false, 100},
        {"1/9223372036854775807 * * * *", Kind::minute, {1}, false, std::nullopt},
        {"50-59/9223372036854775807 * * * *", Kind::minute, {50}, false, std::nullopt},
        {"007 * * * *", Kind::minute, {7}, false, std::nullopt},
        {"? * * * *", Kind::minute, span(0, 59), true, std::nullopt},
        {"0 9-17 * * *", Kind::hour, span(9, 17), false, std::nullopt},
        {"0 0 ? * *", Kind::dayOfMonth, span(1, 31), true, std::nullopt},
        {"0 0 * * *", Kind::month, span(1, 12), true, std::nullopt},
        {"0 * * * *", Kind::hour, span(0, 23), true, std::nullopt},
        {"0 0 * jan *", Kind::month, {1}, false, std::nullopt},
        {"0 0 * JAN-mar *", Kind::month, {1, 2, 3}, false, std::nullopt},
        {"0 0 * */3 *", Kind::month, {1, 4, 7, 10}, false, 3},
    };
    for (const FieldCase& c : cases) {
        // The expression needs a name of its own, because the field below is a reference into it.
        const CronExpression e = parsed(c.text);
        const CronField& field = fieldOf(e, c.kind);
        EXPECT_EQ(field.kind, c.kind);
        EXPECT_EQ(field.sorted(), c.values) << c.text;
        EXPECT_EQ(field.isWildcard, c.wildcard) << c.text;
        EXPECT_EQ(field.step, c.step) << c.text;
    }
}

TEST(CronToolParse, MacrosSpacingAndSources) {
    for (const std::string_view text : {"@daily", "@DAILY", " @daily ", "@Midnight", "\t@midnight\n"})
        EXPECT_EQ(parsed(text).normalized, "0 0 * * *") << text;
    const std::vector<std::pair<std::string_view, std::string_view>> macros = {
        {"@yearly", "0 0 1 1 *"}, {"@annually", "0 0 1 1 *"}, {"@monthly", "0 0 1 * *"},
        {"@weekly", "0 0 * * 0"}, {"@hourly", "0 * * * *"},
    };
    // Compares whole expressions, so a macro must leave no trace of its own name in the result:
    // @yearly has to equal "0 0 1 1 *" in all that the comparison covers.
    for (const auto& [macro, expansion] : macros) EXPECT_EQ(parsed(macro), parsed(expansion)) << macro;

    // Runs of blanks shrink to one in the normalized text, but the letters keep their case and
    // names are not turned into numbers.
    const CronExpression spaced = parsed("  0   9 * *  mon-fri ");
    EXPECT_EQ(spaced.normalized, "0 9 * * mon-fri");
    EXPECT_EQ(spaced.dayOfWeek.sorted(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(spaced.dayOfWeek.source, "mon-fri");
    EXPECT_EQ(parsed("0\t0\t*\t*\t*").normalized, "0 0 * * *");
    // Unicode white space and line breaks go only at the ends.
    EXPECT_EQ(parsed("\u00A0\u20280 0 * Jan Mon\u3000\r\n").normalized, "0 0 * Jan Mon");

    // A field can be starred without being a wildcard. ?/2 leaves out days, yet it still counts as
    // starred, which decides how the two day fields combine when runs are searched.
    const CronExpression starred = parsed("0 0 ?/2 * *");
    EXPECT_TRUE(starred.dayOfMonth.isStarred());
    EXPECT_FALSE(starred.minute.isStarred());
    EXPECT_EQ(starred.dayOfMonth.step, 2);
}

struct DescribeCase {
    std::string_view text;
    std::string_view sentence;
};

TEST(CronToolDescribe, Sentences) {
    // Neighbouring values form one item before the items are joined with commas and a last "and".
    // Three or more become a range and two stay a pair, so 5,7,8 reads "5 and 7, 8", with 7, 8 as
    // the second item. The words between the day fields follow the matching rule: "and on" when
    // either day is enough, "if it's" when one field is starred and both must hold. That is why
    // *,5, which names every weekday but begins with a star, still gives "if it's". Ordinals
    // ending in 11, 12 or 13 take "th", as in 112th, while 21, 22 and 23 do not.
    const std::vector<DescribeCase> cases = {
        {"* * * * *", "Every minute."},
        {"5 * * * *", "At minute 5 past every hour."},
        {"*/15 * * * *", "Every 15 minutes."},
        {"0 */2 * * *", "At minute 0 past every 2nd hour."},
        {"15,45 * * * *", "At minutes 15 and 45 past every hour."},
        {"0 9-17 * * *", "At minute 0 from 09:00 through 17:59."},
        {"*/15 9-17 * * 1-5", "Every 15 minutes from 09:00 through 17:59 on Monday through Friday."},
        {"@weekly", "At 00:00 on Sunday."},
        {"0 0 1 1 *", "At 00:00 on day-of-month 1 in January."},
        {"0 0 1,15 * *", "At 00:00 on days-of-month 1 and 15."},
        {"0 0 13 * 5", "At 00:00 on day-of-month 13 and on Friday."},
        {"0 0 */2 * 1", "At 00:00 on every 2nd day-of-month if it's Monday."},
        {"0 12 * 6-8 *", "At 12:00 in June through August."},
        {"0 12 * */3 *", "At 12:00 in every 3rd month."},
        {"*/100 * * * *", "Every 100 minutes."},
        {"30 8 * * *", "At 08:30."},
        {"0 9,12,18 * * *", "At 09:00, 12:00 and 18:00."},
        {"0 0,2,4,6,8,10,12 * * *", "At minute 0 past hours 0, 2, 4, 6, 8, 10 and 12."},
        {"0,1,2,3,10,11,20 * * * *", "At minutes 0\u20133, 10, 11 and 20 past every hour."},
        {"5,7,8 * * * *", "At minutes 5 and 7, 8 past every hour."},
        {"0,30 1,2,3,10 * * *", "At minutes 0 and 30 past hours 1\u20133 and 10."},
        {"* 5 * * *", "Every minute past hour 5."},
        {"*/10 */3 * * *", "Every 10 minutes past every 3rd hour."},
        {"* */1 * * *", "Every minute."},
        {"0 0 * * 1,3,5", "At 00:00 on Monday, Wednesday and Friday."},
        {"0 0 * * 5-0", "At 00:00 on Sunday, Friday and Saturday."},
        {"0 0 * * */2", "At 00:00 on every 2nd day-of-week."},
        {"0 0 ? * 1", "At 00:00 on Monday."},
        {"0 0 1-5 * *", "At 00:00 on days-of-month 1\u20135."},
        {"0 0 1 1,6 *", "At 00:00 on day-of-month 1 in January and June."},
        {"0 0 13 * *,5", "At 00:00 on day-of-month 13 if it's Sunday through Saturday."},
        // Ordinals of steps.
        {"0 0 */3 * *", "At 00:00 on every 3rd day-of-month."},
        {"0 */11 * * *", "At minute 0 past every 11th hour."},
        {"0 */12 * * *", "At minute 0 past every 12th hour."},
        {"0 */13 * * *", "At minute 0 past every 13th hour."},
        {"0 */21 * * *", "At minute 0 past every 21st hour."},
        {"0 */22 * * *", "At minute 0 past every 22nd hour."},
        {"0 */23 * * *", "At minute 0 past every 23rd hour."},
        {"0 0 */112 * *", "At 00:00 on every 112th day-of-month."},
        {"0 0 * */4 *", "At 00:00 in every 4th month."},
    };
    for (const DescribeCase& c : cases) {
        const Expected<std::string, CronError> sentence = CronTool::describe(c.text);
        ASSERT_TRUE(sentence.has_value()) << c.text;
        EXPECT_EQ(*sentence, c.sentence) << c.text;
    }
    EXPECT_EQ(CronTool::describe(std::string_view("@reboot")).error(), CronError{CronError::WrongFieldCount{1}});
}

// Unwraps nextRuns for texts that must parse. An empty list from here can mean no runs or a failed
// parse, but the failed parse has then already been recorded with its text.
std::vector<sys_seconds> runs(std::string_view text, sys_seconds after, int count,
                              const TimeZone& zone = TimeZone::utc()) {
    Expected<std::vector<sys_seconds>, CronError> result = CronTool::nextRuns(text, after, count, zone);
    EXPECT_TRUE(result.has_value()) << text;
    return result ? *result : std::vector<sys_seconds>{};
}

TEST(CronToolNextRuns, InUTC) {
    const sys_seconds start = utcAt(2024, 9, 1, 0, 0);  // a Sunday
    EXPECT_TRUE(runs("* * * * *", start, 0).empty());
    EXPECT_TRUE(runs("* * * * *", start, -1).empty());
    // A run exactly at `after` is not returned.
    EXPECT_EQ(runs("*/15 * * * *", start, 3),
              (std::vector{utcAt(2024, 9, 1, 0, 15), utcAt(2024, 9, 1, 0, 30), utcAt(2024, 9, 1, 0, 45)}));
    // This is 00:14:59.5. The next run is half a second away, so rounding the start up to 00:15
    // would make it equal to the run and wrongly skip to 00:30.
    const auto afterWithFraction = system_clock::time_point(utcAt(2024, 9, 1, 0, 14)) + milliseconds{59'500};
    EXPECT_EQ(CronTool::nextRuns("*/15 * * * *", afterWithFraction, 1, TimeZone::utc()).value(),
              std::vector{utcAt(2024, 9, 1, 0, 15)});
    // Either the 13th or a Friday.
    EXPECT_EQ(runs("0 0 13 * 5", start, 6),
              (std::vector{utcAt(2024, 9, 6, 0, 0), utcAt(2024, 9, 13, 0, 0), utcAt(2024, 9, 20, 0, 0),
                           utcAt(2024, 9, 27, 0, 0), utcAt(2024, 10, 4, 0, 0), utcAt(2024, 10, 11, 0, 0)}));
    // The seventh run comes from the day-of-month field alone, as 13 October 2024 is a Sunday.
    EXPECT_EQ(runs("0 0 13 * 5", start, 7).back(), utcAt(2024, 10, 13, 0, 0));
    // A starred day field asks for both.
    EXPECT_EQ(runs("0 0 ? * 1", start, 3),
              (std::vector{utcAt(2024, 9, 2, 0, 0), utcAt(2024, 9, 9, 0, 0), utcAt(2024, 9, 16, 0, 0)}));
    EXPECT_EQ(runs("0 0 */10 * 1", start, 2), (std::vector{utcAt(2024, 10, 21, 0, 0), utcAt(2024, 11, 11, 0, 0)}));
    EXPECT_EQ(runs("0 9,17 * * *", utcAt(2024, 9, 1, 12, 0), 3),
              (std::vector{utcAt(2024, 9, 1, 17, 0), utcAt(2024, 9, 2, 9, 0), utcAt(2024, 9, 2, 17, 0)}));
    // The start lies after 29 February 2024, so the search has to cross more than three years
    // without a match before 2028.
    EXPECT_EQ(runs("0 0 29 2 *", start, 2), (std::vector{utcAt(2028, 2, 29, 0, 0), utcAt(2032, 2, 29, 0, 0)}));
}

TEST(CronToolNextRuns, TheSearchWindowEnds) {
    // A schedule that can never match must end with an empty list and no error. The first has a
    // day that February lacks, the second parses to an empty set of weekdays.
    EXPECT_TRUE(runs("0 0 31 2 *", utcAt(2024, 1, 1, 0, 0), 5).empty());
    EXPECT_TRUE(runs("0 0 * * 7/2", utcAt(2024, 1, 1, 0, 0), 5).empty());
    // 10,980 days from 1 January 2000 reach into January 2030, not 2031.
    const std::vector<sys_seconds> yearly = runs("@yearly", utcAt(2000, 1, 1, 0, 0), 100);
    // 1 January 2000 is the start itself and is left out, so the runs are those of 2001 to 2030.
    // The 30 years to 1 January 2030 take 10,958 days, which leaves 22 days of the window. The
    // size is asserted first because front() and back() need a list that is not empty.
    ASSERT_EQ(yearly.size(), 30u);
    EXPECT_EQ(yearly.front(), utcAt(2001, 1, 1, 0, 0));
    EXPECT_EQ(yearly.back(), utcAt(2030, 1, 1, 0, 0));
}

TEST(CronToolNextRuns, DaylightSavingChanges) {
    // The expected UTC times show the offset change. In March 02:30 is 07:30 UTC before the change
    // and 06:30 after it. In November the first 01:30 is 05:30 UTC; the second, an hour later,
    // must not appear.
    const std::optional<TimeZone> newYork = TimeZone::named("America/New_York");
    ASSERT_TRUE(newYork.has_value());
    // 02:30 does not exist on 14 March 2021.
    EXPECT_EQ(runs("30 2 * * *", utcAt(2021, 3, 12, 12, 0), 3, *newYork),
              (std::vector{utcAt(2021, 3, 13, 7, 30), utcAt(2021, 3, 15, 6, 30), utcAt(2021, 3, 16, 6, 30)}));
    // 01:30 happens twice on 7 November 2021 and runs once.
    EXPECT_EQ(runs("30 1 * * *", utcAt(2021, 11, 6, 12, 0), 2, *newYork),
              (std::vector{utcAt(2021, 11, 7, 5, 30), utcAt(2021, 11, 8, 6, 30)}));
    // The search starts on the zone's day: 01:00 UTC is still the evening before in New York.
    EXPECT_EQ(runs("0 22 * * *", utcAt(2021, 6, 2, 1, 0), 1, *newYork), std::vector{utcAt(2021, 6, 2, 2, 0)});

    // Noon on 29 December is 22:00 UTC at ten hours behind, and noon on 31 December is 22:00 UTC
    // on the 30th at fourteen hours ahead. The skipped local day therefore leaves no gap in UTC.
    const std::optional<TimeZone> apia = TimeZone::named("Pacific/Apia");
    ASSERT_TRUE(apia.has_value());
    // Samoa has no 30 December 2011.
    EXPECT_EQ(runs("0 12 * * *", utcAt(2011, 12, 28, 0, 0), 3, *apia),
              (std::vector{utcAt(2011, 12, 28, 22, 0), utcAt(2011, 12, 29, 22, 0), utcAt(2011, 12, 30, 22, 0)}));
    // With that date missing in 2011, the next 30 December is a year later, and its noon falls on
    // the 29th in UTC.
    EXPECT_EQ(runs("0 12 30 12 *", utcAt(2011, 12, 1, 0, 0), 1, *apia), std::vector{utcAt(2012, 12, 29, 22, 0)});
}

TEST(CronToolNextRuns, TextFormReportsParseErrors) {
    // The current time does no harm to repeatability here, because the text fails to parse
    // whatever the start is.
    const auto result = CronTool::nextRuns("0 0 * * 8", system_clock::now(), 3, TimeZone::utc());
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().description(), "Day-of-week value 8 is outside 0\u20137.");
}

TEST(CronToolLooksLikeCron, Recognition) {
    // The length is 5 + 107 + 5 = 117, so three trailing blanks bring it to exactly 120, the
    // longest text accepted below. The assertion guards this sum against an edit of the literal.
    const std::string longButValid = "*/5 *" + std::string(107, ' ') + "* * *";
    ASSERT_EQ(longButValid.size(), 117u);
    // The recognition is stricter than parsing. A text of plain numbers is turned down, since any
    // five numbers could look like that, and so is a second line, while a line break at the end is
    // allowed. A cron mark alone is not enough either: 0-70 has one but its value is out of range.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"*/5 * * * *", true},
        {"0 9 * * MON", true},
        {"@hourly", true},
        {" @DAILY\n", true},
        {"0 0 * * *\n", true},
        {"1 2 3 4 5", false},  // no cron mark and no letter
        {"0 0 ? 1 1", false},  // "?" is not a mark looked for, although it parses
        {"hello world foo bar baz", false},
        {"0-70 * * * *", false},
        {"*/5 * * * *\n0 0 * * *", false},
        {"", false},
        {"@reboot", false},
        {longButValid + "   ", true},
        {"*/5 *" + std::string(110, ' ') + "* * *", true},   // 120 characters
        {"*/5 *" + std::string(111, ' ') + "* * *", false},  // 121 characters
        // Characters, not bytes ("ſ" upper-cases to "S", so "ſun" is Sunday).
        {"0 0" + std::string(110, ' ') + "* * \u017Fun", true},   // 120 characters, 121 bytes
        {"0 0" + std::string(111, ' ') + "* * \u017Fun", false},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(CronTool::looksLikeCron(text), expected) << text;
}

}  // namespace
}  // namespace tinkerdesk
