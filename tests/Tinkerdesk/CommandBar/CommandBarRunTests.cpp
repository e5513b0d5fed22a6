// What running each kind of command-bar row does, through fakes of the
// window's effects and of the neighbours' services.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tinkerdesk/CommandBar/CommandBarResults.h"
#include "Tinkerdesk/CommandBar/CommandBarRun.h"
#include "TinkerdeskKit/Search/ToolSearch.h"

namespace tinkerdesk {
namespace {

// Every effect appends one line naming itself and its arguments.
struct Recorder {
    std::vector<std::string> calls;
    std::optional<QString> clipboard = QStringLiteral("a\n\nb");
    std::vector<std::function<void()>> deferred;
    CommandBarWindowActions window;
    CommandBarServices services;

    Recorder() {
        window.selectTool = [this](Tool tool) { calls.push_back("select " + std::string(rawValue(tool))); };
        window.openInNewWindow = [this](Tool tool) { calls.push_back("new window " + std::string(rawValue(tool))); };
        window.openMainWindow = [this] { calls.push_back("main window"); };
        window.navigateHome = [this] { calls.push_back("home"); };
        window.openWithInput = [this](Tool tool, const QString& input) {
            calls.push_back("open " + std::string(rawValue(tool)) + " " + input.toStdString());
        };
        window.openFile = [this] { calls.push_back("open file"); };
        window.saveFile = [this] { calls.push_back("save file"); };
        window.historyAction = [this](const std::string& name) { calls.push_back("history " + name); };
        window.readClipboard = [this](const std::function<void(std::optional<QString>)>& take) { take(clipboard); };
        window.nextTurn = [this](std::function<void()> effect) {
            calls.push_back("deferred");
            deferred.push_back(std::move(effect));
        };
        services.runOrOpenScript = [this](const UserScript& script, CommandBarModifiers modifiers) {
            calls.push_back("script " + script.id + (modifiers.control ? " ctrl" : "") + (modifiers.alt ? " alt" : ""));
        };
        services.scriptsFolder = [] { return std::filesystem::path("/srv/scripts"); };
        services.openFolder = [this](const std::filesystem::path& folder) {
            calls.push_back("folder " + folder.string());
        };
        services.instantReplace = [this] { calls.push_back("instant"); };
        services.runRecipe = [this](const std::vector<PipelineStep>& steps, const std::string& name,
                                    const std::string& text) {
            std::string line = "recipe " + name + " [" + text + "]";
            for (const PipelineStep& step : steps) line += " " + std::string(rawValue(step.transform));
            calls.push_back(line);
        };
        services.showQuickPanel = [this] { calls.push_back("quick"); };
        services.toggleOverlay = [this] { calls.push_back("overlay"); };
        services.checkClipboard = [this](bool force) { calls.push_back(force ? "check forced" : "check"); };
        services.showManageTools = [this] { calls.push_back("manage"); };
    }

    std::vector<std::string> run(const CommandBarItem& item, CommandBarModifiers modifiers = {}) {
        calls.clear();
        runCommandBarItem(item, modifiers, window, services);
        return calls;
    }
};

CommandBarItem action(std::string name) {
    return {"a." + name, CommandBarItem::Action{name}, name, "", "", std::nullopt};
}

UserScript script(std::string id) {
    UserScript s;
    s.id = std::move(id);
    s.name = "Sort";
    return s;
}

using Calls = std::vector<std::string>;

TEST(CommandBarRun, EachActionRunsItsEffect) {
    Recorder r;
    const struct {
        std::string name;
        Calls calls;
    } rows[] = {
        {"clipboard", {"check forced"}},
        {"instant", {"instant"}},
        {"quick", {"quick"}},
        {"overlay", {"overlay"}},
        // The panels open on the next turn, once the bar is gone.
        {"open", {"deferred"}},
        {"save", {"deferred"}},
        {"manage", {"manage"}},
        {"window", {"main window"}},
        {"home", {"home"}},
        {"scripts", {"folder /srv/scripts"}},
        {"history:0B4A1C7E-3F9D-4E55-8C3A-8C1D2B7E9F10", {"history history:0B4A1C7E-3F9D-4E55-8C3A-8C1D2B7E9F10"}},
        {"anything else", {"history anything else"}},
    };
    for (const auto& row : rows) EXPECT_EQ(r.run(action(row.name)), row.calls) << row.name;

    r.run(action("open"));
    ASSERT_EQ(r.deferred.size(), 3u);
    r.calls.clear();
    r.deferred[0]();
    r.deferred[1]();
    r.deferred[2]();
    EXPECT_EQ(r.calls, (Calls{"open file", "save file", "open file"}));
}

TEST(CommandBarRun, ToolsSelectOrOpenANewWindowWithAlt) {
    Recorder r;
    const CommandBarItem json = CommandBarResults::toolItem(Tool::json);
    EXPECT_EQ(r.run(json), (Calls{"select json"}));
    EXPECT_EQ(r.run(json, {.control = true}), (Calls{"select json"}));
    EXPECT_EQ(r.run(json, {.alt = true}), (Calls{"new window json"}));
}

TEST(CommandBarRun, ScriptsGetTheirModifiers) {
    Recorder r;
    const CommandBarItem item{"s.sort.js", script("sort.js"), "Sort", "Script", "scroll", std::nullopt};
    EXPECT_EQ(r.run(item), (Calls{"script sort.js"}));
    EXPECT_EQ(r.run(item, {.control = true}), (Calls{"script sort.js ctrl"}));
    EXPECT_EQ(r.run(item, {.alt = true}), (Calls{"script sort.js alt"}));
}

TEST(CommandBarRun, RecipesAndTransformsRunOnTheClipboardText) {
    Recorder r;
    const Recipe tidy(UUID::random(), "Tidy",
                      {PipelineStep(UUID::random(), TransformID::removeEmptyLines),
                       PipelineStep(UUID::random(), TransformID::dedupeLines)},
                      {});
    EXPECT_EQ(r.run(CommandBarResults::recipeItem(tidy)), (Calls{"recipe Tidy [a\n\nb] removeEmptyLines dedupeLines"}));
    EXPECT_EQ(r.run(CommandBarResults::transformItem(TransformID::upper)), (Calls{"recipe UPPERCASE [a\n\nb] upper"}));
    // No clipboard text: the run gets the empty text, which it reports.
    r.clipboard.reset();
    EXPECT_EQ(r.run(CommandBarResults::recipeItem(tidy)), (Calls{"recipe Tidy [] removeEmptyLines dedupeLines"}));
    // Another program's text still on its way: the run waits for it, and
    // takes the text that arrives.
    std::function<void(std::optional<QString>)> pending;
    r.window.readClipboard = [&pending](std::function<void(std::optional<QString>)> take) { pending = std::move(take); };
    EXPECT_EQ(r.run(CommandBarResults::recipeItem(tidy)), Calls{});
    ASSERT_TRUE(pending);
    pending(QStringLiteral("c\r\n\r\nc"));
    EXPECT_EQ(r.calls, (Calls{"recipe Tidy [c\r\n\r\nc] removeEmptyLines dedupeLines"}));
}

TEST(CommandBarRun, TheDataMatchOpensItsToolWithTheText) {
    Recorder r;
    const std::string jwt =
        "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9.eyJzdWIiOiIxMjM0NTY3ODkwIn0.dozjgNryP4J3jVmNHl0w5N_XgL0n3I9PlFUP0THsR8U";
    const auto match = ToolSearch::dataMatch("  " + jwt, SidebarClock::now());
    ASSERT_TRUE(match);
    EXPECT_EQ(r.run(CommandBarResults::dataItems(*match).front()), (Calls{"open jwt " + jwt, "select jwt"}));
}

TEST(CommandBarRun, AMissingServiceDoesNothing) {
    Recorder r;
    r.services = {};
    for (const std::string name : {"clipboard", "instant", "quick", "overlay", "manage", "scripts"})
        EXPECT_TRUE(r.run(action(name)).empty()) << name;
    EXPECT_TRUE(r.run(CommandBarResults::transformItem(TransformID::upper)).empty());
}

}  // namespace
}  // namespace tinkerdesk
