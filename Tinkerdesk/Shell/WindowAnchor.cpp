/*
 * Tracks a widget weakly and tells whether another widget's visible part lies over it. The view
 * made for this registers itself with the anchor, then follows its parent's size through an event
 * filter and stays at the bottom of the sibling order.
 */
#include "Tinkerdesk/Shell/WindowAnchor.h"

#include <QEvent>
#include <QRegion>

#include "Tinkerdesk/Foundation/LayoutIntent.h"

namespace tinkerdesk {

bool WindowAnchor::covers(const QWidget* widget) const {
    const QWidget* anchor = view_.data();
    if (!anchor || !widget) return false;
    const QWidget* window = anchor->window();
    // Both rectangles are mapped into this one window, so widgets of different windows cannot be
    // compared.
    if (!window || widget->window() != window) return false;
    const QRect anchorRect(anchor->mapTo(window, QPoint(0, 0)), anchor->size());
    // Clipped or hidden parts do not count: a widget with nothing visible covers nothing, even if
    // its geometry overlaps the anchor.
    const QRect visible = widget->visibleRegion().boundingRect();
    if (visible.isEmpty()) return false;
    const QRect widgetRect(widget->mapTo(window, visible.topLeft()), visible.size());
    return anchorRect.intersects(widgetRect);
}

void makePassthrough(QWidget* widget) {
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    widget->setAttribute(Qt::WA_NoSystemBackground);
    widget->setFocusPolicy(Qt::NoFocus);
    widget->setAccessibleName(QString());
}

PassthroughView::PassthroughView(QWidget* parent) : QWidget(parent) { makePassthrough(this); }

WindowAnchorView::WindowAnchorView(WindowAnchor& anchor, QWidget* parent) : PassthroughView(parent) {
    anchor.setView(this);
    // It covers its parent under the screen, to anchor what opens over it.
    LayoutIntent::markFloats(this);
    if (parent) {
        setGeometry(parent->rect());
        // The layout does not size this view, so the parent's resize events have to.
        parent->installEventFilter(this);
    }
    lower();
}

bool WindowAnchorView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return PassthroughView::eventFilter(watched, event);
}

}  // namespace tinkerdesk

#include "moc_WindowAnchor.cpp"
