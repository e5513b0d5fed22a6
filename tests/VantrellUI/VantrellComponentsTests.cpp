/*
 * Checks the small building blocks: buttons, cards, pills, headers, empty states and the animated
 * indicators. Reduced motion is switched through the shared defaults by a scoped helper, so one
 * test can compare both settings. With motion reduced the end state is checked at once; otherwise
 * the test runs the event loop until the animated value arrives.
 */
#include "VantrellUI/VantrellComponents.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include "VantrellUI/VantrellAccent.h"
#include "VantrellUI/VantrellAccessibility.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace vantrell {
namespace {

struct ReduceMotion {
    explicit ReduceMotion(bool on) {
        // Passed as a command-line style pair, a dash and the key followed by YES or NO, to the
        // process-wide defaults.
        VantrellDefaults::standard().setArguments({QStringLiteral("-") + VantrellAccessibility::reduceMotionKey,
                                                   on ? QStringLiteral("YES") : QStringLiteral("NO")});
    }
    // Clears all arguments instead of restoring earlier ones, so two of these must not be nested.
    ~ReduceMotion() { VantrellDefaults::standard().setArguments({}); }
};

QImage draw(QWidget& widget) {
    // A minimum of 40 by 20 keeps the sampled pixel inside the picture.
    widget.resize(widget.sizeHint().expandedTo(QSize(40, 20)));
    return widget.grab().toImage();
}

TEST(VantrellComponents, DisabledProminentButtonIsFaded) {
    VantrellButton enabled(VantrellButton::Kind::prominent, QStringLiteral("Go"));
    VantrellButton disabled(VantrellButton::Kind::prominent, QStringLiteral("Go"));
    disabled.setEnabled(false);
    const QImage a = draw(enabled);
    const QImage b = draw(disabled);
    // Near the top edge, to read the button's fill rather than its label. Both buttons carry the
    // same text, so the point suits both pictures.
    const QPoint inside(a.width() / 2, 3);
    EXPECT_EQ(a.pixelColor(inside).rgb(), VantrellAccent::tinkerdesk().dark.rgb());
    // Only a difference is required, since the faded colour depends on what lies beneath.
    EXPECT_NE(b.pixelColor(inside).rgb(), a.pixelColor(inside).rgb());
}

TEST(VantrellComponents, PressShrinksUnlessMotionIsReduced) {
    {
        // The braces end the reduction before the second button is pressed.
        ReduceMotion reduce(true);
        VantrellButton button(VantrellButton::Kind::quiet, QStringLiteral("Press"));
        button.resize(button.sizeHint());
        QTest::mousePress(&button, Qt::LeftButton);
        EXPECT_EQ(button.pressScale(), 1.0);
        QTest::mouseRelease(&button, Qt::LeftButton);
    }
    VantrellButton button(VantrellButton::Kind::quiet, QStringLiteral("Press"));
    button.resize(button.sizeHint());
    QTest::mousePress(&button, Qt::LeftButton);
    // The scale moves towards 0.97 over time, so the test waits until it is within 0.002.
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::abs(button.pressScale() - 0.97) < 0.002; }, 2000));
    QTest::mouseRelease(&button, Qt::LeftButton);
}

TEST(VantrellComponents, CardsLiftOnlyWhenAskedTo) {
    VantrellCard fixed(false, 12, new QWidget);
    // The enter event is made by hand, so no real pointer is needed; all three cards receive the
    // same one.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&fixed, &enter);
    EXPECT_FALSE(fixed.isHovering());
    EXPECT_EQ(fixed.liftOffset(), 0);

    {
        ReduceMotion reduce(true);
        VantrellCard card(true, 12, new QWidget);
        QCoreApplication::sendEvent(&card, &enter);
        // Reduced motion drops the lift but still records the hover, so other hover effects can
        // rely on it.
        EXPECT_TRUE(card.isHovering());
        EXPECT_EQ(card.liftOffset(), 0);
    }
    VantrellCard card(true, 12, new QWidget);
    QCoreApplication::sendEvent(&card, &enter);
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::abs(card.liftOffset() - 2) < 0.01; }, 2000));
}

TEST(VantrellComponents, EntranceDelays) {
    EXPECT_EQ(vantrellAppearDelayMs(0), 0);
    EXPECT_EQ(vantrellAppearDelayMs(12), 480);
    // The delay is capped: index 12 already reaches 480 ms and index 40 waits no longer. Negative
    // indexes count as 0.
    EXPECT_EQ(vantrellAppearDelayMs(40), 480);
    EXPECT_EQ(vantrellAppearDelayMs(-3), 0);
}

TEST(VantrellComponents, PillsHeadersAndEmptyStates) {
    VantrellPill plain(QStringLiteral("beta"));
    EXPECT_NEAR(plain.background().alphaF(), 0.12, 1e-3);
    // A plain pill uses the text colour at 0.12 alpha, so it follows the palette.
    EXPECT_EQ(plain.background().rgb(), plain.palette().color(QPalette::WindowText).rgb());
    VantrellPill tinted(QStringLiteral("new"), QStringLiteral("sparkles"), true);
    EXPECT_EQ(tinted.foreground(), VantrellAccent::tinkerdesk().dark);

    VantrellSectionHeader header(QStringLiteral("Recent Files"));
    // The header changes the case itself; callers pass ordinary text.
    EXPECT_EQ(header.titleLabel()->text(), QStringLiteral("RECENT FILES"));

    VantrellEmptyState empty(QStringLiteral("doc.text"), QStringLiteral("Nothing here"),
                             QStringLiteral("A long message that has to wrap because it is much wider than the "
                                            "three hundred and twenty pixels the block allows."));
    EXPECT_EQ(empty.messageLabel()->width(), 320);
    EXPECT_TRUE(empty.messageLabel()->wordWrap());
    EXPECT_NEAR(empty.iconTileFill().alphaF(), 0.12, 1e-3);
}

TEST(VantrellComponents, PulseDotSizeAndCheckPopTiming) {
    VantrellPulseDot dot(Qt::green, 6);
    // The widget is twice the dot's size of 6 in each direction.
    EXPECT_EQ(dot.size(), QSize(12, 12));

    // Declared before the check mark, so its opacity can be tested without waiting for a fade.
    ReduceMotion reduce(true);
    VantrellCheckPop pop(Qt::green);
    EXPECT_FALSE(pop.isShown());
    // The trigger starts at 0, and only a change of value causes a pop.
    pop.setTrigger(0);  // unchanged: no pop
    EXPECT_FALSE(pop.isShown());
    pop.setTrigger(1);
    EXPECT_TRUE(pop.isShown());
    EXPECT_EQ(pop.displayOpacity(), 1);
    // The mark hides by itself after hideDelayMs; the extra second allows for a slow machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !pop.isShown(); }, VantrellCheckPop::hideDelayMs + 1000));
    EXPECT_EQ(pop.displayOpacity(), 0);
}

TEST(VantrellComponents, RollingNumberEndsOnTheValue) {
    // The value passes through fractions on its way, and rounding keeps the text to whole numbers.
    VantrellRollingNumber number(1, [](double v) { return QString::number(std::lround(v)); });
    EXPECT_EQ(number.text(), QStringLiteral("1"));
    number.setValue(250);
    // Waits for the text itself, so a roll that stopped at 249 would fail.
    EXPECT_TRUE(QTest::qWaitFor([&] { return number.text() == QStringLiteral("250"); }, 3000));
}

}  // namespace
}  // namespace vantrell
