#include "Tinkerdesk/AppModel.h"
#include "Tinkerdesk/CSV/CSVState.h"
#include "Tinkerdesk/CSV/CSVToolView.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

CSVState& AppModel::csv() { return states().registered<CSVState>(Tool::csv); }
const CSVState& AppModel::csv() const { return states().registered<CSVState>(Tool::csv); }

void registerCSV(ToolRegistration& registry) {
    registry.state<CSVState>(Tool::csv);
    registry.screen(Tool::csv, viewOver<CSVToolView>(&AppModel::csv));
    registry.input(Tool::csv, stateText(&AppModel::csv, &CSVState::input, &CSVState::setInput));
    // The sample is CSV: read as CSV whatever the direction was.
    registry.sample(Tool::csv, sampleAfter(&AppModel::csv, &CSVState::setDirection, CSVDirection::csvToJSON));
    registry.clipboardRoute(Tool::csv, keepsOption(&AppModel::csv, &CSVState::direction, &CSVState::setDirection));
}

}  // namespace tinkerdesk
