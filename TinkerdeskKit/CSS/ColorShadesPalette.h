#pragma once
// Colour shades: an eleven-step OKLCH scale from one base colour, tint,
// shade and tone ramps, hue harmonies, the reader of the typed base colour
// and the exports of a swatch list as code.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/CSS/WebCSS.h"
#include "TinkerdeskKit/Color/RGBAColor.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

struct ColorShadesSwatch {
    std::string name;
    RGBAColor color;
    const std::string& id() const noexcept { return name; }
    friend bool operator==(const ColorShadesSwatch&, const ColorShadesSwatch&) = default;
};

enum class ColorShadesHarmony { complementary, analogous, triadic, splitComplementary, tetradic };
inline constexpr std::array<EnumRow<ColorShadesHarmony>, 5> colorShadesHarmonyTable{{
    {ColorShadesHarmony::complementary, "Complementary"},
    {ColorShadesHarmony::analogous, "Analogous"},
    {ColorShadesHarmony::triadic, "Triadic"},
    {ColorShadesHarmony::splitComplementary, "Split Complementary"},
    {ColorShadesHarmony::tetradic, "Tetradic"},
}};
constexpr std::string_view rawValue(ColorShadesHarmony v) noexcept { return enumRawValue(colorShadesHarmonyTable, v); }
constexpr std::optional<ColorShadesHarmony> colorShadesHarmonyFromRawValue(std::string_view t) noexcept {
    return enumFromRawValue(colorShadesHarmonyTable, t);
}

enum class ColorShadesExport { css, tailwind3, tailwind4, swift, json };
inline constexpr std::array<EnumRow<ColorShadesExport>, 5> colorShadesExportTable{{
    {ColorShadesExport::css, "CSS Variables"},
    {ColorShadesExport::tailwind3, "Tailwind v3 Config"},
    {ColorShadesExport::tailwind4, "Tailwind v4 @theme"},
    {ColorShadesExport::swift, "Swift Color"},
    {ColorShadesExport::json, "JSON"},
}};
constexpr std::string_view rawValue(ColorShadesExport v) noexcept { return enumRawValue(colorShadesExportTable, v); }
constexpr std::optional<ColorShadesExport> colorShadesExportFromRawValue(std::string_view t) noexcept {
    return enumFromRawValue(colorShadesExportTable, t);
}

namespace ColorShadesPalette {

inline constexpr std::array<int, 11> scaleSteps{50, 100, 200, 300, 400, 500, 600, 700, 800, 900, 950};

// Eleven swatches "50" … "950"; the base sits at the pinned step when that
// is one of scaleSteps, otherwise at the step nearest its lightness.
std::vector<ColorShadesSwatch> scale(const RGBAColor& base, std::optional<int> pinnedStep);
int anchorIndex(const RGBAColor& color);
// That lightness and hue with the largest chroma up to c that fits sRGB.
RGBAColor inGamut(double l, double c, double h);
std::vector<ColorShadesSwatch> tints(const RGBAColor& base, int steps);
std::vector<ColorShadesSwatch> shades(const RGBAColor& base, int steps);
std::vector<ColorShadesSwatch> tones(const RGBAColor& base, int steps);
std::vector<ColorShadesSwatch> harmony(const RGBAColor& base, ColorShadesHarmony harmony);
// The typed base colour, made opaque; a failure holds the sentence for the
// user.
Expected<RGBAColor, WebPackError> parseBase(std::string_view text);

// Lower case, letters and numbers kept, everything else one "-"; "brand"
// when nothing is left.
std::string tokenName(std::string_view text);
std::string exportText(const std::vector<ColorShadesSwatch>& swatches, std::string_view name, ColorShadesExport format);

}  // namespace ColorShadesPalette

}  // namespace tinkerdesk
