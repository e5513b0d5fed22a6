#include "Tinkerdesk/AppModel.h"
#include "Tinkerdesk/CSV/CSVState.h"
#include "Tinkerdesk/CSV/CSVToolView.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"
#include "Tinkerdesk/ToolInputRegistry.h"

namespace tinkerdesk {

void registerCSV(ToolRegistration& registry) {
    registry.state<CSVState>(Tool::csv);
    registry.screen(Tool::csv, viewOver<CSVToolView>(StateIn<CSVState>{Tool::csv}));
    registry.input(Tool::csv, stateText(StateIn<CSVState>{Tool::csv}, &CSVState::input, &CSVState::setInput));
    // The sample is CSV: read as CSV whatever the direction was.
    registry.sample(Tool::csv, sampleAfter(StateIn<CSVState>{Tool::csv}, &CSVState::setDirection, CSVDirection::csvToJSON));
    registry.clipboardRoute(Tool::csv, keepsOption(StateIn<CSVState>{Tool::csv}, &CSVState::direction, &CSVState::setDirection));
    // The direction first, so the text is never read the other way.
    registry.detection(Tool::csv, [](AppModel& model, const Detection& detection, const QString& text) {
        model.csv().setDirection(ToolInputRegistry::detectionTarget(detection) ==
                                         ToolInputRegistry::DetectionTarget::csvToJSON
                                     ? CSVDirection::csvToJSON
                                     : CSVDirection::jsonToCSV);
        model.csv().setInput(text);
    });
    // A text that opens like JSON is read as JSON, valid or not.
    registry.open(Tool::csv, [](AppModel& model, const QString& text, const OpenedText& opened) {
        model.csv().setDirection(opened.startsLikeJSON ? CSVDirection::jsonToCSV : CSVDirection::csvToJSON);
        model.csv().setInput(text);
    });
}

}  // namespace tinkerdesk
