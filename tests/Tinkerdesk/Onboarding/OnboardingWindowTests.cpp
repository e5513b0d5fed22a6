// The welcome window: every show starts over on the first page, the keys
// page it the way the footer does, and its two settings go to their keys.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "Tinkerdesk/Integrations/GlobalShortcuts.h"
#include "Tinkerdesk/Onboarding/OnboardingView.h"
#include "Tinkerdesk/Onboarding/OnboardingWindowController.h"
#include "Tinkerdesk/Shell/ShortcutsWindow.h"
#include "../LayoutCheck.h"
#include "../ScreenSnapshotSupport.h"
#include "VantrellUI/VantrellSnapshot.h"
#include "VantrellUI/VantrellAccessibility.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

using Action = vantrell::VantrellOnboardingPager::Action;

// The tests and the controller use this one store. It outlives each test, so a key that one test
// writes is seen by the next unless it is removed.
vantrell::VantrellDefaults& defaults() { return vantrell::VantrellDefaults::standard(); }

// Each test gets a controller of its own, which makes no window before its first show(). The
// settings and the recorder factory are shared between the tests, so they are reset around each
// one.
class OnboardingWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Removing the keys brings back the state of a first start: welcome not yet shown,
        // suggestions at their default and motion not reduced.
        for (const QString& key : {OnboardingSettings::shownKey, QStringLiteral("clipboardDetection"),
                                   vantrell::VantrellAccessibility::reduceMotionKey})
            defaults().remove(key);
    }
    // The factory is static. Without this reset the plain line edit that one test installs would
    // also turn up as the recorder in the pages of later tests.
    void TearDown() override { ShortcutsPage::setRecorderFactory({}); }

    // Shows the window and waits until it takes the keys.
    OnboardingView* showActive() {
        // Each show() puts a new view into the window and deletes the one before, so a view
        // returned by an earlier call must not be used after this.
        controller.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(controller.window()));
        return controller.view();
    }

    OnboardingWindowController controller{defaults()};
};

TEST_F(OnboardingWindow, EveryShowMarksItShownAndStartsOverOnTheWelcomePage) {
    EXPECT_TRUE(OnboardingSettings::showsAtLaunch(defaults()));
    EXPECT_EQ(controller.window(), nullptr);
    OnboardingView* first = showActive();
    // Marked before the user does anything, so the next launch stays quiet.
    EXPECT_TRUE(defaults().boolValue(OnboardingSettings::shownKey));
    EXPECT_FALSE(OnboardingSettings::showsAtLaunch(defaults()));
    QDialog* window = controller.window();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Welcome to Tinkerdesk"));
    EXPECT_EQ(window->size(), QSize(640, 480));
    EXPECT_EQ(first->page(), 0);
    EXPECT_TRUE(first->backButton()->isHidden());
    EXPECT_EQ(first->dots()->accessibleName(), QStringLiteral("Page 1 of 2"));

    first->perform(Action::next);
    EXPECT_EQ(first->page(), 1);
    EXPECT_EQ(first->dots()->accessibleName(), QStringLiteral("Page 2 of 2"));
    window->resize(700, 520);

    // The menu command while it is open: the same window, a new view on page 0.
    QPointer<OnboardingView> replaced(first);
    OnboardingView* second = showActive();
    EXPECT_EQ(controller.window(), window);
    // The QPointer turned null, so the old view was really deleted and not just hidden behind the
    // new one.
    EXPECT_TRUE(replaced.isNull());
    EXPECT_EQ(second->page(), 0);
    // The second show also undoes the resize to 700 by 520 made above.
    EXPECT_EQ(window->size(), QSize(640, 480));

    // Closed, the window is kept and comes back on page 0.
    second->perform(Action::next);
    // On the last page the forward button closes the window, as there is no page left to go to.
    second->forwardButton()->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(controller.window(), window);
    EXPECT_EQ(showActive()->page(), 0);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(OnboardingWindow, TheFooterFollowsThePage) {
    OnboardingView* view = showActive();
    struct Step {
        Action action;
        int page;
        bool backShown;
        QString forward;
    };
    // The steps run in order on one view, each from the page where the step before ended. The
    // first and the third therefore try to go past an end, and the page stays put.
    const Step steps[] = {
        {Action::back, 0, false, QStringLiteral("Continue")},   // nothing before the first page
        {Action::next, 1, true, QStringLiteral("Get Started")},
        {Action::next, 1, true, QStringLiteral("Get Started")},  // nothing after the last
        {Action::none, 1, true, QStringLiteral("Get Started")},
        {Action::back, 0, false, QStringLiteral("Continue")},
    };
    for (const Step& step : steps) {
        view->perform(step.action);
        EXPECT_EQ(view->page(), step.page);
        EXPECT_EQ(!view->backButton()->isHidden(), step.backShown) << step.page;
        EXPECT_EQ(view->forwardButton()->text(), step.forward);
        // Checked after each step, since Return has to press the forward button on both pages,
        // whatever its text is.
        EXPECT_TRUE(view->forwardButton()->isDefault());
    }
    view->perform(Action::dismiss);
    EXPECT_FALSE(controller.window()->isVisible());
}

// Keys reach the window only if the focused widget has no use for them. The same Left that pages
// from 1 to 0 on the button does nothing to the page when the recorder has the focus.
TEST_F(OnboardingWindow, KeysPageTheWindowUnlessAModifierOrTheRecorderHasThem) {
    // A recorder that edits text, as the shortcut recorder does while recording.
    ShortcutsPage::setRecorderFactory([](const QString&, QWidget* parent) { return new QLineEdit(parent); });
    struct Case {
        const char* name;
        int startPage;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool onRecorder;
        int page;  // -1: the window closed
    };
    // Shift, Control, Alt and Meta each keep the right arrow from paging. KeypadModifier doesn't
    // count as one of them: Qt sets it to say that a key belongs to the keypad, so that arrow
    // still goes from page 0 to 1.
    const Case cases[] = {
        {"right pages on", 0, Qt::Key_Right, Qt::NoModifier, false, 1},
        {"left on the first page", 0, Qt::Key_Left, Qt::NoModifier, false, 0},
        {"left pages back", 1, Qt::Key_Left, Qt::NoModifier, false, 0},
        {"right on the last page", 1, Qt::Key_Right, Qt::NoModifier, false, 1},
        {"shift", 0, Qt::Key_Right, Qt::ShiftModifier, false, 0},
        {"control", 0, Qt::Key_Right, Qt::ControlModifier, false, 0},
        {"alt", 0, Qt::Key_Right, Qt::AltModifier, false, 0},
        {"meta", 0, Qt::Key_Right, Qt::MetaModifier, false, 0},
        {"keypad arrow", 0, Qt::Key_Right, Qt::KeypadModifier, false, 1},
        {"arrow on the recorder", 1, Qt::Key_Left, Qt::NoModifier, true, 1},
        {"escape", 0, Qt::Key_Escape, Qt::NoModifier, false, -1},
        {"escape on the recorder", 1, Qt::Key_Escape, Qt::NoModifier, true, 1},
        {"return presses Continue", 0, Qt::Key_Return, Qt::NoModifier, false, 1},
        {"return presses Get Started", 1, Qt::Key_Return, Qt::NoModifier, false, -1},
    };
    for (const Case& test : cases) {
        // Showing it again opens a window that the last case closed and goes back to page 0, so
        // the order of the cases doesn't matter.
        OnboardingView* view = showActive();
        if (test.startPage == 1) view->perform(Action::next);
        QWidget* target = view->forwardButton();
        // The recorder is found by its class, which is the QLineEdit made by the factory above.
        // The page is 1 in these cases because the recorder belongs to the shortcuts page.
        if (test.onRecorder) target = view->findChild<QLineEdit*>();
        ASSERT_NE(target, nullptr) << test.name;
        target->setFocus();
        QTest::keyClick(target, test.key, test.modifiers);
        // A closed window has no page worth checking, so these cases look at its visibility only.
        if (test.page < 0) {
            EXPECT_FALSE(controller.window()->isVisible()) << test.name;
        } else {
            EXPECT_TRUE(controller.window()->isVisible()) << test.name;
            EXPECT_EQ(view->page(), test.page) << test.name;
        }
    }
}

TEST_F(OnboardingWindow, PageChangesAreShorterUnderReduceMotion) {
    OnboardingView* view = showActive();
    view->perform(Action::next);
    EXPECT_EQ(view->lastPageChangeDuration(), 200);
    // The setting is written while the window is open. The next page change already takes 150
    // instead of 200, so it is read at each change and not just when the view is made.
    defaults().setValue(vantrell::VantrellAccessibility::reduceMotionKey, true);
    view->perform(Action::back);
    EXPECT_EQ(view->lastPageChangeDuration(), 150);
    defaults().remove(vantrell::VantrellAccessibility::reduceMotionKey);
}

TEST_F(OnboardingWindow, TheShortcutsPageWritesOnlyItsOwnSettings) {
    OnboardingView* view = showActive();
    auto* page = view->findChild<ShortcutsPage*>();
    ASSERT_NE(page, nullptr);
    // A fresh installation: suggestions off.
    EXPECT_FALSE(page->clipboardSwitch()->isChecked());
    // Taken before the click. SetUp removed clipboardDetection, so it isn't in this list; with
    // that key taken out of the later list as well, a difference could only come from a setting
    // the page shouldn't have written.
    const QStringList before = defaults().storedKeys();
    page->clipboardSwitch()->click();
    EXPECT_TRUE(defaults().boolValue(QStringLiteral("clipboardDetection")));
    QStringList after = defaults().storedKeys();
    after.removeAll(QStringLiteral("clipboardDetection"));
    EXPECT_EQ(after, before);
    // Written elsewhere (the settings window), the switch follows.
    defaults().setValue(QStringLiteral("clipboardDetection"), false);
    EXPECT_FALSE(page->clipboardSwitch()->isChecked());

    // Restoring brings the default back even after the user removed it.
    GlobalShortcuts::shared().setShortcut(QStringLiteral("quickPanel"), std::nullopt);
    // A removed shortcut reads as none and doesn't fall back to the default. The test stops here
    // if one is still set, as restoring it would then prove nothing.
    ASSERT_FALSE(GlobalShortcuts::shortcutIn(defaults(), QStringLiteral("quickPanel")).has_value());
    page->restoreButton()->click();
    EXPECT_EQ(GlobalShortcuts::shortcutIn(defaults(), QStringLiteral("quickPanel")),
              GlobalShortcuts::defaultShortcut(QStringLiteral("quickPanel")));
    // The tooltip shows the keys as they are written, while the accessible name spells them out
    // for a screen reader.
    EXPECT_EQ(page->restoreButton()->toolTip(), QStringLiteral("Restore the default shortcut (Ctrl+Alt+B)"));
    EXPECT_EQ(page->restoreButton()->accessibleName(), QStringLiteral("Restore default shortcut, Control-Alt-B"));
    EXPECT_EQ(page->recorder()->accessibleName(), QStringLiteral("Quick Panel shortcut"));
}

TEST(OnboardingText, SpokenKeysNameEachKey) {
    // The plus sign both separates the keys and is a key itself: in Ctrl++ the first one separates
    // and the second is spoken as Plus. Keys stay in the order given, so Meta comes before Control
    // in Meta+Ctrl+W.
    const std::pair<const char*, const char*> cases[] = {
        {"Ctrl+Alt+B", "Control-Alt-B"},       {"Ctrl+Shift+0", "Control-Shift-0"}, {"Ctrl++", "Control-Plus"},
        {"Ctrl+-", "Control-Minus"},           {"Ctrl+,", "Control-comma"},         {"Ctrl+/", "Control-slash"},
        {"Meta+Ctrl+W", "Meta-Control-W"},     {"Esc", "Escape"},                   {"Return", "Return"},
    };
    for (const auto& [native, spoken] : cases)
        EXPECT_EQ(OnboardingText::spokenKeys(QString::fromUtf8(native)), QString::fromUtf8(spoken)) << native;
}

}  // namespace
}  // namespace tinkerdesk

namespace tinkerdesk {
namespace {

// Both pages and the shortcuts reference in light and dark, each laid out
// without clipping, overlap or unreadable text.
// The rows' accent symbols follow the theme and reach 3:1 in both.
TEST(OnboardingSnapshots, BothPagesAndTheShortcutsReference) {
    const QString folder = testing::snapshotFolder();
    // The view is used without its window or controller, so finishing it has nothing to close and
    // the callback is empty.
    OnboardingView view([] {});
    const QSize size(OnboardingLayout::width, OnboardingLayout::height);
    for (const bool dark : {false, true}) testing::expectSoundLayout(&view, size, dark, QStringLiteral("welcome"));
    EXPECT_TRUE(vantrell::VantrellSnapshot::renderBoth(&view, size, QStringLiteral("onboarding-welcome"), folder));
    // The same view moves on to its second page, so the checks and the picture of the first page
    // have to come before this line.
    view.perform(vantrell::VantrellOnboardingPager::Action::next);
    for (const bool dark : {false, true}) testing::expectSoundLayout(&view, size, dark, QStringLiteral("shortcuts"));
    EXPECT_TRUE(vantrell::VantrellSnapshot::renderBoth(&view, size, QStringLiteral("onboarding-shortcuts"), folder));

    ShortcutsView reference(ShortcutsContent::entries(nullptr, vantrell::VantrellDefaults::standard()), [] {});
    // The reference has no fixed size as the welcome pages do. It is laid out first, and the size
    // it then asks for is used for both the checks and the pictures.
    reference.adjustSize();
    const QSize referenceSize = reference.sizeHint();
    for (const bool dark : {false, true})
        testing::expectSoundLayout(&reference, referenceSize, dark, QStringLiteral("keyboard-shortcuts"));
    EXPECT_TRUE(vantrell::VantrellSnapshot::renderBoth(&reference, referenceSize,
                                                       QStringLiteral("keyboard-shortcuts"), folder));
}

}  // namespace
}  // namespace tinkerdesk
