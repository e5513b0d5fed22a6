/*
 * Supplies the shared flag set for dialog-like windows, and places or presents a window the caller
 * passes in.
 */
#include "VantrellUI/VantrellWindows.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace vantrell {

Qt::WindowFlags dialogWindowFlags(Qt::WindowType type) {
    return Qt::WindowFlags(type) | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint;
}

void centerOnScreen(QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    // move positions the frame's corner, title bar included, so the centring is computed on
    // frameGeometry and not on the client area.
    window->move(frame.topLeft());
}

void presentWindow(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace vantrell
