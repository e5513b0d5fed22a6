/*
 * Checks a placeholder made of a symbol, a message and an optional sample button, and then a small
 * link button with its style functions. The placeholder is built with and without an action, then
 * given roomy, low and narrow spaces to see the message wrap and the compact form take over. The
 * link button's style numbers are pinned first as plain functions; a real button is then driven
 * through press, hover and disabled states and must report the same numbers. Where laid-out
 * geometry is measured, the widget is shown first, because layouts settle then.
 */
#include "Tinkerdesk/JSONFormatter/JSONEmptyStateView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "../../EventLoopWaits.h"
#include "../LayoutCheck.h"
#include "Tinkerdesk/Chrome/StatusChips.h"

namespace tinkerdesk {
namespace {

TEST(JSONEmptyStateView, TheSampleButtonIsThereOnlyWithASampleAction) {
    // Declared before the view whose callback captures it by reference, so it outlives that view.
    int samples = 0;
    JSONEmptyStateView withSample(QStringLiteral("curlybraces"), QStringLiteral("Paste JSON on the left to format it"),
                              [&samples] { ++samples; });
    ASSERT_NE(withSample.sampleButton(), nullptr);
    EXPECT_EQ(withSample.sampleButton()->text(), QStringLiteral("Load Sample"));
    EXPECT_EQ(withSample.sampleButton()->toolTip(), QStringLiteral("Load a small bookstore document"));
    QTest::mouseClick(withSample.sampleButton(), Qt::LeftButton);
    EXPECT_EQ(samples, 1);

    JSONEmptyStateView without(QStringLiteral("exclamationmark.triangle"),
                           QStringLiteral("Fix the error in the input to see the tree"));
    EXPECT_EQ(without.sampleButton(), nullptr);
    EXPECT_FALSE(without.hasSampleAction());
    // Leaving out the action must free the button's room too, not just hide the button.
    EXPECT_LT(without.block()->sizeHint().height(), withSample.block()->sizeHint().height());

    for (const JSONEmptyStateView* state : {&withSample, &without}) {
        EXPECT_EQ(state->messageLabel()->text(), state->message());
        // The symbol is decoration: assistive tools get the message alone, yet the symbol's name
        // must still resolve to a real picture.
        EXPECT_TRUE(isHiddenFromAccessibility(state->symbolLabel()));
        EXPECT_FALSE(state->symbolLabel()->pixmap().isNull());
    }
}

TEST(JSONEmptyStateView, ALongMessageWrapsInsideTheBlockAndStaysCentred) {
    JSONEmptyStateView state(QStringLiteral("curlybraces"),
                         QStringLiteral("Paste JSON on the left to browse it as a tree, or load the sample document "
                                        "below to see how the outline, the path bar and find work together"));
    state.resize(700, 400);
    state.show();
    QTRY_VERIFY(state.isVisible());
    EXPECT_LE(state.block()->width(), JSONEmptyStateView::maximumWidth);
    // The padding counts twice, once for each side, so the text has less room than the block's own
    // maximum width.
    EXPECT_LE(state.messageLabel()->width(), JSONEmptyStateView::maximumWidth - 2 * JSONEmptyStateView::padding);
    EXPECT_TRUE(state.messageLabel()->wordWrap());
    EXPECT_TRUE(state.messageLabel()->alignment().testFlag(Qt::AlignHCenter));
    EXPECT_GT(state.messageLabel()->height(), 2 * state.messageLabel()->fontMetrics().height());
    // The block sits in the middle of the room.
    const int left = state.block()->geometry().left();
    // QRect::right() is left + width - 1, hence the extra 1. A block 300 wide at left 200 in a 700
    // wide view has right 499, and 700 - 499 - 1 gives 200 on both sides.
    const int right = state.width() - state.block()->geometry().right() - 1;
    EXPECT_LE(std::abs(left - right), 2);
}

// An output well at the smallest window is shorter than the whole block:
// the symbol goes, the rest tightens, and the message and the button show
// whole (nothing cut, nothing piled) however short or narrow the room.
TEST(JSONEmptyStateView, AShortRoomDropsTheSymbolAndKeepsTheMessageAndButtonWhole) {
    // One roomy case, then one that is wide but very low and one that is both narrow and low; the
    // last two must switch to the compact form.
    const struct {
        QSize room;
        bool compact;
    } cases[] = {{{700, 400}, false}, {{519, 71}, true}, {{200, 90}, true}};
    for (const auto& c : cases) {
        // Laid over a well as the screens lay it: given its geometry.
        QWidget well;
        well.resize(c.room);
        // The well is the parent and deletes the view at the end of each round, so the bare new
        // needs no delete.
        auto* view = new JSONEmptyStateView(QStringLiteral("curlybraces"),
                                            QStringLiteral("Paste JSON on the left to format it"), [] {}, &well);
        view->setGeometry(well.rect());
        well.show();
        ASSERT_TRUE(waitUntilShown(&well));
        // Qt posts layout requests as events, so they have to be delivered before positions and
        // visibility are read.
        deliverPostedEvents();
        const JSONEmptyStateView& state = *view;
        const std::string where = std::to_string(c.room.width()) + "x" + std::to_string(c.room.height());
        EXPECT_EQ(state.isCompact(), c.compact) << where;
        // isVisible() is also false under a hidden parent; the well is on screen here, so false
        // means that the view itself hid the symbol.
        EXPECT_EQ(state.symbolLabel()->isVisible(), !c.compact) << where;
        EXPECT_TRUE(state.sampleButton()->isVisible()) << where;
        EXPECT_TRUE(state.rect().contains(state.block()->geometry())) << where;
        for (const auto& finding : testing::layoutFindings(&state))
            ADD_FAILURE() << where << ": " << finding.rule.toStdString() << ": " << finding.widget.toStdString() << ": "
                          << finding.detail.toStdString();
    }
}

// Being disabled beats everything and press beats hover: enabled, pressed and hovering gives 0.22,
// while disabled, pressed and hovering gives 0.
TEST(JSONLinkButtonStyle, TintFollowsPressHoverAndEnabledState) {
    const struct {
        bool enabled, pressed, hovering;
        qreal tint;
    } cases[] = {
        {true, false, false, 0},    {true, false, true, 0.12}, {true, true, false, 0.22},
        {true, true, true, 0.22},   {false, false, true, 0},   {false, true, true, 0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(JSONLinkButtonStyle::tintOpacity(c.enabled, c.pressed, c.hovering), c.tint)
            << c.enabled << c.pressed << c.hovering;
    }
    EXPECT_DOUBLE_EQ(JSONLinkButtonStyle::opacity(true), 1);
    EXPECT_DOUBLE_EQ(JSONLinkButtonStyle::opacity(false), 0.4);
}

TEST(JSONLinkButton, HoverPressAndDisabledLookOfARealButton) {
    JSONLinkButton button(QStringLiteral("store"));
    button.show();
    // Hover is simulated by sending Enter and Leave straight to the button, so the real mouse
    // pointer need not move.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QEvent leave(QEvent::Leave);

    // Pressing without hovering first shows the stronger tint.
    button.setDown(true);
    EXPECT_DOUBLE_EQ(button.currentTintOpacity(), 0.22);
    QApplication::sendEvent(&button, &enter);
    // The Enter event came while the button was down. Releasing it must fall back to the hover
    // tint, 0.12, and not to 0.
    button.setDown(false);
    EXPECT_TRUE(button.isHovering());
    EXPECT_DOUBLE_EQ(button.currentTintOpacity(), 0.12);
    QApplication::sendEvent(&button, &leave);
    EXPECT_DOUBLE_EQ(button.currentTintOpacity(), 0);

    button.setEnabled(false);
    // Even an Enter event that reaches the disabled button must not tint it; the lowered opacity
    // is its whole disabled look.
    QApplication::sendEvent(&button, &enter);
    EXPECT_DOUBLE_EQ(button.currentTintOpacity(), 0);
    EXPECT_DOUBLE_EQ(button.currentOpacity(), 0.4);

    // Emphasis: semibold in the primary colour, else regular in the secondary.
    JSONLinkButton plain(QStringLiteral("book"), false);
    JSONLinkButton emphasized(QStringLiteral("book"), true);
    EXPECT_EQ(plain.labelFont().weight(), QFont::Normal);
    EXPECT_EQ(emphasized.labelFont().weight(), QFont::DemiBold);
    EXPECT_NE(plain.textColor(), emphasized.textColor());
    EXPECT_GE(emphasized.sizeHint().width(), plain.sizeHint().width());
    // The height is one text line plus the padding above and below; the tolerance of 1 allows for
    // rounding to whole pixels.
    EXPECT_NEAR(plain.sizeHint().height(), plain.fontMetrics().height() + 2 * JSONLinkButtonStyle::verticalPadding, 1);
}

}  // namespace
}  // namespace tinkerdesk
