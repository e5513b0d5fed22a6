#include "Tinkerdesk/AppModel.h"
#include "Tinkerdesk/Escape/EscapeState.h"
#include "Tinkerdesk/Escape/EscapeToolView.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

void registerEscape(ToolRegistration& registry) {
    registry.state<EscapeState>(Tool::escape);
    registry.screen(Tool::escape, viewOver<EscapeToolView>(StateIn<EscapeState>{Tool::escape}));
    registry.input(Tool::escape, stateText(StateIn<EscapeState>{Tool::escape}, &EscapeState::input, &EscapeState::setInput));
    // The sample is backslash-escaped text, whatever style was chosen.
    registry.sample(Tool::escape, [](AppModel& model, const SampleTexts& sample) {
        model.escape().setStyle(EscapeStyle::backslash);
        model.escape().setMode(sample.encoded ? CodecMode::decode : CodecMode::encode);
        model.escape().setInput(sample.input);
    });
    registry.clipboardRoute(Tool::escape, [](AppModel& model) {
        const CodecMode mode = model.escape().mode();
        const EscapeStyle style = model.escape().style();
        return RestoreSteps{[mode, style](AppModel& into) {
                                into.escape().setMode(mode);
                                into.escape().setStyle(style);
                            },
                            {}};
    });
    // The options first, so the text is never escaped again.
    registry.detection(Tool::escape, [](AppModel& model, const Detection&, const QString& text) {
        model.escape().setMode(CodecMode::decode);
        model.escape().setStyle(EscapeStyle::backslash);
        model.escape().setInput(text);
    });
}

}  // namespace tinkerdesk
