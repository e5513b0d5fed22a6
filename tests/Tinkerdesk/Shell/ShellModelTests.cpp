// The window shell's small models: the window route and the sidebar's
// destinations, the recency lists of kept screens, and the router's titles.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <string>
#include <vector>

#include "Tinkerdesk/Shell/ScreenRecents.h"
#include "Tinkerdesk/Shell/ShellServices.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "Tinkerdesk/Foundation/WindowRoute.h"

namespace tinkerdesk {
namespace {

TEST(WindowRoute, AnnouncesOnlyChangedValues) {
    WindowRoute route;
    QSignalSpy selection(&route, &WindowRoute::selectionChanged);
    QSignalSpy token(&route, &WindowRoute::homeFocusTokenChanged);
    route.setSelection(Tool::json);
    route.setSelection(Tool::json);
    route.setSelection(std::nullopt);
    route.setHomeFocusToken(0);
    route.setHomeFocusToken(2);
    EXPECT_EQ(selection.count(), 2);
    EXPECT_EQ(token.count(), 1);
}

TEST(WindowRoute, HomeFocusFollowsWhereHomeWasAskedFrom) {
    WindowRoute route;
    route.setSelection(Tool::base64);
    // From a tool screen to Home: Home takes the focus.
    route.request(std::nullopt);
    EXPECT_EQ(route.selection(), std::nullopt);
    EXPECT_EQ(route.homeFocusToken(), 1);
    // Asking for Home while on Home asks nothing more.
    route.request(std::nullopt);
    EXPECT_EQ(route.homeFocusToken(), 1);
    // Home chosen in the sidebar leaves the focus in the sidebar.
    route.setSelection(Tool::url);
    route.choose(SidebarDestination::home());
    EXPECT_EQ(route.homeFocusToken(), 0);
    EXPECT_EQ(route.selection(), std::nullopt);
}

TEST(WindowRoute, ChoosingGoesThroughTheWindowsHandlerAndIgnoresAnEmptySelection) {
    WindowRoute route;
    std::vector<std::optional<Tool>> selected;
    route.setOnSelect([&selected](std::optional<Tool> tool) { selected.push_back(tool); });
    route.choose(std::nullopt);
    route.choose(SidebarDestination::of(Tool::hash));
    route.request(Tool::jwt);
    EXPECT_EQ(selected, (std::vector<std::optional<Tool>>{Tool::hash, Tool::jwt}));
    EXPECT_EQ(route.selection(), std::nullopt) << "the window's handler decides, not the route";
    route.resetOnSelect();
    route.choose(SidebarDestination::of(Tool::hash));
    EXPECT_EQ(route.selection(), Tool::hash);
}

TEST(SidebarDestination, EqualityAndHashFollowTheTool) {
    EXPECT_EQ(SidebarDestination::home(), SidebarDestination::from(std::nullopt));
    EXPECT_EQ(SidebarDestination::of(Tool::json), SidebarDestination::from(Tool::json));
    EXPECT_NE(SidebarDestination::of(Tool::json), SidebarDestination::home());
    EXPECT_NE(SidebarDestination::of(Tool::json), SidebarDestination::of(Tool::yaml));
    EXPECT_EQ(qHash(SidebarDestination::of(Tool::json), 7), qHash(SidebarDestination::of(Tool::json), 7));
    EXPECT_NE(qHash(SidebarDestination::of(Tool::json), 7), qHash(SidebarDestination::home(), 7));
}

// Keys by one letter: a lower-case letter is a tool, "h" the home screen.
ScreenKey key(char name) {
    if (name == 'h') return ScreenKey{std::nullopt};
    return ScreenKey{allTools()[static_cast<std::size_t>(name - 'a')]};
}

std::string names(const std::vector<ScreenKey>& keys) {
    std::string text;
    for (const ScreenKey& k : keys) {
        if (!k.tool) {
            text += 'h';
            continue;
        }
        text += static_cast<char>('a' + catalogIndex(*k.tool));
    }
    return text;
}

TEST(ScreenRecents, KeepsCapacityPlusOneAtOnceAndTheCapacityAfterTheTrim) {
    struct Case {
        int capacity;
        std::string switches;
        std::string mountedAfter;
        std::string recencyAfter;
        bool trimDrops;
        std::string mountedAfterTrim;
    };
    const std::vector<Case> cases = {
        {1, "ab", "ab", "ba", true, "b"},
        // The third switch unmounts a at once; b waits for the trim.
        {1, "abc", "bc", "cb", true, "c"},
        // Back to a: it keeps its place, and the trim drops nothing.
        {2, "aba", "ab", "ab", false, "ab"},
        {2, "ahb", "ahb", "bha", true, "hb"},
        {3, "a", "a", "a", false, "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.switches + " at capacity " + std::to_string(c.capacity));
        ScreenRecents recents;
        for (char name : c.switches) recents.activate(key(name), c.capacity);
        EXPECT_EQ(names(recents.mounted()), c.mountedAfter);
        EXPECT_EQ(names(recents.recency()), c.recencyAfter);
        EXPECT_EQ(recents.trim(c.capacity), c.trimDrops);
        EXPECT_EQ(names(recents.mounted()), c.mountedAfterTrim);
    }
}

TEST(ToolRouter, NamesHomeAndToolsAsTheTitleBarShowsThem) {
    EXPECT_EQ(ToolRouter::title(std::nullopt), QStringLiteral("All Tools"));
    EXPECT_EQ(ToolRouter::subtitle(std::nullopt), QStringLiteral("Tinkerdesk"));
    EXPECT_EQ(ToolRouter::title(Tool::json), QStringLiteral("JSON Formatter"));
    EXPECT_FALSE(ToolRouter::subtitle(Tool::json).isEmpty());
}

TEST(ToolLink, CarriesTheIdentifierAndAnEncodedInput) {
    EXPECT_EQ(ShellServices::toolLink(Tool::json), QStringLiteral("tinkerdesk://open/json"));
    EXPECT_EQ(ShellServices::toolLink(Tool::base64, QStringLiteral("a b&c=d%")),
              QStringLiteral("tinkerdesk://open/base64?input=a%20b%26c%3Dd%25"));
}

}  // namespace
}  // namespace tinkerdesk
