// Every tool folder's registration, as the shared code finds it: each older
// tool of the catalogue brings its state and screen, in catalogue order, and
// no tool registers anything twice; the input hooks, samples and clipboard
// routes belong to the tools that have always had one.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ModelEnvironment.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"
#include "Tinkerdesk/ToolInputRegistry.h"

namespace tinkerdesk {
namespace {

using Hook = ToolRegistration::Hook;

std::vector<Tool> olderTools() {
    std::vector<Tool> found;
    for (Tool tool : allTools())
        if (!isPackTool(tool)) found.push_back(tool);
    return found;
}

std::string name(Tool tool) { return std::string(rawValue(tool)); }

ToolRegistration everyRegistration() {
    ToolRegistration registry;
    registerEveryTool(registry);
    return registry;
}

TEST(ToolRegistration, EveryOlderToolRegistersItsStateAndScreenInCatalogueOrder) {
    const ToolRegistration registry = everyRegistration();
    ASSERT_EQ(olderTools().size(), coreToolCount);
    EXPECT_EQ(registry.tools(Hook::state), olderTools());
    EXPECT_EQ(registry.tools(Hook::screen), olderTools());
    for (Tool tool : olderTools()) EXPECT_NE(registry.screen(tool), nullptr) << name(tool);
}

TEST(ToolRegistration, NoToolRegistersAnythingTwice) {
    const ToolRegistration registry = everyRegistration();
    for (Tool tool : allTools())
        for (Hook hook : {Hook::state, Hook::screen, Hook::input, Hook::sample, Hook::clipboardRoute, Hook::detection,
                          Hook::open, Hook::follower})
            EXPECT_LE(registry.count(tool, hook), 1) << name(tool) << " hook " << static_cast<int>(hook);
}

TEST(ToolRegistration, InputsSamplesAndRoutesBelongToTheirTools) {
    const std::vector<Tool> older = olderTools();
    std::set<Tool> withSample;
    for (Tool tool : allTools())
        if (sample(tool)) withSample.insert(tool);
    std::set<Tool> withInput(older.begin(), older.end());
    // The generators take no text.
    withInput.erase(Tool::lorem);
    withInput.erase(Tool::password);
    const struct {
        Hook hook;
        std::set<Tool> tools;
    } cases[] = {
        {Hook::input, withInput},
        // Every sample, so that the sample's button needs no model of its own.
        {Hook::sample, withSample},
        // The tools whose options a detection changes, and the certificate's selection.
        {Hook::clipboardRoute, {Tool::base64, Tool::url, Tool::html, Tool::hex, Tool::gzip, Tool::numberBase, Tool::yaml,
                                Tool::web, Tool::csv, Tool::escape, Tool::jsonStringify, Tool::certificate}},
        // The tools that receive a detection with options of its own first.
        {Hook::detection, {Tool::numberBase, Tool::url, Tool::html, Tool::base64, Tool::yaml, Tool::csv, Tool::gzip,
                           Tool::web, Tool::hex, Tool::escape, Tool::qrCode, Tool::jsonStringify}},
        // The opens that choose a direction from the text.
        {Hook::open, {Tool::base64, Tool::url, Tool::html, Tool::csv, Tool::yaml}},
        // An independent window follows the shared scripts library.
        {Hook::follower, {Tool::scripts}},
    };
    const ToolRegistration registry = everyRegistration();
    for (const auto& expected : cases) {
        const std::vector<Tool> registered = registry.tools(expected.hook);
        EXPECT_EQ(std::set<Tool>(registered.begin(), registered.end()), expected.tools)
            << "hook " << static_cast<int>(expected.hook);
    }
}

TEST(ToolRegistration, EveryDetectionTargetReachesARegisteredTool) {
    using ToolInputRegistry::DetectionTarget;
    const ToolRegistration registry = everyRegistration();
    for (int raw = 0; raw < static_cast<int>(DetectionTarget::toolInput); ++raw) {
        const Tool tool = ToolInputRegistry::detectionTargetTool(static_cast<DetectionTarget>(raw));
        EXPECT_NE(registry.detection(tool), nullptr) << "target " << raw << " goes to " << name(tool);
    }
}

TEST(ToolRegistration, EveryPackBringsOneScreenFamily) {
    const ToolRegistration registry = everyRegistration();
    const auto& families = registry.packScreens();
    EXPECT_EQ(families.size(), 8u);
    EXPECT_EQ(std::set<PackScreenFactory>(families.begin(), families.end()).size(), families.size());
}

TEST(ToolRegistration, ASecondRegistrationIsCountedAndTheFirstKept) {
    ToolRegistration registry;
    int made = 0;
    registry.state(Tool::cron, [&made](PackStates&, vantrell::VantrellDefaults&) { made += 1; });
    registry.state(Tool::cron, [&made](PackStates&, vantrell::VantrellDefaults&) { made += 10; });
    EXPECT_EQ(registry.count(Tool::cron, Hook::state), 2);
    EXPECT_EQ(registry.tools(Hook::state), std::vector<Tool>{Tool::cron});
    testing::ModelEnvironment environment;
    PackStates states;
    registry.makeStates(states, *environment.defaults);
    EXPECT_EQ(made, 1);
}

TEST(ToolRegistration, TheModelMakesEveryRegisteredState) {
    testing::ModelEnvironment environment;
    const auto model = environment.makeOwnedModel();
    EXPECT_EQ(toolStates(*model).customCount(), coreToolCount);
}

}  // namespace
}  // namespace tinkerdesk
