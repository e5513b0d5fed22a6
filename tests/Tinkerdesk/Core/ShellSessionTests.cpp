// The window shell's session: what a screen following it sees and hears
// must be what the model it came from shows and announces.

#include <gtest/gtest.h>

#include <QObject>

#include <functional>
#include <string>
#include <vector>

#include "../AppModelTestSupport.h"
#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ShellSession.h"

namespace tinkerdesk {
namespace {

using testing::ModelEnvironment;

Detection jsonDetection() { return Detection(DetectionKind::json, Tool::json, 0.9, "braces", "{}"); }

// Every published field announces itself, then changed(), on the session
// and, in the same order, on the model that owns it.
TEST(ShellSession, EveryFieldAnnouncesItselfThenChangedOnTheModelToo) {
    struct Case {
        const char* name;
        void (ShellSession::*sessionSignal)();
        void (AppModel::*modelSignal)();
        std::function<void(ShellSession&)> change;
    };
    const std::vector<Case> cases = {
        {"selection", &ShellSession::selectionChanged, &AppModel::selectionChanged,
         [](ShellSession& s) { s.setSelection(Tool::regex); }},
        {"navigation", &ShellSession::navigationChanged, &AppModel::navigationChanged,
         [](ShellSession& s) { s.setNavigation(NavigationRequest{UUID::random(), Tool::hash}); }},
        {"suggestion", &ShellSession::suggestionChanged, &AppModel::suggestionChanged,
         [](ShellSession& s) { s.setSuggestion(std::nullopt); }},
        {"clipboard matches", &ShellSession::clipboardMatchesChanged, &AppModel::clipboardMatchesChanged,
         [](ShellSession& s) { s.setClipboardMatches({jsonDetection()}); }},
        {"auto-open record", &ShellSession::autoOpenedChanged, &AppModel::autoOpenedChanged,
         [](ShellSession& s) { s.setAutoOpened(std::nullopt); }},
        {"command bar", &ShellSession::commandBarVisibleChanged, &AppModel::commandBarVisibleChanged,
         [](ShellSession& s) { s.setCommandBarVisible(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModelEnvironment env;
        auto model = env.makeModel();
        ShellSession& session = sessionOf(*model);
        EXPECT_EQ(&session, &model->session());
        std::vector<std::string> order;
        QObject::connect(&session, c.sessionSignal, [&] { order.push_back("session field"); });
        QObject::connect(&session, &ShellSession::changed, [&] { order.push_back("session changed"); });
        QObject::connect(model.get(), c.modelSignal, [&] { order.push_back("model field"); });
        QObject::connect(model.get(), &AppModel::changed, [&] { order.push_back("model changed"); });
        c.change(session);
        // The model's forwards were connected first, when it was made.
        EXPECT_EQ(order, (std::vector<std::string>{"model field", "session field", "model changed", "session changed"}));
    }
}

// The change handler runs once per assignment, after the signals, with the
// list the assignment replaced.
TEST(ShellSession, TheDetectionsHandlerSeesThePreviousListAfterTheSignals) {
    ShellSession session;
    std::vector<std::string> order;
    std::vector<std::vector<Detection>> previousLists;
    QObject::connect(&session, &ShellSession::detectionsChanged, [&] { order.push_back("detectionsChanged"); });
    QObject::connect(&session, &ShellSession::changed, [&] { order.push_back("changed"); });
    session.setDetectionsHandler([&](const std::vector<Detection>& previous) {
        order.push_back("handler");
        previousLists.push_back(previous);
        EXPECT_EQ(session.detections().size(), previousLists.size() == 1 ? 1u : 0u) << "the new list is in place";
    });
    session.setDetections({jsonDetection()});
    session.clearDetections();
    EXPECT_EQ(order, (std::vector<std::string>{"detectionsChanged", "changed", "handler", "detectionsChanged",
                                               "changed", "handler", "changed"}))
        << "clearing empties the suggestion last";
    ASSERT_EQ(previousLists.size(), 2u);
    EXPECT_TRUE(previousLists[0].empty());
    EXPECT_EQ(previousLists[1], std::vector<Detection>{jsonDetection()});
}

// Emptying the detections empties the sidebar's matches with them, unless
// the clear is one that keeps them; either way keeping ends with the clear.
TEST(ShellSession, ClearingKeepsTheClipboardMatchesOnlyWhenAsked) {
    struct Case {
        const char* name;
        void (ShellSession::*clear)();
        bool matchesStay;
    };
    const Case cases[] = {
        {"plain clear", &ShellSession::clearDetections, false},
        {"keeping the matches", &ShellSession::clearDetectionsKeepingMatches, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModelEnvironment env;
        const OwnedAppModel model = env.makeOwnedModel();
        ShellSession& session = sessionOf(*model);
        session.setDetections({jsonDetection()});
        ASSERT_EQ(session.clipboardMatches().size(), 1u) << "the matches follow the detections";
        (session.*c.clear)();
        EXPECT_TRUE(session.detections().empty());
        EXPECT_EQ(session.clipboardMatches().size(), c.matchesStay ? 1u : 0u);
        EXPECT_FALSE(session.keepsClipboardMatches());
    }
}

}  // namespace
}  // namespace tinkerdesk
