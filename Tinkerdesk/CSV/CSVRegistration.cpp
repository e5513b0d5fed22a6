#include "Tinkerdesk/CSV/CSVState.h"
#include "Tinkerdesk/CSV/CSVToolView.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"
#include "Tinkerdesk/ToolInputRegistry.h"

namespace tinkerdesk {

namespace {
constexpr StateIn<CSVState> csvState{Tool::csv};
}  // namespace

void registerCSV(ToolRegistration& registry) {
    registry.state<CSVState>(Tool::csv);
    registry.screen(Tool::csv, viewOver<CSVToolView>(csvState));
    registry.input(Tool::csv, stateText(csvState, &CSVState::input, &CSVState::setInput));
    // The sample is CSV: read as CSV whatever the direction was.
    registry.sample(Tool::csv, sampleAfter(csvState, &CSVState::setDirection, CSVDirection::csvToJSON));
    registry.clipboardRoute(Tool::csv, keepsOption(csvState, &CSVState::direction, &CSVState::setDirection));
    // The direction first, so the text is never read the other way.
    registry.detection(Tool::csv, [](AppModel& model, const Detection& detection, const QString& text) {
        csvState(model).setDirection(ToolInputRegistry::detectionTarget(detection) ==
                                         ToolInputRegistry::DetectionTarget::csvToJSON
                                     ? CSVDirection::csvToJSON
                                     : CSVDirection::jsonToCSV);
        csvState(model).setInput(text);
    });
    // A text that opens like JSON is read as JSON, valid or not.
    registry.open(Tool::csv, [](AppModel& model, const QString& text, const OpenedText& opened) {
        csvState(model).setDirection(opened.startsLikeJSON ? CSVDirection::jsonToCSV : CSVDirection::csvToJSON);
        csvState(model).setInput(text);
    });
}

}  // namespace tinkerdesk
