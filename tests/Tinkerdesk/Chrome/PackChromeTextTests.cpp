// The words of the pack screens' shared controls: the options title, counts
// grouped by locale, the seed and count readers, the clamp, and the symbols
// the controls draw, which the kit's table must hold.

#include "Tinkerdesk/Chrome/PackChromeText.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QString>

#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "VantrellUI/VantrellSymbols.h"

namespace tinkerdesk {
namespace {

using namespace PackChromeText;

// A fixed locale keeps the expected commas independent of the language settings of the machine
// that runs the tests.
const QLocale english(QLocale::English, QLocale::UnitedStates);

TEST(PackChromeText, OptionsTitleCountsChangedOptions) {
    const std::pair<int, const char*> cases[] = {{0, "Options"}, {1, "Options (1)"}, {2, "Options (2)"},
                                                 {12, "Options (12)"}};
    for (const auto& [changed, title] : cases) EXPECT_EQ(optionsTitle(changed), QString::fromUtf8(title)) << changed;
}

TEST(PackChromeText, CountsAreGroupedAndSeedsArePlain) {
    EXPECT_EQ(count(1234567, english), QStringLiteral("1,234,567"));
    EXPECT_EQ(count(999, english), QStringLiteral("999"));
    EXPECT_EQ(count(1234567, QLocale(QLocale::German, QLocale::Germany)), QStringLiteral("1.234.567"));
    EXPECT_EQ(plainNumber(1234567), QStringLiteral("1234567"));
    // This is 2^64 - 1, which no signed 64-bit integer can hold, so the seed has to stay unsigned
    // all the way into its text.
    EXPECT_EQ(seedText(18446744073709551615ULL), QStringLiteral("18446744073709551615"));
}

TEST(PackChromeText, SeedsReadAnyUnsigned64BitValueInASCIIDigits) {
    // Surrounding spaces are dropped, but signs, grouping marks and exponents make the whole text
    // unreadable instead of yielding a partial number: "1,000" gives no seed, not 1. The value
    // 2^64 must also give none, since wrapping round would quietly turn it into 0.
    const struct {
        const char* text;
        std::optional<std::uint64_t> seed;
    } cases[] = {
        {"0", 0},
        {"42", 42},
        {" 42 ", 42},
        {"18446744073709551615", 18446744073709551615ULL},
        {"18446744073709551616", std::nullopt},  // one past the range
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {"1,000", std::nullopt},
        {"1e3", std::nullopt},
        {"", std::nullopt},
        {"\xD9\xA1\xD9\xA2", std::nullopt},  // Arabic-Indic digits
    };
    // The texts are UTF-8 bytes, so the last case decodes to two letters, each a digit in
    // Unicode's eyes but not an ASCII one.
    for (const auto& c : cases) EXPECT_EQ(parseSeed(QString::fromUtf8(c.text)), c.seed) << c.text;
}

TEST(PackChromeText, CountsReadTheLocalesDigitsAndClamp) {
    // Unlike a seed, a count may carry the locale's grouping marks and a minus sign. Digits too
    // large for 64 bits read as INT64_MAX, not as nothing, so a later clamp lands on the upper
    // bound. Negative values come back as they are, because the range is applied separately by
    // clamped.
    const struct {
        const char* text;
        std::optional<qint64> value;
    } cases[] = {{"5000", 5000}, {"5,000", 5000}, {"0", 0},        {"-3", -3},
                 {"", std::nullopt}, {"abc", std::nullopt}, {"99999999999999999999999", INT64_MAX}};
    for (const auto& c : cases) EXPECT_EQ(parseCount(QString::fromUtf8(c.text), english), c.value) << c.text;
    // The arguments are value, lowest, highest, and both bounds belong to the range.
    EXPECT_EQ(clamped(5000, 1, 1000), 1000);
    EXPECT_EQ(clamped(0, 1, 1000), 1);
    EXPECT_EQ(clamped(500, 1, 1000), 500);
}

TEST(PackChromeText, EverySymbolIsInTheKitsTable) {
    // A name is looked up as a plain string, so a misspelt symbol shows up only here and not when
    // the code is built.
    for (const QString& symbol : {optionsSymbol, swapSymbol, newSeedSymbol, issueSymbol, QStringLiteral("chevron.up"),
                                  QStringLiteral("chevron.down")})
        EXPECT_TRUE(vantrell::VantrellSymbols::has(symbol)) << symbol.toStdString();
}

}  // namespace
}  // namespace tinkerdesk
