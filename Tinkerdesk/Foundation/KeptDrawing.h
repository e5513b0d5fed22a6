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

#include "VantrellUI/VantrellPixels.h"

class QPainter;
class QPoint;
class QRect;

namespace tinkerdesk {

// Shared with the style, which draws scroll bars from kept pieces.
using vantrell::imageAtWholePixels;
using vantrell::putImage;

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
