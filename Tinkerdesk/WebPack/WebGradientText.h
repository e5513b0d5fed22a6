#pragma once
// The gradient builder's words: the status summary and hint, the stop
// handles' tooltips and accessibility texts, the direction buttons' texts
// and the help texts of the tool bar and the stop editor. Pure functions of
// engine values, tested in tables without widgets; numbers are written with
// a full stop in every locale.

#include <QString>

#include <array>

#include "TinkerdeskKit/CSS/CSSGradientBuilder.h"

namespace tinkerdesk::WebGradientText {

// "Linear · 2 stops", "Linear (repeating) · 4 stops".
QString summary(const CSSGradient& gradient);
QString hint();
// "#3B82F6" or "rgba(59, 130, 246, 0.5)".
QString colorText(const RGBAColor& color);
// "40.25"
QString positionText(double position);
// "#3B82F6 at 40.25%"
QString handleToolTip(const CSSGradientStop& stop);
// "Stop 1, #3B82F6" for index 0.
QString handleAccessibleName(int index, const CSSGradientStop& stop);
// "40.25 percent"
QString handleAccessibleValue(const CSSGradientStop& stop);

struct Direction {
    int angle;
    const char* symbol;
};
// The linear section's direction buttons, in order.
inline constexpr std::array<Direction, 5> directions{{
    {0, "arrow.up"},
    {90, "arrow.right"},
    {180, "arrow.down"},
    {270, "arrow.left"},
    {135, "arrow.down.right"},
}};
// "135°"
QString directionToolTip(int angle);
// "Angle 135 degrees"
QString directionAccessibleName(int angle);

// The section that edits what the kind has beyond its stops: "Direction",
// "Shape" or "Rotation".
QString kindSectionTitle(CSSGradientKind kind);
// "Linear", "Radial", "Conic".
QString kindTitle(CSSGradientKind kind);

QString repeatingToolTip();
QString presetsToolTip();
QString addStopToolTip();
QString addStopAccessibleName();
QString removeStopToolTip();
QString removeStopAccessibleName();

}  // namespace tinkerdesk::WebGradientText
