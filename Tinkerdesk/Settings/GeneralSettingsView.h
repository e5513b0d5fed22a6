#pragma once
// The "General" tab of the settings: the theme, the tool shown at launch,
// starting (at login, hidden, Escape hiding the window), clipboard matches
// and the tray item. Every control writes its key the moment it changes;
// nothing is applied later. The login row shows what the login item's
// backend reports, read again each time the tab is shown.

#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace vantrell {
class VantrellAppearanceSettings;
class VantrellDefaults;
class VantrellThemeStore;
}  // namespace vantrell

namespace tinkerdesk {

class AppModel;
class ClipboardDetectionModePicker;
class LoginItemController;
class StatusItemController;

namespace GeneralSettingsText {
inline const QString tabTitle = QStringLiteral("General");
inline const QString tabSymbol = QStringLiteral("gearshape");
inline const QString defaultToolKey = QStringLiteral("defaultTool");
inline const QString defaultToolFallback = QStringLiteral("json");
inline const QString showTrayKey = QStringLiteral("showMenuBarIcon");
inline const QString instantHUDKey = QStringLiteral("instantReplaceHUD");
inline const QString startHiddenKey = QStringLiteral("startHidden");
inline const QString escapeHidesKey = QStringLiteral("escapeHidesWindow");
inline const QString openAtLaunch = QStringLiteral("Open at launch:");
inline const QString launchAtLogin = QStringLiteral("Launch at login");
inline const QString startHidden = QStringLiteral("Start hidden");
inline const QString escapeHides = QStringLiteral("Press Esc to hide the window");
inline const QString clipboardNote = QStringLiteral("Checked on this computer when you switch to Tinkerdesk.");
inline const QString showTray = QStringLiteral("Show Tinkerdesk in the tray");
inline const QString instantHUD = QStringLiteral("Confirm clipboard replacements with a HUD");
inline const QString trayHint = QStringLiteral("Alt-click the icon to detect and replace the clipboard.");
}  // namespace GeneralSettingsText

class GeneralSettingsView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int minimumPageHeight = 480;

    // Over the standard store, the shared model, login item, tray item and
    // theme store.
    explicit GeneralSettingsView(QWidget* parent = nullptr);
    GeneralSettingsView(vantrell::VantrellDefaults& defaults, AppModel& model, LoginItemController& loginItem,
                        StatusItemController& statusItem, vantrell::VantrellThemeStore& themes,
                        QWidget* parent = nullptr);

    vantrell::VantrellAppearanceSettings* appearance() const { return appearance_; }
    QComboBox* defaultToolPicker() const { return defaultTool_; }
    QCheckBox* loginToggle() const { return login_; }
    // The last failed login change's sentence.
    QLabel* loginErrorLabel() const { return loginError_; }
    QCheckBox* startHiddenToggle() const { return startHidden_; }
    QCheckBox* escapeHidesToggle() const { return escapeHides_; }
    ClipboardDetectionModePicker* clipboardPicker() const { return clipboard_; }
    QCheckBox* trayToggle() const { return tray_; }
    QCheckBox* instantHUDToggle() const { return instantHUD_; }
    // The Alt-click hint, or why no tray item can show.
    QLabel* trayNote() const { return trayNote_; }

public slots:
    // Every control from the store and the controllers.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The tools' symbols in the palette's text colour.
    void recolourToolIcons();
    void refreshLoginItem();
    void refreshTrayNote();
    void storedChanged(const QString& key);

    vantrell::VantrellDefaults& defaults_;
    LoginItemController& loginItem_;
    StatusItemController& statusItem_;
    vantrell::VantrellAppearanceSettings* appearance_ = nullptr;
    QComboBox* defaultTool_ = nullptr;
    QCheckBox* login_ = nullptr;
    QLabel* loginError_ = nullptr;
    QCheckBox* startHidden_ = nullptr;
    QCheckBox* escapeHides_ = nullptr;
    ClipboardDetectionModePicker* clipboard_ = nullptr;
    QCheckBox* tray_ = nullptr;
    QCheckBox* instantHUD_ = nullptr;
    QLabel* trayNote_ = nullptr;
    bool recolouring_ = false;
};

}  // namespace tinkerdesk
