/*
 * Registers the colour tool's state, its screen and its input text under the one key Tool::color,
 * so the screen and the text accessors work on the same ColorState.
 */
#include "Tinkerdesk/Color/ColorState.h"
#include "Tinkerdesk/Color/ColorToolView.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

void registerColor(ToolRegistration& registry) {
    registry.state<ColorState>(Tool::color);
    // The factory takes the state and the defaults from the same AppModel.
    registry.screen(Tool::color, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
        return new ColorToolView(stateOf<ColorState>(states, Tool::color), &defaultsOf(states), parent);
    });
    registry.input(Tool::color, stateText(StateIn<ColorState>{Tool::color}, &ColorState::input, &ColorState::setInput));
}

}  // namespace tinkerdesk
