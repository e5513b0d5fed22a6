/*
 * Plain value types and constexpr keyword lookups shared by the CSS writer, the CSS reader and the
 * frame calculation. One table per enumeration serves both directions: rawValue goes from case to
 * keyword, and the FromRawValue functions go from keyword to an optional case. A FlexLayout owns
 * its container and items by value, and an item's number in a selector is its position in the
 * vector plus one. Defaulted equality makes whole layouts comparable member by member.
 */
#pragma once
// The flexbox generator's model: one container with its keyword properties
// and gaps, and the items with grow, shrink, basis, order and align-self. The
// keyword enumerations' raw values are the CSS keywords; each table lists the
// cases in picker order, its first row being the default.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

// A new case needs a row in its table, with the array size raised to match, and a branch in the
// class-name switch of the Tailwind export.
enum class FlexDirection { row, rowReverse, column, columnReverse };
enum class FlexWrap { nowrap, wrap, wrapReverse };
enum class FlexJustify { flexStart, flexEnd, center, spaceBetween, spaceAround, spaceEvenly };
enum class FlexAlignItems { stretch, flexStart, flexEnd, center, baseline };
// normal and stretch lay lines out alike, but normal is left out of the written CSS and classes
// while stretch is spelled out.
enum class FlexAlignContent { normal, flexStart, flexEnd, center, spaceBetween, spaceAround, spaceEvenly, stretch };
// autoAlign stands for the keyword auto, which C++ reserves. It means the item follows the
// container's align-items.
enum class FlexAlignSelf { autoAlign, stretch, flexStart, flexEnd, center, baseline };

// Row order is visible to users: the reader lists the accepted keywords in this order when it
// refuses a value.
inline constexpr std::array<EnumRow<FlexDirection>, 4> flexDirectionTable{{
    {FlexDirection::row, "row"},
    {FlexDirection::rowReverse, "row-reverse"},
    {FlexDirection::column, "column"},
    {FlexDirection::columnReverse, "column-reverse"},
}};
inline constexpr std::array<EnumRow<FlexWrap>, 3> flexWrapTable{{
    {FlexWrap::nowrap, "nowrap"},
    {FlexWrap::wrap, "wrap"},
    {FlexWrap::wrapReverse, "wrap-reverse"},
}};
// Holds just the spellings that are written out. Shorter forms such as "start" are mapped to these
// by the reader before the lookup.
inline constexpr std::array<EnumRow<FlexJustify>, 6> flexJustifyTable{{
    {FlexJustify::flexStart, "flex-start"},
    {FlexJustify::flexEnd, "flex-end"},
    {FlexJustify::center, "center"},
    {FlexJustify::spaceBetween, "space-between"},
    {FlexJustify::spaceAround, "space-around"},
    {FlexJustify::spaceEvenly, "space-evenly"},
}};
// Each keyword here must also be in flexAlignSelfTable, because the layout turns the container's
// alignment into an item alignment by way of this text.
inline constexpr std::array<EnumRow<FlexAlignItems>, 5> flexAlignItemsTable{{
    {FlexAlignItems::stretch, "stretch"},
    {FlexAlignItems::flexStart, "flex-start"},
    {FlexAlignItems::flexEnd, "flex-end"},
    {FlexAlignItems::center, "center"},
    {FlexAlignItems::baseline, "baseline"},
}};
inline constexpr std::array<EnumRow<FlexAlignContent>, 8> flexAlignContentTable{{
    {FlexAlignContent::normal, "normal"},
    {FlexAlignContent::flexStart, "flex-start"},
    {FlexAlignContent::flexEnd, "flex-end"},
    {FlexAlignContent::center, "center"},
    {FlexAlignContent::spaceBetween, "space-between"},
    {FlexAlignContent::spaceAround, "space-around"},
    {FlexAlignContent::spaceEvenly, "space-evenly"},
    {FlexAlignContent::stretch, "stretch"},
}};
inline constexpr std::array<EnumRow<FlexAlignSelf>, 6> flexAlignSelfTable{{
    {FlexAlignSelf::autoAlign, "auto"},
    {FlexAlignSelf::stretch, "stretch"},
    {FlexAlignSelf::flexStart, "flex-start"},
    {FlexAlignSelf::flexEnd, "flex-end"},
    {FlexAlignSelf::center, "center"},
    {FlexAlignSelf::baseline, "baseline"},
}};

constexpr std::string_view rawValue(FlexDirection v) noexcept { return enumRawValue(flexDirectionTable, v); }
constexpr std::string_view rawValue(FlexWrap v) noexcept { return enumRawValue(flexWrapTable, v); }
constexpr std::string_view rawValue(FlexJustify v) noexcept { return enumRawValue(flexJustifyTable, v); }
constexpr std::string_view rawValue(FlexAlignItems v) noexcept { return enumRawValue(flexAlignItemsTable, v); }
constexpr std::string_view rawValue(FlexAlignContent v) noexcept { return enumRawValue(flexAlignContentTable, v); }
constexpr std::string_view rawValue(FlexAlignSelf v) noexcept { return enumRawValue(flexAlignSelfTable, v); }

// The reverse lookups have separate names because their argument is text in each case, and C++
// can't overload on the return type alone.
constexpr std::optional<FlexDirection> flexDirectionFromRawValue(std::string_view t) noexcept {
    return enumFromRawValue(flexDirectionTable, t);
}
constexpr std::optional<FlexWrap> flexWrapFromRawValue(std::string_view t) noexcept {
    return enumFromRawValue(flexWrapTable, t);
}
constexpr std::optional<FlexJustify> flexJustifyFromRawValue(std::string_view t) noexcept {
    return enumFromRawValue(flexJustifyTable, t);
}
constexpr std::optional<FlexAlignItems> flexAlignItemsFromRawValue(std::string_view t) noexcept {
    return enumFromRawValue(flexAlignItemsTable, t);
}
constexpr std::optional<FlexAlignContent> flexAlignContentFromRawValue(std::string_view t) noexcept {
    return enumFromRawValue(flexAlignContentTable, t);
}
constexpr std::optional<FlexAlignSelf> flexAlignSelfFromRawValue(std::string_view t) noexcept {
    return enumFromRawValue(flexAlignSelfTable, t);
}

// Decides which axis is the main one: for a column the main size is the height and the main gap is
// rowGap, for a row it is the width and columnGap.
constexpr bool isColumn(FlexDirection d) noexcept {
    return d == FlexDirection::column || d == FlexDirection::columnReverse;
}
constexpr bool isReversed(FlexDirection d) noexcept {
    return d == FlexDirection::rowReverse || d == FlexDirection::columnReverse;
}

struct FlexContainer {
    FlexDirection direction = FlexDirection::row;
    FlexWrap wrap = FlexWrap::nowrap;
    FlexJustify justify = FlexJustify::flexStart;
    FlexAlignItems alignItems = FlexAlignItems::stretch;
    FlexAlignContent alignContent = FlexAlignContent::normal;
    // Gaps are in px. rowGap separates rows, so it lies along the main axis of a column and
    // between the wrapped lines of a row.
    double rowGap = 8;
    double columnGap = 8;
    friend bool operator==(const FlexContainer&, const FlexContainer&) = default;
};

struct FlexItem {
    double grow = 0;
    double shrink = 1;
    // Kept as text so that a percentage stays relative until the layout knows the container's main
    // size.
    std::string basis = "auto";  // written as it stands
    // Lower values come first and may be negative; items with equal values keep their order in the
    // vector.
    std::int64_t order = 0;
    FlexAlignSelf alignSelf = FlexAlignSelf::autoAlign;

    // flex: 0 1 auto with no order and no own alignment (basis compared exactly).
    bool isDefault() const noexcept {
        return grow == 0 && shrink == 1 && basis == "auto" && order == 0 && alignSelf == FlexAlignSelf::autoAlign;
    }
    friend bool operator==(const FlexItem&, const FlexItem&) = default;
};

struct FlexLayout {
    // The most items the screen offers and the highest item number read back.
    static constexpr int maxItems = 12;

    FlexContainer container;
    // A fresh layout has four default items. The reader clears this vector before filling in what
    // it found.
    std::vector<FlexItem> items = std::vector<FlexItem>(4);
    friend bool operator==(const FlexLayout&, const FlexLayout&) = default;
};

}  // namespace tinkerdesk
