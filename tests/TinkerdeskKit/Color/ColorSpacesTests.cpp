/*
 * Checks colour conversions (sRGB transfer curve, OKLab, OKLCH, Display P3), WCAG contrast,
 * colour-vision simulation and the Tailwind palette lookup against fixed numbers and against each
 * other. Expected values are either reference figures, compared within a small tolerance, or round
 * trips that feed one conversion's result to its inverse. The tests share no state, so they can
 * run in any order. Two helpers compare the colour channels and check that a colour lies in 0…1,
 * which is how clamping is tested.
 */
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "TinkerdeskKit/Color/ColorTool.h"

namespace tinkerdesk {
namespace {

// Alpha is not compared, so a test that depends on it needs its own check. A tolerance of 0
// demands exact equality.
void expectChannels(const RGBAColor& actual, double red, double green, double blue, double tolerance) {
    EXPECT_NEAR(actual.red, red, tolerance);
    EXPECT_NEAR(actual.green, green, tolerance);
    EXPECT_NEAR(actual.blue, blue, tolerance);
}

// NaN fails both comparisons, so a colour with a NaN channel counts as out of range.
bool inUnitRange(const RGBAColor& c) {
    const auto unit = [](double x) { return x >= 0 && x <= 1; };
    return unit(c.red) && unit(c.green) && unit(c.blue) && unit(c.alpha);
}

TEST(ColorSpaces, TransferCurveKeepsTheSignAndEncodingClamps) {
    // Negative input mirrors the curve: ((0.5 + 0.055) / 1.055)^2.4 is 0.2140, so -0.5 must give
    // -0.2140. Raising a negative base to 2.4 directly would give NaN.
    const ColorSpaces::RGB linear = ColorSpaces::linearSRGB(-0.5, 0, 1);
    EXPECT_NEAR(linear.red, -0.2140, 5e-5);
    EXPECT_EQ(linear.green, 0);
    EXPECT_NEAR(linear.blue, 1, 1e-15);
    // 0.04 lies below the sRGB switch point of 0.04045, so it takes the straight segment.
    // ColorTool::luminance switches earlier and treats the same value differently.
    EXPECT_NEAR(ColorSpaces::linearSRGB(0.04, 0, 0).red, 0.04 / 12.92, 1e-15);

    // Decoding lets out-of-range values through, but encoding does not: 1.5 becomes 1, -0.2
    // becomes 0 and alpha 2 becomes 1. The blue value is 1.055 * 0.5^(1/2.4) - 0.055 = 0.7354.
    const RGBAColor encoded = ColorSpaces::encodeSRGB(1.5, -0.2, 0.5, 2);
    expectChannels(encoded, 1, 0, 0.7354, 5e-5);
    EXPECT_EQ(encoded.alpha, 1);
    EXPECT_NEAR(ColorSpaces::encodeSRGB(0.003, 0, 0, 1).red, 12.92 * 0.003, 1e-15);
    // NaN has to come out as a definite 0, since it would slip through a clamp that only tests for
    // less than 0 and greater than 1.
    EXPECT_EQ(ColorSpaces::encodeSRGB(std::nan(""), 0, 0, 1).red, 0);

    // Every 8-bit value survives decoding and encoding.
    for (int v = 0; v <= 255; ++v) {
        const double x = v / 255.0;
        const double back = ColorSpaces::encodeSRGB(ColorSpaces::linearSRGB(x, 0, 0).red, 0, 0, 1).red;
        EXPECT_NEAR(back, x, 1e-12) << v;
    }
}

TEST(ColorSpaces, OKLabOfKnownColours) {
    const OKLab red = ColorSpaces::oklab(RGBAColor(1, 0, 0, 1));
    EXPECT_NEAR(red.l, 0.62796, 5e-6);
    EXPECT_NEAR(red.a, 0.22486, 5e-6);
    EXPECT_NEAR(red.b, 0.12585, 5e-6);
    const LCH lch = red.lch();
    // Chroma is the length of (a, b), sqrt(0.22486² + 0.12585²) = 0.25768, and hue is the angle of
    // that vector in degrees.
    EXPECT_NEAR(lch.l, 0.62796, 5e-6);
    EXPECT_NEAR(lch.c, 0.25768, 5e-6);
    EXPECT_NEAR(lch.h, 29.23, 5e-3);

    const OKLab white = ColorSpaces::oklab(RGBAColor(1, 1, 1, 1));
    EXPECT_NEAR(white.l, 1, 1e-6);
    const OKLab grey = ColorSpaces::oklab(RGBAColor(0.5, 0.5, 0.5, 1));
    // Rounding may leave a grey with a tiny chroma whose angle would be arbitrary, so the hue must
    // be exactly 0.
    EXPECT_LT(grey.lch().c, 0.000001);
    EXPECT_EQ(grey.lch().h, 0);
    // Hues below the a axis wrap into 0…360.
    EXPECT_NEAR(ColorSpaces::oklab(RGBAColor(0, 0, 1, 1)).lch().h, 264.05, 0.01);
    // Alpha plays no part.
    EXPECT_EQ(ColorSpaces::oklab(RGBAColor(0.2, 0.4, 0.6, 0)), ColorSpaces::oklab(RGBAColor(0.2, 0.4, 0.6, 1)));
}

TEST(ColorSpaces, OKLabAndOKLCHRoundTrip) {
    const RGBAColor samples[] = {
        RGBAColor(0.2, 0.4, 0.6, 1), RGBAColor(1, 0, 0, 0.5), RGBAColor(0, 1, 0, 1),
        RGBAColor(0, 0, 1, 1),       RGBAColor(0.9, 0.8, 0.1, 1), RGBAColor(0.5, 0.5, 0.5, 0),
        RGBAColor(0, 0, 0, 1),       RGBAColor(1, 1, 1, 1),
    };
    // OKLab carries no alpha, so it is handed back separately and must return unchanged. The
    // samples include corners of the sRGB cube, where a rounding error could push a channel past
    // the clamp, and greys, which must survive with their hue set to 0.
    for (const RGBAColor& color : samples) {
        const OKLab lab = ColorSpaces::oklab(color);
        const RGBAColor back = ColorSpaces::color(lab, color.alpha);
        expectChannels(back, color.red, color.green, color.blue, 1e-6);
        EXPECT_EQ(back.alpha, color.alpha);
        const LCH lch = lab.lch();
        expectChannels(ColorSpaces::oklch(lch.l, lch.c, lch.h, 1), color.red, color.green, color.blue, 1e-6);
    }
}

TEST(ColorSpaces, OutOfGamutResultsAreClampedPerChannel) {
    // A chroma of 0.5 is more than sRGB can show at any hue, so each of the twelve steps exercises
    // the clamp. Alpha 1.5 is clamped as well.
    for (double hue = 0; hue < 360; hue += 30) {
        const RGBAColor vivid = ColorSpaces::oklch(0.7, 0.5, hue, 1.5);
        EXPECT_TRUE(inUnitRange(vivid)) << hue;
        EXPECT_EQ(vivid.alpha, 1);
    }
    EXPECT_TRUE(inUnitRange(ColorSpaces::color(OKLab{2, -1, 1}, -1)));
}

TEST(ColorSpaces, OKLabDistance) {
    // The distance is Euclidean and scaled by 100: the differences 0, 0.03 and 0.04 give 0.05,
    // reported as 5.
    const OKLab a{0.5, 0.1, -0.1};
    const OKLab b{0.5, 0.13, -0.14};
    EXPECT_NEAR(a.distance(b), 5, 1e-9);
    EXPECT_EQ(a.distance(a), 0);
    EXPECT_DOUBLE_EQ(a.distance(b), b.distance(a));
}

TEST(ColorSpaces, DisplayP3BothWays) {
    const ColorSpaces::RGB p3 = ColorSpaces::displayP3(RGBAColor(1, 0, 0, 1));
    EXPECT_NEAR(p3.red, 0.9175, 5e-5);
    EXPECT_NEAR(p3.green, 0.2003, 5e-5);
    EXPECT_NEAR(p3.blue, 0.1386, 5e-5);

    const auto back = ColorSpaces::fromDisplayP3(p3.red, p3.green, p3.blue, 0.25);
    EXPECT_TRUE(back.inGamut);
    expectChannels(back.color, 1, 0, 0, 1e-5);
    EXPECT_EQ(back.color.alpha, 0.25);

    // Pure P3 red lies outside sRGB, with red above 1 and green and blue below 0. The flag reports
    // that, while the colour is clamped to exactly (1, 0, 0), hence the zero tolerance.
    const auto vivid = ColorSpaces::fromDisplayP3(1, 0, 0, 1);
    EXPECT_FALSE(vivid.inGamut);
    expectChannels(vivid.color, 1, 0, 0, 0);

    const RGBAColor samples[] = {RGBAColor(0.2, 0.4, 0.6, 1), RGBAColor(0, 1, 0, 1), RGBAColor(1, 1, 1, 1),
                                 RGBAColor(0, 0, 0, 1)};
    for (const RGBAColor& color : samples) {
        const ColorSpaces::RGB v = ColorSpaces::displayP3(color);
        const auto round = ColorSpaces::fromDisplayP3(v.red, v.green, v.blue, 1);
        EXPECT_TRUE(round.inGamut);
        expectChannels(round.color, color.red, color.green, color.blue, 1e-5);
    }
    // The 0.0001 margin admits rounding noise but not a real excursion.
    EXPECT_TRUE(ColorSpaces::fromDisplayP3(1.00001, 1, 1, 1).inGamut);
    // NaN must not pass the margin test as if it were in gamut.
    EXPECT_FALSE(ColorSpaces::fromDisplayP3(std::nan(""), 0, 0, 1).inGamut);
}

TEST(ColorToolContrast, LuminanceAndRatios) {
    EXPECT_EQ(ColorTool::luminance(RGBAColor(0, 0, 0, 1)), 0);
    EXPECT_NEAR(ColorTool::luminance(RGBAColor(1, 1, 1, 1)), 1, 1e-12);
    EXPECT_NEAR(ColorTool::luminance(RGBAColor(0.2, 0.4, 0.6, 1)), 0.12506, 5e-6);
    // The WCAG threshold is 0.03928: 0.04 is on the curve's power side.
    EXPECT_NEAR(ColorTool::luminance(RGBAColor(0.04, 0.04, 0.04, 1)), std::pow(0.095 / 1.055, 2.4), 1e-12);
    EXPECT_EQ(ColorTool::luminance(RGBAColor(0.5, 0.5, 0.5, 0)), ColorTool::luminance(RGBAColor(0.5, 0.5, 0.5, 1)));

    const RGBAColor white(1, 1, 1, 1);
    const RGBAColor black(0, 0, 0, 1);
    // Contrast is (lighter + 0.05) / (darker + 0.05), here 1.05 / 0.05 = 21. The lighter colour
    // goes on top whatever the argument order, so the ratio is never below 1.
    EXPECT_NEAR(ColorTool::contrastRatio(white, black), 21, 1e-9);
    EXPECT_NEAR(ColorTool::contrastRatio(black, white), 21, 1e-9);
    EXPECT_EQ(ColorTool::contrastRatio(RGBAColor(0.3, 0.6, 0.1, 1), RGBAColor(0.3, 0.6, 0.1, 1)), 1);
    EXPECT_NEAR(ColorTool::contrastRatio(RGBAColor(1, 0, 0, 1), white), 4.00, 5e-3);
}

TEST(ColorToolContrast, BestTextColour) {
    // The blue has luminance 0.12506, so white gives 1.05 / 0.17506 = 6.00 and black only 0.17506
    // / 0.05 = 3.50.
    const auto onBlue = ColorTool::bestTextContrast(RGBAColor(0.2, 0.4, 0.6, 1));
    EXPECT_TRUE(onBlue.whiteText);
    EXPECT_NEAR(onBlue.ratio, 6.00, 5e-3);
    // Middle grey decodes to about 0.214, not 0.5, but black still wins: 0.264 / 0.05 is about
    // 5.28 against 3.98 for white.
    const auto onGrey = ColorTool::bestTextContrast(RGBAColor(0.5, 0.5, 0.5, 1));
    EXPECT_FALSE(onGrey.whiteText);
    EXPECT_NEAR(onGrey.ratio, ColorTool::contrastRatio(RGBAColor(0.5, 0.5, 0.5, 1), RGBAColor(0, 0, 0, 1)), 1e-12);
    EXPECT_EQ(ColorTool::bestTextContrast(RGBAColor(0, 0, 0, 1)), (ColorTool::TextContrast{21, true}));
    EXPECT_FALSE(ColorTool::bestTextContrast(RGBAColor(1, 1, 1, 1)).whiteText);
}

TEST(ColorToolSimulate, FourDeficiencies) {
    const RGBAColor red(1, 0, 0, 0.4);
    struct Case {
        ColorVisionDeficiency kind;
        double red, green, blue;
    };
    // The zeros are exact ends of the range. For achromatopsia the three channels are equal: red's
    // luminance 0.2126, encoded again, is 0.4984.
    const Case cases[] = {
        {ColorVisionDeficiency::protanopia, 0.4266, 0.3727, 0},
        {ColorVisionDeficiency::deuteranopia, 0.6401, 0.5658, 0},
        {ColorVisionDeficiency::tritanopia, 1, 0, 0.0584},
        {ColorVisionDeficiency::achromatopsia, 0.4984, 0.4984, 0.4984},
    };
    for (const auto& c : cases) {
        const RGBAColor seen = ColorTool::simulate(red, c.kind);
        expectChannels(seen, c.red, c.green, c.blue, 5e-5);
        EXPECT_EQ(seen.alpha, 0.4) << rawValue(c.kind);
        // White has to stay white under each deficiency, or neutral areas would pick up a tint.
        expectChannels(ColorTool::simulate(RGBAColor(1, 1, 1, 1), c.kind), 1, 1, 1, 1e-3);
        EXPECT_TRUE(inUnitRange(ColorTool::simulate(RGBAColor(0, 0, 1, 1), c.kind)));
    }
}

TEST(ColorVisionDeficiency, Table) {
    EXPECT_EQ(rawValue(ColorVisionDeficiency::tritanopia), "Tritanopia");
    EXPECT_EQ(summary(ColorVisionDeficiency::achromatopsia), "No colour vision");
    EXPECT_EQ(summary(ColorVisionDeficiency::protanopia), "No red cones");
    EXPECT_EQ(colorVisionDeficiencyFromRawValue("Deuteranopia"), ColorVisionDeficiency::deuteranopia);
    EXPECT_EQ(colorVisionDeficiencyFromRawValue("deuteranopia"), std::nullopt);
}

TEST(TailwindPalette, HoldsTheTwentyTwoFamiliesInOrder) {
    const auto palette = ColorTool::tailwindPalette();
    // Black and white plus 22 families of 11 steps make 2 + 22 * 11 = 244. The assertion stops the
    // test before the indexing below could run past the end.
    ASSERT_EQ(palette.size(), 244u);
    EXPECT_EQ(palette[0].token, "black");
    EXPECT_EQ(palette[1].token, "white");
    const std::string_view families[] = {"slate", "gray",  "zinc",   "neutral", "stone",  "red",     "orange", "amber",
                                         "yellow", "lime", "green",  "emerald", "teal",   "cyan",    "sky",    "blue",
                                         "indigo", "violet", "purple", "fuchsia", "pink", "rose"};
    const int steps[] = {50, 100, 200, 300, 400, 500, 600, 700, 800, 900, 950};
    std::size_t index = 2;
    for (const std::string_view family : families)
        for (const int step : steps) EXPECT_EQ(palette[index++].token, std::string(family) + "-" + std::to_string(step));

    const std::tuple<std::string_view, std::string_view> samples[] = {
        {"slate-50", "#f8fafc"}, {"blue-500", "#3b82f6"}, {"sky-700", "#0369a1"},
        {"neutral-500", "#737373"}, {"rose-950", "#4c0519"}, {"black", "#000000"}, {"white", "#ffffff"},
    };
    for (const auto& [token, hex] : samples) {
        // Without this flag a token missing from the palette would skip the comparison and pass
        // unnoticed.
        bool found = false;
        for (const auto& entry : palette) {
            if (entry.token != token) continue;
            found = true;
            EXPECT_EQ(ColorTool::format(entry.color, ColorFormat::hex, false), hex);
        }
        EXPECT_TRUE(found) << token;
    }
    std::set<std::string_view> tokens;
    for (const auto& entry : palette) {
        tokens.insert(entry.token);
        EXPECT_TRUE(entry.color.isOpaque()) << entry.token;
        // Entries store their OKLab value, which must stay exactly equal to a fresh conversion of
        // their colour.
        EXPECT_EQ(entry.lab, ColorSpaces::oklab(entry.color)) << entry.token;
    }
    EXPECT_EQ(tokens.size(), 244u);
    // Within a family the steps run from light to dark.
    for (std::size_t family = 0; family < 22; ++family)
        for (std::size_t step = 1; step < 11; ++step) {
            // Family 1 (gray) with step 1 compares index 13, gray-50, with index 14, gray-100.
            const auto& lighter = palette[2 + family * 11 + step - 1];
            const auto& darker = palette[2 + family * 11 + step];
            EXPECT_GT(lighter.lab.l, darker.lab.l) << lighter.token << " " << darker.token;
        }
}

TEST(TailwindPalette, NearestEntry) {
    struct Case {
        RGBAColor color;
        std::string_view token;
        double deltaE;
    };
    // The distances use the same scale as OKLab's distance, and a colour that is itself in the
    // palette matches at 0.
    const Case cases[] = {
        {RGBAColor(0.2, 0.4, 0.6, 1), "sky-700", 2.52},
        {RGBAColor(1, 0, 0, 1), "red-500", 5.30},
        {RGBAColor(0, 0, 0, 1), "black", 0},
        {RGBAColor(1, 1, 1, 1), "white", 0},
        {ColorTool::parseHex("#3b82f6").value(), "blue-500", 0},
    };
    for (const auto& c : cases) {
        const TailwindMatch match = ColorTool::nearestTailwind(c.color);
        EXPECT_EQ(match.token, c.token);
        EXPECT_NEAR(match.deltaE, c.deltaE, 5e-3) << c.token;
    }
    const TailwindMatch blue = ColorTool::nearestTailwind(ColorTool::parseHex("#3b82f6").value());
    // The leading # is optional when parsing.
    EXPECT_EQ(blue.color, ColorTool::parseHex("3b82f6").value());
    // zinc-50 and neutral-50 share #fafafa: the earlier family wins the tie.
    EXPECT_EQ(ColorTool::nearestTailwind(ColorTool::parseHex("#fafafa").value()).token, "zinc-50");
    EXPECT_EQ(ColorTool::nearestTailwind(RGBAColor(0.2, 0.4, 0.6, 0)), ColorTool::nearestTailwind(RGBAColor(0.2, 0.4, 0.6, 1)));
}

}  // namespace
}  // namespace tinkerdesk
