#include "Tinkerdesk/Hex/HexState.h"
#include "Tinkerdesk/Hex/HexToolView.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

void registerHex(ToolRegistration& registry) {
    registry.state<HexState>(Tool::hex);
    registry.screen(Tool::hex, viewOver<HexToolView>(StateIn<HexState>{Tool::hex}));
    registry.input(Tool::hex, stateText(StateIn<HexState>{Tool::hex}, &HexState::input, &HexState::setInput));
    // The hex sample is hex to decode.
    registry.sample(Tool::hex, codecSample(StateIn<HexState>{Tool::hex}));
    registry.clipboardRoute(Tool::hex, keepsCodecMode(StateIn<HexState>{Tool::hex}));
    registry.detection(Tool::hex, decodesDetection(StateIn<HexState>{Tool::hex}));
}

}  // namespace tinkerdesk
