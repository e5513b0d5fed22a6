/*
 * Turns a gradient into a Qt brush and paints a widget with it. Linear and radial gradients are
 * filled directly on each paint, while a conic one is first rendered into a cached image that
 * later paints reuse. While a conic gradient keeps changing, that image is made at half
 * resolution, and a timer brings back the sharp one after the changes pause. Sizes, centres,
 * angles and positions are forced to finite values before they reach Qt's gradients.
 */
#include "Tinkerdesk/WebPack/WebGradientSwatch.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace tinkerdesk {

namespace WebSwatchPaint {

namespace {
double finiteOr(double v, double fallback) { return std::isfinite(v) ? v : fallback; }
// An empty or non-finite size becomes 1 in that direction, which keeps the divisions in
// ellipseRadiusFraction defined.
QSizeF atLeastOne(QSizeF d) {
    return {std::max(1.0, finiteOr(d.width(), 1)), std::max(1.0, finiteOr(d.height(), 1))};
}
// The centre as a unit point; values read from text may lie anywhere.
QPointF unitCentre(double centerX, double centerY) {
    return {std::clamp(finiteOr(centerX, 50), -1e6, 1e6) / 100, std::clamp(finiteOr(centerY, 50), -1e6, 1e6) / 100};
}
// Distance from the centre to the farther side on each axis: at width 200 and c.x of 0.25 the
// sides are 50 and 150 away, giving 150.
QPointF farther(QSizeF d, QPointF c) {
    const double gx = d.width() * c.x();
    const double gy = d.height() * c.y();
    return {std::max(gx, d.width() - gx), std::max(gy, d.height() - gy)};
}
}  // namespace

QColor qColor(const RGBAColor& color) {
    const auto channel = [](double v) { return float(std::isnan(v) ? 0 : std::clamp(v, 0.0, 1.0)); };
    return QColor::fromRgbF(channel(color.red), channel(color.green), channel(color.blue), channel(color.alpha));
}

QGradientStops qtStops(const std::vector<CSSGradientStop>& stops) {
    QGradientStops out;
    out.reserve(qsizetype(stops.size()));
    for (const CSSGradientStop& s : stops)
        out.append({std::clamp(finiteOr(s.position, 0), 0.0, 1.0), qColor(s.color)});
    return out;
}

// Reaches the farthest corner, so the last stop falls there: 200 by 100 with a centred gradient
// gives hypot(100, 50), about 111.8.
double circleRadius(QSizeF d, double centerX, double centerY) {
    const QPointF g = farther(atLeastOne(d), unitCentre(centerX, centerY));
    return std::hypot(g.x(), g.y());
}

// Measured in the unit square: a centred gradient gives 0.5 × √2, about 0.707, which is the
// distance from the middle to a corner.
double ellipseRadiusFraction(QSizeF d, double centerX, double centerY) {
    const QSizeF s = atLeastOne(d);
    const QPointF g = farther(s, unitCentre(centerX, centerY));
    return std::max(g.x() / s.width(), g.y() / s.height()) * 1.4142135623730951;
}

QBrush brush(const CSSGradient& gradient, QSizeF size) {
    const QSizeF d = atLeastOne(size);
    const std::vector<CSSGradientStop> stops = CSSGradientBuilder::renderStops(gradient);
    const QPointF c = unitCentre(gradient.centerX, gradient.centerY);
    switch (gradient.kind) {
        case CSSGradientKind::linear: {
            const auto line = CSSGradientBuilder::linearUnitPoints(finiteOr(gradient.angle, 0), d.width(), d.height());
            QLinearGradient g(QPointF(line.start.x * d.width(), line.start.y * d.height()),
                              QPointF(line.end.x * d.width(), line.end.y * d.height()));
            g.setStops(qtStops(stops));
            return QBrush(g);
        }
        case CSSGradientKind::radial: {
            const QPointF centre(c.x() * d.width(), c.y() * d.height());
            if (gradient.shape == CSSGradientShape::circle) {
                QRadialGradient g(centre, circleRadius(d, gradient.centerX, gradient.centerY));
                g.setStops(qtStops(stops));
                return QBrush(g);
            }
            // A circle in unit space, stretched to the frame by the brush.
            QRadialGradient g(c, ellipseRadiusFraction(d, gradient.centerX, gradient.centerY));
            g.setStops(qtStops(stops));
            QBrush b(g);
            // Scaling by the frame makes the unit circle an ellipse: 0.707 on 200 by 100 becomes
            // radii of about 141 and 71.
            b.setTransform(QTransform::fromScale(d.width(), d.height()));
            return b;
        }
        case CSSGradientKind::conic: {
            // Qt's conical gradient starts at three o'clock and runs
            // counter-clockwise on screen; CSS starts at the top and runs
            // clockwise. Starting Qt at 90° − angle and reading every
            // location t at 1 − t puts CSS location t at angle + 360·t
            // clockwise from the top.
            const double angle = std::fmod(finiteOr(gradient.angle, 0), 360.0);
            QConicalGradient g(QPointF(c.x() * d.width(), c.y() * d.height()), 90 - angle);
            QGradientStops mirrored;
            mirrored.reserve(qsizetype(stops.size()));
            const QGradientStops forward = qtStops(stops);
            // Walked from the back so the mirrored locations still ascend: 0, 0.25, 1 becomes 0,
            // 0.75, 1.
            for (auto it = forward.crbegin(); it != forward.crend(); ++it) mirrored.append({1 - it->first, it->second});
            g.setStops(mirrored);
            return QBrush(g);
        }
    }
    return {};
}

}  // namespace WebSwatchPaint

WebGradientSwatch::WebGradientSwatch(QWidget* parent) : QWidget(parent), sharpen_(new QTimer(this)) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // Single shot, and restarted by each further change, so it fires 180 ms after the last one and
    // not in the midst of a drag.
    sharpen_->setSingleShot(true);
    sharpen_->setInterval(180);
    connect(sharpen_, &QTimer::timeout, this, [this] {
        rough_ = false;
        update();
    });
}

void WebGradientSwatch::setGradient(const CSSGradient& gradient) {
    if (gradient == gradient_) return;
    // A conic gradient changing while its picture is on screen: the
    // change is likely one step of a drag.
    if (gradient.kind == CSSGradientKind::conic && !conic_.isNull()) {
        rough_ = true;
        sharpen_->start();
    }
    gradient_ = gradient;
    update();
}

const QImage& WebGradientSwatch::conicPicture() {
    // Half the scale means a quarter of the pixels: a 200 by 100 swatch at device ratio 2 needs
    // 400 by 200 sharp but 200 by 100 rough.
    const qreal ratio = devicePixelRatioF() * (rough_ ? 0.5 : 1);
    // At least one pixel each way, since a painter cannot open an image of zero size.
    const QSize pixels = (QSizeF(size()) * ratio).toSize().expandedTo(QSize(1, 1));
    // Clearing rough_ changes the ratio, and that alone makes the next paint render the picture
    // anew.
    if (conic_.size() != pixels || conicScale_ != ratio || !(conicGradient_ == gradient_)) {
        conic_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        conic_.fill(Qt::transparent);
        QPainter p(&conic_);
        p.scale(ratio, ratio);
        p.fillRect(QRectF(QPointF(0, 0), QSizeF(size())), WebSwatchPaint::brush(gradient_, QSizeF(size())));
        conicGradient_ = gradient_;
        conicScale_ = ratio;
    }
    return conic_;
}

void WebGradientSwatch::setCornerRadius(qreal radius) {
    // The cached conic picture stays valid, because corners are clipped when it is drawn and are
    // not part of it.
    radius_ = radius;
    update();
}

void WebGradientSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (gradient_.kind == CSSGradientKind::conic) {
        const QImage& picture = conicPicture();
        if (radius_ > 0) {
            painter.setRenderHint(QPainter::Antialiasing);
            QPainterPath shape;
            shape.addRoundedRect(QRectF(rect()), radius_, radius_);
            painter.setClipPath(shape);
        }
        // Smooths the stretching of a rough picture to the widget's full size, which would
        // otherwise look blocky.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(rect()), picture);
        return;
    }
    const QBrush fill = WebSwatchPaint::brush(gradient_, QSizeF(size()));
    if (radius_ <= 0) {
        painter.fillRect(rect(), fill);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), radius_, radius_);
    painter.fillPath(shape, fill);
}

}  // namespace tinkerdesk

#include "moc_WebGradientSwatch.cpp"
