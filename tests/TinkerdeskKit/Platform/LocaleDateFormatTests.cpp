// The locale's own date and time patterns, and dates written with them in
// a given zone.

#include "TinkerdeskKit/Platform/LocaleDateFormat.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "TinkerdeskKit/Platform/TimeZone.h"

namespace tinkerdesk {
namespace {

using Length = LocaleDateFormat::Length;

// The locale's own patterns, written through the locale's formatter. Only
// the parts every ICU of recent years agrees on are pinned: the space before
// "AM" has changed from a plain to a narrow no-break space over versions.
TEST(LocaleDateFormat, StylePatternsAreTheLocalesOwn) {
    const struct {
        Length date;
        Length time;
        const char* locale;
        const char* starts;  // of the pattern
        const char* written;  // 1 January 2025 00:00:00 UTC, in UTC, starts so
    } cases[] = {
        {Length::abbreviated, Length::shortened, "en_US", "MMM d, y, h:mm", "Jan 1, 2025, 12:00"},
        {Length::abbreviated, Length::abbreviated, "en_US", "MMM d, y, h:mm:ss", "Jan 1, 2025, 12:00:00"},
        {Length::abbreviated, Length::shortened, "de_DE", "dd.MM.y, HH:mm", "01.01.2025, 00:00"},
        {Length::abbreviated, Length::none, "fr_FR", "d MMM y", "1 janv. 2025"},
        {Length::none, Length::shortened, "de_DE", "HH:mm", "00:00"},
    };
    const auto newYear = std::chrono::sys_seconds(std::chrono::seconds(1735689600));
    for (const auto& c : cases) {
        const std::string pattern = LocaleDateFormat::stylePattern(c.date, c.time, c.locale);
        EXPECT_EQ(pattern.rfind(c.starts, 0), 0u) << c.locale << ": " << pattern;
        const LocaleDateFormat format(pattern, c.locale, TimeZone::utc());
        EXPECT_EQ(format.format(newYear).rfind(c.written, 0), 0u) << c.locale << ": " << format.format(newYear);
    }
    EXPECT_EQ(LocaleDateFormat::stylePattern(Length::none, Length::none, "en_US"), "");
}

// ICU writes a narrow no-break space before the day period in some locales.
std::string plainSpaces(std::string text) {
    const std::string narrow = "\u202F";
    for (std::size_t at; (at = text.find(narrow)) != std::string::npos;) text.replace(at, narrow.size(), " ");
    return text;
}

TEST(LocaleDateFormat, MediumDateAndTimeInTheLocalesOwnPattern) {
    const struct {
        const char* locale;
        const char* zone;
        const char* text;
    } cases[] = {
        {"en_US", "America/New_York", "Jan 17, 2018, 8:30:22 PM"},
        {"en_US", "UTC", "Jan 18, 2018, 1:30:22 AM"},
        {"de_DE", "Europe/Berlin", "18.01.2018, 02:30:22"},
        {"en_GB", "Europe/London", "18 Jan 2018, 01:30:22"},
    };
    for (const auto& c : cases) {
        const auto zone = TimeZone::named(c.zone);
        ASSERT_TRUE(zone) << c.zone;
        const std::string pattern = LocaleDateFormat::stylePattern(Length::abbreviated, Length::abbreviated, c.locale);
        ASSERT_FALSE(pattern.empty()) << c.locale;
        const LocaleDateFormat format(pattern, c.locale, *zone);
        EXPECT_EQ(plainSpaces(format.format(std::chrono::sys_seconds(std::chrono::seconds(1516239022)))), c.text)
            << c.locale << " " << pattern;
    }
}

}  // namespace
}  // namespace tinkerdesk
