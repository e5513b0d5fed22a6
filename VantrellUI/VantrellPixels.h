#pragma once
// Drawing kept as pixels and put back: where a painter draws at whole device
// pixels, a piece drawn once into an image and put at the same place in
// whole pixels makes the pixels drawing it there would.

#include <QImage>

class QColor;
class QPainter;
class QPen;
class QPoint;
class QRectF;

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

// Fills the rounded rectangle (`rect` and `radius` in the painter's units,
// antialiased, with `color`), or strokes its outline with `pen`, from a kept
// short copy: the corners put as they are, the straight edges stretched from
// the copy's middle line and a filled inside as a plain rectangle, each
// pixel as the path drawn whole would make it. False, having drawn nothing,
// where that cannot hold: not at whole device pixels, a painter's opacity
// or composition mode of its own, a pen that is not a plain solid line, or
// a shape with no straight middle.
bool drawRoundedFromPieces(QPainter& painter, const QRectF& rect, qreal radius, const QColor& color);
bool drawRoundedFromPieces(QPainter& painter, const QRectF& rect, qreal radius, const QPen& pen);
// How many short copies were drawn into an image to keep, since the process
// started: once a colour, pen, corner and place within a pixel.
int roundedPiecesDrawn();

}  // namespace vantrell
