#pragma once
// The display preferences kit views adapt to. The desktop does not tell Qt
// 6.4 about them, so each is a setting of the kit, off unless the user turns
// it on (or a launch argument does, for one run).

#include <QString>

namespace vantrell::VantrellAccessibility {

inline const QString reduceMotionKey = QStringLiteral("vantrell.reduceMotion");
inline const QString increaseContrastKey = QStringLiteral("vantrell.increaseContrast");
inline const QString reduceTransparencyKey = QStringLiteral("vantrell.reduceTransparency");

// Springs become a short ease-in-out, scale changes are dropped.
bool reduceMotion();
// Stronger hairlines and fills.
bool increaseContrast();
// Opaque fills instead of translucent materials.
bool reduceTransparency();

}  // namespace vantrell::VantrellAccessibility
