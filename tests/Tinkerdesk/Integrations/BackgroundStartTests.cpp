// The instance the session bus starts for a call ("--background") has no
// window; every later start, link, file or Activate handed to it must bring
// one up, and a first launch's welcome waits for that window.

#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include "../../EventLoopWaits.h"
#include "Tinkerdesk/AppModel.h"
#include "Tinkerdesk/Integrations/InstanceBus.h"
#include "Tinkerdesk/Onboarding/OnboardingWindowController.h"
#include "Tinkerdesk/QuickPanel/QuickPanelController.h"
#include "Tinkerdesk/Shell/MainWindow.h"
#include "Tinkerdesk/Shell/TinkerdeskApp.h"
#include "Tinkerdesk/Shell/WindowRoute.h"
#include "VantrellUI/VantrellDefaults.h"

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
    bool handOver(const QList<QUrl>& urls) {
        InstanceBusDouble later(hub);
        return InstanceHandOver::start(later, urls) == InstanceHandOver::Outcome::handedOver;
    }
};

TEST(BackgroundStart, EveryHandOverBringsUpAMainWindow) {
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
        QList<QUrl> urls;
        std::optional<Tool> tool;  // the tool the window ends on, when the hand-over names one
    };
    const std::vector<Case> cases = {
        {"a plain start", {}, std::nullopt},
        {"a link to a tool", {QUrl(QStringLiteral("tinkerdesk://open/json"))}, Tool::json},
        {"a file", {QUrl::fromLocalFile(notes)}, Tool::json},
        {"a link that is not understood", {QUrl(QStringLiteral("tinkerdesk://nope"))}, std::nullopt},
    };
    // The tools used here leave the sidebar's record of use and the
    // selection as they were.
    const SidebarLayout layout = AppModel::shared().layout();
    const std::optional<Tool> selection = AppModel::shared().selection();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BackgroundInstance instance;
        deliverPostedEvents();
        ASSERT_EQ(shownMainWindows(instance.app), 0) << "the background start shows no window";
        QSignalSpy used(&AppModel::shared(), &AppModel::layoutChanged);
        ASSERT_TRUE(instance.handOver(c.urls));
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
    AppModel::shared().setLayout(layout);
    AppModel::shared().setSelection(selection);
    defaults().remove(OnboardingSettings::shownKey);
}

TEST(BackgroundStart, TheDesktopsActivateAndAWindowClosedBehindTheTrayComeBack) {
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
    ASSERT_TRUE(later.handOver({QUrl(QStringLiteral("tinkerdesk://quick"))}));
    QTRY_VERIFY(QuickPanelController::shared().isVisible());
    EXPECT_EQ(shownMainWindows(instance.app), 0);
    QuickPanelController::shared().hide();
    defaults().remove(OnboardingSettings::shownKey);
}

TEST(BackgroundStart, AFirstLaunchInTheBackgroundWelcomesWithTheFirstWindow) {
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

}  // namespace
}  // namespace tinkerdesk
