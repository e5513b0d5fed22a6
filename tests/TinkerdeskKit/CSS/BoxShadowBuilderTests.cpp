/*
 * Pins down the exact text each writer gives for a shadow, and the layers or the error message
 * that pasted text is read as. Written text is compared as whole strings, so a change in spacing,
 * rounding or colour form shows up here. The round-trip test joins the two halves by feeding
 * written text back to the parser. Malformed text is checked through its message, which counts
 * layers from 1.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TinkerdeskKit/CSS/BoxShadowBuilder.h"

namespace tinkerdesk {
namespace {

// Gives text in both cases, so input that parses against expectation shows up as "(no error)" in
// the comparison and error() is read only on a failed result.
std::string parseError(std::string_view text) {
    const auto result = BoxShadowBuilder::parse(text);
    return result ? "(no error)" : result.error().message;
}

// The shadow read from the text; a failure fails the test.
BoxShadow parsed(std::string_view text) {
    // Left non-const so that the return below can move the shadow out.
    auto result = BoxShadowBuilder::parse(text);
    // EXPECT rather than ASSERT, since ASSERT returns without a value and can't be used in a
    // function that returns one. The caller goes on with a shadow that has no layers.
    EXPECT_TRUE(result) << text << ": " << (result ? "" : result.error().message);
    return result ? *std::move(result) : BoxShadow{};
}

BoxShadowLayer layer(double x, double y, double blur, double spread, RGBAColor color, bool inset = false) {
    return {x, y, blur, spread, color, inset};
}

TEST(BoxShadowWriters, DefaultShadowInEveryForm) {
    const BoxShadow& shadow = BoxShadow::defaultShadow();
    // A zero length is written without a unit and a zero spread is left out, so the first layer
    // has three lengths and the second has four.
    EXPECT_EQ(BoxShadowBuilder::value(shadow), "0 1px 3px rgba(0, 0, 0, 0.1), 0 8px 24px -4px rgba(0, 0, 0, 0.12)");
    EXPECT_EQ(BoxShadowBuilder::css(shadow),
              "box-shadow:\n  0 1px 3px rgba(0, 0, 0, 0.1),\n  0 8px 24px -4px rgba(0, 0, 0, 0.12);");
    // Underscores stand in for the spaces between parts, while the spaces after commas are
    // dropped.
    EXPECT_EQ(BoxShadowBuilder::tailwind(shadow),
              "shadow-[0_1px_3px_rgba(0,0,0,0.1),0_8px_24px_-4px_rgba(0,0,0,0.12)]");
    // The radius is half the blur: 3 gives 1.5 and 24 gives 12. The spread of -4 has no place in
    // this form and is lost.
    EXPECT_EQ(BoxShadowBuilder::swiftUI(shadow),
              ".shadow(color: Color(red: 0, green: 0, blue: 0, opacity: 0.1), radius: 1.5, x: 0, y: 1)\n"
              ".shadow(color: Color(red: 0, green: 0, blue: 0, opacity: 0.12), radius: 12, x: 0, y: 8)");
}

TEST(BoxShadowWriters, EmptyInsetAndLengths) {
    const BoxShadow none;
    EXPECT_EQ(BoxShadowBuilder::value(none), "none");
    EXPECT_EQ(BoxShadowBuilder::css(none), "box-shadow: none;");
    EXPECT_EQ(BoxShadowBuilder::tailwind(none), "shadow-[none]");
    // A shadow with no layers and one with inset layers only both leave nothing to draw, and both
    // get this line.
    EXPECT_EQ(BoxShadowBuilder::swiftUI(none), "// SwiftUI .shadow can't draw inset shadows");
    EXPECT_EQ(BoxShadowBuilder::swiftUI(BoxShadow{{layer(0, 1, 2, 0, RGBAColor(), true)}}),
              "// SwiftUI .shadow can't draw inset shadows");
    // 0.004 rounds to 0 but isn't zero, so it keeps its unit, unlike the exact zero blur. An
    // opaque colour is written as hex.
    EXPECT_EQ(BoxShadowBuilder::layerValue(layer(0.004, -1.5, 0, 0, RGBAColor(1, 0, 0))), "0px -1.5px 0 #FF0000");
}

TEST(BoxShadowPresets, ValuesInOrder) {
    // Row i belongs to preset i, so reordering the presets fails the test as well as changing one.
    const char* expected[][2] = {
        {"Elevation 1 \u00B7 Hairline", "0 1px 2px rgba(0, 0, 0, 0.05)"},
        {"Elevation 2 \u00B7 Small", "0 1px 3px rgba(0, 0, 0, 0.1), 0 1px 2px -1px rgba(0, 0, 0, 0.1)"},
        {"Elevation 3 \u00B7 Medium", "0 4px 6px -1px rgba(0, 0, 0, 0.1), 0 2px 4px -2px rgba(0, 0, 0, 0.1)"},
        {"Elevation 4 \u00B7 Large", "0 10px 15px -3px rgba(0, 0, 0, 0.1), 0 4px 6px -4px rgba(0, 0, 0, 0.1)"},
        {"Elevation 5 \u00B7 Extra Large", "0 20px 25px -5px rgba(0, 0, 0, 0.1), 0 8px 10px -6px rgba(0, 0, 0, 0.1)"},
        {"Elevation 6 \u00B7 Floating", "0 25px 50px -12px rgba(0, 0, 0, 0.25)"},
        {"Soft Glow", "0 0 24px rgba(59, 130, 246, 0.45)"},
        {"Hard Offset", "6px 6px 0 #000000"},
        {"Inner", "inset 0 2px 4px rgba(0, 0, 0, 0.06)"},
        {"Pressed", "inset 0 1px 2px rgba(0, 0, 0, 0.12), 0 0 0 1px rgba(0, 0, 0, 0.08)"},
    };
    const auto& presets = BoxShadowBuilder::presets();
    // ASSERT, because the loop runs to presets.size() and an eleventh preset would index past the
    // table.
    ASSERT_EQ(presets.size(), 10u);
    for (std::size_t i = 0; i < presets.size(); ++i) {
        EXPECT_EQ(presets[i].name, expected[i][0]);
        EXPECT_EQ(BoxShadowBuilder::value(presets[i].shadow), expected[i][1]);
    }
    // The inset layer is skipped, and the outer one has no blur, so a single line with radius 0 is
    // left.
    EXPECT_EQ(BoxShadowBuilder::swiftUI(presets[9].shadow),
              ".shadow(color: Color(red: 0, green: 0, blue: 0, opacity: 0.08), radius: 0, x: 0, y: 0)");
}

TEST(BoxShadowParse, RoundTripsEveryPresetInEveryForm) {
    // The shadow without layers sends "none" through all three forms.
    std::vector<BoxShadow> shadows{BoxShadow::defaultShadow(), BoxShadow{}};
    for (const auto& p : BoxShadowBuilder::presets()) shadows.push_back(p.shadow);
    for (const auto& s : shadows) {
        // Fields are compared exactly, so a preset value finer than the writers' rounding would
        // not come back equal.
        EXPECT_EQ(parsed(BoxShadowBuilder::css(s)), s) << BoxShadowBuilder::value(s);
        EXPECT_EQ(parsed(BoxShadowBuilder::tailwind(s)), s) << BoxShadowBuilder::value(s);
        EXPECT_EQ(parsed(BoxShadowBuilder::value(s)), s) << BoxShadowBuilder::value(s);
    }
}

TEST(BoxShadowParse, Forms) {
    const BoxShadow one = parsed("box-shadow: 0 4px 12px rgba(0,0,0,.15);");
    ASSERT_EQ(one.layers.size(), 1u);
    EXPECT_EQ(one.layers[0], layer(0, 4, 12, 0, RGBAColor(0, 0, 0, 0.15)));
    EXPECT_EQ(BoxShadowBuilder::css(one), "box-shadow: 0 4px 12px rgba(0, 0, 0, 0.15);");
    EXPECT_EQ(parsed("shadow-[0_4px_12px_rgba(0,0,0,.15)]"), one);
    const BoxShadow red = parsed("0 4px 12px red");
    EXPECT_EQ(BoxShadowBuilder::layerValue(red.layers.at(0)), "0 4px 12px #FF0000");
    EXPECT_EQ(parsed("red 2px 2px"), parsed("2px 2px red"));
    // The last declaration wins and the prefixed property counts, so y is 2 and not 1.
    const BoxShadow last = parsed(".a { box-shadow: 0 1px red } .b { -webkit-box-shadow: 0 2px blue }");
    EXPECT_EQ(last.layers.at(0).y, 2);
    for (const char* none : {"box-shadow: none !important;", "NONE", "shadow-[none]"})
        EXPECT_TRUE(parsed(none).layers.empty()) << none;
    // Both units count as 16 pixels, so 0.5em is 8. Blur and spread left out are 0.
    EXPECT_EQ(parsed("1rem 0.5em").layers.at(0), layer(16, 8, 0, 0, RGBAColor()));
    EXPECT_EQ(parsed("inset 0 0 0 1px").layers.at(0), layer(0, 0, 0, 1, RGBAColor(), true));
    EXPECT_EQ(parsed("0 0 transparent").layers.at(0).color, RGBAColor(0, 0, 0, 0));
    EXPECT_EQ(parsed("1px 2px 3px -4px").layers.at(0).spread, -4);
    const BoxShadow sample = parsed(
        "box-shadow: 0 1px 3px rgba(0, 0, 0, 0.1), 0 8px 24px -4px rgba(0, 0, 0, 0.12);");
    EXPECT_EQ(sample, BoxShadow::defaultShadow());
}

TEST(BoxShadowParse, Messages) {
    // A trailing comma opens one more layer, which is why "0 1px red," complains about shadow 2.
    const std::pair<std::string, std::string> cases[] = {
        {"  /* x */ ", "Paste a box-shadow, e.g. 0 4px 12px rgba(0,0,0,.15)."},
        {"color: red", "No box-shadow declaration found."},
        {"box-shadow: ;", "Shadow 1 is empty."},
        {"0 1px red,", "Shadow 2 is empty."},
        {"1px", "Shadow 1 needs at least an x and a y offset."},
        {"1px 2px 3px 4px 5px", "Shadow 1 has more than four lengths."},
        {"1px 2px -3px", "Shadow 1: blur can't be negative."},
        {"0 1px red blue", "Shadow 1 has two colours."},
        {"0 1px foo", "Shadow 1: \u201Cfoo\u201D is not a length or colour."},
        {"0 1px 50%", "Shadow 1: \u201C50%\u201D is not a length or colour."},
    };
    for (const auto& [text, message] : cases) EXPECT_EQ(parseError(text), message) << text;
    // One character over the limit of 200,000, which rounds to 0.2 MB in the message.
    EXPECT_EQ(parseError(std::string(200001, 'x')),
              "Input is 0.2 MB \u2014 paste a single rule or declaration (up to 200 KB).");
    // One layer on its own is numbered as the caller says.
    const auto layer = BoxShadowBuilder::parseLayer("1px red blue", 3);
    ASSERT_FALSE(layer);
    // The text also lacks a y offset, but the second colour is what gets reported.
    EXPECT_EQ(layer.error().message, "Shadow 3 has two colours.");
    // value_or avoids reading a value from a failed result. The parentheses around the braced
    // layer keep its commas from splitting the macro's arguments.
    EXPECT_EQ(BoxShadowBuilder::parseLayer("inset 0 0 0 1px", 2).value_or(BoxShadowLayer{}),
              (BoxShadowLayer{0, 0, 0, 1, RGBAColor(), true}));
}

}  // namespace
}  // namespace tinkerdesk
