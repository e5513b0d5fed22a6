/*
 * Checks where an inspected text ends up, what the failure display shows, and how a second program
 * instance and a background start behave. The inspection tests build a plan from ranked
 * detections, pass it with the raw text to showInspection, and read the result back from the
 * model's session and from ToolInputRegistry. The failure test works on the HUD and the defaults
 * that the whole process shares, so it compares with the state it found and removes the setting it
 * wrote. The instance tests join bus doubles through one hub, where the order of the claims
 * decides who owns the name.
 */
#include "Tinkerdesk/SystemServices/ServicesProvider.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include <memory>

#include "../ModelTestSupport.h"
#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ShellSession.h"
#include "Tinkerdesk/ToolInputRegistry.h"
#include "Tinkerdesk/Integrations/HUD.h"
#include "Tinkerdesk/Integrations/InstanceBus.h"
#include "Tinkerdesk/Shell/TinkerdeskApp.h"

namespace tinkerdesk {
namespace {

using testing::ModelEnvironment;

// The score and the reason are the same for each detection, so a plan built here can be told apart
// only by kind, tool, text and the order of the list.
Detection detection(DetectionKind kind, Tool tool, std::string text) {
    return Detection(kind, tool, 0.9, "because", std::move(text));
}

// A JWT first, a Base64 reading of the same text second: the runner-up's
// kind has an older suggestion kind.
ServicesRequests::InspectPlan tokenPlan() {
    return ServicesRequests::planInspect({detection(DetectionKind::jwt, Tool::jwt, "aaa.bbb.ccc"),
                                          detection(DetectionKind::base64, Tool::base64, "aaa.bbb.ccc"),
                                          detection(DetectionKind::json, Tool::json, "{}")});
}

TEST(ServicesProvider, InspectionFillsTheBestToolAndPublishesTheRunnersUp) {
    ModelEnvironment env;
    auto shared = env.makeOwnedModel();
    const auto plan = tokenPlan();
    // The raw text has a blank on either side, but the tool's input must come out without them.
    ServicesProvider::showInspection(plan, QStringLiteral(" aaa.bbb.ccc "), *shared);
    EXPECT_EQ(sessionOf(*shared).selection(), Tool::jwt);
    EXPECT_EQ(ToolInputRegistry::read(*shared, Tool::jwt), QStringLiteral("aaa.bbb.ccc"));
    EXPECT_EQ(sessionOf(*shared).detections(), plan.others);
    ASSERT_TRUE(sessionOf(*shared).suggestion());
    // The best tool is already open, so the suggestion offers the second detection, Base64, and
    // not the JWT again.
    EXPECT_EQ(sessionOf(*shared).suggestion()->tool, Tool::base64);
}

TEST(ServicesProvider, InspectionWhileAnotherWindowIsKeyFillsThatWindowAndSwitchesBoth) {
    ModelEnvironment env;
    auto shared = env.makeOwnedModel();
    auto window = env.makeOwnedModel();
    // Makes the window the target of the call. Without this line the shared model would receive
    // the text itself, as in the test above.
    sessionOf(*shared).setKeyWindowStates(window.get());
    ServicesProvider::showInspection(tokenPlan(), QStringLiteral("aaa.bbb.ccc"), *shared);
    EXPECT_EQ(ToolInputRegistry::read(*window, Tool::jwt), QStringLiteral("aaa.bbb.ccc"));
    EXPECT_EQ(sessionOf(*window).selection(), Tool::jwt);
    EXPECT_EQ(sessionOf(*shared).selection(), Tool::jwt);
    // Both sessions switch to the tool, and the shared one also records a navigation, but the text
    // lands in one model only: the shared input stays empty.
    ASSERT_TRUE(sessionOf(*shared).navigation());
    EXPECT_EQ(sessionOf(*shared).navigation()->tool, Tool::jwt);
    EXPECT_EQ(ToolInputRegistry::read(*shared, Tool::jwt), QString());
}

TEST(ServicesProvider, InspectionOfAnUnrecognisedTextOpensTheStringInspector) {
    ModelEnvironment env;
    auto shared = env.makeOwnedModel();
    // An empty plan names no tool, so the raw text itself has to be carried over.
    ServicesProvider::showInspection({}, QStringLiteral("zq xv wk"), *shared);
    EXPECT_EQ(sessionOf(*shared).selection(), Tool::stringInspector);
    // Polled, not read once, because the input may arrive only after the event loop has turned.
    QTRY_COMPARE(ToolInputRegistry::read(*shared, Tool::stringInspector), QStringLiteral("zq xv wk"));
    EXPECT_FALSE(sessionOf(*shared).suggestion());
}

TEST(ServicesProvider, NothingToTransformShowsTheFailureDisplayWhateverTheSetting) {
    // A failure shows even with success messages silenced.
    vantrell::VantrellDefaults::standard().setValue(QStringLiteral("instantReplaceHUD"), false);
    // Earlier tests may already have shown something on the shared HUD, so the check is for growth
    // and not for a fixed number.
    const auto before = HUD::shared().generation();
    ServicesProvider::signalNotRecognised();
    // Removed ahead of the fatal assertion below: that one returns from the test on failure and
    // would leave the setting behind for later tests.
    vantrell::VantrellDefaults::standard().remove(QStringLiteral("instantReplaceHUD"));
    EXPECT_GT(HUD::shared().generation(), before);
    const HUDCard* card = HUD::shared().card();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->titleLabel()->text(), QStringLiteral("Nothing to transform"));
    EXPECT_EQ(card->detailLabel()->text(), QStringLiteral("Try Inspect with Tinkerdesk"));
    EXPECT_FALSE(card->isSuccess());
}

TEST(SystemServicesInstance, OnlyTheOwnerOfTheNameExportsAnObject) {
    // Both doubles use the same hub, so a claim by one is seen by the other.
    auto hub = std::make_shared<InstanceBusDouble::Hub>();
    InstanceBusDouble first(hub);
    InstanceBusDouble later(hub);
    EXPECT_EQ(first.exportedObject(), nullptr);  // before the claim
    ASSERT_EQ(first.claim(), InstanceBus::Claim::owner);
    EXPECT_NE(first.exportedObject(), nullptr);
    // The name is taken by now, so the start ends in a hand-over and the later instance has
    // nothing to export.
    ASSERT_EQ(InstanceHandOver::start(later, {}), InstanceHandOver::Outcome::handedOver);
    EXPECT_EQ(later.exportedObject(), nullptr);

    // With no bus present the claim gives alone, not owner, and that exports nothing either.
    auto noBus = std::make_shared<InstanceBusDouble::Hub>();
    noBus->present = false;
    InstanceBusDouble alone(noBus);
    ASSERT_EQ(alone.claim(), InstanceBus::Claim::alone);
    EXPECT_EQ(alone.exportedObject(), nullptr);
}

TEST(SystemServicesInstance, TheBackgroundStartIsAPlainStartThatTakesPart) {
    struct Row {
        QStringList arguments;
        bool background;
    };
    const std::vector<Row> rows = {
        {{QStringLiteral("Tinkerdesk"), QStringLiteral("--background")}, true},
        {{QStringLiteral("Tinkerdesk")}, false},
        {{QStringLiteral("--background")}, false},  // the program's own name
        {{QStringLiteral("Tinkerdesk"), QStringLiteral("-background")}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.arguments.join(QLatin1Char(' ')).toStdString());
        // The flag must match exactly and is looked for after the first argument, so a single dash
        // does not count.
        EXPECT_EQ(TinkerdeskApp::startsInBackground(row.arguments), row.background);
    }
    const QStringList background = {QStringLiteral("Tinkerdesk"), QStringLiteral("--background")};
    // The flag leaves the start in the hand-over and is not itself taken for a URI to open.
    EXPECT_TRUE(InstanceHandOver::takesPart(background));
    EXPECT_TRUE(InstanceHandOver::urisFromArguments(background).isEmpty());
}

}  // namespace
}  // namespace tinkerdesk
