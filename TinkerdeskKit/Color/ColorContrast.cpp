#include <algorithm>
#include <array>
#include <cmath>

#include "TinkerdeskKit/Color/ColorMath.h"
#include "TinkerdeskKit/Color/ColorTool.h"

namespace tinkerdesk::ColorTool {

namespace {

// WCAG 2 linearisation keeps its historical 0.03928 threshold, not the
// 0.04045 of the sRGB curve, so ratios match what accessibility checkers show.
double wcagLinear(double c) noexcept {
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double ratioOf(double first, double second) noexcept {
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

using Matrix = std::array<std::array<double, 3>, 3>;

// Rows give the output red, green and blue from linear input. The first three
// are the 2009 physiologically based dichromacy matrices at full severity; the
// last puts the linear luminance in every channel.
const Matrix& deficiencyMatrix(ColorVisionDeficiency deficiency) noexcept {
    static constexpr Matrix protanopia{{
        {0.152286, 1.052583, -0.204868},
        {0.114503, 0.786281, 0.099216},
        {-0.003882, -0.048116, 1.051998},
    }};
    static constexpr Matrix deuteranopia{{
        {0.367322, 0.860646, -0.227968},
        {0.280085, 0.672501, 0.047413},
        {-0.01182, 0.04294, 0.968881},
    }};
    static constexpr Matrix tritanopia{{
        {1.255528, -0.076749, -0.178779},
        {-0.078411, 0.930809, 0.147602},
        {0.004733, 0.691367, 0.3039},
    }};
    static constexpr Matrix achromatopsia{{
        {0.2126, 0.7152, 0.0722},
        {0.2126, 0.7152, 0.0722},
        {0.2126, 0.7152, 0.0722},
    }};
    switch (deficiency) {
    case ColorVisionDeficiency::protanopia: return protanopia;
    case ColorVisionDeficiency::deuteranopia: return deuteranopia;
    case ColorVisionDeficiency::tritanopia: return tritanopia;
    case ColorVisionDeficiency::achromatopsia: return achromatopsia;
    }
    return achromatopsia;
}

}  // namespace

double luminance(const RGBAColor& color) noexcept {
    return 0.2126 * wcagLinear(color.red) + 0.7152 * wcagLinear(color.green) + 0.0722 * wcagLinear(color.blue);
}

double contrastRatio(const RGBAColor& first, const RGBAColor& second) noexcept {
    return ratioOf(luminance(first), luminance(second));
}

TextContrast bestTextContrast(const RGBAColor& background) noexcept {
    const double l = luminance(background);
    const double white = ratioOf(l, 1);
    const double black = ratioOf(l, 0);
    if (white >= black) return {white, true};
    return {black, false};
}

RGBAColor simulate(const RGBAColor& color, ColorVisionDeficiency deficiency) noexcept {
    const ColorSpaces::RGB linear = ColorSpaces::linearSRGB(color.red, color.green, color.blue);
    const Matrix& m = deficiencyMatrix(deficiency);
    const auto row = [&](int i) {
        return ColorMath::unit(m[i][0] * linear.red + m[i][1] * linear.green + m[i][2] * linear.blue);
    };
    return ColorSpaces::encodeSRGB(row(0), row(1), row(2), color.alpha);
}

}  // namespace tinkerdesk::ColorTool
