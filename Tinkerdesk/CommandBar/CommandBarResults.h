#pragma once
// What the command bar lists for a query: tools, the built-in actions,
// recipes, pinned history entries and user scripts when nothing is typed;
// the data match, tools, clipboard transforms, matching actions, recipes,
// pinned entries and scripts, cut to 30 rows, once something is. The memo
// keeps the list of the last query text so that the list, the footer and
// every key handler read one list until the text changes.
//
// Plain C++ over the core library's search engines; GUI thread only (the
// searches run synchronously, bounded by the caps and the 200-character
// query cut of the engines).

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Tinkerdesk/CommandBar/CommandBarItem.h"
#include "Tinkerdesk/CommandBar/CommandBarServices.h"
#include "TinkerdeskKit/Search/SidebarLayout.h"

namespace tinkerdesk::CommandBarResults {

inline constexpr std::size_t emptyQueryTools = 8;
inline constexpr std::size_t typedQueryTools = 12;
inline constexpr std::size_t typedQueryTransforms = 3;
inline constexpr std::size_t typedQueryScripts = 12;
inline constexpr std::size_t typedQueryTotal = 30;
// The frequently-used tools the empty list offers after the pinned ones.
inline constexpr int frequentLimit = 8;
inline constexpr std::int64_t frequentMinimumUses = 3;

// The action names, in table order.
namespace ActionName {
inline constexpr std::string_view clipboard = "clipboard";
inline constexpr std::string_view instant = "instant";
inline constexpr std::string_view quick = "quick";
inline constexpr std::string_view overlay = "overlay";
inline constexpr std::string_view open = "open";
inline constexpr std::string_view save = "save";
inline constexpr std::string_view manage = "manage";
inline constexpr std::string_view home = "home";
inline constexpr std::string_view window = "window";
inline constexpr std::string_view scripts = "scripts";
}  // namespace ActionName

// Everything a computation reads, taken when it runs.
struct Sources {
    const SidebarLayout* layout = nullptr;
    std::span<const Recipe> recipes;
    // The pinned history entries' rows, in the history's stored order.
    std::function<std::vector<CommandBarItem>()> pinnedItems;
    const CommandBarServices* services = nullptr;
    // The user's home folder, shown as "~" in the scripts folder's path.
    std::string homeFolder;
    SidebarClock::time_point now;
    // Whether tool search may ask the meaning-based index (built off the GUI
    // thread; until then ranking is lexical).
    bool semantic = false;
};

// The raw query trimmed of horizontal white space, never of line breaks.
std::string_view trimmedQuery(std::string_view raw) noexcept;

// The built-in actions in table order, leaving out those whose service is
// missing. Rebuilt on each call: two key hints and the scripts folder's
// subtitle read live values.
std::vector<CommandBarItem> actions(const CommandBarServices& services, std::string_view homeFolder);

// The tools tool search may return: the visible ones for a typed query; for
// an empty one the pinned tools, then the frequently used, then the visible
// ones, each tool once, at its first place.
std::vector<Tool> toolPool(std::string_view trimmed, const SidebarLayout& layout, SidebarClock::time_point now);

CommandBarItem toolItem(Tool tool);
CommandBarItem recipeItem(const Recipe& recipe);
CommandBarItem transformItem(TransformID transform);
// The data match's one row.
std::vector<CommandBarItem> dataItems(const DataQueryMatch& match);
// The items whose title the query fuzzily matches, best first (ties keep
// their order); an empty query keeps every item as it is.
std::vector<CommandBarItem> fuzzyFiltered(std::vector<CommandBarItem> items, std::string_view query);

// The whole list for a raw query, from scratch.
std::vector<CommandBarItem> computeResults(std::string_view rawQuery, const Sources& sources);

// "~" in place of the home folder at the start of a path.
std::string abbreviatingHome(std::string_view path, std::string_view homeFolder);

}  // namespace tinkerdesk::CommandBarResults

namespace tinkerdesk {

// The list of the latest query text, compared character for character with
// the untrimmed text; made empty with each presentation of the bar.
class CommandBarResultsMemo {
public:
    using Compute = std::function<std::vector<CommandBarItem>(std::string_view rawQuery)>;

    const std::vector<CommandBarItem>& results(std::string_view rawQuery, const Compute& compute);
    const std::optional<std::string>& query() const noexcept { return query_; }
    const std::vector<CommandBarItem>& items() const noexcept { return items_; }

private:
    std::optional<std::string> query_;
    std::vector<CommandBarItem> items_;
};

}  // namespace tinkerdesk
