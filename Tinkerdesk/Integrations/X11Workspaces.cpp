/*
 * Asks for every workspace in the two ways a window's life calls for: a property written straight
 * on the window before it maps, then a client message sent to the root window. Each call looks the
 * atom up anew, which waits for the server, and returns false without a connection or an atom.
 */
#include "Tinkerdesk/Integrations/X11Workspaces.h"

#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "Tinkerdesk/Integrations/X11Connection.h"

namespace tinkerdesk::X11Workspaces {

namespace {

xcb_atom_t desktopAtom(xcb_connection_t* c) {
    static const char name[] = "_NET_WM_DESKTOP";
    // The 0 is only_if_exists: the server makes the atom if nobody has named it yet, so a null
    // reply means the request failed.
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

}  // namespace

bool beforeShowing(QWidget& window) {
    xcb_connection_t* c = x11Connection();
    if (!c) return false;
    const xcb_atom_t atom = desktopAtom(c);
    if (atom == XCB_ATOM_NONE) return false;
    // winId() makes the native window when there is none; internalWinId(), used after showing,
    // makes none and gives 0.
    const auto native = xcb_window_t(window.winId());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, native, atom, XCB_ATOM_CARDINAL, 32, 1, &everyWorkspace);
    xcb_flush(c);
    return true;
}

bool afterShowing(QWidget& window) {
    xcb_connection_t* c = x11Connection();
    if (!c || !window.internalWinId()) return false;
    const xcb_atom_t atom = desktopAtom(c);
    if (atom == XCB_ATOM_NONE) return false;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen) return false;
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = xcb_window_t(window.internalWinId());
    event.type = atom;
    event.data.data32[0] = everyWorkspace;
    event.data.data32[1] = 1;  // the request comes from an application
    xcb_send_event(c, 0, screen->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(c);
    return true;
}

}  // namespace tinkerdesk::X11Workspaces
