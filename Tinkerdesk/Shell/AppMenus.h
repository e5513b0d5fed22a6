#pragma once
// The menu bar of every main window: File, Edit, View, Tools and Help. Every item
// only calls the shared model or the application; the menus hold no state.

#include <QString>

#include <filesystem>
#include <functional>

class QMenu;
class QMenuBar;
class QObject;
class QUrl;
class QWidget;

namespace tinkerdesk {

class AppModel;
class MainWindow;

struct AppMenuActions {
    std::function<void()> newWindow;
    std::function<void()> showAbout;
    std::function<void()> quit;
};

namespace AppMenus {

// Fills the window's menu bar.
void install(MainWindow& window, AppModel& shared, const AppMenuActions& actions);
// The "Tools" menu on its own: the command bar, All Tools, the nine
// numbered tools, one submenu per category, then the clipboard items.
QMenu* makeToolsMenu(AppModel& shared, QMenuBar* parent);
// Opens the scripts folder in effect (effectiveScriptsFolder()) in the file
// manager when it exists; false (and nothing opens) when it does not.
bool openScriptsFolder();
// Opens a web address in the browser. When nothing takes it, an alert over
// `parent` shows the address with a button that copies it; false then.
bool openAddress(const QUrl& url, QWidget* parent);
// The application's commands with keys (New Window, Settings…, Quit) on a
// window that has no menu bar of its own: the welcome window, Settings,
// Keyboard Shortcuts, About. Each main window carries these keys in its
// menu bar, so without this they would work only while a main window is in
// front. Once per window; a window with a menu bar is left alone (the same
// keys twice would make both ambiguous).
void installWindowCommands(QWidget& window, const AppMenuActions& actions);
// Gives every window of the application that comes to the front the
// commands above (modal dialogs and pop-ups aside), for as long as `owner`
// lives.
void coverApplicationWindows(QObject& owner, const AppMenuActions& actions);
// The alert's title.
inline const QString addressAlertTitle = QStringLiteral("Couldn\u2019t Open the Link");

}  // namespace AppMenus

}  // namespace tinkerdesk
