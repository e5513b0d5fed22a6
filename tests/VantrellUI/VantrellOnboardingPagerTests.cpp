/*
 * Checks the paging rules of the onboarding first as plain values and then through key presses on
 * a real window. The pager holds page, count and direction, and turns a key into an action without
 * carrying it out. The key monitor watches the window of a view, asks a pager for the action and
 * passes it to a closure, unless a focused control, a modifier, a sheet or another active window
 * has a claim on the key. The closure here only records actions, so the page stays as installed
 * however many keys are pressed.
 */
#include "VantrellUI/VantrellOnboardingPager.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>

#include <vector>

namespace vantrell {
namespace {

using Pager = VantrellOnboardingPager;
using Action = Pager::Action;
using Key = Pager::Key;
using Direction = Pager::Direction;

TEST(VantrellOnboardingPager, MadeInRange) {
    struct Case {
        int count, page, expectedCount, expectedPage;
    };
    // The count is raised to at least 1 first, then the page is held between 0 and count - 1: {0,
    // 5} becomes one page at 0, and {3, 9} becomes page 2 of 0 to 2.
    for (const Case& c : std::vector<Case>{{0, 5, 1, 0}, {3, -2, 3, 0}, {3, 9, 3, 2}, {3, 1, 3, 1}, {-4, -4, 1, 0}}) {
        const Pager pager(c.count, c.page);
        EXPECT_EQ(pager.pageCount(), c.expectedCount) << c.count << " " << c.page;
        EXPECT_EQ(pager.page(), c.expectedPage) << c.count << " " << c.page;
        EXPECT_EQ(pager.direction(), Direction::forward);
    }
    // With no pages the result is 0, not -1, so it still fits a pager whose count was raised to 1.
    EXPECT_EQ(Pager::clamp(7, 0), 0);
    EXPECT_EQ(Pager::clamp(7, 4), 3);
    // Pages count from 0 but positions from 1, so page 1 of 3 is {2, 3}.
    EXPECT_EQ(Pager(3, 1).position(), (Pager::Position{2, 3}));
}

TEST(VantrellOnboardingPager, NextAndBackStopAtTheEnds) {
    Pager pager(2, 0);
    EXPECT_TRUE(pager.isFirst());
    EXPECT_FALSE(pager.canGoBack());
    // A refused step returns false and leaves the direction as it was, so a view has no reason to
    // animate.
    EXPECT_FALSE(pager.back());
    EXPECT_EQ(pager.direction(), Direction::forward);

    EXPECT_TRUE(pager.next());
    EXPECT_TRUE(pager.isLast());
    EXPECT_FALSE(pager.canGoForward());
    EXPECT_TRUE(pager.back());
    EXPECT_EQ(pager.direction(), Direction::backward);
    EXPECT_TRUE(pager.next());
    EXPECT_EQ(pager.direction(), Direction::forward);

    // At the last page, next changes nothing, the direction included.
    pager.back();
    pager.next();
    const Pager before = pager;
    EXPECT_FALSE(pager.next());
    EXPECT_EQ(pager, before);
}

TEST(VantrellOnboardingPager, GoClampsAndKeepsDirectionWhenStaying) {
    Pager pager(3, 0);
    pager.go(7);
    EXPECT_EQ(pager.page(), 2);
    EXPECT_EQ(pager.direction(), Direction::forward);
    pager.go(0);
    EXPECT_EQ(pager.page(), 0);
    EXPECT_EQ(pager.direction(), Direction::backward);
    // -3 clamps to 0, which is already the page, so nothing moves and the direction stays
    // backward.
    pager.go(-3);
    EXPECT_EQ(pager.direction(), Direction::backward);
    pager.go(1);
    // The first call moves from 0 to 1 and turns the direction forward; the repeat stays put and
    // keeps it.
    pager.go(1);
    EXPECT_EQ(pager.direction(), Direction::forward);
}

TEST(VantrellOnboardingPager, KeysOnEachPage) {
    struct Case {
        int count, page;
        Action left, right, enter, escape;
    };
    // The first three rows are the first, middle and last of three pages. A single page is first
    // and last at once, so both arrows do nothing and Return finishes.
    const std::vector<Case> cases{
        {3, 0, Action::none, Action::next, Action::next, Action::dismiss},
        {3, 1, Action::back, Action::next, Action::next, Action::dismiss},
        {3, 2, Action::back, Action::none, Action::finish, Action::dismiss},
        {1, 0, Action::none, Action::none, Action::finish, Action::dismiss},
    };
    for (const Case& c : cases) {
        const Pager pager(c.count, c.page);
        EXPECT_EQ(pager.action(Key::leftArrow), c.left) << c.count << "/" << c.page;
        EXPECT_EQ(pager.action(Key::rightArrow), c.right) << c.count << "/" << c.page;
        EXPECT_EQ(pager.action(Key::returnKey), c.enter) << c.count << "/" << c.page;
        EXPECT_EQ(pager.action(Key::escape), c.escape) << c.count << "/" << c.page;
        // A monitor leaves Return alone, and every key while text is edited.
        EXPECT_EQ(pager.monitoredAction(Key::returnKey, false), Action::none);
        for (const Key key : Pager::allKeys) {
            EXPECT_EQ(pager.monitoredAction(key, true), Action::none);
            // Return is left out because its plain action is next or finish, while the monitored
            // one is none.
            if (key != Key::returnKey) {
                EXPECT_EQ(pager.monitoredAction(key, false), pager.action(key));
            }
        }
    }
}

TEST(VantrellOnboardingPager, ContinueEmphasis) {
    // Continue steps back only when the flag is set and the number is above 0; a negative number
    // counts like 0.
    EXPECT_FALSE(Pager::continueIsPrimary(true, 2));
    EXPECT_TRUE(Pager::continueIsPrimary(true, 0));
    EXPECT_TRUE(Pager::continueIsPrimary(true, -1));
    EXPECT_TRUE(Pager::continueIsPrimary(false, 2));
}

TEST(VantrellOnboardingPager, Motion) {
    using namespace VantrellOnboardingMotion;
    // The sign gives the side a page enters from: positive going forward, negative going back.
    // Setting the flag removes the movement and swaps the spring for a short ease.
    EXPECT_EQ(insertionOffset(Direction::forward, false), 24);
    EXPECT_EQ(insertionOffset(Direction::backward, false), -24);
    EXPECT_EQ(insertionOffset(Direction::forward, true), 0);
    EXPECT_EQ(insertionOffset(Direction::backward, true), 0);
    EXPECT_EQ(curve(false), SoftMotionCurve::spring(SoftSpring{0.3, 0.85}));
    EXPECT_EQ(curve(true), SoftMotionCurve::easeInOut(0.15));
    EXPECT_FALSE(curve(true) == curve(false));
}

// A window with a text field, a slider and a button, shown and active.
class VantrellOnboardingKeys : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        // These pointers own nothing: the window is the parent of all three controls and deletes
        // them.
        field = new QLineEdit(QStringLiteral("abc"), &window);
        slider = new QSlider(Qt::Horizontal, &window);
        button = new QPushButton(QStringLiteral("Go"), &window);
        layout->addWidget(field);
        layout->addWidget(slider);
        layout->addWidget(button);
        window.show();
        window.activateWindow();
        // The monitor ignores keys while another window is active, so no test may start earlier. A
        // failure here also keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Always three pages, so page 1 is the middle one, where both arrows have somewhere to go.
    // Calling this again replaces the settings of the monitor already on the window.
    VantrellOnboardingKeyMonitor* install(int page, bool enabled = true, bool escapeDismisses = true) {
        return vantrellOnboardingKeys(&window, page, 3, enabled, escapeDismisses,
                                      [this](Action action) { performed.push_back(action); });
    }

    void press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // keyClick sends the key to the widget it is given, whatever has focus, so focus is moved
        // as well to match real typing.
        target->setFocus();
        QTest::keyClick(target, key, modifiers);
    }

    QWidget window;
    QLineEdit* field = nullptr;
    QSlider* slider = nullptr;
    QPushButton* button = nullptr;
    std::vector<Action> performed;
};

TEST_F(VantrellOnboardingKeys, ArrowsAndEscapePageTheWindow) {
    install(1);
    press(button, Qt::Key_Right);
    press(button, Qt::Key_Left);
    press(button, Qt::Key_Escape);
    EXPECT_EQ(performed, (std::vector<Action>{Action::next, Action::back, Action::dismiss}));

    // Calling again updates the one monitor.
    VantrellOnboardingKeyMonitor* monitor = install(0);
    // A second monitor on the same window would report each key twice.
    EXPECT_EQ(window.findChildren<VantrellOnboardingKeyMonitor*>().size(), 1);
    EXPECT_EQ(monitor->pager().page(), 0);
    performed.clear();
    press(button, Qt::Key_Left);  // nothing before the first page
    // Return is left to the focused button, and arrows with Shift or Control are not taken for
    // paging either.
    press(button, Qt::Key_Return);
    press(button, Qt::Key_Right, Qt::ShiftModifier);
    press(button, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_TRUE(performed.empty());
    // Keypad arrows are arrows.
    press(button, Qt::Key_Right, Qt::KeypadModifier);
    EXPECT_EQ(performed, (std::vector<Action>{Action::next}));
}

TEST_F(VantrellOnboardingKeys, ControlsThatUseArrowsKeepThem) {
    install(1);
    // Starting at 3, the caret must end at 2, which proves that the field received the key.
    field->setCursorPosition(3);
    press(field, Qt::Key_Left);
    EXPECT_EQ(field->cursorPosition(), 2);
    // While text is edited, Escape belongs to the field too, so this records nothing.
    press(field, Qt::Key_Escape);
    // Begins mid-range so that the slider has room to move right.
    slider->setValue(50);
    press(slider, Qt::Key_Right);
    EXPECT_GT(slider->value(), 50);
    EXPECT_TRUE(performed.empty());
    // Escape still dismisses from a control that is not a text field.
    press(slider, Qt::Key_Escape);
    EXPECT_EQ(performed, (std::vector<Action>{Action::dismiss}));

    // A composite control that says it uses the arrows keeps them for its parts.
    QWidget segments(&window);
    segments.setProperty(VantrellOnboardingKeyMonitor::usesArrowKeysProperty, true);
    // Declared after its parent so that it is destroyed first; the other way round, the parent
    // would delete an object on the stack.
    QPushButton segment(QStringLiteral("One"), &segments);
    segments.show();
    // The button itself carries no mark, only its parent does, so the monitor has to look further
    // up than the focused widget.
    press(&segment, Qt::Key_Right);
    EXPECT_EQ(performed.size(), 1u);
}

TEST_F(VantrellOnboardingKeys, PassesOnWhenOffOrElsewhere) {
    install(1, false);
    press(button, Qt::Key_Right);
    // On again but without Escape, which must then pass through although the arrows would be
    // handled.
    install(1, true, false);
    press(button, Qt::Key_Escape);
    EXPECT_TRUE(performed.empty());
    // Everything is switched on from here, so the sheet and the other window are what hold the
    // next keys back.
    install(1);

    // A sheet over the window.
    QDialog sheet(&window);
    sheet.setWindowModality(Qt::WindowModal);
    sheet.show();
    press(button, Qt::Key_Right);
    sheet.hide();

    // Another window of the application is active.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    press(button, Qt::Key_Right);
    EXPECT_TRUE(performed.empty());

    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Shows that the monitor was working all along, and so that the empty list above was not due
    // to a dead one.
    press(button, Qt::Key_Right);
    EXPECT_EQ(performed, (std::vector<Action>{Action::next}));
}

TEST_F(VantrellOnboardingKeys, LivesAsLongAsItsView) {
    auto* view = new QWidget(&window);
    vantrellOnboardingKeys(view, 1, 3, true, true, [this](Action action) { performed.push_back(action); });
    // The button lies outside the view, so the monitor serves the whole window the view is in.
    press(button, Qt::Key_Right);
    EXPECT_EQ(performed.size(), 1u);
    // The monitor goes with its view, and later keys no longer reach the closure.
    delete view;
    press(button, Qt::Key_Right);
    EXPECT_EQ(performed.size(), 1u);

    // Without a closure nothing is handled.
    VantrellOnboardingKeyMonitor bare(&window);
    press(button, Qt::Key_Escape);
    EXPECT_EQ(performed.size(), 1u);
}

}  // namespace
}  // namespace vantrell
