#pragma once
// The "Advanced" tab of the settings: the updater's section, the scripts
// folder, saving the settings to a file and loading them back, and putting
// every setting back to its default after a window-modal confirmation. The
// tab holds no logic of its own: each button calls the settings transfer.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

#include <QMessageBox>
class QPushButton;

namespace vantrell::updates {
class UpdatesSettingsView;
class VantrellUpdater;
}  // namespace vantrell::updates

namespace tinkerdesk {

class ScriptsFolderSettingsSection;
class SettingsTransfer;

namespace AdvancedSettingsText {
inline const QString tabTitle = QStringLiteral("Advanced");
inline const QString tabSymbol = QStringLiteral("gearshape.2");
inline const QString backupHeader = QStringLiteral("Backup");
inline const QString settingsFile = QStringLiteral("Settings file");
inline const QString importButton = QString::fromUtf8("Import\u2026");
inline const QString exportButton = QString::fromUtf8("Export\u2026");
inline const QString backupHint = QString::fromUtf8("Sidebar, shortcuts, options and recipes \u2014 never history.");
inline const QString resetHeader = QStringLiteral("Reset");
inline const QString allSettings = QStringLiteral("All settings");
inline const QString resetButton = QString::fromUtf8("Reset\u2026");
inline const QString confirmTitle = QStringLiteral("Reset all settings?");
inline const QString confirmMessage = QStringLiteral("Recipes, scripts and history stay untouched.");
inline const QString confirmAction = QStringLiteral("Reset All Settings");
}  // namespace AdvancedSettingsText

class AdvancedSettingsView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int minimumPageHeight = 480;

    // Over the shared updater, scripts folder section and settings transfer.
    explicit AdvancedSettingsView(QWidget* parent = nullptr);
    // The scripts section is made by the caller (it needs the store, the
    // support folder and the model); the tab owns it from here on.
    AdvancedSettingsView(vantrell::updates::VantrellUpdater& updater, ScriptsFolderSettingsSection* scripts,
                         SettingsTransfer& transfer, QWidget* parent = nullptr);

    vantrell::updates::UpdatesSettingsView* updates() const { return updates_; }
    ScriptsFolderSettingsSection* scriptsSection() const { return scripts_; }
    QPushButton* importButton() const { return import_; }
    QPushButton* exportButton() const { return export_; }
    QPushButton* resetButton() const { return reset_; }
    // The reset confirmation while it is open; null otherwise.
    QMessageBox* resetConfirmation() const { return confirmation_; }

public slots:
    // Opens the window-modal confirmation; its action resets everything.
    void confirmReset();

private:
    SettingsTransfer& transfer_;
    vantrell::updates::UpdatesSettingsView* updates_ = nullptr;
    ScriptsFolderSettingsSection* scripts_ = nullptr;
    QPushButton* import_ = nullptr;
    QPushButton* export_ = nullptr;
    QPushButton* reset_ = nullptr;
    QPointer<QMessageBox> confirmation_;
};

}  // namespace tinkerdesk
