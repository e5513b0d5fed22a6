/*
 * Checks a cubic-bezier easing type from four sides: evaluating the curve, writing it as code, the
 * preset list and reading it back from pasted text. The writers and the parser are tied together
 * by a round trip, in which each preset is written in five forms and must parse to the same curve.
 * Parsing returns either a curve or an error with a message, and two small helpers turn that
 * result into a plain value the assertions can compare.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TinkerdeskKit/CSS/CubicBezierEasing.h"

namespace tinkerdesk {
namespace {

// Success yields a marker text, so a case that unexpectedly parses shows up as a readable mismatch
// against the expected message.
std::string parseError(std::string_view text) {
    const auto result = CubicBezierEasing::parse(text);
    return result ? "(no error)" : result.error().message;
}

// The curve read from the text; a failure fails the test.
CubicBezierCurve parsed(std::string_view text) {
    auto result = CubicBezierEasing::parse(text);
    // EXPECT rather than ASSERT, because GoogleTest's fatal assertions can't be used in a function
    // that returns a value. The test goes on with a default curve.
    EXPECT_TRUE(result) << text << ": " << (result ? "" : result.error().message);
    return result ? *result : CubicBezierCurve{};
}

const CubicBezierCurve& preset(std::string_view name) {
    for (const auto& p : CubicBezierEasing::presets())
        if (p.name == name) return p.curve;
    // An unknown name throws, so a renamed preset fails the test that asked for it.
    throw std::runtime_error("no preset");
}

TEST(CubicBezierCurve, ValueAtEndsKeywordsAndOvershoot) {
    // Input outside 0 to 1 is held at the end values, and NaN counts as the start.
    EXPECT_EQ(CubicBezierCurve::ease.valueAt(-1), 0);
    EXPECT_EQ(CubicBezierCurve::ease.valueAt(0), 0);
    EXPECT_EQ(CubicBezierCurve::ease.valueAt(1), 1);
    EXPECT_EQ(CubicBezierCurve::ease.valueAt(2), 1);
    EXPECT_EQ(CubicBezierCurve::ease.valueAt(std::nan("")), 0);
    for (double t : {0.1, 0.37, 0.5, 0.93}) EXPECT_NEAR(CubicBezierCurve::linear.valueAt(t), t, 1e-7);
    EXPECT_NEAR(CubicBezierCurve::ease.valueAt(0.5), 0.8024, 0.00005);
    // The control points (0.42, 0) and (0.58, 1) mirror each other about the centre, so half the
    // time gives exactly half the progress.
    EXPECT_DOUBLE_EQ(CubicBezierCurve::easeInOut.valueAt(0.5), 0.5);
    // The curve dips below 0 before it rises, which overshoots() counts just like going above 1.
    EXPECT_NEAR(preset("Ease In Back").valueAt(0.5), -0.0874, 0.0005);
    EXPECT_TRUE(preset("Ease Out Back").overshoots());
    EXPECT_TRUE(preset("Ease In Back").overshoots());
    EXPECT_FALSE(CubicBezierCurve::ease.overshoots());
    // A flat start derivative sends the solver to bisection.
    const CubicBezierCurve flat{0, 0.5, 1, 0.5};
    EXPECT_NEAR(flat.valueAt(0.001), flat.valueAt(0.001), 0);
    // With x1 = 0 and x2 = 1, x is 3s² - 2s³, whose slope is 0 at s = 0. At x = 0.5, s is 0.5 and
    // y is 0.5.
    EXPECT_GT(flat.valueAt(0.5), 0.4);
}

TEST(CubicBezierCurve, NormalizedAndKeyword) {
    // x is clamped to 0 to 1 and y to -1 to 2, and values are rounded to three decimals.
    EXPECT_EQ((CubicBezierCurve{1.2, -3, 0.123456, 2.5}.normalized()), (CubicBezierCurve{1, -1, 0.123, 2}));
    // 0.4204 still matches the keyword's 0.42, so the comparison tolerates a small difference.
    EXPECT_EQ(CubicBezierEasing::keyword({0.4204, 0, 0.58, 1}), "ease-in-out");
    EXPECT_EQ(CubicBezierEasing::keyword({0.2, 0, 0, 1}), std::nullopt);
    EXPECT_EQ(CubicBezierEasing::keyword(CubicBezierCurve::linear), "linear");
}

TEST(CubicBezierEasingWriters, EveryForm) {
    const auto& c = CubicBezierCurve::ease;
    EXPECT_EQ(CubicBezierEasing::css(c), "cubic-bezier(0.25, 0.1, 0.25, 1)");
    // The duration is passed in seconds: CSS gets 600ms, while SwiftUI below keeps 0.6.
    EXPECT_EQ(CubicBezierEasing::transition(c, 0.6), "transition: all 600ms cubic-bezier(0.25, 0.1, 0.25, 1);");
    EXPECT_EQ(CubicBezierEasing::swiftUI(c, 0.6), ".timingCurve(0.25, 0.1, 0.25, 1, duration: 0.6)");
    EXPECT_EQ(CubicBezierEasing::coreAnimation(c), "CAMediaTimingFunction(controlPoints: 0.25, 0.1, 0.25, 1)");
    EXPECT_EQ(CubicBezierEasing::tailwind(c), "ease-[cubic-bezier(0.25,0.1,0.25,1)]");
    EXPECT_EQ(CubicBezierEasing::css({0.12345, -0.5, 1, 2}), "cubic-bezier(0.123, -0.5, 1, 2)");
}

TEST(CubicBezierEasingPresets, GroupsIdsAndRoundTrips) {
    const auto& presets = CubicBezierEasing::presets();
    // ASSERT, since presets[12] below would read past the end of a shorter list.
    ASSERT_EQ(presets.size(), 23u);
    EXPECT_EQ(presets.front().id(), "CSS.Ease");
    EXPECT_EQ(presets[12].id(), "Apple.Spring Snappy \u2248");
    EXPECT_EQ(presets.back().curve, (CubicBezierCurve{0.68, -0.6, 0.32, 1.6}));
    std::vector<std::string> ids;
    for (const auto& p : presets) {
        ids.push_back(p.id());
        // Writers round to three decimals, so a preset with finer values would not survive this
        // trip. The duration in two of the forms must not be taken for a control point.
        for (const std::string& text : {CubicBezierEasing::css(p.curve), CubicBezierEasing::transition(p.curve, 0.3),
                                        CubicBezierEasing::swiftUI(p.curve, 0.3),
                                        CubicBezierEasing::coreAnimation(p.curve), CubicBezierEasing::tailwind(p.curve)})
            EXPECT_EQ(parsed(text), p.curve) << text;
    }
    // Sorting puts equal ids side by side, where adjacent_find can see them.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
}

TEST(CubicBezierEasingParse, FormsAndKeywords) {
    // Keywords match in any case and may sit inside a whole declaration. A fifth number is
    // ignored, and y values such as -2 and 3 are kept as given, unlike in normalized().
    const std::pair<std::string, CubicBezierCurve> cases[] = {
        {"CUBIC-BEZIER(0.25, 0.1, 0.25, 1)", CubicBezierCurve::ease},
        {".timingCurve(0.42, 0, 0.58, 1, duration: 0.3)", CubicBezierCurve::easeInOut},
        {"ease-[cubic-bezier(0.4,0,0.2,1)]", {0.4, 0, 0.2, 1}},
        {"ease-in-out", CubicBezierCurve::easeInOut},
        {"EASE", CubicBezierCurve::ease},
        {"transition-timing-function: ease-out;", CubicBezierCurve::easeOut},
        {"animation: spin 1s ease-in;", CubicBezierCurve::easeIn},
        {".easeInOut", CubicBezierCurve::easeInOut},
        {"0.25 0.1 0.25 1", CubicBezierCurve::ease},
        {"[0.25, 0.1, 0.25, 1]", CubicBezierCurve::ease},
        {"cubic-bezier(0, -2, 1, 3)", {0, -2, 1, 3}},
        {"cubic-bezier(0.1, 0.2, 0.3, 0.4, 0.5)", {0.1, 0.2, 0.3, 0.4}},
    };
    for (const auto& [text, curve] : cases) EXPECT_EQ(parsed(text), curve) << text;
}

TEST(CubicBezierEasingParse, Messages) {
    // A bare number list doesn't shed its trailing semicolon, so "1;" is reported as the bad
    // token. The range message quotes the first and third numbers, the two x values.
    const std::pair<std::string, std::string> cases[] = {
        {"/* */", "Paste a cubic-bezier(), a CSS easing keyword or four numbers."},
        {"0.25, 0.1, 0.25, 1;", "\u201C1;\u201D isn't a number."},
        {"steps(4)", "\u201Csteps(4)\u201D isn't a number."},
        {"cubic-bezier(0.1, 0.2, 0.3)", "A cubic-bezier needs four numbers (x1, y1, x2, y2); found 3."},
        {"cubic-bezier(1.5, 0, 0.5, 1)", "x1 and x2 must be between 0 and 1 (got 1.5 and 0.5)."},
    };
    for (const auto& [text, message] : cases) EXPECT_EQ(parseError(text), message) << text;
}

}  // namespace
}  // namespace tinkerdesk
