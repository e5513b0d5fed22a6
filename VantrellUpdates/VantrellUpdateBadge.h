#pragma once
// The update dot over a menu-bar symbol: a small filled circle at the
// symbol's top right, cut out of the symbol by a thin transparent ring, for
// hosts that announce a held-back update on their tray or menu-bar icon.
//
// The badged image is a template: it is drawn as one shape and tinted at
// paint time with the text colour of the palette it is painted under, as the
// desktop tints its own symbolic icons, so it follows a theme change without
// being made again.

#include <QIcon>
#include <QRectF>
#include <QSize>
#include <QString>

#include <optional>

class QPainter;

namespace vantrell::updates {

struct VantrellBadgedImage {
    QIcon icon;
    // The size the source was made at; the icon draws at any size.
    QSize size;
    QString accessibilityDescription;
};

namespace VantrellUpdateBadge {

// The ring cut around the dot, on every side.
inline constexpr qreal ringWidth = 1.25;

// The dot's diameter for a destination of this height: 36 % of it, rounded
// to whole pixels (halves away from zero), kept within 5 … 6.
qreal dotDiameter(qreal height);
// Where the dot goes in a destination: its top-right square of that diameter.
QRectF dotRect(const QRectF& destination);

// Draws the dot into the painter's device: clears the ring, fills the dot in
// black, and leaves the painter's composition mode as it found it. The
// device needs an alpha channel for the ring to show.
void drawDot(QPainter& painter, const QRectF& destination);

// A new image of the source's size that draws the source and then the dot
// over it whenever it is painted. Its description is the source's.
VantrellBadgedImage badged(const VantrellBadgedImage& source);

// The kit's symbol at the menu bar font's pixel size, badged; none for a
// symbol the kit has no icon for.
std::optional<VantrellBadgedImage> menuBarImage(const QString& systemSymbolName,
                                                const std::optional<QString>& accessibilityDescription);

}  // namespace VantrellUpdateBadge

}  // namespace vantrell::updates
