/*
 * Ties the JSON types state to its tool id, builds the screen over it, and opens the state's text
 * as the tool's input through its getter and setter.
 */
#include "Tinkerdesk/JSONTypes/JSONTypesState.h"
#include "Tinkerdesk/JSONTypes/JSONTypesToolView.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

void registerJSONTypes(ToolRegistration& registry) {
    registry.state<JSONTypesState>(Tool::jsonTypes);
    registry.screen(Tool::jsonTypes, viewOver<JSONTypesToolView>(StateIn<JSONTypesState>{Tool::jsonTypes}));
    // The sample JSON.
    registry.input(Tool::jsonTypes, stateText(StateIn<JSONTypesState>{Tool::jsonTypes}, &JSONTypesState::input, &JSONTypesState::setInput));
}

}  // namespace tinkerdesk
