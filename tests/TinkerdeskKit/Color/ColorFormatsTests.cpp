/*
 * Checks the colour value type and the text written from it: construction, equality and hashing,
 * byte and hue views, decimal text, strict hex reading, the six display formats and the CSS name
 * tables. The tests run from the bottom layer up, so a failure in rounding or clamping near the
 * top usually explains failures in the formats below. Two routes into a colour matter throughout:
 * constructors and factories bring values into range, while direct field writes do not, so the
 * readers must cope with NaN, infinity and out-of-range channels. Several tests send written text
 * back through ColorTool::parse to show that the output can be read again.
 */
#include <cmath>
#include <limits>
#include <set>
#include <tuple>
#include <unordered_set>

#include <gtest/gtest.h>

#include "TinkerdeskKit/Color/ColorTool.h"

namespace tinkerdesk {
namespace {

// Shared out-of-range inputs. NaN is unequal even to itself, so results made from it are checked
// through the value it turns into.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Compares channel by channel with a small tolerance, for results that went through hue arithmetic
// and may be off in the last bits. A NaN channel fails as well, because no difference from NaN
// compares as within the tolerance.
void expectColor(const RGBAColor& actual, const RGBAColor& expected, double tolerance = 1e-12) {
    EXPECT_NEAR(actual.red, expected.red, tolerance);
    EXPECT_NEAR(actual.green, expected.green, tolerance);
    EXPECT_NEAR(actual.blue, expected.blue, tolerance);
    EXPECT_NEAR(actual.alpha, expected.alpha, tolerance);
}

TEST(RGBAColor, ConstructorsClampAndTurnNaNIntoZero) {
    // One value per case: above the range, below it, not a number, and an alpha above 1. They
    // become 1, 0, 0 and 1.
    const RGBAColor clamped(1.5, -0.2, nan, 7);
    EXPECT_EQ(clamped, RGBAColor(1, 0, 0, 1));
    EXPECT_EQ(RGBAColor(0.25, 0.5, 0.75, nan).alpha, 0);
    // fromBytes takes the three channels on a 0 to 255 scale but alpha as a fraction, so an alpha
    // of 2 is clamped to 1 and not read as 2 / 255.
    EXPECT_EQ(RGBAColor::fromBytes(300, -5, 128, 2), RGBAColor(1, 0, 128 / 255.0, 1));
    // Exact equality holds here because 51 / 255 is the same number as 1 / 5, and a correctly
    // rounded division gives the same double as the literal 0.2. The same goes for 102 and 153.
    EXPECT_EQ(RGBAColor::fromBytes(51, 102, 153, 0.5), RGBAColor(0.2, 0.4, 0.6, 0.5));
}

TEST(RGBAColor, EqualityAndHashingFollowTheFields) {
    EXPECT_EQ(RGBAColor(0, 0.5, 0.5, 1), RGBAColor(-0.0, 0.5, 0.5, 1));
    RGBAColor negativeZero;
    // Written straight to the field so that the hash really sees a negative zero. Since -0.0 ==
    // 0.0, equal colours would otherwise land in different buckets and break unordered containers.
    negativeZero.red = -0.0;
    EXPECT_EQ(std::hash<RGBAColor>{}(negativeZero), std::hash<RGBAColor>{}(RGBAColor()));
    EXPECT_NE(RGBAColor(0.2, 0.4, 0.6, 1), RGBAColor(0.6, 0.4, 0.2, 1));
    // Field order matters to the hash: swapped channels should not collide.
    EXPECT_NE(std::hash<RGBAColor>{}(RGBAColor(0.2, 0.4, 0.6, 1)), std::hash<RGBAColor>{}(RGBAColor(0.6, 0.4, 0.2, 1)));
    // The repeated red must be dropped, which needs the hash and the equality to agree.
    const std::unordered_set<RGBAColor> set{RGBAColor(1, 0, 0, 1), RGBAColor(1, 0, 0, 1), RGBAColor(0, 1, 0, 1)};
    EXPECT_EQ(set.size(), 2u);
}

TEST(RGBAColor, EightBitViewsRoundHalfAwayAndStayInRange) {
    const RGBAColor color(0.2, 0.4, 0.6, 0.5);
    // Alpha shows the rounding: 0.5 * 255 = 127.5 goes up to 128.
    EXPECT_EQ(std::make_tuple(color.r8(), color.g8(), color.b8(), color.a8()), std::make_tuple(51, 102, 153, 128));
    // Opacity is judged on the rounded alpha byte, not on alpha == 1. The borderline is 254.5 /
    // 255: from there the byte is 255, so 0.999 (254.745) counts as opaque, while 254.4 rounds to
    // 254 and does not.
    EXPECT_TRUE(RGBAColor(0, 0, 0, 254.5 / 255).isOpaque());
    EXPECT_TRUE(RGBAColor(0, 0, 0, 0.999).isOpaque());
    EXPECT_FALSE(RGBAColor(0, 0, 0, 254.4 / 255).isOpaque());
    // Fields written directly by a caller can hold anything.
    RGBAColor odd;
    odd.red = 2;
    odd.green = -1;
    odd.blue = nan;
    odd.alpha = inf;
    // The byte views clamp again on their own: 2 and infinity give 255, while -1 and NaN give 0.
    // Converting such a double to an integer without that step would be undefined behaviour.
    EXPECT_EQ(std::make_tuple(odd.r8(), odd.g8(), odd.b8(), odd.a8()), std::make_tuple(255, 0, 0, 255));
}

TEST(RGBAColor, HueSaturationLightnessAndBrightness) {
    struct Case {
        RGBAColor color;
        HSL hsl;
        HSB hsb;
    };
    // First row traced: the largest channel is 0.6 and the smallest 0.2, so lightness is 0.4 and
    // brightness 0.6. HSL saturation is 0.4 / 0.8 = 50 %, HSB saturation 0.4 / 0.6 = 66.7 %. Blue
    // leads, so the hue is 60 * (4 + (0.2 - 0.4) / 0.4) = 210. The (1, 0, 0.5) row works out at
    // -30 and must wrap to 330. Greys have no hue and report 0, not a division by zero.
    const Case cases[] = {
        {RGBAColor(0.2, 0.4, 0.6, 1), {210, 50, 40}, {210, 200.0 / 3, 60}},
        {RGBAColor(1, 0, 0, 1), {0, 100, 50}, {0, 100, 100}},
        {RGBAColor(0, 1, 0, 1), {120, 100, 50}, {120, 100, 100}},
        {RGBAColor(1, 0, 1, 1), {300, 100, 50}, {300, 100, 100}},
        {RGBAColor(1, 0, 0.5, 1), {330, 100, 50}, {330, 100, 100}},
        {RGBAColor(0.5, 0.5, 0.5, 1), {0, 0, 50}, {0, 0, 50}},
        {RGBAColor(0, 0, 0, 1), {0, 0, 0}, {0, 0, 0}},
        {RGBAColor(1, 1, 1, 1), {0, 0, 100}, {0, 0, 100}},
    };
    for (const auto& c : cases) {
        const HSL hsl = c.color.hsl();
        const HSB hsb = c.color.hsb();
        EXPECT_NEAR(hsl.h, c.hsl.h, 1e-9);
        EXPECT_NEAR(hsl.s, c.hsl.s, 1e-9);
        EXPECT_NEAR(hsl.l, c.hsl.l, 1e-9);
        EXPECT_NEAR(hsb.h, c.hsb.h, 1e-9);
        EXPECT_NEAR(hsb.s, c.hsb.s, 1e-9);
        EXPECT_NEAR(hsb.b, c.hsb.b, 1e-9);
    }
}

TEST(RGBAColor, FromHueSaturationLightness) {
    const RGBAColor green(0, 1, 0, 1);
    expectColor(RGBAColor::fromHSL(120, 100, 50, 1), green);
    // Hues wrap around the circle, so -240 and 480 both mean 120. Saturation, lightness and alpha
    // are clamped instead: 150 counts as 100, and an alpha of 3 as 1.
    expectColor(RGBAColor::fromHSL(-240, 100, 50, 1), green);
    expectColor(RGBAColor::fromHSL(480, 100, 50, 1), green);
    expectColor(RGBAColor::fromHSL(120, 150, 50, 1), green);
    expectColor(RGBAColor::fromHSL(210, 50, 40, 0.5), RGBAColor(0.2, 0.4, 0.6, 0.5));
    expectColor(RGBAColor::fromHSL(0, 0, 50, 1), RGBAColor(0.5, 0.5, 0.5, 1));
    expectColor(RGBAColor::fromHSL(0, 100, 150, 3), RGBAColor(1, 1, 1, 1));
    // A hue that is not a number cannot pick a sector; the colour stays finite.
    const RGBAColor odd = RGBAColor::fromHSL(nan, nan, 50, nan);
    EXPECT_TRUE(std::isfinite(odd.red) && std::isfinite(odd.green) && std::isfinite(odd.blue));
    EXPECT_EQ(odd.alpha, 0);
    // An infinite hue has no remainder modulo 360 either; the result is the same as for hue 0.
    expectColor(RGBAColor::fromHSL(inf, 100, 50, 1), RGBAColor(1, 0, 0, 1));
}

TEST(RGBAColor, FromHueSaturationBrightness) {
    expectColor(RGBAColor::fromHSB(0, 100, 100, 1), RGBAColor(1, 0, 0, 1));
    expectColor(RGBAColor::fromHSB(210, 200.0 / 3, 60, 1), RGBAColor(0.2, 0.4, 0.6, 1));
    expectColor(RGBAColor::fromHSB(240, 100, 100, 1), RGBAColor(0, 0, 1, 1));
    // 600 - 360 = 240, so this is the same blue as the line above.
    expectColor(RGBAColor::fromHSB(600, 100, 100, 1), RGBAColor(0, 0, 1, 1));
    expectColor(RGBAColor::fromHSB(0, 0, 200, 1), RGBAColor(1, 1, 1, 1));
    // Every hue sector round-trips through hsb().
    for (double hue = 0; hue < 360; hue += 15) {
        // Steps of 15 degrees hit each multiple of 60, where the sector changes, and points
        // between them. Saturation stays well above 0, since a grey would lose its hue and could
        // not be compared.
        const RGBAColor color = RGBAColor::fromHSB(hue, 80, 90, 1);
        EXPECT_NEAR(color.hsb().h, hue, 1e-9) << hue;
        EXPECT_NEAR(RGBAColor::fromHSL(hue, 80, 45, 1).hsl().h, hue, 1e-9) << hue;
    }
}

TEST(DecimalText, WritesAtMostThePlacesWithoutTrailingZeros) {
    // Ties round away from zero, so 2.5 becomes 3 and -2.5 becomes -3, where rounding to even
    // would give 2 and -2. A value that rounds to nothing loses its sign: -0.0001 at two places is
    // "0", not "-0". Rounding can also carry into the whole part, as 0.9999 does at three places,
    // and large values are written out without an exponent.
    const std::tuple<double, int, std::string_view> cases[] = {
        {0.5, 3, "0.5"},
        {1.0, 3, "1"},
        {0.12345, 4, "0.1235"},
        {0.4, 2, "0.4"},
        {250.433, 2, "250.43"},
        {-0.0, 2, "0"},
        {-0.0001, 2, "0"},
        {-0.25, 3, "-0.25"},
        {0.0005, 3, "0.001"},
        {359.6, 0, "360"},
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {1e15, 3, "1000000000000000"},
        {0.9999, 3, "1"},
    };
    for (const auto& [x, places, expected] : cases) EXPECT_EQ(decimalText(x, places), expected) << x;
    // No crash and no nonsense for caller-made values.
    EXPECT_EQ(decimalText(inf, 2), "inf");
    // Only the text for a positive infinity and for NaN is fixed here.
    EXPECT_EQ(decimalText(nan, 2), "nan");
}

TEST(ColorToolParseHex, AcceptsTheFourLengthsWithOrWithoutAPrefix) {
    // Short forms double each digit, so #ABC reads as AA BB CC. In the four and eight digit forms
    // alpha comes last: 80 is 128 / 255, slightly more than one half, which is why the row does
    // not say 0.5.
    const std::tuple<std::string_view, RGBAColor> accepted[] = {
        {"#336699", RGBAColor(0.2, 0.4, 0.6, 1)},
        {"336699", RGBAColor(0.2, 0.4, 0.6, 1)},
        {"0x336699", RGBAColor(0.2, 0.4, 0.6, 1)},
        {"#ABC", RGBAColor::fromBytes(0xaa, 0xbb, 0xcc, 1)},
        {"abc", RGBAColor::fromBytes(0xaa, 0xbb, 0xcc, 1)},
        {"0xabc", RGBAColor::fromBytes(0xaa, 0xbb, 0xcc, 1)},
        {"#abcd", RGBAColor::fromBytes(0xaa, 0xbb, 0xcc, 0xdd / 255.0)},
        {"#33669980", RGBAColor(0.2, 0.4, 0.6, 128 / 255.0)},
        {"#Ff00fF00", RGBAColor(1, 0, 1, 0)},
    };
    for (const auto& [text, expected] : accepted) {
        const auto color = ColorTool::parseHex(text);
        // ASSERT keeps the dereference below from running on an empty result.
        ASSERT_TRUE(color) << text;
        expectColor(*color, expected);
    }
    // parseHex is strict: no trimming, and a lower-case "0x" only. The last rows show that length
    // alone is not enough. "#12" followed by a two-byte letter has four bytes after the sign, the
    // same as a valid short form, so each byte must also be a hex digit. A second prefix is
    // refused for the same reason.
    const std::string_view refused[] = {
        "#12345", "#ggg", "#", "", "##fff", "0X336699", "#1234567", "#123456789", " #fff", "#fff ",
        "\xEF\xBC\x91\xEF\xBC\x92\xEF\xBC\x93",  // full-width 123
        "#12\xC3\xA9",                            // a non-ASCII letter in place of a digit
        "0x#fff",
    };
    for (const std::string_view text : refused) EXPECT_FALSE(ColorTool::parseHex(text)) << text;
}

TEST(ColorToolFormat, WritesTheSixFormats) {
    // With full alpha the text takes its short form, for example rgb( instead of rgba(, except for
    // nsColor, which writes alpha either way. HSB saturation is 66.67 % and prints as 67%.
    const std::tuple<ColorFormat, std::string_view, std::string_view> cases[] = {
        {ColorFormat::hex, "#336699", "#33669980"},
        {ColorFormat::rgb, "rgb(51, 102, 153)", "rgba(51, 102, 153, 0.5)"},
        {ColorFormat::hsl, "hsl(210, 50%, 40%)", "hsla(210, 50%, 40%, 0.5)"},
        {ColorFormat::hsb, "hsb(210, 67%, 60%)", "hsba(210, 67%, 60%, 0.5)"},
        {ColorFormat::swiftUI, "Color(red: 0.2, green: 0.4, blue: 0.6)",
         "Color(red: 0.2, green: 0.4, blue: 0.6, opacity: 0.5)"},
        {ColorFormat::nsColor, "NSColor(srgbRed: 0.2, green: 0.4, blue: 0.6, alpha: 1)",
         "NSColor(srgbRed: 0.2, green: 0.4, blue: 0.6, alpha: 0.5)"},
    };
    for (const auto& [format, opaque, translucent] : cases) {
        EXPECT_EQ(ColorTool::format(RGBAColor(0.2, 0.4, 0.6, 1), format, false), opaque);
        EXPECT_EQ(ColorTool::format(RGBAColor(0.2, 0.4, 0.6, 0.5), format, false), translucent);
    }
}

// rgb(18 52 86 / 0.996): the hex text's alpha byte is FE, so no row may
// round the alpha to 1; the text formats and the code presets agree.
TEST(ColorToolFormat, EveryRowRoundsTheAlphaAlike) {
    // 0.996 * 255 = 253.98, which rounds to 254, or FE. The colour is therefore not opaque, and an
    // alpha cut to two decimals would wrongly print as 1.
    const RGBAColor color = ColorTool::parse("rgb(18 52 86 / 0.996)").value();
    EXPECT_EQ(ColorTool::format(color, ColorFormat::hex, true), "#123456FE");
    const std::pair<ColorFormat, std::string_view> formats[] = {
        {ColorFormat::rgb, "rgba(18, 52, 86, 0.996)"},
        {ColorFormat::hsl, "hsla(210, 65%, 20%, 0.996)"},
        {ColorFormat::hsb, "hsba(210, 79%, 34%, 0.996)"},
        {ColorFormat::swiftUI, "Color(red: 0.071, green: 0.204, blue: 0.337, opacity: 0.996)"},
        {ColorFormat::nsColor, "NSColor(srgbRed: 0.071, green: 0.204, blue: 0.337, alpha: 0.996)"},
    };
    for (const auto& [format, text] : formats) EXPECT_EQ(ColorTool::format(color, format, false), text) << int(format);
    // These are presets that print alpha as a fraction; those that print it as a byte have no
    // "0.996" to look for.
    for (const ColorCodePreset preset : {ColorCodePreset::uiColor, ColorCodePreset::objC, ColorCodePreset::cssOKLCH,
                                         ColorCodePreset::cssDisplayP3}) {
        EXPECT_NE(ColorTool::code(color, preset).find("0.996"), std::string::npos) << rawValue(preset);
    }
    EXPECT_EQ(ColorTool::alphaText(color), "0.996");
    EXPECT_EQ(ColorTool::alphaText(RGBAColor(0, 0, 0, 0.25)), "0.25");
}

TEST(ColorToolFormat, UppercaseAlphaThresholdAndRounding) {
    const RGBAColor read = ColorTool::parseHex("#3a6b9c").value();
    EXPECT_EQ(ColorTool::format(read, ColorFormat::hex, true), "#3A6B9C");
    EXPECT_EQ(ColorTool::format(read, ColorFormat::hex, false), "#3a6b9c");
    EXPECT_EQ(ColorTool::format(RGBAColor(1, 1, 1, 0.5), ColorFormat::hex, true), "#FFFFFF80");
    // The flag belongs to the hex format only.
    EXPECT_EQ(ColorTool::format(RGBAColor(0.2, 0.4, 0.6, 1), ColorFormat::rgb, true), "rgb(51, 102, 153)");

    // Alpha byte 255 selects the short forms, so 0.999 is left out of the text altogether and is
    // not printed as 0.999 or 1.
    const RGBAColor nearlyOpaque(0.2, 0.4, 0.6, 0.999);
    EXPECT_EQ(ColorTool::format(nearlyOpaque, ColorFormat::hex, false), "#336699");
    EXPECT_EQ(ColorTool::format(nearlyOpaque, ColorFormat::rgb, false), "rgb(51, 102, 153)");
    EXPECT_EQ(ColorTool::format(nearlyOpaque, ColorFormat::swiftUI, false), "Color(red: 0.2, green: 0.4, blue: 0.6)");
    EXPECT_EQ(ColorTool::format(RGBAColor(0, 0, 0, 0), ColorFormat::rgb, false), "rgba(0, 0, 0, 0)");

    // 359.6° rounds to 360 for display rather than wrapping to 0.
    const RGBAColor nearRed = RGBAColor::fromHSL(359.6, 100, 50, 1);
    // Guards the two checks below: if the hue had come back as a small angle past 0, they would no
    // longer be testing the rounding near 360.
    ASSERT_GT(nearRed.hsl().h, 359.5);
    EXPECT_EQ(ColorTool::format(nearRed, ColorFormat::hsl, false), "hsl(360, 100%, 50%)");
    EXPECT_EQ(ColorTool::format(nearRed, ColorFormat::hsb, false), "hsb(360, 100%, 100%)");
}

// Channels an ulp below 1 beside a 1 make the lightness round to exactly 1:
// the saturation is its limit, and the HSL text reads back.
TEST(ColorToolFormat, NearWhiteHasAFiniteSaturation) {
    // This is 1 - 2^-53. Adding 1 rounds to exactly 2, so lightness becomes 1 and the usual
    // divisor 1 - |2L - 1| becomes 0 while the channel difference is still above 0. A plain
    // quotient would be infinite.
    const double belowOne = std::nextafter(1.0, 0.0);
    const RGBAColor cases[] = {
        RGBAColor(1, belowOne, belowOne, 1),
        RGBAColor(belowOne, 1, 1, 1),
        ColorTool::parse("color(srgb-linear 1 6666666666666666666666666666666666666666666660,,,,,,,,, 3)").value(),
    };
    for (const RGBAColor& color : cases) {
        const HSL hsl = color.hsl();
        EXPECT_TRUE(std::isfinite(hsl.s) && hsl.s >= 0 && hsl.s <= 100) << hsl.s;
        // A saturation written as infinity could not be read back, because the parser refuses
        // numbers that are not finite.
        const std::string written = ColorTool::format(color, ColorFormat::hsl, false);
        EXPECT_TRUE(ColorTool::parse(written).has_value()) << written;
    }
}

// White, black and greys read from wider spaces come a rounding error off
// their channels; every written form still reads them as white, black or a
// grey, while a difference a colour text can show is kept.
TEST(ColorToolFormat, WhiteBlackAndGreyFromOtherSpacesHaveNoHueOrSaturation) {
    struct Case {
        const char* text;
        const char* hex;
        const char* hsl;
        const char* hsb;
    };
    // The (255, 255, 254) row sets the limit for what may be treated as white. One byte step is a
    // real difference and keeps its hue of 60. Its HSL saturation is (1 / 255) / (1 / 255) = 100
    // %, though lightness rounds to 100 %, while its HSB saturation is 0.4 % and prints as 0%.
    // Differences from a matrix conversion are far smaller and must vanish.
    const Case cases[] = {
        {"color(display-p3 1 1 1)", "#ffffff", "hsl(0, 0%, 100%)", "hsb(0, 0%, 100%)"},
        {"color(srgb-linear 1 1 3)", "#ffffff", "hsl(0, 0%, 100%)", "hsb(0, 0%, 100%)"},
        {"color(srgb-linear 1 1 1)", "#ffffff", "hsl(0, 0%, 100%)", "hsb(0, 0%, 100%)"},
        {"color(display-p3 1 1 1 / 0.5)", "#ffffff80", "hsla(0, 0%, 100%, 0.5)", "hsba(0, 0%, 100%, 0.5)"},
        {"color(display-p3 0 0 0)", "#000000", "hsl(0, 0%, 0%)", "hsb(0, 0%, 0%)"},
        {"color(display-p3 0.6 0.6 0.6)", "#999999", "hsl(0, 0%, 60%)", "hsb(0, 0%, 60%)"},
        {"color(display-p3 0.2 0.2 0.2)", "#333333", "hsl(0, 0%, 20%)", "hsb(0, 0%, 20%)"},
        {"rgb(255, 255, 254)", "#fffffe", "hsl(60, 100%, 100%)", "hsb(60, 0%, 100%)"},
        {"color(display-p3 1 0 0)", "#ff0000", "hsl(0, 100%, 50%)", "hsb(0, 100%, 100%)"},
    };
    for (const Case& c : cases) {
        const RGBAColor color = ColorTool::parse(c.text).value();
        EXPECT_EQ(ColorTool::format(color, ColorFormat::hex, false), c.hex) << c.text;
        EXPECT_EQ(ColorTool::format(color, ColorFormat::hsl, false), c.hsl) << c.text;
        EXPECT_EQ(ColorTool::format(color, ColorFormat::hsb, false), c.hsb) << c.text;
    }
}

TEST(ColorToolFormat, CopesWithCallerSetFields) {
    RGBAColor odd;
    odd.red = nan;
    odd.green = inf;
    odd.blue = -3;
    odd.alpha = nan;
    // Walks the table, so a format added there is covered without a change here.
    for (const auto& row : colorFormatTable) EXPECT_FALSE(ColorTool::format(odd, row.value, false).empty());
    // NaN red gives 00, infinite green ff, negative blue 00 and NaN alpha 00. As alpha is not 255,
    // its byte is written too.
    EXPECT_EQ(ColorTool::format(odd, ColorFormat::hex, false), "#00ff0000");
}

TEST(ColorFormat, RawValues) {
    EXPECT_EQ(rawValue(ColorFormat::swiftUI), "SwiftUI");
    EXPECT_EQ(colorFormatFromRawValue("NSColor"), ColorFormat::nsColor);
    EXPECT_EQ(colorFormatFromRawValue("hex"), std::nullopt);
    EXPECT_EQ(colorFormatTable.size(), 6u);
}

TEST(CSSNamedColors, TableHoldsTheCSSColor4Names) {
    const auto& names = ColorTool::cssNamedColors();
    EXPECT_EQ(names.size(), 148u);
    const std::tuple<std::string_view, std::string_view> samples[] = {
        {"aliceblue", "f0f8ff"},    {"rebeccapurple", "663399"}, {"yellowgreen", "9acd32"},
        {"grey", "808080"},         {"gray", "808080"},          {"lightgoldenrodyellow", "fafad2"},
        {"green", "008000"},        {"lime", "00ff00"},          {"maroon", "800000"},
        {"darkslategrey", "2f4f4f"}, {"navajowhite", "ffdead"},  {"mediumpurple", "9370db"},
    };
    for (const auto& [name, hex] : samples) {
        // Checked first so that at() is not asked for a missing key.
        ASSERT_TRUE(names.contains(name)) << name;
        EXPECT_EQ(names.at(name), hex) << name;
    }
    // "transparent" needs an alpha, which six hex digits cannot carry; ColorTool::parse refuses
    // the word as well.
    EXPECT_FALSE(names.contains("transparent"));
    for (const auto& [name, hex] : names) {
        EXPECT_EQ(hex.size(), 6u) << name;
        EXPECT_TRUE(ColorTool::parseHex(hex)) << name;
        // Lower case is part of the contract: the reverse table is looked up with keys such as
        // "00ffff", so an upper-case digit would make a key that such a lookup misses.
        EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string_view::npos) << name;
        EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string_view::npos) << name;
    }
    // Every grey has both spellings with one value.
    std::size_t greys = 0;
    for (const auto& [name, hex] : names) {
        const std::size_t at = name.find("grey");
        if (at == std::string_view::npos) continue;
        ++greys;
        // The key is copied because it must be changed; both spellings have four letters, so
        // "darkslategrey" becomes "darkslategray" with the rest untouched.
        std::string gray(name);
        gray.replace(at, 4, "gray");
        ASSERT_TRUE(names.contains(gray)) << name;
        EXPECT_EQ(names.at(gray), hex);
    }
    // Without this count the loop would also pass on a table that had no "grey" names at all.
    EXPECT_EQ(greys, 7u);
}

TEST(CSSNamedColors, ReverseTableTakesTheAlphabeticallyFirstName) {
    const auto& byHex = ColorTool::cssNamesByHex();
    EXPECT_EQ(byHex.at("00ffff"), "aqua");
    EXPECT_EQ(byHex.at("ff00ff"), "fuchsia");
    EXPECT_EQ(byHex.at("808080"), "gray");
    EXPECT_EQ(byHex.at("2f4f4f"), "darkslategray");
    EXPECT_EQ(byHex.at("d3d3d3"), "lightgray");
    // 148 names, 9 values with two names (aqua/cyan, fuchsia/magenta, 7 greys).
    EXPECT_EQ(byHex.size(), 139u);
    // Each reverse entry must lead back to its own value, so the table cannot hold a name that
    // belongs to another colour.
    for (const auto& [hex, name] : byHex) EXPECT_EQ(ColorTool::cssNamedColors().at(name), hex);
}

TEST(ColorToolCSSName, NamesOnlyOpaqueColoursThatMatchExactly) {
    // Cyan has two names, and the answer comes out as the one that is first in the alphabet.
    EXPECT_EQ(ColorTool::cssName(RGBAColor(0, 1, 1, 1)), "aqua");
    EXPECT_EQ(ColorTool::cssName(ColorTool::parseHex("#808080").value()), "gray");
    EXPECT_EQ(ColorTool::cssName(ColorTool::parseHex("#663399").value()), "rebeccapurple");
    EXPECT_EQ(ColorTool::cssName(RGBAColor(1, 0, 0, 0.5)), std::nullopt);
    // The opacity test uses the alpha byte, so 0.999 still counts as opaque and keeps its name,
    // while 0.5 above has none.
    EXPECT_EQ(ColorTool::cssName(RGBAColor(1, 0, 0, 0.999)), "red");
    EXPECT_EQ(ColorTool::cssName(ColorTool::parseHex("#336699").value()), std::nullopt);
    // One byte step away from red is already unnamed; there is no search for the nearest name.
    EXPECT_EQ(ColorTool::cssName(ColorTool::parseHex("#fe0000").value()), std::nullopt);
}

}  // namespace
}  // namespace tinkerdesk
