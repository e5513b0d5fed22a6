// The command bar's list: the actions table, the sources and their order
// for an empty and a typed query, the caps, the item texts and the memo.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Tinkerdesk/CommandBar/CommandBarResults.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Search/ToolSearch.h"

namespace tinkerdesk {
namespace {

using namespace CommandBarResults;

const SidebarClock::time_point now{std::chrono::seconds(1'767'225'600)};

const std::string jwt =
    "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9.eyJzdWIiOiIxMjM0NTY3ODkwIn0.dozjgNryP4J3jVmNHl0w5N_XgL0n3I9PlFUP0THsR8U";

// Every service present; scripts and hot keys from the fixture's lists.
struct Fixture {
    SidebarLayout layout;
    std::vector<Recipe> recipes;
    std::vector<CommandBarItem> pinned;
    std::vector<UserScript> scripts;
    std::map<std::string, std::string, std::less<>> hotKeys;
    CommandBarServices services;
    int pinnedReads = 0;

    Fixture() {
        services.scriptCommandItems = [this](std::string_view query) {
            std::vector<CommandBarItem> items;
            for (const UserScript& script : scripts)
                if (query.empty() || script.name.find(query) != std::string::npos)
                    items.push_back({"s." + script.id, script, script.name,
                                     script.description.empty() ? "Script" : script.description, "scroll",
                                     std::nullopt});
            return items;
        };
        services.runOrOpenScript = [](const UserScript&, CommandBarModifiers) {};
        services.scriptsFolder = [] { return std::filesystem::path("/home/ann/.local/share/Tinkerdesk/scripts"); };
        services.openFolder = [](const std::filesystem::path&) {};
        services.instantReplace = [] {};
        services.runRecipe = [](const std::vector<PipelineStep>&, const std::string&, const std::string&) {};
        services.showQuickPanel = [] {};
        services.toggleOverlay = [] {};
        services.hotKeyText = [this](std::string_view name) -> std::optional<std::string> {
            const auto found = hotKeys.find(name);
            if (found == hotKeys.end()) return std::nullopt;
            return found->second;
        };
        services.checkClipboard = [](bool) {};
        services.showManageTools = [] {};
    }

    Sources sources() {
        Sources s;
        s.layout = &layout;
        s.recipes = recipes;
        s.pinnedItems = [this] {
            ++pinnedReads;
            return pinned;
        };
        s.services = &services;
        s.homeFolder = "/home/ann";
        s.now = now;
        return s;
    }
    std::vector<CommandBarItem> results(std::string_view query) { return computeResults(query, sources()); }
};

std::vector<std::string> ids(const std::vector<CommandBarItem>& items) {
    std::vector<std::string> result;
    for (const CommandBarItem& item : items) result.push_back(item.id);
    return result;
}

std::vector<std::string> withPrefix(const std::vector<CommandBarItem>& items, std::string_view prefix) {
    std::vector<std::string> result;
    for (const CommandBarItem& item : items)
        if (item.id.starts_with(prefix)) result.push_back(item.id);
    return result;
}

CommandBarItem pinnedItem(const std::string& label, Tool tool = Tool::json) {
    const UUID id = UUID::random();
    return {"h." + id.uuidString(), CommandBarItem::Action{"history:" + id.uuidString()},
            "Load \u201C" + label + "\u201D into " + std::string(title(tool)), "", "pin", std::nullopt};
}

Recipe recipe(std::string name, std::vector<TransformID> steps) {
    std::vector<PipelineStep> pipeline;
    for (TransformID step : steps) pipeline.emplace_back(UUID::random(), step);
    return Recipe(UUID::random(), std::move(name), std::move(pipeline), now);
}

UserScript script(std::string id, std::string name, std::string description = {}) {
    UserScript s;
    s.id = std::move(id);
    s.name = std::move(name);
    s.description = std::move(description);
    return s;
}

bool hasUniqueIDs(const std::vector<CommandBarItem>& items) {
    const std::vector<std::string> all = ids(items);
    return std::set<std::string>(all.begin(), all.end()).size() == all.size();
}

TEST(CommandBarActions, TheTableInOrderWithItsTextsAndKeys) {
    Fixture f;
    f.hotKeys["instantReplace"] = "Ctrl+Alt+Shift+V";
    const struct {
        std::string id, title, subtitle, symbol;
        std::optional<std::string> keys;
    } expected[] = {
        {"a.clipboard", "Check Clipboard", "Rank tools for the clipboard", "doc.on.clipboard", "Ctrl+Shift+K"},
        {"a.instant", "Detect & Replace Clipboard", "Transform the clipboard in place", "wand.and.stars",
         "Ctrl+Alt+Shift+V"},
        // No shortcut recorded for the quick panel: no key hint.
        {"a.quick", "Quick Panel\u2026", "Floating HUD for the clipboard", "rectangle.and.text.magnifyingglass",
         std::nullopt},
        {"a.overlay", "Compact Overlay", "Small always-on-top transformer", "pip", "Ctrl+Alt+O"},
        {"a.open", "Open File\u2026", "Load a file into the current tool", "folder", "Ctrl+O"},
        {"a.save", "Save Output\u2026", "Save the focused editor or the main output", "square.and.arrow.down",
         "Ctrl+S"},
        {"a.manage", "Manage Tools\u2026", "Show, hide and reorder tools", "slider.horizontal.3", std::nullopt},
        {"a.home", "All Tools", "Home grid of every tool", "square.grid.2x2", "Ctrl+Shift+0"},
        {"a.window", "New Window", "Another Tinkerdesk window", "macwindow.badge.plus", "Ctrl+N"},
        {"a.scripts", "Open Scripts Folder", "~/.local/share/Tinkerdesk/scripts", "folder", std::nullopt},
    };
    const std::vector<CommandBarItem> rows = actions(f.services, "/home/ann");
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].id);
        EXPECT_EQ(rows[i].id, expected[i].id);
        EXPECT_EQ(rows[i].kind, CommandBarItem::Kind(CommandBarItem::Action{expected[i].id.substr(2)}));
        EXPECT_EQ(rows[i].title, expected[i].title);
        EXPECT_EQ(rows[i].subtitle, expected[i].subtitle);
        EXPECT_EQ(rows[i].symbol, expected[i].symbol);
        EXPECT_EQ(rows[i].keys, expected[i].keys);
    }
}

TEST(CommandBarActions, ARowWhoseServiceIsMissingIsNotListed) {
    // The application today: no clipboard integrations, no Manage Tools,
    // no scripts folder.
    EXPECT_EQ(ids(actions(CommandBarServices{}, "/home/ann")),
              (std::vector<std::string>{"a.open", "a.save", "a.home", "a.window"}));
    Fixture f;
    f.services.toggleOverlay = nullptr;
    f.services.openFolder = nullptr;  // a folder nobody can open is not offered
    const std::vector<std::string> listed = ids(actions(f.services, ""));
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "a.overlay"), 0);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "a.scripts"), 0);
    EXPECT_EQ(listed.size(), 8u);
}

TEST(CommandBarActions, TheHomeFolderReadsAsTilde) {
    const struct {
        std::string path, home, shown;
    } rows[] = {
        {"/home/ann/scripts", "/home/ann", "~/scripts"},
        {"/home/ann/scripts", "/home/ann/", "~/scripts"},
        {"/home/ann", "/home/ann", "~"},
        {"/home/anna/scripts", "/home/ann", "/home/anna/scripts"},  // a longer name is not the home folder
        {"/srv/scripts", "/home/ann", "/srv/scripts"},
        {"/srv/scripts", "", "/srv/scripts"},
        {"/srv/scripts", "/", "/srv/scripts"},
    };
    for (const auto& row : rows) EXPECT_EQ(abbreviatingHome(row.path, row.home), row.shown) << row.path << " " << row.home;
}

TEST(CommandBarItems, ToolRecipeTransformAndDataTexts) {
    const CommandBarItem json = toolItem(Tool::json);
    EXPECT_EQ(json.id, "t.json");
    EXPECT_EQ(json.keys, "Ctrl+1");
    EXPECT_EQ(json.title, title(Tool::json));
    EXPECT_EQ(toolItem(Tool::regex).keys, "Ctrl+8");
    EXPECT_EQ(toolItem(Tool::numberBase).keys, "Ctrl+9");
    EXPECT_EQ(toolItem(Tool::jsonTypes).keys, std::nullopt);

    const CommandBarItem tidy =
        recipeItem(recipe("Tidy", {TransformID::removeEmptyLines, TransformID::dedupeLines}));
    EXPECT_EQ(tidy.title, "Run \u201CTidy\u201D on Clipboard");
    EXPECT_EQ(tidy.subtitle, "Remove Empty Lines \u2192 Remove Duplicate Lines");
    EXPECT_EQ(recipeItem(recipe("Empty", {})).subtitle, "");
    EXPECT_EQ(tidy.symbol, "point.3.connected.trianglepath.dotted");

    const CommandBarItem upper = transformItem(TransformID::upper);
    EXPECT_EQ(upper.id, "x." + std::string(rawValue(TransformID::upper)));
    EXPECT_EQ(upper.title, std::string(title(TransformID::upper)) + " on Clipboard");
    EXPECT_EQ(upper.subtitle, title(tool(TransformID::upper)));

    const auto match = ToolSearch::dataMatch(jwt, now);
    ASSERT_TRUE(match);
    const std::vector<CommandBarItem> data = dataItems(*match);
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0].id, "d.jwt");
    EXPECT_EQ(data[0].title, match->title);
    EXPECT_EQ(data[0].subtitle, match->detection.reason);
    EXPECT_EQ(data[0].symbol, symbol(Tool::jwt));
}

TEST(CommandBarEmptyQuery, AFreshLayoutListsEightVisibleToolsThenTheActions) {
    Fixture f;
    const std::vector<CommandBarItem> items = f.results("");
    const std::vector<Tool> visible = f.layout.visibleTools();
    ASSERT_GE(items.size(), 18u);
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(items[i].id, "t." + std::string(rawValue(visible[i])));
    const std::vector<CommandBarItem> table = actions(f.services, "/home/ann");
    for (std::size_t i = 0; i < table.size(); ++i) EXPECT_EQ(items[8 + i], table[i]);
    // Spaces and tabs are no query.
    EXPECT_EQ(f.results(" \t  "), items);
}

TEST(CommandBarEmptyQuery, PinnedThenFrequentThenVisibleEachToolOnce) {
    Fixture f;
    f.layout.togglePin(Tool::cron);
    f.layout.togglePin(Tool::hash);
    for (int i = 0; i < 3; ++i) {
        f.layout.recordUse(Tool::cron, now);  // pinned and frequent: listed once, where pinned
        f.layout.recordUse(Tool::yaml, now);
    }
    f.layout.recordUse(Tool::diff, now);  // fewer than three uses
    const std::vector<Tool> pool = toolPool("", f.layout, now);
    ASSERT_GE(pool.size(), 4u);
    EXPECT_EQ((std::vector<Tool>(pool.begin(), pool.begin() + 4)),
              (std::vector<Tool>{Tool::cron, Tool::hash, Tool::yaml, Tool::json}));
    EXPECT_EQ(std::count(pool.begin(), pool.end(), Tool::cron), 1);
    EXPECT_EQ(pool.size(), f.layout.visibleTools().size());
    const std::vector<std::string> tools = withPrefix(f.results(""), "t.");
    EXPECT_EQ(tools.size(), emptyQueryTools);
    EXPECT_EQ(tools.front(), "t.cron");
}

TEST(CommandBarEmptyQuery, EveryRecipePinAndScriptAfterTheActionsWithoutCap) {
    Fixture f;
    for (int i = 0; i < 15; ++i) f.recipes.push_back(recipe("Recipe " + std::to_string(i), {TransformID::upper}));
    for (int i = 0; i < 10; ++i) f.pinned.push_back(pinnedItem("entry " + std::to_string(i)));
    f.scripts = {script("b.js", "Beta"), script("a.js", "Alpha", "Sorts")};
    const std::vector<CommandBarItem> items = f.results("");
    ASSERT_EQ(items.size(), 8 + 10 + 15 + 10 + 2u);
    EXPECT_EQ(items[18].id, "r." + f.recipes[0].id.uuidString());
    EXPECT_EQ(items[33], f.pinned[0]);
    EXPECT_EQ(items[43].id, "s.b.js");
    EXPECT_EQ(items[43].subtitle, "Script");
    EXPECT_EQ(items[44].subtitle, "Sorts");
    EXPECT_TRUE(hasUniqueIDs(items));
}

TEST(CommandBarEmptyQuery, WithoutTheirServicesRecipesAndScriptsAreNotListed) {
    Fixture f;
    f.recipes.push_back(recipe("Tidy", {TransformID::upper}));
    f.scripts = {script("a.js", "Alpha")};
    f.services.runRecipe = nullptr;
    f.services.runOrOpenScript = nullptr;
    for (std::string_view query : {"", "Tidy", "Alpha", "upper"}) {
        const std::vector<CommandBarItem> items = f.results(query);
        EXPECT_TRUE(withPrefix(items, "r.").empty()) << query;
        EXPECT_TRUE(withPrefix(items, "x.").empty()) << query;
        EXPECT_TRUE(withPrefix(items, "s.").empty()) << query;
    }
}

TEST(CommandBarTypedQuery, HiddenToolsAreNeverListed) {
    Fixture f;
    f.layout.setHidden(Tool::json, true);
    for (std::string_view query : {"json", "JSON Formatter", "format"}) {
        const std::vector<std::string> tools = withPrefix(f.results(query), "t.");
        EXPECT_EQ(std::count(tools.begin(), tools.end(), "t.json"), 0) << query;
    }
    EXPECT_EQ(withPrefix(f.results("json"), "t.").size() > 0, true);
}

TEST(CommandBarTypedQuery, AtMostThreeTransformsAndOnlyThoseWithoutArgument) {
    Fixture f;
    for (std::string_view query : {"json", "case", "lines", "base64", "url", "hash", "sort"}) {
        const std::vector<CommandBarItem> items = f.results(query);
        int transforms = 0;
        for (const CommandBarItem& item : items) {
            if (const auto* transform = std::get_if<TransformID>(&item.kind)) {
                ++transforms;
                EXPECT_TRUE(runsWithoutArgument(*transform)) << query << " " << item.id;
            }
        }
        EXPECT_LE(transforms, 3) << query;
    }
    EXPECT_EQ(withPrefix(f.results("uppercase"), "x.").empty(), false);
}

TEST(CommandBarTypedQuery, ManyMatchesAreCutToThirtyTheDataMatchFirst) {
    Fixture f;
    for (int i = 0; i < 40; ++i) f.recipes.push_back(recipe("decode jwt " + std::to_string(i), {TransformID::upper}));
    for (int i = 0; i < 40; ++i) f.pinned.push_back(pinnedItem("decode " + std::to_string(i), Tool::jwt));
    const std::vector<CommandBarItem> items = f.results("decode " + jwt);
    ASSERT_EQ(items.size(), typedQueryTotal);
    EXPECT_EQ(items.front().id, "d.jwt");
    // The JWT tool is also a tool row: two ids for one tool.
    const std::vector<std::string> all = ids(items);
    EXPECT_NE(std::find(all.begin(), all.end(), "t.jwt"), all.end());
    EXPECT_TRUE(hasUniqueIDs(items));
    EXPECT_LE(withPrefix(items, "t.").size(), typedQueryTools);
}

TEST(CommandBarTypedQuery, SourcesInOrderAndScriptsCapped) {
    Fixture f;
    f.recipes.push_back(recipe("zebra tidy", {TransformID::upper}));
    f.pinned.push_back(pinnedItem("zebra note"));
    f.pinned.push_back(pinnedItem("other"));
    for (int i = 0; i < 20; ++i) f.scripts.push_back(script(std::to_string(i) + ".js", "zebra " + std::to_string(i)));
    const std::vector<CommandBarItem> items = f.results("zebra");
    std::vector<char> sources;
    for (const CommandBarItem& item : items)
        if (sources.empty() || sources.back() != item.id[0]) sources.push_back(item.id[0]);
    // Recipes, then the matching pin, then the first twelve scripts (tools,
    // transforms and actions have no zebra).
    EXPECT_EQ(sources, (std::vector<char>{'r', 'h', 's'}));
    EXPECT_EQ(withPrefix(items, "h.").size(), 1u);
    EXPECT_EQ(withPrefix(items, "s.").size(), typedQueryScripts);
}

// Typing a row's whole title (any case) puts that row first even when the
// sources' own order would leave it past the cut: 509 recipes fill the list
// for "sort", a script sits past the scripts' cap. Rows sharing the title
// keep the sources' order; without such a row the order is unchanged.
TEST(CommandBarTypedQuery, AWholeTitleTypedRanksItsRowsFirst) {
    Fixture f;
    for (int i = 0; i < 509; ++i) f.recipes.push_back(recipe("sort batch " + std::to_string(i), {TransformID::sortLines}));
    f.recipes.push_back(recipe("big tidy", {TransformID::removeEmptyLines, TransformID::dedupeLines}));
    f.recipes.push_back(recipe("Base64", {TransformID::base64Encode}));
    for (int i = 0; i < 20; ++i) f.scripts.push_back(script(std::to_string(i) + ".js", "Sort helper " + std::to_string(i)));
    f.scripts.push_back(script("sort-json-keys.js", "Sort JSON Keys"));
    f.scripts.push_back(script("base64.js", "base64"));
    // Scripts matched without case, as the library ranks them.
    f.services.scriptCommandItems = [&f](std::string_view query) {
        std::vector<CommandBarItem> items;
        for (const UserScript& s : f.scripts)
            if (Unicode::caseFolded(s.name).find(Unicode::caseFolded(query)) != std::string::npos)
                items.push_back({"s." + s.id, s, s.name, "Script", "scroll", std::nullopt});
        return items;
    };
    const std::string bigTidy = "r." + f.recipes[509].id.uuidString();
    const std::string base64Recipe = "r." + f.recipes[510].id.uuidString();
    const struct {
        std::string query;
        std::vector<std::string> first;
    } rows[] = {
        {"Sort JSON Keys", {"s.sort-json-keys.js"}},
        {"sort json keys", {"s.sort-json-keys.js"}},
        {"big tidy", {bigTidy}},
        {" BIG TIDY\t", {bigTidy}},
        {"base64", {"t.base64", base64Recipe, "s.base64.js"}},
        {"JSON Formatter", {"t.json"}},
    };
    for (const auto& row : rows) {
        const std::vector<CommandBarItem> items = f.results(row.query);
        ASSERT_GE(items.size(), row.first.size()) << row.query;
        const std::vector<std::string> listed = ids(items);
        EXPECT_EQ(std::vector<std::string>(listed.begin(), listed.begin() + row.first.size()), row.first)
            << row.query;
        EXPECT_LE(items.size(), typedQueryTotal) << row.query;
        EXPECT_TRUE(hasUniqueIDs(items)) << row.query;
    }

    // No whole title typed: the sources' order and caps as ever, tools first
    // and the recipes filling the rest.
    const std::vector<CommandBarItem> sorted = f.results("sort");
    ASSERT_EQ(sorted.size(), typedQueryTotal);
    EXPECT_TRUE(sorted.front().id.starts_with("t.")) << sorted.front().id;
    EXPECT_TRUE(sorted.back().id.starts_with("r.")) << sorted.back().id;
    // Everything after the exact rows is in the order it had without them.
    const std::vector<CommandBarItem> base = f.results("base64");
    std::vector<char> sources;
    for (std::size_t i = 3; i < base.size(); ++i)
        if (sources.empty() || sources.back() != base[i].id[0]) sources.push_back(base[i].id[0]);
    EXPECT_TRUE(std::is_sorted(sources.begin(), sources.end(), [](char a, char b) {
        const std::string order = "dtxarhs";
        return order.find(a) < order.find(b);
    })) << std::string(sources.begin(), sources.end());
}

TEST(CommandBarTypedQuery, ActionsMatchByTheirTitleAndSubtitle) {
    Fixture f;
    const struct {
        std::string query;
        std::string first;
    } rows[] = {
        {"check clipboard", "a.clipboard"},
        {"new window", "a.window"},
        {"manage tools", "a.manage"},
        {"scripts folder", "a.scripts"},
    };
    for (const auto& row : rows) {
        const std::vector<std::string> listed = withPrefix(f.results(row.query), "a.");
        ASSERT_FALSE(listed.empty()) << row.query;
        EXPECT_EQ(listed.front(), row.first) << row.query;
    }
}

TEST(CommandBarTypedQuery, AHugeQueryIsHandledWithTheCapsHolding) {
    Fixture f;
    for (int i = 0; i < 50; ++i) f.pinned.push_back(pinnedItem(std::string(i + 1, 'a')));
    for (const std::string& query : {std::string(100'000, 'a'), "json " + std::string(99'990, 'x'),
                                     std::string(50'000, '\n')}) {
        const std::vector<CommandBarItem> items = f.results(query);
        EXPECT_LE(items.size(), typedQueryTotal);
        EXPECT_LE(withPrefix(items, "t.").size(), typedQueryTools);
        EXPECT_TRUE(hasUniqueIDs(items));
    }
}

TEST(CommandBarTypedQuery, DuplicateIDsFromOutsideKeepTheFirst) {
    Fixture f;
    f.scripts = {script("a.js", "zebra one"), script("a.js", "zebra two")};
    const std::vector<CommandBarItem> items = f.results("zebra");
    ASSERT_EQ(withPrefix(items, "s.").size(), 1u);
    EXPECT_EQ(items.back().title, "zebra one");
}

TEST(CommandBarFuzzyFiltered, DropsMissesOrdersByScoreAndKeepsTiesInOrder) {
    const std::vector<CommandBarItem> items = {pinnedItem("xyz"), pinnedItem("alpha"), pinnedItem("alpha"),
                                               pinnedItem("a l p h a")};
    EXPECT_EQ(fuzzyFiltered(items, ""), items);
    const std::vector<CommandBarItem> filtered = fuzzyFiltered(items, "alpha");
    ASSERT_EQ(filtered.size(), 3u);
    EXPECT_EQ(filtered[0], items[1]);
    EXPECT_EQ(filtered[1], items[2]);
    EXPECT_EQ(filtered[2], items[3]);
    EXPECT_TRUE(fuzzyFiltered(items, "qqq").empty());
}

TEST(CommandBarMemo, RecomputesOnlyWhenTheUntrimmedTextChanges) {
    Fixture f;
    CommandBarResultsMemo memo;
    int computed = 0;
    auto compute = [&](std::string_view query) {
        ++computed;
        return f.results(query);
    };
    EXPECT_FALSE(memo.query());
    const std::vector<CommandBarItem> json = memo.results("json", compute);
    memo.results("json", compute);
    EXPECT_EQ(computed, 1);
    // "json " differs as text, though not as a query.
    EXPECT_EQ(memo.results("json ", compute), json);
    EXPECT_EQ(computed, 2);
    memo.results("js", compute);
    memo.results("json", compute);
    EXPECT_EQ(computed, 4);
    EXPECT_EQ(memo.query(), "json");
}

TEST(CommandBarMemo, ChangesOfTheSourcesShowOnlyWithANewText) {
    Fixture f;
    CommandBarResultsMemo memo;
    auto compute = [&](std::string_view query) { return f.results(query); };
    const std::size_t before = memo.results("", compute).size();
    f.pinned.push_back(pinnedItem("late"));
    EXPECT_EQ(memo.results("", compute).size(), before);
    EXPECT_EQ(memo.results(" ", compute).size(), before + 1);
}

}  // namespace
}  // namespace tinkerdesk
