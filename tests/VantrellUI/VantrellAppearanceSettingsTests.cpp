/*
 * Checks the appearance settings page: a mode picker, a grid of theme tiles and a footer. Clicks
 * on the page write to a theme store, the store saves them in its settings, and changes made to
 * the store directly show up on the page. Each fixture test gets a store over a temporary settings
 * file and a fixed light system appearance. The remaining checks cover the column arithmetic,
 * keyboard focus and the tiles' own colours and names.
 */
#include "VantrellUI/VantrellAppearanceSettings.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "VantrellUI/SoftGlassControls.h"
#include "VantrellUI/SoftSegmentedControl.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace vantrell {
namespace {

// A store over its own settings file. Applying a theme changes the
// application's palette and theme cache, which other stores in the process
// watch; both are given back as they were.
struct VantrellAppearanceSettingsFixture : ::testing::Test {
    // Declared before the defaults, whose initialiser asks it for a path. Members are destroyed in
    // reverse order, so the settings object is gone before its directory is removed.
    QTemporaryDir dir;
    VantrellDefaults defaults{
        std::make_unique<QSettings>(dir.filePath(QStringLiteral("appearance.ini")), QSettings::IniFormat)};
    // Held by pointer so that TearDown can end the store before the global state is put back.
    std::unique_ptr<VantrellThemeStore> store;
    QPalette palette;
    std::optional<VantrellTheme> cached;

    void SetUp() override {
        // Palette and theme cache are saved before the store exists, so they hold the state from
        // before this test.
        palette = QApplication::palette();
        cached = VantrellThemeCache::current();
        // Pins the system appearance to light, so that results do not depend on the machine's
        // setting.
        VantrellSystemAppearance::overrideForTesting(false);
        store = std::make_unique<VantrellThemeStore>(defaults);
    }
    void TearDown() override {
        // The store goes first, so it cannot react to the palette and cache being restored below.
        store.reset();
        QApplication::setPalette(palette);
        VantrellThemeCache::replace(*cached);
        VantrellSystemAppearance::overrideForTesting(std::nullopt);
    }

    static void show(QWidget& widget, int width = 560) {
        widget.setAttribute(Qt::WA_DontShowOnScreen);
        // heightForWidth is negative for a widget whose height does not depend on its width; 400
        // is used then.
        widget.resize(width, widget.heightForWidth(width) > 0 ? widget.heightForWidth(width) : 400);
        widget.show();
    }
};

TEST(VantrellAppearanceSettings, AdaptiveColumns) {
    struct Case {
        qreal available;
        VantrellAdaptiveColumns columns;
    };
    // Columns are at least 104 wide with gaps of 10. For 500, (500 + 10) / 114 rounds down to 4,
    // and (500 - 30) / 4 = 117.5. For 300, two columns would be 145 wide and are held at 140. For
    // 80 not even one fits, yet there is still one column of 104.
    const Case cases[] = {{500, {4, 117.5}}, {80, {1, 104}}, {1000, {8, 116.25}}, {300, {2, 140}}, {104, {1, 104}}};
    for (const Case& c : cases) EXPECT_EQ(vantrellAdaptiveColumns(c.available, 104, 140, 10), c.columns) << c.available;
}

TEST_F(VantrellAppearanceSettingsFixture, TilesInCatalogueOrder) {
    VantrellAppearanceSettings settings(*store);
    QStringList names;
    for (ThemeSwatch* tile : settings.swatches()) names << tile->theme().name();
    EXPECT_EQ(names, (QStringList{"Default", "Graphite", QString::fromUtf8("Rosé Pine"), "Paper", "Solarized Light",
                                  "Midnight", "Nord", "Solarized Dark"}));
    // The grid gets 500 of this width: four columns, so the fifth tile starts the second row.
    show(settings, 564);
    EXPECT_EQ(settings.swatches()[4]->x(), 0);
    EXPECT_GT(settings.swatches()[4]->y(), settings.swatches()[3]->y());
    EXPECT_EQ(settings.swatches()[0]->accessibleName(), QStringLiteral("Default"));
}

// Every stop the Tab key reaches (the three modes and each theme tile)
// looks different while it has the keyboard, so the user can see where
// Space would act.
TEST_F(VantrellAppearanceSettingsFixture, EachTabStopShowsWhenItHasTheKeyboard) {
    QWidget window;
    auto* settings = new VantrellAppearanceSettings(*store, &window);
    // A place to park the focus, so that each stop can be drawn without it.
    auto* elsewhere = new QLineEdit(&window);
    elsewhere->move(0, 0);
    settings->setGeometry(0, 40, 560, settings->heightForWidth(560) > 0 ? settings->heightForWidth(560) : 400);
    // QRect::bottom() is the last row inside the rectangle, so one is added to get a height.
    window.resize(560, settings->geometry().bottom() + 1);
    window.show();
    window.activateWindow();
    // Keyboard focus is given only in an active window, so this test needs a real one, unlike
    // those that stay off the screen.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const QList<QAbstractButton*> stops = settings->findChildren<QAbstractButton*>();
    // Three mode segments and one button per tile. A new button on the page changes this count and
    // has to show its focus as well.
    ASSERT_EQ(stops.size(), 3 + static_cast<qsizetype>(settings->swatches().size()));
    for (QAbstractButton* stop : stops) {
        SCOPED_TRACE(stop->accessibleName().toStdString());
        ASSERT_TRUE(stop->focusPolicy() & Qt::TabFocus);
        // Focus leaves the stop before the first picture; otherwise both pictures could show it
        // focused.
        elsewhere->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(elsewhere->hasFocus());
        const QImage without = stop->grab().toImage();
        // The reason matters, since a widget may show its focus mark only when focus came from the
        // keyboard.
        stop->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(stop->hasFocus());
        EXPECT_NE(stop->grab().toImage(), without);
    }
}

TEST_F(VantrellAppearanceSettingsFixture, OneSchemeThemesLockThePicker) {
    VantrellAppearanceSettings settings(*store);
    EXPECT_TRUE(settings.picker()->isEnabled());
    EXPECT_TRUE(settings.footer()->isHidden());

    // Changed through the store, not the page, so the picker, tiles and footer below have to
    // follow the store's notification.
    store->setThemeID(QStringLiteral("nord"));
    EXPECT_FALSE(settings.picker()->isEnabled());
    ThemeSwatch* nord = settings.swatch(QStringLiteral("nord"));
    EXPECT_TRUE(nord->isSelected());
    EXPECT_EQ(nord->borderWidth(), 2);
    // The chosen tile differs in both width and colour: 2 in the tint, against 1 for the others.
    EXPECT_EQ(nord->borderColor(), softTint(nord));
    EXPECT_FALSE(settings.swatch(QStringLiteral("system"))->isSelected());
    EXPECT_EQ(settings.swatch(QStringLiteral("system"))->borderWidth(), 1);
    EXPECT_EQ(settings.footer()->text(), QStringLiteral("Nord is a dark-only theme."));
    EXPECT_FALSE(settings.footer()->isHidden());

    store->setThemeID(QStringLiteral("paper"));
    EXPECT_EQ(settings.footer()->text(), QStringLiteral("Paper is a light-only theme."));

    store->setThemeID(QStringLiteral("graphite"));
    EXPECT_TRUE(settings.footer()->isHidden());
    // The lock is lifted again by a theme that has both a light and a dark form.
    EXPECT_TRUE(settings.picker()->isEnabled());
}

TEST_F(VantrellAppearanceSettingsFixture, ModeSurvivesAFixedTheme) {
    VantrellAppearanceSettings settings(*store);
    show(settings);
    QTest::mouseClick(settings.picker()->segment(1), Qt::LeftButton);  // Light
    EXPECT_EQ(store->mode(), VantrellAppearanceMode::light);
    // The choice must reach the settings at once, under the store's own key.
    EXPECT_EQ(defaults.string(VantrellThemeStore::appearanceKey), QStringLiteral("light"));

    QTest::mouseClick(settings.swatch(QStringLiteral("nord")), Qt::LeftButton);
    EXPECT_EQ(store->themeID(), QStringLiteral("nord"));
    EXPECT_EQ(defaults.string(VantrellThemeStore::themeKey), QStringLiteral("nord"));
    // A dark-only theme makes the store dark without overwriting the chosen mode. Light stays
    // stored and shown in the picker, and applies again when graphite is chosen below.
    EXPECT_EQ(store->mode(), VantrellAppearanceMode::light);
    EXPECT_EQ(settings.picker()->selection().toString(), QStringLiteral("light"));
    EXPECT_TRUE(store->isDark());

    QTest::mouseClick(settings.swatch(QStringLiteral("graphite")), Qt::LeftButton);
    EXPECT_FALSE(store->isDark());

    // Clicking the chosen tile again changes nothing.
    QSignalSpy changed(store.get(), &VantrellThemeStore::changed);
    QTest::mouseClick(settings.swatch(QStringLiteral("graphite")), Qt::LeftButton);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(settings.swatch(QStringLiteral("graphite"))->isSelected());

    // A change made elsewhere shows in the picker.
    store->setMode(VantrellAppearanceMode::dark);
    EXPECT_EQ(settings.picker()->selection().toString(), QStringLiteral("dark"));
}

TEST_F(VantrellAppearanceSettingsFixture, SwatchColours) {
    // Asked for light, a theme with only a dark form still answers with its dark background.
    const auto midnight = ThemeSwatch::colors(VantrellTheme::midnight(), false);
    EXPECT_EQ(midnight.background, colorFromHex(0x0B0E14));
    for (bool dark : {false, true}) {
        const auto system = ThemeSwatch::colors(VantrellTheme::system(), dark);
        EXPECT_EQ(system.background, VantrellThemeColor::systemColor(VantrellThemeToken::background, dark));
        EXPECT_EQ(system.surface, VantrellThemeColor::systemColor(VantrellThemeToken::surface, dark));
        EXPECT_EQ(system.text, VantrellThemeColor::systemColor(VantrellThemeToken::text, dark));
        EXPECT_EQ(system.accent, VantrellThemeColor::systemColor(VantrellThemeToken::accent, dark));
    }
    // Makes sure the two appearances really differ; the loop above would also pass if the system
    // colours ignored the flag.
    EXPECT_NE(ThemeSwatch::colors(VantrellTheme::system(), false).background,
              ThemeSwatch::colors(VantrellTheme::system(), true).background);

    // A tile in a light window shows a dark-only theme in its dark colours.
    VantrellAppearanceSettings settings(*store);
    // The tiles take this light palette from their parent, standing in for a light window.
    settings.setPalette(VantrellThemeStore::qtPalette(VantrellTheme::system(), false));
    EXPECT_EQ(settings.swatch(QStringLiteral("midnight"))->currentColors().background, colorFromHex(0x0B0E14));
}

TEST_F(VantrellAppearanceSettingsFixture, LongNamesAreCutToOneLine) {
    // The theme needs a light and a dark palette; isDark marks which of the two this one is.
    VantrellPalette dark;
    dark.isDark = true;
    const VantrellTheme theme(QStringLiteral("long"), QStringLiteral("A Theme With A Remarkably Long Name"),
                              VantrellPalette{}, dark);
    ThemeSwatch tile(theme);
    tile.resize(104, tile.heightForWidth(104));
    EXPECT_NE(tile.shownName(), theme.name());
    // 0x2026 is the ellipsis character, so the name was shortened rather than clipped at the edge.
    EXPECT_TRUE(tile.shownName().endsWith(QChar(0x2026)));
    // A tile is as high at 104 wide as at 140, so a long name does not gain a second line.
    EXPECT_EQ(tile.height(), tile.heightForWidth(140));
    EXPECT_NEAR(tile.nameColor().alphaF(), tile.palette().color(QPalette::WindowText).alphaF() * 0.55, 1e-3);
}

}  // namespace
}  // namespace vantrell
