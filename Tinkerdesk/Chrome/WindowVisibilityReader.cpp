#include "Tinkerdesk/Chrome/WindowVisibilityReader.h"

#include <QEvent>
#include <QWidget>

namespace tinkerdesk {

WindowVisibilityReader::WindowVisibilityReader(QWidget* watched, bool initiallyVisible)
    : QObject(watched), watched_(watched), visible_(initiallyVisible) {
    watched->installEventFilter(this);
    attach();
}

bool WindowVisibilityReader::isShown(QWindow::Visibility visibility) {
    return visibility != QWindow::Hidden && visibility != QWindow::Minimized;
}

bool WindowVisibilityReader::eventFilter(QObject* object, QEvent* event) {
    switch (event->type()) {
    case QEvent::ParentChange:
    case QEvent::Show:
    case QEvent::WinIdChange:
        // The widget may now sit in another window, or its window may only
        // now have a native window to watch.
        if (object == watched_ || object == topLevel_) attach();
        break;
    default: break;
    }
    return QObject::eventFilter(object, event);
}

void WindowVisibilityReader::attach() {
    if (!watched_) return;
    QWidget* top = watched_->window();
    if (top != topLevel_) {
        if (topLevel_ && topLevel_ != watched_) topLevel_->removeEventFilter(this);
        topLevel_ = top;
        if (top != watched_) top->installEventFilter(this);
    }
    QWindow* handle = top->windowHandle();
    if (handle == window_) return;
    disconnect(connection_);
    window_ = handle;
    if (!handle) return;
    connection_ = connect(handle, &QWindow::visibilityChanged, this,
                          [this, handle](QWindow::Visibility visibility) { scheduleReport(handle, isShown(visibility)); });
    scheduleReport(handle, isShown(handle->visibility()));
}

void WindowVisibilityReader::scheduleReport(QWindow* from, bool visible) {
    QMetaObject::invokeMethod(
        this,
        [this, from = QPointer<QWindow>(from), visible] {
            // A report still on its way from a window the widget has left is
            // not about this widget any more.
            if (!from || from != window_ || visible == visible_) return;
            visible_ = visible;
            emit visibleChanged(visible_);
        },
        Qt::QueuedConnection);
}

}  // namespace tinkerdesk

#include "moc_WindowVisibilityReader.cpp"
