/*
 * Registers the tool's state, its screen and its text input under one tool value; the screen and
 * the input both reach the state through the same kind of StateIn lookup.
 */
#include "Tinkerdesk/StringInspector/StringInspectorState.h"
#include "Tinkerdesk/StringInspector/StringInspectorToolView.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

void registerStringInspector(ToolRegistration& registry) {
    registry.state<StringInspectorState>(Tool::stringInspector);
    registry.screen(Tool::stringInspector, viewOver<StringInspectorToolView>(StateIn<StringInspectorState>{Tool::stringInspector}));
    registry.input(Tool::stringInspector, stateText(StateIn<StringInspectorState>{Tool::stringInspector}, &StringInspectorState::input, &StringInspectorState::setInput));
}

}  // namespace tinkerdesk
