/*
 * Answers each display preference by looking up its key in the standard defaults on every call,
 * with no copy kept here.
 */
#include "VantrellUI/VantrellAccessibility.h"

#include "VantrellUI/VantrellDefaults.h"

namespace vantrell::VantrellAccessibility {

bool reduceMotion() { return VantrellDefaults::standard().boolValue(reduceMotionKey); }
bool increaseContrast() { return VantrellDefaults::standard().boolValue(increaseContrastKey); }
bool reduceTransparency() { return VantrellDefaults::standard().boolValue(reduceTransparencyKey); }

}  // namespace vantrell::VantrellAccessibility
