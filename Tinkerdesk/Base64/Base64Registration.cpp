/*
 * Hands the registry the callbacks through which the rest of the application reaches the Base64
 * tool: its state, screen, input text, sample, clipboard route, detection and open action. The
 * callbacks find the state through one accessor, so what one of them sets is what the next one
 * reads.
 */
#include "Tinkerdesk/Base64/Base64State.h"
#include "Tinkerdesk/Base64/Base64ToolView.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

namespace {
constexpr StateIn<Base64State> base64State{Tool::base64};
}  // namespace

void registerBase64(ToolRegistration& registry) {
    registry.state<Base64State>(Tool::base64);
    registry.screen(Tool::base64, viewOver<Base64ToolView>(base64State));
    registry.input(Tool::base64, stateText(base64State, &Base64State::input, &Base64State::setInput));
    // The sample is of the standard alphabet, whatever was chosen before.
    registry.sample(Tool::base64, [](AppModel& model, const SampleTexts& sample) {
        base64State(model).setMode(sample.encoded ? CodecMode::decode : CodecMode::encode);
        base64State(model).setURLSafe(false);
        base64State(model).setInput(sample.input);
    });
    registry.clipboardRoute(Tool::base64, [](AppModel& model) {
        // Mode and alphabet are copied out here because the returned step may run after the state
        // has changed. It captures the two values, not this model, and writes into the model it is
        // handed.
        const CodecMode mode = base64State(model).mode();
        const bool urlSafe = base64State(model).urlSafe();
        return RestoreSteps{[mode, urlSafe](AppModel& into) {
                                base64State(into).setMode(mode);
                                base64State(into).setURLSafe(urlSafe);
                            },
                            {}};
    });
    // Text with "-" or "_" is of the URL-safe alphabet.
    registry.detection(Tool::base64, [](AppModel& model, const Detection&, const QString& text) {
        base64State(model).setMode(CodecMode::decode);
        // compute passes this flag to encode only, so it does not affect the decoding set up here;
        // it picks the alphabet for a later encode.
        base64State(model).setURLSafe(text.contains(QLatin1Char('-')) || text.contains(QLatin1Char('_')));
        base64State(model).setInput(text);
    });
    registry.open(Tool::base64, codecOpen(base64State));
}

}  // namespace tinkerdesk
