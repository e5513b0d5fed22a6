/*
 * Registers the state and the screen under one key, Tool::password, which the screen's view also
 * uses to name its state.
 */
#include "Tinkerdesk/Password/PasswordState.h"
#include "Tinkerdesk/Password/PasswordToolView.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

void registerPassword(ToolRegistration& registry) {
    registry.state<PasswordState>(Tool::password);
    registry.screen(Tool::password, viewOver<PasswordToolView>(StateIn<PasswordState>{Tool::password}));
}

}  // namespace tinkerdesk
