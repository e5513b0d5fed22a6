#include "Tinkerdesk/AppModel.h"
#include "Tinkerdesk/Hex/HexState.h"
#include "Tinkerdesk/Hex/HexToolView.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

HexState& AppModel::hex() { return states().registered<HexState>(Tool::hex); }
const HexState& AppModel::hex() const { return states().registered<HexState>(Tool::hex); }

void registerHex(ToolRegistration& registry) {
    registry.state<HexState>(Tool::hex);
    registry.screen(Tool::hex, viewOver<HexToolView>(&AppModel::hex));
    registry.input(Tool::hex, stateText(&AppModel::hex, &HexState::input, &HexState::setInput));
    // The hex sample is hex to decode.
    registry.sample(Tool::hex, codecSample(&AppModel::hex));
    registry.clipboardRoute(Tool::hex, keepsCodecMode(&AppModel::hex));
    registry.detection(Tool::hex, decodesDetection(&AppModel::hex));
}

}  // namespace tinkerdesk
