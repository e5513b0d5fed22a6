// The updater's front: the setup's rules and texts, the feed address, the
// menu title, the four states and the reminder, over a scripted engine.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "../EventLoopWaits.h"
#include "VantrellUpdates/UpdateFeed.h"
#include "VantrellUpdates/VantrellUpdater.h"

namespace vantrell::updates {
namespace {

// Base64 of 32 bytes, the length of an ed25519 public key. The setup checks that length, which is
// why the cases with 31 and 33 bytes are refused.
const QString validKey = QString::fromLatin1(QByteArray(32, '\x07').toBase64());
const QUrl httpsFeed(QStringLiteral("https://updates.example/tinkerdesk/appcast.xml"));

// Holds the key entry alone, so a feed can then come only from the URL passed in. The key is a
// QVariant so that a case can store a value that is not a string.
QVariantMap infoWithKey(const QVariant& key) { return {{publicKeyInfoKey, key}}; }

struct SetupCase {
    const char* name;
    QVariantMap info;
    // Without a value, the feed is looked up in the information; with one, the information's feed
    // entry is ignored.
    std::optional<QUrl> feedURL;
    UpdaterSetup expected;
};

// The rules run in a fixed order: a feed must exist, it must be https with a host, a key must
// exist, and the key must be valid. The reason given is that of the first rule broken. With empty
// information and an http feed both the feed and the key are wrong, and the feed is the one
// reported.
TEST(UpdaterSetupTest, FirstFailingRuleWins) {
    const QString missingFeed = QStringLiteral(
        "No VantrellUpdatesFeedURL in the build's information and no feed URL passed to start(feedURL:).");
    // Given when the entry is absent or not a string. The number 12345 ends here even though a
    // QVariant could turn it into text.
    const QString missingKey = QStringLiteral("No VantrellUpdatesPublicKey in the build's information.");
    // Given when a string is there but, once trimmed, does not decode to 32 bytes; an empty string
    // counts as this and not as a missing key.
    const QString badKey =
        QStringLiteral("VantrellUpdatesPublicKey is a placeholder or not a base64 ed25519 public key.");
    const std::vector<SetupCase> cases = {
        {"capital HTTPS accepted", infoWithKey(validKey), QUrl(QStringLiteral("HTTPS://updates.example/a.xml")),
         UpdaterSetup::ready(QUrl(QStringLiteral("HTTPS://updates.example/a.xml")))},
        {"http refused", infoWithKey(validKey), QUrl(QStringLiteral("http://updates.example/a.xml")),
         UpdaterSetup::disabled(QStringLiteral("Feed URL must be https: http://updates.example/a.xml"))},
        {"no scheme refused", infoWithKey(validKey), QUrl(QStringLiteral("updates.example/a.xml")),
         UpdaterSetup::disabled(QStringLiteral("Feed URL must be https: updates.example/a.xml"))},
        {"https without host refused", infoWithKey(validKey), QUrl(QStringLiteral("https:///a.xml")),
         UpdaterSetup::disabled(QStringLiteral("Feed URL must be https: https:///a.xml"))},
        {"entry of spaces is no feed", {{feedURLInfoKey, QStringLiteral("   ")}, {publicKeyInfoKey, validKey}},
         std::nullopt, UpdaterSetup::disabled(missingFeed)},
        {"entry of another type is no feed", {{feedURLInfoKey, 42}, {publicKeyInfoKey, validKey}}, std::nullopt,
         UpdaterSetup::disabled(missingFeed)},
        {"trimmed entry used",
         {{feedURLInfoKey, QStringLiteral("  https://updates.example/x.xml\n")}, {publicKeyInfoKey, validKey}},
         std::nullopt, UpdaterSetup::ready(QUrl(QStringLiteral("https://updates.example/x.xml")))},
        {"passed URL wins over the entry",
         {{feedURLInfoKey, QStringLiteral("http://other.example/x.xml")}, {publicKeyInfoKey, validKey}}, httpsFeed,
         UpdaterSetup::ready(httpsFeed)},
        {"feed checked before the key", {}, QUrl(QStringLiteral("http://updates.example/a.xml")),
         UpdaterSetup::disabled(QStringLiteral("Feed URL must be https: http://updates.example/a.xml"))},
        {"no key", {}, httpsFeed, UpdaterSetup::disabled(missingKey)},
        {"key as a number", infoWithKey(12345), httpsFeed, UpdaterSetup::disabled(missingKey)},
        {"empty key", infoWithKey(QString()), httpsFeed, UpdaterSetup::disabled(badKey)},
        {"31 bytes", infoWithKey(QString::fromLatin1(QByteArray(31, 'k').toBase64())), httpsFeed,
         UpdaterSetup::disabled(badKey)},
        {"33 bytes", infoWithKey(QString::fromLatin1(QByteArray(33, 'k').toBase64())), httpsFeed,
         UpdaterSetup::disabled(badKey)},
        {"not base64", infoWithKey(QStringLiteral("not*base64*at*all*")), httpsFeed, UpdaterSetup::disabled(badKey)},
        {"placeholder", infoWithKey(QStringLiteral("$(VANTRELL_UPDATES_PUBLIC_KEY)")), httpsFeed,
         UpdaterSetup::disabled(badKey)},
        {"key in white space accepted", infoWithKey(QStringLiteral(" \n") + validKey + QStringLiteral("\n  ")),
         httpsFeed, UpdaterSetup::ready(httpsFeed)},
    };
    for (const SetupCase& c : cases)
        EXPECT_EQ(UpdaterSetup::resolve(c.info, c.feedURL), c.expected) << c.name;
}

TEST(UpdaterSetupTest, ThisBuildWithoutAKeyIsDisabledWithItsReason) {
    // Developer and CI builds carry no key.
    const QVariantMap info = buildInformation();
    // With a key in the build the setup could be ready, and the expectations below would not
    // apply.
    if (!info.value(publicKeyInfoKey).toString().isEmpty()) GTEST_SKIP() << "this build carries a signing key";
    // The address built from the default base has to pass the feed rules first; otherwise the
    // reason would be about the feed and never reach the key.
    const UpdaterSetup setup = UpdaterSetup::resolve(info, VantrellUpdateFeed::url(QStringLiteral("tinkerdesk")));
    ASSERT_FALSE(setup.isReady());
    // The variant holds a Disabled only when the setup is not ready, so the check above has to
    // come before std::get. The reason is the one for a bad key, so a build without a key still
    // carries the entry as a string.
    EXPECT_EQ(std::get<UpdaterSetup::Disabled>(setup.value).reason,
              QStringLiteral("VantrellUpdatesPublicKey is a placeholder or not a base64 ed25519 public key."));
}

// A slug is made of ASCII lowercase letters, digits and hyphens, is not empty and does not start
// with a hyphen; ending with one is allowed. Anything else gives no URL, which keeps "/" and ".."
// from changing the path.
TEST(VantrellUpdateFeedTest, SlugsAndTheAddress) {
    const QUrl base(QStringLiteral("https://updates.example/updates/"));
    const std::vector<std::pair<QString, std::optional<QString>>> cases = {
        {QStringLiteral("tinkerdesk"), QStringLiteral("https://updates.example/updates/tinkerdesk/appcast.xml")},
        {QStringLiteral("a-1"), QStringLiteral("https://updates.example/updates/a-1/appcast.xml")},
        {QStringLiteral("x-"), QStringLiteral("https://updates.example/updates/x-/appcast.xml")},
        {QString(), std::nullopt},
        {QStringLiteral("-x"), std::nullopt},
        {QStringLiteral("Tinkerdesk"), std::nullopt},
        {QStringLiteral("my_app"), std::nullopt},
        {QStringLiteral("a.b"), std::nullopt},
        {QStringLiteral("a/b"), std::nullopt},
        {QStringLiteral("a b"), std::nullopt},
        {QStringLiteral("caf\u00e9"), std::nullopt},
        {QStringLiteral(".."), std::nullopt},
    };
    for (const auto& [slug, expected] : cases) {
        const auto url = VantrellUpdateFeed::url(slug, base);
        if (!expected) {
            EXPECT_FALSE(url) << slug.toStdString();
            continue;
        }
        ASSERT_TRUE(url) << slug.toStdString();
        EXPECT_EQ(url->toString(), *expected);
    }
    // A base without its final "/" still gets the slug as a folder.
    EXPECT_EQ(VantrellUpdateFeed::url(QStringLiteral("t"), QUrl(QStringLiteral("https://h.example/updates")))->toString(),
              QStringLiteral("https://h.example/updates/t/appcast.xml"));
}

// The base goes into the feed address as it is, so its path has to be the folder that holds the
// slugs.
TEST(VantrellUpdateFeedTest, DefaultBaseIsHttpsUnderUpdates) {
    const QUrl& base = VantrellUpdateFeed::defaultBase();
    EXPECT_EQ(base.scheme(), QStringLiteral("https"));
    EXPECT_FALSE(base.host().isEmpty());
    EXPECT_EQ(base.path(), QStringLiteral("/updates/"));
}

// White space around the version is dropped. When nothing is left, the parentheses go as well, and
// the title ends with the single character U+2026 in both forms.
TEST(UpdateAvailableTitleTest, TrimsAndEndsWithOneEllipsis) {
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral(" 2.1 "), QStringLiteral("Update Available (2.1)\u2026")},
        {QStringLiteral("\n3.0b1\t"), QStringLiteral("Update Available (3.0b1)\u2026")},
        {QString(), QStringLiteral("Update Available\u2026")},
        {QStringLiteral("  "), QStringLiteral("Update Available\u2026")},
    };
    for (const auto& [version, title] : cases) EXPECT_EQ(updateAvailableTitle(version), title);
}

// An engine that does what the test says and records what it was asked.
class ScriptedEngine final : public UpdateEngine {
public:
    // The test sets these fields and the methods hand them out. Changing one emits no signal, so a
    // test that wants the updater to hear of a change has to emit the signal itself.
    bool startSucceeds = true;
    QString startError;
    bool canCheck = true;
    std::optional<QDateTime> lastCheck;
    bool automatic = false;
    // Counts calls of start(), failed ones included, to show that the updater does not try again.
    int starts = 0;
    int checks = 0;

    bool start(QString* error) override {
        ++starts;
        // The text is written on failure only, and the caller must pass a valid pointer for it.
        if (!startSucceeds) *error = startError;
        return startSucceeds;
    }
    bool canCheckForUpdates() const override { return canCheck; }
    std::optional<QDateTime> lastUpdateCheckDate() const override { return lastCheck; }
    void checkForUpdates() override { ++checks; }
    bool automaticallyChecksForUpdates() const override { return automatic; }
    void setAutomaticallyChecksForUpdates(bool on) override { automatic = on; }
};

// Builds an updater whose factory makes a ScriptedEngine and keeps hold of what passes through it.
// The factory captures this, so a Harness must stay where it was made.
struct Harness {
    // Not owned, and null until a start gets as far as making the engine. The updater owns the
    // engine, so the pointer is good only while the updater lives.
    ScriptedEngine* engine = nullptr;
    EngineUpdaterDelegate* feedDelegate = nullptr;
    EngineUserDriverDelegate* driverDelegate = nullptr;
    // Copied into the engine when it is made, so it has to be set before start().
    bool startSucceeds = true;
    int made = 0;
    // Declared last and so destroyed first, while the fields its factory refers to still exist.
    std::unique_ptr<VantrellUpdater> updater;

    Harness() {
        updater = std::make_unique<VantrellUpdater>([this](EngineUpdaterDelegate& feed, EngineUserDriverDelegate& driver) {
            auto scripted = std::make_unique<ScriptedEngine>();
            scripted->startSucceeds = startSucceeds;
            scripted->startError = QStringLiteral("the disk is full");
            scripted->lastCheck = QDateTime(QDate(2026, 12, 1), QTime(8, 0), Qt::UTC);
            // Taken before the return hands the ownership over to the updater.
            engine = scripted.get();
            feedDelegate = &feed;
            driverDelegate = &driver;
            ++made;
            return scripted;
        });
    }
};

// Both fields get the same text, so a test expects that text whichever of the two is read.
FeedItem itemOfVersion(const QString& display) {
    FeedItem item;
    item.version = display;
    item.displayVersion = display;
    return item;
}

TEST(VantrellUpdaterTest, BeforeAnyStartEverythingIsQuiet) {
    Harness h;
    EXPECT_EQ(h.updater->disabledReason(), QStringLiteral("Updater not started."));
    EXPECT_FALSE(h.updater->isRunning());
    EXPECT_FALSE(h.updater->canCheckForUpdates());
    EXPECT_FALSE(h.updater->lastUpdateCheckDate());
    // Without an engine the calls are dropped: the flag set to true on the next line still reads
    // false, and no engine is made to carry them out.
    h.updater->checkForUpdates();
    h.updater->setAutomaticallyChecksForUpdates(true);
    EXPECT_FALSE(h.updater->automaticallyChecksForUpdates());
    EXPECT_EQ(h.made, 0);
}

// A setup that is refused leaves nothing behind: the engine is not even made, and a later start
// with a good feed resolves the setup from the beginning.
TEST(VantrellUpdaterTest, ADisabledStartRunsTheSetupAgainNextTime) {
    Harness h;
    h.updater->start(QUrl(QStringLiteral("http://updates.example/a.xml")), infoWithKey(validKey));
    EXPECT_EQ(h.updater->disabledReason(), QStringLiteral("Feed URL must be https: http://updates.example/a.xml"));
    EXPECT_EQ(h.made, 0);
    h.updater->start(httpsFeed, infoWithKey(validKey));
    EXPECT_EQ(h.made, 1);
    EXPECT_TRUE(h.updater->isRunning());
    EXPECT_EQ(h.updater->disabledReason(), std::nullopt);
    // The engine asks its delegate for the feed address, so this is the URL that start() accepted.
    EXPECT_EQ(h.feedDelegate->feedURLString(), httpsFeed.toString());
}

TEST(VantrellUpdaterTest, RunningFollowsTheEnginesFlagAndDate) {
    Harness h;
    h.updater->start(httpsFeed, infoWithKey(validKey));
    // The first values arrive through the event loop, as every later one.
    EXPECT_FALSE(h.updater->canCheckForUpdates());
    // Turns the event loop once the start is over, so the values queued by it reach the updater.
    deliverPostedEvents();
    EXPECT_TRUE(h.updater->canCheckForUpdates());
    EXPECT_EQ(h.updater->lastUpdateCheckDate(), h.engine->lastCheck);

    // Made after the first values have arrived, so the count below covers only the change that
    // follows.
    QSignalSpy canCheck(h.updater.get(), &VantrellUpdater::canCheckForUpdatesChanged);
    // The engine's own canCheck stays true here. The updater turns false all the same, so it takes
    // the value the signal carries and does not ask the engine again.
    emit h.engine->canCheckForUpdatesChanged(false);
    deliverPostedEvents();
    EXPECT_FALSE(h.updater->canCheckForUpdates());
    EXPECT_EQ(canCheck.count(), 1);
    const QDateTime later(QDate(2026, 12, 2), QTime(9, 30), Qt::UTC);
    emit h.engine->lastUpdateCheckDateChanged(later);
    deliverPostedEvents();
    EXPECT_EQ(h.updater->lastUpdateCheckDate(), later);

    // A second start after a successful one changes nothing.
    h.updater->start(httpsFeed, infoWithKey(validKey));
    EXPECT_EQ(h.made, 1);
    EXPECT_EQ(h.engine->starts, 1);
}

// Unlike a refused setup, an engine that failed to start is final: the second start neither makes
// another engine nor starts this one again.
TEST(VantrellUpdaterTest, AFailedStartStaysFailed) {
    Harness h;
    h.startSucceeds = false;
    h.updater->start(httpsFeed, infoWithKey(validKey));
    EXPECT_EQ(h.updater->disabledReason(), QStringLiteral("The update engine failed to start: the disk is full"));
    EXPECT_FALSE(h.updater->isRunning());
    // The engine would answer that it can check, but nothing of that may reach the updater after
    // the failure, even once the queued events have run.
    deliverPostedEvents();
    EXPECT_FALSE(h.updater->canCheckForUpdates());
    h.updater->start(httpsFeed, infoWithKey(validKey));
    EXPECT_EQ(h.made, 1);
    EXPECT_EQ(h.engine->starts, 1);
}

// The updater passes the flag on to the engine, which holds it, and reads it back from there. The
// scripted engine begins with false, so the first call is a change and the second, with the same
// value, is not announced.
TEST(VantrellUpdaterTest, AutomaticFlagIsTheEnginesAndAnnouncedOnlyOnChange) {
    Harness h;
    h.updater->start(httpsFeed, infoWithKey(validKey));
    QSignalSpy changed(h.updater.get(), &VantrellUpdater::automaticallyChecksForUpdatesChanged);
    h.updater->setAutomaticallyChecksForUpdates(true);
    EXPECT_TRUE(h.engine->automatic);
    EXPECT_TRUE(h.updater->automaticallyChecksForUpdates());
    h.updater->setAutomaticallyChecksForUpdates(true);
    EXPECT_EQ(changed.count(), 1);
}

// A check reaches the engine when the engine can check or a version is pending; only the case with
// neither stays at 0. The pending case lets a user open an update already found while the engine
// is busy.
TEST(VantrellUpdaterTest, CheckGoesAheadWhenPossibleOrAnUpdateIsPending) {
    struct Case {
        bool canCheck;
        std::optional<QString> pending;
        int checks;
    };
    for (const Case& c : {Case{true, std::nullopt, 1}, Case{false, std::nullopt, 0},
                          Case{false, QStringLiteral("2.0"), 1}, Case{true, QStringLiteral("2.0"), 1}}) {
        Harness h;
        h.updater->start(httpsFeed, infoWithKey(validKey));
        // Set after the start with no signal and no turn of the event loop, so the updater's own
        // copy is still false. The first case expects a check regardless, so checkForUpdates() has
        // to ask the engine itself.
        h.engine->canCheck = c.canCheck;
        h.updater->setPendingUpdateVersion(c.pending);
        h.updater->checkForUpdates();
        EXPECT_EQ(h.engine->checks, c.checks) << c.canCheck << " " << c.pending.value_or(QString()).toStdString();
    }
}

// Follows a scheduled update through its session: who shows it, when it becomes pending, and the
// two events that clear it again.
TEST(VantrellUpdaterTest, GentleReminderIsSetAttendedAndFinished) {
    Harness h;
    bool regular = false;
    // Captured by reference and asked on every decision, so changing the variable later changes
    // the delegate's answer without another call.
    h.updater->setRegularActivation([&] { return regular; });
    h.updater->start(httpsFeed, infoWithKey(validKey));
    EngineUserDriverDelegate& delegate = *h.driverDelegate;
    const FeedItem item = itemOfVersion(QStringLiteral("2.4"));

    EXPECT_TRUE(delegate.supportsGentleScheduledUpdateReminders());
    // Only the tray icon and no focus: the application announces it.
    EXPECT_FALSE(delegate.shouldHandleShowingScheduledUpdate(item, false));
    // With focus, or with regular activation as below, the engine's own window shows the update;
    // either one is enough.
    EXPECT_TRUE(delegate.shouldHandleShowingScheduledUpdate(item, true));
    regular = true;
    EXPECT_TRUE(delegate.shouldHandleShowingScheduledUpdate(item, false));

    // True means the engine shows the update itself, so there is nothing to remind of and the menu
    // gets no title. False, further down, stores the version and the title follows from it.
    delegate.willHandleShowingUpdate(true, item, UpdateState{});
    EXPECT_EQ(h.updater->pendingUpdateVersion(), std::nullopt);
    EXPECT_EQ(h.updater->updateMenuTitle(), std::nullopt);
    delegate.willHandleShowingUpdate(false, item, UpdateState{});
    EXPECT_EQ(h.updater->pendingUpdateVersion(), QStringLiteral("2.4"));
    EXPECT_EQ(h.updater->updateMenuTitle(), QStringLiteral("Update Available (2.4)\u2026"));
    // The user has seen the update, so the reminder goes before the session ends.
    delegate.didReceiveUserAttention(item);
    EXPECT_EQ(h.updater->pendingUpdateVersion(), std::nullopt);

    // Set once more, because the attention above already cleared it and the end of the session has
    // to be seen clearing it alone.
    delegate.willHandleShowingUpdate(false, item, UpdateState{});
    EXPECT_EQ(h.updater->pendingUpdateVersion(), QStringLiteral("2.4"));
    delegate.willFinishUpdateSession();
    EXPECT_EQ(h.updater->pendingUpdateVersion(), std::nullopt);
}

// A delegate can be called after its updater is gone, so it has to notice that the owner was
// destroyed. A plain pointer would not do, as a new updater may be at the same address.
TEST(VantrellUpdaterTest, DelegatesOutlivingTheirOwnerDoNothing) {
    GentleReminderDelegate delegate(nullptr);
    {
        VantrellUpdater owner;
        delegate = GentleReminderDelegate(&owner);
    }
    // A successor (often at the owner's address) hears nothing from it.
    VantrellUpdater successor;
    delegate.willHandleShowingUpdate(false, itemOfVersion(QStringLiteral("9")), UpdateState{});
    EXPECT_EQ(successor.pendingUpdateVersion(), std::nullopt);
    // A pending version on the successor makes a wrong clearing visible: both calls below clear it
    // on a living owner, so "8" remains only if they do nothing.
    successor.setPendingUpdateVersion(QStringLiteral("8"));
    delegate.didReceiveUserAttention(itemOfVersion(QStringLiteral("9")));
    delegate.willFinishUpdateSession();
    EXPECT_EQ(successor.pendingUpdateVersion(), QStringLiteral("8"));
}

}  // namespace
}  // namespace vantrell::updates
