#pragma once
// The gradient builder's preview: the gradient filling the whole widget as
// CSS draws it on a box of that size, linear, radial (circle or ellipse) or
// conic, its repeating pattern unrolled by the engine.

#include <QBrush>
#include <QGradientStops>
#include <QImage>
#include <QSizeF>
#include <QTimer>
#include <QWidget>

#include <vector>

#include "TinkerdeskKit/CSS/CSSGradientBuilder.h"

namespace tinkerdesk {

namespace WebSwatchPaint {
QColor qColor(const RGBAColor& color);
// Render stops (locations 0…1, ascending) as Qt stops.
QGradientStops qtStops(const std::vector<CSSGradientStop>& stops);
// The farthest corner's distance from the centre, in points, for a frame of
// size d (each side at least 1) and a centre in percent.
double circleRadius(QSizeF d, double centerX, double centerY);
// The ellipse's end radius as a fraction of the frame, per axis.
double ellipseRadiusFraction(QSizeF d, double centerX, double centerY);
// The brush that fills a rectangle of size d from its top left corner.
QBrush brush(const CSSGradient& gradient, QSizeF d);
}  // namespace WebSwatchPaint

class WebGradientSwatch final : public QWidget {
    Q_OBJECT

public:
    explicit WebGradientSwatch(QWidget* parent = nullptr);
    void setGradient(const CSSGradient& gradient);
    const CSSGradient& gradient() const { return gradient_; }
    // Clips the fill to a rounded rectangle (0: square corners).
    void setCornerRadius(qreal radius);
    QSize sizeHint() const override { return {320, 200}; }
    QSize minimumSizeHint() const override { return {40, 40}; }
    // Whether the conic picture is the quick one of a change in progress.
    bool isRough() const { return rough_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage& conicPicture();

    CSSGradient gradient_;
    qreal radius_ = 0;
    // Qt's conical fill costs about ten times a linear one, so the conic
    // picture is drawn once per gradient, size and pixel ratio and repaints
    // (exposes, theme changes, a neighbour's resize) only copy it.
    // While the gradient keeps changing (a drag), the picture is drawn at
    // half resolution and scaled up; a moment after the last change it is
    // drawn sharp again.
    QImage conic_;
    CSSGradient conicGradient_;
    qreal conicScale_ = 0;
    bool rough_ = false;
    QTimer* sharpen_;
};

}  // namespace tinkerdesk
