#include "VantrellUI/VantrellPixels.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace vantrell {

QImage* imageAtWholePixels(const QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image || !painter.device()) return nullptr;
    const auto whole = [](qreal value) { return value == std::round(value); };
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QTransform transform = painter.deviceTransform();
    if (!whole(ratio) || transform.type() > QTransform::TxScale || transform.m11() != ratio ||
        transform.m22() != ratio || !whole(transform.dx()) || !whole(transform.dy()))
        return nullptr;
    return static_cast<QImage*>(device);
}

void putImage(QPainter& painter, const QPoint& topLeft, const QImage& image) {
    const QPainter::CompositionMode mode = painter.compositionMode();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(topLeft, image);
    painter.setCompositionMode(mode);
}

namespace {

int piecesDrawn = 0;

// One axis of a rounded rectangle in device pixels: the pixels its first
// curve touches, those of its straight middle (where a line across the shape
// covers each pixel alike) and those of its second curve. `reach` is how far
// a stroke goes out beyond the outline.
struct Span {
    int start = 0, curveEnd = 0, middleEnd = 0, end = 0;
    int middle() const { return middleEnd - curveEnd; }
    // The shape drawn short keeps one pixel of the middle, none if there is none.
    int cut() const { return std::max(0, middle() - 1); }
};

Span spanOf(qreal from, qreal to, qreal radius, qreal reach) {
    Span span;
    span.start = static_cast<int>(std::floor(from - reach));
    span.end = static_cast<int>(std::ceil(to + reach));
    span.curveEnd = std::min(span.end, static_cast<int>(std::ceil(from + radius)));
    span.middleEnd = std::max(span.curveEnd, static_cast<int>(std::floor(to - radius)));
    return span;
}

// A solid pen, or none for a fill.
struct Look {
    QColor color;
    qreal width = 0;  // 0: filled
    Qt::PenCapStyle cap = Qt::FlatCap;
    Qt::PenJoinStyle join = Qt::MiterJoin;
    qreal miterLimit = 2;
};

// The shape drawn with each straight middle one pixel long, over nothing:
// a single layer of colour, so its pixels blended over a screen's are what
// drawing the shape there blends, coverage and colour meeting the same way.
// Drawn at the painter's scale, so that curves are flattened as they are.
QImage shortShape(const QRectF& rect, qreal radius, const Look& look, const Span& across, const Span& down,
                  qreal ratio) {
    ++piecesDrawn;
    QImage image(across.end - across.start - across.cut(), down.end - down.start - down.cut(),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(ratio, ratio);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shortRect(rect.x() - across.start / ratio, rect.y() - down.start / ratio,
                           rect.width() - across.cut() / ratio, rect.height() - down.cut() / ratio);
    QPainterPath path;
    path.addRoundedRect(shortRect, radius, radius);
    if (look.width > 0) {
        QPen pen(look.color, look.width, Qt::SolidLine, look.cap, look.join);
        pen.setMiterLimit(look.miterLimit);
        painter.strokePath(path, pen);
    } else {
        painter.fillPath(path, look.color);
    }
    return image;
}

bool drawFromPieces(QPainter& painter, const QRectF& logicalRect, qreal radius, const Look& look) {
    if (!imageAtWholePixels(painter) || painter.opacity() != 1 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    if (logicalRect.isEmpty() || radius <= 0) return false;
    const QTransform device = painter.deviceTransform();
    const qreal ratio = device.m11();
    const QRectF rect = device.mapRect(logicalRect);
    const qreal reach = look.width / 2 * ratio;
    const Span across = spanOf(rect.left(), rect.right(), radius * ratio, reach);
    const Span down = spanOf(rect.top(), rect.bottom(), radius * ratio, reach);
    // A shape with no straight middle is drawn whole.
    if (across.middle() < 1 && down.middle() < 1) return false;

    // Where the shape lies within its first pixel, its size less the middles
    // drawn long, and how it is drawn: the rest of its place changes nothing.
    using Key = std::tuple<qreal, qreal, qreal, qreal, qreal, qreal, QRgb, qreal, int, int, qreal>;
    static std::map<Key, QImage> kept;
    const Key key{rect.x() - across.start, rect.y() - down.start, rect.width() - across.cut(),
                  rect.height() - down.cut(), radius, ratio, look.color.rgba(), look.width,
                  static_cast<int>(look.cap), static_cast<int>(look.join), look.miterLimit};
    auto found = kept.find(key);
    if (found == kept.end()) {
        if (kept.size() >= 64) kept.clear();
        // The device pixels' rectangle in the painter's units, less its translation.
        const QRectF fromOrigin(rect.x() / ratio, rect.y() / ratio, rect.width() / ratio, rect.height() / ratio);
        found = kept.emplace(key, shortShape(fromOrigin, radius, look, across, down, ratio)).first;
    }
    const QImage& pieces = found->second;

    // Pieces are placed in device pixels: the painter's own units scaled back.
    const auto logical = [&](const QRect& pixels) {
        return QRectF((pixels.x() - device.dx()) / ratio, (pixels.y() - device.dy()) / ratio, pixels.width() / ratio,
                      pixels.height() / ratio);
    };
    // Along each axis: where a part starts on screen, how long it is, and
    // where and how long it is in the short copy.
    struct Part {
        int at, length, from, fromLength;
    };
    const auto partsOf = [](const Span& span) {
        std::vector<Part> parts;
        const int first = span.curveEnd - span.start;
        if (span.middle() < 1) {
            parts.push_back({span.start, span.end - span.start, 0, span.end - span.start});
            return parts;
        }
        parts.push_back({span.start, first, 0, first});
        parts.push_back({span.curveEnd, span.middle(), first, 1});
        parts.push_back({span.middleEnd, span.end - span.middleEnd, first + 1, span.end - span.middleEnd});
        return parts;
    };
    const std::vector<Part> columns = partsOf(across), rows = partsOf(down);
    for (std::size_t row = 0; row < rows.size(); ++row)
        for (std::size_t column = 0; column < columns.size(); ++column) {
            const Part& x = columns[column];
            const Part& y = rows[row];
            if (x.length <= 0 || y.length <= 0) continue;
            const QRect target(x.at, y.at, x.length, y.length);
            if (columns.size() == 3 && rows.size() == 3 && row == 1 && column == 1) {
                // The inside: covered whole by a fill, not at all by a stroke.
                if (look.width <= 0) painter.fillRect(logical(target), look.color);
            } else {
                painter.drawImage(logical(target), pieces, QRect(x.from, y.from, x.fromLength, y.fromLength));
            }
        }
    return true;
}

}  // namespace

bool drawRoundedFromPieces(QPainter& painter, const QRectF& rect, qreal radius, const QColor& color) {
    Look look;
    look.color = color;
    return drawFromPieces(painter, rect, radius, look);
}

bool drawRoundedFromPieces(QPainter& painter, const QRectF& rect, qreal radius, const QPen& pen) {
    if (pen.style() != Qt::SolidLine || pen.brush().style() != Qt::SolidPattern || pen.isCosmetic() ||
        pen.widthF() <= 0)
        return false;
    Look look;
    look.color = pen.color();
    look.width = pen.widthF();
    look.cap = pen.capStyle();
    look.join = pen.joinStyle();
    look.miterLimit = pen.miterLimit();
    return drawFromPieces(painter, rect, radius, look);
}

int roundedPiecesDrawn() { return piecesDrawn; }

}  // namespace vantrell
