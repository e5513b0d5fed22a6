/*
 * Makes a menu bar icon with a small dot in its top right corner, set off by a transparent ring.
 * The result is a QIcon over an engine that composes the picture anew at each request: the source
 * symbol, the ring cut out of it, the dot, then one tint over the whole. Only the shape's alpha
 * survives to the end, so the colours of symbol and dot don't matter before the tint.
 */
#include "VantrellUpdates/VantrellUpdateBadge.h"

#include <QApplication>
#include <QFontInfo>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>

#include "VantrellUI/VantrellSymbols.h"

namespace vantrell::updates::VantrellUpdateBadge {

namespace {

// Draws the source and the dot as one shape, then gives the shape the tint
// of the mode, resolved now: the palette in effect when it is painted.
class BadgeEngine final : public QIconEngine {
public:
    explicit BadgeEngine(QIcon source) : source_(std::move(source)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawImage(rect, shape(rect.size(), mode, state, ratio));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // Here the size is already in pixels, so the ratio is 1.
        return QPixmap::fromImage(shape(size, mode, state, 1.0));
    }

    QIconEngine* clone() const override { return new BadgeEngine(source_); }
    QString key() const override { return QStringLiteral("VantrellUpdateBadge"); }

private:
    QImage shape(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal ratio) const {
        // A size of 18 by 18 at ratio 1.5 gives 27 by 27 pixels. The lower bound of one pixel
        // avoids a null image, which QPainter can't draw on.
        const QSize pixels = (QSizeF(size) * ratio).toSize().expandedTo(QSize(1, 1));
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // Set before the painter opens, so that all drawing below uses logical coordinates.
        image.setDevicePixelRatio(ratio);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF destination(QPointF(0, 0), QSizeF(size));
        painter.drawPixmap(destination.toRect(), source_.pixmap(size, ratio, QIcon::Normal, state));
        drawDot(painter, destination);
        // SourceIn keeps the alpha already in the image and replaces its colour, so this has to
        // come after the symbol and the dot are drawn.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        const QPalette::ColorGroup group = mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active;
        painter.fillRect(destination, QGuiApplication::palette().color(group, QPalette::WindowText));
        return image;
    }

    QIcon source_;
};

}  // namespace

// Height 14 gives 5.04, so 5; height 16 gives 5.76, so 6; height 22 rounds to 8 and is held at 6.
qreal dotDiameter(qreal height) { return std::clamp(std::round(height * 0.36), 5.0, 6.0); }

QRectF dotRect(const QRectF& destination) {
    const qreal d = dotDiameter(destination.height());
    // Qt's y axis runs down, so the top right is the rectangle's top.
    return QRectF(destination.right() - d, destination.top(), d, d);
}

// Needs a target with an alpha channel, since Clear erases to transparent. The ring is cleared
// first and the dot drawn inside it; the other order would erase the dot.
void drawDot(QPainter& painter, const QRectF& destination) {
    const QRectF dot = dotRect(destination);
    // The caller's composition mode, pen and brush come back with restore().
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.setBrush(Qt::black);
    painter.drawEllipse(dot.adjusted(-ringWidth, -ringWidth, ringWidth, ringWidth));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawEllipse(dot);
    painter.restore();
}

VantrellBadgedImage badged(const VantrellBadgedImage& source) {
    QIcon icon(new BadgeEngine(source.icon));
    // Marks the icon as a mask, so a platform that supports this may colour it to suit the menu
    // bar.
    icon.setIsMask(true);
    return {icon, source.size, source.accessibilityDescription};
}

std::optional<VantrellBadgedImage> menuBarImage(const QString& systemSymbolName,
                                                const std::optional<QString>& accessibilityDescription) {
    if (!VantrellSymbols::has(systemSymbolName)) return std::nullopt;
    // QFontInfo gives a pixel size even for a font set in points, where QFont::pixelSize() returns
    // -1.
    const int pixels = QFontInfo(QApplication::font("QMenuBar")).pixelSize();
    if (pixels <= 0) return std::nullopt;
    // Drawn black: the badge takes the shape's alpha and tints it itself.
    const QIcon symbol = VantrellSymbols::icon(systemSymbolName, Qt::black, VantrellSymbols::Weight::regular);
    return badged({symbol, QSize(pixels, pixels), accessibilityDescription.value_or(QString())});
}

}  // namespace vantrell::updates::VantrellUpdateBadge
