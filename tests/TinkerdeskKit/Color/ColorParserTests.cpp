/*
 * Checks how ColorTool turns typed text into a colour, and which text it turns away.
 * ColorTool::parse is the tolerant entry: it accepts hex, CSS names and functional notations with
 * loose spacing and letter case, and reports one error for everything else. parseFunctional
 * handles lower-case function text alone, and looksLikeColorLiteral answers the narrower question
 * of whether text is plainly written as a colour. Tables of text and expected result drive the
 * tests through expectParses, so a new notation is normally added as a row.
 */
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "TinkerdeskKit/Color/ColorTool.h"

namespace tinkerdesk {
namespace {

// Builds readable text for failure messages; four decimals are enough to tell a wrong channel from
// a rounding difference.
std::string show(const RGBAColor& c) {
    return "(" + decimalText(c.red, 4) + ", " + decimalText(c.green, 4) + ", " + decimalText(c.blue, 4) + ", " +
           decimalText(c.alpha, 4) + ")";
}

// The ASSERT leaves this helper only, not the test that called it, so the remaining rows still
// run. All four channels are judged in one expectation to give a single message with the whole
// colour, and a NaN channel fails because its comparison is false.
void expectParses(std::string_view text, const RGBAColor& expected, double tolerance = 1e-9) {
    const auto result = ColorTool::parse(text);
    ASSERT_TRUE(result.has_value()) << "'" << text << "' did not parse";
    const RGBAColor& c = *result;
    EXPECT_TRUE(std::abs(c.red - expected.red) <= tolerance && std::abs(c.green - expected.green) <= tolerance &&
                std::abs(c.blue - expected.blue) <= tolerance && std::abs(c.alpha - expected.alpha) <= tolerance)
        << "'" << text << "' gave " << show(c) << ", expected " << show(expected);
}

const RGBAColor red(1, 0, 0, 1);
const RGBAColor green(0, 1, 0, 1);
const RGBAColor halfRed(1, 0, 0, 0.5);

TEST(ColorToolParse, HexadecimalAndNames) {
    // Hex is tried on bare words too, so "bed" and "add" are colours, BB EE DD and AA DD DD.
    // Unlike parseHex, parse takes "0X" and surrounding white space. Names may contain spaces and
    // capitals, and the white space trimmed includes Unicode spaces.
    const std::tuple<std::string_view, RGBAColor> cases[] = {
        {"  #336699\n", RGBAColor(0.2, 0.4, 0.6, 1)},
        {"0X336699", RGBAColor(0.2, 0.4, 0.6, 1)},
        {"fff", RGBAColor(1, 1, 1, 1)},
        {"bed", RGBAColor::fromBytes(0xbb, 0xee, 0xdd, 1)},
        {"add", RGBAColor::fromBytes(0xaa, 0xdd, 0xdd, 1)},
        {"#ABCD", RGBAColor::fromBytes(0xaa, 0xbb, 0xcc, 0xdd / 255.0)},
        {"red", red},
        {"RED", red},
        {" Dark Slate Gray ", RGBAColor::fromBytes(0x2f, 0x4f, 0x4f, 1)},
        {"Light Goldenrod Yellow", RGBAColor::fromBytes(0xfa, 0xfa, 0xd2, 1)},
        {"LightGoldenrodYellow", RGBAColor::fromBytes(0xfa, 0xfa, 0xd2, 1)},
        {"\t rebeccapurple \r\n", RGBAColor(0.4, 0.2, 0.6, 1)},
        {"\xC2\xA0navy\xE2\x80\x83", RGBAColor::fromBytes(0, 0, 0x80, 1)},  // NBSP, EM SPACE
        {"BLAC\xE2\x84\xAA", RGBAColor(0, 0, 0, 1)},  // KELVIN SIGN lower-cases to "k"
    };
    for (const auto& [text, expected] : cases) expectParses(text, expected);
}

TEST(ColorToolParse, LegacyFunctions) {
    // Bare rgb numbers are on a 0 to 255 scale, percentages are parts of the whole, and alpha is a
    // fraction or a percentage. For hsl and hsb, a bare pair such as 1 and 0.5 means fractions,
    // while 50 and 40 mean percentages. With "100%, 0.5" the lightness is 0.5 %, so red is 0.005 *
    // (1 + 1) = 0.01. Commas, spaces and repeated commas all separate values.
    const std::tuple<std::string_view, RGBAColor> cases[] = {
        {"rgb(51, 102, 153)", RGBAColor(0.2, 0.4, 0.6, 1)},
        {"rgb(255, 0, 0, 0.5)", halfRed},
        {"rgba(255 0 0 / 50%)", halfRed},
        {"RGBA(100%, 0%, 0%, .5)", halfRed},
        {"rgba(255 0 0)", red},
        {"rgb(300, -20, 50%)", RGBAColor(1, 0, 0.5, 1)},
        {"rgb(255,0,0)", red},
        {"rgb(\t255 ,, 0\t0 )", red},
        {"rgb (255 0 0)", red},
        {"rgb(255 0 0 / 2)", red},
        {"rgb(255 0 0 /  25% )", RGBAColor(1, 0, 0, 0.25)},
        {"rgb(1e2%, 0, 0)", red},
        {"hsl(120 100% 50%)", green},
        {"hsl(120, 1, 0.5)", green},
        {"hsl(120deg 100% 50%)", green},
        {"hsl(210, 50%, 40%)", RGBAColor(0.2, 0.4, 0.6, 1)},
        {"hsl(210 50 40)", RGBAColor(0.2, 0.4, 0.6, 1)},
        {"hsl(210, 0.5, 0.4)", RGBAColor(0.2, 0.4, 0.6, 1)},
        {"hsla(120, 100%, 50%, 0.5)", RGBAColor(0, 1, 0, 0.5)},
        {"hsl(-240, 150%, 50%)", green},
        // Only one of the two ends in "%", so the bare 0.5 means 0.5 %.
        {"hsl(0, 100%, 0.5)", RGBAColor(0.01, 0, 0, 1)},
        // Both zero: nothing to scale, black.
        {"hsl(0, 0, 0)", RGBAColor(0, 0, 0, 1)},
        {"hsv(0, 100%, 100%)", red},
        {"hsb(240 100 100)", RGBAColor(0, 0, 1, 1)},
        {"hsba(0, 1, 1, 25%)", RGBAColor(1, 0, 0, 0.25)},
        {"hsva(120deg, 100%, 100%)", green},
    };
    for (const auto& [text, expected] : cases) expectParses(text, expected);
}

TEST(ColorToolParse, ModernFunctions) {
    // A percentage of chroma, or of the a and b axes, is taken from 0.4: 64.42 % gives 0.25768 and
    // 56.215 % gives 0.22486. A lightness of 62.796 without a sign is read as a percentage.
    const std::tuple<std::string_view, RGBAColor> cases[] = {
        {"color(display-p3 1 0 0)", red},
        {"color(srgb 120% 0 0)", red},
        {"color(srgb 0.2 0.4 0.6 / 0.5)", RGBAColor(0.2, 0.4, 0.6, 0.5)},
        {"color(srgb 20% 40% 60% / 50%)", RGBAColor(0.2, 0.4, 0.6, 0.5)},
        {"color(srgb-linear 1 0 0)", red},
        {"color(srgb-linear 0.5 0.5 0.5)", ColorSpaces::encodeSRGB(0.5, 0.5, 0.5, 1)},
        {"oklch(0.62796 0.25768 29.2339)", red},
        {"oklch(62.796% 0.25768 29.2339deg)", red},
        {"oklch(62.796 64.42% 29.2339)", red},
        {"oklab(0.62796 0.22486 0.12585)", red},
        {"oklab(62.796% 56.215% 31.4625%)", red},
        {"oklab(100% 0 0 / 0.25)", RGBAColor(1, 1, 1, 0.25)},
    };
    // The tolerance is wider than the default because the inputs are rounded to about five digits
    // and so only come close to pure red.
    for (const auto& [text, expected] : cases) expectParses(text, expected, 2e-4);

    // "70", "70%" and "0.7" are one lightness; "none" is a hue of 0.
    const RGBAColor seventy = ColorSpaces::oklch(0.7, 0.1, 200, 1);
    expectParses("oklch(70 0.1 200)", seventy);
    expectParses("oklch(70% 0.1 200)", seventy);
    expectParses("oklch(0.7 25% 200)", seventy);
    expectParses("oklch(0.5 0 none)", ColorSpaces::oklch(0.5, 0, 0, 1));
    expectParses("oklch(0.5 0.1 none / 0.5)", ColorSpaces::oklch(0.5, 0.1, 0, 0.5));
    // Zero chroma makes the hue irrelevant, so the three channels must agree apart from conversion
    // error.
    const auto grey = ColorTool::parse("oklch(0.5 0 none)").value();
    EXPECT_NEAR(grey.red, grey.green, 1e-6);
    EXPECT_NEAR(grey.green, grey.blue, 1e-6);
    // Far outside sRGB, clamped channel by channel.
    const auto vivid = ColorTool::parse("oklch(0.7 0.4 150)").value();
    EXPECT_TRUE(vivid.red >= 0 && vivid.red <= 1 && vivid.green >= 0 && vivid.green <= 1 && vivid.blue >= 0 &&
                vivid.blue <= 1);
}

TEST(ColorToolParse, RefusesWithOneMessage) {
    // Each row breaks one rule: a fourth value together with a slash, a missing or extra value,
    // text after the parenthesis, an unknown unit, function or colour space. oklch takes alpha
    // only after a slash, so its fourth bare value is refused where rgb accepts one. strtod reads
    // "inf" and "nan" and overflows on 1e999, so non-finite numbers have to be rejected as a
    // separate step.
    const std::string_view refused[] = {
        "", "   ", "\n\t", "#12345", "#ggg", "transparent", "notacolour", "reddish",
        "rgb(1 2 3 4 / 5)", "rgb(1, 2)", "rgb()", "rgb(1, 2, 3, 4, 5)", "rgb(1, 2, x)", "rgb(1, 2, 3",
        "rgb(1, 2, 3)x", "rgb(inf, 0, 0)", "rgb(nan, 0, 0)", "rgb(1e999, 0, 0)",
        "rgb(50%%, 0, 0)", "rgb(1, 2, 3 / )", "rgb(1, 2, 3 / 4 / 5)", "rgb(1,2,3,)x", "rgbx(1, 2, 3)",
        "hsl(120turn, 50%, 50%)", "hsl(120, 50%)", "hsv(a, b, c)", "cmyk(0, 0, 0, 0)", "(1, 2, 3)",
        "oklch(0.5 0.1)", "oklch(0.5 0.1 200 9)", "oklch(0.5 0.1 nothing)", "oklch(0.5 0.1 200 / x)",
        "oklab(0.5 0.1)", "color(rec2020 1 0 0)", "color(srgb 1 0)", "color(srgb 1 0 x)", "color(1 0 0)",
        "color()", "oklch()", "#\xEF\xBC\x91\xEF\xBC\x92\xEF\xBC\x93",
    };
    for (const std::string_view text : refused) {
        const auto result = ColorTool::parse(text);
        // The streamed text is evaluated only when the assertion fails, so *result is read only
        // when there is a value.
        ASSERT_FALSE(result.has_value()) << "'" << text << "' parsed as " << show(*result);
        EXPECT_EQ(result.error(), ColorParseError::unrecognized);
        EXPECT_EQ(description(result.error()), "Not a recognised colour.");
    }
}

TEST(ColorToolParseFunctional, ExpectsLowerCaseAndAClosingParenthesis) {
    EXPECT_TRUE(ColorTool::parseFunctional("rgb(1, 2, 3)"));
    // Lowering the case is the caller's job; parse accepts the same text in capitals.
    EXPECT_FALSE(ColorTool::parseFunctional("RGB(1, 2, 3)"));
    EXPECT_FALSE(ColorTool::parseFunctional("#fff"));
    EXPECT_FALSE(ColorTool::parseFunctional("red"));
    EXPECT_FALSE(ColorTool::parseFunctional("rgb("));
    EXPECT_FALSE(ColorTool::parseFunctional(")"));
    // White space before the name, and between the name and the parenthesis, is skipped.
    EXPECT_TRUE(ColorTool::parseFunctional(" \trgb\t (1 2 3)"));
    // Numbers are read as strtod reads them, so a leading "+" is accepted.
    EXPECT_TRUE(ColorTool::parseFunctional("rgb(+1, 2, 3)"));
}

TEST(ColorToolLooksLikeColorLiteral, AcceptsOnlyWrittenLiterals) {
    // Stricter than parse on purpose of the result: "abc", "336699" and "red" all parse, yet are
    // refused here because they could be ordinary words or numbers. Hex needs its "#", and the
    // parenthesis must follow the name directly, so "oklch (" is refused although parse accepts
    // "rgb (". The content must be valid as well, as "#12345" and the rec2020 row show.
    const std::tuple<std::string_view, bool> cases[] = {
        {"#abc", true},
        {"  #ABCDEF\n", true},
        {"#33669980", true},
        {"abc", false},
        {"336699", false},
        {"red", false},
        {"rgb(1,2,3)", true},
        {"RGB(1, 2, 3)", true},
        {"rgb 1 2 3", false},
        {"#xyz", false},
        {"#12345", false},
        {"hsl(120 100% 50%)", true},
        {"hsv(0, 100%, 100%)", true},
        {"oklch(0.7 0.1 200)", true},
        {"oklab(0.5 0 0)", true},
        {"color(display-p3 1 0 0)", true},
        {"color(rec2020 1 0 0)", false},
        {"oklch (0.7 0.1 200)", false},
        {"cmyk(0, 0, 0, 0)", false},
        {"", false},
        {"rgbx(1, 2, 3)", false},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ColorTool::looksLikeColorLiteral(text), expected) << text;

    // The limit is 64 characters after trimming.
    const std::string padded64 = "rgb(1, 2, 3" + std::string(64 - 12, ' ') + ")";
    ASSERT_EQ(padded64.size(), 64u);
    EXPECT_TRUE(ColorTool::looksLikeColorLiteral(padded64));
    // One more space gives 65 characters, and text that is otherwise valid is refused for its
    // length alone.
    const std::string padded65 = "rgb(1, 2, 3" + std::string(65 - 12, ' ') + ")";
    EXPECT_FALSE(ColorTool::looksLikeColorLiteral(padded65));
    // 1004 characters in all, but only four are left after trimming, so the length must be
    // measured on the trimmed text.
    EXPECT_TRUE(ColorTool::looksLikeColorLiteral(std::string(500, ' ') + "#abc" + std::string(500, '\n')));
    EXPECT_FALSE(ColorTool::looksLikeColorLiteral(std::string(1'000'000, 'a')));
}

}  // namespace
}  // namespace tinkerdesk
