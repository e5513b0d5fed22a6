/*
 * Checks the segmented control at three levels: the layout arithmetic, the colours, and the live
 * widget with its pill and shadow. The widget tests size the control to its hint first, because
 * segment and pill positions are compared without the control being shown. A click chooses a
 * segment, emits selectionChanged and starts an animation, so those tests look at the state right
 * after the click and again once the event loop has let the animation end. The last two tests read
 * a running count of blurred shadow images before and after drawing.
 */
#include "VantrellUI/SoftSegmentedControl.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "SoftGlassTestSupport.h"
#include "VantrellUI/SoftGlassEffects.h"

namespace vantrell {
namespace {

using softglasstest::Display;
using softglasstest::ScopedDisplay;

const QStringList days{QStringLiteral("Day"), QStringLiteral("Week"), QStringLiteral("Month")};

// QTest delivers the press and release before it returns, so callers can check the selection and
// the signal on the very next line.
void click(SoftSegmented& control, int index) { QTest::mouseClick(control.segment(index), Qt::LeftButton); }

TEST(SoftSegmented, Layout) {
    // Each label gets 24 of padding, neighbours stand 2 apart and the two outer edges take 6
    // together: 54 + 2 + 64 + 6 = 126.
    EXPECT_EQ(SoftSegmentedLayout::naturalSize({30, 40}), QSizeF(30 + 24 + 2 + 40 + 24 + 6, 32));
    const auto rects = SoftSegmentedLayout::segmentRects({30, 40});
    ASSERT_EQ(rects.size(), 2u);
    // The first segment starts after the outer edge of 3 and is 30 + 24 = 54 wide; the second
    // starts at 3 + 54 + 2 = 59. The height is 32 less 3 at the top and 3 at the bottom.
    EXPECT_EQ(rects[0], QRectF(3, 3, 54, 26));
    EXPECT_EQ(rects[1], QRectF(59, 3, 64, 26));
    // Too narrow: the segments share what there is and keep their height.
    const auto squeezed = SoftSegmentedLayout::segmentRects({300, 40}, 200);
    // The last segment ends at 200 - 3, so the outer edge is kept even when the labels do not fit.
    EXPECT_NEAR(squeezed.back().right(), 197, 1e-9);
    EXPECT_EQ(squeezed.back().height(), 26);
    // With no labels only the outer edges remain, and no spacing is subtracted for the missing
    // neighbours.
    EXPECT_EQ(SoftSegmentedLayout::naturalSize({}), QSizeF(6, 32));
    EXPECT_TRUE(SoftSegmentedLayout::segmentRects({}).empty());
}

// Short of width, the padding gives way before any label is cut, and then
// only the widest labels are cut: a short one stays whole beside them.
TEST(SoftSegmented, AShortControlCutsPaddingFirstThenTheWidestLabels) {
    const std::vector<qreal> five{28, 48, 100, 65, 55};
    // 296 of labels, 5 * 24 of padding, 4 * 2 of spacing and 6 of edges make 430. At 370 the
    // segments share 356, leaving 60 for padding, and all labels are whole. At 340 they share 326,
    // and the label of 100 is cut although the labels need only 296: some padding is kept. Holding
    // back the same 60 leaves 266, so that label drops to 70, still wider than the next one, 65.
    const qreal natural = SoftSegmentedLayout::naturalSize(five).width();
    const struct {
        std::vector<qreal> labels;
        qreal width;
        std::vector<bool> whole;
    } cases[] = {
        {five, natural - 16, {true, true, true, true, true}},
        {five, natural - 5 * 12, {true, true, true, true, true}},
        {five, natural - 5 * 12 - 30, {true, true, false, true, true}},
        {{300, 40}, 200, {false, true}},
        {{30, 30, 30}, 40, {false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const auto rects = SoftSegmentedLayout::segmentRects(c.labels, c.width);
        // The loop below indexes both lists together, so a wrong count must end the test here.
        ASSERT_EQ(rects.size(), c.labels.size());
        EXPECT_LE(rects.back().right(), c.width - SoftSegmentedLayout::padding + 1e-9);
        for (std::size_t i = 0; i < rects.size(); ++i) {
            // The inset is what remains on one side of the label at this width, so the label's
            // room is the width less twice the inset. A label counts as whole when that room
            // covers it, with 1e-9 for rounding.
            const qreal inset = SoftSegmentedLayout::labelPaddingIn(rects[i].width(), c.labels[i]);
            EXPECT_EQ(rects[i].width() - 2 * inset >= c.labels[i] - 1e-9, c.whole[i]) << i;
            if (i > 0) EXPECT_NEAR(rects[i].left(), rects[i - 1].right() + SoftSegmentedLayout::spacing, 1e-9);
        }
    }
}

TEST(SoftSegmented, Colours) {
    // Dark with increased contrast.
    EXPECT_EQ(SoftSegmentedStyle::track(true, true), SoftRGBA::white(0.07 + 0.06));
    EXPECT_EQ(SoftSegmentedStyle::pill(true), SoftRGBA::white(0.16));
    EXPECT_EQ(SoftSegmentedStyle::pillBorder(true, true), (SoftHairline{1, SoftRGBA::white(0.28), std::nullopt}));
    // A true middle argument gives 0.88 in both appearances; a false one gives 0.72 here and 0.55
    // in light with standard contrast.
    EXPECT_EQ(SoftSegmentedStyle::label(true, true, true), SoftRGBA::white(0.88));
    EXPECT_EQ(SoftSegmentedStyle::label(true, false, true), SoftRGBA::white(0.72));
    // Light with standard contrast.
    EXPECT_EQ(SoftSegmentedStyle::track(false, false), SoftRGBA::black(0.05));
    EXPECT_EQ(SoftSegmentedStyle::pill(false), SoftRGBA::white(1));
    EXPECT_EQ(SoftSegmentedStyle::pillShadow(false), (SoftShadowLayer{0.08, 1.5, 0.5}));
    // The border is optional: light with standard contrast has none, so callers must test for it
    // before drawing.
    EXPECT_FALSE(SoftSegmentedStyle::pillBorder(false, false));
    EXPECT_EQ(SoftSegmentedStyle::label(false, true, false), SoftRGBA::black(0.88));
    EXPECT_EQ(SoftSegmentedStyle::label(false, false, false), SoftRGBA::black(0.55));
}

TEST(SoftSegmented, ChoosingMovesThePill) {
    SoftSegmented control(days, QStringLiteral("Day"));
    control.resize(control.sizeHint());
    // The spy is attached after construction, so it counts just the changes made from here on.
    QSignalSpy changed(&control, &SoftSegmented::selectionChanged);
    EXPECT_EQ(control.selectedIndex(), 0);
    EXPECT_EQ(control.pillRect(), QRectF(control.segment(0)->geometry()));
    // The chosen segment gives no hover feedback; the others do. The checks after the second click
    // show that this moves with the selection.
    EXPECT_FALSE(control.hoverState(0).isEnabled());
    EXPECT_TRUE(control.hoverState(1).isEnabled());

    click(control, 0);  // already chosen: nothing is written, nothing moves
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(control.isAnimating());

    click(control, 2);
    // takeFirst needs an entry to take, so the count is asserted rather than merely expected.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.takeFirst().at(0).toString(), QStringLiteral("Month"));
    EXPECT_EQ(control.selection().toString(), QStringLiteral("Month"));
    // No events have been processed since the click, so the animation is still at its start here.
    EXPECT_TRUE(control.isAnimating());
    EXPECT_EQ(control.pillOpacity(), 1);  // it slides, it does not fade
    // qWaitFor runs the event loop, which the animation needs to advance; 2000 ms is a limit, not
    // a fixed wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !control.isAnimating(); }, 2000));
    EXPECT_EQ(control.pillRect(), QRectF(control.segment(2)->geometry()));
    EXPECT_TRUE(control.hoverState(0).isEnabled());
    EXPECT_FALSE(control.hoverState(2).isEnabled());
    QAccessibleInterface* month = QAccessible::queryAccessibleInterface(control.segment(2));
    ASSERT_NE(month, nullptr);
    // Assistive tools learn the choice from the checked state, which has to follow the selection
    // and leave the old segment.
    EXPECT_TRUE(month->state().checked);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(control.segment(0))->state().checked);
}

TEST(SoftSegmented, ValueOutsideTheOptionsAndNoOptions) {
    SoftSegmented control(days, QStringLiteral("Year"));
    control.resize(control.sizeHint());
    // A value that matches no option is accepted: the index is -1, the pill is empty and every
    // segment can still be hovered and clicked.
    EXPECT_EQ(control.selectedIndex(), -1);
    EXPECT_TRUE(control.pillRect().isEmpty());
    for (int i = 0; i < control.count(); ++i) EXPECT_TRUE(control.hoverState(i).isEnabled());
    QSignalSpy changed(&control, &SoftSegmented::selectionChanged);
    click(control, 1);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(control.selectedIndex(), 1);

    SoftSegmented empty(QStringList{}, QString());
    EXPECT_EQ(empty.count(), 0);
    // The same 6 by 32 that the layout gives for an empty label list.
    EXPECT_EQ(empty.sizeHint(), QSize(6, 32));
}

TEST(SoftSegmented, ReducedMotionCrossFadesInPlace) {
    // Declared before the control, so the setting is in force while the control is built and
    // outlasts it.
    ScopedDisplay display(Display{true, false, false});
    SoftSegmented control(days, QStringLiteral("Day"));
    control.resize(control.sizeHint());
    click(control, 1);
    // The pill is at its new place at once and only its opacity is animated, the reverse of the
    // sliding case, where opacity stays 1.
    EXPECT_EQ(control.pillRect(), QRectF(control.segment(1)->geometry()));
    EXPECT_LT(control.pillOpacity(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !control.isAnimating(); }, 2000));
    EXPECT_EQ(control.pillOpacity(), 1);
}

TEST(SoftSegmented, ControlsAreIndependentAndOutsideChangesRedrawThePill) {
    SoftSegmented first(days, QStringLiteral("Day"));
    SoftSegmented second(days, QStringLiteral("Day"));
    for (SoftSegmented* c : {&first, &second}) c->resize(c->sizeHint());
    click(first, 1);
    EXPECT_EQ(second.selectedIndex(), 0);
    EXPECT_FALSE(second.isAnimating());
    QSignalSpy changed(&second, &SoftSegmented::selectionChanged);
    // Setting the selection from code places the pill directly and emits nothing, unlike a click.
    // A caller that writes a value back in response to selectionChanged therefore starts no loop.
    second.setSelection(QStringLiteral("Month"));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(second.isAnimating());
    EXPECT_EQ(second.pillRect(), QRectF(second.segment(2)->geometry()));
}

TEST(SoftSegmented, TitlesComeFromTheTitleFunction) {
    SoftSegmented control(
        QVariantList{1, 2}, [](const QVariant& v) { return QStringLiteral("#%1").arg(v.toInt()); }, 2);
    EXPECT_EQ(control.title(0), QStringLiteral("#1"));
    EXPECT_EQ(control.segment(1)->text(), QStringLiteral("#2"));
    EXPECT_EQ(control.selectedIndex(), 1);
    // A label longer than the room it gets stays one segment high.
    SoftSegmented narrow(QStringList{QStringLiteral("A very long segment title indeed"), QStringLiteral("B")},
                         QStringLiteral("B"));
    // Lets show() lay the control out without a window appearing on the screen.
    narrow.setAttribute(Qt::WA_DontShowOnScreen);
    narrow.resize(120, narrow.sizeHint().height());
    narrow.show();
    EXPECT_EQ(narrow.segment(0)->height(), 26);
    EXPECT_LE(narrow.segment(1)->geometry().right(), 120);
}


// The pill's shadow is blurred once for its size: a screen's mode tabs are
// drawn again at every switch and hover. Kept, it draws what a fresh blur
// draws, wherever the pill stands.
TEST(SoftSegmented, ThePillsShadowIsBlurredOnceAndDrawsAsAFreshOne) {
    SoftSegmented control(days, QStringLiteral("Week"));
    control.resize(control.sizeHint());
    (void)control.grab();
    // Read after the first grab, which may have to blur the shadow. The count is compared with
    // itself because other tests in the process can raise it too.
    const int made = SoftGlassPaint::shadowImagesMade();
    (void)control.grab();
    (void)control.grab();
    EXPECT_EQ(SoftGlassPaint::shadowImagesMade(), made);

    const SoftShadow shadow{SoftSegmentedStyle::pillShadow(false), SoftShadowLayer::none()};
    SoftShadowCache kept;
    // Fractional positions matter: a kept image placed on whole pixels would differ from a fresh
    // blur at 10.5 or 61.75. The pill keeps one size throughout, so the cache can serve all three.
    for (const QPointF at : {QPointF(4, 3), QPointF(10.5, 3.25), QPointF(61.75, 2.5)}) {
        SCOPED_TRACE(at.x());
        const SoftShape pill = SoftShape::capsuleIn(QRectF(at, QSizeF(54, 26)));
        QImage fresh(140, 40, QImage::Format_ARGB32_Premultiplied);
        fresh.fill(Qt::white);
        // A copy of the white image, separated from it on the first write, so both drawings start
        // from equal pixels.
        QImage cached = fresh;
        {
            // The braces end each painter before the images are compared.
            QPainter painter(&fresh);
            SoftGlassPaint::shadow(painter, pill, shadow, false);
        }
        {
            QPainter painter(&cached);
            kept.paint(painter, pill, shadow, false);
        }
        EXPECT_EQ(cached, fresh);
    }
}

// A screen built again at every switch shows pills of a dozen widths, each
// with a cache of its own: their shadows are found again, not blurred again.
TEST(SoftSegmented, ADozenPillWidthsAreBlurredOnceAcrossFreshControls) {
    const SoftShadow shadow{SoftSegmentedStyle::pillShadow(false), SoftShadowLayer::none()};
    QImage image(140, 40, QImage::Format_ARGB32_Premultiplied);
    const auto drawAll = [&] {
        for (int width = 40; width < 52; ++width) {
            // A new cache for each drawing starts with nothing of its own, so reuse in the second
            // round has to come from storage that outlives it.
            SoftShadowCache fresh;
            QPainter painter(&image);
            fresh.paint(painter, SoftShape::capsuleIn(QRectF(4, 3, width, 26)), shadow, false);
        }
    };
    drawAll();
    // The first round may blur up to twelve shadows, widths 40 to 51; the second must add none.
    const int made = SoftGlassPaint::shadowImagesMade();
    drawAll();
    EXPECT_EQ(SoftGlassPaint::shadowImagesMade(), made);
}

}  // namespace
}  // namespace vantrell
