#include "Tinkerdesk/Chrome/WindowVisibilityReader.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "../../EventLoopWaits.h"

namespace tinkerdesk {
namespace {

TEST(WindowVisibilityReader, FollowsTheWindowBeingShownAndHidden) {
    QWidget window;
    auto* clock = new QWidget(&window);
    auto* reader = new WindowVisibilityReader(clock, false);
    QSignalSpy spy(reader, &WindowVisibilityReader::visibleChanged);
    window.show();
    QTRY_VERIFY(reader->isVisible());
    window.hide();
    QTRY_VERIFY(!reader->isVisible());
    EXPECT_EQ(spy.count(), 2);
}

TEST(WindowVisibilityReader, AValueItAlreadyHoldsIsNotAnnouncedAgain) {
    QWidget window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* reader = new WindowVisibilityReader(&window, true);
    QSignalSpy spy(reader, &WindowVisibilityReader::visibleChanged);
    QCoreApplication::processEvents();
    processEventsFor(20);  // time for a wrong announcement to arrive
    EXPECT_EQ(spy.count(), 0);
    EXPECT_TRUE(reader->isVisible());
}

TEST(WindowVisibilityReader, MovesWithItsWidgetToAnotherWindow) {
    QWidget first;
    QWidget second;
    auto* clock = new QWidget(&first);
    auto* reader = new WindowVisibilityReader(clock, false);
    first.show();
    QTRY_VERIFY(reader->isVisible());

    // The second window is hidden: moving there reports its state at once.
    second.setAttribute(Qt::WA_NativeWindow);
    second.winId();
    clock->setParent(&second);
    QTRY_VERIFY(!reader->isVisible());
    EXPECT_EQ(reader->window(), second.windowHandle());

    // The first window no longer speaks for the widget.
    QSignalSpy spy(reader, &WindowVisibilityReader::visibleChanged);
    first.hide();
    first.show();
    processEventsFor(20);  // time for a wrong announcement to arrive
    EXPECT_EQ(spy.count(), 0);
    second.show();
    QTRY_VERIFY(reader->isVisible());
}

}  // namespace
}  // namespace tinkerdesk
