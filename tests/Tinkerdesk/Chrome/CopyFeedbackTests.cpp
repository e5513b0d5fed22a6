#include "Tinkerdesk/Chrome/CopyFeedback.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "../../EventLoopWaits.h"
#include "VantrellUI/VantrellAccessibility.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

class ReducedMotion {
public:
    ReducedMotion() { vantrell::VantrellDefaults::standard().setValue(vantrell::VantrellAccessibility::reduceMotionKey, true); }
    ~ReducedMotion() { vantrell::VantrellDefaults::standard().remove(vantrell::VantrellAccessibility::reduceMotionKey); }
};

// A pane-sized target with an editor filling it, as the panes have.
struct Target {
    Target() {
        auto* layout = new QVBoxLayout(&widget);
        layout->setContentsMargins(0, 0, 0, 0);
        editor = new QPlainTextEdit(&widget);
        layout->addWidget(editor);
        widget.resize(320, 200);
    }
    // An overlay of the given kind over the target, made with the counter's
    // first value; the target is then shown.
    template <class Overlay>
    Overlay* shown(int trigger = 0) {
        auto* overlay = new Overlay(&widget, trigger);
        widget.show();
        return overlay;
    }
    QWidget widget;
    QPlainTextEdit* editor;
};

TEST(CopyFeedback, ReactsToEveryChangeAboveZeroAndNeverToTheFirstValue) {
    Target target;
    auto* flash = target.shown<CopyFlash>(3);
    auto* chip = target.shown<CopiedChip>(3);
    auto* pane = target.shown<PaneCopiedChip>(3);
    QSignalSpy lit(flash, &CopyFlash::litChanged);
    QSignalSpy shown(chip, &CopiedChip::shownChanged);
    QSignalSpy mounted(pane, &PaneCopiedChip::mountedChanged);

    // A view first shown with a counter above 0, the same value again, and
    // changes to 0 or below: nothing.
    for (int value : {3, 0, -2}) {
        flash->setTrigger(value);
        chip->setTrigger(value);
        pane->setTrigger(value);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(lit.count(), 0);
    EXPECT_EQ(shown.count(), 0);
    EXPECT_EQ(mounted.count(), 0);
    EXPECT_FALSE(flash->isLit());

    // Any change to a value above 0, downwards too, is a copy.
    for (int value : {5, 4}) {
        flash->setTrigger(value);
        chip->setTrigger(value);
        pane->setTrigger(value);
        EXPECT_TRUE(flash->isLit()) << value;
        EXPECT_TRUE(chip->isShown()) << value;
        EXPECT_TRUE(pane->isMounted()) << value;
    }
}

TEST(CopyFeedback, FlashLightsAtOnceAndFadesOut) {
    Target target;
    auto* flash = target.shown<CopyFlash>();
    EXPECT_EQ(flash->geometry(), target.widget.rect());
    QElapsedTimer clock;
    clock.start();
    flash->setTrigger(1);
    QTRY_VERIFY_WITH_TIMEOUT(flash->strength() >= 0.999, 200);
    EXPECT_TRUE(flash->isLit());
    QTRY_VERIFY_WITH_TIMEOUT(!flash->isLit(), 1500);
    EXPECT_GE(clock.elapsed(), (CopyFlash::fadeDelayMs + CopyFlash::fadeMs) * 95 / 100 - 5);
    EXPECT_DOUBLE_EQ(flash->strength(), 0);
}

TEST(CopyFeedback, UnderReduceMotionTheFlashSwitchesAndTheFirstCopyEndsIt) {
    ReducedMotion reduced;
    Target target;
    auto* flash = target.shown<CopyFlash>();
    QElapsedTimer clock;
    clock.start();
    flash->setTrigger(1);
    EXPECT_DOUBLE_EQ(flash->strength(), 1);
    processEventsFor(300);  // the second copy comes 0.3 s after the first
    const qint64 secondCopy = clock.elapsed();
    flash->setTrigger(2);
    EXPECT_TRUE(flash->isLit());
    // Switched off 0.35 s after the first copy: the second flash is short,
    // off well before the 0.35 s the second copy would have given it. Timed
    // from the second copy, so a late wake-up of the wait above (a loaded
    // machine) cannot eat the margin.
    QTRY_VERIFY_WITH_TIMEOUT(!flash->isLit(), 1000);
    EXPECT_LT(clock.elapsed() - secondCopy, 350 - 40);
    EXPECT_DOUBLE_EQ(flash->strength(), 0);
}

TEST(CopyFeedback, ABurstOfCopiesKeepsTheChipUpUntilAfterTheLast) {
    Target target;
    auto* chip = target.shown<CopiedChip>();
    QSignalSpy shown(chip, &CopiedChip::shownChanged);
    chip->setTrigger(1);
    QTRY_VERIFY_WITH_TIMEOUT(chip->opacity() >= 0.999, 500);
    processEventsFor(500);  // the second copy comes 0.5 s after the first
    chip->setTrigger(2);
    // 1.4 s after the first copy: still up, without flicker.
    processEventsFor(900);
    EXPECT_TRUE(chip->isShown());
    EXPECT_DOUBLE_EQ(chip->opacity(), 1);
    EXPECT_EQ(shown.count(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!chip->isShown(), 600);
    QTRY_VERIFY_WITH_TIMEOUT(chip->opacity() <= 0.001, 500);
    // In the bottom trailing corner, 8 in.
    EXPECT_EQ(chip->geometry().bottomRight() + QPoint(1, 1),
              QPoint(target.widget.width() - CopiedChip::inset, target.widget.height() - CopiedChip::inset));
}

TEST(CopyFeedback, PaneChipMountsFadesAndUnmounts) {
    Target target;
    auto* chip = target.shown<PaneCopiedChip>();
    EXPECT_FALSE(chip->isMounted());
    chip->setTrigger(1);
    // Inserted transparent; shown on the next turn.
    ASSERT_TRUE(chip->isMounted());
    EXPECT_FALSE(chip->isShown());
    EXPECT_DOUBLE_EQ(chip->opacity(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(chip->isShown(), 200);
    QTRY_VERIFY_WITH_TIMEOUT(chip->opacity() >= 0.999, 500);
    // Clicks meant for the editor under the chip reach it.
    const QPoint middle = chip->geometry().center();
    EXPECT_NE(target.widget.childAt(middle), chip);
    EXPECT_NE(target.widget.childAt(middle), chip->body());
    // Nor is it announced.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(chip)->state().invisible);
    EXPECT_EQ(chip->geometry().bottomRight() + QPoint(1, 1),
              QPoint(target.widget.width() - PaneCopiedChip::inset, target.widget.height() - PaneCopiedChip::inset));
    QTRY_VERIFY_WITH_TIMEOUT(!chip->isShown(), 1500);
    EXPECT_TRUE(chip->isMounted());
    QTRY_VERIFY_WITH_TIMEOUT(!chip->isMounted(), 500);
}

TEST(CopyFeedback, UnderReduceMotionThePaneChipKeepsItsTimingWithoutFades) {
    ReducedMotion reduced;
    Target target;
    auto* chip = target.shown<PaneCopiedChip>();
    QElapsedTimer clock;
    clock.start();
    chip->setTrigger(1);
    QTRY_VERIFY_WITH_TIMEOUT(chip->isShown(), 200);
    EXPECT_DOUBLE_EQ(chip->opacity(), 1);
    // Watched as it happens, so a busy machine cannot skip the fading state.
    qint64 hidden = -1;
    bool mountedWhenHidden = false;
    qreal opacityWhenHidden = -1;
    QObject::connect(chip, &PaneCopiedChip::shownChanged, chip, [&](bool shown) {
        if (shown || hidden >= 0) return;
        hidden = clock.elapsed();
        mountedWhenHidden = chip->isMounted();
        opacityWhenHidden = chip->opacity();
        // A copy while fading out shows it again at once, with a fresh hold.
        chip->setTrigger(2);
    });
    QTRY_VERIFY_WITH_TIMEOUT(hidden >= 0, 2000);
    // Coarse timers may fire up to 5 % early.
    EXPECT_GE(hidden, PaneCopiedChip::holdMs * 95 / 100 - 5);
    EXPECT_TRUE(mountedWhenHidden);
    EXPECT_DOUBLE_EQ(opacityWhenHidden, 0);
    EXPECT_TRUE(chip->isShown());
    EXPECT_DOUBLE_EQ(chip->opacity(), 1);
    processEventsFor(PaneCopiedChip::unmountMs + 50);  // past the unmount the first fade-out started
    EXPECT_TRUE(chip->isMounted());
    QTRY_VERIFY_WITH_TIMEOUT(!chip->isShown(), 2000);
    QTRY_VERIFY_WITH_TIMEOUT(!chip->isMounted(), 1000);
}

}  // namespace
}  // namespace tinkerdesk
