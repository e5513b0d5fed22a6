#pragma once
// The desktop's named system colours, each with its light and dark value,
// in one table. Charts and area palettes that tell items apart by hue take
// their colours from here so that both appearances stay legible.

#include <QColor>

#include <array>
#include <cstdint>
#include <string_view>

namespace vantrell {

enum class VantrellSystemColor {
    blue, purple, pink, orange, green, teal, indigo, yellow, mint, red, brown, cyan, gray,
};

namespace VantrellSystemColors {

struct Entry {
    VantrellSystemColor color;
    std::string_view name;
    std::uint32_t light;  // 0xRRGGBB
    std::uint32_t dark;
};

const std::array<Entry, 13>& table();
QColor color(VantrellSystemColor color, bool dark);
std::string_view rawValue(VantrellSystemColor color);

// Twelve hues that follow one another in a fixed order (blue, purple,
// pink, orange, green, teal, indigo, yellow, mint, red, brown, cyan) for
// telling named things apart; gray stays outside it.
const std::array<VantrellSystemColor, 12>& huePalette();

}  // namespace VantrellSystemColors

}  // namespace vantrell
