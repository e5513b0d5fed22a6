/*
 * Fixes the SoftGlass design values and the rules that choose between them by scheme, contrast,
 * transparency and motion settings. Most tests run a table of cases through a function that takes
 * its settings as arguments, so they need no widgets or display settings. The motion tests follow
 * a value further: a role gives a curve, a spring gives its settle time, and both end up in the
 * duration of a QVariantAnimation. The glass switch is the exception, as it is stored on widgets
 * and looked up through their parents.
 */
#include "VantrellUI/SoftGlassTokens.h"

#include <gtest/gtest.h>

#include <QEasingCurve>
#include <QVariantAnimation>
#include <QWidget>

#include <memory>

#include "VantrellUI/VantrellAccent.h"

namespace vantrell {
namespace {

TEST(SoftGlassTokens, FillOpacitiesByRoleSchemeAndContrast) {
    struct Case {
        SoftFillRole role;
        double light, dark;
    };
    // These are the opacities at normal contrast; the loop derives the increased ones from them.
    const Case cases[] = {{SoftFillRole::track, 0.05, 0.07},
                          {SoftFillRole::rest, 0.068, 0.08},
                          {SoftFillRole::hover, 0.10, 0.12},
                          {SoftFillRole::pressed, 0.14, 0.16}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(SoftGlass::fillOpacity(c.role, false, false), c.light);
        EXPECT_DOUBLE_EQ(SoftGlass::fillOpacity(c.role, true, false), c.dark);
        // Increased contrast adds 0.06 whatever the role or scheme, so a dark track goes from 0.07
        // to 0.13. The sum is rounded in binary, hence a tolerance in place of an exact match.
        EXPECT_NEAR(SoftGlass::fillOpacity(c.role, false, true), c.light + 0.06, 1e-12);
        EXPECT_NEAR(SoftGlass::fillOpacity(c.role, true, true), c.dark + 0.06, 1e-12);
    }
    EXPECT_NEAR(SoftGlass::fillOpacity(SoftFillRole::track, true, true), 0.13, 1e-12);
    // A fill darkens a light background and lightens a dark one.
    EXPECT_EQ(SoftGlass::fill(SoftFillRole::rest, false, false), SoftRGBA::black(0.068));
    EXPECT_EQ(SoftGlass::fill(SoftFillRole::rest, true, false), SoftRGBA::white(0.08));
}

TEST(SoftGlassTokens, SurfaceKind) {
    struct Case {
        bool reduceTransparency, available, allowed;
        SoftSurfaceKind kind;
    };
    // Reduce transparency is asked first and gives solid whatever the rest says. After that,
    // liquid glass needs to be both available and allowed; if either is missing, the surface is
    // material.
    const Case cases[] = {
        {true, true, true, SoftSurfaceKind::solid},        {true, false, false, SoftSurfaceKind::solid},
        {false, true, true, SoftSurfaceKind::liquidGlass}, {false, true, false, SoftSurfaceKind::material},
        {false, false, true, SoftSurfaceKind::material},   {false, false, false, SoftSurfaceKind::material},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SoftGlass::surfaceKind(c.reduceTransparency, c.available, c.allowed), c.kind)
            << c.reduceTransparency << c.available << c.allowed;
    // A constant of this kit, so the liquid glass case is reached in tests by passing availability
    // as true.
    EXPECT_FALSE(SoftGlass::isLiquidGlassAvailable);
}

TEST(SoftGlassTokens, Hairlines) {
    using K = SoftSurfaceKind;
    struct Case {
        K kind;
        bool dark, increased;
        SoftHairline line;
    };
    // The numbers are the width, the inner line and the outer line. At normal contrast liquid
    // glass has neither line, solid has the inner one and material has both. Increased contrast
    // gives one outer line of width 1 whatever the kind, black at 0.22 in light and white at 0.28
    // in dark.
    const Case cases[] = {
        {K::liquidGlass, false, false, {0.5, std::nullopt, std::nullopt}},
        {K::liquidGlass, false, true, {1, std::nullopt, SoftRGBA::black(0.22)}},
        {K::solid, true, true, {1, std::nullopt, SoftRGBA::white(0.28)}},
        {K::material, false, false, {0.5, SoftRGBA::white(0.60), SoftRGBA::black(0.05)}},
        {K::material, true, false, {0.5, SoftRGBA::white(0.16), SoftRGBA::black(0.30)}},
        {K::solid, false, false, {0.5, SoftRGBA::black(0.08), std::nullopt}},
        {K::solid, true, false, {0.5, SoftRGBA::white(0.09), std::nullopt}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SoftGlass::hairline(c.kind, c.dark, c.increased), c.line)
            << static_cast<int>(c.kind) << c.dark << c.increased;
}

TEST(SoftGlassTokens, Shadows) {
    const SoftShadow floatingDark = SoftGlass::shadow(SoftElevation::floating, true);
    // A shadow has two layers that are compared separately; the first number of a layer is its
    // opacity.
    EXPECT_EQ(floatingDark.contact, (SoftShadowLayer{0.20, 3, 2}));
    EXPECT_EQ(floatingDark.ambient, (SoftShadowLayer{0.40, 18, 12}));
    EXPECT_EQ(SoftGlass::shadow(SoftElevation::card, false), (SoftShadow{{0.06, 0.75, 0.5}, {0.08, 7, 4}}));
    EXPECT_EQ(SoftGlass::shadow(SoftElevation::panel, true), (SoftShadow{{0.20, 1, 1}, {0.35, 12, 8}}));
    for (bool dark : {false, true}) {
        EXPECT_EQ(SoftGlass::shadow(SoftElevation::flat, dark), SoftShadow::none());
        EXPECT_FALSE(SoftGlass::shadow(SoftElevation::flat, dark).isVisible());
    }
    // Goes through the kit's own list, so an elevation added there must also have a visible
    // shadow, unless it is flat.
    for (SoftElevation e : SoftElevations::allCases) {
        if (e == SoftElevation::flat) continue;
        EXPECT_TRUE(SoftGlass::shadow(e, false).isVisible());
    }
    // Visibility depends on opacity: one layer at 0.01 is enough, even with its other numbers at
    // 0.
    EXPECT_TRUE((SoftShadow{{0, 0, 0}, {0.01, 0, 0}}).isVisible());
}

TEST(SoftGlassTokens, ColoursFromHex) {
    const SoftRGBA green = SoftRGBA::fromHex(0x34C759, 0.5);
    // The hex value splits into bytes: 0x34 is 52, 0xC7 is 199 and 0x59 is 89, each divided by
    // 255.
    EXPECT_EQ(green, SoftRGBA(52 / 255.0, 199 / 255.0, 89 / 255.0, 0.5));
    // A top byte of 0xFF changes nothing; the opacity comes from the second argument.
    EXPECT_EQ(SoftRGBA::fromHex(0xFF34C759, 0.5), green);
    EXPECT_EQ(SoftGlass::activeColor(true).color(), QColor(48, 209, 88));
    EXPECT_EQ(SoftGlass::activeColor(false).color(), QColor(52, 199, 89));
    EXPECT_EQ(SoftGlass::ink(false).color(), QColor(0x15, 0x15, 0x15));
    EXPECT_EQ(SoftGlass::ink(true).color(), QColor(0xEC, 0xEC, 0xEA));
    EXPECT_EQ(SoftGlass::solidSurface(true).color(), QColor(0x28, 0x28, 0x27));
    EXPECT_EQ(SoftGlass::cardSurface(false).color(), QColor(Qt::white));
    // QColor stores alpha in 16 bits, so 0.5 comes back as about 0.500008 and cannot be compared
    // exactly.
    EXPECT_NEAR(SoftRGBA::white(0.5).color().alphaF(), 0.5, 1e-4);
}

TEST(SoftGlassTokens, MarksOverText) {
    struct Case {
        SoftRGBA tint;
        QColor rgb;
        double opacity;
    };
    const Case cases[] = {
        // Highlights alternate yellow and teal by index, in both schemes.
        {SoftGlass::highlightColor(0, false), QColor(255, 204, 0), 0.38},
        {SoftGlass::highlightColor(1, false), QColor(48, 176, 199), 0.32},
        {SoftGlass::highlightColor(2, true), QColor(255, 214, 10), 0.38},
        {SoftGlass::highlightColor(3, true), QColor(64, 200, 224), 0.32},
        // A changed line's row is faint; the changed part of it stronger.
        {SoftGlass::diffAddedRow(false), QColor(52, 199, 89), 0.14},
        {SoftGlass::diffAddedChange(true), QColor(48, 209, 88), 0.40},
        {SoftGlass::diffRemovedRow(true), QColor(255, 69, 58), 0.14},
        {SoftGlass::diffRemovedChange(false), QColor(255, 59, 48), 0.36},
    };
    for (const Case& c : cases) {
        QColor opaque = c.tint.color();
        // The opacity has to be checked first, because the next line overwrites it so that the
        // colour can be compared on its own.
        EXPECT_NEAR(opaque.alphaF(), c.opacity, 1e-3);
        opaque.setAlpha(255);
        EXPECT_EQ(opaque, c.rgb);
    }
}

TEST(SoftGlassTokens, MotionCurves) {
    using Curve = SoftMotionCurve;
    struct Case {
        SoftMotionRole role;
        Curve curve;
    };
    const Case cases[] = {
        {SoftMotionRole::appear, Curve::spring({0.4, 0.86})},    {SoftMotionRole::dismiss, Curve::easeOut(0.2)},
        {SoftMotionRole::selection, Curve::spring({0.3, 0.85})}, {SoftMotionRole::hover, Curve::spring({0.35, 0.75})},
        {SoftMotionRole::press, Curve::easeOut(0.12)},           {SoftMotionRole::pop, Curve::spring({0.3, 0.7})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SoftGlass::curve(c.role, false), c.curve) << static_cast<int>(c.role);
        // Reduce motion swaps the curve of every role in the table for the same short ease,
        // springs included.
        EXPECT_EQ(SoftGlass::curve(c.role, true), Curve::easeInOut(0.15)) << static_cast<int>(c.role);
    }
    // Two springs are equal only if both of their numbers are, and two eases of the same length
    // still differ by kind.
    EXPECT_NE(Curve::spring({0.3, 0.85}), Curve::spring({0.3, 0.7}));
    EXPECT_NE(Curve::spring({0.3, 0.85}), Curve::spring({0.4, 0.85}));
    EXPECT_NE(Curve::easeOut(0.2), Curve::easeInOut(0.2));
}

TEST(SoftGlassTokens, SpringSettleTimes) {
    // Starts at the response time and steps by 0.01 s until the envelope is small.
    EXPECT_NEAR(SoftSpring({0.4, 0.86}).settleDuration(), 0.47, 1e-9);
    // From 0.30 this takes five steps to 0.35, while the stronger damping of 1.0 on the next line
    // takes eleven, to 0.41.
    EXPECT_NEAR(SoftSpring({0.3, 0.85}).settleDuration(), 0.35, 1e-9);
    EXPECT_NEAR(SoftSpring({0.3, 1.0}).settleDuration(), 0.41, 1e-9);
    // At or beyond the cap the response comes back unchanged.
    EXPECT_EQ(SoftSpring({4, 0.5}).settleDuration(), 4);
    // 3 is the cap itself and already counts as reached. The 4 above is not cut down to it.
    EXPECT_EQ(SoftSpring({3, 0.5}).settleDuration(), 3);
    // Still moving at 3 s: the first step at or above 3.
    const double capped = SoftSpring({0.5, 0.01}).settleDuration();
    // A range and not an exact 3, since adding 0.01 some 250 times from 0.5 gathers rounding error
    // and the last step may land just above.
    EXPECT_GE(capped, 3);
    EXPECT_LT(capped, 3.01);
    const VantrellSpring converted = SoftSpring({0.35, 0.75}).vantrellSpring();
    // The conversion carries both spring numbers over unchanged and leaves the third at 0.
    EXPECT_EQ(converted, (VantrellSpring{0.35, 0.75, 0}));
}

TEST(SoftGlassTokens, AnimationsFollowTheirCurves) {
    // The animation comes back as a raw pointer without a parent, so the test takes ownership of
    // it.
    std::unique_ptr<QVariantAnimation> ease(SoftGlass::animation(SoftMotionCurve::easeOut(0.2)));
    // Curves are given in seconds and Qt counts in milliseconds: 0.2 becomes 200.
    EXPECT_EQ(ease->duration(), 200);
    EXPECT_EQ(ease->easingCurve().type(), QEasingCurve::BezierSpline);
    // Ease-out moves quickly at first, ease-in-out slowly.
    EXPECT_GT(ease->easingCurve().valueForProgress(0.25), 0.35);
    // Without reduce motion a press would be an ease-out of 120 ms; the flag turns it into the
    // ease-in-out of 150.
    std::unique_ptr<QVariantAnimation> inOut(SoftGlass::animation(SoftMotionRole::press, true));
    EXPECT_EQ(inOut->duration(), 150);
    EXPECT_LT(inOut->easingCurve().valueForProgress(0.25), 0.2);
    std::unique_ptr<QVariantAnimation> spring(SoftGlass::animation(SoftMotionRole::appear, false));
    // A spring runs as the kit's own animation class and not as an easing curve, so the cast has
    // to succeed before the spring can be read.
    auto* vantrell = dynamic_cast<VantrellSpringAnimation*>(spring.get());
    ASSERT_NE(vantrell, nullptr);
    EXPECT_EQ(vantrell->spring(), (VantrellSpring{0.4, 0.86, 0}));
    // The settle time of this spring, 0.47 s as checked above, in milliseconds.
    EXPECT_EQ(spring->duration(), 470);
}

TEST(SoftGlassTokens, ScalesAndRadii) {
    // The hover scale is held between 1 and 1.02 and never shrinks a widget: 0.9 becomes 1, 1.1
    // becomes 1.02, and 1.01 passes through.
    EXPECT_EQ(SoftGlass::hoverScale(0.9, false), 1);
    EXPECT_EQ(SoftGlass::hoverScale(1.1, false), 1.02);
    EXPECT_EQ(SoftGlass::hoverScale(1.01, false), 1.01);
    EXPECT_EQ(SoftGlass::hoverScale(1.1, true), 1);
    EXPECT_EQ(SoftGlass::appearScale(false), 0.96);
    EXPECT_EQ(SoftGlass::appearScale(true), 1);
    EXPECT_EQ(SoftGlass::pressScale(false), 0.97);
    EXPECT_EQ(SoftGlass::pressScale(true), 1);
    // The inner radius is the outer one less the gap, but not below the last argument: 10 less 12
    // is -2, so 4 is used, while 22 less 6 gives 16.
    EXPECT_EQ(SoftGlass::concentric(10, 12, 4), 4);
    EXPECT_EQ(SoftGlass::concentric(22, 6, 4), 16);
}

TEST(SoftGlassTokens, GlassSwitchIsInheritedBySubtrees) {
    QWidget root;
    auto* child = new QWidget(&root);
    auto* grandchild = new QWidget(child);
    // Nothing is set on the widget or its parents yet, and glass is then allowed.
    EXPECT_TRUE(softGlassAllowsLiquidGlass(grandchild));
    setSoftGlassAllowsLiquidGlass(&root, false);
    EXPECT_FALSE(softGlassAllowsLiquidGlass(grandchild));
    // The environment takes its flag from the same lookup, so a recipe made from it follows the
    // switch too.
    EXPECT_FALSE(SoftEnvironment::of(grandchild).allowsLiquidGlass);
    setSoftGlassAllowsLiquidGlass(child, true);
    // The nearest setting on the way up wins: the child's true hides the root's false. The root
    // itself is untouched, as a setting does not travel upwards.
    EXPECT_TRUE(softGlassAllowsLiquidGlass(grandchild));
    EXPECT_FALSE(softGlassAllowsLiquidGlass(&root));
}

TEST(SoftGlassTokens, FractionalTypeSizesAreKept) {
    const QFont large = SoftGlass::font(13.5);
    // QFontInfo reports whole pixels, so 13.5 can come back as 13 or 14, half a pixel off; 0.6
    // lets either pass.
    EXPECT_NEAR(QFontInfo(large).pixelSize(), 13.5, 0.6);
    // QFont::pixelSize() gives -1 for a font sized in points, so this also shows that a whole size
    // is set in pixels.
    EXPECT_EQ(SoftGlass::font(13).pixelSize(), 13);
}

}  // namespace
}  // namespace vantrell
