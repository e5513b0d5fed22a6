/*
 * Registers fallback values, moves the old appearance value into the theme store and decides
 * whether a window starts on the home grid. The overloads without a settings object pass the
 * shared standard one, while the others work on whatever store they are given.
 */
#include "Tinkerdesk/Foundation/DefaultSettings.h"

#include <QVariantMap>

#include <optional>

#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace tinkerdesk {

void registerDefaultSettings(vantrell::VantrellDefaults& defaults) {
    defaults.registerDefaults(QVariantMap{
        {DefaultSettingKeys::clipboardDetection, false},
        {DefaultSettingKeys::startHidden, false},
        {DefaultSettingKeys::escapeHidesWindow, false},
    });
}

void registerDefaultSettings() { registerDefaultSettings(vantrell::VantrellDefaults::standard()); }

void migrateLegacyAppearance(bool force, vantrell::VantrellDefaults& defaults, vantrell::VantrellThemeStore& themes) {
    if (!defaults.isStored(DefaultSettingKeys::legacyAppearance)) return;
    const std::optional<QString> stored = defaults.string(DefaultSettingKeys::legacyAppearance);
    // Removed before the value is checked, so an unknown one such as "blue" goes too, and a second
    // call returns at the first test.
    defaults.remove(DefaultSettingKeys::legacyAppearance);
    if (!stored) return;
    std::optional<vantrell::VantrellAppearanceMode> mode;
    if (*stored == QLatin1String("system")) mode = vantrell::VantrellAppearanceMode::system;
    else if (*stored == QLatin1String("light")) mode = vantrell::VantrellAppearanceMode::light;
    else if (*stored == QLatin1String("dark")) mode = vantrell::VantrellAppearanceMode::dark;
    if (!mode) return;
    // This comes after the removal: when the kit's own mode wins, the old value is still gone for
    // good.
    if (!force && defaults.isStored(vantrell::VantrellThemeStore::appearanceKey)) return;
    themes.setMode(*mode);
}

void migrateLegacyAppearance(bool force) {
    migrateLegacyAppearance(force, vantrell::VantrellDefaults::standard(), vantrell::VantrellThemeStore::shared());
}

bool prefersHomeAtLaunch(const std::map<Tool, ToolUsage>& usage, const vantrell::VantrellDefaults& defaults) {
    // One entry in the usage map is enough to rule out the home grid, whatever the settings hold.
    if (!usage.empty()) return false;
    return !defaults.contains(DefaultSettingKeys::defaultTool);
}

bool prefersHomeAtLaunch(const std::map<Tool, ToolUsage>& usage) {
    return prefersHomeAtLaunch(usage, vantrell::VantrellDefaults::standard());
}

}  // namespace tinkerdesk
