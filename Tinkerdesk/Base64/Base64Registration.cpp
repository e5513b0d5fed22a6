#include "Tinkerdesk/AppModel.h"
#include "Tinkerdesk/Base64/Base64State.h"
#include "Tinkerdesk/Base64/Base64ToolView.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

void registerBase64(ToolRegistration& registry) {
    registry.state<Base64State>(Tool::base64);
    registry.screen(Tool::base64, viewOver<Base64ToolView>(StateIn<Base64State>{Tool::base64}));
    registry.input(Tool::base64, stateText(StateIn<Base64State>{Tool::base64}, &Base64State::input, &Base64State::setInput));
    // The sample is of the standard alphabet, whatever was chosen before.
    registry.sample(Tool::base64, [](AppModel& model, const SampleTexts& sample) {
        model.base64().setMode(sample.encoded ? CodecMode::decode : CodecMode::encode);
        model.base64().setURLSafe(false);
        model.base64().setInput(sample.input);
    });
    registry.clipboardRoute(Tool::base64, [](AppModel& model) {
        const CodecMode mode = model.base64().mode();
        const bool urlSafe = model.base64().urlSafe();
        return RestoreSteps{[mode, urlSafe](AppModel& into) {
                                into.base64().setMode(mode);
                                into.base64().setURLSafe(urlSafe);
                            },
                            {}};
    });
    // Text with "-" or "_" is of the URL-safe alphabet.
    registry.detection(Tool::base64, [](AppModel& model, const Detection&, const QString& text) {
        model.base64().setMode(CodecMode::decode);
        model.base64().setURLSafe(text.contains(QLatin1Char('-')) || text.contains(QLatin1Char('_')));
        model.base64().setInput(text);
    });
    registry.open(Tool::base64, codecOpen(StateIn<Base64State>{Tool::base64}));
}

}  // namespace tinkerdesk
