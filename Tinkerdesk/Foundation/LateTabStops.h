#pragma once
// A part a screen builds after its window took it (when its input first
// comes) joins the window's focus chain at its end: Tab would reach it after
// every other part of the window. Placed after the part that stands before
// it, Tab reaches it where it is seen.

#include <QWidget>

#include <vector>

namespace tinkerdesk::LateTabStops {

// The widgets inside part that Tab stops at, in the focus chain's order.
inline std::vector<QWidget*> of(QWidget* part) {
    std::vector<QWidget*> stops;
    for (QWidget* w = part->nextInFocusChain(); w && w != part; w = w->nextInFocusChain())
        if (part->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus)) stops.push_back(w);
    return stops;
}

// Moves part's stops to just after the last of before's; with none in
// before, the order is left as it is.
inline void placeAfter(QWidget* before, QWidget* part) {
    const std::vector<QWidget*> anchors = of(before);
    if (anchors.empty()) return;
    QWidget* previous = anchors.back();
    for (QWidget* stop : of(part)) {
        QWidget::setTabOrder(previous, stop);
        previous = stop;
    }
}

}  // namespace tinkerdesk::LateTabStops
