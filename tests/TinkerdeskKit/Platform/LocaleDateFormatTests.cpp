// The locale's medium date and time pattern, and dates written with it in
// a given zone.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "TinkerdeskKit/Platform/LocaleDateFormat.h"
#include "TinkerdeskKit/Platform/TimeZone.h"

namespace tinkerdesk {
namespace {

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
        const std::string pattern = LocaleDateFormat::mediumDateTimePattern(c.locale);
        ASSERT_FALSE(pattern.empty()) << c.locale;
        const LocaleDateFormat format(pattern, c.locale, *zone);
        EXPECT_EQ(plainSpaces(format.format(std::chrono::sys_seconds(std::chrono::seconds(1516239022)))), c.text)
            << c.locale << " " << pattern;
    }
}

}  // namespace
}  // namespace tinkerdesk
