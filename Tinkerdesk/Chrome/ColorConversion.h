#pragma once
// Between the desktop's colours and the engine's: every colour well that
// stores an RGBA value writes what its dialog picked through this one
// conversion.

#include <QColor>

#include <optional>

#include "TinkerdeskKit/Color/RGBAColor.h"

namespace tinkerdesk {

// A colour chosen in the picker as the engine's colour (its sRGB components,
// clamped); nothing for an invalid colour.
std::optional<RGBAColor> rgbaColor(const QColor& color);

}  // namespace tinkerdesk
