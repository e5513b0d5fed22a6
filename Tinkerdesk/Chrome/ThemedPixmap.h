#pragma once
// A symbol shown in a label keeps the colour it was drawn in; one drawn in a
// theme's colour is drawn again when the theme changes.

#include <QPixmap>

#include <functional>

class QLabel;

namespace tinkerdesk::ThemedPixmap {

// Sets make(label) as the label's pixmap now and after every change of its
// palette or style.
void keep(QLabel* label, std::function<QPixmap(const QLabel*)> make);

}  // namespace tinkerdesk::ThemedPixmap
