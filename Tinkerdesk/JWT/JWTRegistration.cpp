/*
 * Ties the JWT state to its tool: the state type, the screen built over it, and the state's token
 * as the tool's input text.
 */
#include "Tinkerdesk/JWT/JWTState.h"
#include "Tinkerdesk/JWT/JWTToolView.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

void registerJWT(ToolRegistration& registry) {
    registry.state<JWTState>(Tool::jwt);
    registry.screen(Tool::jwt, viewOver<JWTToolView>(StateIn<JWTState>{Tool::jwt}));
    registry.input(Tool::jwt, stateText(StateIn<JWTState>{Tool::jwt}, &JWTState::input, &JWTState::setInput));
}

}  // namespace tinkerdesk
