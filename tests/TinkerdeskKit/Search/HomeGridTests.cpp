/*
 * Checks a grid of tools split into sections, from how HomeGrid::make fills it to how the arrow
 * keys move the focus through it. The first tests call make with a sidebar layout, clipboard tools
 * and a query: a blank query gives clipboard, pinned and category sections, any other query at
 * most one results section. The position tests build their grids from bare section sizes instead,
 * so their expected cells depend on counts and not on which tools exist. A position is a section
 * index and an item index, both from zero, and an empty optional means there is no such cell.
 */
#include "TinkerdeskKit/Search/HomeGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace tinkerdesk {
namespace {

using Tools = std::vector<Tool>;
using Position = HomeGrid::Position;
using Move = HomeGrid::Move;

// Copies a slice of allTools(). The caller keeps from + count within the number of tools, as the
// iterators are not checked.
Tools firstTools(std::size_t count, std::size_t from = 0) {
    return Tools(allTools().begin() + static_cast<std::ptrdiff_t>(from),
                 allTools().begin() + static_cast<std::ptrdiff_t>(from + count));
}

// Sections of the given sizes, filled with distinct tools.
HomeGrid gridOf(std::initializer_list<std::size_t> sizes) {
    std::vector<HomeGrid::Section> sections;
    // Each section starts where the last one ended: gridOf({2, 3}) gives s0 tools 0 and 1, and s1
    // tools 2 to 4.
    std::size_t from = 0;
    for (const std::size_t size : sizes) {
        sections.push_back({"s" + std::to_string(sections.size()), "S", firstTools(size, from)});
        from += size;
    }
    // The constructor leaves out empty sections, so a size of 0 here would shift the index of each
    // section after it.
    return HomeGrid(std::move(sections));
}

bool holds(const HomeGrid::Section& section, Tool tool) {
    return std::find(section.tools.begin(), section.tools.end(), tool) != section.tools.end();
}

TEST(HomeGridTests, BrowsingSections) {
    SidebarLayout layout;
    layout.togglePin(Tool::yaml);
    layout.setHidden(Tool::jwt, true);
    // The hidden jwt must drop out of the clipboard section, while the repeated json must stay
    // twice.
    const Tools clipboard{Tool::jwt, Tool::json, Tool::json};

    for (const char* query : {"", "   ", " \n\t"}) {
        const HomeGrid grid = HomeGrid::make(layout, clipboard, query, false);
        // This count holds only while each category keeps a visible tool once jwt is hidden, since
        // empty sections are left out.
        ASSERT_EQ(grid.sections.size(), 2 + toolCategoryCount) << "query '" << query << "'";
        EXPECT_EQ(grid.sections[0], (HomeGrid::Section{"clipboard", "Clipboard", {Tool::json, Tool::json}}));
        EXPECT_EQ(grid.sections[1], (HomeGrid::Section{"pinned", "Pinned", {Tool::yaml}}));
        for (std::size_t c = 0; c < toolCategoryCount; ++c) {
            const ToolCategory category = allToolCategories()[c];
            const HomeGrid::Section& section = grid.sections[2 + c];
            EXPECT_EQ(section.id, rawValue(category));
            EXPECT_EQ(section.title, rawValue(category));
            EXPECT_EQ(section.tools, layout.tools(category));
            EXPECT_FALSE(holds(section, Tool::jwt));
        }
        // A pinned tool is shown both pinned and in its category.
        EXPECT_TRUE(holds(grid.sections[2 + static_cast<std::size_t>(category(Tool::yaml))], Tool::yaml));
    }
}

TEST(HomeGridTests, EmptySectionsAreLeftOut) {
    SidebarLayout layout;
    const auto automate = tools(ToolCategory::automate);
    for (const Tool tool : automate) layout.setHidden(tool, true);
    const HomeGrid grid = HomeGrid::make(layout, {}, "", false);
    ASSERT_EQ(grid.sections.size(), toolCategoryCount - (automate.empty() ? 0 : 1));
    // With no clipboard tools and no pins, neither leading section exists and the first category
    // opens the grid.
    EXPECT_EQ(grid.sections.front().id, rawValue(ToolCategory::format));
    for (const HomeGrid::Section& section : grid.sections) {
        EXPECT_NE(section.id, rawValue(ToolCategory::automate));
        EXPECT_FALSE(section.tools.empty());
    }
    // The constructor itself drops empty sections, even when make is not involved.
    EXPECT_EQ(HomeGrid({{"a", "A", {}}, {"b", "B", {Tool::json}}}).sections.size(), 1u);
}

TEST(HomeGridTests, SearchingShowsOneResultsSection) {
    SidebarLayout layout;
    layout.togglePin(Tool::hash);
    // The query below names this tool, so its absence shows that hiding applies to search results
    // too.
    layout.setHidden(Tool::json, true);
    const HomeGrid grid = HomeGrid::make(layout, Tools{Tool::base64}, "  json\n", false);
    ASSERT_EQ(grid.sections.size(), 1u);
    EXPECT_EQ(grid.sections[0].id, HomeGrid::resultsID);
    EXPECT_EQ(grid.sections[0].title, "Results");
    // Without this, the checks for absent tools below would also pass on an empty list.
    EXPECT_FALSE(grid.sections[0].tools.empty());
    EXPECT_FALSE(holds(grid.sections[0], Tool::json));
    // Clipboard and pinned tools play no part while searching.
    EXPECT_FALSE(holds(grid.sections[0], Tool::base64));
    EXPECT_FALSE(holds(grid.sections[0], Tool::hash));

    // No hits means no section at all rather than an empty one, so clamping, moving and looking up
    // all have no cell to give, with or without a focus.
    const HomeGrid nothing = HomeGrid::make(layout, Tools{Tool::base64}, "qqxzqqxz", false);
    EXPECT_TRUE(nothing.sections.empty());
    EXPECT_FALSE(nothing.first().has_value());
    EXPECT_FALSE(nothing.clamp(std::nullopt).has_value());
    EXPECT_FALSE(nothing.clamp(Position{0, 0}).has_value());
    EXPECT_FALSE(nothing.move(Move::down, Position{0, 0}, 4).has_value());
    EXPECT_FALSE(nothing.move(Move::down, std::nullopt, 4).has_value());
    EXPECT_FALSE(nothing.tool(Position{0, 0}).has_value());
}

TEST(HomeGridTests, ToolsAtPositions) {
    const HomeGrid grid = gridOf({2, 3});
    // Section 1 starts after the 2 tools of section 0, so its item 2 is tool 2 + 2 = 4.
    EXPECT_EQ(grid.tool(Position{1, 2}), allTools()[4]);
    EXPECT_EQ(grid.tool(Position{0, 0}), allTools()[0]);
    // Each position breaks one bound by one step. Looking up a tool does not clamp; it gives
    // nothing.
    for (const Position p : {Position{-1, 0}, Position{2, 0}, Position{0, 2}, Position{1, -1}})
        EXPECT_FALSE(grid.tool(p).has_value()) << p.section << "," << p.item;
    EXPECT_EQ(grid.first(), (Position{0, 0}));
}

TEST(HomeGridTests, Clamping) {
    const HomeGrid grid = gridOf({2, 3});
    // The section is limited first, because the item's limit depends on it: {5, -2} becomes
    // section 1, then item 0.
    const std::pair<std::optional<Position>, Position> cases[] = {
        {std::nullopt, {0, 0}},  {Position{1, 9}, {1, 2}},  {Position{-3, 1}, {0, 1}},
        {Position{5, -2}, {1, 0}}, {Position{0, 1}, {0, 1}},
    };
    for (const auto& [from, expected] : cases) EXPECT_EQ(grid.clamp(from), expected);
}

// Up and down keep the column, item % columns, and limit it to the tools of the row they reach.
// Left and right follow reading order across section borders. At the outer edges of the grid the
// focus stays where it is.
TEST(HomeGridTests, ArrowKeys) {
    struct Case {
        HomeGrid grid;
        Move move;
        std::optional<Position> from;
        int columns;
        Position expected;
    };
    // With 4 columns, item 4 of 5 sits alone in the second row at column 0, so down leaves the
    // section for {1, 0}. In the last case the stale {0, 9} is clamped to {0, 2}, the end of its
    // section, and right then gives {1, 0}.
    const Case cases[] = {
        // Five tools in four columns: down from item 1 reaches the short bottom row's end.
        {gridOf({5, 3}), Move::down, Position{0, 1}, 4, {0, 4}},
        {gridOf({5, 3}), Move::down, Position{0, 4}, 4, {1, 0}},
        {gridOf({5}), Move::down, Position{0, 4}, 4, {0, 4}},
        {gridOf({5, 3}), Move::down, Position{0, 0}, 4, {0, 4}},
        {gridOf({2, 3}), Move::down, Position{0, 1}, 4, {1, 1}},
        {gridOf({2, 1}), Move::down, Position{0, 1}, 4, {1, 0}},
        // Up into a previous section of 6: its last row, column 2 would be 6, limited to 5.
        {gridOf({6, 4}), Move::up, Position{1, 2}, 4, {0, 5}},
        {gridOf({6, 4}), Move::up, Position{1, 1}, 4, {0, 5}},
        {gridOf({6, 4}), Move::up, Position{1, 0}, 4, {0, 4}},
        {gridOf({8}), Move::up, Position{0, 6}, 4, {0, 2}},
        {gridOf({8}), Move::up, Position{0, 2}, 4, {0, 2}},
        {gridOf({3, 3}), Move::left, Position{0, 0}, 4, {0, 0}},
        {gridOf({3, 3}), Move::left, Position{1, 0}, 4, {0, 2}},
        {gridOf({3, 3}), Move::left, Position{1, 2}, 4, {1, 1}},
        {gridOf({3, 3}), Move::right, Position{1, 2}, 4, {1, 2}},
        {gridOf({3, 3}), Move::right, Position{0, 2}, 4, {1, 0}},
        {gridOf({3, 3}), Move::right, Position{0, 0}, 4, {0, 1}},
        // A column count below 1 counts as 1: up and down step by one tool.
        {gridOf({3}), Move::down, Position{0, 0}, 0, {0, 1}},
        {gridOf({3}), Move::up, Position{0, 2}, -4, {0, 1}},
        // The widest column count columns() gives: one row per section.
        {gridOf({5, 3}), Move::down, Position{0, 1}, std::numeric_limits<int>::max(), {1, 1}},
        {gridOf({5, 3}), Move::up, Position{1, 2}, std::numeric_limits<int>::max(), {0, 2}},
        // No focus yet: the first cell. A stale focus is clamped first.
        {gridOf({3}), Move::down, std::nullopt, 4, {0, 0}},
        {gridOf({3, 2}), Move::right, Position{0, 9}, 4, {1, 0}},
    };
    for (const Case& c : cases) {
        const std::optional<Position> result = c.grid.move(c.move, c.from, c.columns);
        // Stops the test before an empty optional would be dereferenced below.
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(*result, c.expected) << "move " << static_cast<int>(c.move) << " from "
                                       << (c.from ? std::to_string(c.from->section) + "," + std::to_string(c.from->item)
                                                  : "none");
    }
}

// n columns need n × minimum + (n - 1) × spacing, so the count is (width + spacing) / (minimum +
// spacing) rounded down, and at least 1.
TEST(HomeGridTests, ColumnsThatFit) {
    struct Case {
        double width, minimum, spacing;
        int expected;
    };
    // Width 492 fits exactly: 504 / 252 = 2. A minimum of 0 gives 1 column and not the 42 of the
    // formula. The huge width is limited to the largest int, as converting a double beyond that
    // range is undefined.
    const Case cases[] = {
        {0, 240, 12, 1},   {-50, 240, 12, 1}, {500, 240, 12, 2}, {1000, 240, 12, 4},
        {100, 240, 12, 1}, {500, 0, 12, 1},   {240, 240, 12, 1}, {492, 240, 12, 2},
        {1e300, 240, 12, std::numeric_limits<int>::max()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HomeGrid::columns(c.width, c.minimum, c.spacing), c.expected) << c.width << " " << c.minimum;
}

}  // namespace
}  // namespace tinkerdesk
