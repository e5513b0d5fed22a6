/*
 * Ties Tool::json to its JSONState, its screen and its text input, the last two finding the state
 * through the same StateIn key.
 */
#include "Tinkerdesk/JSONFormatter/JSONFormatterScreen.h"
#include "Tinkerdesk/JSONFormatter/JSONState.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

void registerJSONFormatter(ToolRegistration& registry) {
    // Its settings are read from the model's store.
    registry.state(Tool::json, [](PackStates& states, vantrell::VantrellDefaults& defaults) {
        states.custom<JSONState>(Tool::json, defaults);
    });
    registry.screen(Tool::json, viewOver<JSONFormatterScreen>(StateIn<JSONState>{Tool::json}));
    // Reads and writes go through input() and setInput(), as in the screen.
    registry.input(Tool::json, stateText(StateIn<JSONState>{Tool::json}, &JSONState::input, &JSONState::setInput));
}

}  // namespace tinkerdesk
