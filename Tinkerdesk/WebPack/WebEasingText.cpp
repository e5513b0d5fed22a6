/*
 * Supplies the easing builder's wording, with coordinates formatted by one shared helper so that
 * the label, value and help texts agree. The functions hold no state and return plain text, so a
 * caller that shows a result where markup is recognised must escape it.
 */
#include "Tinkerdesk/WebPack/WebEasingText.h"

#include "TinkerdeskKit/CSS/CSSUnitsConverter.h"

namespace tinkerdesk::WebEasingText {

namespace {
QString twoPlaces(double value) { return QString::fromStdString(CSSUnitsConverter::format(value, 2)); }
}  // namespace

QString presetsTitle() { return QStringLiteral("Presets"); }
QString presetsHelp() { return QStringLiteral("Load a standard easing curve"); }

QString keywordHelp(const QString& keyword) {
    return QStringLiteral("Same as the CSS keyword \u201C") + keyword + QStringLiteral("\u201D");
}

// Only the y values matter, as x is time. A Bézier curve stays within the hull of its control
// points, so with both y values in 0 to 1 it cannot leave that range. The limits count as inside:
// y1 0.1 with y2 1 stays, while y2 1.56 is reported as overshooting.
QString summary(const CubicBezierCurve& curve) {
    if (curve.y1 < 0 || curve.y1 > 1 || curve.y2 > 1 || curve.y2 < 0)
        return QStringLiteral("Overshoots \u2014 the value leaves 0\u20261 (anticipation / bounce)");
    return QStringLiteral("Stays within 0\u20261");
}

QString statusHint() { return QStringLiteral("drag the handles \u00B7 \u2190\u2192\u2191\u2193 with a screen reader"); }

// The number is printed as given, so callers pass 1 or 2, not an index from 0.
QString handleLabel(int handle) { return QStringLiteral("Control point %1").arg(handle); }

QString handleValue(double x, double y) { return QStringLiteral("x ") + twoPlaces(x) + QStringLiteral(", y ") + twoPlaces(y); }

QString handleHelp(int handle, double x, double y) {
    return handleLabel(handle) + QStringLiteral(": ") + twoPlaces(x) + QStringLiteral(", ") + twoPlaces(y);
}

QString previewTitle() { return QStringLiteral("Preview"); }
QString playTitle(bool running) { return running ? QStringLiteral("Playing\u2026") : QStringLiteral("Play"); }
// The shortcut named here is set in the WebEasingPlayer constructor; the two must be changed
// together.
QString playHelp() { return QStringLiteral("Run the animation once (Ctrl+Shift+P)"); }
QString curveRowTitle() { return QStringLiteral("Curve"); }
QString linearRowTitle() { return QStringLiteral("Linear"); }

}  // namespace tinkerdesk::WebEasingText
