/*
 * Registers the HTML entity tool under Tool::html: its state type, its screen and the handlers for
 * input, sample, clipboard, detection and opening, each of which is given a StateIn for the same
 * state.
 */
#include "Tinkerdesk/HTMLEntities/HTMLState.h"
#include "Tinkerdesk/HTMLEntities/HTMLToolView.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

void registerHTMLEntities(ToolRegistration& registry) {
    registry.state<HTMLState>(Tool::html);
    registry.screen(Tool::html, viewOver<HTMLToolView>(StateIn<HTMLState>{Tool::html}));
    registry.input(Tool::html, stateText(StateIn<HTMLState>{Tool::html}, &HTMLState::input, &HTMLState::setInput));
    // An encoded sample is entities to decode, not text to encode again.
    registry.sample(Tool::html, codecSample(StateIn<HTMLState>{Tool::html}));
    registry.clipboardRoute(Tool::html, keepsCodecMode(StateIn<HTMLState>{Tool::html}));
    registry.detection(Tool::html, decodesDetection(StateIn<HTMLState>{Tool::html}));
    // The gzip tool registers no such handler; the other entries have the same form in both.
    registry.open(Tool::html, codecOpen(StateIn<HTMLState>{Tool::html}));
}

}  // namespace tinkerdesk
