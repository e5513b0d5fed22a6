#pragma once
// The Settings window: one tab per group of settings, made the first time
// the tab is selected, in a window 680 px wide whose height follows the
// selected tab. The tabs hold no state of their own; each control writes
// its setting at once. One window serves the whole process: opening it
// again brings it forward on the tab it shows.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QTabWidget;

namespace tinkerdesk {

// One tab: its title, its symbol and how its content is made.
struct SettingsTab {
    QString title;
    QString symbol;
    std::function<QWidget*()> make;
};

class SettingsView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int windowWidth = 680;

    // The application's tabs, in order, over the process-wide objects.
    static std::vector<SettingsTab> standardTabs();

    explicit SettingsView(std::vector<SettingsTab> tabs, QWidget* parent = nullptr);
    ~SettingsView() override;

    // The process's one window, made (and themed) on first use.
    static SettingsView& shared();
    // Whether the process's window has been made.
    static bool hasShared();
    // Shows the process's window, centred the first time, in front.
    static SettingsView& present();

    QTabWidget* tabs() const { return tabs_; }
    // The content of a tab, made if it was not yet.
    QWidget* content(int index);
    // The content made so far; null for a tab not yet selected.
    QWidget* madeContent(int index) const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void select(int index);
    void recolourSymbols();

    std::vector<SettingsTab> tabList_;
    QTabWidget* tabs_ = nullptr;
    bool recolouring_ = false;
};

// Each tab of the standard window, over the process-wide objects.
QWidget* makeGeneralSettingsTab();
QWidget* makeEditorSettingsTab();
QWidget* makeShortcutSettingsTab();
QWidget* makeHistorySettingsTab();
QWidget* makeIntegrationsSettingsTab();
QWidget* makeAdvancedSettingsTab();

}  // namespace tinkerdesk
