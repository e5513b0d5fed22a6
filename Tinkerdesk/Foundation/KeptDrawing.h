#pragma once
// A widget's drawing kept with the pixels it was drawn over. A part of a
// screen that looks the same at every switch (a field's rounded well, whose
// antialiased stroke is most of its paint) is drawn again only when what
// lies under it or what it is drawn from changed; otherwise the pixels it
// made last time are put back. Over the same pixels the same drawing makes
// the same pixels, so what shows is exactly what drawing it would show.

#include <QImage>
#include <QString>

#include <functional>

class QPainter;
class QPoint;
class QRect;

namespace tinkerdesk {

// The image the painter draws into when it draws at whole device pixels
// (an integral pixel ratio, a translation by whole pixels, no rotation), as
// a list or a field on screen does; none otherwise (a grab into a pixmap, a
// fractional scale), where drawn-ahead pixels would not match a drawing.
QImage* imageAtWholePixels(const QPainter& painter);
// Puts `image` at `topLeft` as it is, copied and not blended: it already
// holds what lies under it, and blending an image that may have alpha costs
// about what drawing it again does.
void putImage(QPainter& painter, const QPoint& topLeft, const QImage& image);

class KeptDrawing {
public:
    // Draws `draw` in `rect` (the painter's coordinates), or puts back what
    // it made last time when `look` and the pixels under `rect` are as they
    // were then. `look` names everything `draw` draws from. A painter that
    // draws elsewhere than into a 32-bit image at whole device pixels (a
    // grab into a pixmap, a fractional scale) always draws.
    void paint(QPainter& painter, const QRect& rect, const QString& look, const std::function<void(QPainter&)>& draw);

    // How many times `draw` ran since this was made.
    int drawn() const { return drawn_; }
    // Off, every paint draws (a reference the kept pixels must match).
    void setKeeps(bool keeps) { keeps_ = keeps; }

private:
    QImage under_;
    QImage made_;
    QString look_;
    int drawn_ = 0;
    bool keeps_ = true;
};

}  // namespace tinkerdesk
