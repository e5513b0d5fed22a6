#pragma once
// The user's arrangement of the tool sidebar with per-tool use statistics, as
// one value: pinned tools in pin order, hidden tools, a custom order inside
// each category, a use count and last use per tool, and whether the
// frequently-used group is shown. The application keeps one copy, changes it
// on the main thread and stores its JSON form after each change.

#include <chrono>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Catalog/ToolCoding.h"
#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/Platform/Expected.h"

namespace tinkerdesk {

using SidebarClock = std::chrono::system_clock;

struct ToolUsage {
    std::int64_t count = 0;
    SidebarClock::time_point lastUsed;

    friend bool operator==(const ToolUsage&, const ToolUsage&) = default;
};

struct SidebarLayout {
    // The settings key the application stores the JSON form under.
    static constexpr std::string_view defaultsKey = "sidebarLayout.v1";

    // Rows of a list as shown, for the move operations.
    using IndexSet = std::set<int>;

    std::vector<Tool> pinned;  // the operations never put a tool in twice
    std::set<Tool> hidden;
    // Only the relative order of the tools of one category matters.
    std::vector<Tool> order;
    // Only tools that were used have an entry.
    std::map<Tool, ToolUsage> usage;
    bool showFrequentlyUsed = true;

    // Nothing pinned, hidden, ordered or counted; the frequently-used group on.
    static SidebarLayout defaultLayout() { return {}; }

    bool isPinned(Tool tool) const;
    // Unpins a pinned tool, otherwise pins it at the end.
    void togglePin(Tool tool);
    // Hiding also unpins; showing again does not pin again.
    void setHidden(Tool tool, bool hide);

    // The visible tools of a category in sidebar order: those placed in
    // `order` first, in its sequence, then the rest in catalogue order.
    std::vector<Tool> tools(ToolCategory category) const;
    // The visible tools of every category, category by category.
    std::vector<Tool> visibleTools() const;

    // Moves rows of a category's visible list to the gap before row
    // `destination` of the list as it was (0 the top, the row count the end;
    // beyond it counts as the end, below 0 as the top). Rows beyond the list
    // are ignored. The category's whole arrangement is written into `order`.
    void move(ToolCategory category, const IndexSet& rows, int destination);
    // The same over the pinned list.
    void movePinned(const IndexSet& rows, int destination);

    // Counts one use at `when`, which becomes the last use even if earlier.
    void recordUse(Tool tool, SidebarClock::time_point when);

    // Tools neither hidden nor pinned with at least `minimumUses` uses, by a
    // weight that halves every 7 days since the last use (a last use in the
    // future counts as now); equal weights by identifier. At most `limit`.
    std::vector<Tool> frequentlyUsed(int limit, std::int64_t minimumUses, SidebarClock::time_point now) const;

    // Back to the defaults, keeping the use statistics.
    void reset();

    friend bool operator==(const SidebarLayout&, const SidebarLayout&) = default;
};

// {"pinned", "hidden", "order", "usage", "showFrequentlyUsed"}, every member
// always written; tools as identifiers, "hidden" in code-point order, "usage"
// an object keyed by identifier whose entries hold "count" and "lastUsed"
// (seconds since 2001-01-01 00:00:00 UTC).
JSONValue toJSON(const SidebarLayout& layout);
std::string encodeJSON(const SidebarLayout& layout);

// Each member is read on its own, so a damaged one costs only itself: a
// missing or mistyped list is empty, unknown identifiers are dropped, a usage
// map with any unreadable entry is empty, a missing or mistyped switch is on.
// Only a value that is not an object is refused.
Expected<SidebarLayout, CatalogDecodingError> sidebarLayoutFromJSON(const JSONValue& value);
Expected<SidebarLayout, CatalogDecodingError> decodeSidebarLayout(std::string_view jsonText);

}  // namespace tinkerdesk
