#include "Tinkerdesk/AppModel.h"
#include "Tinkerdesk/HTMLEntities/HTMLState.h"
#include "Tinkerdesk/HTMLEntities/HTMLToolView.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

HTMLState& AppModel::html() { return states().registered<HTMLState>(Tool::html); }
const HTMLState& AppModel::html() const { return states().registered<HTMLState>(Tool::html); }

void registerHTMLEntities(ToolRegistration& registry) {
    registry.state<HTMLState>(Tool::html);
    registry.screen(Tool::html, viewOver<HTMLToolView>(&AppModel::html));
    registry.input(Tool::html, stateText(&AppModel::html, &HTMLState::input, &HTMLState::setInput));
    // An encoded sample is entities to decode, not text to encode again.
    registry.sample(Tool::html, codecSample(&AppModel::html));
    registry.clipboardRoute(Tool::html, keepsCodecMode(&AppModel::html));
    registry.detection(Tool::html, decodesDetection(&AppModel::html));
    registry.open(Tool::html, codecOpen(&AppModel::html));
}

}  // namespace tinkerdesk
