/*
 * Drives the hover, appear and insert/remove effects on real widgets, and checks the plain values
 * they build on. Value tests compare scales, highlights and transition states directly. Widget
 * tests send enter and leave events or show a widget, check what must hold at once, then run the
 * event loop through QTest::qWaitFor until the animated values arrive. Hover and transitions also
 * write to channels of the widget's SoftLayerEffect, so some tests read the layer as well as the
 * modifier. Reduce motion is set through ScopedDisplay, whose destructor empties the argument
 * list, so two of them must not be nested.
 */
#include "VantrellUI/SoftGlassEffects.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>

#include <cmath>

#include "SoftGlassTestSupport.h"

namespace vantrell {
namespace {

using softglasstest::Display;
using softglasstest::ScopedDisplay;

// sendEvent delivers the event before it returns, so a caller can check isHovering() on the next
// line; animated values still need a wait.
void enter(QWidget* widget) {
    QEvent event(QEvent::Enter);
    QCoreApplication::sendEvent(widget, &event);
}

void leave(QWidget* widget) {
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &event);
}

// The tolerance is absolute: 1.0195 passes for 1.02, while 1.018 does not.
bool near(qreal a, qreal b) { return std::abs(a - b) < 1e-3; }

TEST(SoftGlassEffects, HoverScales) {
    struct Case {
        SoftHoverEffect effect;
        bool active, reduceMotion;
        qreal scale;
    };
    // A lift is held between 1 and 1.02: 1.5 comes back as 1.02, 0.9 as 1, and 1.01 is kept. A
    // plain fill leaves the scale at 1, as do reduce motion and an inactive hover.
    const Case cases[] = {
        {SoftHoverEffect::lift(1.5), true, false, 1.02},
        {SoftHoverEffect::lift(0.9), true, false, 1},
        {SoftHoverEffect::lift(1.01), true, false, 1.01},
        {SoftHoverEffect::fill(40), true, false, 1},
        {SoftHoverEffect::liftAndFill(1.02, 12), true, false, 1.02},
        {SoftHoverEffect::liftAndFill(1.02, 12), true, true, 1},
        {SoftHoverEffect::lift(1.02), false, false, 1},
    };
    // Exact comparison works because the result is either a limit or the scale that was passed in,
    // with no arithmetic on it.
    for (const Case& c : cases) EXPECT_EQ(c.effect.targetScale(c.active, c.reduceMotion), c.scale);
    EXPECT_FALSE(SoftHoverEffect::lift(1.02).highlights());
    EXPECT_TRUE(SoftHoverEffect::fill(8).highlights());
    EXPECT_EQ(SoftHoverEffect::fill(12), SoftHoverEffect::fill(12));
    EXPECT_NE(SoftHoverEffect::fill(12), SoftHoverEffect::fill(13));
    // Same scale, and 0 for the second value, yet the two must differ: one highlights and the
    // other does not.
    EXPECT_NE(SoftHoverEffect::lift(1.02), SoftHoverEffect::liftAndFill(1.02, 0));
    EXPECT_EQ(SoftHover::highlight(true, true), SoftRGBA::white(0.18));
    // With the first flag false, turning the second on raises the opacity from 0.10 to 0.16.
    EXPECT_EQ(SoftHover::highlight(false, true).opacity, 0.16);
    EXPECT_EQ(SoftHover::highlight(false, false), SoftRGBA::black(0.10));
}

TEST(SoftGlassEffects, AppearTransitions) {
    const SoftTransition full = SoftTransition::softAppear(false);
    // Insertion starts from 0.96 and removal ends at 0.97, so a widget shrinks slightly less on
    // its way out. The extra parentheses keep the commas inside the braces from splitting the
    // macro's arguments.
    EXPECT_EQ(full.insertion, (SoftTransitionState{0, 0.96, SoftUnitPoint::center()}));
    EXPECT_EQ(full.removal, (SoftTransitionState{0, 0.97, SoftUnitPoint::center()}));
    // With reduce motion the transition is the plain fade, whose scale of 1 means nothing grows or
    // shrinks.
    EXPECT_EQ(SoftTransition::softAppear(true), SoftTransition::opacity());
    EXPECT_EQ(SoftTransition::opacity().insertion.scale, 1);
}

TEST(SoftGlassEffects, LayerChannelsCompose) {
    SoftLayerEffect layer;
    EXPECT_FALSE(layer.isEnabled());  // idle: the widget paints as if it had no layer
    const QRectF rect(0, 0, 100, 100);
    // Without an anchor the scale is about the centre: (0, 0) lies 50 from it on both axes, half
    // of that is 25, so the corner lands on (25, 25).
    layer.setScale(SoftLayerEffect::Channel::hover, 0.5);
    EXPECT_TRUE(layer.isEnabled());
    EXPECT_EQ(layer.transform(rect).map(QPointF(0, 0)), QPointF(25, 25));
    // This scale is about the top left and applies after the hover scale: 25 is halved to 12.5. In
    // the other order the corner would stay at 0 first and end at 25, so the check fixes the order
    // too.
    layer.setScale(SoftLayerEffect::Channel::appear, 0.5, SoftUnitPoint::topLeading());
    EXPECT_EQ(layer.transform(rect).map(QPointF(0, 0)), QPointF(12.5, 12.5));
    EXPECT_EQ(layer.totalScale(), 0.25);
    layer.setOpacity(SoftLayerEffect::Channel::appear, 0.5);
    layer.setOpacity(SoftLayerEffect::Channel::transition, 0.5);
    EXPECT_EQ(layer.totalOpacity(), 0.25);
    // The layer goes idle again once every channel used above is back at 1; one left at 0.5 would
    // keep it enabled.
    layer.setScale(SoftLayerEffect::Channel::hover, 1);
    layer.setScale(SoftLayerEffect::Channel::appear, 1);
    layer.setOpacity(SoftLayerEffect::Channel::appear, 1);
    layer.setOpacity(SoftLayerEffect::Channel::transition, 1);
    EXPECT_FALSE(layer.isEnabled());
    // An underlay enables the layer by being there, even though this one paints nothing.
    layer.setUnderlay(
        SoftLayerEffect::Channel::surface, [](QPainter&, const QRectF&) {}, QMarginsF(8, 8, 8, 8));
    EXPECT_TRUE(layer.isEnabled());
    layer.clearUnderlay(SoftLayerEffect::Channel::surface);
    EXPECT_FALSE(layer.isEnabled());
}

TEST(SoftGlassEffects, HoverLiftsAndHighlights) {
    QWidget widget;
    widget.resize(100, 40);
    // The second softHover call returns this same modifier, so the pointer stays good for the
    // whole test.
    SoftHoverModifier* hover = softHover(&widget, SoftHoverEffect::liftAndFill(1.5, 12), true);
    EXPECT_EQ(softHover(&widget, SoftHoverEffect::liftAndFill(1.02, 12), true), hover);  // one per widget
    EXPECT_EQ(SoftLayerEffect::find(&widget), nullptr);                                  // never hovered: no layer yet
    enter(&widget);
    EXPECT_TRUE(hover->isHovering());
    // 3000 ms is a limit and not a delay: the wait ends as soon as the condition holds. The sprung
    // scale is compared with a tolerance, the highlight exactly.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return near(hover->displayedScale(), 1.02) && hover->highlightOpacity() == 1; }, 3000));
    // ASSERT and not EXPECT, because the next line dereferences the layer.
    ASSERT_NE(SoftLayerEffect::find(&widget), nullptr);
    EXPECT_NEAR(SoftLayerEffect::find(&widget)->scale(SoftLayerEffect::Channel::hover), 1.02, 1e-3);
    // Turning it off while hovered removes the effect, still hovering.
    hover->setEnabled(false);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return near(hover->displayedScale(), 1) && hover->highlightOpacity() == 0; }, 3000));
    EXPECT_TRUE(hover->isHovering());
    // Turning it on with the pointer inside shows it without the pointer moving.
    hover->setEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return hover->highlightOpacity() == 1; }, 3000));
    leave(&widget);
    EXPECT_TRUE(QTest::qWaitFor([&] { return hover->highlightOpacity() == 0; }, 3000));
}

TEST(SoftGlassEffects, DisabledHoverAndReducedMotion) {
    QWidget widget;
    SoftHoverModifier* off = softHover(&widget, SoftHoverEffect::lift(1.02), false);
    enter(&widget);
    EXPECT_TRUE(off->isHovering());  // tracking runs while disabled
    EXPECT_FALSE(off->state().isActive());
    EXPECT_EQ(off->displayedScale(), 1);

    // Declared before the widget, so that reduce motion is already in force when the modifier is
    // made and still holds when the widget is destroyed.
    ScopedDisplay display(Display{true, false, false});
    QWidget reduced;
    SoftHoverModifier* hover = softHover(&reduced, SoftHoverEffect::liftAndFill(1.02, 8), true);
    enter(&reduced);
    // The highlight still fades in, over 0.15 s; nothing scales.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // Checked inside the condition, so a scale other than 1 at any poll during the fade
            // fails, not just one at the end.
            EXPECT_EQ(hover->displayedScale(), 1);
            return hover->highlightOpacity() == 1;
        },
        3000));
}

TEST(SoftGlassEffects, AppearPlaysOnceAfterItsDelay) {
    QWidget window;
    // The widget gets its show and hide events as usual, but no window appears on the screen.
    window.setAttribute(Qt::WA_DontShowOnScreen);
    auto* card = new QWidget(&window);
    card->resize(80, 40);
    // The delay counts from the first show and not from this call, which is why the modifier is
    // not yet shown here.
    SoftAppearModifier* appear = softAppear(card, 0.12, SoftUnitPoint::center());
    EXPECT_FALSE(appear->isShown());
    window.show();
    EXPECT_TRUE(appear->isShown());
    // Read before the test runs the event loop: the start state of opacity 0 and scale 0.96 must
    // be in place as soon as show() returns, or the card would flash at full strength during its
    // delay.
    EXPECT_EQ(appear->displayedOpacity(), 0);
    EXPECT_EQ(appear->displayedScale(), 0.96);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return appear->displayedOpacity() == 1 && appear->displayedScale() == 1; }, 3000));
    // Shown again with the same identity: no second play.
    window.hide();
    window.show();
    // No wait is needed: a second play would have put the opacity back to 0 during show().
    EXPECT_EQ(appear->displayedOpacity(), 1);

    ScopedDisplay display(Display{true, false, false});
    QWidget plain;
    plain.setAttribute(Qt::WA_DontShowOnScreen);
    SoftAppearModifier* faded = softAppear(&plain, 0, SoftUnitPoint::top());
    plain.show();
    EXPECT_EQ(faded->displayedScale(), 1);  // reduce motion only fades
    EXPECT_TRUE(QTest::qWaitFor([&] { return faded->displayedOpacity() == 1; }, 3000));
}

TEST(SoftGlassEffects, InsertAndRemove) {
    QWidget window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    auto* panel = new QWidget(&window);
    window.show();
    bool removed = false;
    // The panel stays visible while it fades and is hidden at the end, so removal is not complete
    // when this call returns.
    softRemove(panel, SoftTransition::softAppear(false), SoftMotionCurve::easeOut(0.2), [&] { removed = true; });
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return removed; }, 3000));
    EXPECT_FALSE(panel->isVisible());
    SoftLayerEffect* layer = SoftLayerEffect::find(panel);
    ASSERT_NE(layer, nullptr);
    // The channel is back at full opacity once the panel is hidden, so a later plain show() would
    // not bring up an invisible panel.
    EXPECT_EQ(layer->opacity(SoftLayerEffect::Channel::transition), 1);

    // The insertion state is applied before the call returns: the panel is visible, yet at opacity
    // 0 and scale 0.96. The layer pointer from the first removal is still the one in use.
    softInsert(panel, SoftTransition::softAppear(false), SoftMotionCurve::spring(SoftGlass::Motion::appear));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(layer->scale(SoftLayerEffect::Channel::transition), 0.96);
    EXPECT_EQ(layer->opacity(SoftLayerEffect::Channel::transition), 0);
    // Removed again before it is in: the removal takes over and the insert never completes.
    softRemove(panel, SoftTransition::softAppear(false), SoftMotionCurve::easeOut(0.2));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !panel->isVisible(); }, 3000));
}

}  // namespace
}  // namespace vantrell
