#pragma once
// The Settings window: one tab per group of settings, made the first time
// the tab is selected, in a window 680 px wide whose height follows the
// selected tab, never taller than the screen it is on: a tab that needs
// more scrolls inside the window. The tabs hold no state of their own; each
// control writes its setting at once. One window serves the whole process: opening it
// again brings it forward on the tab it shows.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QScreen;
class QWindow;
class QTabWidget;

namespace tinkerdesk {

// One tab: its title, its symbol and how its content is made.
struct SettingsTab {
    QString title;
    QString symbol;
    std::function<QWidget*()> make;
};

// The window's height for a tab whose window would be `wanted` tall, on a
// screen whose available height is `available` (none: no bound). The room
// keeps an allowance for the frame and title bar, and never goes below a
// floor, however short the screen.
int settingsWindowHeight(int wanted, std::optional<int> available);

class SettingsView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int windowWidth = 680;
    // What the desktop's frame and title bar take above the window.
    static constexpr int frameAllowance = 40;
    // The shortest the window is cut to on a short screen.
    static constexpr int shortestHeight = 240;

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

    // The available height the window keeps within; none (as made) leaves
    // it as tall as its tab needs. followScreen() takes the available
    // height of the screen the window is on, and follows it as the window
    // moves or the screen changes.
    void setAvailableHeight(std::optional<int> available);
    std::optional<int> availableHeight() const { return available_; }
    void followScreen();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // A tab whose content grows or shrinks while shown (a warning that
    // comes and goes) sizes the window again, rather than scrolling.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void select(int index);
    void recolourSymbols();
    void watchScreen();
    void takeScreensHeight();

    std::vector<SettingsTab> tabList_;
    QTabWidget* tabs_ = nullptr;
    bool recolouring_ = false;
    bool resizing_ = false;
    std::optional<int> available_;
    bool followsScreen_ = false;
    QPointer<QWindow> watchedWindow_;
    QPointer<QScreen> watchedScreen_;
};

// Each tab of the standard window, over the process-wide objects.
QWidget* makeGeneralSettingsTab();
QWidget* makeEditorSettingsTab();
QWidget* makeShortcutSettingsTab();
QWidget* makeHistorySettingsTab();
QWidget* makeIntegrationsSettingsTab();
QWidget* makeAdvancedSettingsTab();

}  // namespace tinkerdesk
