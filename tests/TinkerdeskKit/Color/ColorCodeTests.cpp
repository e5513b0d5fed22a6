/*
 * Pins the exact text that ColorTool::code writes for a colour in each code preset, along with the
 * table that lists the presets and their raw values. Each test builds its own colours, asks for
 * the code and compares whole strings, so a changed space, digit or letter case is enough to fail.
 * The colours are chosen to show where a preset puts alpha, when it leaves alpha out, and how
 * channels round to bytes or to a few decimals.
 */
#include <tuple>

#include <gtest/gtest.h>

#include "TinkerdeskKit/Color/ColorTool.h"

namespace tinkerdesk {
namespace {

TEST(ColorCodePreset, TableInListOrder) {
    // ASSERT ends the test here on a wrong size, because front() and back() below need a table
    // that is not empty.
    ASSERT_EQ(colorCodePresetTable.size(), 10u);
    EXPECT_EQ(colorCodePresetTable.front().value, ColorCodePreset::uiColor);
    EXPECT_EQ(colorCodePresetTable.back().value, ColorCodePreset::cssDisplayP3);
    EXPECT_EQ(rawValue(ColorCodePreset::androidParse), "Android Java/Kotlin");
    EXPECT_EQ(rawValue(ColorCodePreset::dotNet), ".NET");
    EXPECT_EQ(colorCodePresetFromRawValue("CSS oklch()"), ColorCodePreset::cssOKLCH);
    EXPECT_EQ(colorCodePresetFromRawValue("Java AWT"), ColorCodePreset::java);
    // The lookup respects letter case: "Java AWT" above finds its preset, while the same words in
    // lower case give nullopt, not a near match.
    EXPECT_EQ(colorCodePresetFromRawValue("java awt"), std::nullopt);
}

TEST(ColorToolCode, WorkedExamples) {
    // The channels fall on whole bytes: 0.2 * 255 = 51 (0x33), 0.4 * 255 = 102 (0x66) and 0.6 *
    // 255 = 153 (0x99). Alpha 0.5 does not: 127.5 rounds up to 128, hence the 80 that leads the
    // Android, Compose and Flutter texts.
    const RGBAColor opaque(0.2, 0.4, 0.6, 1);
    const RGBAColor half(0.2, 0.4, 0.6, 0.5);
    const std::tuple<ColorCodePreset, std::string_view, std::string_view> cases[] = {
        {ColorCodePreset::uiColor, "UIColor(red: 0.2, green: 0.4, blue: 0.6, alpha: 1)",
         "UIColor(red: 0.2, green: 0.4, blue: 0.6, alpha: 0.5)"},
        {ColorCodePreset::objC, "[NSColor colorWithSRGBRed:0.2 green:0.4 blue:0.6 alpha:1]",
         "[NSColor colorWithSRGBRed:0.2 green:0.4 blue:0.6 alpha:0.5]"},
        {ColorCodePreset::androidXML, "#FF336699", "#80336699"},
        {ColorCodePreset::androidParse, "Color.parseColor(\"#FF336699\")", "Color.parseColor(\"#80336699\")"},
        {ColorCodePreset::compose, "Color(0xFF336699)", "Color(0x80336699)"},
        {ColorCodePreset::flutter, "Color(0xFF336699)", "Color(0x80336699)"},
        {ColorCodePreset::dotNet, "Color.FromArgb(255, 51, 102, 153)", "Color.FromArgb(128, 51, 102, 153)"},
        {ColorCodePreset::java, "new Color(51, 102, 153)", "new Color(51, 102, 153, 128)"},
        {ColorCodePreset::cssOKLCH, "oklch(49.93% 0.0987 250.43)", "oklch(49.93% 0.0987 250.43 / 0.5)"},
        {ColorCodePreset::cssDisplayP3, "color(display-p3 0.2499 0.3952 0.584)",
         "color(display-p3 0.2499 0.3952 0.584 / 0.5)"},
    };
    // Both colours go through one row so that presets with optional alpha (java and the CSS ones)
    // are seen with and without it.
    for (const auto& [preset, forOpaque, forHalf] : cases) {
        EXPECT_EQ(ColorTool::code(opaque, preset), forOpaque) << rawValue(preset);
        EXPECT_EQ(ColorTool::code(half, preset), forHalf) << rawValue(preset);
    }
}

TEST(ColorToolCode, EdgeColours) {
    struct Case {
        RGBAColor color;
        ColorCodePreset preset;
        std::string_view text;
    };
    // Alpha 0.25 gives 63.75, which rounds to 64 or 0x40 in the byte forms, while the CSS forms
    // keep the fraction. Greys and white must print chroma and hue as a plain 0, with no rounding
    // residue or minus sign.
    const Case cases[] = {
        {RGBAColor(1, 0, 0, 1), ColorCodePreset::androidXML, "#FFFF0000"},
        {RGBAColor(1, 0, 0, 1), ColorCodePreset::java, "new Color(255, 0, 0)"},
        {RGBAColor(1, 0, 0, 1), ColorCodePreset::cssOKLCH, "oklch(62.8% 0.2577 29.23)"},
        {RGBAColor(1, 0, 0, 1), ColorCodePreset::cssDisplayP3, "color(display-p3 0.9175 0.2003 0.1386)"},
        {RGBAColor(0.5, 0.5, 0.5, 1), ColorCodePreset::cssOKLCH, "oklch(59.82% 0 0)"},
        {RGBAColor(1, 1, 1, 0.25), ColorCodePreset::androidXML, "#40FFFFFF"},
        {RGBAColor(1, 1, 1, 0.25), ColorCodePreset::dotNet, "Color.FromArgb(64, 255, 255, 255)"},
        {RGBAColor(1, 1, 1, 0.25), ColorCodePreset::java, "new Color(255, 255, 255, 64)"},
        {RGBAColor(1, 1, 1, 0.25), ColorCodePreset::cssOKLCH, "oklch(100% 0 0 / 0.25)"},
        {RGBAColor(1, 1, 1, 0.25), ColorCodePreset::cssDisplayP3, "color(display-p3 1 1 1 / 0.25)"},
        // 0.999 has A8 = 255: no alpha where alpha is optional, the value where it is not.
        {RGBAColor(1, 0, 0, 0.999), ColorCodePreset::java, "new Color(255, 0, 0)"},
        {RGBAColor(1, 0, 0, 0.999), ColorCodePreset::cssOKLCH, "oklch(62.8% 0.2577 29.23)"},
        {RGBAColor(1, 0, 0, 0.999), ColorCodePreset::cssDisplayP3, "color(display-p3 0.9175 0.2003 0.1386)"},
        {RGBAColor(1, 0, 0, 0.999), ColorCodePreset::uiColor, "UIColor(red: 1, green: 0, blue: 0, alpha: 0.999)"},
        {RGBAColor(1, 0, 0, 0.999), ColorCodePreset::androidXML, "#FFFF0000"},
        // Upper-case digits everywhere, unlike the hex text format's default.
        {ColorTool::parseHex("#abcdef").value(), ColorCodePreset::compose, "Color(0xFFABCDEF)"},
        {RGBAColor(0, 0, 0, 0), ColorCodePreset::cssDisplayP3, "color(display-p3 0 0 0 / 0)"},
    };
    // The raw value in the message tells which preset failed, since several rows share a colour.
    for (const auto& c : cases) EXPECT_EQ(ColorTool::code(c.color, c.preset), c.text) << rawValue(c.preset);
}

}  // namespace
}  // namespace tinkerdesk
