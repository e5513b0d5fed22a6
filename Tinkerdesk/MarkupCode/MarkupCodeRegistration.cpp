/*
 * Registers the state type, the screen built over it and the getter and setter of its input text
 * under the same tool identifier, so screen and text access reach one state.
 */
#include "Tinkerdesk/MarkupCode/MarkupCodeState.h"
#include "Tinkerdesk/MarkupCode/MarkupCodeToolView.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

void registerMarkupCode(ToolRegistration& registry) {
    registry.state<MarkupCodeState>(Tool::markupToCode);
    registry.screen(Tool::markupToCode, viewOver<MarkupCodeToolView>(StateIn<MarkupCodeState>{Tool::markupToCode}));
    registry.input(Tool::markupToCode, stateText(StateIn<MarkupCodeState>{Tool::markupToCode}, &MarkupCodeState::input, &MarkupCodeState::setInput));
}

}  // namespace tinkerdesk
