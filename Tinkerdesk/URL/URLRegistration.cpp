/*
 * Connects Tool::url to the rest of the application: its state, the screen over that state, and
 * the hooks for input text, sample, clipboard, detection and opening. Past the first call, each
 * hook finds the state through StateIn with the same tool key.
 */
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"
#include "Tinkerdesk/URL/URLState.h"
#include "Tinkerdesk/URL/URLToolView.h"

namespace tinkerdesk {

void registerURL(ToolRegistration& registry) {
    registry.state<URLState>(Tool::url);
    registry.screen(Tool::url, viewOver<URLToolView>(StateIn<URLState>{Tool::url}));
    registry.input(Tool::url, stateText(StateIn<URLState>{Tool::url}, &URLState::input, &URLState::setInput));
    registry.sample(Tool::url, codecSample(StateIn<URLState>{Tool::url}));
    registry.clipboardRoute(Tool::url, keepsCodecMode(StateIn<URLState>{Tool::url}));
    registry.detection(Tool::url, decodesDetection(StateIn<URLState>{Tool::url}));
    registry.open(Tool::url, codecOpen(StateIn<URLState>{Tool::url}));
}

}  // namespace tinkerdesk
