/*
 * Checks the colours and fonts the chrome draws with against fixed values or against tokens of the
 * theme in use. The current theme and the contrast preference are shared by the whole process, so
 * a test that depends on a theme puts it in the cache first and then asks ChromeStyle. The fixture
 * keeps the theme found before each test and puts it back afterwards, so no test sees what another
 * one set.
 */
#include "Tinkerdesk/Chrome/ChromeStyle.h"

#include <gtest/gtest.h>

#include "VantrellUI/VantrellAccessibility.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace tinkerdesk {
namespace {

using vantrell::VantrellTheme;
namespace VantrellThemeCache = vantrell::VantrellThemeCache;

// Each test draws under a theme of its choosing and leaves the user's one.
class ChromeStyleTest : public ::testing::Test {
protected:
    void SetUp() override { saved_ = VantrellThemeCache::current(); }
    void TearDown() override {
        VantrellThemeCache::replace(saved_);
        vantrell::VantrellDefaults::standard().remove(vantrell::VantrellAccessibility::increaseContrastKey);
    }
    // Only a starting value: SetUp overwrites it with the theme in use before the test body runs.
    VantrellTheme saved_ = VantrellTheme::system();
};

TEST_F(ChromeStyleTest, HairlineIsATwelvePercentWashWithoutAThemedSeparator) {
    VantrellThemeCache::replace(VantrellTheme::system());
    const QColor light = ChromeStyle::hairline(false, false);
    const QColor dark = ChromeStyle::hairline(true, false);
    // rgb() leaves the alpha out, so the wash's base colour and its strength are checked apart.
    // The tolerance admits an alpha rounded to a whole step of 255: 0.12 * 255 = 30.6, and 31 /
    // 255 = 0.1216.
    EXPECT_EQ(light.rgb(), QColor(Qt::black).rgb());
    EXPECT_EQ(dark.rgb(), QColor(Qt::white).rgb());
    EXPECT_NEAR(light.alphaF(), 0.12, 0.005);
    EXPECT_NEAR(dark.alphaF(), 0.12, 0.005);
}

TEST_F(ChromeStyleTest, IncreasedContrastDrawsHairlinesInTheThemesTextColour) {
    VantrellThemeCache::replace(VantrellTheme::nord());
    vantrell::VantrellDefaults::standard().setValue(vantrell::VantrellAccessibility::increaseContrastKey, true);
    for (bool dark : {false, true}) {
        // Called without the second argument, hairline() follows the stored preference; the test
        // above passes false to keep that preference out.
        const QColor hairline = ChromeStyle::hairline(dark);
        const QColor text = vantrell::VantrellThemeColor::color(vantrell::VantrellThemeToken::text, dark);
        EXPECT_EQ(hairline.rgb(), text.rgb()) << dark;
        EXPECT_NEAR(hairline.alphaF(), 0.38, 0.005) << dark;
    }
}

TEST_F(ChromeStyleTest, AccentIsTheSameInBothAppearances) {
    EXPECT_EQ(ChromeStyle::accent(), QColor(86, 54, 230));
    VantrellThemeCache::replace(VantrellTheme::system());
    // The system theme has no accent of its own, so both appearances fall back to it.
    EXPECT_EQ(ChromeStyle::accentColor(false), ChromeStyle::accent());
    EXPECT_EQ(ChromeStyle::accentColor(true), ChromeStyle::accent());
}

TEST_F(ChromeStyleTest, CommentsFollowTheThemeWhileStringsStayGreen) {
    VantrellThemeCache::replace(VantrellTheme::system());
    const QColor systemComment = ChromeStyle::syntaxColor(SyntaxKind::comment, true);
    const QColor systemString = ChromeStyle::syntaxColor(SyntaxKind::string, true);
    VantrellThemeCache::replace(VantrellTheme::nord());
    // Without this check the next one could pass on two themes that happen to share a comment
    // colour.
    EXPECT_NE(ChromeStyle::syntaxColor(SyntaxKind::comment, true), systemComment);
    EXPECT_EQ(ChromeStyle::syntaxColor(SyntaxKind::comment, true),
              vantrell::VantrellThemeColor::color(vantrell::VantrellThemeToken::textSecondary, true));
    EXPECT_EQ(ChromeStyle::syntaxColor(SyntaxKind::string, true), systemString);
}

TEST_F(ChromeStyleTest, KindsThatShareAColourShareIt) {
    struct Pair {
        SyntaxKind a;
        SyntaxKind b;
    };
    for (const Pair& pair : {Pair{SyntaxKind::key, SyntaxKind::heading}, Pair{SyntaxKind::string, SyntaxKind::code},
                             Pair{SyntaxKind::literal, SyntaxKind::variable}, Pair{SyntaxKind::keyword, SyntaxKind::tag}})
        for (bool dark : {false, true}) EXPECT_EQ(ChromeStyle::syntaxColor(pair.a, dark), ChromeStyle::syntaxColor(pair.b, dark));
    // QColor compares its stored components exactly, so the style has to build these from the same
    // fractions.
    EXPECT_EQ(ChromeStyle::syntaxColor(SyntaxKind::number, false), QColor::fromRgbF(0.75f, 0.36f, 0.0f));
    EXPECT_EQ(ChromeStyle::syntaxColor(SyntaxKind::number, true), QColor::fromRgbF(1.0f, 0.72f, 0.45f));
}

TEST_F(ChromeStyleTest, DisplayFontsAreMonospacedAtTheirSizes) {
    // pixelSize() is -1 for a font sized in points, so these sizes have to be set in pixels.
    EXPECT_EQ(ChromeStyle::displayMonoFont().pixelSize(), 20);
    EXPECT_EQ(ChromeStyle::largeDisplayMonoFont().pixelSize(), 26);
    EXPECT_EQ(ChromeStyle::codeFont(), vantrell::VantrellType::font(vantrell::VantrellType::Style::mono));
}

}  // namespace
}  // namespace tinkerdesk
