#pragma once
// Showing or hiding a part of a screen from the screen's refresh. Showing a
// widget lays its layout out on the spot, even while its window is not yet
// shown: a screen that shows its parts as it builds them laid each one out
// at no real width, then again at the window's when the window showed. A
// part never shown or hidden by hand shows with its window anyway, so until
// then showing it is left to the window.

#include <QWidget>

namespace tinkerdesk::PartVisibility {

inline void setShown(QWidget* part, bool shown) {
    const QWidget* parent = part->parentWidget();
    if (shown && parent && !parent->isVisible() && !part->testAttribute(Qt::WA_WState_ExplicitShowHide)) return;
    part->setVisible(shown);
}

}  // namespace tinkerdesk::PartVisibility
