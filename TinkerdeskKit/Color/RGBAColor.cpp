#include "TinkerdeskKit/Color/RGBAColor.h"

#include <algorithm>
#include <cmath>

#include "TinkerdeskKit/Color/ColorMath.h"
#include "TinkerdeskKit/Support/HashCombine.h"

namespace tinkerdesk {

namespace {

int eightBit(double channel) noexcept {
    if (std::isnan(channel)) return 0;
    return static_cast<int>(std::clamp(std::round(channel * 255), 0.0, 255.0));
}

double hueOf(double red, double green, double blue) noexcept {
    const double max = std::max({red, green, blue});
    const double min = std::min({red, green, blue});
    const double d = max - min;
    if (!(d > 0)) return 0;
    double hue;
    if (red == max) {
        hue = (green - blue) / d;
    } else if (green == max) {
        hue = (blue - red) / d + 2;
    } else {
        hue = (red - green) / d + 4;
    }
    hue *= 60;
    return hue < 0 ? hue + 360 : hue;
}

struct Channels {
    double red, green, blue;
};

// The channels the hue, saturation and lightness rules see. Colours read
// from other spaces land a rounding error off the values they mean (the
// seven-digit Display P3 matrices leave white at 0.9999997 in one channel,
// the sRGB curve leaves 1 one bit under 1), far below anything a colour text
// shows, but the saturation's denominator vanishes at white and black and the
// hue is decided by the last bits of a grey. So a channel that close to 0 or
// 1 is taken as 0 or 1, and channels that close together as equal.
Channels snapped(double red, double green, double blue) noexcept {
    constexpr double tolerance = 1e-6;
    const auto edge = [](double x) { return std::fabs(x) < tolerance ? 0.0 : std::fabs(1 - x) < tolerance ? 1.0 : x; };
    red = edge(red), green = edge(green), blue = edge(blue);
    const double max = std::max({red, green, blue});
    const double min = std::min({red, green, blue});
    if (max - min > 0 && max - min < tolerance) {
        // A grey: keep a channel at the edge where one stands, else the middle.
        const double grey = max == 1 || min == 0 ? (max == 1 ? 1.0 : 0.0) : (max + min) / 2;
        return {grey, grey, grey};
    }
    return {red, green, blue};
}

struct SectorRGB {
    double r, g, b;
};

// The hue sector shared by the HSL and HSB factories: C is the chroma.
SectorRGB sector(double hue, double c) noexcept {
    double h = std::fmod(hue, 360.0);
    if (h < 0) h += 360;
    const double hp = h / 60;
    const double x = c * (1 - std::fabs(std::fmod(hp, 2.0) - 1));
    if (hp < 1) return {c, x, 0};
    if (hp < 2) return {x, c, 0};
    if (hp < 3) return {0, c, x};
    if (hp < 4) return {0, x, c};
    if (hp < 5) return {x, 0, c};
    return {c, 0, x};
}

}  // namespace

RGBAColor::RGBAColor(double red, double green, double blue, double alpha) noexcept
    : red(ColorMath::unit(red)), green(ColorMath::unit(green)), blue(ColorMath::unit(blue)),
      alpha(ColorMath::unit(alpha)) {}

RGBAColor RGBAColor::fromBytes(int r, int g, int b, double a) noexcept {
    return RGBAColor(r / 255.0, g / 255.0, b / 255.0, a);
}

RGBAColor RGBAColor::fromHSL(double h, double s, double l, double alpha) noexcept {
    s = ColorMath::unit(s / 100);
    l = ColorMath::unit(l / 100);
    const double c = s * (1 - std::fabs(2 * l - 1));
    const SectorRGB rgb = sector(h, c);
    const double m = l - c / 2;
    return RGBAColor(rgb.r + m, rgb.g + m, rgb.b + m, alpha);
}

RGBAColor RGBAColor::fromHSB(double h, double s, double b, double alpha) noexcept {
    s = ColorMath::unit(s / 100);
    const double v = ColorMath::unit(b / 100);
    const double c = v * s;
    const SectorRGB rgb = sector(h, c);
    const double m = v - c;
    return RGBAColor(rgb.r + m, rgb.g + m, rgb.b + m, alpha);
}

int RGBAColor::r8() const noexcept { return eightBit(red); }
int RGBAColor::g8() const noexcept { return eightBit(green); }
int RGBAColor::b8() const noexcept { return eightBit(blue); }
int RGBAColor::a8() const noexcept { return eightBit(alpha); }

HSL RGBAColor::hsl() const noexcept {
    const auto [r, g, b] = snapped(red, green, blue);
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double d = max - min;
    const double l = (max + min) / 2;
    // Near white (or black) the lightness can round to exactly 1 while the
    // channels still differ by an ulp: the denominator is then 0 and the
    // saturation its limit, 1, not infinity.
    const double denominator = 1 - std::fabs(2 * l - 1);
    const double s = d == 0 ? 0 : denominator == 0 ? 1 : d / denominator;
    return {hueOf(r, g, b), s * 100, l * 100};
}

HSB RGBAColor::hsb() const noexcept {
    const auto [r, g, b] = snapped(red, green, blue);
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double s = max != 0 ? (max - min) / max : 0;
    return {hueOf(r, g, b), s * 100, max * 100};
}

}  // namespace tinkerdesk

std::size_t std::hash<tinkerdesk::RGBAColor>::operator()(const tinkerdesk::RGBAColor& color) const noexcept {
    // +0 and -0 compare equal, so they must hash alike.
    const auto field = [](double value) { return std::hash<double>{}(value == 0 ? 0.0 : value); };
    std::size_t seed = 0;
    tinkerdesk::hashCombine(seed, field(color.red));
    tinkerdesk::hashCombine(seed, field(color.green));
    tinkerdesk::hashCombine(seed, field(color.blue));
    tinkerdesk::hashCombine(seed, field(color.alpha));
    return seed;
}
