#pragma once
// The box shadow preview: a 120 × 84 sample card with the shadow's layers
// drawn behind it (outer) and over its face (inset), each blurred with a
// Gaussian of standard deviation blur ÷ 2 as CSS does.

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <cstdint>
#include <vector>

#include "TinkerdeskKit/CSS/BoxShadowBuilder.h"

namespace tinkerdesk {

namespace WebShadowPaint {
inline constexpr qreal cardWidth = 120;
inline constexpr qreal cardHeight = 84;

// The layer's shape as a blurred, coloured, premultiplied image, and the
// rectangle it covers in the card's coordinates (points, origin at the
// card's top-left corner). Outer layers are the spread card moved by the
// offset; inset layers are the band around the hole, not yet clipped to the
// card. A null image draws nothing.
struct LayerImage {
    QImage image;
    QRectF target;
};
LayerImage layerImage(const BoxShadowLayer& layer, qreal radius, qreal devicePixelRatio);
// The same, from a cache keyed by layer, radius and scale that both cards
// share.
const LayerImage& cachedLayerImage(const BoxShadowLayer& layer, qreal radius, qreal devicePixelRatio);
// A Gaussian blur of an 8-bit alpha mask (three box passes each way).
void blurAlpha(std::vector<std::uint8_t>& alpha, int width, int height, double sigma);
// The whole stack (outer shadows, card, inset band) into painter, the card's
// top-left at cardOrigin.
void paint(QPainter& painter, const BoxShadow& shadow, qreal radius, bool dark, QPointF cardOrigin);
QColor cardColor(bool dark);
}  // namespace WebShadowPaint

class WebShadowCard final : public QWidget {
    Q_OBJECT

public:
    WebShadowCard(bool dark, QWidget* parent = nullptr);

    void setShadow(const BoxShadow& shadow, qreal radius);
    const BoxShadow& shadow() const { return shadow_; }
    qreal radius() const { return radius_; }
    bool isDark() const { return dark_; }
    // The card's rectangle inside the widget.
    QRectF cardRect() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BoxShadow shadow_;
    qreal radius_ = 12;
    bool dark_;
};

}  // namespace tinkerdesk
