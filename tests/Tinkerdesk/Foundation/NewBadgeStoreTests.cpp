#include <gtest/gtest.h>

#include <QSignalSpy>

#include "../ModelEnvironment.h"
#include "Tinkerdesk/Foundation/NewBadgeStore.h"
#include "TinkerdeskKit/Search/SidebarLayout.h"

namespace tinkerdesk {
namespace {

using testing::ModelEnvironment;

std::optional<Tool> aNewTool() {
    const NewToolBadges on(true, {});
    for (const Tool tool : allTools())
        if (on.isNew(tool)) return tool;
    return std::nullopt;
}

std::optional<Tool> anOldTool() {
    const NewToolBadges on(true, {});
    for (const Tool tool : allTools())
        if (!on.isNew(tool)) return tool;
    return std::nullopt;
}

TEST(NewBadgeStore, FirstRunDecidesFromEarlierUseAndSavesAtOnce) {
    const struct {
        bool layoutStored;
        bool onboardingShown;
        bool expectedEnabled;
    } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}};
    for (const auto& c : cases) {
        ModelEnvironment env;
        if (c.layoutStored) env.defaults->setValue(QString::fromUtf8(SidebarLayout::defaultsKey), QByteArray("{}"));
        if (c.onboardingShown) env.defaults->setValue(NewBadgeStore::onboardingShownKey, true);
        NewBadgeStore store(*env.defaults);
        EXPECT_EQ(store.badges().enabled, c.expectedEnabled) << c.layoutStored << c.onboardingShown;
        EXPECT_TRUE(store.badges().seen.empty());
        EXPECT_TRUE(env.defaults->isStored(NewBadgeStore::defaultsKey));
    }
}

TEST(NewBadgeStore, StoredBadgesAreReadAndUnreadableOnesDecidedAgain) {
    ModelEnvironment env;
    env.defaults->setValue(NewBadgeStore::defaultsKey, QByteArray(R"({"enabled": true, "seen": []})"));
    EXPECT_TRUE(NewBadgeStore(*env.defaults).badges().enabled);
    env.defaults->setValue(NewBadgeStore::defaultsKey, QByteArray("[broken"));
    NewBadgeStore fresh(*env.defaults);
    EXPECT_FALSE(fresh.badges().enabled);
    EXPECT_EQ(env.defaults->value(NewBadgeStore::defaultsKey).toByteArray().toStdString(), encodeJSON(fresh.badges()));
}

TEST(NewBadgeStore, MarkingSeenSavesOnlyChanges) {
    const auto newTool = aNewTool();
    const auto oldTool = anOldTool();
    if (!newTool || !oldTool) GTEST_SKIP() << "this release badges no tool";
    ModelEnvironment env;
    env.defaults->setValue(QString::fromUtf8(SidebarLayout::defaultsKey), QByteArray("{}"));
    NewBadgeStore store(*env.defaults);
    QSignalSpy writes(env.defaults.get(), &vantrell::VantrellDefaults::valueChanged);
    QSignalSpy changes(&store, &NewBadgeStore::changed);
    store.markSeen(*newTool);
    store.markSeen(*newTool);
    store.markSeen(*oldTool);
    EXPECT_EQ(writes.count(), 1);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_FALSE(store.isNew(*newTool));
    EXPECT_TRUE(NewBadgeStore(*env.defaults).badges().seen.contains(*newTool));

    NewToolBadges off = store.badges();
    off.markAllSeen();
    store.setBadges(off);
    store.save();
    writes.clear();
    for (const Tool tool : allTools()) store.markSeen(tool);
    EXPECT_EQ(writes.count(), 0);
}

}  // namespace
}  // namespace tinkerdesk
