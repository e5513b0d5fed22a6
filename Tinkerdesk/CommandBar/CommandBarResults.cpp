/*
 * Turns a query and a set of sources into the rows of the command bar. computeResults trims the
 * text and then takes one of two paths: an empty query lists the sources one after another, while
 * typed text makes a ranked group per source, puts rows named exactly like the query first,
 * applies each group's cap and cuts the total. Small makers turn one tool, recipe, transform or
 * match into one row, whose id joins the source's prefix and the value's own key. Rows whose
 * service handler is unset are left out, and both paths drop repeated ids. The memo in front keeps
 * the rows of the last query.
 */
#include "Tinkerdesk/CommandBar/CommandBarResults.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <unordered_set>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Search/FuzzyMatcher.h"
#include "TinkerdeskKit/Search/SearchIndex.h"
#include "TinkerdeskKit/Search/ToolSearch.h"
#include "TinkerdeskKit/Support/HomeFolderPath.h"

namespace tinkerdesk {

CommandBarServices& CommandBarServices::shared() {
    // Built on the first call and shared by the whole process. The reference is mutable, so
    // handlers can be set on it; those still unset keep their rows out of the list.
    static CommandBarServices services;
    return services;
}

// Remembers a single query. The key is the raw text, so "json" and "json " are computed separately
// although both trim to the same words. Changes in the sources show only once the text changes.
// Until the first call no query is stored, so even an empty text is computed then.
const std::vector<CommandBarItem>& CommandBarResultsMemo::results(std::string_view rawQuery, const Compute& compute) {
    if (query_ && *query_ == rawQuery) return items_;
    // The rows are stored before the query. If compute throws, the old query still stands beside
    // its old rows.
    items_ = compute(rawQuery);
    query_ = std::string(rawQuery);
    return items_;
}

namespace CommandBarResults {

namespace {

CommandBarItem actionItem(std::string_view name, std::string title, std::string subtitle, std::string symbol,
                          std::optional<std::string> keys) {
    // The name serves twice: with the prefix it is the row's id, as in "a.open", and bare it is
    // the payload that tells which action to run.
    return CommandBarItem{std::string(CommandBarIDs::action) + std::string(name),
                          CommandBarItem::Action{std::string(name)},
                          std::move(title),
                          std::move(subtitle),
                          std::move(symbol),
                          std::move(keys)};
}

std::optional<std::string> hotKey(const CommandBarServices& services, std::string_view name) {
    if (!services.hotKeyText) return std::nullopt;
    std::optional<std::string> text = services.hotKeyText(name);
    // An empty text counts as no hint, so the optional is engaged only when there is something to
    // show.
    if (text && text->empty()) return std::nullopt;
    return text;
}

template <class T>
void appendFirst(std::vector<CommandBarItem>& into, const std::vector<T>& from, std::size_t limit,
                 CommandBarItem (*make)(const T&)) {
    for (std::size_t i = 0; i < from.size() && i < limit; ++i) into.push_back(make(from[i]));
}

// appendFirst wants a pointer to a function taking a const reference, while toolItem takes its
// tool by value; this bridges the two.
CommandBarItem toolItemOf(const Tool& tool) { return toolItem(tool); }

// Sources the bar does not own (scripts, a damaged recipes file) could give
// one id twice; the row list keys rows by id, so only the first stays.
void keepFirstOfEachID(std::vector<CommandBarItem>& items) {
    // Holds copies of the ids, not views, because erase_if moves the rows while it works. insert
    // reports false for an id already seen, and that row goes: "r.1", "s.2", "r.1" becomes "r.1",
    // "s.2".
    std::unordered_set<std::string> seen;
    seen.reserve(items.size());
    std::erase_if(items, [&seen](const CommandBarItem& item) { return !seen.insert(item.id).second; });
}

// The engines that do not cut the query themselves get it cut as tool search
// cuts it, so a pasted page of text costs no more than 200 characters.
std::string_view searchedQuery(std::string_view trimmed) {
    return Unicode::prefixCharacters(trimmed, ToolSearch::maximumQueryCharacters);
}

// Ranks the actions by title and subtitle in a small index built for this call. Hits carry only an
// id, so each is looked up again in the list; the result keeps the index's order, best first.
std::vector<CommandBarItem> matchingActions(std::vector<CommandBarItem> actions, std::string_view query) {
    std::vector<SearchDocument<std::string>> documents;
    documents.reserve(actions.size());
    for (const CommandBarItem& action : actions) documents.push_back({action.id, action.title, {}, {}, action.subtitle});
    const SearchIndex<std::string> index(documents);
    std::vector<CommandBarItem> result;
    for (const auto& hit : index.search(query)) {
        const auto found = std::find_if(actions.begin(), actions.end(),
                                        [&hit](const CommandBarItem& action) { return action.id == hit.id; });
        if (found != actions.end()) result.push_back(*found);
    }
    return result;
}

std::vector<CommandBarItem> scriptItems(const CommandBarServices& services, std::string_view query) {
    // Both handlers are required: without the one that runs a script, the listed rows would have
    // no effect.
    if (!services.scriptCommandItems || !services.runOrOpenScript) return {};
    return services.scriptCommandItems(query);
}

// Transform rows depend on this handler as well as recipe rows; computeResults asks here for both.
bool runsRecipes(const CommandBarServices& services) { return static_cast<bool>(services.runRecipe); }

}  // namespace

// The result is a view into the caller's text, so that text must outlive it. A query of spaces
// only becomes empty and takes the empty-query path.
std::string_view trimmedQuery(std::string_view raw) noexcept { return Unicode::trimmedHorizontal(raw); }

std::string abbreviatingHome(std::string_view path, std::string_view homeFolder) {
    return abbreviatedHomePath(path, homeFolder);
}

// The order here is the order shown for an empty query. Open, save, home and new window are listed
// whatever the services offer; the others need their handler.
std::vector<CommandBarItem> actions(const CommandBarServices& services, std::string_view homeFolder) {
    std::vector<CommandBarItem> rows;
    // Ten is the number of rows when every handler is set, so the vector does not grow again.
    rows.reserve(10);
    if (services.checkClipboard)
        rows.push_back(actionItem(ActionName::clipboard, "Check Clipboard", "Rank tools for the clipboard",
                                  "doc.on.clipboard", "Ctrl+Shift+K"));
    if (services.instantReplace)
        rows.push_back(actionItem(ActionName::instant, "Detect & Replace Clipboard", "Transform the clipboard in place",
                                  "wand.and.stars", hotKey(services, "instantReplace")));
    if (services.showQuickPanel)
        rows.push_back(actionItem(ActionName::quick, "Quick Panel\u2026", "Floating HUD for the clipboard",
                                  "rectangle.and.text.magnifyingglass", hotKey(services, "quickPanel")));
    if (services.toggleOverlay)
        rows.push_back(actionItem(ActionName::overlay, "Compact Overlay", "Small always-on-top transformer", "pip",
                                  "Ctrl+Alt+O"));
    rows.push_back(
        actionItem(ActionName::open, "Open File\u2026", "Load a file into the current tool", "folder", "Ctrl+O"));
    rows.push_back(actionItem(ActionName::save, "Save Output\u2026", "Save the focused editor or the main output",
                              "square.and.arrow.down", "Ctrl+S"));
    if (services.showManageTools)
        rows.push_back(actionItem(ActionName::manage, "Manage Tools\u2026", "Show, hide and reorder tools",
                                  "slider.horizontal.3", std::nullopt));
    rows.push_back(
        actionItem(ActionName::home, "All Tools", "Home grid of every tool", "square.grid.2x2", "Ctrl+Shift+0"));
    rows.push_back(
        actionItem(ActionName::window, "New Window", "Another Tinkerdesk window", "macwindow.badge.plus", "Ctrl+N"));
    // Needs both handlers: one supplies the path for the subtitle, the other opens it.
    if (services.scriptsFolder && services.openFolder)
        rows.push_back(actionItem(ActionName::scripts, "Open Scripts Folder",
                                  abbreviatingHome(services.scriptsFolder().string(), homeFolder), "folder",
                                  std::nullopt));
    return rows;
}

std::vector<Tool> toolPool(std::string_view trimmed, const SidebarLayout& layout, SidebarClock::time_point now) {
    // With text typed the search does the ranking, so the pool is simply the visible tools.
    if (!trimmed.empty()) return layout.visibleTools();
    std::vector<Tool> pool;
    pool.reserve(toolCount);
    std::bitset<toolCount> taken;
    auto add = [&](Tool tool) {
        // Each tool is taken once, at its first and therefore highest place. With C pinned, A and
        // C used often and A, B, C visible, the pool is C, A, B.
        if (taken.test(catalogIndex(tool))) return;
        taken.set(catalogIndex(tool));
        pool.push_back(tool);
    };
    for (Tool tool : layout.pinned) add(tool);
    for (Tool tool : layout.frequentlyUsed(frequentLimit, frequentMinimumUses, now)) add(tool);
    for (Tool tool : layout.visibleTools()) add(tool);
    return pool;
}

CommandBarItem toolItem(Tool tool) {
    std::optional<std::string> keys;
    // Only tools with a shortcut number get a hint; number 3 gives "Ctrl+3".
    if (const auto number = shortcutNumber(tool)) keys = "Ctrl+" + std::to_string(*number);
    return CommandBarItem{std::string(CommandBarIDs::tool) + std::string(rawValue(tool)),
                          tool,
                          std::string(title(tool)),
                          std::string(subtitle(tool)),
                          std::string(symbol(tool)),
                          std::move(keys)};
}

CommandBarItem recipeItem(const Recipe& recipe) {
    std::string steps;
    for (const PipelineStep& step : recipe.steps) {
        // The arrow goes before each step but the first, so two steps read "A → B" and a recipe
        // without steps has an empty subtitle.
        if (!steps.empty()) steps += " \u2192 ";
        steps += title(step.transform);
    }
    return CommandBarItem{std::string(CommandBarIDs::recipe) + recipe.id.uuidString(),
                          recipe,
                          "Run \u201C" + recipe.name + "\u201D on Clipboard",
                          std::move(steps),
                          "point.3.connected.trianglepath.dotted",
                          std::nullopt};
}

CommandBarItem transformItem(TransformID transform) {
    return CommandBarItem{std::string(CommandBarIDs::transform) + std::string(rawValue(transform)),
                          transform,
                          std::string(title(transform)) + " on Clipboard",
                          std::string(title(tool(transform))),
                          "doc.on.clipboard",
                          std::nullopt};
}

std::vector<CommandBarItem> dataItems(const DataQueryMatch& match) {
    const Tool detected = match.tool();
    // The id is built from the detected tool under the data prefix, so this row and the same
    // tool's own row are not taken for duplicates.
    return {CommandBarItem{std::string(CommandBarIDs::data) + std::string(rawValue(detected)), match, match.title,
                           match.detection.reason, std::string(symbol(detected)), std::nullopt}};
}

// Keeps the items whose title matches, best score first. An empty query keeps them all in their
// given order.
std::vector<CommandBarItem> fuzzyFiltered(std::vector<CommandBarItem> items, std::string_view query) {
    if (query.empty()) return items;
    const FuzzyMatcher::Query prepared(query);
    struct Scored {
        std::int64_t score;
        std::size_t index;
    };
    std::vector<Scored> scored;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const FuzzyMatcher::Prepared title(items[i].title);
        // A cheap test on the title's mask that skips the full scoring for titles that cannot
        // match.
        if (!prepared.passes(title.mask)) continue;
        if (const auto score = FuzzyMatcher::score(prepared.scalars, title)) scored.push_back({*score, i});
    }
    // Stable, so equal scores keep the source's order: scores 5, 9, 5 for rows 0, 1, 2 give 1, 0,
    // 2. Only score and index are sorted, not the rows themselves.
    std::stable_sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) { return a.score > b.score; });
    std::vector<CommandBarItem> result;
    result.reserve(scored.size());
    // Each index occurs once in scored, so no row is moved from twice.
    for (const Scored& s : scored) result.push_back(std::move(items[s.index]));
    return result;
}

std::vector<CommandBarItem> computeResults(std::string_view rawQuery, const Sources& sources) {
    // Stand in for null pointers in the sources, so the code below can use plain references.
    static const CommandBarServices noServices;
    static const SidebarLayout defaultLayout;
    const CommandBarServices& services = sources.services ? *sources.services : noServices;
    const SidebarLayout& layout = sources.layout ? *sources.layout : defaultLayout;
    // q and searched are views into rawQuery. Tool search is given q and cuts it itself; the
    // action, pinned and script searches get the shortened form.
    const std::string_view q = trimmedQuery(rawQuery);
    const std::string_view searched = searchedQuery(q);
    const std::vector<Tool> pool = toolPool(q, layout, sources.now);
    const std::vector<Tool> tools = ToolSearch::tools(q, pool, sources.semantic);
    std::vector<CommandBarItem> pinned = sources.pinnedItems ? sources.pinnedItems() : std::vector<CommandBarItem>{};
    std::vector<CommandBarItem> items;

    if (q.empty()) {
        items.reserve(emptyQueryTools + 10 + sources.recipes.size() + pinned.size());
        // Only the tools are limited here; actions, recipes, pinned entries and scripts are all
        // listed.
        appendFirst(items, tools, emptyQueryTools, toolItemOf);
        for (CommandBarItem& action : actions(services, sources.homeFolder)) items.push_back(std::move(action));
        if (runsRecipes(services))
            for (const Recipe& recipe : sources.recipes) items.push_back(recipeItem(recipe));
        for (CommandBarItem& entry : pinned) items.push_back(std::move(entry));
        for (CommandBarItem& script : scriptItems(services, q)) items.push_back(std::move(script));
        keepFirstOfEachID(items);
        return items;
    }

    // Each source's rows in order, with the most of them the list shows. A
    // row whose whole title is the query, ignoring case, goes first wherever
    // its source ranked it (even past that source's cap), so a recipe or
    // script named like a tool's search words can still be reached by its
    // name; such rows keep the sources' order among themselves.
    struct Group {
        std::vector<CommandBarItem> items;
        std::size_t cap = SIZE_MAX;
    };
    std::vector<Group> groups;
    // Seven is the most that can be added: data, tools, transforms, actions, recipes, pinned
    // entries and scripts. Their order below decides the order of the rows.
    groups.reserve(7);
    Group& data = groups.emplace_back();
    if (const auto match = ToolSearch::dataMatch(q, sources.now)) data.items = dataItems(*match);
    Group& toolRows = groups.emplace_back(Group{{}, typedQueryTools});
    toolRows.items.reserve(tools.size());
    for (Tool tool : tools) toolRows.items.push_back(toolItem(tool));
    if (runsRecipes(services)) {
        std::vector<TransformID> offered;
        for (TransformID transform : allTransforms())
            if (runsWithoutArgument(transform)) offered.push_back(transform);
        Group& transforms = groups.emplace_back(Group{{}, typedQueryTransforms});
        for (TransformID transform : ToolSearch::transforms(q, offered)) transforms.items.push_back(transformItem(transform));
    }
    groups.push_back(Group{matchingActions(actions(services, sources.homeFolder), searched)});
    if (runsRecipes(services)) {
        Group& recipes = groups.emplace_back();
        for (const Recipe& recipe : ToolSearch::recipes(q, sources.recipes)) recipes.items.push_back(recipeItem(recipe));
    }
    groups.push_back(Group{fuzzyFiltered(std::move(pinned), searched)});
    groups.push_back(Group{scriptItems(services, searched), typedQueryScripts});

    // The full trimmed query, not the shortened one, so a long text does not count as a name
    // because its beginning matches.
    const std::string folded = Unicode::caseFolded(q);
    const auto named = [&folded](const CommandBarItem& item) {
        // A recipe's row quotes its name inside "Run “…” on Clipboard".
        const Recipe* recipe = std::get_if<Recipe>(&item.kind);
        return Unicode::caseFolded(recipe ? std::string_view(recipe->name) : std::string_view(item.title)) == folded;
    };
    // One flag per row, so the second pass can leave out what the first has already listed.
    std::vector<std::vector<bool>> exact(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        exact[g].reserve(groups[g].items.size());
        for (const CommandBarItem& item : groups[g].items) {
            exact[g].push_back(named(item));
            // Copied, not moved, and taken without regard to the cap. With a cap of 4, an exact
            // match at index 6 is still listed here.
            if (exact[g].back()) items.push_back(item);
        }
    }
    // The cap counts positions in the group, including exact rows: with a cap of 4 and an exact
    // match at index 1, this pass adds rows 0, 2 and 3.
    for (std::size_t g = 0; g < groups.size(); ++g)
        for (std::size_t i = 0; i < groups[g].items.size() && i < groups[g].cap; ++i)
            if (!exact[g][i]) items.push_back(std::move(groups[g].items[i]));
    // Repeated ids go before the cut, so they do not use up places within the total.
    keepFirstOfEachID(items);
    if (items.size() > typedQueryTotal) items.resize(typedQueryTotal);
    return items;
}

}  // namespace CommandBarResults

}  // namespace tinkerdesk
