#include "TinkerdeskKit/Quick/QuickAction.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "../Catalog/CatalogFixture.h"

namespace tinkerdesk {
namespace {

using A = QuickAction;

// The stored titles and the tools they open, in panel order.
TEST(QuickAction, StoredTitlesAndToolsInPanelOrder) {
    const auto rows = fixtures::catalogFixtureRows("quick-actions.txt");
    ASSERT_EQ(allQuickActions().size(), rows.size());
    ASSERT_EQ(rows.size(), quickActionCount);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string& title = rows[i].at(0);
        SCOPED_TRACE(title);
        const A action = allQuickActions()[i];
        EXPECT_EQ(rawValue(action), title);
        EXPECT_EQ(quickActionFromRawValue(title), action);
        std::optional<Tool> expectedTool;
        if (rows[i].size() > 1) {
            expectedTool = toolFromRawValue(rows[i][1]);
            ASSERT_TRUE(expectedTool.has_value()) << rows[i][1];
        }
        EXPECT_EQ(tool(action), expectedTool);
    }
}

TEST(QuickAction, TitlesAreIdsAndRoundTripUniquely) {
    std::set<std::string_view> titles;
    for (std::size_t i = 0; i < allQuickActions().size(); ++i) {
        const A action = allQuickActions()[i];
        SCOPED_TRACE(rawValue(action));
        EXPECT_EQ(static_cast<std::size_t>(action), i);
        EXPECT_FALSE(rawValue(action).empty());
        EXPECT_EQ(id(action), rawValue(action));
        EXPECT_EQ(quickActionFromRawValue(rawValue(action)), action);
        EXPECT_TRUE(titles.insert(rawValue(action)).second);
        // Only auto-detect leaves the choice of tool to the detector.
        EXPECT_EQ(tool(action).has_value(), action != A::autoDetect);
    }
}

TEST(QuickAction, OnlyExactTitlesNameAnAction) {
    for (const std::string text : {"jsonPretty", "format json", "Format JSON ", "auto", "", "YAML -> JSON"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(quickActionFromRawValue(text), std::nullopt);
    }
}

}  // namespace
}  // namespace tinkerdesk
