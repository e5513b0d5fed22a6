/*
 * Ties the curl tool's state, screen and text input to one tool key; the screen is built over the
 * same registered state the input binding reads and writes, so both work on one command.
 */
#include "Tinkerdesk/Curl/CurlState.h"
#include "Tinkerdesk/Curl/CurlToolView.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

void registerCurl(ToolRegistration& registry) {
    registry.state<CurlState>(Tool::curl);
    registry.screen(Tool::curl, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
        return new CurlToolView(stateOf<CurlState>(states, Tool::curl), defaultsOf(states), parent);
    });
    registry.input(Tool::curl, stateText(StateIn<CurlState>{Tool::curl}, &CurlState::input, &CurlState::setInput));
}

}  // namespace tinkerdesk
