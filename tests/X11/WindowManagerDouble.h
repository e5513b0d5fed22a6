#pragma once
// Just enough of a window manager for the X11 tests, on a connection of its
// own: it maps and configures what clients ask for, records the
// _NET_WM_DESKTOP requests sent to the root window, and, when asked to,
// answers every mapping by putting the window in the screen's corner first
// and telling the client so, as a window manager does that restores where a
// window was when it was last withdrawn. Pumped from a timer of the test.

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tinkerdesk::testing {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

inline xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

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
            case XCB_MAP_REQUEST: {
                const xcb_window_t window = reinterpret_cast<xcb_map_request_event_t*>(event)->window;
                if (cornerOnMap) toCorner(window);
                xcb_map_window(c_, window);
                break;
            }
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
    // Each mapped window goes to (0, 0) first, and its client is told.
    bool cornerOnMap = false;

private:
    void toCorner(xcb_window_t window) {
        const std::uint32_t corner[] = {0, 0};
        xcb_configure_window(c_, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, corner);
        Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c_, xcb_get_geometry(c_, window), nullptr),
                                                 &std::free);
        if (!geometry) return;
        // What a window manager sends when it has placed a window (ICCCM 4.1.5).
        xcb_configure_notify_event_t told{};
        told.response_type = XCB_CONFIGURE_NOTIFY;
        told.event = window;
        told.window = window;
        told.x = 0;
        told.y = 0;
        told.width = geometry->width;
        told.height = geometry->height;
        xcb_send_event(c_, 0, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&told));
    }

    void roundTrip() { std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr)); }

    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
    xcb_atom_t desktop_ = XCB_ATOM_NONE;
};

}  // namespace tinkerdesk::testing
