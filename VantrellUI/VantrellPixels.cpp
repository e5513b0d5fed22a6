#include "VantrellUI/VantrellPixels.h"

#include <QPaintEngine>
#include <QPainter>

#include <cmath>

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

}  // namespace vantrell
