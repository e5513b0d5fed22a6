/*
 * Checks the position of tools in the catalogue and the two categories each one has:
 * baseCategory(), and category(), which names the group it is shown under. The first test compares
 * identifiers and groups with a fixture, row by row in catalogue order, and the next ones check
 * the step from base to shown category. The core tools fill the first coreToolCount positions and
 * the pack tools follow, so several checks tell the two kinds apart by index alone.
 */
#include "TinkerdeskKit/Catalog/ToolCatalog.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "CatalogFixture.h"

namespace tinkerdesk {
namespace {

using enum Tool;

// Every tool's stored identifier, in catalogue order, and the stored title of
// the category the sidebar shows it under.
TEST(ToolCategories, StoredIdentifiersAndSidebarGroups) {
    const auto rows = fixtures::catalogFixtureRows("tools.txt");
    // Fatal because row i is paired with allTools()[i] below; with a different length, the pairing
    // would be off or run past the end.
    ASSERT_EQ(rows.size(), toolCount);
    std::map<ToolCategory, std::vector<Tool>> expected;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), 2u) << i;
        const std::string& identifier = rows[i][0];
        SCOPED_TRACE(identifier);
        const Tool tool = allTools()[i];
        EXPECT_EQ(rawValue(tool), identifier);
        // The way back from the stored text, so an identifier must be unique as well as spelled
        // right.
        EXPECT_EQ(toolFromRawValue(identifier), tool);
        const std::optional<ToolCategory> shown = toolCategoryFromRawValue(rows[i][1]);
        ASSERT_TRUE(shown.has_value()) << rows[i][1];
        EXPECT_EQ(category(tool), *shown);
        // Filled in row order, so each list is already in the catalogue order that tools(group) is
        // compared with below.
        expected[*shown].push_back(tool);
    }
    // A category lists its tools in catalogue order, and every category has some.
    for (const ToolCategory group : allToolCategories()) {
        SCOPED_TRACE(rawValue(group));
        const std::span<const Tool> members = tools(group);
        EXPECT_FALSE(members.empty());
        // A span has no ==, hence the copy into a vector.
        EXPECT_EQ(std::vector<Tool>(members.begin(), members.end()), expected[group]);
        for (const Tool tool : members) EXPECT_EQ(tinkerdesk::category(tool), group) << rawValue(tool);
    }
}

TEST(ToolCategories, EveryToolBelongsToExactlyOneCategory) {
    std::map<Tool, int> seen;
    // The loop variable `category` hides the function category() until this loop ends; the call to
    // it further down is outside that scope.
    for (const ToolCategory category : allToolCategories())
        for (const Tool tool : tools(category)) ++seen[tool];
    // Catches a tool that no category lists, since it would never enter the map. The counts in the
    // next line catch one listed twice.
    ASSERT_EQ(seen.size(), toolCount);
    for (const auto& [tool, count] : seen) EXPECT_EQ(count, 1) << rawValue(tool);
    for (const Tool tool : allTools()) {
        SCOPED_TRACE(rawValue(tool));
        const std::optional<ToolCategory> override = ToolCatalog::categoryOverride(tool);
        // Expected for every tool, including those that stay where they are. Having an override
        // therefore does not mean that a tool has moved.
        ASSERT_TRUE(override.has_value());
        EXPECT_EQ(*override, category(tool));
    }
}

TEST(ToolCategories, OverridesWinOverBaseCategories) {
    // json and pipeline have the same base and shown category; the other seven rows are tools that
    // move.
    const struct {
        Tool tool;
        ToolCategory base;
        ToolCategory shown;
    } cases[] = {
        {json, ToolCategory::format, ToolCategory::format},
        {hash, ToolCategory::generate, ToolCategory::security},
        {timestamp, ToolCategory::convert, ToolCategory::numbers},
        {curl, ToolCategory::convert, ToolCategory::network},
        {jsonPath, ToolCategory::inspect, ToolCategory::data},
        {jsonPatch, ToolCategory::inspect, ToolCategory::data},
        {color, ToolCategory::convert, ToolCategory::web},
        {pipeline, ToolCategory::automate, ToolCategory::automate},
        {cron, ToolCategory::inspect, ToolCategory::numbers},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(rawValue(c.tool));
        EXPECT_EQ(baseCategory(c.tool), c.base);
        EXPECT_EQ(category(c.tool), c.shown);
    }
    // Sixteen of the core tools are shown away from their base category.
    int moved = 0;
    for (std::size_t i = 0; i < coreToolCount; ++i)
        if (baseCategory(allTools()[i]) != category(allTools()[i])) ++moved;
    // Giving a core tool a new base or shown category can change this number, even if the table
    // above still holds.
    EXPECT_EQ(moved, 16);
}

// The base category of a pack tool is the one in its spec, as ToolPacksTests checks, so these
// tools move without any change to the spec.
TEST(ToolCategories, OverridesMovePackToolsAwayFromTheirSpecCategory) {
    // The CSV pack's specs file their tools under the JSON group.
    for (const Tool tool : {csvColumns, csvDedupe, csvSortFilter}) {
        SCOPED_TRACE(rawValue(tool));
        EXPECT_EQ(baseCategory(tool), ToolCategory::data);
        EXPECT_EQ(category(tool), ToolCategory::csv);
    }
    EXPECT_EQ(baseCategory(linePrefix), ToolCategory::text);
    EXPECT_EQ(category(linePrefix), ToolCategory::lines);
    EXPECT_EQ(baseCategory(punycode), ToolCategory::encode);
    EXPECT_EQ(category(punycode), ToolCategory::network);
}

// Positions 0 to 40 are core tools and 41 to 121 pack tools, 122 in all. Inserting a tool shifts
// the index of each one behind it, so these numbers change with the catalogue.
TEST(ToolCatalog, CatalogIndexIsTheCataloguePosition) {
    EXPECT_EQ(ToolCatalog::catalogIndex(json), 0u);
    EXPECT_EQ(ToolCatalog::catalogIndex(jsonPatch), 40u);
    EXPECT_EQ(ToolCatalog::catalogIndex(wordCounter), 41u);
    EXPECT_EQ(ToolCatalog::catalogIndex(licenseGen), 121u);
}

TEST(ToolCatalog, NewInThisVersionIsEveryPackTool) {
    const std::set<Tool> fresh = ToolCatalog::newInThisVersion();
    // 122 tools less the 41 core ones. The loop below compares the set and the single-tool query
    // with the same index test, so the two can't drift apart unnoticed.
    EXPECT_EQ(fresh.size(), 81u);
    for (const Tool tool : allTools()) {
        SCOPED_TRACE(rawValue(tool));
        const bool isPack = catalogIndex(tool) >= coreToolCount;
        EXPECT_EQ(fresh.contains(tool), isPack);
        EXPECT_EQ(ToolCatalog::isNewInThisVersion(tool), isPack);
    }
}

}  // namespace
}  // namespace tinkerdesk
