#include "Tinkerdesk/AppModel.h"
#include "Tinkerdesk/JSONTable/JSONTableState.h"
#include "Tinkerdesk/JSONTable/JSONTableToolView.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

JSONTableState& AppModel::jsonTable() { return states().registered<JSONTableState>(Tool::jsonTable); }
const JSONTableState& AppModel::jsonTable() const { return states().registered<JSONTableState>(Tool::jsonTable); }

void registerJSONTable(ToolRegistration& registry) {
    registry.state<JSONTableState>(Tool::jsonTable);
    registry.screen(Tool::jsonTable, viewOver<JSONTableToolView>(StateIn<JSONTableState>{Tool::jsonTable}));
    registry.input(Tool::jsonTable, stateText(StateIn<JSONTableState>{Tool::jsonTable}, &JSONTableState::input, &JSONTableState::setInput));
}

}  // namespace tinkerdesk
