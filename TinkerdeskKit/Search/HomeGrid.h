#pragma once
// The home screen's grid of titled tool sections and its keyboard walk: which
// tool is at a cell, where an arrow key leads, how a stale position comes back
// into range, and how many columns fit a width. The home view rebuilds the
// grid whenever the sidebar layout, the clipboard's tools or the search text
// change, and keeps the focused position itself.

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Search/SidebarLayout.h"

namespace tinkerdesk {

struct HomeGrid {
    struct Section {
        std::string id;
        std::string title;
        // One tool may be listed in several sections.
        std::vector<Tool> tools;
        friend bool operator==(const Section&, const Section&) = default;
    };

    struct Position {
        int section = 0;
        int item = 0;
        friend bool operator==(const Position&, const Position&) = default;
    };

    enum class Move { left, right, up, down };

    // The id of the single section shown while searching.
    static constexpr std::string_view resultsID = "results";

    // Never holds a section without tools.
    std::vector<Section> sections;

    HomeGrid() = default;
    // The given sections in order, without those that have no tools.
    explicit HomeGrid(std::vector<Section> sections);

    // Searching (a query not blank after trimming): one "Results" section of
    // the matching visible tools. Browsing: the clipboard's tools that are not
    // hidden, the pinned tools, then each category's visible tools.
    static HomeGrid make(const SidebarLayout& layout, std::span<const Tool> clipboard, std::string_view query,
                         bool semantic);

    // Section 0, item 0, or nothing for an empty grid.
    std::optional<Position> first() const;
    std::optional<Tool> tool(Position position) const;
    // Nothing becomes first; otherwise the section and then the item are
    // limited to the grid.
    std::optional<Position> clamp(std::optional<Position> position) const;
    // One arrow-key step over rows of `columns` cells (below 1 counts as 1);
    // every section starts a new row.
    std::optional<Position> move(Move direction, std::optional<Position> from, int columns) const;

    // How many cells of at least `minimum` width, `spacing` apart, fit in
    // `width`; at least 1.
    static int columns(double width, double minimum, double spacing);

    friend bool operator==(const HomeGrid&, const HomeGrid&) = default;
};

}  // namespace tinkerdesk

template <>
struct std::hash<tinkerdesk::HomeGrid::Position> {
    std::size_t operator()(const tinkerdesk::HomeGrid::Position& p) const noexcept {
        return std::hash<long long>()((static_cast<long long>(p.section) << 32) ^ static_cast<unsigned>(p.item));
    }
};
