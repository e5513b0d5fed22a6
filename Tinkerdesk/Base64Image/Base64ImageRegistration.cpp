/*
 * Registers the Base64 image tool's state, screen and input text; the screen and the input
 * accessors look the state up under the same Tool value, so both work on the same text.
 */
#include "Tinkerdesk/Base64Image/Base64ImageState.h"
#include "Tinkerdesk/Base64Image/Base64ImageToolView.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

void registerBase64Image(ToolRegistration& registry) {
    registry.state<Base64ImageState>(Tool::base64Image);
    registry.screen(Tool::base64Image, viewOver<Base64ImageToolView>(StateIn<Base64ImageState>{Tool::base64Image}));
    registry.input(Tool::base64Image, stateText(StateIn<Base64ImageState>{Tool::base64Image}, &Base64ImageState::input, &Base64ImageState::setInput));
}

}  // namespace tinkerdesk
