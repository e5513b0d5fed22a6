#pragma once
// A row of the sidebar's tool list, and the stored set of collapsed groups
// ("sidebar.collapsedGroups": category titles joined by commas, in catalogue
// order, each at most once; empty when every group is open).

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Detection/Detection.h"

namespace tinkerdesk {

struct SidebarRow {
    Tool tool = Tool::json;
    std::optional<Detection> match;  // the clipboard detection the row marks
    std::string query;               // the search text the row highlights

    // Whole detections compare, confidence and reason included, so a row
    // whose match changed in any way is drawn again.
    friend bool operator==(const SidebarRow&, const SidebarRow&) = default;
};

inline constexpr std::string_view collapsedGroupsKey = "sidebar.collapsedGroups";

// The titles in the stored string: split at commas, empty pieces dropped,
// the others kept exactly as written.
std::set<std::string> collapsedGroups(std::string_view stored);

// The stored string after collapsing (or expanding) the categories: titles
// in catalogue order, each once; pieces that name no category drop out.
std::string collapsedGroupsValue(std::string_view stored, const std::vector<ToolCategory>& categories,
                                 bool collapsed);

}  // namespace tinkerdesk
