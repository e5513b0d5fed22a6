#include "Tinkerdesk/Shell/TinkerdeskApp.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QSessionManager>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "Tinkerdesk/AppModel.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Scripts/ScriptsState.h"
#include "Tinkerdesk/CommandBar/CommandBarServices.h"
#include "Tinkerdesk/Foundation/DefaultSettings.h"
#include "Tinkerdesk/Editor/EditorFileCommands.h"
#include "Tinkerdesk/Editor/TemporaryCopies.h"
#include "Tinkerdesk/FileOpening/FileOpenRouting.h"
#include "Tinkerdesk/History/HistoryController.h"
#include "Tinkerdesk/Integrations/GlobalShortcuts.h"
#include "Tinkerdesk/Integrations/InstantReplaceController.h"
#include "Tinkerdesk/Integrations/AppDelegate.h"
#include "Tinkerdesk/Integrations/InstanceBus.h"
#include "Tinkerdesk/SystemServices/SystemServicesBus.h"
#include "Tinkerdesk/Integrations/OverlayController.h"
#include "Tinkerdesk/Integrations/StatusItemController.h"
#include "Tinkerdesk/ManageTools/ManageToolsView.h"
#include "Tinkerdesk/QuickPanel/QuickPanelController.h"
#include "Tinkerdesk/Foundation/NewBadgeStore.h"
#include "Tinkerdesk/Onboarding/OnboardingView.h"
#include "Tinkerdesk/Onboarding/OnboardingWindowController.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "Tinkerdesk/Scripts/ScriptCommandItems.h"
#include "Tinkerdesk/Scripts/ScriptEditorTracker.h"
#include "Tinkerdesk/Core/ScriptsFolder.h"
#include "Tinkerdesk/Settings/ShortcutRecorderRow.h"
#include "Tinkerdesk/Shell/AppMenus.h"
#include "Tinkerdesk/Shell/MainWindow.h"
#include "Tinkerdesk/Foundation/WindowRoute.h"
#include "Tinkerdesk/SystemServices/EscapeHider.h"
#include "Tinkerdesk/ToolSwitchTiming/ToolSwitchTiming.h"
#include "VantrellUI/VantrellAbout.h"
#include "VantrellUI/VantrellAppIdentity.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellSnapshot.h"
#include "VantrellUI/VantrellStartupReport.h"
#include "VantrellUI/VantrellStyle.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellWindows.h"
#include "VantrellUpdates/VantrellUpdater.h"

namespace tinkerdesk {

namespace {

const QString startupReportKey = QStringLiteral("TinkerdeskStartupReport");
const QString switchBenchmarkKey = QStringLiteral("TinkerdeskSwitchBenchmark");

// What the command bar reaches outside its own folder.
void fillCommandBarServices() {
    CommandBarServices& services = CommandBarServices::shared();
    // "Open Scripts Folder" opens the folder the Help menu does.
    services.scriptsFolder = [] { return effectiveScriptsFolder(); };
    services.openFolder = [](const std::filesystem::path&) { AppMenus::openScriptsFolder(); };
    services.scriptCommandItems = [](std::string_view query) {
        std::vector<CommandBarItem> items;
        const QString text = QString::fromUtf8(query.data(), qsizetype(query.size()));
        const ScriptsState& scripts = stateOf<ScriptsState>(AppModel::shared(), Tool::scripts);
        for (ScriptCommandItem& item : scriptCommandItems(scripts.scripts(), text)) {
            items.push_back({item.id.toStdString(), std::move(item.script), item.title.toStdString(),
                             item.subtitle.toStdString(), item.symbol.toStdString(), std::nullopt});
        }
        return items;
    };
    services.runOrOpenScript = [](const UserScript& script, CommandBarModifiers modifiers) {
        Qt::KeyboardModifiers keys;
        if (modifiers.control) keys |= Qt::ControlModifier;
        if (modifiers.alt) keys |= Qt::AltModifier;
        runOrOpenScript(script, keys, AppModel::shared());
    };
    services.toggleOverlay = [] { OverlayController::shared().toggle(); };
    services.instantReplace = [] { InstantReplaceController::shared().run(); };
    services.runRecipe = [](const std::vector<PipelineStep>& steps, const std::string& name, const std::string& text) {
        InstantReplaceController::runRecipe(steps, QString::fromStdString(name), QString::fromStdString(text));
    };
    services.checkClipboard = [](bool force) { AppModel::shared().detectClipboard(force); };
    services.showManageTools = [] { showManageTools(); };
    services.showQuickPanel = [] { QuickPanelController::shared().show(); };
    services.hotKeyText = [](std::string_view name) -> std::optional<std::string> {
        // Read from the settings: the text alone never binds the keys.
        const std::optional<QKeyCombination> shortcut = GlobalShortcuts::shortcutIn(
            vantrell::VantrellDefaults::standard(), QString::fromUtf8(name.data(), qsizetype(name.size())));
        if (!shortcut) return std::nullopt;
        return GlobalShortcutsText::display(*shortcut).toStdString();
    };
}

}  // namespace

StatusMenuActions TinkerdeskApp::statusMenuActions(vantrell::updates::VantrellUpdater& updater) {
    StatusMenuActions actions;
    actions.instantReplace = [] { InstantReplaceController::shared().run(); };
    actions.hasPreviousClipboard = [] { return InstantReplaceController::shared().previousClipboard().has_value(); };
    actions.restorePrevious = [] { InstantReplaceController::shared().restorePrevious(); };
    actions.showQuickPanel = [] { QuickPanelController::shared().show(); };
    actions.toggleOverlay = [] { OverlayController::shared().toggle(); };
    // A recipe runs on the clipboard's text as it is when chosen (another
    // program's once it has arrived).
    actions.runRecipe = [](const Recipe& recipe) {
        Pasteboard::readStringThen(QClipboard::Clipboard, QCoreApplication::instance(),
                                   [steps = recipe.steps, name = QString::fromStdString(recipe.name)](
                                       std::optional<QString> text) {
                                       InstantReplaceController::runRecipe(steps, name, text.value_or(QString()));
                                   });
    };
    actions.recipes = [] { return AppModel::shared().recipes(); };
    actions.openMainWindow = [this] { showMainWindow(); };
    // The same rule and action as the application menu's item.
    QPointer<vantrell::updates::VantrellUpdater> checker(&updater);
    actions.canCheckForUpdates = [checker] { return checker && checker->canCheckForUpdates(); };
    actions.checkForUpdates = [checker] {
        if (checker) checker->checkForUpdates();
    };
    actions.updateMenuTitle = [checker]() -> std::optional<QString> {
        return checker ? checker->updateMenuTitle() : std::nullopt;
    };
    actions.quit = [this] { quit(); };
    return actions;
}

void TinkerdeskApp::prepareProcess() {
    QCoreApplication::setOrganizationName(QStringLiteral("Vantrell"));
    QCoreApplication::setApplicationName(appName);
    QGuiApplication::setApplicationDisplayName(appName);
    QGuiApplication::setDesktopFileName(QStringLiteral("app.vantrell.tinkerdesk"));
    QCoreApplication::setApplicationVersion(vantrell::updates::buildVersion());
    // Files that are not text, loaded into an editor, go to the tools.
    EditorFileCommands::setBinaryFileRoute(&EditorFileCommands::routeBinaryFile);
}

QIcon TinkerdeskApp::applicationIcon() { return AppIdentity::applicationIcon(); }

TinkerdeskApp::TinkerdeskApp(vantrell::VantrellDefaults& defaults, QObject* parent)
    : QObject(parent), defaults_(defaults) {
    // Every window, the About window and the launcher exports draw it.
    QGuiApplication::setWindowIcon(applicationIcon());
    // In this order: the shared model first, then the registered defaults
    // and the move of the old appearance setting, then the kit's identity.
    AppModel::shared();
    registerDefaultSettings(defaults_);
    migrateLegacyAppearance(false, defaults_, vantrell::VantrellThemeStore::shared());
    vantrell::VantrellAppIdentity::registerApp(appID, appName);
    // The welcome window records the quick panel's key with the recorder the
    // Shortcuts settings use.
    ShortcutsPage::setRecorderFactory([](const QString& name, QWidget* parent) -> QWidget* {
        return new ShortcutRecorder(GlobalShortcuts::shared(), name, parent);
    });
    // A build without a signing key stays disabled with its reason and never
    // reaches the network.
    vantrell::updates::VantrellUpdater::start(vantrell::updates::VantrellUpdateFeed::url(QStringLiteral("tinkerdesk")));
    NewBadgeStore::shared();
    // The quick panel reads the recipes and opens tools through the model;
    // the hot keys run their handlers when the key is released.
    QuickPanelController::shared().setModel(&AppModel::shared());
    // A link's quick panel command shows this panel; the delegate sits below
    // the panel and is handed the way to it.
    AppDelegate::shared().actions().showQuickPanel = [] { QuickPanelController::shared().show(); };
    // Made now, before any hot key or menu can reach it.
    InstantReplaceController::shared();
    // The registry binds its keys as it is made, so a launch-argument mode
    // never makes it: those runs leave the desktop's keys alone.
    if (bindsGlobalShortcuts(defaults_)) {
        GlobalShortcuts& shortcuts = GlobalShortcuts::shared();
        shortcuts.onKeyUp(QStringLiteral("quickPanel"), [] { QuickPanelController::shared().toggle(); });
        shortcuts.onKeyUp(QStringLiteral("instantReplace"), [] { InstantReplaceController::shared().run(); });
        // The overlay's hot key (none unless the user records one).
        shortcuts.onKeyUp(QStringLiteral("compactOverlay"), [] { OverlayController::shared().toggle(); });
    }
    fillCommandBarServices();
    // A link, a file or a hand-over that finds no main window opens one.
    installWindowOpener();
    vantrell::VantrellThemeStore::setAdoptedByApp(true);
    // The kit's scroll bars and check indicators, in every window.
    vantrell::VantrellStyle::install();
    // The theme is applied on the first turn of the event loop, as the
    // windows come up.
    QTimer::singleShot(0, this, [] { vantrell::VantrellThemeStore::shared().apply(); });
    // The user scripts load on the same turn, off the GUI thread.
    QTimer::singleShot(0, this, [] { AppModel::shared().reloadScripts(); });
    // Scripts from the command bar follow the editors once a library has
    // loaded; until then they open the Scripts tool.
    connect(&stateOf<ScriptsState>(AppModel::shared(), Tool::scripts), &ScriptsState::scriptsChanged, this,
            [] { ScriptEditorTracker::shared().start(); });
    // Then the input history loads, puts the session inputs back and starts
    // watching the tools; it writes its file when the application quits.
    QTimer::singleShot(0, this, [] { HistoryController::shared().attach(AppModel::shared()); });
    // Closing the last window ends the run, unless the tray item is there
    // to bring a window back.
    qApp->setQuitOnLastWindowClosed(true);
    // The tray item comes up on the first turn of the event loop; pictures
    // of the product leave the desktop's tray alone.
    if (!vantrell::VantrellSnapshot::requestedDirectory()) {
        StatusItemController& statusItem = StatusItemController::shared();
        remindOfUpdates(vantrell::updates::VantrellUpdater::shared(), statusItem);
        connect(&statusItem, &StatusItemController::shownChanged, this,
                [](bool shown) { qApp->setQuitOnLastWindowClosed(!shown); });
        QTimer::singleShot(0, this, [] { StatusItemController::shared().update(); });
    }
    // The copies "Open in Default App" writes: an earlier run's go now, this
    // run's own when it quits.
    TemporaryCopies::removeLeftovers();
    connect(qApp, &QCoreApplication::aboutToQuit, this, [] { TemporaryCopies::removeOwnCopies(); });
    // The main windows are written once, as the run ends, whichever way it
    // ends; a desktop logging out may end the process without a quit, so
    // they are written when it asks for the application's data too.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { rememberWindows(); });
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { writeWindows(); },
            Qt::DirectConnection);
    connect(qApp, &QGuiApplication::saveStateRequest, this, [this](QSessionManager&) { writeWindows(); },
            Qt::DirectConnection);
    // Coming to the front, the application looks at what the clipboard
    // holds now.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) AppModel::shared().detectClipboard(false);
    });
    // Links and files named on the command line are carried out once the
    // first window is up.
    QTimer::singleShot(0, this, [] {
        AppDelegate::shared().handleOpen(InstanceHandOver::urisFromArguments(QCoreApplication::arguments()));
    });
}

TinkerdeskApp::~TinkerdeskApp() {
    // Gone without a quit (the windows torn down with the application).
    rememberWindows();
    for (const QPointer<MainWindow>& window : windows_) delete window.data();
    delete about_.data();
}

AppModel& TinkerdeskApp::shared() const { return AppModel::shared(); }

QList<MainWindow*> TinkerdeskApp::mainWindows() const {
    QList<MainWindow*> windows;
    for (const QPointer<MainWindow>& window : windows_)
        if (window) windows.push_back(window);
    return windows;
}

MainWindow* TinkerdeskApp::makeMainWindow(const std::optional<WindowSeed>& seed) {
    auto* scope = new WindowScope(seed, AppModel::shared());
    MainWindowSetup setup;
    setup.shared = &AppModel::shared();
    setup.states = &scope->states();
    setup.number = scope->number();
    if (seed) setup.seedTool = seed->tool;
    setup.defaults = &defaults_;
    // The routing switches are read once per process.
    setup.keepAliveScreens = ToolSwitchTiming::settings().keepAliveScreens;
    setup.legacyChrome = ToolSwitchTiming::settings().legacyShellChrome;
    auto* window = new MainWindow(setup);
    // The scope, and with it a window's own model, lives as long as the window.
    scope->setParent(window);
    window->setOpenWindow([this](std::optional<Tool> tool) {
        openMainWindow(tool ? std::optional<WindowSeed>(WindowSeed::independentWindow(*tool)) : std::nullopt);
    });
    window->setOnShown([this](MainWindow&) { mainWindowShown(); });
    // A window brought back from the taskbar shows as a new one does.
    connect(window, &MainWindow::unminimized, this, [this] { mainWindowShown(); });
    // A window closed by hand while the application runs on is the one the
    // next launch brings back only when no other is open at quit; the
    // windows a quit closes are taken before they close.
    connect(window, &MainWindow::closed, this, [this, window] {
        if (window->remembersState() && !quitWindows_) lastClosed_ = window->restorationState();
    });
    AppMenus::install(*window, AppModel::shared(), menuActions());
    windows_.removeAll(nullptr);
    windows_.push_back(window);
    return window;
}

AppMenuActions TinkerdeskApp::menuActions() {
    AppMenuActions actions;
    actions.newWindow = [this] { openMainWindow(); };
    actions.showAbout = [this] { showAbout(); };
    actions.quit = [this] { quit(); };
    return actions;
}

MainWindow* TinkerdeskApp::openMainWindow(const std::optional<WindowSeed>& seed) {
    if (escapeHider_ && escapeHider_->unhideApplication() && !seed) {
        for (MainWindow* shown : mainWindows())
            if (shown->isVisible()) {
                mainWindowShown();
                return shown;
            }
    }
    // The first plain window of a launch brings back the main windows the
    // last run left open, from the back to the front, each with its tool
    // and frame; with nothing stored the first-tool rules decide.
    QList<WindowRestoration> restored;
    if (!seed && !restoredWindow_) {
        restoredWindow_ = true;
        restored = WindowRestoration::loadAll(defaults_);
    }
    if (restored.isEmpty()) return presentMainWindow(makeMainWindow(seed), true);
    MainWindow* window = nullptr;
    for (qsizetype index = 0; index < restored.size(); ++index) {
        const WindowRestoration& record = restored[index];
        std::optional<WindowSeed> restoredSeed;
        if (record.independent) {
            const auto tool = toolFromRawValue(record.selectedTool.toStdString());
            restoredSeed = WindowSeed::independentWindow(tool.value_or(allTools().front()));
        }
        window = makeMainWindow(restoredSeed);
        window->restore(record);
        // Only the front window takes the focus: the ones behind it are
        // stacked in order as they map.
        presentMainWindow(window, index + 1 == restored.size());
    }
    return window;
}

MainWindow* TinkerdeskApp::presentMainWindow(MainWindow* window, bool activate) {
    window->setRemembersState(true);
    // The window follows the theme store from now on (a snapshot instead
    // draws it under the palette of each appearance it renders).
    vantrell::vantrellThemed(window);
    window->show();
    window->raise();
    if (activate) {
        window->activateWindow();
        AppModel::shared().detectClipboard(false);
    }
    return window;
}

void TinkerdeskApp::quit() {
    // Taken before the quit closes the windows one after another.
    if (!quitWindows_) quitWindows_ = windowsToRemember();
    QCoreApplication::quit();
}

QList<WindowRestoration> TinkerdeskApp::windowsToRemember() const {
    QList<MainWindow*> open;
    for (MainWindow* window : mainWindows())
        if (window->remembersState() && window->isOpen()) open.push_back(window);
    std::stable_sort(open.begin(), open.end(),
                     [](const MainWindow* a, const MainWindow* b) { return a->keyOrder() < b->keyOrder(); });
    QList<WindowRestoration> records;
    for (const MainWindow* window : open) records.push_back(window->restorationState());
    if (records.isEmpty() && lastClosed_) records.push_back(*lastClosed_);
    return records;
}

void TinkerdeskApp::writeWindows() {
    // The runs that take pictures or measure leave the user's windows alone.
    if (!bindsGlobalShortcuts(defaults_)) return;
    const QList<WindowRestoration> records = quitWindows_ ? *quitWindows_ : windowsToRemember();
    // A run that showed no window keeps what the last one left.
    if (records.isEmpty()) return;
    WindowRestoration::saveAll(defaults_, records);
    // The event loop is over (or about to be): nothing else would write
    // the file.
    defaults_.sync();
}

void TinkerdeskApp::rememberWindows() {
    if (std::exchange(rememberedWindows_, true)) return;
    if (!quitWindows_) quitWindows_ = windowsToRemember();
    writeWindows();
}

void TinkerdeskApp::showMainWindow() {
    if (showsMainWindow()) AppModel::shared().bringMainWindowToFront();
    else openMainWindow();
}

bool TinkerdeskApp::showsMainWindow() const {
    const QList<MainWindow*> windows = mainWindows();
    return std::any_of(windows.begin(), windows.end(), [](const MainWindow* window) { return window->isVisible(); });
}

void TinkerdeskApp::installWindowOpener() {
    QPointer<TinkerdeskApp> self(this);
    AppModel::shared().setOpenMainWindow([self] {
        if (self) self->openMainWindow();
    });
}

void TinkerdeskApp::mainWindowShown() {
    installWindowOpener();
    if (std::exchange(onboardingAwaitsWindow_, false) && OnboardingSettings::showsAtLaunch(defaults_))
        QTimer::singleShot(OnboardingSettings::launchDelay, this, [] { OnboardingWindowController::shared().show(); });
    // Without the tray nothing told of the held update: it comes up now,
    // over the window the user just asked for, once that window is up.
    if (updater_ && updater_->pendingUpdateVersion() && !(statusItem_ && statusItem_->isShown())) {
        QTimer::singleShot(0, this, [this] {
            if (updater_ && updater_->pendingUpdateVersion() && isInUse()) updater_->checkForUpdates();
        });
    }
}

bool TinkerdeskApp::isInUse() const {
    // Escape without a tray minimises the windows: the application is put
    // away, and a minimised window is no more in view than a hidden one.
    const QList<MainWindow*> windows = mainWindows();
    return std::any_of(windows.begin(), windows.end(),
                       [](const MainWindow* window) { return window->isVisible() && !window->isMinimized(); });
}

void TinkerdeskApp::remindOfUpdates(vantrell::updates::VantrellUpdater& updater, StatusItemController& statusItem) {
    updater_ = &updater;
    statusItem_ = &statusItem;
    statusItem.setActions(statusMenuActions(updater));
    QPointer<TinkerdeskApp> self(this);
    updater.setRegularActivation([self] { return self && self->isInUse(); });
    connect(&updater, &vantrell::updates::VantrellUpdater::pendingUpdateVersionChanged, &statusItem,
            &StatusItemController::refreshUpdateBadge, Qt::UniqueConnection);
}

QWidget* TinkerdeskApp::makeAboutWindow() {
    auto* window = new QWidget(nullptr, vantrell::dialogWindowFlags(Qt::Window) | Qt::MSWindowsFixedSizeDialogHint);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setObjectName(QStringLiteral("about"));
    window->setWindowTitle(QStringLiteral("About ") + appName);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* view = new vantrell::VantrellAboutView(appName, descriptor, window);
    // Without a browser a link shows its address to copy, as the Help menu's do.
    view->setLinkOpener([window](const QUrl& url) { AppMenus::openAddress(url, window); });
    layout->addWidget(view);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // A plain window, not a dialog, so Escape is taken here.
    auto* close = new QAction(window);
    close->setShortcut(QKeySequence(Qt::Key_Escape));
    close->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(close, &QAction::triggered, window, &QWidget::close);
    window->addAction(close);
    return window;
}

QWidget* TinkerdeskApp::showAbout() {
    if (!about_) {
        QWidget* window = makeAboutWindow();
        vantrell::vantrellThemed(window);
        about_ = window;
        window->adjustSize();
        vantrell::centerOnScreen(window);
    }
    vantrell::presentWindow(about_);
    return about_;
}

int TinkerdeskApp::renderSnapshots(const QString& folder) {
    int written = 0;
    // Pictures of the product show its windows as the front window.
    defaults_.registerDefaults({{QStringLiteral("VantrellSnapshotsActive"), true}});
    const QSize size(MainWindow::defaultWidth, MainWindow::defaultHeight);
    {
        MainWindow* home = makeMainWindow();
        home->setFixedSize(size);
        home->restoreStoredTool(QStringLiteral("home"));
        written += vantrell::VantrellSnapshot::renderBoth(home, size, QStringLiteral("main-window"), folder, appName) ? 2 : 0;
        home->close();
        delete home;
    }
    {
        MainWindow* tool = makeMainWindow();
        tool->setFixedSize(size);
        tool->restoreStoredTool(QStringLiteral("json"));
        written += vantrell::VantrellSnapshot::renderBoth(tool, size, QStringLiteral("main-window-tool"), folder, appName)
                       ? 2
                       : 0;
        tool->close();
        delete tool;
    }
    // Unthemed like the main windows above: a window that follows the theme
    // store keeps its own palette and would draw light in the dark picture.
    QWidget* about = makeAboutWindow();
    written += vantrell::VantrellSnapshot::renderBoth(about, about->sizeHint(), QStringLiteral("about-window"), folder,
                                                     QStringLiteral("About ") + appName)
                   ? 2
                   : 0;
    delete about;
    return written;
}

void TinkerdeskApp::startStartupReport(MainWindow* window, const QElapsedTimer& sinceLaunch) {
    const QElapsedTimer fromMain = sinceLaunch;
    vantrell::whenFirstFrameDrawn(
        window,
        [fromMain] {
            const double process = vantrell::millisecondsSinceProcessStart();
            const double rssMB = static_cast<double>(vantrell::residentMemoryBytes()) / (1024.0 * 1024.0);
            vantrell::markStartupPhase("frame");
            std::printf("Tinkerdesk start-up: first frame %.0f ms after the process started (%.0f ms after main); "
                        "resident memory %.1f MB\n",
                        process, static_cast<double>(fromMain.nsecsElapsed()) / 1e6, rssMB);
            std::printf("Tinkerdesk start-up phases (ms after the process started): %s\n",
                        qPrintable(vantrell::startupPhasesText()));
            std::fflush(stdout);
            QCoreApplication::quit();
        },
        [] { vantrell::markStartupPhase("paint"); });
}

void TinkerdeskApp::attachInstanceBus(std::unique_ptr<InstanceBus> bus) {
    instanceBus_ = std::move(bus);
    if (!instanceBus_) return;
    // The window comes first, so that what a link brings up (a question,
    // a tool) lands in it or above it.
    instanceBus_->onOpen = [this](const QStringList& uris) {
        if (!AppDelegate::bringsUpOnlyTheQuickPanel(uris)) showMainWindow();
        AppDelegate::shared().handleOpen(uris);
    };
    instanceBus_->onActivate = [this] { showMainWindow(); };
}

bool TinkerdeskApp::startsInBackground(const QStringList& arguments) {
    return arguments.mid(1).contains(backgroundArgument);
}

void TinkerdeskApp::finishLaunching() { finishLaunching(QCoreApplication::arguments()); }

void TinkerdeskApp::finishLaunching(const QStringList& arguments) {
    // The text services, offered only by the instance that answers for the
    // session (never by a start without a bus or one that handed over).
    if (QObject* exported = instanceBus_ ? instanceBus_->exportedObject() : nullptr)
        SystemServices::attach(exported, SystemServices::applicationEnvironment());
    // Installed whatever the setting says, which is read at each Escape.
    if (!escapeHider_) {
        escapeHider_ = new EscapeHider(defaults_, [] { return StatusItemController::shared().isShown(); }, this);
        qApp->installEventFilter(escapeHider_);
    }
    // The other windows (welcome, Settings, Keyboard Shortcuts, About) take
    // the menu bar's application keys too.
    if (!coversWindows_) {
        coversWindows_ = true;
        AppMenus::coverApplicationWindows(*this, menuActions());
    }
    // A first launch greets the user shortly after its first window shows;
    // the runs that take pictures, report the start-up or measure leave it
    // out.
    onboardingAwaitsWindow_ = bindsGlobalShortcuts(defaults_) && OnboardingSettings::showsAtLaunch(defaults_);
    // Started by the bus for a call: no window until the user asks for one.
    if (startsInBackground(arguments)) {
        StatusItemController::shared().update();
        return;
    }
    // Only a tray item can bring a hidden application back, so it is asked
    // for now rather than on the next turn; without one the window opens.
    if (AppDelegate::startsHidden(true)) {
        StatusItemController::shared().update();
        if (AppDelegate::startsHidden(StatusItemController::shared().isShown())) return;
    }
    openMainWindow();
}

bool TinkerdeskApp::bindsGlobalShortcuts(const vantrell::VantrellDefaults& defaults) {
    return !vantrell::VantrellSnapshot::requestedDirectory() && !defaults.boolValue(startupReportKey) &&
           !defaults.boolValue(switchBenchmarkKey);
}

bool TinkerdeskApp::startRequestedMode(const QElapsedTimer& sinceLaunch) {
    if (const auto folder = vantrell::VantrellSnapshot::requestedDirectory()) {
        const QString target = *folder;
        QTimer::singleShot(0, this, [this, target] {
            vantrell::VantrellThemeStore::shared().apply();
            const int written = renderSnapshots(target);
            std::printf("Tinkerdesk snapshots: %d files in %s\n", written, qPrintable(QDir(target).absolutePath()));
            std::fflush(stdout);
            vantrell::VantrellSnapshot::finish();
        });
        return true;
    }
    if (defaults_.boolValue(startupReportKey)) {
        MainWindow* window = openMainWindow();
        startStartupReport(window, sinceLaunch);
        return true;
    }
    return false;
}

}  // namespace tinkerdesk

#include "moc_TinkerdeskApp.cpp"
