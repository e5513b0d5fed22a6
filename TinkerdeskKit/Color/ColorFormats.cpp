/*
 * Holds the number formatting behind the colour texts, the hex reader, the writer for the display
 * formats and the lookup from a colour to its CSS name. decimalText rounds and trims, and
 * alphaText fixes the alpha at three decimals on top of it. parseHex and appendHexPair are
 * opposite directions of the same digit pairs. cssName builds its lookup key with appendHexPair,
 * so the key has to match the table's spelling exactly.
 */
#include <cmath>
#include <string>

#include "TinkerdeskKit/Color/ColorTool.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Support/ASCII.h"

namespace tinkerdesk {

std::string decimalText(double x, int places) {
    // Scales, rounds to a whole number and scales back: (0.12345, 3) goes 123.45, 123, 0.123.
    const double factor = std::pow(10.0, places);
    const double r = std::round(x * factor) / factor;
    if (r == std::round(r)) {
        // Also catches -0.0, which must not print as "-0"; fixed() copes with
        // magnitudes no integer type holds.
        return r == 0 ? std::string("0") : Numbers::fixed(r, 0);
    }
    std::string text = Numbers::fixed(r, places);
    // Zeros are stripped only behind a decimal point, so those of a whole number could not be
    // lost: "0.500" becomes "0.5".
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    return text;
}

namespace ColorTool {

namespace {

int hexDigitValue(char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Doubles as the error mark, as no digit is negative; bytes of non-ASCII characters end here
    // too.
    return -1;
}

void appendHexPair(std::string& out, int value, bool uppercase) {
    constexpr std::string_view upper = "0123456789ABCDEF";
    constexpr std::string_view lower = "0123456789abcdef";
    const std::string_view digits = uppercase ? upper : lower;
    out.push_back(digits[static_cast<unsigned>(value) >> 4 & 0xF]);
    out.push_back(digits[static_cast<unsigned>(value) & 0xF]);
}

}  // namespace

std::optional<RGBAColor> parseHex(std::string_view text) {
    if (text.starts_with('#')) {
        text.remove_prefix(1);
    } else if (text.starts_with("0x")) {
        text.remove_prefix(2);
    }
    const std::size_t n = text.size();
    // This check also keeps the loop below within the eight slots of digits.
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    int digits[8];
    for (std::size_t i = 0; i < n; ++i) {
        digits[i] = hexDigitValue(text[i]);
        if (digits[i] < 0) return std::nullopt;
    }
    const bool shortForm = n <= 4;
    const auto pair = [&](std::size_t index) {
        // A doubled digit d is d * 16 + d, hence 17: "8" gives 136, the same as "88".
        if (shortForm) return digits[index] * 17;
        return digits[2 * index] * 16 + digits[2 * index + 1];
    };
    // pair(3) may run only for 4 or 8 digits; for the other lengths its slots in digits were never
    // filled.
    const bool hasAlpha = n == 4 || n == 8;
    return RGBAColor(pair(0) / 255.0, pair(1) / 255.0, pair(2) / 255.0, hasAlpha ? pair(3) / 255.0 : 1.0);
}

std::string alphaText(const RGBAColor& color) { return decimalText(color.alpha, 3); }

std::string format(const RGBAColor& color, ColorFormat format, bool uppercaseHex) {
    // Decided once, so that the function name ("rgb" or "rgba") and the number of arguments agree.
    const bool withAlpha = !color.isOpaque();
    std::string out;
    switch (format) {
    case ColorFormat::hex:
        out = "#";
        appendHexPair(out, color.r8(), uppercaseHex);
        appendHexPair(out, color.g8(), uppercaseHex);
        appendHexPair(out, color.b8(), uppercaseHex);
        if (withAlpha) appendHexPair(out, color.a8(), uppercaseHex);
        return out;
    case ColorFormat::rgb:
        out = withAlpha ? "rgba(" : "rgb(";
        out += std::to_string(color.r8()) + ", " + std::to_string(color.g8()) + ", " + std::to_string(color.b8());
        if (withAlpha) out += ", " + alphaText(color);
        return out + ")";
    case ColorFormat::hsl:
    case ColorFormat::hsb: {
        const bool isHSL = format == ColorFormat::hsl;
        double h, s, third;
        if (isHSL) {
            const HSL v = color.hsl();
            h = v.h, s = v.s, third = v.l;
        } else {
            const HSB v = color.hsb();
            h = v.h, s = v.s, third = v.b;
        }
        out = isHSL ? (withAlpha ? "hsla(" : "hsl(") : (withAlpha ? "hsba(" : "hsb(");
        // All three are rounded to whole numbers, so a hue of 359.6 is written as 360, and reading
        // the text back may give a slightly different colour.
        out += decimalText(h, 0) + ", " + decimalText(s, 0) + "%, " + decimalText(third, 0) + "%";
        if (withAlpha) out += ", " + alphaText(color);
        return out + ")";
    }
    case ColorFormat::swiftUI:
        out = "Color(red: " + decimalText(color.red, 3) + ", green: " + decimalText(color.green, 3) +
              ", blue: " + decimalText(color.blue, 3);
        if (withAlpha) out += ", opacity: " + alphaText(color);
        return out + ")";
    case ColorFormat::nsColor:
        // Unlike the other formats, this one writes the alpha even when opaque, as "alpha: 1".
        return "NSColor(srgbRed: " + decimalText(color.red, 3) + ", green: " + decimalText(color.green, 3) +
               ", blue: " + decimalText(color.blue, 3) + ", alpha: " + alphaText(color) + ")";
    }
    return out;
}

std::optional<std::string_view> cssName(const RGBAColor& color) {
    // The names stand for opaque colours, so a translucent colour has none even if its red, green
    // and blue match.
    if (!color.isOpaque()) return std::nullopt;
    std::string hex;
    // Lower case and no "#", as the keys of cssNamesByHex() are spelled; upper-case digits would
    // miss any key with a letter.
    appendHexPair(hex, color.r8(), false);
    appendHexPair(hex, color.g8(), false);
    appendHexPair(hex, color.b8(), false);
    const auto& names = cssNamesByHex();
    const auto found = names.find(hex);
    if (found == names.end()) return std::nullopt;
    // This view comes from the table's value, not from the local hex string, which ends with the
    // call.
    return found->second;
}

}  // namespace ColorTool

}  // namespace tinkerdesk
