#pragma once
// One row of the Ctrl+K command bar: what running it does (its kind, with
// one payload per kind), the two lines it shows, its symbol and an optional
// key hint. Rows are told apart within one list by their id, whose prefix
// names the source ("t." tools, "a." actions, "r." recipes, "x." transforms,
// "d." the data match, "h." pinned history entries, "s." scripts), so a tool
// listed as a tool and as the data match still has two ids.
//
// Plain values over the core library's types; no Qt, so the result list can
// be built and fuzzed without a display.

#include <optional>
#include <string>
#include <variant>

#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Detection/DataQueryMatch.h"
#include "TinkerdeskKit/Scripts/UserScript.h"
#include "TinkerdeskKit/Transforms/Recipe.h"
#include "TinkerdeskKit/Transforms/TransformID.h"

namespace tinkerdesk {

struct CommandBarItem {
    // An action of the bar's table ("clipboard", "open", …), or "history:"
    // followed by a pinned history entry's UUID.
    struct Action {
        std::string name;
        friend bool operator==(const Action&, const Action&) = default;
    };
    // In the order the kinds are listed: tool, action, recipe, script, data,
    // transform.
    using Kind = std::variant<Tool, Action, Recipe, UserScript, DataQueryMatch, TransformID>;

    std::string id;
    Kind kind;
    std::string title;
    std::string subtitle;
    std::string symbol;
    std::optional<std::string> keys;

    friend bool operator==(const CommandBarItem&, const CommandBarItem&) = default;
};

namespace CommandBarIDs {
inline constexpr std::string_view action = "a.";
inline constexpr std::string_view tool = "t.";
inline constexpr std::string_view transform = "x.";
inline constexpr std::string_view recipe = "r.";
inline constexpr std::string_view data = "d.";
inline constexpr std::string_view history = "h.";
inline constexpr std::string_view script = "s.";
// The action payload of a pinned history entry: this, then the entry's UUID.
inline constexpr std::string_view historyAction = "history:";
}  // namespace CommandBarIDs

}  // namespace tinkerdesk
