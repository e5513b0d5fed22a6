#include "Tinkerdesk/SystemServices/ServicesProvider.h"

#include <QApplication>

#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ShellSession.h"
#include "Tinkerdesk/Core/ToolNavigator.h"
#include "Tinkerdesk/Integrations/HUD.h"

namespace tinkerdesk::ServicesProvider {

void showInspection(const ServicesRequests::InspectPlan& plan, const QString& text, AppModel& shared) {
    ToolNavigator& navigator = navigatorOf(shared);
    if (!plan.best) {
        navigator.open(Tool::stringInspector, text, false);
        return;
    }
    applyInKeyWindow(shared, *plan.best);
    // The clipboard's own matches stay while the inspected text's replace them.
    ShellSession& session = sessionOf(shared);
    session.clearDetectionsKeepingMatches();
    session.setDetections(plan.others);
    session.setSuggestion(plan.suggestion);
    navigator.bringMainWindowToFront();
}

void showInspection(const ServicesRequests::InspectPlan& plan, const QString& text) {
    showInspection(plan, text, sharedAppModel());
}

void signalNotRecognised() {
    QApplication::beep();
    HUD::shared().show(QString::fromUtf8(ServicesRequests::notRecognisedTitle),
                       QString::fromUtf8(ServicesRequests::notRecognisedDetail), false);
}

}  // namespace tinkerdesk::ServicesProvider
