#pragma once
// The checkerboard that shows transparency behind a colour or a picture.
// The pattern is a set of square tiles: rows from the top, each as tall as
// a tile, the even rows starting with a tile at the left edge and the odd
// rows with a gap, tiles one gap apart; only whole tiles, so the last ones
// may reach past the edges (the painter clips). The colour screen paints it
// over white; the image preview paints it faintly in the text colour.

#include <QColor>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

class QPainter;

namespace tinkerdesk {

namespace Checkerboard {
QList<QRectF> tiles(QSizeF size, qreal side);
// The tiles in one colour from the painter's origin. Drawn as rectangles
// in one batch, without antialiasing (the tiles sit on whole points): a
// window-sized board as one antialiased path took tens of milliseconds.
void paint(QPainter& painter, QSizeF size, qreal side, const QColor& color);
}  // namespace Checkerboard

// Tiles of 8 in the text colour at 6 %, over whatever lies beneath: it
// darkens a light window and lightens a dark one alike. It floats beneath
// the view it backs (its sibling), takes no clicks and is hidden from
// assistive technologies.
class CheckerboardBackground final : public QWidget {
    Q_OBJECT

public:
    static constexpr qreal square = 8;
    static constexpr qreal opacity = 0.06;

    explicit CheckerboardBackground(QWidget* parent = nullptr);

    // The tile colour in the widget's context.
    QColor tileColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tinkerdesk
