/*
 * Checks which snapshot names a filter lets through, and that rendering a widget writes image
 * files of the right size and colours. The rendering tests write to a temporary folder and load
 * the files back, so saving is covered along with drawing. They also check what is left behind:
 * the label's parent and the current theme.
 */
#include "VantrellUI/VantrellSnapshot.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QSet>
#include <QTemporaryDir>

namespace vantrell {
namespace {

TEST(VantrellSnapshot, NameFilter) {
    const auto filter = VantrellSnapshot::parseFilter(QStringLiteral("home*, settings"));
    EXPECT_EQ(filter, (QStringList{"home*", "settings"}));
    EXPECT_TRUE(VantrellSnapshot::wants(QStringLiteral("home-grid-dark"), filter));
    // A pattern without a star also matches its name followed by a scheme suffix, but not any
    // longer name: "settingsPane" is refused below.
    EXPECT_TRUE(VantrellSnapshot::wants(QStringLiteral("settings-light"), filter));
    EXPECT_FALSE(VantrellSnapshot::wants(QStringLiteral("settingsPane"), filter));
    // Blank entries are dropped, and a filter left with no entries accepts every name, as having
    // no filter does.
    EXPECT_TRUE(VantrellSnapshot::wants(QStringLiteral("anything"), VantrellSnapshot::parseFilter(QStringLiteral(" , ,"))));
    EXPECT_TRUE(VantrellSnapshot::wants(QStringLiteral("anything"), std::nullopt));
    const QStringList about{QStringLiteral("about")};
    EXPECT_TRUE(VantrellSnapshot::wants(QStringLiteral("about-light"), about));
    EXPECT_TRUE(VantrellSnapshot::wants(QStringLiteral("about-dark"), about));
}

int distinctColours(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}

TEST(VantrellSnapshot, RendersBothSchemesAtTheRequestedSize) {
    QTemporaryDir dir;
    QLabel label(QStringLiteral("Snapshot"));
    // The temporary folder starts empty, so the render has to create both nested levels itself.
    ASSERT_TRUE(VantrellSnapshot::renderBoth(&label, QSize(160, 48), QStringLiteral("label"),
                                             dir.filePath(QStringLiteral("nested/folder"))));
    const QImage light(dir.filePath(QStringLiteral("nested/folder/label-light.png")));
    const QImage dark(dir.filePath(QStringLiteral("nested/folder/label-dark.png")));
    ASSERT_FALSE(light.isNull());
    ASSERT_FALSE(dark.isNull());
    EXPECT_EQ(light.size(), QSize(160, 48));
    EXPECT_GT(distinctColours(light), 2);  // text was drawn, not only a background
    EXPECT_GT(qGray(light.pixel(1, 1)), 128);
    EXPECT_LT(qGray(dark.pixel(1, 1)), 128);
    // The label goes back to being an ordinary widget afterwards.
    EXPECT_EQ(label.parentWidget(), nullptr);
}

TEST(VantrellSnapshot, ThemedRenderUsesTheThemeAndRestoresTheCache) {
    QTemporaryDir dir;
    QLabel label(QStringLiteral("Nord"));
    ASSERT_TRUE(VantrellSnapshot::renderThemed(&label, QSize(80, 40), QStringLiteral("nord"), QStringLiteral("nord"),
                                               dir.path()));
    const QImage image(dir.filePath(QStringLiteral("nord.png")));
    EXPECT_EQ(image.pixelColor(1, 1), colorFromHex(0x2E3440));
    // Compares with the theme the store names now, not with a value saved before the render.
    EXPECT_EQ(VantrellThemeCache::current().id(), VantrellTheme::named(VantrellThemeStore::shared().themeID()).id());
}

}  // namespace
}  // namespace vantrell
