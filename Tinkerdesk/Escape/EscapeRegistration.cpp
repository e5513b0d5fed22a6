/*
 * Connects the escape tool to the application by handing the registry its state, its screen and
 * callbacks that read or fill that state. The callbacks find the state through the model they are
 * given, so none of them keeps a pointer to it.
 */
#include "Tinkerdesk/Escape/EscapeState.h"
#include "Tinkerdesk/Escape/EscapeToolView.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

namespace {
constexpr StateIn<EscapeState> escapeState{Tool::escape};
}  // namespace

void registerEscape(ToolRegistration& registry) {
    registry.state<EscapeState>(Tool::escape);
    registry.screen(Tool::escape, viewOver<EscapeToolView>(escapeState));
    registry.input(Tool::escape, stateText(escapeState, &EscapeState::input, &EscapeState::setInput));
    // The sample is backslash-escaped text, whatever style was chosen.
    registry.sample(Tool::escape, [](AppModel& model, const SampleTexts& sample) {
        escapeState(model).setStyle(EscapeStyle::backslash);
        escapeState(model).setMode(sample.encoded ? CodecMode::decode : CodecMode::encode);
        escapeState(model).setInput(sample.input);
    });
    // Mode and style are copied out when this runs, so the returned step puts back those values
    // even if the state has changed since. It writes to the model passed to it then, not to the
    // one read here.
    registry.clipboardRoute(Tool::escape, [](AppModel& model) {
        const CodecMode mode = escapeState(model).mode();
        const EscapeStyle style = escapeState(model).style();
        return RestoreSteps{[mode, style](AppModel& into) {
                                escapeState(into).setMode(mode);
                                escapeState(into).setStyle(style);
                            },
                            {}};
    });
    // The options first, so the text is never escaped again.
    registry.detection(Tool::escape, [](AppModel& model, const Detection&, const QString& text) {
        escapeState(model).setMode(CodecMode::decode);
        escapeState(model).setStyle(EscapeStyle::backslash);
        escapeState(model).setInput(text);
    });
}

}  // namespace tinkerdesk
