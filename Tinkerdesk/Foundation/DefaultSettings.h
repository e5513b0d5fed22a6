#pragma once
// Launch-time settings work: the registered defaults, the one-time move of
// the old appearance setting into the UI kit's theme store, and whether a new
// window opens on the home grid.

#include <QString>

#include <map>

#include "TinkerdeskKit/Search/SidebarLayout.h"

namespace vantrell {
class VantrellDefaults;
class VantrellThemeStore;
}  // namespace vantrell

namespace tinkerdesk {

namespace DefaultSettingKeys {
inline const QString clipboardDetection = QStringLiteral("clipboardDetection");
inline const QString startHidden = QStringLiteral("startHidden");
inline const QString escapeHidesWindow = QStringLiteral("escapeHidesWindow");
inline const QString legacyAppearance = QStringLiteral("appearance");
inline const QString defaultTool = QStringLiteral("defaultTool");
}  // namespace DefaultSettingKeys

// Registers false for "clipboardDetection", "startHidden" and
// "escapeHidesWindow": what every read sees until the user stores a value.
// The only registered defaults; every other setting has its read site's
// fallback.
void registerDefaultSettings();
void registerDefaultSettings(vantrell::VantrellDefaults& defaults);

// Moves a stored "appearance" ("system", "light", "dark") into the theme
// store's mode and removes the old key, whatever it held. Unless force is
// set, an appearance already stored by the kit wins.
void migrateLegacyAppearance(bool force);
void migrateLegacyAppearance(bool force, vantrell::VantrellDefaults& defaults, vantrell::VantrellThemeStore& themes);

// A window without a remembered tool opens on the home grid when no tool was
// ever used and no default tool (of any value) is set.
bool prefersHomeAtLaunch(const std::map<Tool, ToolUsage>& usage);
bool prefersHomeAtLaunch(const std::map<Tool, ToolUsage>& usage, const vantrell::VantrellDefaults& defaults);

}  // namespace tinkerdesk
