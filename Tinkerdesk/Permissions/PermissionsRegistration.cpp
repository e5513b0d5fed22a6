/*
 * Binds one PermissionsState type, its screen and its input text to Tool::permissions; the screen
 * and the text accessors look the state up under that same key.
 */
#include "Tinkerdesk/Permissions/PermissionsState.h"
#include "Tinkerdesk/Permissions/PermissionsToolView.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

void registerPermissions(ToolRegistration& registry) {
    registry.state<PermissionsState>(Tool::permissions);
    registry.screen(Tool::permissions, viewOver<PermissionsToolView>(StateIn<PermissionsState>{Tool::permissions}));
    registry.input(Tool::permissions, stateText(StateIn<PermissionsState>{Tool::permissions}, &PermissionsState::input, &PermissionsState::setInput));
}

}  // namespace tinkerdesk
