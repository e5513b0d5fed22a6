/*
 * Looks up system colours and their names in one static table. The rows have to stay in the order
 * of the VantrellSystemColor enumerators, because color() and rawValue() use the enumerator's
 * value as the row index and do not compare the entry's own color field.
 */
#include "VantrellUI/VantrellSystemColors.h"

#include "VantrellUI/VantrellTheme.h"

namespace vantrell::VantrellSystemColors {

const std::array<Entry, 13>& table() {
    static const std::array<Entry, 13> entries = {{
        {VantrellSystemColor::blue, "blue", 0x007AFF, 0x0A84FF},
        {VantrellSystemColor::purple, "purple", 0xAF52DE, 0xBF5AF2},
        {VantrellSystemColor::pink, "pink", 0xFF2D55, 0xFF375F},
        {VantrellSystemColor::orange, "orange", 0xFF9500, 0xFF9F0A},
        {VantrellSystemColor::green, "green", 0x34C759, 0x30D158},
        {VantrellSystemColor::teal, "teal", 0x30B0C7, 0x40C8E0},
        {VantrellSystemColor::indigo, "indigo", 0x5856D6, 0x5E5CE6},
        {VantrellSystemColor::yellow, "yellow", 0xFFCC00, 0xFFD60A},
        {VantrellSystemColor::mint, "mint", 0x00C7BE, 0x63E6E2},
        {VantrellSystemColor::red, "red", 0xFF3B30, 0xFF453A},
        {VantrellSystemColor::brown, "brown", 0xA2845E, 0xAC8E68},
        {VantrellSystemColor::cyan, "cyan", 0x32ADE6, 0x64D2FF},
        {VantrellSystemColor::gray, "gray", 0x8E8E93, 0x8E8E93},
    }};
    return entries;
}

// Red is the tenth enumerator, so index 9 gives 0xFF453A when dark and 0xFF3B30 otherwise. The
// index is not range-checked: pass only declared enumerators.
QColor color(VantrellSystemColor color, bool dark) {
    const Entry& entry = table()[static_cast<std::size_t>(color)];
    return colorFromHex(dark ? entry.dark : entry.light);
}

// The view points at a string literal, so it stays valid for the whole run.
std::string_view rawValue(VantrellSystemColor color) { return table()[static_cast<std::size_t>(color)].name; }

// Holds the first twelve enumerators in enum order, so the hue at index i has the value i.
const std::array<VantrellSystemColor, 12>& huePalette() {
    static const std::array<VantrellSystemColor, 12> hues = {
        VantrellSystemColor::blue, VantrellSystemColor::purple, VantrellSystemColor::pink,
        VantrellSystemColor::orange, VantrellSystemColor::green, VantrellSystemColor::teal,
        VantrellSystemColor::indigo, VantrellSystemColor::yellow, VantrellSystemColor::mint,
        VantrellSystemColor::red, VantrellSystemColor::brown, VantrellSystemColor::cyan};
    return hues;
}

}  // namespace vantrell::VantrellSystemColors
