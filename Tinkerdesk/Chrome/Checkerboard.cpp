#include "Tinkerdesk/Chrome/Checkerboard.h"

#include <QPainter>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/LayoutIntent.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"

namespace tinkerdesk {

QPainterPath Checkerboard::squares(QSizeF size, qreal side) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    if (side <= 0) return path;
    int row = 0;
    for (qreal y = 0; y < size.height(); y += side, ++row) {
        for (qreal x = (row % 2 == 1) ? side : 0; x < size.width(); x += 2 * side) path.addRect(x, y, side, side);
    }
    return path;
}

CheckerboardBackground::CheckerboardBackground(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    ChromeAccessibility::hide(this);
    LayoutIntent::markFloats(this);
}

QColor CheckerboardBackground::tileColor() const {
    QColor color = ChromeStyle::textColor(this);
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}

void CheckerboardBackground::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(Checkerboard::squares(QSizeF(size()), square), tileColor());
}

}  // namespace tinkerdesk
