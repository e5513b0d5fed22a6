#include "TinkerdeskKit/Support/ISO8601Date.h"

#include <gtest/gtest.h>

#include <string>

namespace tinkerdesk {
namespace {

using namespace std::chrono;

TEST(ISO8601Date, FormatsUTCToTheSecond) {
    const struct {
        system_clock::time_point date;
        std::string_view text;
    } cases[] = {
        {system_clock::time_point(seconds{1'767'225'600}), "2026-01-01T00:00:00Z"},
        {system_clock::time_point(seconds{0}), "1970-01-01T00:00:00Z"},
        {system_clock::time_point(seconds{951'782'400}), "2000-02-29T00:00:00Z"},
        {system_clock::time_point(seconds{1'767'225'599} + milliseconds{999}), "2025-12-31T23:59:59Z"},
        // Fractions are dropped towards the past, also before 1970.
        {system_clock::time_point(milliseconds{-1}), "1969-12-31T23:59:59Z"},
    };
    for (const auto& c : cases) EXPECT_EQ(ISO8601Date::format(c.date), c.text);
}

TEST(ISO8601Date, ParsesInternetDateTimes) {
    const struct {
        std::string_view text;
        std::optional<std::int64_t> seconds;
    } cases[] = {
        {"2026-01-01T00:00:00Z", 1'767'225'600},
        {"2026-01-01T01:00:00+01:00", 1'767'225'600},
        {"2025-12-31T19:30:00-04:30", 1'767'225'600},
        {"1969-12-31T23:59:59Z", -1},
        {"2000-02-29T12:00:00Z", 951'825'600},
        {"2026-01-01T00:00:00.5Z", std::nullopt},  // fractions are refused
        {"2026-01-01T00:00:00.000Z", std::nullopt},
        {"2026-01-01T00:00:00", std::nullopt},  // no zone
        {"2026-01-01 00:00:00Z", std::nullopt},
        {"2026-01-01t00:00:00z", std::nullopt},
        {" 2026-01-01T00:00:00Z", std::nullopt},
        {"2026-01-01T00:00:00+0100", std::nullopt},
        {"2026-02-29T00:00:00Z", std::nullopt},  // not a leap year
        {"2026-13-01T00:00:00Z", std::nullopt},
        {"2026-01-01T24:00:00Z", std::nullopt},
        {"2026-01-01T00:60:00Z", std::nullopt},
        {"2026-01-01T00:00:60Z", std::nullopt},
        {"2026-01-01T00:00:00+24:00", std::nullopt},
        {"2026-1-01T00:00:00Z", std::nullopt},
        {"+026-01-01T00:00:00Z", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        const auto parsed = ISO8601Date::parse(c.text);
        ASSERT_EQ(parsed.has_value(), c.seconds.has_value());
        if (parsed) {
            EXPECT_EQ(parsed->time_since_epoch().count(), *c.seconds);
        }
    }
}

TEST(ISO8601Date, FormattedDatesReadBack) {
    for (const std::int64_t s : {std::int64_t{-2'208'988'800}, std::int64_t{0}, std::int64_t{1'767'225'600},
                                 std::int64_t{4'102'444'799}}) {
        const auto text = ISO8601Date::format(system_clock::time_point(seconds{s}));
        EXPECT_EQ(ISO8601Date::parse(text), sys_seconds{seconds{s}}) << text;
    }
}

}  // namespace
}  // namespace tinkerdesk
