/*
 * Turns a colour into one line of source text for a chosen toolkit, with a single switch that
 * picks the layout. The presets differ in number form (fractions, 8-bit integers or hex), in where
 * the alpha stands and in whether an opaque alpha is written at all. Fractions go through
 * decimalText and alphaText, so they are rounded and trimmed alike. The two CSS presets first
 * convert the colour through ColorSpaces.
 */
#include <string>

#include "TinkerdeskKit/Color/ColorTool.h"

namespace tinkerdesk::ColorTool {

namespace {

// Alpha first, then red, green and blue, always eight upper-case digits: the
// ARGB order of Android, Compose and Flutter.
std::string argbHex(const RGBAColor& color) {
    constexpr std::string_view digits = "0123456789ABCDEF";
    std::string out;
    for (const int value : {color.a8(), color.r8(), color.g8(), color.b8()}) {
        // The shift binds tighter than the mask, so this is the high digit: 200 gives 'C' here and
        // '8' on the next line.
        out.push_back(digits[static_cast<unsigned>(value) >> 4 & 0xF]);
        out.push_back(digits[static_cast<unsigned>(value) & 0xF]);
    }
    return out;
}

// " / " and the alpha, or nothing for an opaque colour: the CSS colour 4 syntax.
std::string cssAlphaSuffix(const RGBAColor& color) {
    return color.isOpaque() ? std::string() : " / " + alphaText(color);
}

}  // namespace

std::string code(const RGBAColor& color, ColorCodePreset preset) {
    const auto d3 = [](double value) { return decimalText(value, 3); };
    const auto i8 = [](int value) { return std::to_string(value); };
    switch (preset) {
    case ColorCodePreset::uiColor:
        return "UIColor(red: " + d3(color.red) + ", green: " + d3(color.green) + ", blue: " + d3(color.blue) +
               ", alpha: " + alphaText(color) + ")";
    case ColorCodePreset::objC:
        return "[NSColor colorWithSRGBRed:" + d3(color.red) + " green:" + d3(color.green) + " blue:" +
               d3(color.blue) + " alpha:" + alphaText(color) + "]";
    case ColorCodePreset::androidXML:
        return "#" + argbHex(color);
    case ColorCodePreset::androidParse:
        return "Color.parseColor(\"#" + argbHex(color) + "\")";
    case ColorCodePreset::compose:
    case ColorCodePreset::flutter:
        return "Color(0x" + argbHex(color) + ")";
    case ColorCodePreset::dotNet:
        return "Color.FromArgb(" + i8(color.a8()) + ", " + i8(color.r8()) + ", " + i8(color.g8()) + ", " +
               i8(color.b8()) + ")";
    case ColorCodePreset::java: {
        std::string out = "new Color(" + i8(color.r8()) + ", " + i8(color.g8()) + ", " + i8(color.b8());
        // Alpha comes last here, whereas the .NET text puts it first, and an opaque colour gets
        // the three-argument form.
        if (!color.isOpaque()) out += ", " + i8(color.a8());
        return out + ")";
    }
    case ColorCodePreset::cssOKLCH: {
        const LCH lch = ColorSpaces::oklab(color).lch();
        // Lightness is held as 0 to 1 but written as a percentage; opaque white gives "oklch(100%
        // 0 0)".
        return "oklch(" + decimalText(lch.l * 100, 2) + "% " + decimalText(lch.c, 4) + " " + decimalText(lch.h, 2) +
               cssAlphaSuffix(color) + ")";
    }
    case ColorCodePreset::cssDisplayP3: {
        const ColorSpaces::RGB p3 = ColorSpaces::displayP3(color);
        // Pure sRGB red gives "color(display-p3 0.9175 0.2003 0.1386)", since the wider space
        // needs less than full red for it.
        return "color(display-p3 " + decimalText(p3.red, 4) + " " + decimalText(p3.green, 4) + " " +
               decimalText(p3.blue, 4) + cssAlphaSuffix(color) + ")";
    }
    }
    // Reached only by a value outside the enumerators, which yields an empty string.
    return {};
}

}  // namespace tinkerdesk::ColorTool
