// The command bar's list for any query over any recipes, pinned entries,
// scripts and sidebar layout: row ids stay unique, the caps hold (8 tools
// for an empty query; 12 tools, 3 transforms, 12 scripts and 30 rows for a
// typed one), a typed query lists no hidden tool and no transform that needs
// an argument, and nothing throws.
//
// The input is cut at NUL bytes: the query, then one byte of layout
// operations per tool step, then recipe names, pinned labels and script
// names taking turns.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Tinkerdesk/CommandBar/CommandBarResults.h"
#include "TinkerdeskKit/Platform/Unicode.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

constexpr std::size_t maxInput = 1 << 13;
const SidebarClock::time_point now{std::chrono::seconds(1'767'225'600)};

// The loop runs one step past the last byte so that the final piece is stored too. "a", NUL, NUL,
// "b" gives "a", "" and "b", and empty input gives one empty piece, which is why the caller can
// read the first piece without a size test.
std::vector<std::string> pieces(std::string_view text) {
    std::vector<std::string> result;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\0') {
            result.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return result;
}

// Row kinds are told apart by the prefix of their id, so these counts depend on the prefixes the
// result builder writes.
std::size_t count(const std::vector<CommandBarItem>& items, std::string_view prefix) {
    std::size_t n = 0;
    for (const CommandBarItem& item : items) n += item.id.starts_with(prefix) ? 1 : 0;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > maxInput) return 0;
    const std::vector<std::string> parts =
        pieces(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string query = Unicode::validUTF8(parts[0]);

    SidebarLayout layout;
    if (parts.size() > 1) {
        const std::string& ops = parts[1];
        for (std::size_t i = 0; i < ops.size(); ++i) {
            // One byte picks both the tool and the operation: the remainder selects the tool, and
            // the quotient plus the position selects the case. If toolCount were 50, byte 103 at
            // position 0 would give tool 3 and case 2, a recorded use. The unsigned cast keeps
            // bytes above 127 from becoming negative indices.
            const Tool tool = allTools()[static_cast<unsigned char>(ops[i]) % toolCount];
            switch ((static_cast<unsigned char>(ops[i]) / toolCount + i) % 4) {
            case 0: layout.togglePin(tool); break;
            case 1: layout.setHidden(tool, true); break;
            // Later positions record older uses, so the times do not simply follow the order of
            // the calls.
            case 2: layout.recordUse(tool, now - std::chrono::hours(i)); break;
            // The positions come from the loop index and are not fitted to the category's length,
            // so move may be given one past the end of a short category.
            default: layout.move(category(tool), {static_cast<int>(i % 5)}, static_cast<int>(i % 7)); break;
            }
        }
    }

    std::vector<Recipe> recipes;
    std::vector<CommandBarItem> pinned;
    std::vector<UserScript> scripts;
    for (std::size_t i = 2; i < parts.size(); ++i) {
        const std::string name = Unicode::validUTF8(parts[i]);
        // Since i starts at 2, the first name becomes a recipe, the next a pinned row and the next
        // a script, and then the turn starts again.
        switch (i % 3) {
        case 2: {
            std::vector<PipelineStep> steps;
            // The name's byte length sets the number of steps, from 0 to 3. A 6-byte name at i = 2
            // gives two steps, starting at transform 2, with the index wrapping at transformCount.
            for (std::size_t s = 0; s < name.size() % 4; ++s)
                steps.emplace_back(UUID::random(), allTransforms()[(i + s) % transformCount]);
            recipes.emplace_back(UUID::random(), name, std::move(steps), now);
            break;
        }
        case 0: {
            // A fresh identifier keeps pinned rows distinct even when their labels are equal, so a
            // repeated name alone cannot trip the uniqueness check.
            const std::string id = UUID::random().uuidString();
            pinned.push_back({"h." + id, CommandBarItem::Action{"history:" + id}, "Load \u201C" + name + "\u201D",
                              "", "pin", std::nullopt});
            break;
        }
        default: {
            UserScript script;
            script.id = std::to_string(i) + ".js";
            script.name = name;
            scripts.push_back(std::move(script));
            break;
        }
        }
    }

    CommandBarServices services;
    // Returns every script whose name holds the query, with no cap of its own, so the limit on
    // script rows has to be applied by the code that builds the list.
    services.scriptCommandItems = [&scripts](std::string_view q) {
        std::vector<CommandBarItem> items;
        for (const UserScript& script : scripts)
            if (q.empty() || script.name.find(q) != std::string::npos)
                items.push_back({"s." + script.id, script, script.name, "Script", "scroll", std::nullopt});
        return items;
    };
    services.runOrOpenScript = [](const UserScript&, CommandBarModifiers) {};
    services.scriptsFolder = [] { return std::filesystem::path("/home/fuzz/scripts"); };
    services.openFolder = [](const std::filesystem::path&) {};
    services.instantReplace = [] {};
    services.runRecipe = [](const std::vector<PipelineStep>&, const std::string&, const std::string&) {};
    services.showQuickPanel = [] {};
    services.toggleOverlay = [] {};
    // Answers every hot key request with the query itself, so arbitrary text also turns up where a
    // shortcut's text is expected.
    services.hotKeyText = [&query](std::string_view) -> std::optional<std::string> { return query; };
    services.checkClipboard = [](bool) {};
    services.showManageTools = [] {};

    CommandBarResults::Sources sources;
    // The layout and services are handed over by address, and some service callbacks refer to
    // locals, so all of these must outlive the call to computeResults.
    sources.layout = &layout;
    sources.recipes = recipes;
    sources.pinnedItems = [&pinned] { return pinned; };
    sources.services = &services;
    sources.homeFolder = "/home/fuzz";
    sources.now = now;

    const std::vector<CommandBarItem> items = CommandBarResults::computeResults(query, sources);
    std::set<std::string> ids;
    // insert reports false for an id already in the set, so the first duplicate aborts.
    for (const CommandBarItem& item : items) check(ids.insert(item.id).second);

    // Uses the bar's own trimming to choose the rules, so a query that trims to nothing is held to
    // the empty-query limits.
    const bool empty = CommandBarResults::trimmedQuery(query).empty();
    if (empty) {
        check(count(items, "t.") <= CommandBarResults::emptyQueryTools);
        // An exact count, not a cap: adding or removing an "a." row for the empty query means
        // changing this number.
        check(count(items, "a.") == 10);
        check(count(items, "r.") == recipes.size());
    } else {
        // Recipes and pinned rows have no separate limit checked for a typed query; only this
        // total bounds them.
        check(items.size() <= CommandBarResults::typedQueryTotal);
        check(count(items, "t.") <= CommandBarResults::typedQueryTools);
        check(count(items, "x.") <= CommandBarResults::typedQueryTransforms);
        check(count(items, "s.") <= CommandBarResults::typedQueryScripts);
        check(count(items, "d.") <= 1);
        for (const CommandBarItem& item : items) {
            if (const Tool* tool = std::get_if<Tool>(&item.kind)) check(!layout.hidden.contains(*tool));
            if (const TransformID* transform = std::get_if<TransformID>(&item.kind))
                check(runsWithoutArgument(*transform));
        }
        // Only the first row is examined, and the null branch keeps front() from being called on
        // an empty list. When that row is a data match, its id must name the match's tool.
        if (const auto* data = items.empty() ? nullptr : std::get_if<DataQueryMatch>(&items.front().kind))
            check(items.front().id == "d." + std::string(rawValue(data->tool())));
    }
    return 0;
}
