// The heads-up display on a real X server: showing it leaves the keyboard
// focus where it was, and the pointer over it is over the window below
// (so that is where a click goes), and it is announced as an alert.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "../EventLoopWaits.h"
#include "Tinkerdesk/Integrations/HUD.h"
#include "VantrellUI/VantrellAccessibility.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

xcb_connection_t* connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootWindow(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

// The X window that has the keyboard focus (a round trip, so everything
// asked of the server before is done).
xcb_window_t inputFocus(xcb_connection_t* c) {
    std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> reply(
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr), &std::free);
    return reply ? reply->focus : XCB_NONE;
}

// The top-level window the pointer is in, as the server delivers pointer
// events: a window whose input shape is empty is passed through.
xcb_window_t windowUnderPointer(xcb_connection_t* c) {
    std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> reply(
        xcb_query_pointer_reply(c, xcb_query_pointer(c, rootWindow(c)), nullptr), &std::free);
    return reply ? reply->child : XCB_NONE;
}

class HUDX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs the xcb platform";
        vantrell::VantrellDefaults::standard().setValue(vantrell::VantrellAccessibility::reduceMotionKey, true);
        x = connection();
        ASSERT_NE(x, nullptr);
    }
    void TearDown() override {
        vantrell::VantrellDefaults::standard().remove(vantrell::VantrellAccessibility::reduceMotionKey);
    }
    xcb_connection_t* x = nullptr;
};

TEST_F(HUDX11Test, ShowingItLeavesTheFocusInTheActiveWindow) {
    QWidget window;
    auto* field = new QLineEdit(&window);
    (new QVBoxLayout(&window))->addWidget(field);
    window.setGeometry(100, 100, 400, 200);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), field);

    HUD hud;
    hud.show(QStringLiteral("Sort Lines"), QStringLiteral("12 lines sorted"), true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(hud.panel()));
    deliverPostedEvents();
    EXPECT_EQ(inputFocus(x), xcb_window_t(window.winId()));
    deliverPostedEvents();
    EXPECT_EQ(QApplication::activeWindow(), &window);
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_FALSE(hud.panel()->isActiveWindow());
}

TEST_F(HUDX11Test, ThePointerOverItIsOverTheWindowBelow) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget below;
    below.setGeometry(available.x(), available.y(), available.width(), 300);
    below.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&below));

    HUD hud;
    hud.show(QStringLiteral("Title"), std::nullopt, false);
    QWidget* panel = hud.panel();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    const QPoint centre = panel->geometry().center();
    ASSERT_TRUE(below.geometry().contains(centre));

    // The same kind of window that takes input, at the same place, is what
    // the pointer is over: the check sees windows above others.
    QWidget taking(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    taking.setGeometry(panel->geometry());
    taking.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&taking));
    QCursor::setPos(centre);
    EXPECT_EQ(windowUnderPointer(x), xcb_window_t(taking.winId()));
    taking.hide();
    xcb_flush(x);

    QCursor::setPos(centre + QPoint(1, 0));
    QCursor::setPos(centre);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(windowUnderPointer(x), xcb_window_t(below.winId()));
}

std::vector<std::pair<QAccessible::Event, QObject*>>* accessibleEvents = nullptr;
void recordAccessibleEvent(QAccessibleEvent* event) {
    if (accessibleEvents) accessibleEvents->emplace_back(event->type(), event->object());
}

TEST_F(HUDX11Test, EachMessageIsSentAsAnAlert) {
    // The accessibility bridge comes up once the session bus has started
    // the accessibility bus (at-spi2-core) and answered.
    if (!QTest::qWaitFor([] { return QAccessible::isActive(); }, 5000))
        GTEST_SKIP() << "accessibility is off on this session (no accessibility bus: at-spi2-core is not installed?)";
    std::vector<std::pair<QAccessible::Event, QObject*>> events;
    accessibleEvents = &events;
    QAccessible::installUpdateHandler(recordAccessibleEvent);
    HUD hud;
    hud.show(QStringLiteral("Sort Lines"), QStringLiteral("12 lines sorted"), true);
    QAccessible::installUpdateHandler(nullptr);
    accessibleEvents = nullptr;
    const auto alert = std::find_if(events.begin(), events.end(),
                                    [](const auto& event) { return event.first == QAccessible::Alert; });
    ASSERT_NE(alert, events.end());
    EXPECT_EQ(alert->second, hud.card());
}

}  // namespace
}  // namespace tinkerdesk
