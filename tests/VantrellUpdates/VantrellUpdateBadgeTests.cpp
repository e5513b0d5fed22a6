/*
 * Pins down how an update badge's dot is sized, placed and painted, and what the images built with
 * it contain. The drawing tests rest on the geometry ones: in an 18 by 18 square the dot is 6 wide
 * at (12, 0), so pixel (15, 3) lies inside it and (11, 3) just left of its edge. Images are
 * painted in memory and read back pixel by pixel.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "VantrellUpdates/VantrellUpdateBadge.h"

namespace vantrell::updates {
namespace {

// The diameter is 0.36 of the height, rounded, then kept between 5 and 6.
TEST(VantrellUpdateBadge, DotDiameterForEachHeight) {
    const struct {
        qreal height;
        qreal diameter;
    } cases[] = {
        {18, 6},  // 6.48 rounds to 6
        {14, 5},  // 5.04
        {10, 5},  // 3.6 rounds to 4, raised to 5
        {40, 6},  // 14.4, held at 6
        {15.3, 6},  // 5.508 rounds up
    };
    for (const auto& c : cases) EXPECT_EQ(VantrellUpdateBadge::dotDiameter(c.height), c.diameter) << c.height;
}

TEST(VantrellUpdateBadge, DotSitsAtTheTopRight) {
    EXPECT_EQ(VantrellUpdateBadge::dotRect(QRectF(0, 0, 18, 18)), QRectF(12, 0, 6, 6));
    // The right edge, 10 + 30, less the diameter 5 gives x = 35; y is the rectangle's own top.
    EXPECT_EQ(VantrellUpdateBadge::dotRect(QRectF(10, 20, 30, 14)), QRectF(35, 20, 5, 5));
}

TEST(VantrellUpdateBadge, DrawDotCutsARingAndRestoresTheMode) {
    QImage image(18, 18, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0, 0, 255));
    QPainter painter(&image);
    // A mode other than the default, so a mode left behind by drawDot would show.
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    VantrellUpdateBadge::drawDot(painter, QRectF(0, 0, 18, 18));
    EXPECT_EQ(painter.compositionMode(), QPainter::CompositionMode_Multiply);
    painter.end();
    // The dot's centre is black and opaque, the ring beside it cleared, the
    // far corner untouched.
    EXPECT_EQ(image.pixelColor(15, 3), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(11, 3).alpha(), 0);
    EXPECT_EQ(image.pixelColor(2, 15), QColor(0, 0, 255));
}

TEST(VantrellUpdateBadge, MenuBarImageOnlyForKnownSymbols) {
    EXPECT_FALSE(VantrellUpdateBadge::menuBarImage(QStringLiteral("no.such.symbol"), QStringLiteral("x")));
    const auto image =
        VantrellUpdateBadge::menuBarImage(QStringLiteral("arrow.down.circle.fill"), QStringLiteral("Update available"));
    // The lines below dereference the image, so the test must stop here without one.
    ASSERT_TRUE(image);
    EXPECT_EQ(image->accessibilityDescription, QStringLiteral("Update available"));
    EXPECT_TRUE(image->icon.isMask());
    EXPECT_FALSE(image->size.isEmpty());
}

TEST(VantrellUpdateBadge, BadgedImageDrawsTheDotOverTheSource) {
    // A source that fills its whole square: the ring shows as a cut in it.
    QPixmap full(18, 18);
    full.fill(Qt::black);
    const VantrellBadgedImage image = VantrellUpdateBadge::badged({QIcon(full), QSize(18, 18), QStringLiteral("a")});
    EXPECT_EQ(image.accessibilityDescription, QStringLiteral("a"));
    const QImage drawn = image.icon.pixmap(QSize(18, 18)).toImage();
    // The pixel positions below hold only at one image pixel per unit.
    ASSERT_EQ(drawn.size(), QSize(18, 18));
    EXPECT_EQ(drawn.pixelColor(15, 3).alpha(), 255);
    EXPECT_EQ(drawn.pixelColor(11, 3).alpha(), 0);
    EXPECT_EQ(drawn.pixelColor(4, 12).alpha(), 255);
}

}  // namespace
}  // namespace vantrell::updates
