/*
 * Checks capsule buttons, icon buttons and input docks on two levels: style functions that turn
 * state flags into sizes, colours and opacities, and real widgets driven by synthetic events. The
 * widget tests expect the same numbers as the style tests, so a changed style value usually has to
 * be changed in both. Values that animate are polled until they arrive, and those that must not
 * animate are read at once.
 */
#include "VantrellUI/SoftGlassControls.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QHBoxLayout>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

#include "SoftGlassTestSupport.h"
#include "VantrellUI/SoftGlassLayer.h"

namespace vantrell {
namespace {

using softglasstest::at;
using softglasstest::Display;
using softglasstest::Host;
using softglasstest::ScopedDisplay;
using Style = SoftCapsuleButtonStyle;
using P = SoftCapsuleButtonStyle::Prominence;
using S = SoftCapsuleButtonStyle::Size;

// Delivers an Enter event without moving the real pointer. sendEvent runs the handlers before it
// returns, so the event can live on the stack.
void enter(QWidget* widget) {
    QEvent event(QEvent::Enter);
    QCoreApplication::sendEvent(widget, &event);
}

// A thousandth absorbs the rounding of alpha in QColor and the last steps of an animation, yet
// still tells neighbouring states such as 0.10 and 0.14 apart.
bool near(qreal a, qreal b, qreal tolerance = 1e-3) { return std::abs(a - b) < tolerance; }

TEST(SoftGlassControls, CapsuleSizes) {
    EXPECT_EQ(Style::metrics(S::small), (Style::Metrics{12, 10, 24}));
    EXPECT_EQ(Style::metrics(S::regular), (Style::Metrics{13, 12, 28}));
    // The last two numbers show up in the size hint below: 33 is the height, and 16 is added on
    // both sides of the text, hence text + 32.
    EXPECT_EQ(Style::metrics(S::large), (Style::Metrics{13.5, 16, 33}));
    EXPECT_EQ(Style::softCapsule(P::secondary).weight(), VantrellFontWeight::regular);
    EXPECT_EQ(Style::softCapsule(P::accent).weight(), VantrellFontWeight::medium);
    EXPECT_EQ(Style::softCapsule(), Style::softCapsule(P::primary, S::regular));

    SoftCapsuleButton large(QStringLiteral("Large"), Style::softCapsule(P::primary, S::large));
    const qreal text = QFontMetricsF(large.font()).horizontalAdvance(QStringLiteral("Large"));
    EXPECT_EQ(large.sizeHint().height(), 33);
    // The hint is in whole pixels while the text's width can be a fraction, so up to one pixel of
    // difference is accepted.
    EXPECT_NEAR(large.sizeHint().width(), text + 32, 1);
}

TEST(SoftGlassControls, CapsuleColours) {
    const QColor tint(0x56, 0x36, 0xE6);
    const Style primary = Style::softCapsule(P::primary);
    // The first flag swaps the primary capsule's tones: a light fill with dark text when true, a
    // dark fill with white text when false. The tint is passed in but leaves these fills
    // untouched.
    EXPECT_EQ(primary.background(true, false, false, false, tint), QColor(0xEC, 0xEC, 0xEA));
    EXPECT_EQ(primary.background(true, true, false, false, tint), QColor(0xDB, 0xDB, 0xD9));
    EXPECT_EQ(primary.background(false, true, false, false, tint), QColor(0x26, 0x26, 0x26));
    EXPECT_EQ(primary.foreground(true, false), QColor(0x15, 0x15, 0x15));
    EXPECT_EQ(primary.foreground(false, false), QColor(Qt::white));

    const Style accent = Style::softCapsule(P::accent);
    EXPECT_EQ(accent.background(false, false, false, false, tint), tint);
    const QColor brighter = accent.background(false, true, false, false, tint);
    // Hovering adds 0.05 to the channel: 0x56 is 86 / 255 = 0.337, so about 0.387 is expected.
    EXPECT_NEAR(brighter.redF(), tint.redF() + 0.05, 1e-3);
    EXPECT_NEAR(accent.foreground(true, false).alphaF(), 0.95, 1e-3);

    const Style secondary = Style::softCapsule(P::secondary, S::regular, QStringLiteral("↩"));
    struct Case {
        bool hovered, pressed, increased;
        double opacity;
    };
    // Pressed wins over hovered, so 0.14 is expected with or without the hover. Increased contrast
    // adds 0.06 on top: 0.068 becomes 0.128, and 0.14 becomes 0.20.
    for (const Case& c :
         {Case{false, false, false, 0.068}, Case{true, false, false, 0.10}, Case{true, true, false, 0.14},
          Case{false, true, false, 0.14}, Case{false, false, true, 0.128}, Case{true, true, true, 0.20}})
        EXPECT_NEAR(secondary.background(false, c.hovered, c.pressed, c.increased, tint).alphaF(), c.opacity, 1e-3);
    EXPECT_NEAR(secondary.foreground(false, false).alphaF(), 0.55, 1e-3);
    EXPECT_NEAR(secondary.foreground(true, true).alphaF(), 0.75, 1e-3);
    // rgb() leaves the alpha out, so this compares the colour alone; the line above covers the
    // opacity.
    EXPECT_EQ(secondary.foreground(true, true).rgb(), QColor(Qt::white).rgb());

    EXPECT_FALSE(secondary.shadow(false).isVisible());
    EXPECT_EQ(primary.shadow(true), (SoftShadow{{0.30, 1.5, 1}, {0.30, 6, 5}}));
    EXPECT_EQ(accent.shadow(false), (SoftShadow{{0.10, 1.5, 1}, {0.08, 6, 5}}));
    // The secondary capsule gains an edge once contrast is increased, while the primary one has
    // none even then.
    EXPECT_FALSE(secondary.edge(false, false));
    EXPECT_FALSE(primary.edge(false, true));
    EXPECT_EQ(secondary.edge(true, true), (SoftHairline{1, SoftRGBA::white(0.28), std::nullopt}));
}

TEST(SoftGlassControls, PressScaleAndOpacity) {
    struct Case {
        bool enabled, pressed, reduce;
        qreal scale, opacity;
    };
    // With reduced motion a press dims to 0.8 instead of shrinking to 0.97. Disabled wins over
    // both: the last row expects 0.45, neither 0.8 nor the product 0.36. Its scale of 1 comes from
    // the reduced motion, since scale is not told whether the button is enabled.
    const Case cases[] = {{true, false, false, 1, 1},
                          {true, true, false, 0.97, 1},
                          {true, true, true, 1, 0.8},
                          {false, false, false, 1, 0.45},
                          {false, true, true, 1, 0.45}};
    for (const Case& c : cases) {
        EXPECT_EQ(Style::scale(c.pressed, c.reduce), c.scale);
        EXPECT_EQ(Style::opacity(c.enabled, c.pressed, c.reduce), c.opacity);
    }
    EXPECT_EQ(SoftIconButtonStyle::scale(true, false), 0.97);
    EXPECT_EQ(SoftIconButtonStyle::scale(true, true), 1);
    EXPECT_EQ(SoftIconButtonStyle::opacity(false), 0.4);
}

TEST(SoftGlassControls, IconButtonStyle) {
    const SoftIconButtonStyle quiet = SoftIconButtonStyle::softIcon();
    // Without a corner radius the shape is a capsule, and without the last flag there is no fill
    // at rest. The {28, 8, true} style below has both.
    EXPECT_EQ(quiet, (SoftIconButtonStyle{28, std::nullopt, false}));
    EXPECT_EQ(quiet.fillRole(false, false), std::nullopt);
    EXPECT_EQ(quiet.fillRole(false, true), SoftFillRole::hover);
    // Both flags are set here, and pressed takes precedence over hover.
    EXPECT_EQ(quiet.fillRole(true, true), SoftFillRole::pressed);
    EXPECT_EQ((SoftIconButtonStyle{28, 8, true}).fillRole(false, false), SoftFillRole::rest);
    EXPECT_TRUE(quiet.shape(QRectF(0, 0, 28, 28)).capsule);
    EXPECT_EQ((SoftIconButtonStyle{28, 8, true}).shape(QRectF(0, 0, 28, 28)).cornerRadius(), 8);
    EXPECT_NEAR(SoftIconButtonStyle::foreground(false, true, false).alphaF(), 0.88, 1e-3);
    EXPECT_NEAR(SoftIconButtonStyle::foreground(true, false, true).alphaF(), 0.75, 1e-3);
    EXPECT_NEAR(SoftIconButtonStyle::foreground(true, false, false).alphaF(), 0.55, 1e-3);
}

TEST(SoftGlassControls, DisabledCapsuleKeepsItsRestingLook) {
    SoftCapsuleButton button(QStringLiteral("Disabled"), Style::softCapsule(P::secondary));
    button.resize(button.sizeHint());
    // Taken while the button is still enabled, so the comparison below shows that neither
    // disabling nor hovering alters the fill.
    const QColor rest = button.currentBackground();
    button.setEnabled(false);
    // Qt withholds mouse and key events from a disabled widget but not Enter, so the button has to
    // disregard this one itself.
    enter(&button);
    EXPECT_FALSE(button.isHovering());
    EXPECT_EQ(button.currentBackground(), rest);
    EXPECT_EQ(button.displayedOpacity(), 0.45);
    // The dimming is applied to the whole button by its layer effect, so the effect's opacity must
    // agree with the one the button reports.
    ASSERT_NE(SoftLayerEffect::find(&button), nullptr);
    EXPECT_EQ(SoftLayerEffect::find(&button)->totalOpacity(), 0.45);
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 0);
}

TEST(SoftGlassControls, SecondaryCapsuleHoverAndPress) {
    SoftCapsuleButton button(QStringLiteral("Drop"), Style::softCapsule(P::secondary, S::regular, QStringLiteral("↩")));
    button.resize(button.sizeHint());
    EXPECT_NEAR(button.currentBackground().alphaF(), 0.068, 1e-3);
    enter(&button);
    EXPECT_TRUE(QTest::qWaitFor([&] { return near(button.currentBackground().alphaF(), 0.10); }, 2000));
    QTest::mousePress(&button, Qt::LeftButton);
    // Both values are tested in one condition, so fill and scale must have reached their pressed
    // state at the same moment.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return near(button.currentBackground().alphaF(), 0.14) && near(button.displayedScale(), 0.97); }, 2000));
    QTest::mouseRelease(&button, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return near(button.displayedScale(), 1); }, 2000));
    // The keycap is drawn, not announced.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&button);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Drop"));
    // The keycap takes 0.55 of the alpha it is given instead of replacing it: 200 / 255 = 0.784
    // becomes about 0.431.
    EXPECT_NEAR(SoftKeycap::color(QColor(0, 0, 0, 200)).alphaF(), 200 / 255.0 * 0.55, 1e-3);
}

TEST(SoftGlassControls, ReducedMotionDimsInsteadOfShrinking) {
    // Set up before the buttons are built, so both are created and pressed under this display
    // setting.
    ScopedDisplay display(Display{true, false, false});
    SoftCapsuleButton capsule(QStringLiteral("Primary"));
    capsule.resize(capsule.sizeHint());
    QTest::mousePress(&capsule, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // Checked on every poll, so a shrink seen partway through the animation fails too, not
            // just one left at its end.
            EXPECT_EQ(capsule.displayedScale(), 1);
            return near(capsule.displayedOpacity(), 0.8);
        },
        2000));
    QTest::mouseRelease(&capsule, Qt::LeftButton);
    // Compared exactly: the animation has to finish on 1, not merely close to it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return capsule.displayedOpacity() == 1; }, 2000));

    SoftIconButton icon(QStringLiteral("plus"));
    icon.resize(icon.sizeHint());
    QTest::mousePress(&icon, Qt::LeftButton);
    // Waits for the press to run its full course; otherwise a scale of 1 could simply mean that
    // the animation had not started.
    EXPECT_TRUE(QTest::qWaitFor([&] { return icon.motion().pressProgress() == 1; }, 2000));
    EXPECT_EQ(icon.displayedScale(), 1);
    QTest::mouseRelease(&icon, Qt::LeftButton);
}

TEST(SoftGlassControls, IconButtonsPressAnywhereInTheirShape) {
    SoftIconButton circle(QStringLiteral("gearshape"));
    SoftIconButton square(QStringLiteral("square.and.arrow.up"), SoftIconButtonStyle{28, 8, true});
    for (SoftIconButton* b : {&circle, &square}) b->resize(b->sizeHint());
    EXPECT_FALSE(circle.currentFill());
    EXPECT_TRUE(square.currentFill());
    QSignalSpy circleClicks(&circle, &QAbstractButton::clicked);
    QSignalSpy squareClicks(&square, &QAbstractButton::clicked);
    // Far from the glyph but inside the circle.
    QTest::mouseClick(&circle, Qt::LeftButton, {}, QPoint(3, 14));
    // In a 28-pixel circle centred on (14, 14), the point (3, 14) is 11 from the centre, inside
    // the radius of 14.
    EXPECT_EQ(circleClicks.count(), 1);
    // Near a corner: inside the rounded square, outside the circle.
    QTest::mouseClick(&circle, Qt::LeftButton, {}, QPoint(4, 4));
    // The point (4, 4) is about 14.1 from the circle's centre, just beyond its radius. In the
    // square it is about 5.7 from the corner arc's centre at (8, 8), within the radius of 8.
    QTest::mouseClick(&square, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(circleClicks.count(), 1);
    EXPECT_EQ(squareClicks.count(), 1);

    Host host(false);
    host.add(&square);
    const QImage image = host.draw(QSize(120, 120));
    const QPoint corner = square.geometry().topLeft() + QPoint(4, 4);
    // The resting fill darkens the light background at the same point that took the click, so the
    // painted shape and the pressable one agree there.
    EXPECT_LT(qGray(at(image, corner).rgb()), qGray(host.background().rgb()));
    // The square lives on the stack and the host, declared later, is destroyed first. Left as a
    // child, it would be deleted by its parent and then destroyed again at the end of the scope.
    host.layout->removeWidget(&square);
    square.setParent(nullptr);
}

TEST(SoftGlassControls, InsetDockSurfaces) {
    // The fourth flag makes the difference: with it the fill is opaque white and the hairline is
    // the solid kind's, while the same state without it gives white at 0.62, as the last check
    // here shows.
    const SoftSurfaceRecipe opaque = SoftGlass::insetDockRecipe({false, false, false, true, true});
    EXPECT_EQ(opaque.fill, QColor(Qt::white));
    EXPECT_EQ(opaque.hairline, SoftGlass::hairline(SoftSurfaceKind::solid, false, false));
    const SoftSurfaceRecipe dark = SoftGlass::insetDockRecipe({true, false, false, false, true});
    EXPECT_EQ(dark.fill, SoftRGBA::white(0.15).color());
    EXPECT_EQ(dark.hairline, SoftGlass::hairline(SoftSurfaceKind::material, true, false));
    EXPECT_EQ(dark.shadow, (SoftShadow{{0.20, 1, 1}, SoftShadowLayer::none()}));
    EXPECT_EQ(SoftGlass::insetDockRecipe({false, false, false, false, true}).fill, SoftRGBA::white(0.62).color());

    SoftInputDock panel(SoftInputDock::Surface::panel, 18, QStringLiteral("Ask"), {}, {}, {});
    // A panel dock must match the shared panel recipe for its radius of 18, so the expectation is
    // computed from that recipe rather than written out as colours.
    EXPECT_EQ(panel.recipe({false, false, false, false, true}),
              SoftGlass::panelRecipe({18, SoftElevation::panel, SoftGlassMaterial::regular, std::nullopt, false},
                                     {false, false, false, false, true}));
}

TEST(SoftGlassControls, DockRowAndField) {
    int submitted = 0;
    auto* leading = new QWidget;
    leading->setFixedSize(12, 12);
    auto* trailing = new QWidget;
    trailing->setFixedSize(20, 12);
    SoftInputDock dock(SoftInputDock::Surface::inset, 18, QStringLiteral("Note to Ebbo…"), [&] { ++submitted; },
                       {leading}, {trailing});
    dock.resize(dock.sizeHint());
    // The dock is not shown, so its layouts are activated by hand before any geometry is read. The
    // outer one goes first because it gives the content the size that the inner one divides up.
    dock.layout()->activate();
    dock.content()->layout()->activate();
    EXPECT_EQ(dock.accessoryRow()->geometry().height(), 28);
    // Squeezed, the two groups keep the spacer's 8 points and the row's spacing.
    dock.resize(dock.minimumSizeHint());
    dock.layout()->activate();
    dock.content()->layout()->activate();
    // QRect::right() is left + width - 1, hence the extra 1. A 12-wide leading item at 0 has its
    // right at 11, so a trailing item at 28 leaves 28 - 11 - 1 = 16.
    EXPECT_GE(trailing->geometry().left() - leading->geometry().right() - 1, 16);

    SoftDockTextField* field = dock.textField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->placeholderText(), QStringLiteral("Note to Ebbo…"));
    // The accessible name is a property of its own, so the prompt has to be set there as well as
    // in the placeholder.
    EXPECT_EQ(field->accessibleName(), QStringLiteral("Note to Ebbo…"));
    EXPECT_FALSE(field->hasFrame());
    QTest::keyClicks(field, QStringLiteral("hi"));
    EXPECT_EQ(field->text(), QStringLiteral("hi"));
    QTest::keyClick(field, Qt::Key_Return);
    // The callback holds a reference to the counter, which is declared before the dock and so
    // outlives it. One Return must submit exactly once.
    EXPECT_EQ(submitted, 1);
}

}  // namespace
}  // namespace vantrell
