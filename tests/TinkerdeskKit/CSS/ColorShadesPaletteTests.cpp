/*
 * Checks ColorShadesPalette: a base colour is parsed, turned into swatches as a scale, a ramp or a
 * harmony, and the named swatches are exported as code. Scales and harmonies are judged by OKLCH
 * lightness, chroma and hue, ramps by their sRGB channels. Swatch names matter as much as colours,
 * because the exporters build keys and identifiers from them. The shared brand colour is set from
 * 8-bit values, so its hex text is exact.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TinkerdeskKit/CSS/ColorShadesPalette.h"
#include "TinkerdeskKit/Color/ColorSpaces.h"
#include "TinkerdeskKit/Color/ColorTool.h"

namespace tinkerdesk {
namespace {

using Strings = std::vector<std::string>;

// Swatch colours are compared as OKLab/OKLCH values to within this.
constexpr double tolerance = 1e-6;

LCH lchOf(const RGBAColor& c) { return ColorSpaces::oklab(c).lch(); }

Strings names(const std::vector<ColorShadesSwatch>& swatches) {
    Strings out;
    for (const auto& s : swatches) out.push_back(s.name);
    return out;
}

Strings hexes(const std::vector<ColorShadesSwatch>& swatches) {
    Strings out;
    for (const auto& s : swatches) out.push_back(ColorTool::format(s.color, ColorFormat::hex, false));
    return out;
}

std::string baseError(std::string_view text) {
    const auto result = ColorShadesPalette::parseBase(text);
    return result ? "(no error)" : result.error().message;
}

// The base colour read from the text; a failure fails the test.
RGBAColor parsedBase(std::string_view text) {
    auto result = ColorShadesPalette::parseBase(text);
    EXPECT_TRUE(result) << text << ": " << (result ? "" : result.error().message);
    return result ? *result : RGBAColor{};
}

const RGBAColor brand = RGBAColor::fromBytes(0x3B, 0x82, 0xF6);

// Pinning puts brand itself at index 5, so the fixed lightness targets can't be used as they
// stand; each side is stretched to start from the base. For step 400 that is (0.711 − 0.637) /
// 0.334 = 0.22 of the way from brand's 0.623 up to 0.971, about 0.700.
TEST(ColorShadesScale, PinnedAtFiveHundredKeepsHueAndHitsTargets) {
    const auto scale = ColorShadesPalette::scale(brand, 500);
    EXPECT_EQ(names(scale), (Strings{"50", "100", "200", "300", "400", "500", "600", "700", "800", "900", "950"}));
    EXPECT_EQ(scale[5].color, brand);
    const LCH base = lchOf(brand);
    const double targets[] = {0.971, 0.936, 0.885, 0.808, 0.711, 0.637, 0.555, 0.483, 0.420, 0.373, 0.268};
    for (std::size_t i = 0; i < 11; ++i) {
        if (i == 5) continue;
        const LCH lch = lchOf(scale[i].color);
        // Lighter steps spread from the base up to 0.971, darker ones down to 0.268.
        const double expected = i < 5 ? base.l + (targets[i] - 0.637) / (0.971 - 0.637) * (0.971 - base.l)
                                      : base.l - (0.637 - targets[i]) / (0.637 - 0.268) * (base.l - 0.268);
        EXPECT_NEAR(lch.l, expected, 1e-4) << i;
        EXPECT_NEAR(lch.h, base.h, 0.5) << i;
    }
    // Golden 8-bit values of this scale.
    EXPECT_EQ(hexes(scale), (Strings{"#f0f6ff", "#ddeaff", "#c2d9ff", "#98bfff", "#639dfd", "#3b82f6", "#2269db",
                                     "#1455bb", "#114699", "#133c7e", "#0a244e"}));
}

// Without a pin the base goes, unchanged, to the step with the nearest target lightness. 0.95 is
// 0.014 from 0.936 but 0.021 from 0.971, so it takes index 1; 0.1 lies below the range and takes
// the last. 450 is not a step, so it acts like no pin.
TEST(ColorShadesScale, AnchorsAndPins) {
    const RGBAColor nearWhite(0.99, 0.99, 0.99);
    EXPECT_EQ(ColorShadesPalette::anchorIndex(nearWhite), 0);
    EXPECT_EQ(ColorShadesPalette::scale(nearWhite, std::nullopt)[0].color, nearWhite);
    EXPECT_EQ(ColorShadesPalette::scale(brand, 450), ColorShadesPalette::scale(brand, std::nullopt));
    const auto darkPinned = ColorShadesPalette::scale(RGBAColor(0.1, 0.1, 0.1), 950);
    EXPECT_EQ(darkPinned[10].color, RGBAColor(0.1, 0.1, 0.1));
    EXPECT_NEAR(lchOf(darkPinned[0].color).l, 0.971, tolerance);
    // A grey has no meaningful hue, so chroma is what gets checked: the steps must not pick up a
    // tint from rounding noise.
    const auto grey = ColorShadesPalette::scale(RGBAColor(0.5, 0.5, 0.5), std::nullopt);
    for (const auto& s : grey) EXPECT_LT(lchOf(s.color).c, 1e-4) << s.name;
    const std::pair<double, int> lightness[] = {{0.96, 0}, {0.95, 1}, {0.64, 5}, {0.1, 10}};
    for (const auto& [l, index] : lightness)
        EXPECT_EQ(ColorShadesPalette::anchorIndex(ColorSpaces::color(OKLab{l, 0, 0}, 1)), index) << l;
}

TEST(ColorShadesGamut, BisectsChromaOnly) {
    // Chroma 0.3 doesn't fit into sRGB at this lightness, and chroma alone may give way. Clipping
    // the channels instead would shift lightness and hue, which the checks below hold in place.
    const RGBAColor c = ColorShadesPalette::inGamut(0.95, 0.3, 264);
    const LCH lch = lchOf(c);
    EXPECT_NEAR(lch.l, 0.95, 1e-4);
    EXPECT_NEAR(lch.h, 264, 0.5);
    EXPECT_LT(lch.c, 0.3);
    EXPECT_EQ(ColorShadesPalette::inGamut(0.5, -1, 0), ColorShadesPalette::inGamut(0.5, 0, 0));
}

TEST(ColorShadesRamps, NamesAndMixes) {
    // Steps lie 100 / (n + 1) percent apart, so neither the base nor the full mix appears: 4 steps
    // give 20% to 80%. Counts below 1 act as 1, and 25 is cut to 20.
    EXPECT_EQ(names(ColorShadesPalette::tints(brand, 4)), (Strings{"Tint 20%", "Tint 40%", "Tint 60%", "Tint 80%"}));
    EXPECT_EQ(names(ColorShadesPalette::shades(brand, 3)), (Strings{"Shade 25%", "Shade 50%", "Shade 75%"}));
    for (int steps : {0, 1, -3}) EXPECT_EQ(names(ColorShadesPalette::tones(brand, steps)), Strings{"Tone 50%"});
    EXPECT_EQ(ColorShadesPalette::tints(brand, 25).size(), 20u);
    // Mixing works on the sRGB channels: halfway to black halves them and keeps alpha. Tones mix
    // toward the grey 128/255, so black ends up at 64/255.
    const auto half = ColorShadesPalette::shades(RGBAColor(1, 0.5, 0, 0.4), 1);
    EXPECT_EQ(half[0].color, RGBAColor(0.5, 0.25, 0, 0.4));
    EXPECT_EQ(ColorShadesPalette::tones(RGBAColor(0, 0, 0), 1)[0].color.red, 64.0 / 255);
}

TEST(ColorShadesHarmonies, OffsetsNamesAndAlpha) {
    // The base swatch keeps its exact colour and alpha, while the rotated one comes back opaque.
    // The name of the negative offset uses the minus sign U+2212, not a hyphen, which matters when
    // names become tokens.
    const RGBAColor translucent(0.2, 0.5, 0.9, 0.5);
    const auto analogous = ColorShadesPalette::harmony(translucent, ColorShadesHarmony::analogous);
    EXPECT_EQ(names(analogous), (Strings{"\u221230\u00B0", "Base", "+30\u00B0"}));
    EXPECT_EQ(analogous[1].color, translucent);
    EXPECT_EQ(analogous[0].color.alpha, 1);
    EXPECT_EQ(names(ColorShadesPalette::harmony(brand, ColorShadesHarmony::tetradic)),
              (Strings{"Base", "+90\u00B0", "+180\u00B0", "+270\u00B0"}));
    const LCH base = lchOf(brand);
    const LCH opposite = lchOf(ColorShadesPalette::harmony(brand, ColorShadesHarmony::complementary)[1].color);
    EXPECT_NEAR(opposite.l, base.l, 1e-4);
    // fmod brings the hue back below 360: about 259.8 + 180 = 439.8 becomes 79.8.
    EXPECT_NEAR(opposite.h, std::fmod(base.h + 180, 360), 0.5);
    for (const auto& s : ColorShadesPalette::harmony(RGBAColor(0.5, 0.5, 0.5), ColorShadesHarmony::triadic))
        EXPECT_LT(lchOf(s.color).c, 1e-4);
    EXPECT_EQ(colorShadesHarmonyFromRawValue("Split Complementary"), ColorShadesHarmony::splitComplementary);
    EXPECT_EQ(colorShadesHarmonyFromRawValue("triadic"), std::nullopt);
}

TEST(ColorShadesParseBase, ReadsOpaqueColoursAndExplains) {
    EXPECT_EQ(parsedBase(" #3B82F6 "), brand);
    // A base colour is made opaque, so the alpha of 0.5 is dropped.
    EXPECT_EQ(parsedBase("rgba(255, 0, 0, 0.5)"), RGBAColor(1, 0, 0, 1));
    EXPECT_EQ(baseError("oklch(62% 0.19 260)"), "(no error)");
    EXPECT_EQ(parsedBase("color(srgb 1 0 0 / 0.5)"), RGBAColor(1, 0, 0));
    EXPECT_NEAR(ColorSpaces::oklab(parsedBase("oklab(0.5 0 0)")).l, 0.5, 1e-6);
    EXPECT_EQ(baseError(" "), "Enter a colour, e.g. #3B82F6, rgb(59 130 246) or oklch(62% 0.19 260).");
    // Text this long gets a general message and isn't quoted back. Shorter text is quoted whole up
    // to 40 characters; from 41 on it is cut to 40 plus an ellipsis.
    EXPECT_EQ(baseError(std::string(201, 'x')), "Enter a single colour (hex, rgb(), hsl(), oklch() or a CSS name).");
    EXPECT_EQ(baseError(std::string(40, 'x')), "\u201C" + std::string(40, 'x') + "\u201D isn't a recognised colour.");
    EXPECT_EQ(baseError(std::string(41, 'x')),
              "\u201C" + std::string(40, 'x') + "\u2026\u201D isn't a recognised colour.");
}

TEST(ColorShadesTokens, TokenNames) {
    // Letters are lower-cased, accented ones included, and other characters turn into single
    // hyphens with none left at the ends. If nothing remains, the token is "brand". "+30°" and
    // "−30°" both give "30", a clash that exportText has to resolve.
    const std::pair<std::string, std::string> cases[] = {
        {"Brand Blue", "brand-blue"}, {"500", "500"},   {"Tint 20%", "tint-20"}, {"Base", "base"},
        {"+30\u00B0", "30"},          {"\u221230\u00B0", "30"}, {"", "brand"},     {"#!?", "brand"},
        {"Café Crème", "café-crème"},
    };
    for (const auto& [text, token] : cases) EXPECT_EQ(ColorShadesPalette::tokenName(text), token) << text;
}

TEST(ColorShadesExport, EveryFormat) {
    // Names that are plain numbers become bare keys in the tailwind3 text but stay quoted in JSON.
    // Swift channels have at most three decimals without trailing zeros: 130 / 255 = 0.5098 prints
    // as 0.51.
    const std::vector<ColorShadesSwatch> swatches{{"50", RGBAColor(1, 1, 1)}, {"500", brand}};
    EXPECT_EQ(ColorShadesPalette::exportText(swatches, "Brand Blue", ColorShadesExport::css),
              ":root {\n  --brand-blue-50: #ffffff;\n  --brand-blue-500: #3b82f6;\n}");
    EXPECT_EQ(ColorShadesPalette::exportText(swatches, "Brand Blue", ColorShadesExport::tailwind3),
              "/** @type {import('tailwindcss').Config} */\nmodule.exports = {\n  theme: {\n    extend: {\n      colors: {\n"
              "        'brand-blue': {\n          50: '#ffffff',\n          500: '#3b82f6',\n        },\n      },\n"
              "    },\n  },\n}");
    EXPECT_EQ(ColorShadesPalette::exportText(swatches, "Brand Blue", ColorShadesExport::tailwind4),
              "@theme {\n  --color-brand-blue-50: oklch(100% 0 0);\n  --color-brand-blue-500: oklch(62.3% 0.188 259.8);\n}");
    EXPECT_EQ(ColorShadesPalette::exportText(swatches, "Brand Blue", ColorShadesExport::swift),
              "import SwiftUI\n\nextension Color {\n    static let brandBlue50 = Color(red: 1, green: 1, blue: 1)\n"
              "    static let brandBlue500 = Color(red: 0.231, green: 0.51, blue: 0.965)\n}");
    EXPECT_EQ(ColorShadesPalette::exportText(swatches, "Brand Blue", ColorShadesExport::json),
              "{\n  \"brand-blue\": {\n    \"50\": \"#ffffff\",\n    \"500\": \"#3b82f6\"\n  }\n}");
    EXPECT_EQ(ColorShadesPalette::exportText({}, "", ColorShadesExport::css), ":root {\n\n}");
    EXPECT_EQ(ColorShadesPalette::exportText({}, "", ColorShadesExport::json), "{\n  \"brand\": {\n\n  }\n}");
    EXPECT_EQ(colorShadesExportFromRawValue("Tailwind v4 @theme"), ColorShadesExport::tailwind4);
}

TEST(ColorShadesExport, KeysQuotingAlphaAndIdentifiers) {
    // One tint step takes black halfway to white: 0.5 × 255 = 127.5 rounds to 128, or 80 in hex.
    // The alpha of 0.5 gives the fourth pair, which opaque colours leave out.
    const auto tints = ColorShadesPalette::tints(RGBAColor(0, 0, 0, 0.5), 1);
    EXPECT_EQ(ColorShadesPalette::exportText(tints, "x", ColorShadesExport::css), ":root {\n  --x-tint-50: #80808080;\n}");
    // One name that isn't a number puts quotes on both keys, the 50 included.
    const std::string mixed =
        ColorShadesPalette::exportText({{"50", brand}, {"Tint 20%", brand}}, "x", ColorShadesExport::tailwind3);
    EXPECT_NE(mixed.find("'50': '#3b82f6',\n          'tint-20': '#3b82f6',"), std::string::npos);
    const std::string swift = ColorShadesPalette::exportText({{"Tint 20%", brand}, {"Base", brand}}, "Brand Blue",
                                                             ColorShadesExport::swift);
    EXPECT_NE(swift.find("static let brandBlueTint20 = "), std::string::npos);
    EXPECT_NE(swift.find("static let brandBlueBase = "), std::string::npos);
    // A Swift identifier can't start with a digit, so "3D" gets a leading underscore.
    const std::string digits = ColorShadesPalette::exportText({{"50", brand}}, "3D", ColorShadesExport::swift);
    EXPECT_NE(digits.find("static let _3d50 = "), std::string::npos);
    EXPECT_EQ(ColorShadesPalette::exportText({{"0.5", RGBAColor(0.12345, 0.5, 1)}}, "x", ColorShadesExport::swift),
              "import SwiftUI\n\nextension Color {\n    static let x05 = Color(red: 0.123, green: 0.5, blue: 1)\n}");
}

TEST(ColorShadesExport, TokensStayUniqueWithinOneExport) {
    // Both offsets would reduce to "30", so the negative one is spelled "minus-30" in the export.
    const auto analogous = ColorShadesPalette::harmony(brand, ColorShadesHarmony::analogous);
    EXPECT_NE(ColorShadesPalette::exportText(analogous, "b", ColorShadesExport::css).find("--b-minus-30: "),
              std::string::npos);
    const std::string json = ColorShadesPalette::exportText(analogous, "b", ColorShadesExport::json);
    EXPECT_NE(json.find("\"minus-30\": "), std::string::npos);
    EXPECT_NE(json.find("\"30\": "), std::string::npos);
    const std::string swift = ColorShadesPalette::exportText(analogous, "b", ColorShadesExport::swift);
    EXPECT_NE(swift.find("static let bMinus30 = "), std::string::npos);
    EXPECT_NE(swift.find("static let b30 = "), std::string::npos);
    // All three names reduce to "tint-20". The first keeps it and the later ones are numbered in
    // order; with equal names, the last CSS declaration would override the others.
    const std::vector<ColorShadesSwatch> clash{{"Tint 20%", brand}, {"tint-20", brand}, {"TINT 20", brand}};
    EXPECT_EQ(ColorShadesPalette::exportText(clash, "b", ColorShadesExport::css),
              ":root {\n  --b-tint-20: #3b82f6;\n  --b-tint-20-2: #3b82f6;\n  --b-tint-20-3: #3b82f6;\n}");
    // Ten spaces and a quote match a swatch key only, since the group key 'b' is indented by
    // eight. These names aren't plain numbers, so they must be quoted; a bare 050 would be an
    // octal literal in JavaScript.
    for (const char* name : {"+5", "-5", "050"}) {
        const std::string keyed = ColorShadesPalette::exportText({{name, brand}}, "b", ColorShadesExport::tailwind3);
        EXPECT_NE(keyed.find("          '"), std::string::npos) << name;
    }
    // The suffix turns the second key into "50-2", which is no number, so the first key gets
    // quotes too.
    const std::string repeated =
        ColorShadesPalette::exportText({{"50", brand}, {"50", brand}}, "b", ColorShadesExport::tailwind3);
    EXPECT_NE(repeated.find("'50': '#3b82f6',\n          '50-2': "), std::string::npos);
}

}  // namespace
}  // namespace tinkerdesk
