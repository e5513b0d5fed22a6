// The instance the session bus starts for a call ("--background") has no
// window; every later start, link, file or Activate handed to it must bring
// one up, and a first launch's welcome waits for that window. An update a
// scheduled check finds while no main window shows never raises a window:
// it waits in the tray menu, or, without a tray, for the next window.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include "../../EventLoopWaits.h"
#include "../../Network/LocalHTTPServer.h"
#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ShellSession.h"
#include "Tinkerdesk/Core/SidebarLayoutStore.h"
#include "Tinkerdesk/Integrations/InstanceBus.h"
#include "Tinkerdesk/Integrations/StatusItemController.h"
#include "Tinkerdesk/Integrations/TraySeam.h"
#include "Tinkerdesk/Onboarding/OnboardingWindowController.h"
#include "Tinkerdesk/QuickPanel/QuickPanelController.h"
#include "Tinkerdesk/Shell/MainWindow.h"
#include "Tinkerdesk/SystemServices/EscapeHider.h"
#include "Tinkerdesk/Shell/TinkerdeskApp.h"
#include "Tinkerdesk/Foundation/WindowRoute.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUpdates/UpdateEngine.h"
#include "VantrellUpdates/VantrellUpdateDialog.h"
#include "VantrellUpdates/VantrellUpdateEngine.h"
#include "VantrellUpdates/VantrellUpdater.h"

namespace tinkerdesk {
namespace {

const QStringList backgroundStart = {QStringLiteral("Tinkerdesk"), QStringLiteral("--background")};

vantrell::VantrellDefaults& defaults() { return vantrell::VantrellDefaults::standard(); }

// The main windows on screen.
int shownMainWindows(const TinkerdeskApp& app) {
    int shown = 0;
    for (const MainWindow* window : app.mainWindows()) shown += window->isVisible() ? 1 : 0;
    return shown;
}

QDialog* shownWelcome() {
    QDialog* window = OnboardingWindowController::shared().window();
    return window && window->isVisible() ? window : nullptr;
}

// An app started in the background that owns the name on an in-memory bus.
struct BackgroundInstance {
    std::shared_ptr<InstanceBusDouble::Hub> hub = std::make_shared<InstanceBusDouble::Hub>();
    TinkerdeskApp app{defaults()};

    BackgroundInstance() {
        qApp->setQuitOnLastWindowClosed(false);
        auto bus = std::make_unique<InstanceBusDouble>(hub);
        EXPECT_EQ(bus->claim(), InstanceBus::Claim::owner);
        app.attachInstanceBus(std::move(bus));
        app.finishLaunching(backgroundStart);
    }
    ~BackgroundInstance() {
        for (MainWindow* window : app.mainWindows()) window->close();
        deliverPostedEvents();
    }

    // A later start hands its links and files (none: a plain start) over.
    bool handOver(const QStringList& uris) {
        InstanceBusDouble later(hub);
        return InstanceHandOver::start(later, uris) == InstanceHandOver::Outcome::handedOver;
    }
};

// Each test leaves the process as it found it: the windows it brings up
// navigate and record their tools' use in the shared session and sidebar
// (a moment after they show, and as they close), and the instance keeps
// the application running when its last window closes.
class KeepsTheProcessAsFound : public ::testing::Test {
protected:
    void SetUp() override {
        layout_ = sidebarLayoutOf(sharedAppModel()).layout();
        selection_ = sessionOf(sharedAppModel()).selection();
        quitOnLastWindowClosed_ = qApp->quitOnLastWindowClosed();
    }
    void TearDown() override {
        deliverPostedEvents();
        sidebarLayoutOf(sharedAppModel()).setLayout(layout_);
        sessionOf(sharedAppModel()).setSelection(selection_);
        qApp->setQuitOnLastWindowClosed(quitOnLastWindowClosed_);
    }

private:
    SidebarLayout layout_;
    std::optional<Tool> selection_;
    bool quitOnLastWindowClosed_ = true;
};

class BackgroundStart : public KeepsTheProcessAsFound {};

TEST_F(BackgroundStart, EveryHandOverBringsUpAMainWindow) {
    defaults().setValue(OnboardingSettings::shownKey, true);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString notes = folder.filePath(QStringLiteral("notes.json"));
    {
        QFile file(notes);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\"a\": 1}\n");
    }
    struct Case {
        const char* name;
        QStringList uris;
        std::optional<Tool> tool;  // the tool the window ends on, when the hand-over names one
    };
    const std::vector<Case> cases = {
        {"a plain start", {}, std::nullopt},
        {"a link to a tool", {QStringLiteral("tinkerdesk://open/json")}, Tool::json},
        {"a file", {QUrl::fromLocalFile(notes).toString()}, Tool::json},
        {"a link that is not understood", {QStringLiteral("tinkerdesk://nope")}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BackgroundInstance instance;
        deliverPostedEvents();
        ASSERT_EQ(shownMainWindows(instance.app), 0) << "the background start shows no window";
        QSignalSpy used(&sidebarLayoutOf(sharedAppModel()), &SidebarLayoutStore::layoutChanged);
        ASSERT_TRUE(instance.handOver(c.uris));
        QTRY_COMPARE(shownMainWindows(instance.app), 1);
        MainWindow* window = instance.app.mainWindows().front();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        if (c.tool) QTRY_COMPARE(window->route().selection(), c.tool);
        // A window on a tool records its use a moment later.
        if (window->route().selection()) QTRY_VERIFY(!used.isEmpty());
        // A second hand-over raises that window rather than opening another.
        ASSERT_TRUE(instance.handOver({}));
        EXPECT_EQ(shownMainWindows(instance.app), 1);
    }
    defaults().remove(OnboardingSettings::shownKey);
}

TEST_F(BackgroundStart, TheDesktopsActivateAndAWindowClosedBehindTheTrayComeBack) {
    defaults().setValue(OnboardingSettings::shownKey, true);
    BackgroundInstance instance;
    InstanceBusDouble later(instance.hub);
    // The desktop's Activate, as a later start without links sends it.
    ASSERT_TRUE(later.handOver({}));
    ASSERT_EQ(shownMainWindows(instance.app), 1);
    // The only window closed while the tray keeps the process: the next
    // Activate opens a new one.
    instance.app.mainWindows().front()->close();
    QTRY_VERIFY(instance.app.mainWindows().isEmpty());
    ASSERT_TRUE(later.handOver({}));
    EXPECT_EQ(shownMainWindows(instance.app), 1);
    // The quick panel's link brings up the panel alone.
    instance.app.mainWindows().front()->close();
    QTRY_VERIFY(instance.app.mainWindows().isEmpty());
    ASSERT_TRUE(later.handOver({QStringLiteral("tinkerdesk://quick")}));
    QTRY_VERIFY(QuickPanelController::shared().isVisible());
    EXPECT_EQ(shownMainWindows(instance.app), 0);
    QuickPanelController::shared().hide();
    defaults().remove(OnboardingSettings::shownKey);
}

TEST_F(BackgroundStart, AFirstLaunchInTheBackgroundWelcomesWithTheFirstWindow) {
    defaults().remove(OnboardingSettings::shownKey);
    {
        BackgroundInstance instance;
        // Past the moment an interactive first launch greets the user.
        bool past = false;
        QTimer::singleShot(OnboardingSettings::launchDelay + 100, [&past] { past = true; });
        QTRY_VERIFY(past);
        EXPECT_EQ(shownWelcome(), nullptr);
        EXPECT_EQ(shownMainWindows(instance.app), 0);
        EXPECT_FALSE(defaults().boolValue(OnboardingSettings::shownKey)) << "the welcome is still owed";

        ASSERT_TRUE(instance.handOver({}));
        ASSERT_EQ(shownMainWindows(instance.app), 1);
        QTRY_VERIFY(shownWelcome() != nullptr);
        EXPECT_TRUE(defaults().boolValue(OnboardingSettings::shownKey));
        shownWelcome()->close();
    }
    defaults().remove(OnboardingSettings::shownKey);
}

// The updater over the engine and a local feed offering 1.2.0, last
// checked a month ago, so its first scheduled check runs at once.
class ScheduledUpdate : public KeepsTheProcessAsFound {
protected:
    void SetUp() override {
        KeepsTheProcessAsFound::SetUp();
        if (auto reason = testing::tlsUnavailableReason()) GTEST_SKIP() << reason->toStdString();
        ASSERT_TRUE(server.isListening());
        ASSERT_TRUE(folder.isValid());
        settings = std::make_unique<vantrell::VantrellDefaults>(
            std::make_unique<QSettings>(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat));
        settings->setValue(vantrell::updates::UpdateSettingKeys::lastCheck,
                           QDateTime::currentDateTimeUtc().addDays(-30).toString(Qt::ISODateWithMs));
        testing::ScriptedResponse feed;
        feed.headers = {{"Content-Type", "application/rss+xml"}};
        feed.body = "<?xml version=\"1.0\"?><rss version=\"2.0\" xmlns:vantrell=\"https://vantrell.app/xmlns/updates\">"
                    "<channel><title>Tinkerdesk</title><item><title>Tinkerdesk 1.2.0</title>"
                    "<vantrell:version>1.2.0</vantrell:version><description>Notes</description><enclosure url=\"" +
                    server.url(QStringLiteral("/p.deb")).toUtf8() +
                    "\" length=\"10\" vantrell:os=\"linux\" vantrell:arch=\"amd64\" vantrell:edSignature=\"" +
                    QByteArray(64, 's').toBase64() + "\"/></item></channel></rss>";
        server.route("/appcast.xml", feed);
        defaults().setValue(OnboardingSettings::shownKey, true);
    }
    void TearDown() override {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<vantrell::updates::VantrellUpdateDialog*>(widget)) widget->close();
        if (about) about->close();
        defaults().remove(OnboardingSettings::shownKey);
        KeepsTheProcessAsFound::TearDown();
    }

    // A tray item (on a desktop with a tray or without) that the app's
    // reminder goes through.
    std::unique_ptr<StatusItemController> remindThrough(TinkerdeskApp& app, bool trayAvailable) {
        auto statusItem = std::make_unique<StatusItemController>(std::make_unique<TrayDouble>(trayAvailable),
                                                                 StatusMenuActions{}, defaults());
        app.remindOfUpdates(updater, *statusItem);
        statusItem->update();
        return statusItem;
    }
    // Starts the updater; its first scheduled check follows at once.
    void startUpdater() {
        updater.start(QUrl(server.url(QStringLiteral("/appcast.xml"))),
                      {{vantrell::updates::publicKeyInfoKey, QString::fromLatin1(publicKey.toBase64())}});
        ASSERT_TRUE(updater.isRunning()) << updater.disabledReason().value_or(QString()).toStdString();
    }
    // Runs the check with only the About window on screen, an app window
    // that is not a main one (as the desktop's own tray icon window on X11
    // is): the update must be held, and nothing raised.
    void checkWhileNoMainWindowShows(TinkerdeskApp& app) {
        about = app.showAbout();
        startUpdater();
        waitForTheCheck();
        EXPECT_EQ(updateDialog(), nullptr);
        EXPECT_EQ(shownMainWindows(app), 0);
        EXPECT_EQ(updater.pendingUpdateVersion(), QStringLiteral("1.2.0"));
    }
    // Waits until the check found the update and either held it or showed it.
    void waitForTheCheck() {
        QTRY_VERIFY_WITH_TIMEOUT(updater.pendingUpdateVersion() || updateDialog(), 30000);
        deliverPostedEvents();
    }
    static vantrell::updates::VantrellUpdateDialog* updateDialog() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<vantrell::updates::VantrellUpdateDialog*>(widget); dialog && dialog->isVisible())
                return dialog;
        return nullptr;
    }

    testing::LocalHTTPServer server{testing::LocalHTTPServer::Transport::tls};
    QTemporaryDir folder;
    std::unique_ptr<vantrell::VantrellDefaults> settings;
    const QByteArray publicKey = QByteArray(32, '\x07');
    QPointer<QWidget> about;
    vantrell::updates::VantrellUpdater updater{[this](vantrell::updates::EngineUpdaterDelegate& feed,
                                                      vantrell::updates::EngineUserDriverDelegate& driver) {
        vantrell::updates::VantrellUpdateEngine::Configuration configuration;
        configuration.publicKey = publicKey;
        configuration.runningVersion = QStringLiteral("1.0");
        configuration.arch = QStringLiteral("amd64");
        configuration.cacheDirectory = folder.filePath(QStringLiteral("cache"));
        configuration.defaults = settings.get();
        configuration.firstScheduledDelay = std::chrono::milliseconds(0);
        configuration.extraTrustedCertificates = {server.certificate()};
        auto engine = std::make_unique<vantrell::updates::VantrellUpdateEngine>(feed, driver, configuration);
        engine->setUserDriver(vantrell::updates::makeStandardUserDriver());
        return engine;
    }};
};

// With the tray: the update heads the tray menu and dots its icon.
TEST_F(ScheduledUpdate, FoundWhileNoMainWindowShowsItWaitsInTheTray) {
    BackgroundInstance instance;
    const std::unique_ptr<StatusItemController> statusItem = remindThrough(instance.app, true);
    auto* tray = static_cast<TrayDouble*>(&statusItem->tray());
    ASSERT_TRUE(statusItem->isShown());
    checkWhileNoMainWindowShows(instance.app);
    const std::unique_ptr<QMenu> menu = statusItem->makeMenu();
    ASSERT_GE(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Update Available (1.2.0)\u2026"));
    EXPECT_TRUE(menu->actions()[0]->isEnabled());
    EXPECT_TRUE(menu->actions()[1]->isSeparator());
    const QSize size(22, 22);
    EXPECT_EQ(tray->icon().pixmap(size).toImage(), StatusItemController::trayIcon(true).pixmap(size).toImage());
    EXPECT_NE(tray->icon().pixmap(size).toImage(), StatusItemController::trayIcon(false).pixmap(size).toImage());

    // The item brings the update up; the dot and the item go.
    menu->actions()[0]->trigger();
    EXPECT_NE(updateDialog(), nullptr);
    EXPECT_EQ(updater.pendingUpdateVersion(), std::nullopt);
    EXPECT_EQ(tray->icon().pixmap(size).toImage(), StatusItemController::trayIcon(false).pixmap(size).toImage());
}

// Without a tray the update waits for the next main window and comes up
// over it.
TEST_F(ScheduledUpdate, FoundWithoutATrayItComesUpWithTheNextMainWindow) {
    BackgroundInstance instance;
    const std::unique_ptr<StatusItemController> statusItem = remindThrough(instance.app, false);
    ASSERT_FALSE(statusItem->isShown());
    checkWhileNoMainWindowShows(instance.app);
    ASSERT_TRUE(updater.pendingUpdateVersion());

    ASSERT_TRUE(instance.handOver({}));
    ASSERT_EQ(shownMainWindows(instance.app), 1);
    QTRY_VERIFY(updateDialog() != nullptr);
    EXPECT_EQ(updater.pendingUpdateVersion(), std::nullopt);
}

// Escape without a tray puts the window away (minimised): the update waits
// as it does with no window, and comes up once the window shows again.
TEST_F(ScheduledUpdate, FoundWhileEscapePutTheWindowAwayItComesUpWhenTheWindowShowsAgain) {
    BackgroundInstance instance;
    const std::unique_ptr<StatusItemController> statusItem = remindThrough(instance.app, false);
    instance.app.showMainWindow();
    ASSERT_EQ(shownMainWindows(instance.app), 1);
    MainWindow* window = instance.app.mainWindows().front();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EscapeHider hider(defaults(), [] { return false; });
    hider.hideApplication();
    ASSERT_TRUE(window->isMinimized());
    startUpdater();
    waitForTheCheck();
    EXPECT_EQ(updateDialog(), nullptr);
    EXPECT_EQ(updater.pendingUpdateVersion(), QStringLiteral("1.2.0"));
    EXPECT_TRUE(window->isMinimized()) << "nothing was raised";

    window->showNormal();
    QTRY_VERIFY(updateDialog() != nullptr);
    EXPECT_EQ(updater.pendingUpdateVersion(), std::nullopt);
}

// A main window on screen: the update's dialog comes up at once, as before.
TEST_F(ScheduledUpdate, FoundWhileAMainWindowShowsItsDialogComesUp) {
    BackgroundInstance instance;
    const std::unique_ptr<StatusItemController> statusItem = remindThrough(instance.app, true);
    instance.app.showMainWindow();
    ASSERT_EQ(shownMainWindows(instance.app), 1);
    startUpdater();
    waitForTheCheck();
    EXPECT_NE(updateDialog(), nullptr);
    EXPECT_EQ(updater.pendingUpdateVersion(), std::nullopt);
    EXPECT_EQ(statusItem->makeMenu()->actions()[0]->text(), QStringLiteral("Detect && Replace Clipboard"));
}

}  // namespace
}  // namespace tinkerdesk
