/*
 * Computes the tiles of a checkerboard as plain rectangles and fills them in one call; the
 * background widget uses this with a faint text colour worked out at each paint. Only the coloured
 * tiles are drawn, so whatever lies beneath shows through the gaps.
 */
#include "Tinkerdesk/Chrome/Checkerboard.h"

#include <QPainter>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Foundation/LayoutIntent.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"

namespace tinkerdesk {

QList<QRectF> Checkerboard::tiles(QSizeF size, qreal side) {
    QList<QRectF> tiles;
    // A step of zero or less would never reach the edge, and the loops would not end.
    if (side <= 0) return tiles;
    int row = 0;
    for (qreal y = 0; y < size.height(); y += side, ++row) {
        // With size 20 by 10 and side 8, row 0 has tiles at x = 0 and 16, and row 1 has one at x =
        // 8.
        for (qreal x = (row % 2 == 1) ? side : 0; x < size.width(); x += 2 * side) tiles.append(QRectF(x, y, side, side));
    }
    return tiles;
}

void Checkerboard::paint(QPainter& painter, QSizeF size, qreal side, const QColor& color) {
    const QList<QRectF> all = tiles(size, side);
    if (all.isEmpty()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRects(all.constData(), static_cast<int>(all.size()));
    painter.restore();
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
    Checkerboard::paint(painter, QSizeF(size()), square, tileColor());
}

}  // namespace tinkerdesk

#include "moc_Checkerboard.cpp"
