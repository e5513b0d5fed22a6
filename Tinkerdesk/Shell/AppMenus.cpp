/*
 * Turns menu items and window-wide keys into calls on the application's services. install fills a
 * main window's bar and takes the Tools menu from makeToolsMenu, while coverApplicationWindows
 * follows the focus and passes the window in front to installWindowCommands, which turns away one
 * that already has a menu bar. What a command needs is captured when its item is built: callbacks
 * and addresses by copy, the model, session and navigator as plain pointers, which therefore have
 * to outlive the menus. The connections made here use the menu, the window or a given owner as
 * context, so they end with that object.
 */
#include "Tinkerdesk/Shell/AppMenus.h"

#include <QAction>
#include <QApplication>
#include <QWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ShellSession.h"
#include "Tinkerdesk/Core/ToolNavigator.h"
#include "Tinkerdesk/Shell/EditorCommands.h"
#include "Tinkerdesk/Editor/EditorEditCommands.h"
#include "Tinkerdesk/Editor/EditorSettings.h"
#include "Tinkerdesk/Integrations/InstantReplaceController.h"
#include "Tinkerdesk/Integrations/OverlayController.h"
#include "Tinkerdesk/ManageTools/ManageToolsView.h"
#include "Tinkerdesk/QuickPanel/QuickPanelController.h"
#include "Tinkerdesk/Onboarding/OnboardingWindowController.h"
#include "Tinkerdesk/Core/ScriptsFolder.h"
#include "Tinkerdesk/Settings/SettingsView.h"
#include "Tinkerdesk/Shell/MainWindow.h"
#include "Tinkerdesk/Shell/ShellServices.h"
#include "Tinkerdesk/Shell/ShortcutsWindow.h"
#include "Tinkerdesk/Foundation/StoredValues.h"
#include "VantrellUI/VantrellAppIdentity.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellHelp.h"
#include "VantrellUI/VantrellTitles.h"
#include "VantrellUpdates/UpdateViews.h"

namespace tinkerdesk {

namespace {

// A string_view need not end in a null character, so the length goes along with the pointer.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// An item whose subsystem is not part of the application yet: shown, so the
// menu reads as it will, but not choosable.
QAction* addUnavailable(QMenu* menu, const QString& title, const QKeySequence& shortcut = {}) {
    QAction* action = menu->addAction(vantrell::literalTitle(title));
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    action->setEnabled(false);
    return action;
}

}  // namespace

namespace AppMenus {

// The caller gets a menu that belongs to `parent` but is not yet shown in it; install adds it to
// the bar. The lambdas hold pointers taken from `shared`, not copies, so an item acts on the state
// at the time it is chosen.
QMenu* makeToolsMenu(AppModel& shared, QMenuBar* parent) {
    auto* menu = new QMenu(QStringLiteral("&Tools"), parent);
    AppModel* model = &shared;
    ShellSession* session = &sessionOf(shared);
    ToolNavigator* navigator = &navigatorOf(shared);
    QAction* commandBar =
        menu->addAction(QStringLiteral("Command Bar…"), menu, [session] { session->setCommandBarVisible(true); });
    commandBar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    QAction* home = menu->addAction(QStringLiteral("All Tools"), menu, [navigator] { navigator->navigateHome(); });
    home->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_0));
    menu->addSeparator();
    for (Tool tool : allTools()) {
        // An empty number means the tool has no digit key: it is skipped here and can be reached
        // through a category submenu.
        const auto number = shortcutNumber(tool);
        if (!number) continue;
        QAction* item =
            menu->addAction(vantrell::literalTitle(qt(title(tool))), menu, [navigator, tool] { navigator->navigate(tool); });
        // The digit keys have consecutive codes, so 3 gives Key_0 + 3 = Key_3 and the item answers
        // to Ctrl+3. This holds for 0 to 9 only; 10 would land on the colon key.
        item->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_0 + *number)));
    }
    // The submenu items get no keys. A numbered tool listed here as well would otherwise claim its
    // Ctrl+digit twice, and Qt runs neither action of an ambiguous shortcut.
    for (ToolCategory category : allToolCategories()) {
        QMenu* submenu = menu->addMenu(vantrell::literalTitle(qt(title(category))));
        for (Tool tool : tools(category))
            submenu->addAction(vantrell::literalTitle(qt(title(tool))), submenu,
                               [navigator, tool] { navigator->navigate(tool); });
    }
    menu->addSeparator();
    QAction* check =
        menu->addAction(QStringLiteral("Check Clipboard"), menu, [model] { detectClipboard(*model, true); });
    check->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K));
    InstantReplaceController* instant = &InstantReplaceController::shared();
    menu->addAction(vantrell::literalTitle(QStringLiteral("Detect & Replace Clipboard")), menu,
                    [instant] { instant->run(); });
    QAction* restore = menu->addAction(QStringLiteral("Restore Previous Clipboard"), menu,
                                       [instant] { instant->restorePrevious(); });
    // Choosable only while a replacement has kept something to restore.
    restore->setEnabled(instant->previousClipboard().has_value());
    // The signal tells of later changes only, hence the first setEnabled above. With `restore` as
    // the context the connection ends when this menu is destroyed, although the shared controller
    // lives on; each main window has such an item of its own.
    QObject::connect(instant, &InstantReplaceController::previousClipboardChanged, restore,
                     [instant, restore] { restore->setEnabled(instant->previousClipboard().has_value()); });
    menu->addAction(QStringLiteral("Quick Panel…"), menu, [] { QuickPanelController::shared().show(); });
    QAction* overlay =
        menu->addAction(QStringLiteral("Compact Overlay"), menu, [] { OverlayController::shared().toggle(); });
    overlay->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_O));
    menu->addSeparator();
    menu->addAction(QStringLiteral("Manage Tools…"), menu, [] { showManageTools(); });
    return menu;
}

bool openScriptsFolder() {
    // Passing an error code keeps is_directory from throwing: a missing folder, a plain file or a
    // path that can't be read all come out as false.
    std::error_code error;
    const std::filesystem::path folder = effectiveScriptsFolder();
    if (!std::filesystem::is_directory(folder, error)) return false;
    vantrell::VantrellWorkspace::open(QUrl::fromLocalFile(QString::fromStdString(folder.string())));
    return true;
}

// The return value tells whether the address was handed over. In the other case the alert is still
// open when the function returns, as nothing here waits for the user.
bool openAddress(const QUrl& url, QWidget* parent) {
    if (vantrell::VantrellWorkspace::open(url)) return true;
    // Without a browser the desktop only says so on standard error; the
    // user gets the address to take elsewhere.
    const QString address = url.toString();
    // On the heap because open() returns at once; WA_DeleteOnClose below frees the box when the
    // user dismisses it, with or without a parent.
    auto* box = new QMessageBox(QMessageBox::Information, addressAlertTitle,
                                QStringLiteral("No web browser opened this address:"), QMessageBox::NoButton, parent);
    box->setObjectName(QStringLiteral("addressAlert"));
    box->setInformativeText(address);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPushButton* copy = box->addButton(QStringLiteral("Copy"), QMessageBox::ActionRole);
    box->addButton(QMessageBox::Ok);
    // Enter dismisses the alert and leaves the clipboard alone; copying takes a deliberate click.
    box->setDefaultButton(QMessageBox::Ok);
    // The address is captured by value, since the local string is gone by the time the button is
    // clicked.
    QObject::connect(copy, &QPushButton::clicked, box, [address] { ShellServices::copyText(address, false); });
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    box->open();
    return false;
}

void installWindowCommands(QWidget& window, const AppMenuActions& actions) {
    static const char* const coveredProperty = "tinkerdeskWindowCommands";
    // The mark is a property of the window itself, so it disappears with the window and no list
    // has to be kept. It makes repeated calls harmless: coverApplicationWindows comes here on each
    // focus change, and a second set of actions would make the keys ambiguous. The menu bar is
    // looked for at any depth below the window.
    if (window.property(coveredProperty).toBool() || window.findChild<QMenuBar*>()) return;
    window.setProperty(coveredProperty, true);
    const auto add = [&window](const QKeySequence& keys, std::function<void()> run) {
        auto* action = new QAction(&window);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        // A callback the caller left unset makes the key do nothing; calling an empty
        // std::function would throw.
        QObject::connect(action, &QAction::triggered, &window, [run = std::move(run)] {
            if (run) run();
        });
        // Being the action's parent only frees it with the window. Adding it to the window is what
        // makes its shortcut work there.
        window.addAction(action);
    };
    add(QKeySequence::New, actions.newWindow);
    add(QKeySequence(Qt::CTRL | Qt::Key_Comma), [] { SettingsView::present(); });
    // Ctrl+Q itself: the standard Quit binding is empty where the platform
    // theme defines none.
    add(QKeySequence(Qt::CTRL | Qt::Key_Q), actions.quit);
}

void coverApplicationWindows(QObject& owner, const AppMenuActions& actions) {
    // The callbacks are copied into the connection, so the caller's struct may go away. A window
    // gets its commands the first time it takes the focus, which also covers windows created long
    // after this call.
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &owner, [actions](QWindow* focused) {
        // Null when the focus leaves the application: there is no window to cover.
        if (!focused) return;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // The signal names a QWindow, while actions belong to widgets, so the top-level widget
            // behind it is looked up. A widget without a native window yet has a null handle and
            // never matches.
            if (widget->windowHandle() != focused) continue;
            const Qt::WindowType type = widget->windowType();
            const bool transient = type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen;
            // Modal dialogs are left out so that New Window or Quit can't be reached by key past a
            // question that is still open.
            if (!transient && !widget->isModal()) installWindowCommands(*widget, actions);
            return;
        }
    });
}

// Call once for each window: it appends to whatever the bar already holds. The order of the calls
// is the order on screen, and the callbacks are copied into the lambdas, where an unset one does
// nothing.
void install(MainWindow& window, AppModel& shared, const AppMenuActions& actions) {
    QMenuBar* bar = window.menuBar();

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    QAction* newWindow = file->addAction(QStringLiteral("New Window"), &window, [actions] {
        if (actions.newWindow) actions.newWindow();
    });
    newWindow->setShortcut(QKeySequence::New);
    QAction* close = file->addAction(QStringLiteral("Close Window"), &window, &QWidget::close);
    close->setShortcut(QKeySequence::Close);
    QAction* afterSave = file->addSeparator();
    // The editor's file commands: opening after the new-window item, saving
    // after closing, as the desktop's File menus have them.
    auto* editorCommands = new EditorCommands(shared, EditorSettings::shared(), &window);
    // Close Window and the separator serve as landmarks for the editor's items, so both have to be
    // in the menu before this call.
    editorCommands->addFileItems(file, close, afterSave);
    QAction* settings = file->addAction(QStringLiteral("Settings…"), &window, [] { SettingsView::present(); });
    settings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    // The roles matter on macOS, where Qt moves Settings, Quit and About into the application
    // menu; on other platforms the items stay where they are added.
    settings->setMenuRole(QAction::PreferencesRole);
    file->addSeparator();
    QAction* quit = file->addAction(QStringLiteral("Quit"), &window, [actions] {
        if (actions.quit) actions.quit();
    });
    quit->setShortcut(QKeySequence::Quit);
    quit->setMenuRole(QAction::QuitRole);

    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    (new EditorEditCommands(&window))->addItems(edit);

    QMenu* view = bar->addMenu(QStringLiteral("&View"));
    // These are the window's own actions rather than copies, so their text, checked and enabled
    // states are the same wherever else the window shows them.
    view->addAction(window.toggleSidebarAction());
    view->addAction(window.searchToolsAction());
    editorCommands->addViewItems(view);

    // addMenu does not take ownership of a finished menu, so the bar is also passed as its parent
    // and frees it.
    bar->addMenu(makeToolsMenu(shared, bar));

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("Welcome to Tinkerdesk"), &window,
                    [] { OnboardingWindowController::shared().show(); });
    help->addAction(QStringLiteral("Keyboard Shortcuts"), &window, [] { ShortcutsWindow::show(); });
    help->addSeparator();
    help->addAction(QStringLiteral("Open Scripts Folder"), &window, [] { openScriptsFolder(); });
    help->addSeparator();
    for (const vantrell::VantrellHelpLink& link : vantrell::VantrellHelpLink::all(
             vantrell::VantrellAppIdentity::appID(), vantrell::VantrellAppIdentity::appName())) {
        if (link.startsSection) help->addSeparator();
        // Copied because the list of links lives only as long as the loop, while the item is
        // chosen later. The window may be captured by reference: it is also the context, so the
        // lambda can't run after it is gone.
        const QUrl url = link.url;
        help->addAction(vantrell::literalTitle(link.title), &window, [url, &window] { openAddress(url, &window); });
    }
    help->addSeparator();
    // Enabled while the updater may check; a build without a signing key
    // keeps it off and says why in the settings.
    vantrell::updates::CheckForUpdatesCommand::addTo(help);
    QAction* about = help->addAction(QStringLiteral("About Tinkerdesk"), &window, [actions] {
        if (actions.showAbout) actions.showAbout();
    });
    about->setMenuRole(QAction::AboutRole);
}

}  // namespace AppMenus

}  // namespace tinkerdesk
