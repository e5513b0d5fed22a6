#pragma once
// Conversions between sRGB, linear sRGB, OKLab, OKLCH and Display P3. Nothing
// here keeps state; results that become an RGBAColor are clamped into sRGB
// channel by channel, never mapped into the gamut.

#include "TinkerdeskKit/Color/RGBAColor.h"

namespace tinkerdesk {

// Lightness, chroma and hue angle (degrees, 0 to below 360).
struct LCH {
    double l = 0;
    double c = 0;
    double h = 0;
    friend bool operator==(const LCH&, const LCH&) = default;
};

struct OKLab {
    double l = 0;  // 0 to 1 for colours inside sRGB
    double a = 0;  // green–red axis, roughly -0.4 to 0.4
    double b = 0;  // blue–yellow axis, roughly -0.4 to 0.4

    // The hue is reported as 0 when the chroma is below 0.000001, so greys do
    // not carry a hue that is only rounding noise.
    LCH lch() const noexcept;
    // Euclidean distance of the two (l, a, b) triples, times 100.
    double distance(const OKLab& other) const noexcept;

    friend bool operator==(const OKLab&, const OKLab&) = default;
};

namespace ColorSpaces {

// Three channel values in one colour space; which space is the caller's.
struct RGB {
    double red = 0;
    double green = 0;
    double blue = 0;
    friend bool operator==(const RGB&, const RGB&) = default;
};

// A colour read from Display P3, clamped into sRGB, and whether it was
// inside sRGB before clamping (within 0.0001 either side).
struct P3Conversion {
    RGBAColor color;
    bool inGamut = false;
    friend bool operator==(const P3Conversion&, const P3Conversion&) = default;
};

// Gamma-encoded to linear, sign kept, nothing clamped.
RGB linearSRGB(double red, double green, double blue) noexcept;
// Linear to gamma-encoded, then clamped into 0…1 (NaN to 0) like the
// RGBAColor constructor.
RGBAColor encodeSRGB(double red, double green, double blue, double alpha) noexcept;

OKLab oklabFromLinearSRGB(double red, double green, double blue) noexcept;
// The inverse transform, not clamped, so callers can tell whether a colour
// lies inside sRGB.
RGB linearSRGBFromOKLab(const OKLab& lab) noexcept;
// The alpha is ignored.
OKLab oklab(const RGBAColor& color) noexcept;
RGBAColor color(const OKLab& lab, double alpha) noexcept;
// Hue in degrees.
RGBAColor oklch(double l, double c, double h, double alpha) noexcept;

// Display P3 values of a colour, not clamped (colours outside P3 cannot come
// from sRGB, but caller-set fields can hold anything). The alpha is dropped.
RGB displayP3(const RGBAColor& color) noexcept;
P3Conversion fromDisplayP3(double r, double g, double b, double alpha) noexcept;

}  // namespace ColorSpaces

}  // namespace tinkerdesk
