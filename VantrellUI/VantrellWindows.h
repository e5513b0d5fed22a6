#pragma once
// Window flags of the windows that work as dialogs (the About window, sheets,
// panels): a title bar with a close button and nothing to minimise or
// maximise. Without the customize hint Qt gives a top-level window every
// button, and the window manager shows them.

#include <Qt>

namespace vantrell {

// type is the window's kind, Qt::Window or Qt::Dialog.
Qt::WindowFlags dialogWindowFlags(Qt::WindowType type = Qt::Dialog);

}  // namespace vantrell
