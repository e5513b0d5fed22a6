/*
 * Checks how a span between two instants is worded, such as "3 days ago". The span is first
 * reduced to a count of one unit by its elapsed length, and the count and unit are then put into
 * the locale's words. The named style may replace a count with a word such as "yesterday", while
 * the numeric style keeps the count. The reference instant is passed in, so results do not depend
 * on the clock.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "TinkerdeskKit/Platform/RelativeDateFormat.h"

namespace tinkerdesk {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;
using Unit = RelativeDateFormat::Unit;

// A fixed instant keeps the expectations the same whenever the tests run.
const Clock::time_point now = Clock::time_point(std::chrono::seconds(1'800'000'000));

TEST(RelativeDateFormat, TheLargestWholeUnitCountedTowardZero) {
    struct Case {
        // Added to now, so negative offsets lie in the past.
        std::chrono::seconds offset;
        RelativeDateFormat::Distance distance;
    };
    // A month counts as 30 days and a year as 365, whatever the calendar says. So 29 days are 4
    // whole weeks, 364 days are 12 months and not yet a year, and 800 days are 2 years with the
    // remainder dropped.
    const Case cases[] = {
        {0s, {0, Unit::second}},
        {-59s, {-59, Unit::second}},
        {-60s, {-1, Unit::minute}},
        {-(1h + 59min), {-1, Unit::hour}},
        {-23h, {-23, Unit::hour}},
        {-24h, {-1, Unit::day}},
        {-(6 * 24h + 23h), {-6, Unit::day}},
        {-(7 * 24h), {-1, Unit::week}},
        {-(29 * 24h), {-4, Unit::week}},
        {-(30 * 24h), {-1, Unit::month}},
        {-(364 * 24h), {-12, Unit::month}},
        {-(365 * 24h), {-1, Unit::year}},
        {-(800 * 24h), {-2, Unit::year}},
        {90s, {1, Unit::minute}},
        {3h, {3, Unit::hour}},
    };
    for (const Case& c : cases) EXPECT_EQ(RelativeDateFormat::distance(now + c.offset, now), c.distance) << c.offset.count();
}

// ICU's English words, named where the locale has a name.
TEST(RelativeDateFormat, EnglishTextsAreNamedWhereTheLocaleHasANameAndWideElsewhere) {
    const RelativeDateFormat format("en_US");
    struct Case {
        std::chrono::seconds offset;
        const char* text;
    };
    // A name is used only where English has one for that count: one week back is "last week", but
    // two weeks are counted. The names follow elapsed time, so 400 days, a distance of one year,
    // read "last year".
    const Case cases[] = {
        {0s, "now"},
        {-1s, "1 second ago"},
        {-45s, "45 seconds ago"},
        {-5min, "5 minutes ago"},
        {-1h, "1 hour ago"},
        {-24h, "yesterday"},
        {-(3 * 24h), "3 days ago"},
        {-(7 * 24h), "last week"},
        {-(14 * 24h), "2 weeks ago"},
        {-(30 * 24h), "last month"},
        {-(400 * 24h), "last year"},
        {2h, "in 2 hours"},
        {24h, "tomorrow"},
    };
    for (const Case& c : cases) EXPECT_EQ(format.format(now + c.offset, now), c.text) << c.offset.count();
}

// The C locale of a bare session speaks English, in the singular too.
TEST(RelativeDateFormat, TheCLocaleIsEnglish) {
    // These names, the empty one included, carry no language, so English has to be chosen for
    // them.
    for (const char* locale : {"C", "C.UTF-8", "POSIX", ""}) {
        const RelativeDateFormat format(locale);
        EXPECT_EQ(format.format(now - 1s, now), "1 second ago") << locale;
        EXPECT_EQ(format.format(now - 2min, now), "2 minutes ago") << locale;
    }
}

TEST(RelativeDateFormat, OtherLocalesUseTheirOwnWords) {
    // The same 24 hours that read "yesterday" in English.
    EXPECT_EQ(RelativeDateFormat("de_DE").format(now - 24h, now), "gestern");
    EXPECT_EQ(RelativeDateFormat("de_DE").locale(), "de_DE");
}

// The numeric style never names a day or a week: the same distances as
// counts.
TEST(RelativeDateFormat, NumericStyleAlwaysCounts) {
    const RelativeDateFormat format("en_US", RelativeDateFormat::Style::numeric);
    EXPECT_EQ(format.style(), RelativeDateFormat::Style::numeric);
    struct Case {
        std::chrono::seconds offset;
        const char* text;
    };
    // Offsets such as 24 hours and 7 days also stand in the named table above, where they read
    // "yesterday" and "last week"; only the style differs.
    const Case cases[] = {
        {-24h, "1 day ago"},
        {24h, "in 1 day"},
        {-(7 * 24h), "1 week ago"},
        {-(400 * 24h), "1 year ago"},
        {2h, "in 2 hours"},
    };
    for (const Case& c : cases) EXPECT_EQ(format.format(now + c.offset, now), c.text) << c.offset.count();
}

}  // namespace
}  // namespace tinkerdesk
