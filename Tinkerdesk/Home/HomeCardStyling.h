#pragma once
// The small drawn pieces of a home tool card: the lift under the pointer,
// the dimming while pressed, the "New" capsule and the clipboard marker (a
// bolt and a confidence dot). Each is a value built from what it is handed
// and painted by the grid's delegate; none keeps state of its own.

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSizeF>

#include "TinkerdeskKit/Detection/Detection.h"
#include "VantrellUI/SoftGlassTokens.h"

class QPainter;
class QWidget;

namespace tinkerdesk {

// Whether cards lift through the kit's own soft hover: on with the shell's
// "TinkerdeskWideShellUpdates" switch, else the "TinkerdeskKitCardHover"
// setting; read once per run.
bool kitCardHover();

// The lift of a card under the pointer: 1.02 while hovered, never under
// reduce motion, settling on the kit's hover spring (a short ease under
// reduce motion).
struct CardHoverLift {
    static constexpr qreal liftedScale = 1.02;

    bool hovering = false;
    bool reduceMotion = false;

    qreal targetScale() const { return hovering && !reduceMotion ? liftedScale : 1.0; }
    vantrell::SoftMotionCurve curve() const;
};

// A pressed card is drawn at 0.7 opacity, nothing else changes.
struct HomeCardButtonStyle {
    static constexpr qreal pressedOpacity = 0.7;
    static qreal opacity(bool pressed) { return pressed ? pressedOpacity : 1.0; }
};

// The "New" capsule: caption type, semibold, on the kit's resting fill;
// always its full size.
struct NewBadge {
    static constexpr qreal horizontalInset = 5;
    static constexpr qreal verticalInset = 1;

    static QFont font();
    static QSizeF size();
    // Drawn with its top-left corner at `origin`.
    static void paint(QPainter& painter, QPointF origin, bool dark, bool increasedContrast, const QColor& text);
};

// The clipboard marker: a small bold bolt and a dot whose opacity tells the
// detection's confidence, both in the product accent, taken on to 3:1
// against the card where the accent alone is too dark (the dark cards).
struct ClipboardMarker {
    static constexpr qreal boltSize = 9;
    static constexpr qreal dotSize = 5;
    static constexpr qreal spacing = 4;

    Detection match;

    static QSizeF size();
    QString toolTip() const;
    qreal dotOpacity() const;
    // Drawn with its left edge at `origin.x()`, centred on `origin.y()`.
    void paint(QPainter& painter, QPointF origin, qreal devicePixelRatio, const QColor& card) const;
    static QColor ink(const QColor& card);
};

}  // namespace tinkerdesk
