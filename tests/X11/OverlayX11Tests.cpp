// The compact overlay on a real X server, with a small window manager of the
// test's own on a second connection: the overlay's window carries
// _NET_WM_DESKTOP for every workspace before it maps, asks the window manager
// for every workspace once it is mapped, and does both again at the next
// showing after the window manager dropped the property.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "Tinkerdesk/AppModel.h"
#include "Tinkerdesk/Integrations/CompactOverlayView.h"
#include "Tinkerdesk/Integrations/OverlayController.h"
#include "Tinkerdesk/Integrations/X11Workspaces.h"
#include "WindowManagerDouble.h"

namespace tinkerdesk {
namespace {

using testing::WindowManagerDouble;

std::size_t requestsFor(const WindowManagerDouble& manager, xcb_window_t window) {
    std::size_t count = 0;
    for (const WindowManagerDouble::Request& request : manager.requests)
        if (request.window == window && request.desktop == X11Workspaces::everyWorkspace) ++count;
    return count;
}

TEST(OverlayX11, TheOverlayIsOnEveryWorkspaceEachTimeItShows) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs the xcb platform";
    WindowManagerDouble manager;
    if (!manager.start()) GTEST_SKIP() << "another window manager runs on this server";
    QTimer pumping;
    QObject::connect(&pumping, &QTimer::timeout, [&] { manager.pump(); });
    pumping.start(5);

    OverlayController controller(AppModel::shared());
    controller.show();
    QWidget* window = controller.window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const auto native = xcb_window_t(window->winId());
    EXPECT_EQ(manager.desktop(native), X11Workspaces::everyWorkspace) << "set before the window mapped";
    EXPECT_TRUE(QTest::qWaitFor([&] { return requestsFor(manager, native) == 1; }))
        << "asked of the window manager once mapped";

    controller.toggle();
    ASSERT_FALSE(controller.isVisible());
    manager.dropDesktop(native);
    ASSERT_EQ(manager.desktop(native), std::nullopt);
    controller.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(manager.desktop(native), X11Workspaces::everyWorkspace) << "given again at the next showing";
    EXPECT_TRUE(QTest::qWaitFor([&] { return requestsFor(manager, native) == 2; }));
    controller.toggle();
}

}  // namespace
}  // namespace tinkerdesk
