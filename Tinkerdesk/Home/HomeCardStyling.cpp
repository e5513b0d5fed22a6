/*
 * Measures and paints the small decorations of a home card, and picks its hover behaviour. The
 * badge and the marker each report a size for the caller to lay out, then draw at a given origin
 * with the painter's state saved and restored around it. Their origins differ: the badge takes its
 * top left corner, the marker its left edge at mid-height.
 */
#include "Tinkerdesk/Home/HomeCardStyling.h"

#include <QPainter>
#include <QPainterPath>

#include "Tinkerdesk/Chrome/ReadableColor.h"
#include "Tinkerdesk/Home/HomeText.h"
#include "Tinkerdesk/ToolSwitchTiming/ToolSwitchTiming.h"
#include "VantrellUI/VantrellAccent.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

// Either switch turns it on, and the stored default is read only when the first is off. The answer
// then holds until the process ends, so a later change needs a restart.
bool kitCardHover() {
    // A function-local static: initialised once, safely, on first use.
    static const bool on = ToolSwitchTiming::settings().wideShellUpdates ||
                           vantrell::VantrellDefaults::standard().boolValue(QStringLiteral("TinkerdeskKitCardHover"));
    return on;
}

vantrell::SoftMotionCurve CardHoverLift::curve() const {
    return vantrell::SoftGlass::curve(vantrell::SoftMotionRole::hover, reduceMotion);
}

QFont NewBadge::font() {
    // resolve() fills in whatever the caption style leaves unset from the application's default
    // font.
    QFont font = vantrell::VantrellType::font(vantrell::VantrellType::Style::caption).resolve(QFont());
    font.setWeight(QFont::DemiBold);
    return font;
}

QSizeF NewBadge::size() {
    const QFontMetricsF metrics(font());
    return {metrics.horizontalAdvance(HomeText::newBadge) + 2 * horizontalInset, metrics.height() + 2 * verticalInset};
}

void NewBadge::paint(QPainter& painter, QPointF origin, bool dark, bool increasedContrast, const QColor& text) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(origin, size());
    painter.setPen(Qt::NoPen);
    painter.setBrush(vantrell::SoftGlass::fill(vantrell::SoftFillRole::rest, dark, increasedContrast).color());
    // Half the height rounds the ends fully, giving a pill: a 16 high badge gets a radius of 8.
    const qreal radius = bounds.height() / 2;
    painter.drawRoundedRect(bounds, radius, radius);
    painter.setFont(font());
    painter.setPen(text);
    painter.drawText(bounds, Qt::AlignCenter, HomeText::newBadge);
    painter.restore();
}

// The height is the bolt's alone, so the dot must not be larger than the bolt.
QSizeF ClipboardMarker::size() { return {boltSize + spacing + dotSize, boltSize}; }

QString ClipboardMarker::toolTip() const { return HomeText::markerToolTip(match); }

qreal ClipboardMarker::dotOpacity() const { return HomeText::markerDotOpacity(match.confidence); }

// The result depends on the card, so pass the colour the marker is really drawn on.
QColor ClipboardMarker::ink(const QColor& card) {
    return ReadableColor::against(vantrell::VantrellAccent::tinkerdesk().dark, card, 3.0);
}

void ClipboardMarker::paint(QPainter& painter, QPointF origin, qreal devicePixelRatio, const QColor& card) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = ink(card);
    const int bolt = static_cast<int>(boltSize);
    const QPixmap glyph = vantrell::VantrellSymbols::pixmap(QStringLiteral("bolt.fill"), bolt, accent,
                                                           vantrell::VantrellSymbols::Weight::bold, devicePixelRatio);
    // Bolt and dot are both centred on origin.y(). The source is the pixmap's full rect in device
    // pixels, so the whole glyph is scaled into the target at any pixel ratio.
    painter.drawPixmap(QRectF(origin.x(), origin.y() - boltSize / 2, boltSize, boltSize), glyph, glyph.rect());
    QColor dot = accent;
    // Only the dot fades with the match's confidence; the bolt keeps the unfaded ink.
    dot.setAlphaF(static_cast<float>(dotOpacity()));
    painter.setPen(Qt::NoPen);
    painter.setBrush(dot);
    painter.drawEllipse(QRectF(origin.x() + boltSize + spacing, origin.y() - dotSize / 2, dotSize, dotSize));
    painter.restore();
}

}  // namespace tinkerdesk
