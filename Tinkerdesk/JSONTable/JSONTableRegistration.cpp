/*
 * Ties the JSON table state to its tool id, builds the screen over that state, and exposes the
 * document text as the tool's input through the state's getter and setter.
 */
#include "Tinkerdesk/JSONTable/JSONTableState.h"
#include "Tinkerdesk/JSONTable/JSONTableToolView.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

void registerJSONTable(ToolRegistration& registry) {
    registry.state<JSONTableState>(Tool::jsonTable);
    registry.screen(Tool::jsonTable, viewOver<JSONTableToolView>(StateIn<JSONTableState>{Tool::jsonTable}));
    registry.input(Tool::jsonTable, stateText(StateIn<JSONTableState>{Tool::jsonTable}, &JSONTableState::input, &JSONTableState::setInput));
}

}  // namespace tinkerdesk
