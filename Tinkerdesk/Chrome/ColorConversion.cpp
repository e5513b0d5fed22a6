/*
 * Converts any valid QColor, HSV included, to RGB components with alpha; an invalid one gives
 * nothing.
 */
#include "Tinkerdesk/Chrome/ColorConversion.h"

namespace tinkerdesk {

std::optional<RGBAColor> rgbaColor(const QColor& color) {
    if (!color.isValid()) return std::nullopt;
    const QColor rgb = color.toRgb();
    if (!rgb.isValid()) return std::nullopt;
    return RGBAColor(rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF());
}

}  // namespace tinkerdesk
