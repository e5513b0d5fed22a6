#pragma once
// The one colour value of the system: gamma-encoded sRGB channels and a
// straight (not premultiplied) alpha, each nominally 0 to 1.

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

// Hue angle in degrees (0 to below 360), saturation and lightness in percent.
struct HSL {
    double h = 0;
    double s = 0;
    double l = 0;
    friend bool operator==(const HSL&, const HSL&) = default;
};

// Hue angle in degrees, saturation and brightness (the largest channel) in percent.
struct HSB {
    double h = 0;
    double s = 0;
    double b = 0;
    friend bool operator==(const HSB&, const HSB&) = default;
};

struct RGBAColor {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    // Opaque black.
    constexpr RGBAColor() noexcept = default;
    // Every value clamped into 0…1, NaN to 0. The fields stay writable without
    // clamping, so code that reads colours must still cope with odd values.
    RGBAColor(double red, double green, double blue, double alpha = 1) noexcept;
    // Channels on the 0–255 scale (clamped after dividing by 255) and an alpha
    // in 0…1. A named factory rather than a constructor overload, so that
    // RGBAColor(1, 0, 0, 1) can never silently mean 1/255.
    static RGBAColor fromBytes(int r, int g, int b, double a = 1) noexcept;

    // Hue in degrees (wrapped into 0…360), saturation and lightness or
    // brightness in percent (clamped into 0…100).
    static RGBAColor fromHSL(double h, double s, double l, double alpha = 1) noexcept;
    static RGBAColor fromHSB(double h, double s, double b, double alpha = 1) noexcept;

    // The channel times 255 rounded half away from zero, held within 0…255
    // (NaN gives 0) so that caller-set fields cannot widen a hex digit pair.
    int r8() const noexcept;
    int g8() const noexcept;
    int b8() const noexcept;
    int a8() const noexcept;
    // The one test for whether colour texts write an alpha: a8() == 255, so an
    // alpha of about 0.998 or more counts as opaque.
    bool isOpaque() const noexcept { return a8() == 255; }

    HSL hsl() const noexcept;
    HSB hsb() const noexcept;

    // Exact comparison of the four fields (+0 equals -0).
    friend bool operator==(const RGBAColor&, const RGBAColor&) = default;
};

enum class ColorFormat { hex, rgb, hsl, hsb, swiftUI, nsColor };

// The raw value is both the identifier and the label.
inline constexpr std::array<EnumRow<ColorFormat>, 6> colorFormatTable{{
    {ColorFormat::hex, "HEX"},
    {ColorFormat::rgb, "RGB"},
    {ColorFormat::hsl, "HSL"},
    {ColorFormat::hsb, "HSB"},
    {ColorFormat::swiftUI, "SwiftUI"},
    {ColorFormat::nsColor, "NSColor"},
}};

inline constexpr std::string_view rawValue(ColorFormat format) noexcept {
    return enumRawValue(colorFormatTable, format);
}
inline constexpr std::optional<ColorFormat> colorFormatFromRawValue(std::string_view text) noexcept {
    return enumFromRawValue(colorFormatTable, text);
}

}  // namespace tinkerdesk

template <>
struct std::hash<tinkerdesk::RGBAColor> {
    std::size_t operator()(const tinkerdesk::RGBAColor& color) const noexcept;
};
