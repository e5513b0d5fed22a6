/*
 * Checks the model behind the onboarding pages: which permission rows still wait for the user,
 * which page is current, and when the permissions are read again. A model is made either from a
 * fixed page and list, which refreshing leaves alone, or from a probe closure, which it calls on
 * construction, on refresh and when the application becomes active. The tests count probe calls
 * and change signals to tell these cases apart.
 */
#include "VantrellUI/VantrellOnboardingModel.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <vector>

#include "VantrellUI/VantrellHelp.h"

namespace vantrell {
namespace {

using State = VantrellOnboardingPermissionState;

// Title and closure are switched separately because a row needs both to be pending. The closure is
// empty, as its presence is all that is tested.
VantrellOnboardingPermission row(const QString& id, State state, bool titled, bool acts) {
    VantrellOnboardingPermission p{id, id, QStringLiteral("detail"), QStringLiteral("lock"), state, std::nullopt, {}};
    if (titled) p.actionTitle = QStringLiteral("Allow");
    if (acts) p.action = [](VantrellOnboardingModel&) {};
    return p;
}

TEST(VantrellOnboardingModel, OnlyRowsNotYetGrantedWithAnActionArePending) {
    EXPECT_TRUE(VantrellOnboardingPermissionStates::showsAction(State::notYet, true));
    EXPECT_FALSE(VantrellOnboardingPermissionStates::showsAction(State::notYet, false));
    EXPECT_FALSE(VantrellOnboardingPermissionStates::showsAction(State::granted, true));
    EXPECT_FALSE(VantrellOnboardingPermissionStates::showsAction(State::askedOnFirstUse, true));

    // Only the first row meets every condition. The next two differ from it in state, the fourth
    // has no title and the fifth no closure, so the count is 1.
    const std::vector<VantrellOnboardingPermission> rows{
        row(QStringLiteral("a"), State::notYet, true, true),          row(QStringLiteral("b"), State::granted, true, true),
        row(QStringLiteral("c"), State::askedOnFirstUse, true, true), row(QStringLiteral("d"), State::notYet, false, true),
        row(QStringLiteral("e"), State::notYet, true, false),
    };
    std::vector<bool> pending;
    for (const auto& r : rows) pending.push_back(r.isPending());
    EXPECT_EQ(pending, (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(vantrellOnboardingPendingCount(rows), 1);
    EXPECT_EQ(vantrellOnboardingPendingCount({}), 0);
}

TEST(VantrellOnboardingModel, FixedModelsClampThePageAndNeverReprobe) {
    // Pages run from 0 to 2, so 7 becomes 2 and -1 becomes 0.
    EXPECT_EQ(VantrellOnboardingModel(7, {}).page(), 2);
    EXPECT_EQ(VantrellOnboardingModel(-1, {}).page(), 0);

    VantrellOnboardingModel fixed(1, {row(QStringLiteral("a"), State::notYet, true, true)});
    QSignalSpy changes(&fixed, &VantrellOnboardingModel::changed);
    // With no probe to call, refreshing and activation neither replace the list nor emit a signal.
    fixed.refresh();
    fixed.appDidBecomeActive();
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(fixed.permissions().size(), 1u);
    // Every page assignment is announced, the same page too.
    fixed.setPage(1);
    EXPECT_EQ(changes.count(), 1);
}

TEST(VantrellOnboardingModel, ProbesAtOnceOnActivationAndOnRequest) {
    int probes = 0;
    // Captured by reference, so changing it here alters what the next probe reports.
    State state = State::notYet;
    VantrellOnboardingModel model([&] {
        ++probes;
        return std::vector<VantrellOnboardingPermission>{row(QStringLiteral("a"), state, true, true)};
    });
    // The probe has already run inside the constructor, so everything it captures must be ready
    // before the model is made.
    EXPECT_EQ(probes, 1);
    EXPECT_EQ(model.page(), 0);
    EXPECT_EQ(model.pendingCount(), 1);

    QSignalSpy changes(&model, &VantrellOnboardingModel::changed);
    state = State::granted;
    model.refresh();
    EXPECT_EQ(probes, 2);
    EXPECT_EQ(model.pendingCount(), 0);
    EXPECT_EQ(changes.count(), 1);

    // Becoming active re-probes even when nothing changed.
    // (The signal stands in for the desktop; an inactive state does not probe.)
    QMetaObject::invokeMethod(qApp, "applicationStateChanged", Q_ARG(Qt::ApplicationState, Qt::ApplicationInactive));
    // The count is read without turning the event loop, so the model must react while the signal
    // is being emitted.
    EXPECT_EQ(probes, 2);
    QMetaObject::invokeMethod(qApp, "applicationStateChanged", Q_ARG(Qt::ApplicationState, Qt::ApplicationActive));
    EXPECT_EQ(probes, 3);

    model.refreshSoon();
    // refreshSoon only schedules the probe; the fourth call comes once the event loop runs, and
    // 1000 ms is just the longest wait.
    EXPECT_EQ(probes, 3);
    EXPECT_TRUE(QTest::qWaitFor([&] { return probes == 4; }, 1000));
}

TEST(VantrellOnboardingModel, EmptyProbeLeavesNothingPending) {
    VantrellOnboardingModel model([] { return std::vector<VantrellOnboardingPermission>{}; });
    EXPECT_TRUE(model.permissions().empty());
    EXPECT_EQ(model.pendingCount(), 0);
}

TEST(VantrellOnboardingModel, OpensOnlyAddresses) {
    std::vector<QUrl> opened;
    VantrellWorkspace::setOpener([&](const QUrl& url) { opened.push_back(url); });
    VantrellOnboardingModel::openSystemSettings(QString());
    VantrellOnboardingModel::openSystemSettings(QStringLiteral("   "));
    // The bracket is never closed, so this does not parse as an address and is dropped like the
    // blank text. A scheme other than http is accepted.
    VantrellOnboardingModel::openSystemSettings(QStringLiteral("http://[::1"));
    VantrellOnboardingModel::openSystemSettings(QStringLiteral("settings://privacy/screen"));
    // Reset ahead of the assertion, because a failed ASSERT leaves the test at once and the opener
    // would keep a reference to a dead local vector.
    VantrellWorkspace::setOpener({});
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toString(), QStringLiteral("settings://privacy/screen"));
}

}  // namespace
}  // namespace vantrell
