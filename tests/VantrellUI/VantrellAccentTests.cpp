/*
 * Checks the accent colours, the flat palette and the spring motion. An accent is a light and dark
 * pair from which solid, tint and gradient are derived, and widgets find theirs through their
 * ancestors. The springs are tested first as plain functions of time and then inside an animation,
 * whose duration comes from the spring's settle time.
 */
#include "VantrellUI/VantrellAccent.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "VantrellUI/VantrellTheme.h"

namespace vantrell {
namespace {

TEST(VantrellAccent, ProductAccentAndTints) {
    const auto& accent = VantrellAccent::tinkerdesk();
    EXPECT_EQ(accent.light, QColor::fromRgb(147, 132, 255));
    EXPECT_EQ(accent.dark, QColor::fromRgb(86, 54, 230));
    EXPECT_EQ(accent.solid(), accent.dark);
    const QColor light = accent.tint(false, false);
    // rgb() leaves alpha out of the comparison; the tint is the dark accent with only its alpha
    // changed.
    EXPECT_EQ(light.rgb(), accent.dark.rgb());
    EXPECT_NEAR(light.alphaF(), 0.12, 1e-3);
    EXPECT_NEAR(accent.tint(true, true).alphaF(), 0.35, 1e-3);
    const QGradientStops stops = accent.gradient(QRectF(0, 0, 10, 10)).stops();
    // The gradient is flat. Qt reports black and white stops for a gradient that has none, so the
    // loop cannot pass by having nothing to check.
    for (const auto& stop : stops) EXPECT_EQ(stop.second, accent.dark);
}

TEST(VantrellAccent, SubtreesInheritTheAccent) {
    QWidget root;
    QWidget child(&root);
    EXPECT_EQ(VantrellAccent::of(&child), VantrellAccent::tinkerdesk());
    const VantrellAccent other{Qt::yellow, Qt::darkYellow};
    // Set after the child was created, so the child must pick up a later change. The root's
    // highlight colour follows the accent's dark member.
    VantrellAccent::setAccent(&root, other);
    EXPECT_EQ(VantrellAccent::of(&child), other);
    EXPECT_EQ(root.palette().color(QPalette::Highlight), QColor(Qt::darkYellow));
}

TEST(VantrellAccent, FlatColours) {
    // The top byte is ignored, so values with and without an alpha byte give the same colour.
    EXPECT_EQ(colorFromHex(0xFF2AA198), colorFromHex(0x2AA198));
    EXPECT_EQ(VantrellFlat::card(false), QColor(Qt::white));
    EXPECT_EQ(VantrellFlat::group(false), colorFromHex(0xF4F4F5));
    EXPECT_EQ(VantrellFlat::card(true), colorFromHex(0x27272A));
    // In dark, cards and groups share one fill; in light they differ.
    EXPECT_EQ(VantrellFlat::group(true), colorFromHex(0x27272A));
    EXPECT_EQ(VantrellFlat::quiet(false, false), VantrellFlat::group(false));
    EXPECT_NEAR(VantrellFlat::hairline(true, true).alphaF(), 0.30, 1e-3);
    const auto inactive = VantrellFlat::liftShadow(true, false);
    // Alpha cannot be negative, so a sum of zero means both shadow layers are fully transparent.
    EXPECT_EQ(inactive[0].color.alpha() + inactive[1].color.alpha(), 0);
    EXPECT_NEAR(VantrellFlat::liftShadow(false, true)[1].color.alphaF(), 0.09, 1e-3);
}

TEST(VantrellAccent, SpringsSettleAtTheirTarget) {
    for (const VantrellSpring& spring : {VantrellMotion::snappy, VantrellMotion::smooth, VantrellMotion::bouncy}) {
        const qreal settle = spring.settleDuration();
        EXPECT_GT(settle, spring.response * 0.5);
        EXPECT_LT(settle, spring.response * 4);
        // The settle time is when the spring is within a thousandth of its target, after starting
        // from exactly 0.
        EXPECT_NEAR(spring.value(settle), 1, 0.001);
        EXPECT_EQ(spring.value(0), 0);
    }
    // Less damping overshoots the target; near-critical damping hardly does.
    qreal bouncyPeak = 0, smoothPeak = 0;
    // Samples two seconds in steps of 5 ms to find the highest point each spring reaches.
    for (qreal t = 0; t < 2; t += 0.005) {
        bouncyPeak = std::max(bouncyPeak, VantrellMotion::bouncy.value(t));
        smoothPeak = std::max(smoothPeak, VantrellMotion::smooth.value(t));
    }
    EXPECT_GT(bouncyPeak, 1.05);
    EXPECT_LT(smoothPeak, 1.01);
}

TEST(VantrellAccent, SpringAnimationRunsForTheSettleTime) {
    VantrellSpringAnimation animation(VantrellMotion::snappy);
    // The duration check below relies on full motion, so the test stops if the environment asks
    // for less.
    ASSERT_FALSE(animation.isReduced());
    // Durations are whole milliseconds, hence the tolerance of 1.
    EXPECT_NEAR(animation.duration(), VantrellMotion::snappy.settleDuration() * 1000, 1);
    animation.setStartValue(0.0);
    animation.setEndValue(100.0);
    animation.setCurrentTime(animation.duration());
    // The spring alone may still be 0.001 short, which is 0.1 on this range; the animation has to
    // end on the exact value.
    EXPECT_DOUBLE_EQ(animation.currentValue().toDouble(), 100.0);
}

}  // namespace
}  // namespace vantrell
