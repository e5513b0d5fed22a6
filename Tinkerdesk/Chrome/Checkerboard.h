#pragma once
// The checkerboard that shows transparency behind a colour or a picture.
// The pattern is one path of square tiles: rows from the top, each as tall
// as a tile, the even rows starting with a tile at the left edge and the odd
// rows with a gap, tiles one gap apart; only whole tiles, so the last ones
// may reach past the edges (the painter clips). The colour screen fills it
// over white; the image preview fills it faintly in the text colour.

#include <QPainterPath>
#include <QSizeF>
#include <QWidget>

namespace tinkerdesk {

namespace Checkerboard {
QPainterPath squares(QSizeF size, qreal side);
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
