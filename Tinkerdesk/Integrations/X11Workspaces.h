#pragma once
// Keeping a top-level window on every workspace of an X11 desktop, where the
// window manager honours _NET_WM_DESKTOP: the property on the window before
// it maps, and once it is mapped a request to the window manager on the root
// window, which then owns the property. Elsewhere (Wayland, the offscreen
// platform) nothing happens.

#include <cstdint>

class QWidget;

namespace tinkerdesk::X11Workspaces {

// The desktop number that stands for every workspace.
inline constexpr std::uint32_t everyWorkspace = 0xFFFFFFFF;

// Before the window shows: makes its native window and sets the property.
// Returns whether the session is X11.
bool beforeShowing(QWidget& window);
// Once the window shows: asks the window manager for every workspace.
bool afterShowing(QWidget& window);

}  // namespace tinkerdesk::X11Workspaces
