/*
 * Tests a split of panes from its arithmetic up to its widgets. PaneSplitLayout turns shares and
 * minimums into sizes; PaneSplitState keeps the shares of each axis and changes them by dragging;
 * AdaptiveSplit places real widgets and switches between side by side and stacked by its width. A
 * layout has to be recorded before a drag can apply. The expected widget positions follow from one
 * rule: the axis is shared out in full, and each pane then gives up 4 pixels on a side that faces
 * an 8 pixel divider.
 */
#include "Tinkerdesk/Chrome/AdaptiveSplit.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "../../EventLoopWaits.h"

namespace tinkerdesk {
namespace {

// Shares are normalised first, so {3, 1} of 400 gives 300 and 100. A pane whose share is below its
// minimum is fixed at the minimum and the others divide the rest: of 600, the shares 540 and 60
// become 360 and 240. With three panes of 1000, the middle one is fixed at 400 and the remaining
// 600 is split 0.6 to 0.2, giving 450 and 150.
TEST(PaneSplitLayout, Sizes) {
    struct Case {
        const char* name;
        int count;
        std::vector<double> fractions;
        std::vector<double> minimums;
        double length;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {"equal shares", 2, {}, {0, 0}, 1000, {500, 500}},
        {"no panes", 0, {}, {}, 1000, {}},
        {"no room", 2, {}, {240, 240}, 0, {0, 0}},
        {"minimums fill the axis exactly", 2, {}, {240, 240}, 400, {200, 200}},
        {"minimums beyond the axis, in proportion", 2, {}, {300, 100}, 200, {150, 50}},
        {"a share raised to its minimum", 2, {0.9, 0.1}, {240, 240}, 600, {360, 240}},
        {"fractions of another pane count are equal shares", 3, {0.9, 0.1}, {0, 0, 0}, 300, {100, 100, 100}},
        {"zero fractions are equal shares", 2, {0, 0}, {0, 0}, 300, {150, 150}},
        {"fractions are normalised", 2, {3, 1}, {0, 0}, 400, {300, 100}},
        {"a fixed pane's room goes to the rest by share", 3, {0.6, 0.2, 0.2}, {0, 400, 0}, 1000, {450, 400, 150}},
    };
    for (const Case& c : cases) {
        const auto sizes = PaneSplitLayout::sizes(c.count, c.fractions, c.minimums, c.length);
        // Fatal, because the loop below indexes the expected sizes by the actual count.
        ASSERT_EQ(sizes.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < sizes.size(); ++i) EXPECT_NEAR(sizes[i], c.expected[i], 1e-9) << c.name << " " << i;
    }
}

// Two panes of 500 with minimums of 240 let the boundary move between 240 and 760. A drag of 400
// would reach 900 and stops at 760, one of -1000 stops at 240, and one of 100 lands at 600.
TEST(PaneSplitState, DragStopsAtEitherNeighboursMinimum) {
    struct Case {
        double translation;
        double first;
    };
    for (const Case c : {Case{400, 760}, Case{-1000, 240}, Case{100, 600}}) {
        PaneSplitState state;
        state.recordLayout({500, 500}, {240, 240}, 1000);
        // Each call replaces the one before it. If the two were added up, the drag of 100 would
        // end at 650 instead of 600.
        state.drag(0, false, c.translation / 2);
        state.drag(0, false, c.translation);  // the whole translation so far, from the drag's start
        ASSERT_EQ(state.horizontal().size(), 2u);
        EXPECT_NEAR(state.horizontal()[0] * 1000, c.first, 1e-9) << c.translation;
        // The second argument of drag picks the axis, and false is the horizontal one. The other
        // axis must stay without shares.
        EXPECT_TRUE(state.vertical().empty());
    }
}

// An ignored drag leaves the shares empty, which keeps the panes equal. The three cases are a drag
// before any layout, minimums of 480 on an axis of 400, where no position suits both panes, and a
// boundary index with no pane after it.
TEST(PaneSplitState, DragsThatCannotApplyAreIgnored) {
    PaneSplitState beforeLayout;
    beforeLayout.drag(0, false, 50);
    EXPECT_TRUE(beforeLayout.horizontal().empty());

    PaneSplitState cramped;
    cramped.recordLayout({200, 200}, {240, 240}, 400);
    cramped.drag(0, true, 50);
    EXPECT_TRUE(cramped.vertical().empty());

    PaneSplitState lastBoundary;
    lastBoundary.recordLayout({500, 500}, {0, 0}, 1000);
    lastBoundary.drag(1, false, 50);
    EXPECT_TRUE(lastBoundary.horizontal().empty());
}

// Builds a split with a threshold of 500 and numbered labels as panes. The label pointers are kept
// for reading geometry and are not deleted through this list.
struct SplitFixture {
    explicit SplitFixture(int panes, double minWidth = 240, double minHeight = 120) : split(500) {
        for (int i = 0; i < panes; ++i) {
            const auto position = i == 0 ? AdaptivePanePosition::first
                                  : i + 1 == panes ? AdaptivePanePosition::last
                                                   : AdaptivePanePosition::middle;
            auto* pane = new QLabel(QString::number(i));
            labels.push_back(pane);
            split.addPane(pane, position, minWidth, minHeight);
        }
        // Hidden widgets only take their new size once shown.
        split.show();
    }
    AdaptiveSplit split;
    std::vector<QLabel*> labels;
};

TEST(AdaptiveSplit, StacksBelowTheThresholdWidth) {
    SplitFixture f(2);
    // Starts wide before the spy is attached, so that the spy counts just the two changes below:
    // stacked at 499, side by side again at 500. The threshold width itself is not stacked.
    f.split.resize(1000, 600);
    QSignalSpy spy(&f.split, &AdaptiveSplit::stackedChanged);
    f.split.resize(499, 600);
    EXPECT_TRUE(f.split.isStacked());
    EXPECT_EQ(f.labels[0]->geometry(), QRect(0, 0, 499, 296));
    EXPECT_EQ(f.labels[1]->geometry(), QRect(0, 304, 499, 296));
    f.split.resize(500, 600);
    EXPECT_FALSE(f.split.isStacked());
    EXPECT_EQ(spy.count(), 2);
}

// Each pane's share is 500, less 4 pixels towards the divider, so 496. The divider covers 496 to
// 504, and the second pane starts where it ends.
TEST(AdaptiveSplit, PanesSideBySideLeaveTheGapToTheDivider) {
    SplitFixture f(2);
    f.split.resize(1000, 300);
    EXPECT_EQ(f.labels[0]->geometry(), QRect(0, 0, 496, 300));
    EXPECT_EQ(f.labels[1]->geometry(), QRect(504, 0, 496, 300));
    EXPECT_EQ(f.split.divider(0)->geometry(), QRect(496, 0, 8, 300));
    EXPECT_FALSE(f.split.divider(1)->isVisibleTo(&f.split));
    EXPECT_EQ(f.split.divider(0)->cursor().shape(), Qt::SizeHorCursor);
}

// The boundary moves from 500 to 700, so the first pane is 700 - 4 = 696 wide.
TEST(AdaptiveSplit, DraggingAndDoubleClickingTheDivider) {
    SplitFixture f(2);
    f.split.resize(1000, 300);
    f.split.show();
    QWidget* divider = f.split.divider(0);
    const QPoint centre = divider->rect().center();
    QTest::mousePress(divider, Qt::LeftButton, {}, centre);
    QTest::mouseMove(divider, centre + QPoint(200, 0));
    QTest::mouseRelease(divider, Qt::LeftButton, {}, centre + QPoint(200, 0));
    EXPECT_EQ(f.labels[0]->width(), 696);
    EXPECT_FALSE(f.split.state().isDragging());

    // The stacked axis keeps its own equal shares, and the side-by-side ones come back.
    f.split.resize(400, 600);
    EXPECT_EQ(f.labels[0]->height(), 296);
    f.split.resize(1000, 300);
    EXPECT_EQ(f.labels[0]->width(), 696);

    // A double click drops the dragged shares and returns the panes to equal ones.
    QTest::mouseDClick(f.split.divider(0), Qt::LeftButton, {}, f.split.divider(0)->rect().center());
    EXPECT_EQ(f.labels[0]->width(), 496);
}

// The shares are 300 each. The outer panes face one divider and keep 296; the middle one faces two
// and keeps 292, from 304 to 596. The divider after the last pane has nothing to separate, so it
// stays hidden and empty.
TEST(AdaptiveSplit, ThreePanesUseTwoDividers) {
    SplitFixture f(3, 0, 0);
    f.split.resize(900, 300);
    EXPECT_EQ(f.labels[1]->geometry(), QRect(304, 0, 292, 300));
    EXPECT_TRUE(f.split.divider(0)->isVisibleTo(&f.split));
    EXPECT_TRUE(f.split.divider(1)->isVisibleTo(&f.split));
    EXPECT_EQ(f.split.divider(1)->geometry(), QRect(596, 0, 8, 300));
    EXPECT_FALSE(f.split.divider(2)->isVisibleTo(&f.split));
    EXPECT_TRUE(f.split.divider(2)->geometry().isEmpty());
}

// With a single pane left there is no divider to make room for, so it takes the full 600 and not
// 596. The sizes are read right after hide and show, with no turn of the event loop in between.
TEST(AdaptiveSplit, AHiddenPaneGivesItsRoomBack) {
    SplitFixture f(2);
    f.split.resize(400, 600);
    f.labels[1]->hide();
    EXPECT_EQ(f.labels[0]->geometry(), QRect(0, 0, 400, 600));
    EXPECT_FALSE(f.split.divider(0)->isVisibleTo(&f.split));
    f.labels[1]->show();
    EXPECT_EQ(f.labels[0]->geometry(), QRect(0, 0, 400, 296));
    EXPECT_EQ(f.labels[1]->geometry(), QRect(0, 304, 400, 296));
    EXPECT_TRUE(f.split.divider(0)->isVisibleTo(&f.split));
}

// A pane added while its screen is being built shows, and is laid out, with
// the screen, not at once at whatever size it has then; one added to a
// split already on screen shows at once.
TEST(AdaptiveSplit, APaneAddedBeforeTheSplitShowsIsLaidOutWithIt) {
    for (const bool splitShownFirst : {false, true}) {
        SCOPED_TRACE(splitShownFirst ? "split shown first" : "split not shown yet");
        AdaptiveSplit split(500);
        split.resize(600, 300);
        if (splitShownFirst) {
            split.show();
            ASSERT_TRUE(waitUntilShown(&split));
        }
        auto* pane = new QWidget;
        auto* label = new QLabel(QStringLiteral("pane"));
        (new QVBoxLayout(pane))->addWidget(label);
        split.addPane(pane);
        // Qt sets these attributes when a widget is given a size or position, even while it is
        // hidden. They show whether the layout has run yet, which visibility alone can't tell.
        const bool laidOut = label->testAttribute(Qt::WA_Resized) || label->testAttribute(Qt::WA_Moved);
        EXPECT_EQ(laidOut, splitShownFirst);
        EXPECT_EQ(pane->isVisible(), splitShownFirst);
        // Has no further effect in the round where the split is already shown, so both rounds end
        // with the same checks.
        split.show();
        ASSERT_TRUE(waitUntilShown(&split));
        EXPECT_TRUE(pane->isVisible());
        EXPECT_TRUE(label->isVisible());
        EXPECT_FALSE(label->geometry().isEmpty());
    }
}

}  // namespace
}  // namespace tinkerdesk
