#pragma once
// A widget's drawing kept with the pixels it was drawn over. A part of a
// screen that looks the same at every switch (a field's rounded well, whose
// antialiased stroke is most of its paint) is drawn again only when what
// lies under it or what it is drawn from changed; otherwise the pixels it
// made last time are put back. Over the same pixels the same drawing makes
// the same pixels, so what shows is exactly what drawing it would show.

#include <QHash>
#include <QImage>
#include <QString>

#include <functional>
#include <initializer_list>

#include "VantrellUI/VantrellPixels.h"

class QColor;
class QPainter;
class QPoint;
class QRect;
class QSize;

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

// The kept drawings of one kind of part shared by every screen, by a key:
// the part's place when the parts of a screen built again stand where the
// last screen's stood, or its look when twins of one look stand anywhere.
// A key past `bound` lets all the others go: a new theme or size brings
// new looks for every part at once, and the old ones do not come back.
class KeptDrawings {
public:
    explicit KeptDrawings(qsizetype bound) : bound_(bound) {}

    // Draws `draw` in `rect` through the drawing kept under `key`, as
    // KeptDrawing::paint does; off, draws it straight.
    void paint(QPainter& painter, const QString& key, const QRect& rect, const QString& look,
               const std::function<void(QPainter&)>& draw);

    // How many times a `draw` ran through this set since it was made.
    int drawn() const { return drawn_; }
    // Off, every paint draws (a reference the kept pixels must match); what
    // was kept stays for when it is on again.
    void setKeeps(bool keeps) { keeps_ = keeps; }
    void clear() { byKey_.clear(); }
    qsizetype size() const { return byKey_.size(); }

    // A look of colours, measures and a size: every channel as Qt holds it
    // and every measure in full, so two looks differ whenever their pixels
    // could.
    static QString look(std::initializer_list<QColor> colors, std::initializer_list<qreal> measures,
                        const QSize& size);

private:
    QHash<QString, KeptDrawing> byKey_;
    qsizetype bound_;
    int drawn_ = 0;
    bool keeps_ = true;
};

}  // namespace tinkerdesk
