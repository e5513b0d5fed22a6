#pragma once
// Drawing kept as pixels and put back: where a painter draws at whole device
// pixels, a piece drawn once into an image and put at the same place in
// whole pixels makes the pixels drawing it there would.

#include <QImage>

class QPainter;
class QPoint;

namespace vantrell {

// The image the painter draws into when it draws at whole device pixels
// (an integral pixel ratio, a translation by whole pixels, no rotation), as
// a list or a field on screen does; none otherwise (a grab into a pixmap, a
// fractional scale), where drawn-ahead pixels would not match a drawing.
QImage* imageAtWholePixels(const QPainter& painter);
// Puts `image` at `topLeft` as it is, copied and not blended: it already
// holds what lies under it, and blending an image that may have alpha costs
// about what drawing it again does.
void putImage(QPainter& painter, const QPoint& topLeft, const QImage& image);

}  // namespace vantrell
