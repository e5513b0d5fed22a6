#pragma once
// The application: the start-up sequence of the process, the main windows
// and the About window. One instance lives for the whole run.

#include <QElapsedTimer>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

#include "Tinkerdesk/Foundation/AppIdentity.h"
#include "Tinkerdesk/Integrations/StatusItemController.h"
#include "Tinkerdesk/Shell/AppMenus.h"
#include "Tinkerdesk/Shell/MainWindow.h"
#include "Tinkerdesk/WindowScope.h"

class QApplication;

namespace vantrell {
class VantrellDefaults;
namespace updates {
class VantrellUpdater;
}
}

namespace tinkerdesk {

class AppModel;
class EscapeHider;
class InstanceBus;
class MainWindow;

class TinkerdeskApp final : public QObject {
    Q_OBJECT

public:
    static inline const QString appID = QStringLiteral("tinkerdesk");
    static inline const QString appName = AppIdentity::appName;
    static inline const QString descriptor = QStringLiteral("Developer Utilities");

    // Names the process for its settings ("Vantrell" / "Tinkerdesk") and
    // reads the launch arguments; before the QApplication is made.
    static void prepareProcess();
    // The application's icon, as the desktop entry's icon file draws it.
    static QIcon applicationIcon();
    // The start-up sequence: the shared model, the registered defaults, the
    // old appearance setting, the kit's identity, then (on the next turn of
    // the event loop) the theme.
    explicit TinkerdeskApp(vantrell::VantrellDefaults& defaults, QObject* parent = nullptr);
    ~TinkerdeskApp() override;

    AppModel& shared() const;

    // Opens a main window: a plain one without a seed, one with a model of
    // its own for an independent seed. An application that Escape hid
    // comes back whole first, and a plain request is then met by its front
    // main window.
    MainWindow* openMainWindow(const std::optional<WindowSeed>& seed = std::nullopt);
    // Quits the application: the main windows open now (or, with none, the
    // last one closed) are what the next launch brings back. What Ctrl+Q,
    // File > Quit, the tray's Quit and a termination signal do.
    void quit();
    // Stores the main windows for the next launch and writes the settings
    // file, once a run: at quit, or as the application goes without one.
    void rememberWindows();
    // Shows and raises a main window: the front one when one shows, else
    // the hidden ones come back or a new one opens. What the tray's "Open
    // Tinkerdesk" and a later start's hand-over do.
    void showMainWindow();
    // Whether a main window is on screen (minimised counts, hidden not).
    bool showsMainWindow() const;
    // Whether a main window is in view: shown and not minimised. The
    // updater shows a scheduled update itself only then.
    bool isInUse() const;
    // Makes a main window without showing it (the snapshot mode renders it).
    MainWindow* makeMainWindow(const std::optional<WindowSeed>& seed = std::nullopt);
    QList<MainWindow*> mainWindows() const;
    // The one About window, brought forward when already open.
    QWidget* showAbout();
    QWidget* aboutWindow() const { return about_.data(); }
    // Makes an About window without showing it or theming it (the snapshot
    // mode renders it under each appearance's palette).
    QWidget* makeAboutWindow();

    // The launch-argument modes, each ending the run when done:
    // "-VantrellSnapshots DIR" renders the main window in light and dark;
    // "-TinkerdeskStartupReport YES" prints the time to the first frame and
    // the resident memory. Returns whether one of them took the run.
    bool startRequestedMode(const QElapsedTimer& sinceLaunch);
    // Whether this run binds the desktop-wide shortcuts: not when pictures
    // of the product, the start-up report or the tool switch benchmark were
    // asked for, so those runs leave the desktop's keys to the one the user
    // works in.
    static bool bindsGlobalShortcuts(const vantrell::VantrellDefaults& defaults);
    // Renders the main window on Home and on a tool into the folder.
    int renderSnapshots(const QString& folder);

    // Keeps the session's instance name (none: this start runs alone) and
    // carries out what later starts hand over. Every hand-over brings up a
    // main window, however this instance started, except one that only asks
    // for the quick panel.
    void attachInstanceBus(std::unique_ptr<InstanceBus> bus);
    // The interactive start's last step: the Escape key's filter, then the
    // first main window, unless the application starts hidden behind its
    // tray item or in the background (the arguments say which; by default
    // the process's). A first launch's welcome window follows the first
    // main window that shows, never a start that shows none.
    void finishLaunching();
    void finishLaunching(const QStringList& arguments);
    // The updater shows a scheduled update itself only while a main window
    // shows; one it holds back heads the tray menu and dots its icon, or,
    // without the tray, comes up at the next showing of a main window. The
    // start wires the process's updater and tray item; tests give theirs.
    void remindOfUpdates(vantrell::updates::VantrellUpdater& updater, StatusItemController& statusItem);
    // "--background": the start the session bus makes for a call to the
    // text services, which opens no window (the tray item and a later start
    // bring one).
    static inline const QString backgroundArgument = QStringLiteral("--background");
    static bool startsInBackground(const QStringList& arguments);
    // The filter that hides the application on Escape (none before the
    // interactive start finishes).
    EscapeHider* escapeHider() const { return escapeHider_; }

private:
    // What the tray menu's items do in this application.
    StatusMenuActions statusMenuActions(vantrell::updates::VantrellUpdater& updater);
    void startStartupReport(MainWindow* window, const QElapsedTimer& sinceLaunch);
    // What the menu bar's application items (and their keys elsewhere) do.
    AppMenuActions menuActions();
    // A main window came up (a new one, or the hidden ones back).
    void mainWindowShown();
    // The shared model's way to open a main window when none shows; each
    // window replaces it with its own while it lives, so it is put back
    // whenever a window shows.
    void installWindowOpener();
    // Shows a new main window, raised, and takes the focus to it if asked.
    MainWindow* presentMainWindow(MainWindow* window, bool activate);
    // The open main windows that remember their state, from the back to the
    // front; with none, the last one closed by hand.
    QList<WindowRestoration> windowsToRemember() const;
    // Stores them (those of the quit once it began) and writes the file.
    void writeWindows();

    vantrell::VantrellDefaults& defaults_;
    std::unique_ptr<InstanceBus> instanceBus_;
    QList<QPointer<MainWindow>> windows_;
    QPointer<QWidget> about_;
    EscapeHider* escapeHider_ = nullptr;
    // A first launch that showed no window yet owes the welcome window.
    bool onboardingAwaitsWindow_ = false;
    // The stored window state went to a window already (once a launch).
    bool restoredWindow_ = false;
    // The windows a quit found open, taken before it closed them.
    std::optional<QList<WindowRestoration>> quitWindows_;
    std::optional<WindowRestoration> lastClosed_;
    bool rememberedWindows_ = false;
    bool coversWindows_ = false;
    QPointer<vantrell::updates::VantrellUpdater> updater_;
    QPointer<StatusItemController> statusItem_;
};

}  // namespace tinkerdesk
