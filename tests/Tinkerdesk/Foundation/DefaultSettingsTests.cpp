#include <gtest/gtest.h>

#include "../ModelEnvironment.h"
#include "Tinkerdesk/Foundation/DefaultSettings.h"
#include "Tinkerdesk/Foundation/StoredValues.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace tinkerdesk {
namespace {

using testing::ModelEnvironment;
using vantrell::VantrellAppearanceMode;

TEST(DefaultSettings, RegisteredDefaultsAreOffAndNeverOverrideTheUser) {
    ModelEnvironment env;
    env.defaults->setValue(DefaultSettingKeys::escapeHidesWindow, true);
    registerDefaultSettings(*env.defaults);
    registerDefaultSettings(*env.defaults);  // the next launch
    EXPECT_FALSE(storedBool(*env.defaults, DefaultSettingKeys::clipboardDetection, true));
    EXPECT_FALSE(storedBool(*env.defaults, DefaultSettingKeys::startHidden, true));
    EXPECT_TRUE(storedBool(*env.defaults, DefaultSettingKeys::escapeHidesWindow, false));
    EXPECT_FALSE(env.defaults->isStored(DefaultSettingKeys::clipboardDetection));
}

TEST(DefaultSettings, LegacyAppearanceMovesIntoTheThemeStoreOnce) {
    const struct {
        const char* legacy;              // stored "appearance", nullptr for none
        const char* kitMode;             // stored kit appearance, nullptr for none
        bool force;
        VantrellAppearanceMode expected;
    } cases[] = {
        {"dark", nullptr, false, VantrellAppearanceMode::dark},
        {"light", nullptr, false, VantrellAppearanceMode::light},
        {"system", "dark", true, VantrellAppearanceMode::system},
        {"dark", "light", false, VantrellAppearanceMode::light},  // the newer setting wins
        {"sepia", nullptr, false, VantrellAppearanceMode::system},
        {nullptr, "dark", false, VantrellAppearanceMode::dark},
    };
    for (const auto& c : cases) {
        ModelEnvironment env;
        if (c.kitMode) env.defaults->setValue(vantrell::VantrellThemeStore::appearanceKey, QString::fromLatin1(c.kitMode));
        if (c.legacy) env.defaults->setValue(DefaultSettingKeys::legacyAppearance, QString::fromLatin1(c.legacy));
        vantrell::VantrellThemeStore themes(*env.defaults);
        migrateLegacyAppearance(c.force, *env.defaults, themes);
        const std::string label = std::string(c.legacy ? c.legacy : "-") + "/" + (c.kitMode ? c.kitMode : "-");
        EXPECT_EQ(themes.mode(), c.expected) << label;
        EXPECT_FALSE(env.defaults->isStored(DefaultSettingKeys::legacyAppearance)) << label;
    }
}

TEST(DefaultSettings, HomeAtLaunchOnlyForAFreshUserWithoutADefaultTool) {
    ModelEnvironment env;
    std::map<Tool, ToolUsage> noUse;
    EXPECT_TRUE(prefersHomeAtLaunch(noUse, *env.defaults));
    std::map<Tool, ToolUsage> used = {{Tool::json, ToolUsage{1, SidebarClock::now()}}};
    EXPECT_FALSE(prefersHomeAtLaunch(used, *env.defaults));
    env.defaults->setValue(DefaultSettingKeys::defaultTool, QStringLiteral("noSuchTool"));
    EXPECT_FALSE(prefersHomeAtLaunch(noUse, *env.defaults));
}

}  // namespace
}  // namespace tinkerdesk
