#pragma once
// A main window: the sidebar and the detail column side by side, the
// toolbar above them, and the window's own selection. Every main window
// shares the one application model; a window opened for a tool in a new
// window shows the tool states of a model of its own and carries a number
// in its title. The shared model's selection follows the key window (or the
// only one) 0.25 s after a change; its navigation and command-bar requests
// reach only that window.

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <optional>

#include "Tinkerdesk/CommandBar/CommandBarOverlay.h"
#include "Tinkerdesk/Shell/WindowRestoration.h"
#include "Tinkerdesk/WindowScope.h"
#include "TinkerdeskKit/Catalog/Tool.h"

class QAction;
class QSplitter;

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class AppModel;
class DetailToolbar;
class ShellChrome;
class SwitchFrameProbe;
class Sidebar;
class ToolDetailView;
class WindowRoute;

struct MainWindowSetup {
    AppModel* shared = nullptr;
    // The model whose tool states the window shows: the shared one, or the
    // window's own.
    AppModel* states = nullptr;
    // Present for a window with its own model: 2 or more.
    std::optional<int> number;
    // The tool the window was opened for.
    std::optional<Tool> seedTool;
    vantrell::VantrellDefaults* defaults = nullptr;
    // Screens kept mounted after a switch (0: each switch builds afresh).
    int keepAliveScreens = 0;
    bool legacyChrome = false;
};

class MainWindow final : public QMainWindow {
    Q_OBJECT

public:
    static constexpr int defaultWidth = 1100;
    static constexpr int defaultHeight = 720;
    static constexpr int minimumWidth = 720;
    static constexpr int minimumHeight = 460;
    static constexpr int sidebarMinimumWidth = 200;
    // What a screen gets at the narrowest window: the window's least width
    // less the sidebar's least and the splitter's one-pixel handle.
    static constexpr int narrowestDetailWidth = minimumWidth - sidebarMinimumWidth - 1;
    static constexpr int deferredWriteMs = 250;

    explicit MainWindow(const MainWindowSetup& setup, QWidget* parent = nullptr);
    ~MainWindow() override;

    AppModel& shared() const;
    AppModel& states() const;
    std::optional<int> number() const { return number_; }
    // "" for a window of the shared model, " · N" for window N.
    QString titleSuffix() const;

    WindowRoute& route() const { return *route_; }
    ShellChrome& chrome() const { return *chrome_; }
    Sidebar* sidebar() const { return sidebar_; }
    ToolDetailView* detail() const { return detail_; }
    DetailToolbar* toolbar() const { return toolbar_; }
    QSplitter* splitter() const { return splitter_; }
    QAction* searchToolsAction() const { return searchTools_; }
    QAction* toggleSidebarAction() const { return toggleSidebar_; }

    // The window's selection entry point: the sidebar, navigation requests,
    // the command bar and the switch benchmark all select through it.
    void select(std::optional<Tool> tool);
    // The select action the window's screens are given: it asks the
    // window's route, and it compares equal across calls for one window.
    SelectToolAction selectToolAction() const;
    // When the latest tool switch of any window began (monotonic
    // nanoseconds; 0 before the first), for screens that defer their first
    // frame while a switch is recent.
    static std::uint64_t lastSwitchStartNs();
    // The window's remembered selection: a tool identifier or "home".
    const QString& storedTool() const { return storedTool_; }
    // A restored window's remembered selection, given before it is shown;
    // it wins over the seed.
    void restoreStoredTool(const QString& stored) { storedTool_ = stored; }
    // The selection and frame to bring back at the next launch.
    WindowRestoration restorationState() const;
    // Takes back a launch's record before the window is shown: its selection
    // (which wins over the seed, as a remembered one does) and its frame,
    // placed on the screen it was on and kept inside what that screen has.
    void restore(const WindowRestoration& record);
    // A window that remembers its state is one the application brings back
    // at the next launch when it is open at quit (or was the last closed).
    void setRemembersState(bool remembers) { remembersState_ = remembers; }
    bool remembersState() const { return remembersState_; }
    // Shown and not closed since (hidden by Escape still counts).
    bool isOpen() const { return wasShown_ && !isClosed_; }
    // When the window was last shown or made key: the later, the nearer the
    // front.
    std::uint64_t keyOrder() const { return keyOrder_; }
    // Ctrl+/: shows a collapsed sidebar and focuses its search field.
    void focusSearch();
    // Puts the keyboard focus in the shown screen's first input (the first
    // input pane in reading order, else the first field that takes text, or
    // that field once a part built after the first frame brings it), so that
    // what the user types or pastes next goes there.
    void focusFirstInput();
    bool isSidebarShown() const;
    void setSidebarShown(bool shown);
    // Whether the window asked for the command bar.
    bool showsCommandBar() const { return showCommandBar_; }
    // The command bar over the window while it is shown, else null.
    CommandBarOverlay* commandBar() const { return commandBar_.data(); }

    // Opens windows: nullopt a plain one, a tool a new window with a model
    // of its own for that tool.
    using OpenWindow = std::function<void(std::optional<Tool>)>;
    void setOpenWindow(OpenWindow open) { openWindow_ = std::move(open); }
    // Runs when the window has been shown, after the start-up of its content.
    void setOnShown(std::function<void(MainWindow&)> action) { onShown_ = std::move(action); }

signals:
    void commandBarRequested();
    void closed();
    // Restored from minimised (from the taskbar, or by the program).
    void unminimized();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The platform window's exposure: the manager has framed it by then,
    // even when it left the client where it was (so no move follows).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void shown();
    // Once the window manager has framed a restored window, the frame (the
    // title bar with it) is brought inside the screen; the stored frame was
    // fitted without it.
    void fitFrameOnScreen();
    void placeProbe();
    void afterSelection(std::optional<Tool> tool);
    void scheduleSceneStore(std::optional<Tool> tool);
    void scheduleModelSelection(std::optional<Tool> tool);
    void writeModelSelection(std::optional<Tool> tool);
    void updateChrome(std::optional<Tool> tool);
    void keyChanged(bool key);
    void navigationRequested();
    void commandBarVisibilityChanged();
    void presentCommandBar();
    std::optional<Tool> initialTool() const;
    bool handlesSharedRequests() const;
    void refreshColors();

    QPointer<AppModel> shared_;
    QPointer<AppModel> states_;
    std::optional<int> number_;
    std::optional<Tool> seedTool_;
    vantrell::VantrellDefaults& defaults_;
    WindowRoute* route_;
    ShellChrome* chrome_;
    QSplitter* splitter_;
    Sidebar* sidebar_;
    QWidget* detailColumn_;
    ToolDetailView* detail_;
    DetailToolbar* toolbar_;
    QAction* searchTools_;
    QAction* toggleSidebar_;
    SwitchFrameProbe* probe_ = nullptr;
    QString storedTool_;
    // The screen a restored window's frame is fitted on, until it is framed.
    std::optional<QString> fitsOnScreen_;
    QTimer pendingSceneStore_;
    std::optional<Tool> sceneStoreTool_;
    QTimer pendingModelSelection_;
    std::optional<Tool> modelSelectionTool_;
    int searchFocusToken_ = 0;
    int sidebarWidth_ = 240;
    bool showCommandBar_ = false;
    QPointer<CommandBarOverlay> commandBar_;
    bool wasShown_ = false;
    bool isClosed_ = false;
    bool remembersState_ = false;
    // When the window was last shown or made key, on a counter shared by
    // the main windows of the process.
    std::uint64_t keyOrder_ = 0;
    OpenWindow openWindow_;
    std::function<void(MainWindow&)> onShown_;
};

}  // namespace tinkerdesk
