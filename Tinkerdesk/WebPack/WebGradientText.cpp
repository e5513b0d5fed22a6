/*
 * Builds the short texts the gradient builder shows or reads aloud, each from the values passed in
 * and with no stored state. The tooltip and accessibility texts are put together from the same
 * colour and position helpers, so one stop reads alike wherever it is named.
 */
#include "Tinkerdesk/WebPack/WebGradientText.h"

#include "TinkerdeskKit/CSS/CSSUnitsConverter.h"
#include "TinkerdeskKit/CSS/WebCSS.h"

namespace tinkerdesk::WebGradientText {

QString summary(const CSSGradient& gradient) {
    QString out = kindTitle(gradient.kind);
    if (gradient.repeating) out += QStringLiteral(" (repeating)");
    return out + QStringLiteral(" · ") + QString::number(gradient.stops.size()) + QStringLiteral(" stops");
}

QString hint() { return QStringLiteral("drag stops · click the bar to add one"); }

QString colorText(const RGBAColor& color) { return QString::fromStdString(WebCSS::color(color, true)); }

// The engine's formatter writes the number, so a position reads the same here whatever the user's
// locale.
QString positionText(double position) { return QString::fromStdString(CSSUnitsConverter::format(position, 2)); }

QString handleToolTip(const CSSGradientStop& stop) {
    return colorText(stop.color) + QStringLiteral(" at ") + positionText(stop.position) + QLatin1Char('%');
}

// The index counts from 0 and the spoken number from 1: index 2 is read as "Stop 3".
QString handleAccessibleName(int index, const CSSGradientStop& stop) {
    return QStringLiteral("Stop ") + QString::number(index + 1) + QStringLiteral(", ") + colorText(stop.color);
}

// Spells out the unit where the tooltip has a % sign; the digits come from the same helper.
QString handleAccessibleValue(const CSSGradientStop& stop) {
    return positionText(stop.position) + QStringLiteral(" percent");
}

QString directionToolTip(int angle) { return QString::number(angle) + QStringLiteral("°"); }

QString directionAccessibleName(int angle) {
    return QStringLiteral("Angle ") + QString::number(angle) + QStringLiteral(" degrees");
}

QString kindSectionTitle(CSSGradientKind kind) {
    switch (kind) {
        case CSSGradientKind::linear: return QStringLiteral("Direction");
        case CSSGradientKind::radial: return QStringLiteral("Shape");
        case CSSGradientKind::conic: return QStringLiteral("Rotation");
    }
    // Reached just for a value outside the three enumerators. The switch has no default, so a
    // compiler that checks enum switches can point out a kind added later.
    return QStringLiteral("Direction");
}

QString kindTitle(CSSGradientKind kind) { return QString::fromStdString(title(kind)); }

QString repeatingToolTip() { return QStringLiteral("repeating-*-gradient(): the stop pattern repeats across the box"); }
QString presetsToolTip() { return QStringLiteral("Load a preset gradient"); }
QString addStopToolTip() { return QStringLiteral("Add a stop"); }
QString addStopAccessibleName() { return QStringLiteral("Add colour stop"); }
QString removeStopToolTip() { return QStringLiteral("Remove this stop (a gradient keeps at least two)"); }
QString removeStopAccessibleName() { return QStringLiteral("Remove colour stop"); }

}  // namespace tinkerdesk::WebGradientText
