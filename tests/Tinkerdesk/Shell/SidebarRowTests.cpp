/*
 * Checks how the collapsed sidebar groups are read from and written to one comma-separated string,
 * and when two sidebar rows count as equal. Parsing yields a set of titles, without looking them
 * up in the catalogue; rewriting adds or removes categories and then lists the known titles in
 * catalogue order.
 */
#include <gtest/gtest.h>

#include "Tinkerdesk/Shell/SidebarRow.h"

namespace tinkerdesk {
namespace {

using Titles = std::set<std::string>;

TEST(SidebarCollapsedGroups, ParsingSplitsAtCommasAndKeepsPiecesAsWritten) {
    EXPECT_EQ(collapsedGroups(""), Titles{});
    EXPECT_EQ(collapsedGroups(",JSON,,CSV,"), (Titles{"JSON", "CSV"}));
    // The space after the comma stays part of the piece, so " CSV" is not the title "CSV".
    EXPECT_EQ(collapsedGroups("JSON, CSV"), (Titles{"JSON", " CSV"}));
    EXPECT_EQ(collapsedGroups("Time & Numbers,Time & Numbers"), Titles{"Time & Numbers"});
}

TEST(SidebarCollapsedGroups, RewritingGivesCatalogueOrderWithoutStrayPieces) {
    const std::vector<ToolCategory> all(allToolCategories().begin(), allToolCategories().end());
    // Pieces that equal no title are lost on rewriting: collapsing JSON on top of "JSON, CSV"
    // gives just "JSON".
    const struct {
        const char* stored;
        std::vector<ToolCategory> categories;
        bool collapse;
        const char* expected;
    } cases[] = {
        {"Lines,JSON", {ToolCategory::csv}, true, "JSON,CSV,Lines"},
        {"JSON, CSV", {ToolCategory::data}, true, "JSON"},
        {"JSON,CSV", {ToolCategory::data}, false, "CSV"},
        {"Format,Images,Bogus", all, false, ""},
        {"", all, true,
         "Format,JSON,CSV,Convert,Encode,Text,Lines,Inspect,Time & Numbers,Generate,Security,Web & Network,"
         "CSS & Design,Images,Automate"},
        {"CSV,CSV", {}, true, "CSV"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(collapsedGroupsValue(c.stored, c.categories, c.collapse), c.expected) << c.stored;
}

TEST(SidebarRow, RowsDifferingInAnyPartOfTheirMatchAreRedrawn) {
    const Detection match(DetectionKind::json, Tool::json, 0.9, "Looks like JSON", "{}");
    const SidebarRow row{Tool::json, match, "js"};
    EXPECT_EQ(row, (SidebarRow{Tool::json, match, "js"}));
    // Each copy changes one field, so an inequality below can come from that field alone.
    Detection surer = match;
    surer.confidence = 0.95;
    Detection reasoned = match;
    reasoned.reason = "Parses as JSON";
    EXPECT_NE(row, (SidebarRow{Tool::json, surer, "js"}));
    EXPECT_NE(row, (SidebarRow{Tool::json, reasoned, "js"}));
    EXPECT_NE(row, (SidebarRow{Tool::json, std::nullopt, "js"}));
    EXPECT_NE(row, (SidebarRow{Tool::json, match, "j"}));
    EXPECT_NE(row, (SidebarRow{Tool::yaml, match, "js"}));
}

}  // namespace
}  // namespace tinkerdesk
