#include "Tinkerdesk/AppModel.h"
#include "Tinkerdesk/Core/ToolRegistration.h"
#include "Tinkerdesk/URL/URLState.h"
#include "Tinkerdesk/URL/URLToolView.h"

namespace tinkerdesk {

URLState& AppModel::url() { return states().registered<URLState>(Tool::url); }
const URLState& AppModel::url() const { return states().registered<URLState>(Tool::url); }

void registerURL(ToolRegistration& registry) {
    registry.state<URLState>(Tool::url);
    registry.screen(Tool::url, viewOver<URLToolView>(&AppModel::url));
    registry.input(Tool::url, stateText(&AppModel::url, &URLState::input, &URLState::setInput));
    registry.sample(Tool::url, codecSample(&AppModel::url));
    registry.clipboardRoute(Tool::url, keepsCodecMode(&AppModel::url));
    registry.detection(Tool::url, decodesDetection(&AppModel::url));
    registry.open(Tool::url, codecOpen(&AppModel::url));
}

}  // namespace tinkerdesk
