/*
 * Registers the gzip tool under Tool::gzip: its state type, its screen and the handlers for input,
 * sample, clipboard and detection, each of which is given a StateIn for the same state.
 */
#include "Tinkerdesk/Gzip/GzipState.h"
#include "Tinkerdesk/Gzip/GzipToolView.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

void registerGzip(ToolRegistration& registry) {
    registry.state<GzipState>(Tool::gzip);
    registry.screen(Tool::gzip, viewOver<GzipToolView>(StateIn<GzipState>{Tool::gzip}));
    // The getter and the setter go in as a pair over the same text.
    registry.input(Tool::gzip, stateText(StateIn<GzipState>{Tool::gzip}, &GzipState::input, &GzipState::setInput));
    // The gzip sample is compressed data to decompress.
    registry.sample(Tool::gzip, codecSample(StateIn<GzipState>{Tool::gzip}));
    registry.clipboardRoute(Tool::gzip, keepsCodecMode(StateIn<GzipState>{Tool::gzip}));
    registry.detection(Tool::gzip, decodesDetection(StateIn<GzipState>{Tool::gzip}));
}

}  // namespace tinkerdesk
