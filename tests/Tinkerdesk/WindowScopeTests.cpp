/*
 * Checks which model a window works on and how the seed that describes a window is written and
 * read. A scope takes a seed, the shared model and the set of window numbers: an independent seed
 * gives it a model and a number of its own, and without one it uses the shared model unnumbered.
 * The number and the key window record last as long as the scope, so the tests end scopes early to
 * see both released. The shared model and the numbers are declared before the scopes and outlive
 * them. The last test covers when two tool selection actions count as equal.
 */
#include "Tinkerdesk/WindowScope.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

#include <memory>
#include <vector>

#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ShellSession.h"

namespace tinkerdesk {
namespace {

TEST(WindowScope, AWindowWithoutAnIndependentSeedSharesTheSharedModel) {
    const OwnedAppModel owned = makeAppModel(AppModelEnvironment{});
    AppModel& shared = *owned;
    WindowNumbers numbers;
    // No seed at all and a seed whose independent flag is false must come to the same thing.
    const std::vector<std::optional<WindowSeed>> seeds = {std::nullopt, WindowSeed{UUID::random(), Tool::yaml, false}};
    for (const auto& seed : seeds) {
        WindowScope scope(seed, shared, numbers);
        EXPECT_EQ(&scope.states(), &shared);
        EXPECT_EQ(scope.number(), std::nullopt);
        EXPECT_EQ(scope.titleSuffix(), QString());
    }
    EXPECT_TRUE(numbers.inUse().empty());
}

TEST(WindowScope, IndependentWindowsTakeTheSmallestFreeNumberFromTwo) {
    const OwnedAppModel owned = makeAppModel(AppModelEnvironment{});
    AppModel& shared = *owned;
    WindowNumbers numbers;
    // Held by pointer so that one window can be closed in the middle of the test.
    auto second = std::make_unique<WindowScope>(WindowSeed::independentWindow(Tool::json), shared, numbers);
    auto third = std::make_unique<WindowScope>(WindowSeed::independentWindow(Tool::json), shared, numbers);
    EXPECT_EQ(second->number(), 2);
    EXPECT_EQ(third->number(), 3);
    EXPECT_EQ(second->titleSuffix(), QStringLiteral(" \u00B7 2"));
    EXPECT_EQ(third->titleSuffix(), QStringLiteral(" \u00B7 3"));

    // Destroying the scope gives 2 back. The next window takes it, the third keeps its 3, and the
    // one after gets 4, so a number in use never changes.
    second.reset();
    WindowScope again(WindowSeed::independentWindow(Tool::json), shared, numbers);
    EXPECT_EQ(again.number(), 2);
    EXPECT_EQ(third->number(), 3);
    WindowScope fourth(WindowSeed::independentWindow(Tool::json), shared, numbers);
    EXPECT_EQ(fourth.number(), 4);
    EXPECT_EQ(numbers.inUse(), (std::set<int>{2, 3, 4}));
}

TEST(WindowScope, AnIndependentWindowKeepsItsOwnToolInputs) {
    const OwnedAppModel owned = makeAppModel(AppModelEnvironment{});
    AppModel& shared = *owned;
    WindowNumbers numbers;
    WindowScope first(std::nullopt, shared, numbers);
    WindowScope second(WindowSeed::independentWindow(Tool::wordCounter), shared, numbers);
    WindowScope third(WindowSeed::independentWindow(Tool::wordCounter), shared, numbers);
    // Checked first because the text checks below mean nothing if two windows share a model.
    ASSERT_NE(&second.states(), &shared);
    ASSERT_NE(&second.states(), &third.states());

    packStates(second.states()).state(Tool::wordCounter).setInput(QStringLiteral("typed in window 2"));
    EXPECT_EQ(packStates(second.states()).state(Tool::wordCounter).input(), QStringLiteral("typed in window 2"));
    EXPECT_EQ(packStates(third.states()).state(Tool::wordCounter).input(), QString());
    EXPECT_EQ(packStates(first.states()).state(Tool::wordCounter).input(), QString());
}

TEST(WindowScope, TheKeyWindowRecordNamesOnlyAWindowWithItsOwnModelAndIsClearedWithIt) {
    const OwnedAppModel owned = makeAppModel(AppModelEnvironment{});
    AppModel& shared = *owned;
    WindowNumbers numbers;
    WindowScope plain(std::nullopt, shared, numbers);
    {
        WindowScope own(WindowSeed::independentWindow(Tool::json), shared, numbers);
        own.becameKey();
        EXPECT_EQ(sessionOf(shared).keyWindowStates(), &own.states());
        // A window on the shared model clears the record instead of naming the shared model, so
        // null means that no independent window is key.
        plain.becameKey();
        EXPECT_EQ(sessionOf(shared).keyWindowStates(), nullptr);
        // Made key again so that the record points at this window when the block ends. Otherwise
        // it would be null already and the last check would prove nothing.
        own.becameKey();
    }
    EXPECT_EQ(sessionOf(shared).keyWindowStates(), nullptr);
}

TEST(WindowSeed, EncodesItsThreeKeysAndDecodesOnlyCompleteSeedsOfKnownTools) {
    const WindowSeed seed{*UUID::parse("E621E1F8-C36C-495A-93FC-0C247A3E6E5F"), Tool::jsonPath, true};
    const QJsonObject encoded = seed.toJSON();
    // QJsonObject keeps its keys sorted, so the compact text can be compared byte for byte.
    EXPECT_EQ(QJsonDocument(encoded).toJson(QJsonDocument::Compact),
              QByteArray(R"({"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","independent":true,"tool":"jsonPath"})"));
    EXPECT_EQ(WindowSeed::fromJSON(encoded), seed);

    // Each text is valid JSON with a single thing wrong: a key left out, a tool name in the wrong
    // case, a number where a boolean or a text belongs, or an id that isn't a UUID. So it is the
    // seed's own decoding that refuses it.
    const std::vector<QByteArray> broken = {
        R"({"tool":"jsonPath","independent":true})",
        R"({"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","independent":true})",
        R"({"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","tool":"jsonPath"})",
        R"({"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","tool":"jsonpath","independent":true})",
        R"({"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","tool":"jsonPath","independent":1})",
        R"({"id":"not a uuid","tool":"jsonPath","independent":true})",
        R"({"id":17,"tool":"jsonPath","independent":true})",
    };
    for (const QByteArray& text : broken) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(WindowSeed::fromJSON(QJsonDocument::fromJson(text).object()), std::nullopt);
    }
}

TEST(WindowSeed, SeedsDifferingOnlyInIndependenceAreUnequalAndHashApart) {
    const WindowSeed independent = WindowSeed::independentWindow(Tool::hash);
    // A copy keeps the id and the tool, which leaves the flag as the only difference.
    WindowSeed shared = independent;
    shared.independent = false;
    EXPECT_NE(independent, shared);
    // Unequal values may share a hash in general; this pins that the flag takes part in it.
    EXPECT_NE(qHash(independent), qHash(shared));
    EXPECT_EQ(shared.toJSON().keys(), independent.toJSON().keys());
    // Each call makes a new id, so two windows opened on the same tool stay distinct.
    EXPECT_NE(WindowSeed::independentWindow(Tool::hash).id, independent.id);
}

TEST(SelectToolAction, ActionsAreEqualOnlyWhenMadeByTheSameWindowRoute) {
    QObject route;
    QObject otherRoute;
    // The callbacks can't be compared, so equality goes by the address of the route object. An
    // action without a route equals nothing, not even itself.
    const SelectToolAction a(&route, [](std::optional<Tool>) {});
    const SelectToolAction b(&route, [](std::optional<Tool>) {});
    const SelectToolAction other(&otherRoute, [](std::optional<Tool>) {});
    const SelectToolAction anonymous = SelectToolAction::sharedNavigation();
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == other);
    EXPECT_FALSE(anonymous == anonymous);
    EXPECT_FALSE(anonymous == a);
    EXPECT_FALSE(a == anonymous);
}

}  // namespace
}  // namespace tinkerdesk
