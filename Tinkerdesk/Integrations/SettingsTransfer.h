#pragma once
// Saving the settings and recipes to a file, loading such a file, and
// resetting every setting that can travel: what the Settings window's backup
// section offers. The file is a settings archive; an import writes through
// the settings store, so every window follows at once, and then brings the
// shortcuts, the sidebar, the recipes, the appearance and the tray item in
// line. GUI thread only; the panels are window-modal and the operations
// finish when the user has answered them.

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

#include "Tinkerdesk/Integrations/SettingsDomain.h"

class QWidget;

namespace vantrell {
class VantrellDefaults;
class VantrellThemeStore;
}  // namespace vantrell

namespace tinkerdesk {

class AppModel;
class GlobalShortcuts;

namespace SettingsTransferText {
inline const QString fileTypeFilter = QStringLiteral("JSON (*.json)");
inline const QString importPrompt = QStringLiteral("Import");
}  // namespace SettingsTransferText

// What the transfer acts on. The process's transfer uses the shared model,
// the standard store, the shared theme store, the tray item and the
// shortcut registry; tests give their own.
struct SettingsTransferEnvironment {
    AppModel* model = nullptr;
    vantrell::VantrellDefaults* store = nullptr;
    vantrell::VantrellThemeStore* themes = nullptr;
    GlobalShortcuts* shortcuts = nullptr;
    // Brings the tray item in line with its setting.
    std::function<void()> updateStatusItem;
    // The window the panels are modal on (nullptr: the front window).
    std::function<QWidget*()> window;
};

class SettingsTransfer final {
public:
    static SettingsTransfer& shared();
    explicit SettingsTransfer(SettingsTransferEnvironment environment);

    // "quickPanel", "instantReplace", "compactOverlay".
    static const QStringList& globalShortcutNames() { return SettingsDomain::globalShortcutNames(); }

    // A save panel offering "Tinkerdesk Settings.json", then the file
    // written in one piece; a failure is shown in an alert.
    void exportSettings();
    // An open panel for one JSON file, then importFrom.
    void importSettings();
    // Every setting that could travel back to its default, the shortcuts,
    // the sidebar and the theme included. Recipes and history stay.
    void resetAllSettings();

    // The two halves after the panel; false when the alert was shown.
    bool exportTo(const QString& path);
    bool importFrom(const QString& path);

    const SettingsTransferEnvironment& environment() const { return environment_; }

private:
    QWidget* window() const;

    SettingsTransferEnvironment environment_;
};

}  // namespace tinkerdesk
