/*
 * Keeps a text and one of two colour sources, a named tint or a fixed colour, and derives
 * everything drawn from them at paint time. color() picks the source, and fillColor() and
 * textColor() build on its result, so a change of appearance needs only a repaint. Setters return
 * early when nothing changes; a new text also renews the geometry, since the size hint is measured
 * from it.
 */
#include "Tinkerdesk/Chrome/Badge.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "VantrellUI/VantrellAccessibility.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

QColor mixed(const QColor& color, const QColor& toward, double amount) {
    const QColor rgb = color.toRgb();
    const auto channel = [&](float from, float to) { return static_cast<float>(from + (to - from) * amount); };
    return QColor::fromRgbF(channel(rgb.redF(), toward.redF()), channel(rgb.greenF(), toward.greenF()),
                            channel(rgb.blueF(), toward.blueF()), rgb.alphaF());
}

}  // namespace

Badge::Badge(QString text, Tint tint, QWidget* parent) : QWidget(parent), text_(std::move(text)), tint_(tint) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text_);
}

Badge::Badge(QString text, QColor color, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), color_(std::move(color)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text_);
}

void Badge::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    setAccessibleName(text_);
    updateGeometry();
    update();
}

void Badge::setTint(Tint tint) {
    // An empty optional equals no tint, so a badge showing a fixed colour always takes the new
    // one. The fixed colour stays stored but is ignored while a tint is set.
    if (tint_ == tint) return;
    tint_ = tint;
    update();
}

void Badge::setColor(const QColor& color) {
    // While a tint is set, even an equal stored colour must go on, because color() prefers the
    // tint until it is reset.
    if (!tint_ && color_ == color) return;
    tint_.reset();
    color_ = color;
    update();
}

QColor Badge::tintColor(Tint tint, bool dark) {
    switch (tint) {
        case Tint::green: return ChromeStyle::systemGreen(dark);
        case Tint::orange: return ChromeStyle::systemOrange(dark);
        case Tint::red: return ChromeStyle::systemRed(dark);
        case Tint::gray: return QColor(0x8E, 0x8E, 0x93);
    }
    // Reached only by a value outside the enumerators.
    return ChromeStyle::systemRed(dark);
}

QColor Badge::color() const {
    return tint_ ? tintColor(*tint_, vantrell::VantrellEnvironment::isDark(this)) : color_;
}

QColor Badge::textColor(const QColor& color, bool dark, bool increaseContrast) {
    QColor rgb = color.toRgb();
    if (!rgb.isValid()) rgb = color;
    if (!dark) return mixed(rgb, Qt::black, increaseContrast ? 0.5 : 0.35);
    if (increaseContrast) return mixed(rgb, Qt::white, 0.2);
    return rgb;
}

QColor Badge::textColor() const {
    return textColor(color(), vantrell::VantrellEnvironment::isDark(this),
                     vantrell::VantrellAccessibility::increaseContrast());
}

QColor Badge::fillColor() const {
    QColor fill = color();
    // Scales the colour's own alpha instead of replacing it: 0.5 becomes 0.075.
    fill.setAlphaF(static_cast<float>(fill.alphaF() * fillOpacity));
    return fill;
}

QFont Badge::textFont() const {
    QFont font = vantrell::VantrellType::font(vantrell::VantrellType::Style::caption);
    font.setWeight(QFont::DemiBold);
    return font;
}

QSize Badge::sizeHint() const {
    const QFontMetricsF metrics(textFont());
    // Rounds up and adds one spare pixel so that fractional advances are not cut: 20.3 wide gives
    // 21 + 1 + 16 = 38.
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text_))) + 1 + 2 * horizontalPadding,
            static_cast<int>(std::ceil(metrics.height())) + 2 * verticalPadding};
}

QSize Badge::minimumSizeHint() const { return sizeHint(); }

void Badge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = QRectF(rect());
    const qreal radius = bounds.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(fillColor());
    painter.drawRoundedRect(bounds, radius, radius);
    painter.setFont(textFont());
    painter.setPen(textColor());
    painter.drawText(bounds, Qt::AlignCenter, text_);
}

void Badge::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) update();
    if (event->type() == QEvent::FontChange) updateGeometry();
}

}  // namespace tinkerdesk

#include "moc_Badge.cpp"
