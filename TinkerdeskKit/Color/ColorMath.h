#pragma once
// Small numeric pieces shared by the colour sources; not part of the
// library's interface.

#include <cmath>

namespace tinkerdesk::ColorMath {

// Clamped into 0…1, NaN to 0: the rule for every channel a colour is built from.
inline double unit(double value) noexcept {
    if (std::isnan(value)) return 0;
    return value < 0 ? 0 : (value > 1 ? 1 : value);
}

// The sRGB curve (Display P3 shares it), each direction odd-symmetric so that
// negative values, which out-of-gamut conversions produce, keep their sign.
inline double decodeTransfer(double x) noexcept {
    const double a = std::fabs(x);
    const double linear = a <= 0.04045 ? a / 12.92 : std::pow((a + 0.055) / 1.055, 2.4);
    return std::copysign(linear, x);
}

inline double encodeTransfer(double x) noexcept {
    const double a = std::fabs(x);
    const double encoded = a <= 0.0031308 ? 12.92 * a : 1.055 * std::pow(a, 1.0 / 2.4) - 0.055;
    return std::copysign(encoded, x);
}

}  // namespace tinkerdesk::ColorMath
