/*
 * Checks the theme catalogue, the stored theme and appearance choices, and how they become colours
 * in the palette and in widgets. Setting a theme id or mode on a store writes the choice to the
 * defaults and updates the application palette and the theme cache. Colours are then read in two
 * ways: from the cache, or from the theme id that a widget or its nearest ancestor holds. Cache,
 * palette and drawn symbols are shared by the whole process, so the store tests run in a fixture
 * that puts the theme state back.
 */
#include "VantrellUI/VantrellTheme.h"
#include "VantrellUI/VantrellThemeStore.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "VantrellUI/VantrellAccent.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellDynamicProperty.h"
#include "VantrellUI/VantrellSymbols.h"

namespace vantrell {
namespace {

TEST(VantrellTheme, CatalogueAndLookup) {
    QStringList ids;
    for (const auto& theme : VantrellTheme::catalog()) ids << theme.id();
    // The whole list is compared, so adding, removing or reordering a theme fails here.
    EXPECT_EQ(ids, (QStringList{"system", "graphite", "rose-pine", "paper", "solarized-light", "midnight", "nord",
                                "solarized-dark"}));
    EXPECT_EQ(VantrellTheme::named(QStringLiteral("nord")).name(), QStringLiteral("Nord"));
    // Lookup is by exact id, so "Nord" with a capital misses just as an empty or unknown id does,
    // and each gets the default theme, not an error.
    for (const char* id : {"Nord", "", "no-such-theme"})
        EXPECT_EQ(VantrellTheme::named(QString::fromUtf8(id)).name(), QStringLiteral("Default")) << id;
    EXPECT_EQ(VantrellTheme::rosePine().name(), QString::fromUtf8("Rosé Pine"));
}

TEST(VantrellTheme, PalettesAndFixedAppearance) {
    // A theme with a fixed appearance ignores the flag: paper asked for dark still gives its light
    // background, and midnight asked for light its dark one. Graphite has a palette for each.
    EXPECT_EQ(VantrellTheme::paper().palette(true).background, 0xFBF8F1u);
    EXPECT_EQ(VantrellTheme::midnight().palette(false).background, 0x0B0E14u);
    EXPECT_EQ(VantrellTheme::graphite().palette(false).background, 0xF5F5F6u);
    EXPECT_EQ(VantrellTheme::graphite().palette(true).background, 0x1A1A1Cu);
    for (const auto& theme : VantrellTheme::catalog()) {
        const bool follows = theme.id() == "system" || theme.id() == "graphite" || theme.id() == "rose-pine";
        EXPECT_EQ(theme.isFixedAppearance(), !follows) << theme.id().toStdString();
    }
    const auto& light = *VantrellTheme::system().light();
    // A copy, because isDark is changed below to show that the flag is the only difference between
    // the two system palettes.
    auto dark = *VantrellTheme::system().dark();
    EXPECT_FALSE(light.background || light.text || light.accent);
    EXPECT_EQ(light.separatorOpacity, 0.1);
    dark.isDark = false;
    EXPECT_EQ(light, dark);
    // 0x2AA198 splits into 0x2A = 42, 0xA1 = 161 and 0x98 = 152; six digits carry no alpha, so the
    // colour is opaque.
    const QColor c = colorFromHex(0x2AA198);
    EXPECT_EQ(c, QColor::fromRgb(42, 161, 152));
    EXPECT_EQ(c.alphaF(), 1.0f);
}

TEST(VantrellTheme, AppearanceModes) {
    EXPECT_EQ(VantrellAppearanceModes::fromRawValue(QStringLiteral("Dark")), std::nullopt);
    EXPECT_EQ(VantrellAppearanceModes::fromRawValue(QStringLiteral("dark")), VantrellAppearanceMode::dark);
    EXPECT_EQ(VantrellAppearanceModes::title(VantrellAppearanceMode::dark), QStringLiteral("Dark"));
}

// The folder is declared before the defaults, so it exists when the settings file is opened and is
// removed only after the settings object has been destroyed.
struct ThemeStoreFixture : ::testing::Test {
    QTemporaryDir dir;
    VantrellDefaults defaults{
        std::make_unique<QSettings>(dir.filePath(QStringLiteral("theme.ini")), QSettings::IniFormat)};
    void SetUp() override { VantrellSystemAppearance::overrideForTesting(false); }
    // These three outlive the fixture because all tests share one QApplication; left as they were,
    // they would colour the tests that follow.
    void TearDown() override {
        VantrellSystemAppearance::overrideForTesting(std::nullopt);
        VantrellThemeCache::replace(VantrellTheme::system());
        QApplication::setPalette(VantrellSystemAppearance::palette());
    }
};

// Lists, tables and combo box lists select in the theme's accent (the
// product's when the theme has none), never the desktop's highlight, in
// light and dark, and with a selected text that reads on it; following the
// desktop's palette keeps that selection.
TEST_F(ThemeStoreFixture, TheSelectionIsTheThemesAccentWhateverTheDesktopSays) {
    // Relative luminance as WCAG defines it: each sRGB channel is made linear, then weighted,
    // giving 0 for black and 1 for white.
    auto luminance = [](const QColor& c) {
        auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    // The larger luminance goes on top, so argument order does not matter. Black on white gives
    // 1.05 / 0.05 = 21; the 4.5 asked for below is the WCAG AA minimum for normal text.
    auto contrast = [&](const QColor& a, const QColor& b) {
        const double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    for (const VantrellTheme& theme : {VantrellTheme::system(), VantrellTheme::named(QStringLiteral("nord"))})
        for (const bool dark : {false, true}) {
            SCOPED_TRACE((theme.id() + (dark ? QStringLiteral(" dark") : QStringLiteral(" light"))).toStdString());
            const std::optional<QColor> own = VantrellThemeColor::paletteColor(VantrellThemeToken::accent, theme.palette(dark));
            // The system theme has no accent and takes the fallback, the same one in light and
            // dark; nord brings its own.
            const QColor accent = own.value_or(VantrellAccent::tinkerdesk().dark);
            const QPalette palette = VantrellThemeStore::qtPalette(theme, dark);
            // Inactive is checked too, so a selection keeps its colour when its window loses
            // focus.
            for (const auto group : {QPalette::Active, QPalette::Inactive}) {
                EXPECT_EQ(palette.color(group, QPalette::Highlight).rgb(), accent.rgb());
                EXPECT_GE(contrast(palette.color(group, QPalette::HighlightedText), accent), 4.5);
            }
        }
    const QPalette former = QApplication::palette();
    QPalette desktop = VantrellSystemAppearance::palette();
    // A highlight unlike the accent, so the check after apply() fails if the desktop's colour
    // comes through. The window colour must still be the desktop's.
    desktop.setColor(QPalette::Highlight, QColor(0x30, 0x8c, 0xc6));
    QApplication::setPalette(desktop);
    VantrellSystemAppearance::recapture();
    VantrellThemeStore store(defaults);
    store.apply();
    EXPECT_EQ(QApplication::palette().color(QPalette::Highlight).rgb(), VantrellAccent::tinkerdesk().dark.rgb());
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), desktop.color(QPalette::Window));
    // TearDown takes its palette from VantrellSystemAppearance, so the former palette is put back
    // and captured again here; otherwise the made-up highlight could reach later tests.
    QApplication::setPalette(former);
    VantrellSystemAppearance::recapture();
}

TEST_F(ThemeStoreFixture, ApplyingLetsGoOfSymbolsDrawnInTheFormerColours) {
    (void)VantrellSymbols::pixmap(QStringLiteral("xmark"), 12, QColor(0x71, 0x2E, 0x4A));
    // Without a symbol held beforehand, the zero after apply() would prove nothing.
    ASSERT_GT(VantrellSymbols::drawnSymbolCount(), 0);
    VantrellThemeStore store(defaults);
    store.apply();
    EXPECT_EQ(VantrellSymbols::drawnSymbolCount(), 0);
}

TEST_F(ThemeStoreFixture, StartsFromStoredValuesAndToleratesUnknownOnes) {
    {
        VantrellThemeStore store(defaults);
        EXPECT_EQ(store.themeID(), QStringLiteral("system"));
        EXPECT_EQ(store.mode(), VantrellAppearanceMode::system);
        EXPECT_EQ(store.forcedAppearance(), std::nullopt);
    }
    // An unknown id stays in themeID() as stored while theme() falls back to the default. The mode
    // keeps no such trace: "Dark" is not a raw value, so it reads as system.
    defaults.setValue(VantrellThemeStore::themeKey, QStringLiteral("retired-theme"));
    defaults.setValue(VantrellThemeStore::appearanceKey, QStringLiteral("Dark"));
    VantrellThemeStore store(defaults);
    EXPECT_EQ(store.themeID(), QStringLiteral("retired-theme"));
    EXPECT_EQ(store.theme().id(), QStringLiteral("system"));
    EXPECT_EQ(store.mode(), VantrellAppearanceMode::system);
}

TEST_F(ThemeStoreFixture, ThemesForceTheirAppearanceAndColour) {
    VantrellThemeStore store(defaults);
    store.setMode(VantrellAppearanceMode::light);
    // Nord is dark only, so it overrides the light mode just set. No apply() is called: the setter
    // alone must reach the palette, the cache and the defaults.
    store.setThemeID(QStringLiteral("nord"));
    EXPECT_EQ(store.forcedAppearance(), VantrellColorScheme::dark);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), colorFromHex(0x2E3440));
    EXPECT_EQ(VantrellThemeColor::color(VantrellThemeToken::background, true), colorFromHex(0x2E3440));
    EXPECT_EQ(defaults.string(VantrellThemeStore::themeKey), QStringLiteral("nord"));

    store.setThemeID(QStringLiteral("paper"));
    store.setMode(VantrellAppearanceMode::dark);
    EXPECT_EQ(store.forcedAppearance(), VantrellColorScheme::light);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), colorFromHex(0xFBF8F1));
    // The mode is stored even while paper overrides it, which is why graphite, which follows the
    // mode, turns dark next.
    EXPECT_EQ(defaults.string(VantrellThemeStore::appearanceKey), QStringLiteral("dark"));

    store.setThemeID(QStringLiteral("graphite"));
    EXPECT_EQ(store.forcedAppearance(), VantrellColorScheme::dark);
    store.setMode(VantrellAppearanceMode::system);
    EXPECT_EQ(store.forcedAppearance(), std::nullopt);
}

TEST_F(ThemeStoreFixture, WritingTheSameValueDoesNothing) {
    VantrellThemeStore store(defaults);
    store.setThemeID(QStringLiteral("nord"));
    // The spies start after the first write, so they count only the repeated ones. System is
    // already the mode, as the defaults hold none.
    QSignalSpy changed(&store, &VantrellThemeStore::changed);
    QSignalSpy applied(&store, &VantrellThemeStore::applied);
    QSignalSpy written(&defaults, &VantrellDefaults::valueChanged);
    store.setThemeID(QStringLiteral("nord"));
    store.setMode(VantrellAppearanceMode::system);
    EXPECT_EQ(changed.count() + applied.count() + written.count(), 0);
}

TEST_F(ThemeStoreFixture, TokensResolveAgainstTheEnvironment) {
    using namespace VantrellThemeColor;
    // The separator is the text colour at the palette's separator opacity. The mask drops the
    // opaque alpha byte that rgb() adds, and the tolerance is finer than an 8-bit alpha, where 26
    // / 255 is already 0.002 off.
    const QColor separator = resolve(VantrellThemeToken::separator, QStringLiteral("graphite"), false);
    EXPECT_EQ(separator.rgb() & 0xFFFFFF, 0x1D1D1Fu);
    EXPECT_NEAR(separator.alphaF(), 0.1, 1e-3);
    // The last argument stands in only for a theme without an accent: system returns red, graphite
    // keeps its own.
    EXPECT_EQ(resolve(VantrellThemeToken::accent, QStringLiteral("system"), false, Qt::red), QColor(Qt::red));
    EXPECT_EQ(resolve(VantrellThemeToken::accent, QStringLiteral("graphite"), false, Qt::red), colorFromHex(0x5B5B66));
    EXPECT_EQ(colorName(VantrellThemeToken::elevated), QStringLiteral("Vantrell.elevated"));
    EXPECT_EQ(fromRawValue(QStringLiteral("textSecondary")), VantrellThemeToken::textSecondary);
    EXPECT_EQ(fromRawValue(QStringLiteral("Text")), std::nullopt);

    // A widget outside a themed root sees the system theme whatever the store holds.
    VantrellThemeCache::replace(VantrellTheme::graphite());
    QWidget outside;
    outside.setPalette(VantrellThemeStore::qtPalette(VantrellTheme::system(), false));
    EXPECT_EQ(VantrellEnvironment::themeID(&outside), QStringLiteral("system"));
    EXPECT_EQ(resolve(VantrellThemeToken::background, &outside), systemColor(VantrellThemeToken::background, false));
    // The dynamic colour follows the cache instead.
    EXPECT_EQ(color(VantrellThemeToken::background, false), colorFromHex(0xF5F5F6));

    QWidget root;
    root.setProperty(VantrellEnvironment::themeIDProperty, QStringLiteral("nord"));
    root.setPalette(VantrellThemeStore::qtPalette(VantrellTheme::nord(), true));
    // Child widgets are declared after their parents so they are destroyed first and leave the
    // parent's list; in the other order the parent would delete an object on the stack.
    QWidget child(&root);
    EXPECT_TRUE(VantrellEnvironment::isDark(&child));
    EXPECT_EQ(resolve(VantrellThemeToken::accent, &child), colorFromHex(0x88C0D0));

    // The nearest ancestor that holds an id decides; taking it away hands
    // the subtree to the next one up, then to the default.
    QWidget grandchild(&child);
    child.setProperty(VantrellEnvironment::themeIDProperty, QStringLiteral("graphite"));
    EXPECT_EQ(VantrellEnvironment::themeID(&grandchild), QStringLiteral("graphite"));
    // Setting an invalid QVariant removes a dynamic property, so the lookup passes this widget by
    // instead of finding an empty id.
    child.setProperty(VantrellEnvironment::themeIDProperty, QVariant());
    EXPECT_EQ(VantrellEnvironment::themeID(&grandchild), QStringLiteral("nord"));
    root.setProperty(VantrellEnvironment::themeIDProperty, QVariant());
    EXPECT_EQ(VantrellEnvironment::themeID(&grandchild), VantrellTheme::defaultID);
    // Only properties set at run time count, never a class's own.
    grandchild.setObjectName(QStringLiteral("named"));
    // objectName is declared by QObject itself, so property() would return "named" here, but this
    // lookup must find nothing.
    EXPECT_FALSE(ownDynamicProperty(&grandchild, "objectName").isValid());
    grandchild.setProperty("vantrellProbe", 7);
    EXPECT_EQ(ownDynamicProperty(&grandchild, "vantrellProbe"), QVariant(7));
}

}  // namespace
}  // namespace vantrell
