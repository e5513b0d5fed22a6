#pragma once
// Window flags of the windows that work as dialogs (the About window, sheets,
// panels): a title bar with a close button and nothing to minimise or
// maximise. Without the customize hint Qt gives a top-level window every
// button, and the window manager shows them.

#include <Qt>

class QWidget;

namespace vantrell {

// type is the window's kind, Qt::Window or Qt::Dialog.
Qt::WindowFlags dialogWindowFlags(Qt::WindowType type = Qt::Dialog);

// Moves the window's frame to the centre of its screen's available area
// (the primary screen when it has none yet).
void centerOnScreen(QWidget* window);
// Shows the window, raised and active: how a single-instance window (About,
// Manage Tools) answers each request to open it.
void presentWindow(QWidget* window);

}  // namespace vantrell
