/*
 * Registers the HashState under Tool::hash, then a screen over that state and a text input that
 * reads input and writes through setInput.
 */
#include "Tinkerdesk/Hash/HashState.h"
#include "Tinkerdesk/Hash/HashToolView.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

void registerHash(ToolRegistration& registry) {
    registry.state<HashState>(Tool::hash);
    registry.screen(Tool::hash, viewOver<HashToolView>(StateIn<HashState>{Tool::hash}));
    registry.input(Tool::hash, stateText(StateIn<HashState>{Tool::hash}, &HashState::input, &HashState::setInput));
}

}  // namespace tinkerdesk
