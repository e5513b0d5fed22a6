/*
 * Checks the conversion of epoch seconds to ISO 8601 text and back. todate and fromdate are first
 * tested separately, with their accepted ranges and error texts, then chained to show that the
 * round trip returns the floored seconds.
 */
#include <gtest/gtest.h>

#include "JQTestSupport.h"

namespace tinkerdesk::test {
namespace {

TEST(JQBuiltinsDates, ToDate) {
    // Seconds are floored, not cut toward zero, so -0.5 becomes -1 and lands on the last second of
    // 1969. Years beyond 9999 get a fifth digit. Year 0000 exists and comes before 0001, with
    // negative years before it. The magnitude must stay below 1e13.
    expectCases({
        {"todate", "0", "\"1970-01-01T00:00:00Z\""},
        {"todate", "1425599507", "\"2015-03-05T23:51:47Z\""},
        {"todateiso8601", "1425599507", "\"2015-03-05T23:51:47Z\""},
        {"todate", "1.9", "\"1970-01-01T00:00:01Z\""},
        {"todate", "-0.5", "\"1969-12-31T23:59:59Z\""},
        {"todate", "951825600", "\"2000-02-29T12:00:00Z\""},
        {"todate", "253402300799", "\"9999-12-31T23:59:59Z\""},
        {"todate", "253402300800", "\"10000-01-01T00:00:00Z\""},
        {"todate", "-62135596800", "\"0001-01-01T00:00:00Z\""},
        {"todate", "-62135596801", "\"0000-12-31T23:59:59Z\""},
        {"todate", "-62198755200", "\"-0001-01-01T00:00:00Z\""},
        {"todate", "1e13", "error: number (1e13) is out of range for a date"},
        {"todate", "-1e13", "error: number (-1e13) is out of range for a date"},
        {"todate", "1e400", "error: number (1e400) is out of range for a date"},
        {"todate", "\"x\"", "error: string (\"x\") strftime/1 requires parsed datetime inputs"},
        {"todate", "null", "error: null (null) strftime/1 requires parsed datetime inputs"},
    });
}

TEST(JQBuiltinsDates, FromDate) {
    // Begins with the closing quote of the date. The message names the Z format even though
    // numeric offsets are accepted too.
    const std::string_view unmatched = "\" does not match format \"%Y-%m-%dT%H:%M:%SZ\"";
    const auto refused = [&](std::string_view text) { return "error: date \"" + std::string(text) + std::string(unmatched); };
    // Offsets are subtracted to reach UTC: 00:51:47+01:00 and 18:21:47-05:30 both mean 23:51:47Z
    // on March 5.
    expectCases({
        {"fromdate", "\"2015-03-05T23:51:47Z\"", "1425599507"},
        {"fromdateiso8601", "\"2015-03-05T23:51:47Z\"", "1425599507"},
        {"fromdate", "\"2015-03-06T00:51:47+01:00\"", "1425599507"},
        {"fromdate", "\"2015-03-05T18:21:47-05:30\"", "1425599507"},
        {"fromdate", "\"2016-02-29T00:00:00Z\"", "1456704000"},
        {"fromdate", "\"1969-12-31T23:59:59Z\"", "-1"},
        {"fromdate", "\"10000-01-01T00:00:00Z\"", "253402300800"},
        {"fromdate", "\"-0001-01-01T00:00:00Z\"", "-62198755200"},
        {"fromdate", "5", "error: number (5) cannot be parsed as a date"},
    });
    // These are near misses of the accepted form, among them a fraction, a missing zone, February
    // 29 in a common year, hour 24, second 60, outer spaces, lower-case letters and an offset
    // without its colon. None is repaired or rolled over into a valid date.
    for (const std::string_view text :
         {"2015-03-05", "2015-03-05T23:51:47.123Z", "2015-03-05T23:51:47", "2015-02-29T00:00:00Z",
          "2015-13-01T00:00:00Z", "2015-03-05T24:00:00Z", "2015-03-05T23:60:00Z", "2015-03-05T23:59:60Z",
          " 2015-03-05T23:51:47Z", "2015-03-05T23:51:47Z ", "2015-03-05t23:51:47z", "2015-03-05T23:51:47+0100",
          "2015-03-05T23:51:47+24:00", "15-03-05T23:51:47Z", "2015-3-05T23:51:47Z", ""}) {
        // The program needs its input as JSON, so the text is quoted here, while the error message
        // contains it unquoted.
        const std::string input = JSONTool::quote(text);
        EXPECT_EQ(jq("fromdate", input), refused(text)) << text;
    }
}

TEST(JQBuiltinsDates, FormattedDatesReadBackAsTheFlooredSeconds) {
    // The first row samples about two thousand values across the accepted range and counts those
    // that don't survive, so 0 means none failed. In the second, -9999999999999.5 is accepted
    // although it floors to -1e13, which is itself refused as input: the range check applies
    // before flooring.
    expectCases({
        {"[range(-1e13 + 1; 1e13; 9876543210.123) | select((todate | fromdate) != floor)] | length", "null", "0"},
        {"map(todate | fromdate) == map(floor)", "[-9999999999999.5, -62167219200, -1, 0, 0.5, 9999999999999.9]",
         "true"},
    });
}

}  // namespace
}  // namespace tinkerdesk::test
