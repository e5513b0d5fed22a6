// Dates in the locale's styles from seconds in a double, and the range
// beyond which they are never converted.

#include "TinkerdeskKit/Platform/LocaleDateStyle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace tinkerdesk {
namespace {

using Length = LocaleDateStyle::Length;

// The accepted span fits a 64-bit count of nanoseconds, about 9.22e9 seconds either side of 1970,
// so 9.2e9 passes and 9.3e9 does not. NaN is listed because it compares false with both bounds.
TEST(LocaleDateStyle, InstantsBeyondTheClockGiveNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double seconds;
        bool inRange;
    } cases[] = {
        {0, true},          {1.5e9, true},     {-1.5e9, true},  {9.2e9, true},   {-9.2e9, true},
        {9.3e9, false},     {-9.3e9, false},   {1e300, false},  {-1e300, false}, {nan, false},
        {inf, false},       {-inf, false},
    };
    LocaleDateStyle style(Length::abbreviated, Length::shortened);
    for (const auto& c : cases) {
        // The predicate, the conversion and the formatter must agree on each case, so a caller may
        // ask any one of them first.
        EXPECT_EQ(LocaleDateStyle::inRange(c.seconds), c.inRange) << c.seconds;
        EXPECT_EQ(LocaleDateStyle::timePoint(c.seconds).has_value(), c.inRange) << c.seconds;
        EXPECT_EQ(style.format(c.seconds, "en_US", TimeZone::utc()).has_value(), c.inRange) << c.seconds;
    }
}

TEST(LocaleDateStyle, WritesTheLocalesStyleInTheZoneAndFollowsChanges) {
    LocaleDateStyle style(Length::abbreviated, Length::abbreviated);
    const TimeZone berlin = *TimeZone::named("Europe/Berlin");
    // 18 January 2018, 01:30:22.7 UTC: fractions are dropped, not rounded.
    const double instant = 1516239022.7;
    // Berlin is one hour ahead of UTC in January, so 01:30:22 UTC reads 02:30:22.
    EXPECT_EQ(style.format(instant, "de_DE", berlin), "18.01.2018, 02:30:22");
    EXPECT_EQ(style.format(instant, "de_DE", TimeZone::utc()), "18.01.2018, 01:30:22");
    const std::optional<std::string> english = style.format(instant, "en_US", TimeZone::utc());
    ASSERT_TRUE(english);
    // Only the start is compared, which leaves the space and the AM mark after the seconds free to
    // differ between ICU releases.
    EXPECT_EQ(english->rfind("Jan 18, 2018, 1:30:22", 0), 0u) << *english;
    // Just before 1970 is the last second of 1969.
    EXPECT_EQ(style.format(-0.5, "de_DE", TimeZone::utc()), "31.12.1969, 23:59:59");
}

TEST(LocaleDateStyle, TimePointKeepsTheFraction) {
    const auto point = LocaleDateStyle::timePoint(-1.25);
    ASSERT_TRUE(point);
    // Cutting to whole seconds would give -1000 or -2000 here instead of -1250.
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(point->time_since_epoch()).count(), -1250);
}

}  // namespace
}  // namespace tinkerdesk
