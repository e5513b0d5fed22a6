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

namespace tinkerdesk {
namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Just enough of a window manager: it maps and configures what clients ask
// for and records the _NET_WM_DESKTOP requests sent to the root window.
class WindowManagerDouble {
public:
    struct Request {
        xcb_window_t window;
        std::uint32_t desktop;
    };

    ~WindowManagerDouble() {
        if (c_) xcb_disconnect(c_);
    }

    // False when the server is out of reach or another window manager runs.
    bool start() {
        c_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c_)) return false;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        desktop_ = internAtom(c_, "_NET_WM_DESKTOP");
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        if (xcb_generic_error_t* error =
                xcb_request_check(c_, xcb_change_window_attributes_checked(c_, root_, XCB_CW_EVENT_MASK, &mask))) {
            std::free(error);
            return false;
        }
        return true;
    }

    void pump() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) {
            switch (event->response_type & 0x7F) {
            case XCB_MAP_REQUEST:
                xcb_map_window(c_, reinterpret_cast<xcb_map_request_event_t*>(event)->window);
                break;
            case XCB_CONFIGURE_REQUEST: {
                const auto* asked = reinterpret_cast<xcb_configure_request_event_t*>(event);
                // The values go in the order of the mask's bits.
                const std::pair<std::uint16_t, std::uint32_t> fields[] = {
                    {XCB_CONFIG_WINDOW_X, std::uint32_t(asked->x)},
                    {XCB_CONFIG_WINDOW_Y, std::uint32_t(asked->y)},
                    {XCB_CONFIG_WINDOW_WIDTH, asked->width},
                    {XCB_CONFIG_WINDOW_HEIGHT, asked->height},
                    {XCB_CONFIG_WINDOW_BORDER_WIDTH, asked->border_width},
                    {XCB_CONFIG_WINDOW_SIBLING, asked->sibling},
                    {XCB_CONFIG_WINDOW_STACK_MODE, asked->stack_mode},
                };
                std::vector<std::uint32_t> values;
                for (const auto& [bit, value] : fields)
                    if (asked->value_mask & bit) values.push_back(value);
                xcb_configure_window(c_, asked->window, asked->value_mask, values.data());
                break;
            }
            case XCB_CLIENT_MESSAGE: {
                const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
                if (message->type == desktop_ && message->format == 32)
                    requests.push_back({message->window, message->data.data32[0]});
                break;
            }
            default: break;
            }
            std::free(event);
        }
        xcb_flush(c_);
    }

    // The window's _NET_WM_DESKTOP, read from the server.
    std::optional<std::uint32_t> desktop(xcb_window_t window) {
        Reply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(c_, xcb_get_property(c_, 0, window, desktop_, XCB_ATOM_CARDINAL, 0, 1), nullptr),
            &std::free);
        if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4)
            return std::nullopt;
        return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    }

    // What a window manager does when a window is withdrawn.
    void dropDesktop(xcb_window_t window) {
        xcb_delete_property(c_, window, desktop_);
        roundTrip();
    }

    std::vector<Request> requests;

private:
    void roundTrip() { std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr)); }

    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
    xcb_atom_t desktop_ = XCB_ATOM_NONE;
};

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
