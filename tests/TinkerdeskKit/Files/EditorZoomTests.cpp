/*
 * Checks the zoom steps and the size range of the editor with tables of sizes, comparing the
 * results exactly.
 */
#include "TinkerdeskKit/Files/EditorZoom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace tinkerdesk {
namespace {

TEST(EditorZoom, StepsUpAndDown) {
    struct Case {
        double size;
        double bigger;
        double smaller;
    };
    // A size between two steps moves to the neighbour on that side: 15 gives 16 or 14. Outside the
    // range both directions lead to the nearest end, so even smaller takes 5 up to 9.
    const std::vector<Case> cases = {
        {12, 13, 11},
        {12.5, 13, 12},
        {11.995, 13, 11},  // within 0.01 of a step counts as that step
        {12.005, 13, 11},
        {14, 16, 13},
        {15, 16, 14},
        {16, 18, 14},
        {9, 10, 9},
        {24, 24, 22},
        {30, 24, 24},
        {5, 9, 9},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EditorZoom::bigger(c.size), c.bigger) << c.size;
        EXPECT_EQ(EditorZoom::smaller(c.size), c.smaller) << c.size;
    }
}

TEST(EditorZoom, ClampsToTheRange) {
    // Infinity becomes 12 like NaN, not the upper end 24. 13.5 stays, as clamping does not round
    // to a step.
    const std::vector<std::pair<double, double>> cases = {
        {std::numeric_limits<double>::quiet_NaN(), 12},
        {std::numeric_limits<double>::infinity(), 12},
        {-std::numeric_limits<double>::infinity(), 12},
        {8, 9},
        {30, 24},
        {13.5, 13.5},
    };
    for (const auto& [size, clamped] : cases) EXPECT_EQ(EditorZoom::clamp(size), clamped) << size;
}

}  // namespace
}  // namespace tinkerdesk
