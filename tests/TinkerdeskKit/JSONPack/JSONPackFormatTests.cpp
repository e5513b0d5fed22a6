/*
 * Pins the string formats of JSONPack with tables of input and expected result. Four things are
 * checked: the names and their order, the format detected from a text alone, the check of a text
 * against a format already chosen, and the UTC text for a count of seconds. Detection and matching
 * need separate tables because one is not the inverse of the other: a text can match a format that
 * detection never reports for it. The loops put the failing input into the message, since all rows
 * share one line of code.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "TinkerdeskKit/JSONPack/JSONPackFormat.h"

namespace tinkerdesk {
namespace {

using F = JSONPackFormat;

TEST(JSONPackFormatTests, RawValuesRoundTripInOrder) {
    const std::vector<std::string_view> names = {"date-time", "date", "time", "email", "uri",
                                                 "uuid",      "ipv4", "ipv6", "hostname"};
    // Stops the test on a mismatch, because the loop uses one index for both lists and would read
    // past the end of the shorter one.
    ASSERT_EQ(allJSONPackFormats.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(rawValue(allJSONPackFormats[i]), names[i]);
        EXPECT_EQ(jsonPackFormat(names[i]), allJSONPackFormats[i]);
    }
    // Lookup by name is exact: neither other letter case nor a trailing blank is forgiven.
    EXPECT_EQ(jsonPackFormat("Date-Time"), std::nullopt);
    EXPECT_EQ(jsonPackFormat("ipv6 "), std::nullopt);
}

TEST(JSONPackFormatTests, Detect) {
    struct Case {
        std::string text;
        std::optional<F> format;
    };
    const std::vector<Case> cases = {
        {"2026-03-01", F::date},
        {"2026-03-01T09:30:00Z", F::dateTime},
        {"2026-03-01t09:30:00.123+05:30", F::dateTime},
        {"2026-03-01 09:30:00", std::nullopt},  // no zone, and nothing else is tried
        {"2026-13-01", std::nullopt},
        {"550e8400-e29b-41d4-a716-446655440000", F::uuid},
        {"550E8400-E29B-41D4-A716-446655440000", F::uuid},
        {"550e8400-e29b-41d4-a716-44665544000g", std::nullopt},
        {"192.168.0.1", F::ipv4},
        {"256.1.1.1", std::nullopt},
        {"1.2.3", std::nullopt},
        {"01.2.3.4", std::nullopt},
        {"::1", F::ipv6},
        {"2001:db8::8a2e:370:7334", F::ipv6},
        {"12:30:00", F::time},
        {"09:30", std::nullopt},  // under eight bytes
        {"https://example.com/a?b=c", F::uri},
        {"urn:example:x", std::nullopt},  // a uri, but only "://" is detected
        {"ada@example.com", F::email},
        {"ada@localhost", std::nullopt},
        {"http://user@example.com", std::nullopt},  // "@" decides, and it is no email
        {"example.com", std::nullopt},              // hostnames are never detected
        {"hello world", std::nullopt},
        {"ab", std::nullopt},
        {std::string(513, 'a'), std::nullopt},
        {"plain", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(JSONPackFormats::detect(c.text), c.format) << c.text;

    // Both texts give no format in the table above, yet they match once uri is asked for by name.
    EXPECT_TRUE(JSONPackFormats::matches(F::uri, "urn:example:x"));
    EXPECT_TRUE(JSONPackFormats::matches(F::uri, "http://user@example.com"));
}

TEST(JSONPackFormatTests, MatchesIPv6) {
    struct Case {
        std::string text;
        bool valid;
    };
    // "::" has to stand for at least one group, so seven groups plus "::" pass while eight plus
    // "::" fail. A group holds at most four digits even when the extra ones are zeros, and a
    // single colon at the end is not a "::".
    const std::vector<Case> cases = {
        {"1:2:3:4:5:6:7:8", true},
        {"1:2:3:4:5:6:7:8:9", false},
        {"1:2:3:4:5:6:7", false},
        {"1:2:3:4:5:6:7::", true},
        {"1:2:3:4:5:6:7:8::", false},
        {"12345::1", false},
        {"::ffff:1.2.3.4", false},
        {"::", true},
        {":::", false},
        {"1::2::3", false},
        {"fe80::1%eth0", false},
        {"ABCD:ef01::", true},
        {"\uFF11::\uFF41", true},  // fullwidth digits count as hex digits
        {"1:2", false},
        {"1:2:3:4:5:6:7:", false},
        {"abcd", false},  // no colon
        {"0000:0000:0000:0000:0000:0000:0000:00001", false},
        {std::string(200, ':'), false},
    };
    for (const Case& c : cases) EXPECT_EQ(JSONPackFormats::matches(F::ipv6, c.text), c.valid) << c.text;
}

TEST(JSONPackFormatTests, MatchesPatterns) {
    struct Case {
        F format;
        std::string text;
        bool valid;
    };
    // The ranges are those of the fields alone: second 60 passes but hour 24 does not, and a zone
    // offset may leave out its colon.
    const std::vector<Case> cases = {
        {F::date, "2026-02-31", true},  // month lengths are not checked
        {F::date, "2026-03-01\n", true},  // "$" also before one final line break
        {F::date, "2026-03-01\n\n", false},
        {F::date, "\u0662\u0660\u0662\u0666-03-01", true},  // any decimal digit
        {F::dateTime, "2026-03-01T23:59:60z", true},
        {F::dateTime, "2026-03-01T24:00:00Z", false},
        {F::dateTime, "2026-03-01T09:30:00+0530", true},
        {F::time, "09:30:00", true},
        {F::time, "09:30", false},
        {F::email, "first.last+tag@mail.example.org", true},
        {F::email, "a@b", false},
        {F::email, "a@-b.com", false},
        {F::uri, "mailto:ada@example.com", true},
        {F::uri, "1http://x", false},
        {F::uri, "http:// x", false},
        {F::uuid, "00000000-0000-0000-0000-000000000000", true},
        {F::ipv4, "0.0.0.0", true},
        {F::ipv4, "1.2.3.04", false},
        {F::hostname, "localhost", true},
        {F::hostname, "a-b.example", true},
        {F::hostname, "-a.example", false},
        {F::hostname, std::string(254, 'a'), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JSONPackFormats::matches(c.format, c.text), c.valid) << rawValue(c.format) << ": " << c.text;
}

TEST(JSONPackFormatTests, DateTimeText) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    // Negative counts must round down to the earlier day, so -1 is the last second of 1969 and not
    // a time on day zero. In the last row 366 days before 1970-01-01 is 1968-12-31, and the added
    // 3661 seconds are one hour, one minute and one second. Years 1 and 9999 are the ends of what
    // four digits can write.
    const std::vector<Case> cases = {
        {0, "1970-01-01T00:00:00Z"},
        {1'793'491'200, "2026-11-01T00:00:00Z"},
        {-1, "1969-12-31T23:59:59Z"},
        {951'782'400, "2000-02-29T00:00:00Z"},
        {951'868'799, "2000-02-29T23:59:59Z"},
        {-62'135'596'800, "0001-01-01T00:00:00Z"},
        {253'402'300'799, "9999-12-31T23:59:59Z"},
        {-86'400 * 366 + 3'661, "1968-12-31T01:01:01Z"},
    };
    for (const Case& c : cases) EXPECT_EQ(JSONPackFormats::dateTimeText(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace tinkerdesk
