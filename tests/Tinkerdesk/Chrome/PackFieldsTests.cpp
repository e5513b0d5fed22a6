// The seed and count fields: typed values clamp on each change, the stepper
// keeps within the range, seeds show as plain digits in any locale and the
// dice give a fresh one.

#include "Tinkerdesk/Chrome/PackFields.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include <cstdint>

#include "Tinkerdesk/Chrome/PackChromeText.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"

namespace tinkerdesk {
namespace {

using namespace PackChromeText;

// The expected "1,000" needs a locale that groups with commas, whatever the system uses.
const QLocale english(QLocale::English, QLocale::UnitedStates);

TEST(PackCountField, TypedValuesClampOnEachChange) {
    qint64 value = 10;
    // The field reads and writes the number through these two functions, which hold a reference to
    // value; value is declared first so that it outlives the field.
    PackCountField field(QStringLiteral("Rows"), [&] { return value; }, [&](qint64 v) { value = v; }, 1, 1000);
    field.setLocale(english);
    field.refresh();
    const struct {
        const char* typed;
        qint64 value;
        const char* shown;
    } cases[] = {{"5000", 1000, "1,000"}, {"0", 1, "1"}, {"250", 250, "250"}, {"abc", 250, "abc"}};
    // Keys arrive one at a time, so "5000" passes through 5, 50 and 500 before the last digit
    // takes it over 1000 and the text is rewritten as "1,000". The order of the cases matters:
    // "abc" is no number, so it leaves the 250 of the case before it in place and stays on show as
    // typed.
    for (const auto& c : cases) {
        field.field()->clear();
        QTest::keyClicks(field.field(), QString::fromUtf8(c.typed));
        EXPECT_EQ(value, c.value) << c.typed;
        EXPECT_EQ(field.field()->text(), QString::fromUtf8(c.shown)) << c.typed;
    }
    // The value changes here without the field being told, so refresh comes before the steps. At
    // 1000 a step up changes nothing and its button is off; a step down gives 999.
    value = 1000;
    field.refresh();
    field.step(1);
    EXPECT_EQ(value, 1000);
    EXPECT_FALSE(field.upButton()->isEnabled());
    field.step(-1);
    EXPECT_EQ(value, 999);
    EXPECT_EQ(field.field()->text(), QStringLiteral("999"));
    EXPECT_EQ(field.field()->accessibleName(), QStringLiteral("Rows"));
}

TEST(PackSeedField, ShowsPlainDigitsAndReadsAnySeed) {
    std::uint64_t seed = 18446744073709551615ULL;
    PackSeedField field([&] { return seed; }, [&](std::uint64_t s) { seed = s; });
    // German groups digits with dots, so a seed formatted like a count would fail the next check.
    field.setLocale(QLocale(QLocale::German, QLocale::Germany));
    field.refresh();
    EXPECT_EQ(field.field()->text(), QStringLiteral("18446744073709551615"));
    EXPECT_EQ(field.field()->width(), PackSeedField::fieldWidth);

    field.field()->clear();
    QTest::keyClicks(field.field(), QStringLiteral("12x"));
    EXPECT_EQ(seed, 12u);  // "12" read, "12x" ignored
    // The new seed is random, so one click would prove little. Each of the fifty must fall in 1 to
    // 999,999,999, which leaves out 0, and the text must follow at once.
    for (int k = 0; k < 50; ++k) {
        field.newSeedButton()->click();
        EXPECT_GE(seed, 1u);
        EXPECT_LE(seed, 999'999'999u);
        EXPECT_EQ(field.field()->text(), seedText(seed));
    }
    // A button without an accessible name of its own is judged by its tooltip instead.
    EXPECT_EQ(field.newSeedButton()->accessibleName().isEmpty() ? field.newSeedButton()->toolTip()
                                                                 : field.newSeedButton()->accessibleName(),
              QStringLiteral("New Seed"));
}

}  // namespace
}  // namespace tinkerdesk
