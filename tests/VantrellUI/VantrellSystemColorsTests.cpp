// The system colour table: every colour has its own entry in table order,
// the hue palette keeps its twelve hues in their order without gray, and
// light and dark values are distinct where the desktop makes them so.

#include <gtest/gtest.h>

#include <set>

#include "VantrellUI/VantrellSystemColors.h"

namespace vantrell {
namespace {

TEST(VantrellSystemColors, TableIsIndexedByTheEnumeration) {
    const auto& table = VantrellSystemColors::table();
    for (std::size_t i = 0; i < table.size(); ++i) EXPECT_EQ(static_cast<std::size_t>(table[i].color), i) << table[i].name;
    EXPECT_EQ(VantrellSystemColors::rawValue(VantrellSystemColor::mint), "mint");
    EXPECT_EQ(VantrellSystemColors::color(VantrellSystemColor::red, false), QColor(0xFF, 0x3B, 0x30));
    EXPECT_EQ(VantrellSystemColors::color(VantrellSystemColor::red, true), QColor(0xFF, 0x45, 0x3A));
}

TEST(VantrellSystemColors, HuePaletteOrder) {
    const auto& hues = VantrellSystemColors::huePalette();
    const char* expected[] = {"blue", "purple", "pink", "orange", "green", "teal",
                              "indigo", "yellow", "mint", "red", "brown", "cyan"};
    std::set<std::uint32_t> lights;
    for (std::size_t i = 0; i < hues.size(); ++i) {
        EXPECT_EQ(VantrellSystemColors::rawValue(hues[i]), expected[i]);
        lights.insert(VantrellSystemColors::table()[static_cast<std::size_t>(hues[i])].light);
    }
    EXPECT_EQ(lights.size(), 12u);
}

}  // namespace
}  // namespace vantrell
