#pragma once
// The colour operations: reading colour text, writing it in six formats and
// as code for ten toolkits, CSS names, WCAG contrast, colour-vision
// simulation and the nearest colour of the Tailwind palette. All pure and
// safe on any thread; the name tables and the palette are built once.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "TinkerdeskKit/Color/ColorSpaces.h"
#include "TinkerdeskKit/Color/RGBAColor.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

// x with at most `places` decimals (rounded half away from zero) and no
// trailing zeros: (0.5, 3) → "0.5", (1.0, 3) → "1", -0.0 → "0". The number
// text of every generated colour text.
std::string decimalText(double x, int places);

namespace ColorTool {
// The alpha as every text and code row writes it: three decimals, so that a
// row never reads 1 beside a hex text whose alpha byte is FE.
std::string alphaText(const RGBAColor& color);
}  // namespace ColorTool

// ---------------------------------------------------------------------------
// Colour-vision deficiencies

enum class ColorVisionDeficiency { protanopia, deuteranopia, tritanopia, achromatopsia };

struct ColorVisionDeficiencyRow {
    ColorVisionDeficiency value;
    std::string_view rawValue;
    std::string_view summary;
};

inline constexpr std::array<ColorVisionDeficiencyRow, 4> colorVisionDeficiencyTable{{
    {ColorVisionDeficiency::protanopia, "Protanopia", "No red cones"},
    {ColorVisionDeficiency::deuteranopia, "Deuteranopia", "No green cones"},
    {ColorVisionDeficiency::tritanopia, "Tritanopia", "No blue cones"},
    {ColorVisionDeficiency::achromatopsia, "Achromatopsia", "No colour vision"},
}};

inline constexpr std::string_view rawValue(ColorVisionDeficiency kind) noexcept {
    return enumRawValue(colorVisionDeficiencyTable, kind);
}
inline constexpr std::string_view summary(ColorVisionDeficiency kind) noexcept {
    return enumEntry(colorVisionDeficiencyTable, kind).summary;
}
inline constexpr std::optional<ColorVisionDeficiency> colorVisionDeficiencyFromRawValue(
    std::string_view text) noexcept {
    return enumFromRawValue(colorVisionDeficiencyTable, text);
}

// ---------------------------------------------------------------------------
// Code snippets

enum class ColorCodePreset { uiColor, objC, androidXML, androidParse, compose, flutter, dotNet, java, cssOKLCH, cssDisplayP3 };

// In the order the colour tool lists them; the raw value is also the label.
inline constexpr std::array<EnumRow<ColorCodePreset>, 10> colorCodePresetTable{{
    {ColorCodePreset::uiColor, "UIColor"},
    {ColorCodePreset::objC, "Objective-C"},
    {ColorCodePreset::androidXML, "Android XML"},
    {ColorCodePreset::androidParse, "Android Java/Kotlin"},
    {ColorCodePreset::compose, "Jetpack Compose"},
    {ColorCodePreset::flutter, "Flutter"},
    {ColorCodePreset::dotNet, ".NET"},
    {ColorCodePreset::java, "Java AWT"},
    {ColorCodePreset::cssOKLCH, "CSS oklch()"},
    {ColorCodePreset::cssDisplayP3, "CSS display-p3"},
}};

inline constexpr std::string_view rawValue(ColorCodePreset preset) noexcept {
    return enumRawValue(colorCodePresetTable, preset);
}
inline constexpr std::optional<ColorCodePreset> colorCodePresetFromRawValue(std::string_view text) noexcept {
    return enumFromRawValue(colorCodePresetTable, text);
}

// ---------------------------------------------------------------------------
// Parsing

enum class ColorParseError { unrecognized };

// "Not a recognised colour."
std::string_view description(ColorParseError error) noexcept;

// ---------------------------------------------------------------------------
// Palette search

struct TailwindMatch {
    std::string token;  // "sky-700", "black"
    RGBAColor color;    // the palette colour itself
    double deltaE = 0;  // OKLab distance × 100 from the asked colour
    friend bool operator==(const TailwindMatch&, const TailwindMatch&) = default;
};

namespace ColorTool {

// Text colour chosen for a background, and its contrast ratio.
struct TextContrast {
    double ratio = 1;
    bool whiteText = true;
    friend bool operator==(const TextContrast&, const TextContrast&) = default;
};

struct TailwindEntry {
    std::string_view token;
    RGBAColor color;
    OKLab lab;
};

// The 148 CSS Color 4 names (both grey spellings, "rebeccapurple", not
// "transparent"), lower case, to six lower-case hex digits without "#".
const std::unordered_map<std::string_view, std::string_view>& cssNamedColors();
// Six lower-case hex digits to one name: of several names for one value the
// alphabetically first ("aqua", "fuchsia", the "gray" spellings).
const std::unordered_map<std::string_view, std::string_view>& cssNamesByHex();

// "#" or "0x" (lower case) then 3, 4, 6 or 8 ASCII hex digits; short forms
// double each digit; the alpha pair, when present, comes last.
std::optional<RGBAColor> parseHex(std::string_view text);

// Alpha is written only when a8() is not 255; uppercaseHex affects only the
// hex format.
std::string format(const RGBAColor& color, ColorFormat format, bool uppercaseHex);

// The CSS name of exactly this opaque colour (by its 8-bit channels).
std::optional<std::string_view> cssName(const RGBAColor& color);

// One line of source code for the preset's toolkit, without a line end.
std::string code(const RGBAColor& color, ColorCodePreset preset);

// WCAG 2 relative luminance (0 to 1) and contrast ratio (1 to 21); alpha is ignored.
double luminance(const RGBAColor& color) noexcept;
double contrastRatio(const RGBAColor& first, const RGBAColor& second) noexcept;
// White or black text, whichever contrasts more; a tie chooses white.
TextContrast bestTextContrast(const RGBAColor& background) noexcept;

// The colour as seen with the deficiency at full severity; alpha passes through.
RGBAColor simulate(const RGBAColor& color, ColorVisionDeficiency deficiency) noexcept;

// 244 entries: black, white, then 22 families of 11 steps (50 … 950).
std::span<const TailwindEntry> tailwindPalette();
// The closest palette colour in OKLab; on a tie the earlier entry wins.
TailwindMatch nearestTailwind(const RGBAColor& color);

// Reads hex (with or without "#"), rgb/hsl/hsb/hsv functions with an optional
// "a", oklch(), oklab(), color() and CSS names, after trimming and lower-casing.
Expected<RGBAColor, ColorParseError> parse(std::string_view text);
// A CSS colour function in lower-case text, or nothing.
std::optional<RGBAColor> parseFunctional(std::string_view text);
// Whether the text is written as a colour literal ("#abc", "rgb(1,2,3)"); a
// bare name or bare hex digits are not.
bool looksLikeColorLiteral(std::string_view text);

}  // namespace ColorTool

}  // namespace tinkerdesk
