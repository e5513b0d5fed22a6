/*
 * Keeps two images per drawing: the pixels found under it and the finished result over them. A
 * paint compares the look and the current pixels with what was kept, runs the draw function only
 * on a difference, then puts the result back. The keyed set hands each paint to the drawing under
 * its key and adds up how often drawing really ran.
 */
#include "Tinkerdesk/Foundation/KeptDrawing.h"

#include <QColor>
#include <QPaintEngine>
#include <QPainter>
#include <QSize>

#include <cmath>
#include <cstring>

namespace tinkerdesk {

namespace {

// Where `rect` lies in the image the painter draws into, in device pixels;
// empty when the painter does not draw into a 32-bit image at whole pixels.
QRect devicePixels(const QPainter& painter, const QRect& rect, QImage*& image) {
    image = nullptr;
    QImage* target = imageAtWholePixels(painter);
    if (!target || target->depth() != 32) return {};
    const QTransform transform = painter.deviceTransform();
    const int scale = static_cast<int>(painter.device()->devicePixelRatioF());
    // At scale 2 with the origin at device pixel (10, 10), a rect at (3, 4) of 5 by 6 becomes (16,
    // 18) of 10 by 12.
    const QRect pixels(static_cast<int>(transform.dx()) + rect.x() * scale,
                       static_cast<int>(transform.dy()) + rect.y() * scale, rect.width() * scale,
                       rect.height() * scale);
    // A rect partly outside the image leaves the image null, so the caller draws directly and no
    // row is read past the edge.
    if (!target->rect().contains(pixels)) return {};
    image = target;
    return pixels;
}

bool samePixels(const QImage& image, const QRect& pixels, const QImage& kept) {
    // Before the first paint the kept image is null and its size differs from any non-empty rect,
    // which forces the first drawing.
    if (kept.size() != pixels.size() || kept.format() != image.format()) return false;
    const auto bytes = static_cast<std::size_t>(pixels.width()) * 4;
    for (int row = 0; row < pixels.height(); ++row) {
        const uchar* shown = image.constScanLine(pixels.y() + row) + static_cast<std::size_t>(pixels.x()) * 4;
        if (std::memcmp(shown, kept.constScanLine(row), bytes) != 0) return false;
    }
    return true;
}

}  // namespace

void KeptDrawing::paint(QPainter& painter, const QRect& rect, const QString& look,
                        const std::function<void(QPainter&)>& draw) {
    QImage* image = nullptr;
    const QRect pixels = keeps_ && !rect.isEmpty() ? devicePixels(painter, rect, image) : QRect();
    if (!image) {
        draw(painter);
        ++drawn_;
        return;
    }
    if (look != look_ || !samePixels(*image, pixels, under_)) {
        // Pixels outside what this frame paints may be stale; they only make
        // a change look likelier than it is.
        under_ = image->copy(pixels);
        // The result starts from the pixels beneath, so antialiased edges blend with the real
        // background.
        made_ = under_.copy();
        made_.setDevicePixelRatio(painter.device()->devicePixelRatioF());
        {
            // The inner scope ends this painter before the image is put on screen; the translation
            // lets the draw function use the same coordinates as when it draws directly.
            QPainter onto(&made_);
            onto.translate(-rect.topLeft());
            draw(onto);
        }
        look_ = look;
        ++drawn_;
    }
    putImage(painter, rect.topLeft(), made_);
}

void KeptDrawings::paint(QPainter& painter, const QString& key, const QRect& rect, const QString& look,
                         const std::function<void(QPainter&)>& draw) {
    if (!keeps_) {
        draw(painter);
        ++drawn_;
        return;
    }
    // With a bound of 2 and two keys kept, a third clears both and is then kept alone; a key
    // already present never clears anything.
    if (!byKey_.contains(key) && byKey_.size() >= bound_) byKey_.clear();
    KeptDrawing& kept = byKey_[key];
    const int before = kept.drawn();
    kept.paint(painter, rect, look, draw);
    // Adds 0 or 1 for this paint, so the total outlives drawings dropped by a clear.
    drawn_ += kept.drawn() - before;
}

QString KeptDrawings::look(std::initializer_list<QColor> colors, std::initializer_list<qreal> measures,
                           const QSize& size) {
    QString look;
    for (const QColor& color : colors) look += QString::number(quint64(color.rgba64()), 16) + QLatin1Char(' ');
    // Seventeen significant digits tell any two doubles apart.
    for (const qreal measure : measures) look += QString::number(measure, 'g', 17) + QLatin1Char(' ');
    return look + QString::number(size.width()) + QLatin1Char('x') + QString::number(size.height());
}

}  // namespace tinkerdesk
