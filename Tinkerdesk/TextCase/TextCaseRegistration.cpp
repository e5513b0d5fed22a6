#include "Tinkerdesk/TextCase/TextCaseState.h"
#include "Tinkerdesk/TextCase/TextCaseToolView.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

void registerTextCase(ToolRegistration& registry) {
    registry.state<TextCaseState>(Tool::textCase);
    registry.screen(Tool::textCase, viewOver<TextCaseToolView>(StateIn<TextCaseState>{Tool::textCase}));
    registry.input(Tool::textCase, stateText(StateIn<TextCaseState>{Tool::textCase}, &TextCaseState::input, &TextCaseState::setInput));
}

}  // namespace tinkerdesk
