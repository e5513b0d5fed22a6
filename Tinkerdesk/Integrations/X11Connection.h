#pragma once
// Qt's own connection to the X server, for the few things Qt has no call for
// (key grabs, workspaces, the compositor's selection); none off X11.

#include <QGuiApplication>

#include <xcb/xcb.h>

namespace tinkerdesk {

inline xcb_connection_t* x11Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

}  // namespace tinkerdesk
