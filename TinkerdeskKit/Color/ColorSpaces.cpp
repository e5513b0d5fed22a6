/*
 * Carries out the colour space conversions, with linear sRGB as the hub between gamma-encoded
 * sRGB, OKLab and Display P3. Incoming channels are linearised, multiplied by a matrix and, where
 * needed, encoded again. Functions returning plain triples leave values outside 0 to 1 alone,
 * while those returning an RGBAColor go through encodeSRGB, where clamping happens last. Clamping
 * earlier would hide from callers that a colour lay outside the gamut.
 */
#include "TinkerdeskKit/Color/ColorSpaces.h"

#include <cmath>
#include <numbers>

#include "TinkerdeskKit/Color/ColorMath.h"

namespace tinkerdesk {

using ColorMath::decodeTransfer;
using ColorMath::encodeTransfer;

LCH OKLab::lch() const noexcept {
    const double c = std::sqrt(a * a + b * b);
    double h = 0;
    if (!(c < 0.000001)) {
        h = std::atan2(b, a) * 180 / std::numbers::pi;
        // atan2 returns -180 to 180 degrees once converted, so -90 is reported as 270.
        if (h < 0) h += 360;
    }
    return {l, c, h};
}

double OKLab::distance(const OKLab& other) const noexcept {
    const double dl = l - other.l;
    const double da = a - other.a;
    const double db = b - other.b;
    // Black to white, a lightness difference of 1, comes out at about 100.
    return std::sqrt(dl * dl + da * da + db * db) * 100;
}

namespace ColorSpaces {

RGB linearSRGB(double red, double green, double blue) noexcept {
    return {decodeTransfer(red), decodeTransfer(green), decodeTransfer(blue)};
}

RGBAColor encodeSRGB(double red, double green, double blue, double alpha) noexcept {
    // The alpha has no transfer curve and is passed on as it is.
    return RGBAColor(encodeTransfer(red), encodeTransfer(green), encodeTransfer(blue), alpha);
}

// The published OKLab matrices, from linear sRGB through cone responses.
OKLab oklabFromLinearSRGB(double red, double green, double blue) noexcept {
    const double l = 0.4122214708 * red + 0.5363325363 * green + 0.0514459929 * blue;
    const double m = 0.2119034982 * red + 0.6806995451 * green + 0.1073969566 * blue;
    const double s = 0.0883024619 * red + 0.2817188376 * green + 0.6299787005 * blue;
    // cbrt accepts negative input and keeps its sign, where pow with a fractional exponent would
    // give NaN; out-of-gamut colours can make these sums negative.
    const double l1 = std::cbrt(l);
    const double m1 = std::cbrt(m);
    const double s1 = std::cbrt(s);
    return {
        0.2104542553 * l1 + 0.7936177850 * m1 - 0.0040720468 * s1,
        1.9779984951 * l1 - 2.4285922050 * m1 + 0.4505937099 * s1,
        0.0259040371 * l1 + 0.7827717662 * m1 - 0.8086757660 * s1,
    };
}

OKLab oklab(const RGBAColor& color) noexcept {
    const RGB linear = linearSRGB(color.red, color.green, color.blue);
    return oklabFromLinearSRGB(linear.red, linear.green, linear.blue);
}

RGB linearSRGBFromOKLab(const OKLab& lab) noexcept {
    const double l1 = lab.l + 0.3963377774 * lab.a + 0.2158037573 * lab.b;
    const double m1 = lab.l - 0.1055613458 * lab.a - 0.0638541728 * lab.b;
    const double s1 = lab.l - 0.0894841775 * lab.a - 1.2914855480 * lab.b;
    // Cubing undoes the cube root of the forward transform and keeps the sign as well.
    const double l = l1 * l1 * l1;
    const double m = m1 * m1 * m1;
    const double s = s1 * s1 * s1;
    return {4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s,
            -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s,
            -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s};
}

RGBAColor color(const OKLab& lab, double alpha) noexcept {
    const RGB linear = linearSRGBFromOKLab(lab);
    return encodeSRGB(linear.red, linear.green, linear.blue, alpha);
}

RGBAColor oklch(double l, double c, double h, double alpha) noexcept {
    const double radians = h * std::numbers::pi / 180;
    // Chroma is the radius and hue the angle in the a/b plane, so hues outside 0 to 360 simply
    // wrap: -90 and 270 give the same colour.
    return color(OKLab{l, c * std::cos(radians), c * std::sin(radians)}, alpha);
}

RGB displayP3(const RGBAColor& color) noexcept {
    const RGB s = linearSRGB(color.red, color.green, color.blue);
    // The weights of each row add up to 1 within rounding, so white stays white and greys stay
    // grey.
    const double r = 0.8224621 * s.red + 0.177538 * s.green;
    const double g = 0.0331941 * s.red + 0.9668058 * s.green;
    const double b = 0.0170827 * s.red + 0.0723974 * s.green + 0.9105199 * s.blue;
    return {encodeTransfer(r), encodeTransfer(g), encodeTransfer(b)};
}

P3Conversion fromDisplayP3(double r, double g, double b, double alpha) noexcept {
    // Display P3 uses the sRGB transfer curve, so the same decoding serves here.
    const RGB p = linearSRGB(r, g, b);
    const double red = 1.2249401 * p.red - 0.2249404 * p.green;
    const double green = -0.0420569 * p.red + 1.0420571 * p.green;
    const double blue = -0.0196376 * p.red - 0.0786361 * p.green + 1.0982735 * p.blue;
    // The slack absorbs the rounding of the matrix: P3 white gives a green of 1.0000002, which a
    // strict bound would call out of gamut.
    const auto inside = [](double x) { return x >= -0.0001 && x <= 1.0001; };
    // Tested on the linear values, since the encoded colour is already clamped. P3 red gives a red
    // of about 1.225, so the colour is clamped to 1 and the flag is false.
    return {encodeSRGB(red, green, blue, alpha), inside(red) && inside(green) && inside(blue)};
}

}  // namespace ColorSpaces

}  // namespace tinkerdesk
