#include "Tinkerdesk/SystemServices/ServicesProvider.h"

#include <QApplication>

#include "Tinkerdesk/AppModel.h"
#include "Tinkerdesk/Integrations/HUD.h"

namespace tinkerdesk::ServicesProvider {

void showInspection(const ServicesRequests::InspectPlan& plan, const QString& text, AppModel& shared) {
    if (!plan.best) {
        shared.open(Tool::stringInspector, text, false);
        return;
    }
    AppModel* key = shared.keyWindowStates();
    AppModel& target = key ? *key : shared;
    target.apply(*plan.best);
    if (&target != &shared) shared.navigate(plan.best->tool);
    // The clipboard's own matches stay while the inspected text's replace them.
    shared.setKeepsClipboardMatches(true);
    shared.clearDetections();
    shared.setKeepsClipboardMatches(false);
    shared.setDetections(plan.others);
    shared.setSuggestion(plan.suggestion);
    shared.bringMainWindowToFront();
}

void showInspection(const ServicesRequests::InspectPlan& plan, const QString& text) {
    showInspection(plan, text, AppModel::shared());
}

void signalNotRecognised() {
    QApplication::beep();
    HUD::shared().show(QString::fromUtf8(ServicesRequests::notRecognisedTitle),
                       QString::fromUtf8(ServicesRequests::notRecognisedDetail), false);
}

}  // namespace tinkerdesk::ServicesProvider
