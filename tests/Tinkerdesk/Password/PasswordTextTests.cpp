/*
 * Checks the pure functions that turn password options, entropy and counts into the words, colours
 * and fractions the screen shows. Most tests are tables of input and expected result, with rows
 * placed on both sides of a boundary. Several chain the steps as the screen needs them: options
 * give entropy bits, the bits give a strength and a rounded number, and those give the label. The
 * preset and mode titles are read through their tables, so the order of the table rows is checked
 * along with the words.
 */
#include "Tinkerdesk/Password/PasswordText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Tinkerdesk/Chrome/ChromeStyle.h"

namespace tinkerdesk {
namespace {

namespace Text = PasswordText;

// Turns a QString into a std::string, which compares with a plain literal and prints readably when
// a check fails.
std::string s(const QString& text) { return text.toStdString(); }

TEST(PasswordText, StrengthChangesAtItsBoundaries) {
    // Each lower bound belongs to the higher class: 39.9 bits are still weak and 40 are fair, and
    // likewise at 64 and 100.
    const struct {
        double bits;
        PasswordStrength strength;
        const char* label;
    } cases[] = {
        {0, PasswordStrength::weak, "Weak"},          {39.9, PasswordStrength::weak, "Weak"},
        {40, PasswordStrength::fair, "Fair"},         {63.9, PasswordStrength::fair, "Fair"},
        {64, PasswordStrength::strong, "Strong"},     {99.9, PasswordStrength::strong, "Strong"},
        {100, PasswordStrength::excellent, "Excellent"}, {500, PasswordStrength::excellent, "Excellent"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PasswordTool::strength(c.bits), c.strength) << c.bits;
        EXPECT_EQ(s(Text::strengthLabel(PasswordTool::strength(c.bits))), c.label) << c.bits;
    }
}

TEST(PasswordText, TheBarFillsToBitsOver128) {
    // The fraction is bits / 128 held to 0 … 1: 32 / 128 is 0.25, 191 stops at 1 and -3 at 0. NaN
    // must be caught on its own, since every ordered comparison with it is false and a plain clamp
    // could let it through to the bar.
    const struct {
        double bits;
        double fill;
    } cases[] = {{0, 0}, {32, 0.25}, {64, 0.5}, {128, 1}, {191, 1}, {-3, 0},
                 {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Text::meterFill(c.bits), c.fill) << c.bits;
}

TEST(PasswordText, BitsRoundHalvesAwayFromZero) {
    // Rounding halves to the even neighbour would turn 128.5 into 128 and 0.5 into 0; here they
    // must read 129 and 1. The noun stays plural even for 1.
    const struct {
        double bits;
        const char* text;
    } cases[] = {{128.5, "129 bits of entropy"}, {51.7, "52 bits of entropy"}, {0.5, "1 bits of entropy"},
                 {2.4999, "2 bits of entropy"},  {0, "0 bits of entropy"}};
    for (const auto& c : cases) EXPECT_EQ(s(Text::bitsText(c.bits)), c.text) << c.bits;
    // The strength comes from the unrounded bits and the text from the rounded ones: 51.7 lies in
    // 40 … 64, so Fair, and is shown as 52.
    EXPECT_EQ(s(Text::meterAccessibleLabel(51.7)), "Fair, 52 bits of entropy");
}

TEST(PasswordText, TheMeterReadsEachPresetAndTheDefaults) {
    const PasswordOptions defaults;
    // Whole bits are compared because entropy is a fractional number. The license key is easy to
    // check by hand: 25 characters from 32 letters at 5 bits each make 125.
    const struct {
        const char* name;
        PasswordOptions options;
        std::int64_t bits;
        PasswordStrength strength;
    } cases[] = {
        {"defaults", defaults, 129, PasswordStrength::excellent},
        {"License Key", applied(RandomStringPreset::licenseKey, defaults), 125, PasswordStrength::excellent},
        {"API Key", applied(RandomStringPreset::apiKey, defaults), 191, PasswordStrength::excellent},
        {"Nano ID", applied(RandomStringPreset::nanoID, defaults), 126, PasswordStrength::excellent},
        {"Slug", applied(RandomStringPreset::slug, defaults), 52, PasswordStrength::fair},
    };
    for (const auto& c : cases) {
        const double bits = PasswordTool::entropyBits(c.options);
        EXPECT_EQ(Text::roundedBits(bits), c.bits) << c.name;
        EXPECT_EQ(PasswordTool::strength(bits), c.strength) << c.name;
    }
    // 128.5 / 128 is slightly above 1, so this also relies on the upper clamp.
    EXPECT_DOUBLE_EQ(Text::meterFill(PasswordTool::entropyBits(defaults)), 1) << "128.5 bits fill the bar";
}

TEST(PasswordText, PresetsCarryTheSettledPrefixAndTheScreensTitles) {
    const PasswordOptions key = applied(RandomStringPreset::apiKey, PasswordOptions{});
    EXPECT_EQ(key.prefix, "api_key_");
    EXPECT_EQ(s(Text::presetsHelp()), "License key (XXXXX-\u2026), API key (api_key_\u2026), Nano ID or slug");
    EXPECT_EQ(s(Text::prefixHelp()), "Fixed text before each string, e.g. api_key_");
    // The titles are collected in table order, so moving a row fails here even if its words are
    // unchanged. The order matters beyond this test: the view tests pick Hex as menu action 2 and
    // expect Custom at tab 5.
    QStringList strings;
    for (const auto& row : randomStringPresetTable) strings << Text::stringPresetTitle(row.value);
    EXPECT_EQ(strings, QStringList({"License Key", "API Key", "Nano ID", "Slug"}));
    QStringList alphabets;
    for (const auto& row : randomAlphabetPresetTable) alphabets << Text::alphabetPresetTitle(row.value);
    EXPECT_EQ(alphabets, QStringList({"Alphanumeric", "Crockford Base32", "Hex", "No Look-Alikes",
                                      "Lowercase + Digits", "Digits"}));
    QStringList modes;
    for (const auto& row : passwordModeTable) modes << Text::modeTitle(row.value);
    EXPECT_EQ(modes, QStringList({"Password", "Passphrase", "Hex", "Base64URL", "PIN", "Custom"}));
}

TEST(PasswordText, RowsAreNamedByModeAndPosition) {
    // The index counts from 0 and the name from 1, so index 999 reads 1000. Of the modes tried
    // here, only password has its own noun; passphrase, custom and PIN rows are called strings.
    const struct {
        PasswordMode mode;
        int index;
        const char* name;
    } cases[] = {{PasswordMode::password, 0, "password 1"}, {PasswordMode::password, 2, "password 3"},
                 {PasswordMode::passphrase, 0, "string 1"},  {PasswordMode::custom, 2, "string 3"},
                 {PasswordMode::pin, 999, "string 1000"}};
    for (const auto& c : cases) {
        EXPECT_EQ(s(Text::axName(c.mode, c.index)), c.name);
        EXPECT_EQ(s(Text::copyRowTitle(c.mode, c.index)), std::string("Copy ") + c.name);
    }
}

TEST(PasswordText, RowsAreStripedAndHoverWashed) {
    // Odd rows carry the stripe. Hovering replaces it instead of adding to it: rows 0 and 1 both
    // show 0.06, not 0.06 and 0.09.
    const struct {
        int index;
        bool hovering;
        double opacity;
    } cases[] = {{0, false, 0}, {1, false, 0.03}, {2, false, 0}, {3, false, 0.03}, {0, true, 0.06}, {1, true, 0.06}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Text::rowBackgroundOpacity(c.index, c.hovering), c.opacity) << c.index;
}

TEST(PasswordText, TheStatusLineTellsAShortfallOnly) {
    // A shortfall needs at least one string and fewer than the clamped request. So 2 of 5 is one,
    // while 0 of 5 is not. A count of 0 or -7 asks for 1, and one string satisfies it.
    const struct {
        int generated;
        std::int64_t count;
        bool shortfall;
    } cases[] = {
        {2, 5, true},      {999, 1000, true}, {5, 5, false}, {0, 5, false},
        {1000, 5000, false},  // asked beyond the limit: 1000 is all there is to ask
        {1, 0, false},    {1, -7, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text::showsShortfall(c.generated, c.count), c.shortfall) << c.generated << "/" << c.count;
        const StatusLineValues values = Text::statusValues(c.generated, c.count);
        // The error and the normal pair exclude each other: with a shortfall both ok and trailing
        // are unset, otherwise errorText is.
        if (c.shortfall) {
            EXPECT_EQ(values.errorText, QStringLiteral("Only %1 different values are possible").arg(c.generated));
            EXPECT_FALSE(values.ok);
            EXPECT_FALSE(values.trailing);
        } else {
            EXPECT_EQ(values.ok, QStringLiteral("Generated locally \u00B7 never saved to history"));
            EXPECT_EQ(values.trailing, QStringLiteral("system CSPRNG"));
            EXPECT_FALSE(values.errorText);
        }
    }
    // Zero strings give no detail at all rather than a "0" in the header.
    EXPECT_EQ(Text::headerDetail(0), std::nullopt);
    EXPECT_EQ(Text::headerDetail(5), QStringLiteral("5"));
    EXPECT_EQ(Text::requestedCount(0), 1);
    EXPECT_EQ(Text::requestedCount(5000), 1000);
}

TEST(PasswordText, ControlLabels) {
    EXPECT_EQ(s(Text::lengthLabel(20)), "Length: 20");
    EXPECT_EQ(s(Text::wordsLabel(5)), "Words: 5");
    EXPECT_EQ(s(Text::groupsLabel(0)), "Groups: off");
    EXPECT_EQ(s(Text::groupsLabel(5)), "Groups of 5");
    EXPECT_EQ(s(Text::alphabetHelp(1)), "1 different characters");
    EXPECT_EQ(s(Text::alphabetAccessibleLabel(62)), "Alphabet, 62 different characters");
    EXPECT_EQ(Text::avoidLookAlikesHelp.size(), 28);
    // The newline stands between strings, with none after the last, so an empty list gives an
    // empty text.
    EXPECT_EQ(s(Text::copyAllText({"a", "b", "c"})), "a\nb\nc");
    EXPECT_EQ(s(Text::copyAllText({})), "");
    // The warning starts below two distinct characters, because a single one leaves nothing to
    // choose between.
    const struct {
        int distinct;
        bool warns;
    } warnings[] = {{0, true}, {1, true}, {2, false}, {62, false}};
    for (const auto& c : warnings) EXPECT_EQ(Text::showsAlphabetWarning(c.distinct), c.warns) << c.distinct;
    // The slider covers 8 … 128 only, so lengths beyond either end are shown at that end: 200 at
    // 128, 4 and -1 at 8.
    const struct {
        std::int64_t length;
        int position;
    } slider[] = {{200, 128}, {128, 128}, {20, 20}, {8, 8}, {4, 8}, {-1, 8}};
    for (const auto& c : slider) EXPECT_EQ(Text::sliderPosition(c.length), c.position) << c.length;
}

TEST(PasswordText, TheCountFieldTakesAnyIntegerTheLocaleWrites) {
    // Fixed locales keep the result independent of the machine's own settings. The table below
    // holds references to them, so they must outlive it.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    // Group separators follow the locale: "5.000" is 5000 in German, whereas the dot in the
    // English "1.5" marks a fraction and is refused. Zero and negative numbers parse, since the
    // clamp comes later. Half-typed text such as "-" gives no value instead of 0.
    const struct {
        const char* text;
        const QLocale& locale;
        std::optional<std::int64_t> count;
    } cases[] = {
        {"5000", english, 5000}, {"5,000", english, 5000}, {"0", english, 0},      {"-3", english, -3},
        {" 12 ", english, 12},   {"5.000", german, 5000},  {"", english, std::nullopt},
        {"-", english, std::nullopt}, {"abc", english, std::nullopt}, {"1.5", english, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Text::parseCount(QString::fromUtf8(c.text), c.locale), c.count) << c.text;
    EXPECT_EQ(s(Text::countText(5000, english)), "5,000");
    EXPECT_EQ(s(Text::countText(5, german)), "5");
}

TEST(PasswordText, ExcellentTakesTheProductAccent) {
    // The accent takes no dark argument, so excellent has one colour in both appearances, while
    // the three system colours are looked up for each.
    for (const bool dark : {false, true}) {
        EXPECT_EQ(Text::strengthColor(PasswordStrength::excellent, dark), ChromeStyle::accent());
        EXPECT_EQ(Text::strengthColor(PasswordStrength::weak, dark), ChromeStyle::systemRed(dark));
        EXPECT_EQ(Text::strengthColor(PasswordStrength::fair, dark), ChromeStyle::systemOrange(dark));
        EXPECT_EQ(Text::strengthColor(PasswordStrength::strong, dark), ChromeStyle::systemGreen(dark));
    }
}

}  // namespace
}  // namespace tinkerdesk
