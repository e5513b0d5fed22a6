/*
 * Registers the lines tool under Tool::lines: its state type, its screen over that state, and its
 * input text as a getter and setter pair.
 */
#include "Tinkerdesk/Lines/LinesState.h"
#include "Tinkerdesk/Lines/LinesToolView.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

void registerLines(ToolRegistration& registry) {
    registry.state<LinesState>(Tool::lines);
    registry.screen(Tool::lines, viewOver<LinesToolView>(StateIn<LinesState>{Tool::lines}));
    registry.input(Tool::lines, stateText(StateIn<LinesState>{Tool::lines}, &LinesState::input, &LinesState::setInput));
}

}  // namespace tinkerdesk
