/*
 * Checks how a gradient is written as CSS and Tailwind text, how pasted text is read back, and how
 * its stops are prepared for drawing. Stops in a gradient hold percentages, while renderStops
 * gives positions from 0 to 1, the scale on which colorAt is tested too. Angles are CSS degrees,
 * with 0 pointing up and 90 to the right, and are brought into one turn on writing and reading.
 * The presets tie writers and parser together by being written and read back.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TinkerdeskKit/CSS/CSSGradientBuilder.h"

namespace tinkerdesk {
namespace {

using CSSGradientBuilder::UnitPoint;

// The unnamed namespace lets this share its name and signature with the helper of the shadow
// tests, even when both are linked into one program.
std::string parseError(std::string_view text) {
    const auto result = CSSGradientBuilder::parse(text);
    return result ? "(no error)" : result.error().message;
}

// The gradient read from the text; a failure fails the test.
CSSGradient parsed(std::string_view text) {
    auto result = CSSGradientBuilder::parse(text);
    EXPECT_TRUE(result) << text << ": " << (result ? "" : result.error().message);
    // The fallback has no stops, so comparisons in the calling test fail as well.
    return result ? *std::move(result) : CSSGradient{};
}

RGBAColor red() { return RGBAColor(1, 0, 0); }
RGBAColor blue() { return RGBAColor(0, 0, 1); }

// Drops the colours, so that spacing cases can be written as bare lists of numbers.
std::vector<double> positions(const CSSGradient& g) {
    std::vector<double> out;
    for (const auto& s : g.stops) out.push_back(s.position);
    return out;
}

TEST(CSSGradientModel, KindsAndDefault) {
    EXPECT_EQ(title(CSSGradientKind::conic), "Conic");
    // Raw values are matched by case: the capitalised form belongs to titles and finds no kind.
    EXPECT_EQ(cssGradientKindFromRawValue("Radial"), std::nullopt);
    EXPECT_EQ(cssGradientShapeFromRawValue("circle"), CSSGradientShape::circle);
    EXPECT_EQ(CSSGradientBuilder::value(CSSGradient::defaultGradient()), "linear-gradient(90deg, #3B82F6 0%, #8B5CF6 100%)");
    EXPECT_EQ(CSSGradientBuilder::presets().front().gradient, CSSGradient::defaultGradient());
}

TEST(CSSGradientWriters, FirstArgumentsStopsAndForms) {
    CSSGradient g;
    // Stored out of order, with two stops at 20. The writer sorts by position and keeps equal ones
    // in their stored order, so blue stays ahead of the translucent black; swapping them would
    // change the hard edge.
    g.stops = {{red(), 80}, {blue(), 20}, {RGBAColor(0, 0, 0, 0.5), 20}};
    // Written as 270, since -90 + 360 = 270. Likewise 450 below becomes 90, and 360 becomes 0.
    g.angle = -90;
    EXPECT_EQ(CSSGradientBuilder::value(g),
              "linear-gradient(270deg, #0000FF 20%, rgba(0, 0, 0, 0.5) 20%, #FF0000 80%)");
    g.angle = 450;
    g.kind = CSSGradientKind::conic;
    g.centerX = 25;
    // The first 33 characters end after the x of the centre, so this checks the wrapped angle and
    // x without the rest.
    EXPECT_EQ(CSSGradientBuilder::value(g).substr(0, 33), "conic-gradient(from 90deg at 25% ");
    g.angle = 360;
    EXPECT_NE(CSSGradientBuilder::value(g).find("from 0deg"), std::string::npos);
    g.kind = CSSGradientKind::radial;
    g.shape = CSSGradientShape::circle;
    g.centerY = 30;
    g.repeating = true;
    // Keeps the first stored stop, which is still red at 80: the writer sorted for its output and
    // left the gradient's own order alone.
    g.stops.resize(1);
    EXPECT_EQ(CSSGradientBuilder::value(g), "repeating-radial-gradient(circle at 25% 30%, #FF0000 80%)");
    CSSGradient empty;
    EXPECT_EQ(CSSGradientBuilder::value(empty), "linear-gradient(90deg)");
    // The flag asks for a solid colour line ahead of the gradient. With no stops there is no
    // colour to take, so that line is left out; the default gradient below gets one in its first
    // stop's colour.
    EXPECT_EQ(CSSGradientBuilder::css(empty, true), "background: linear-gradient(90deg);");
    EXPECT_EQ(CSSGradientBuilder::css(CSSGradient::defaultGradient(), true),
              "background: #3B82F6;\nbackground: linear-gradient(90deg, #3B82F6 0%, #8B5CF6 100%);");
    EXPECT_EQ(CSSGradientBuilder::tailwind(CSSGradient::defaultGradient()),
              "bg-[linear-gradient(90deg,#3B82F6_0%,#8B5CF6_100%)]");
}

TEST(CSSGradientRender, ClampsPlainAndUnrollsRepeating) {
    EXPECT_TRUE(CSSGradientBuilder::renderStops(CSSGradient{}).empty());
    CSSGradient plain;
    // Positions outside the line are pulled to its ends: -20 becomes 0 and 150 becomes 1.
    plain.stops = {{red(), -20}, {blue(), 150}};
    const auto clamped = CSSGradientBuilder::renderStops(plain);
    EXPECT_EQ(clamped[0].position, 0);
    EXPECT_EQ(clamped[1].position, 1);
    plain.repeating = true;
    // Both stops at 40 make a cycle of zero length, which no number of copies could spread over
    // the line, so the result stays at two stops.
    plain.stops = {{red(), 40}, {blue(), 40}};
    EXPECT_EQ(CSSGradientBuilder::renderStops(plain).size(), 2u);

    const CSSGradient stripes = CSSGradientBuilder::presets().back().gradient;
    const auto render = CSSGradientBuilder::renderStops(stripes);
    // Forty stops fit ten cycles of four, each cycle 0.1 long, with each of two colours held for
    // 0.05. That puts stop 1 at 0.05 and stop 38 at 0.95.
    ASSERT_EQ(render.size(), 40u);
    EXPECT_EQ(render.front(), (CSSGradientStop{RGBAColor::fromBytes(0xF3, 0xF4, 0xF6), 0}));
    EXPECT_EQ(render.back(), (CSSGradientStop{RGBAColor::fromBytes(0xD1, 0xD5, 0xDB), 1}));
    EXPECT_NEAR(render[1].position, 0.05, 1e-12);
    EXPECT_NEAR(render[38].position, 0.95, 1e-12);

    CSSGradient tiny;
    tiny.repeating = true;
    // A cycle of 0.01% would need 10,000 copies, or 20,000 stops, to fill the line. The number of
    // stops is bounded instead, and the last must still be blue.
    tiny.stops = {{red(), 0}, {blue(), 0.01}};
    const auto bounded = CSSGradientBuilder::renderStops(tiny);
    EXPECT_LE(bounded.size(), 204u);
    EXPECT_EQ(bounded.back().color, blue());
}

TEST(CSSGradientColorAt, InterpolatesStraightOnChannels) {
    // Two stops share 0.4, which makes a hard edge from white to black.
    const std::vector<CSSGradientStop> stops{{red(), 0.2}, {RGBAColor(1, 1, 1), 0.4}, {RGBAColor(0, 0, 0), 0.4}};
    // Halfway from 0.2 to 0.4, so green and blue are halfway from 0 to 1, while red is 1 at both
    // ends.
    const RGBAColor mix = CSSGradientBuilder::colorAt(0.3, stops);
    EXPECT_EQ(mix.red, 1);
    EXPECT_NEAR(mix.green, 0.5, 1e-12);
    EXPECT_NEAR(mix.blue, 0.5, 1e-12);
    EXPECT_EQ(mix.alpha, 1);
    // Exactly on the edge the earlier stop wins; just past it the later one does. Outside the
    // stops the nearest end colour holds, and no stops at all give transparent black.
    EXPECT_EQ(CSSGradientBuilder::colorAt(0.4, stops), RGBAColor(1, 1, 1));
    EXPECT_EQ(CSSGradientBuilder::colorAt(0.45, stops), RGBAColor(0, 0, 0));
    EXPECT_EQ(CSSGradientBuilder::colorAt(0.1, stops), red());
    EXPECT_EQ(CSSGradientBuilder::colorAt(0.5, {}), RGBAColor(0, 0, 0, 0));
}

TEST(CSSGradientLine, EndsOnTheBox) {
    // Points are fractions of the box with y growing downwards, so an angle of 0 runs from the
    // bottom, y 1, to the top, y 0.
    auto p = CSSGradientBuilder::linearUnitPoints(0, 200, 100);
    EXPECT_NEAR(p.start.x, 0.5, 1e-12);
    EXPECT_NEAR(p.start.y, 1, 1e-12);
    EXPECT_NEAR(p.end.y, 0, 1e-12);
    // The line is now as long as the width, 200: it reaches 100 to each side of the centre, which
    // is 0.5 of the width, hence x from 0 to 1.
    p = CSSGradientBuilder::linearUnitPoints(90, 200, 100);
    EXPECT_NEAR(p.start.x, 0, 1e-12);
    EXPECT_NEAR(p.end.x, 1, 1e-12);
    EXPECT_NEAR(p.end.y, 0.5, 1e-12);
}

TEST(CSSGradientPresets, NamesAndRoundTrips) {
    const char* names[] = {"Indigo Dawn", "Sunset", "Ocean",     "Mint",        "Peach",  "Graphite",
                           "Aurora",      "Golden Hour", "Spotlight", "Color Wheel", "Stripes"};
    const auto& presets = CSSGradientBuilder::presets();
    // ASSERT, because the loop below indexes names by the number of presets.
    ASSERT_EQ(presets.size(), 11u);
    for (std::size_t i = 0; i < presets.size(); ++i) EXPECT_EQ(presets[i].name, names[i]);
    EXPECT_EQ(positions(presets[1].gradient), (std::vector<double>{0, 50, 100}));
    // Sixths of 100, kept to two decimals. The parser rounds positions the same way, so these
    // values come back exactly equal.
    EXPECT_EQ(positions(presets[9].gradient), (std::vector<double>{0, 16.67, 33.33, 50, 66.67, 83.33, 100}));
    for (const auto& p : presets) {
        // A radial gradient writes no angle, so it reads back with the
        // parser's start angle; everything written comes back.
        CSSGradient expected = p.gradient;
        if (expected.kind == CSSGradientKind::radial) expected.angle = 0;
        // Written with the solid colour line in front, so the parser also has to pass over a
        // background without a gradient.
        EXPECT_EQ(parsed(CSSGradientBuilder::css(p.gradient, true)), expected) << p.name;
        EXPECT_EQ(parsed(CSSGradientBuilder::tailwind(p.gradient)), expected) << p.name;
    }
}

TEST(CSSGradientParse, ConfigurationForms) {
    const CSSGradient simple = parsed("linear-gradient(red, blue)");
    // With no direction given the gradient runs from top to bottom, which is 180.
    EXPECT_EQ(simple.angle, 180);
    EXPECT_EQ(simple.stops, (std::vector<CSSGradientStop>{{red(), 0}, {blue(), 100}}));
    // The function name is matched in any case, and a space before the parenthesis is accepted.
    const CSSGradient upper = parsed("background-image: LINEAR-GRADIENT (to top right, #f00, #00f);");
    EXPECT_EQ(upper.angle, 45);
    // A quarter turn is 0.25 * 360 = 90, and 100grad is 100 * 0.9 = 90. Corners are fixed
    // multiples of 45 and take their words in either order. A bare 0 needs no unit.
    const std::pair<std::string, double> angles[] = {
        {"linear-gradient(0.25turn, red, blue)", 90}, {"linear-gradient(-90deg, red, blue)", 270},
        {"linear-gradient(100grad, red, blue)", 90},  {"linear-gradient(to left top, red, blue)", 315},
        {"linear-gradient(0, red, blue)", 0},          {"linear-gradient(to top top, red, blue)", 0},
        {"linear-gradient(3.141592653589793rad, red, blue)", 180},          {"conic-gradient(from 90deg at 25% 75%, red, blue)", 90},
    };
    // Compared with a small tolerance, since converting from radians need not give exactly 180.
    for (const auto& [text, angle] : angles) EXPECT_DOUBLE_EQ(parsed(text).angle, angle) << text;

    // A single value sets its own axis and leaves the other at 50. Explicit sizes and size
    // keywords are accepted and leave the shape an ellipse.
    const std::tuple<std::string, CSSGradientShape, double, double> radial[] = {
        {"radial-gradient(circle at top left, red, blue)", CSSGradientShape::circle, 0, 0},
        {"radial-gradient(100px 50px, red, blue)", CSSGradientShape::ellipse, 50, 50},
        {"radial-gradient(closest-side, red, blue)", CSSGradientShape::ellipse, 50, 50},
        {"radial-gradient(at center left, red, blue)", CSSGradientShape::ellipse, 0, 50},
        {"radial-gradient(at 25%, red, blue)", CSSGradientShape::ellipse, 25, 50},
        {"radial-gradient(at 10% 90%, red, blue)", CSSGradientShape::ellipse, 10, 90},
        {"radial-gradient(at bottom, red, blue)", CSSGradientShape::ellipse, 50, 100},
        {"conic-gradient(at right 10%, red, blue)", CSSGradientShape::ellipse, 100, 10},
    };
    for (const auto& [text, shape, x, y] : radial) {
        const CSSGradient g = parsed(text);
        EXPECT_EQ(g.shape, shape) << text;
        EXPECT_EQ(std::pair(g.centerX, g.centerY), std::pair(x, y)) << text;
    }
    EXPECT_TRUE(parsed("repeating-linear-gradient(red 0 5%, blue 5% 10%)").repeating);
}

TEST(CSSGradientParse, StopPositionsFillLikeCSS) {
    // The first and last stops default to 0 and 100, and gaps are spread evenly: between 0 and 90
    // green gets 45. A position below an earlier one is raised to it, so 20 then 10 gives 20 and
    // 20. Nothing is cut at 100. A bare percentage between commas adds no stop, while a colour
    // with two positions becomes two stops.
    const std::pair<std::string, std::vector<double>> cases[] = {
        {"red 20%, blue 10%", {20, 20}},          {"red, green, blue", {0, 50, 100}},
        {"red 0%, green, blue 90%", {0, 45, 90}}, {"red 120%, blue", {120, 120}},
        {"red, 30%, blue", {0, 100}},             {"#F3F4F6 0 5%, blue", {0, 5, 100}},
        {"red 0% 50%", {0, 50}},                  {"red, green, blue, white", {0, 33.33, 66.67, 100}},
        {"red 33.333%, blue", {33.33, 100}},
    };
    for (const auto& [stops, expected] : cases)
        EXPECT_EQ(positions(parsed("linear-gradient(" + stops + ")")), expected) << stops;
}

TEST(CSSGradientParse, Messages) {
    // An empty first argument makes the whole gradient count as empty, while a later one is an
    // empty stop. Only zero may go without a unit, so "45" is tried as a colour.
    const std::pair<std::string, std::string> cases[] = {
        {" /* */ ", "Paste a CSS gradient, e.g. linear-gradient(90deg, red, blue)."},
        {"background: red", "No linear-, radial- or conic-gradient() found."},
        {"linear-gradient(90deg, red, blue", "Missing \u201C)\u201D to close linear-gradient()."},
        {"linear-gradient(, red, blue)", "linear-gradient() is empty."},
        {"REPEATING-CONIC-GRADIENT()", "repeating-conic-gradient() is empty."},
        {"linear-gradient(to middle, red, blue)", "Unknown direction \u201Cto middle\u201D."},
        {"linear-gradient(to, red, blue)", "Unknown direction \u201Cto\u201D."},
        {"linear-gradient(45, red, blue)", "\u201C45\u201D is not a colour."},
        {"conic-gradient(from red, red, blue)", "Expected an angle after \u201Cfrom\u201D in \u201Cfrom red\u201D."},
        {"radial-gradient(circle at, red, blue)", "Expected a position after \u201Cat\u201D."},
        {"radial-gradient(at middle, red, blue)",
         "Unsupported position \u201Cmiddle\u201D (use %, left/center/right or top/bottom)."},
        {"radial-gradient(at left left, red, blue)",
         "Unsupported position \u201Cleft left\u201D (use %, left/center/right or top/bottom)."},
        {"linear-gradient(90deg, , blue)", "Empty colour stop (two commas in a row?)."},
        {"linear-gradient(red 10px, blue)",
         "Stop positions in px aren\u2019t supported \u2014 use % (\u201Cred 10px\u201D)."},
        {"linear-gradient(90deg, red)", "A gradient needs at least two colour stops."},
    };
    for (const auto& [text, message] : cases) EXPECT_EQ(parseError(text), message) << text;
    const std::string head = "linear-gradient(red, blue)";
    // Trailing spaces keep the gradient valid, so size alone decides: exactly 200,000 characters
    // pass and one more is refused.
    EXPECT_EQ(parseError(head + std::string(200000 - head.size(), ' ')), "(no error)");
    EXPECT_EQ(parseError(head + std::string(200001 - head.size(), ' ')),
              "Input is 0.2 MB \u2014 paste a single rule or declaration (up to 200 KB).");
}

}  // namespace
}  // namespace tinkerdesk
