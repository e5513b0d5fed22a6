#pragma once
// What the two text services do to the application once their work is
// decided: an inspected text opens in the tool that fits it, and a
// selection nothing converts is answered with the beep and the failure
// display. GUI thread only.

#include <QString>

#include "TinkerdeskKit/Intents/ServicesRequests.h"

namespace tinkerdesk {

class AppModel;

namespace ServicesProvider {

// Opens the text as the plan says: the best detection's tool in the key
// window's model (the shared one when no other window is key), the shared
// model switched to the same tool, the runners-up and the suggestion
// published on it and its main window brought forward; the string
// inspector with the text when nothing was detected.
void showInspection(const ServicesRequests::InspectPlan& plan, const QString& text, AppModel& shared);
// The same over the shared model.
void showInspection(const ServicesRequests::InspectPlan& plan, const QString& text);

// The beep and the failure display of a selection nothing converts.
void signalNotRecognised();

}  // namespace ServicesProvider

}  // namespace tinkerdesk
