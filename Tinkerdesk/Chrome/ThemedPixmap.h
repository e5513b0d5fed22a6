#pragma once
// A symbol shown in a label or on a button keeps the colour it was drawn
// in; one drawn in a theme's colour is drawn again when the theme changes.

#include <QIcon>
#include <QPixmap>

#include <functional>

class QAbstractButton;
class QLabel;
class QWidget;

namespace tinkerdesk::ThemedPixmap {

// Sets make(label) as the label's pixmap now and after every change of its
// palette or style.
void keep(QLabel* label, std::function<QPixmap(const QLabel*)> make);
// The same for a button's icon, after every restyle of `watched` when
// given (a button with a style sheet of its own keeps its palette and is
// told of no change of theme).
void keepIcon(QAbstractButton* button, std::function<QIcon(const QAbstractButton*)> make, QWidget* watched = nullptr);

}  // namespace tinkerdesk::ThemedPixmap
