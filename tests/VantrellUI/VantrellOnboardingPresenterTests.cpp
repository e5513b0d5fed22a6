/*
 * Checks the presenter of the onboarding window, which appears by itself on a first launch or
 * whenever show is called. A flag in the defaults, set once the window is shown, stops the
 * automatic showing but not a requested one. A closure builds the content anew for each window and
 * receives a function that closes it. Showing by schedule and deleting after a close both need the
 * event loop, so the tests wait for them.
 */
#include "VantrellUI/VantrellOnboardingPresenter.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "../EventLoopWaits.h"
#include "VantrellUI/VantrellDefaults.h"

namespace vantrell {
namespace {

const QString key = QStringLiteral("test.onboardingShown");

class VantrellOnboardingPresenterTest : public ::testing::Test {
protected:
    VantrellOnboardingPresenterTest()
        : defaults(std::make_unique<QSettings>(dir.filePath(QStringLiteral("d.ini")), QSettings::IniFormat)),
          presenter(defaults, key, QStringLiteral("Welcome"), QSize(320, 200), [this](std::function<void()> close) {
              // Runs once for each window built, so the count reveals a window that was made
              // twice.
              ++built;
              closeWindow = std::move(close);
              return new QLabel(QStringLiteral("content"));
          }) {}

    // The order matters: the store needs the directory, and the presenter uses the store and the
    // members its closure writes to. Destruction runs in reverse, so the presenter goes first.
    QTemporaryDir dir;
    VantrellDefaults defaults;
    int built = 0;
    std::function<void()> closeWindow;
    VantrellOnboardingPresenter presenter;
};

TEST_F(VantrellOnboardingPresenterTest, FirstLaunchShowsOnceAfterTheDelay) {
    presenter.showOnFirstLaunch(0);
    // Even no delay waits for the event loop.
    EXPECT_EQ(presenter.window(), nullptr);
    // Scheduling alone does not set the flag, so a run that ends before the delay is over still
    // counts as not shown.
    EXPECT_FALSE(presenter.hasBeenShown());
    ASSERT_TRUE(QTest::qWaitFor([&] { return presenter.window() != nullptr; }, 1000));
    EXPECT_TRUE(presenter.hasBeenShown());
    EXPECT_TRUE(defaults.boolValue(key));

    QWidget* window = presenter.window();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Welcome"));
    EXPECT_EQ(window->size(), QSize(320, 200));
    // Equal limits mean that the user cannot resize the window.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_TRUE(window->isVisible());
    // Centred, give or take the rounding of odd sizes.
    EXPECT_LE((window->geometry().center() - window->screen()->availableGeometry().center()).manhattanLength(), 4);
    EXPECT_TRUE(window->findChild<QLabel*>());
    EXPECT_EQ(built, 1);
}

TEST_F(VantrellOnboardingPresenterTest, ShownBeforeMeansNoSchedule) {
    defaults.setValue(key, true);
    presenter.showOnFirstLaunch(0);
    processEventsFor(20);  // a schedule of no delay would have shown it by now
    EXPECT_EQ(presenter.window(), nullptr);
    // A direct request ignores the flag.
    presenter.show();
    EXPECT_NE(presenter.window(), nullptr);
}

TEST_F(VantrellOnboardingPresenterTest, ShowingEarlyLeavesOneWindow) {
    presenter.showOnFirstLaunch(0.02);
    presenter.show();
    // Guarded pointers turn null when their object is deleted, so the test can see a discarded
    // window without touching freed memory.
    QPointer<QWidget> first = presenter.window();
    presenter.show();
    EXPECT_EQ(presenter.window(), first);
    processEventsFor(60);  // past the 20 ms the first launch would have waited
    EXPECT_EQ(presenter.window(), first);
    EXPECT_EQ(built, 1);
}

TEST_F(VantrellOnboardingPresenterTest, ClosingDiscardsTheWindowAndItsContent) {
    presenter.show();
    QPointer<QWidget> first = presenter.window();
    QPointer<QLabel> content = first->findChild<QLabel*>();
    ASSERT_TRUE(closeWindow);
    closeWindow();
    // The window is hidden at once but deleted later, hence the wait that follows.
    EXPECT_FALSE(first->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.isNull() && presenter.window() == nullptr; }, 1000));
    EXPECT_TRUE(content.isNull());

    presenter.show();
    ASSERT_NE(presenter.window(), nullptr);
    EXPECT_EQ(built, 2);
    // The window's own close button does the same.
    QPointer<QWidget> second = presenter.window();
    second->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.isNull(); }, 1000));
    EXPECT_EQ(presenter.window(), nullptr);
    // A close closure outliving its window does nothing.
    closeWindow();
}

}  // namespace
}  // namespace vantrell
