// The heads-up display on a real X server: showing it leaves the keyboard
// focus where it was, and the pointer over it is over the window below
// (so that is where a click goes), it is announced as an alert, and each
// message sizes the window, and its shape where no compositor runs.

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
#include <optional>
#include <string>
#include <vector>

#include "../EventLoopWaits.h"
#include "../Tinkerdesk/Integrations/HUDFitting.h"
#include "Tinkerdesk/Integrations/FloatingWindowShape.h"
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

// The child of the root that holds the window: the window itself, or the
// frame a window manager put it in.
xcb_window_t topLevelOf(xcb_connection_t* c, xcb_window_t window) {
    const xcb_window_t root = rootWindow(c);
    for (xcb_window_t at = window;;) {
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, at), nullptr), &std::free);
        if (!tree) return XCB_NONE;
        if (tree->parent == root || tree->parent == XCB_NONE) return at;
        at = tree->parent;
    }
}

// Stands in for a compositing manager on a connection of its own: while it
// lives it owns the screen's "_NET_WM_CM_Sn" selection, as one does.
class CompositorStandIn {
public:
    CompositorStandIn() = default;
    CompositorStandIn(const CompositorStandIn&) = delete;
    CompositorStandIn& operator=(const CompositorStandIn&) = delete;
    ~CompositorStandIn() {
        if (c_) xcb_disconnect(c_);
    }

    // False when the server is out of reach or the selection was not taken.
    bool start() {
        int screenNumber = 0;
        c_ = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(c_)) return false;
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c_));
        for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
        const xcb_window_t owner = xcb_generate_id(c_);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, owner, screens.data->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        const std::string name = "_NET_WM_CM_S" + std::to_string(screenNumber);
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
            xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, std::uint16_t(name.size()), name.c_str()), nullptr),
            &std::free);
        if (!atom) return false;
        xcb_set_selection_owner(c_, owner, atom->atom, XCB_CURRENT_TIME);
        std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> held(
            xcb_get_selection_owner_reply(c_, xcb_get_selection_owner(c_, atom->atom), nullptr), &std::free);
        return held && held->owner == owner;
    }

private:
    xcb_connection_t* c_ = nullptr;
};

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
    EXPECT_EQ(windowUnderPointer(x), topLevelOf(x, xcb_window_t(taking.winId())));
    taking.hide();
    xcb_flush(x);

    QCursor::setPos(centre + QPoint(1, 0));
    QCursor::setPos(centre);
    EXPECT_TRUE(panel->isVisible());
    // Under a window manager, the frame it put that window in.
    EXPECT_EQ(windowUnderPointer(x), topLevelOf(x, xcb_window_t(below.winId())));
}

TEST_F(HUDX11Test, EachMessageSizesTheWindowAndItsShapeOrTheCompositorsMargin) {
    struct Case {
        const char* what;
        bool composited;
    };
    for (const Case c : {Case{"no compositor: the window is cut to the card", false},
                         Case{"a compositor draws the clear margin", true}}) {
        SCOPED_TRACE(c.what);
        std::optional<CompositorStandIn> compositor;
        if (c.composited) {
            ASSERT_TRUE(compositor.emplace().start());
        }
        ASSERT_EQ(FloatingWindowShape::screenIsComposited(), c.composited);
        HUD hud;
        testing::expectEachMessageFitted(hud, !c.composited);
    }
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
