// The updater's menu items, row and settings section over an updater whose
// engine does what the test says. Here rather than beside the updater's own
// tests: the snapshots use the application tests' layout check.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "../../EventLoopWaits.h"
#include "../ScreenSnapshotSupport.h"
#include "VantrellUpdates/UpdateFeed.h"
#include "VantrellUpdates/UpdateViews.h"
#include "VantrellUpdates/UpdatesText.h"
#include "VantrellUpdates/VantrellUpdater.h"

namespace vantrell::updates {
namespace {

// Puts the updater's views over a VantrellUpdater whose engine is a fake with plain flags that a
// test can set. Fixture hands the updater a factory that builds the fake and keeps a raw pointer
// to it, then brings the updater into one of four situations. The tests change state through that
// pointer or through the updater, and look at the widgets or at the count of checks the engine
// received. A change in the engine reaches the views only after a turn of the event loop, while a
// change of the pending version shows at once. The views point to the updater, so they are
// declared after the fixture and die before it.
class FakeEngine final : public UpdateEngine {
public:
    bool startSucceeds = true;
    bool canCheck = true;
    bool automatic = true;
    int checks = 0;

    bool start(QString* error) override {
        // This reason is written only on failure, and the start-failed case later looks for it at
        // the end of the note's tooltip.
        if (!startSucceeds) *error = QStringLiteral("no version to compare with");
        return startSucceeds;
    }
    bool canCheckForUpdates() const override { return canCheck; }
    // Having no date is what makes the settings section read "Last checked: never" in each
    // situation.
    std::optional<QDateTime> lastUpdateCheckDate() const override { return std::nullopt; }
    void checkForUpdates() override { ++checks; }
    bool automaticallyChecksForUpdates() const override { return automatic; }
    void setAutomaticallyChecksForUpdates(bool on) override { automatic = on; }

    // The flag is set before the signal goes out, so a slot that asks canCheckForUpdates gets the
    // new value.
    void setCanCheck(bool value) {
        canCheck = value;
        emit canCheckForUpdatesChanged(value);
    }
};

// Both running and busy start the engine; busy differs only in that the engine then refuses
// checks.
enum class Situation { notStarted, startFailed, running, busy };

// The factory captures this, so a Fixture has to stay where it was built. It reads startSucceeds
// when it runs, which is why the constructor sets that flag before calling start.
struct Fixture {
    FakeEngine* engine = nullptr;
    VantrellUpdater updater{[this](EngineUpdaterDelegate&, EngineUserDriverDelegate&) {
        auto made = std::make_unique<FakeEngine>();
        // The raw pointer is taken before ownership leaves with the return value, so it is good
        // only while the engine's new owner keeps it.
        engine = made.get();
        engine->startSucceeds = startSucceeds;
        return made;
    }};
    bool startSucceeds = true;

    explicit Fixture(Situation situation) {
        if (situation == Situation::notStarted) return;
        startSucceeds = situation != Situation::startFailed;
        const QVariantMap info{{publicKeyInfoKey, QString::fromLatin1(QByteArray(32, '\x05').toBase64())}};
        updater.start(QUrl(QStringLiteral("https://updates.example/updates/tinkerdesk/appcast.xml")), info);
        // This has to follow start: the pointer is null until the factory has run.
        if (situation == Situation::busy) engine->setCanCheck(false);
        // The engine's flags reach the updater on the next turn of the loop.
        deliverPostedEvents();
    }
    // Without an engine nothing can have been checked, so the count is 0 instead of a null
    // dereference.
    int checks() const { return engine ? engine->checks : 0; }
};

TEST(UpdatesSettingsView, FollowsTheUpdaterInEachState) {
    // After a failed start the toggle is disabled but still checked, because the fake's automatic
    // flag is true; with no engine at all it is unchecked. The tooltip is left empty in the failed
    // row since that case is compared by its ending below.
    const struct {
        const char* name;
        Situation situation;
        bool toggleEnabled, toggleOn, checkNowEnabled, noteShown;
        QString tooltip;
    } cases[] = {
        {"not started", Situation::notStarted, false, false, false, true, QStringLiteral("Updater not started.")},
        {"start failed", Situation::startFailed, false, true, false, true, QString()},
        {"running", Situation::running, true, true, true, false, QString()},
        {"busy", Situation::busy, true, true, false, false, QString()},
    };
    for (const auto& c : cases) {
        Fixture f(c.situation);
        UpdatesSettingsView view(&f.updater);
        EXPECT_EQ(view.automaticToggle()->isEnabled(), c.toggleEnabled) << c.name;
        EXPECT_EQ(view.automaticToggle()->isChecked(), c.toggleOn) << c.name;
        EXPECT_EQ(view.checkNowButton()->isEnabled(), c.checkNowEnabled) << c.name;
        // The view itself is not shown, so isVisible would be false in each case; isVisibleTo asks
        // whether the note would appear if the view did.
        EXPECT_EQ(view.unavailableNote()->isVisibleTo(&view), c.noteShown) << c.name;
        EXPECT_EQ(view.unavailableNote()->text(), UpdatesText::unavailableNote) << c.name;
        EXPECT_EQ(view.lastCheckedLabel()->text(), QStringLiteral("Last checked: never")) << c.name;
        if (c.situation == Situation::startFailed)
            EXPECT_TRUE(view.unavailableNote()->toolTip().endsWith(
                QStringLiteral(" failed to start: no version to compare with")))
                << view.unavailableNote()->toolTip().toStdString();
        else
            EXPECT_EQ(view.unavailableNote()->toolTip(), c.tooltip) << c.name;
    }
}

TEST(UpdatesSettingsView, ControlsReachTheUpdater) {
    Fixture f(Situation::running);
    UpdatesSettingsView view(&f.updater);
    // The fake starts with automatic checks on, so one click turns them off, both in the engine
    // and in what the updater reports.
    view.automaticToggle()->click();
    EXPECT_FALSE(f.engine->automatic);
    EXPECT_FALSE(f.updater.automaticallyChecksForUpdates());
    view.checkNowButton()->click();
    EXPECT_EQ(f.checks(), 1);
    // The engine turning busy turns the button off in place.
    f.engine->setCanCheck(false);
    // The change arrives with a later turn of the event loop, so the state is polled while events
    // are processed.
    QTRY_VERIFY(!view.checkNowButton()->isEnabled());
}

TEST(CheckForUpdatesCommand, EnabledOnlyWhileTheUpdaterMayCheck) {
    Fixture off(Situation::notStarted);
    QAction* disabled = makeCheckForUpdatesAction(off.updater, &off.updater);
    EXPECT_EQ(disabled->text(), QStringLiteral("Check for Updates\u2026"));
    EXPECT_FALSE(disabled->isEnabled());

    Fixture on(Situation::running);
    QAction* action = makeCheckForUpdatesAction(on.updater, &on.updater);
    EXPECT_TRUE(action->isEnabled());
    action->trigger();
    EXPECT_EQ(on.checks(), 1);
    on.engine->setCanCheck(false);
    QTRY_VERIFY(!action->isEnabled());
}

TEST(UpdateAvailableMenuItems, ShownWithTheTrimmedTitleWhilePending) {
    Fixture f(Situation::running);
    QMenu menu;
    UpdateAvailableMenuItems items(f.updater, &menu);
    EXPECT_FALSE(items.updateAction()->isVisible());
    EXPECT_FALSE(items.divider()->isVisible());
    // An empty version is still a pending update: the items show, and the title just drops the
    // brackets. Only nullopt means that nothing is pending. The spaces around 2.1 are trimmed for
    // the menu.
    const std::pair<QString, QString> titles[] = {
        {QStringLiteral(" 2.1 "), QStringLiteral("Update Available (2.1)\u2026")},
        {QString(), QStringLiteral("Update Available\u2026")},
    };
    for (const auto& [version, title] : titles) {
        f.updater.setPendingUpdateVersion(version);
        EXPECT_TRUE(items.updateAction()->isVisible());
        EXPECT_TRUE(items.divider()->isVisible());
        EXPECT_TRUE(items.updateAction()->isEnabled());
        EXPECT_EQ(items.updateAction()->text(), title);
    }
    f.updater.setPendingUpdateVersion(std::nullopt);
    EXPECT_FALSE(items.updateAction()->isVisible());
    EXPECT_FALSE(items.divider()->isVisible());
}

TEST(UpdateAvailableRow, ShowsTheVersionAsStoredWhilePending) {
    Fixture f(Situation::running);
    UpdateAvailableRow row(&f.updater);
    // The row has no parent here, so isHidden stays true until the row shows itself.
    EXPECT_TRUE(row.isHidden());
    f.updater.setPendingUpdateVersion(QStringLiteral(" 2.1 "));
    EXPECT_FALSE(row.isHidden());
    // Unlike the menu title the version is not trimmed, so its own spaces add to those of the
    // sentence and give two on either side.
    EXPECT_EQ(row.textLabel()->text(), QStringLiteral("Version  2.1  is available"));
    f.updater.setPendingUpdateVersion(std::nullopt);
    EXPECT_TRUE(row.isHidden());
}

TEST(UpdateAvailableRow, UpdateOpensFirstThenChecksOnlyWhenAllowedOrPending) {
    // With the engine busy a check goes ahead only for a pending update,
    // which it brings up; onOpen runs either way.
    const struct {
        const char* name;
        std::optional<QString> pending;
        int checks;
    } cases[] = {
        {"pending", QStringLiteral("2.0"), 1},
        {"nothing pending", std::nullopt, 0},
    };
    for (const auto& c : cases) {
        Fixture f(Situation::busy);
        int opened = 0;
        // Starting at -1 keeps a callback that never ran from passing as one that saw 0 checks.
        int checksWhenOpened = -1;
        UpdateAvailableRow row(&f.updater, [&] {
            ++opened;
            checksWhenOpened = f.checks();
        });
        f.updater.setPendingUpdateVersion(c.pending);
        row.updateButton()->click();
        EXPECT_EQ(opened, 1) << c.name;
        EXPECT_EQ(checksWhenOpened, 0) << c.name;
        EXPECT_EQ(f.checks(), c.checks) << c.name;
        // Asking the updater directly follows the same rule as the button. The pending case goes
        // from 1 check to 2, the other stays at 0, hence twice the expected count.
        f.updater.checkForUpdates();
        EXPECT_EQ(f.checks(), 2 * c.checks) << c.name;
    }
}

TEST(UpdatesSettingsView, SnapshotsOfTheFourStates) {
    const QString folder = tinkerdesk::testing::snapshotFolder();
    const std::pair<Situation, QString> states[] = {
        {Situation::notStarted, QStringLiteral("updates-section-not-started")},
        {Situation::startFailed, QStringLiteral("updates-section-start-failed")},
        {Situation::running, QStringLiteral("updates-section-running")},
        {Situation::busy, QStringLiteral("updates-section-busy")},
    };
    for (const auto& [situation, name] : states) {
        Fixture f(situation);
        QWidget page;
        auto* layout = new QVBoxLayout(&page);
        layout->setContentsMargins(20, 20, 20, 20);
        // The page owns the view, and it is declared after the fixture, so the view is gone before
        // the updater it points to.
        layout->addWidget(new UpdatesSettingsView(&f.updater, &page));
        // The stretch takes up the spare height and keeps the section at the top of the page.
        layout->addStretch(1);
        const QSize size(480, 180);
        page.setFixedSize(size);
        tinkerdesk::testing::renderBothThemes(&page, size, name, folder);
    }
}

TEST(UpdateAvailableRow, SnapshotWhilePending) {
    const QString folder = tinkerdesk::testing::snapshotFolder();
    Fixture f(Situation::running);
    f.updater.setPendingUpdateVersion(QStringLiteral("2.1"));
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    layout->setContentsMargins(16, 12, 16, 12);
    // The empty argument stands where the previous test passes its callback; nothing is clicked
    // here.
    layout->addWidget(new UpdateAvailableRow(&f.updater, {}, &page));
    const QSize size(360, 56);
    page.setFixedSize(size);
    tinkerdesk::testing::renderBothThemes(&page, size, QStringLiteral("update-available-row"), folder);
}

}  // namespace
}  // namespace vantrell::updates
