#include "Tinkerdesk/AppModel.h"
#include "Tinkerdesk/MarkupCode/MarkupCodeState.h"
#include "Tinkerdesk/MarkupCode/MarkupCodeToolView.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

MarkupCodeState& AppModel::markupCode() { return states().registered<MarkupCodeState>(Tool::markupToCode); }
const MarkupCodeState& AppModel::markupCode() const { return states().registered<MarkupCodeState>(Tool::markupToCode); }

void registerMarkupCode(ToolRegistration& registry) {
    registry.state<MarkupCodeState>(Tool::markupToCode);
    registry.screen(Tool::markupToCode, viewOver<MarkupCodeToolView>(StateIn<MarkupCodeState>{Tool::markupToCode}));
    registry.input(Tool::markupToCode, stateText(StateIn<MarkupCodeState>{Tool::markupToCode}, &MarkupCodeState::input, &MarkupCodeState::setInput));
}

}  // namespace tinkerdesk
