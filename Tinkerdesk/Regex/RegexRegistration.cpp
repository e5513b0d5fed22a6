#include "Tinkerdesk/AppModel.h"
#include "Tinkerdesk/Regex/RegexState.h"
#include "Tinkerdesk/Regex/RegexToolView.h"
#include "Tinkerdesk/ToolScreenContext.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

void registerRegex(ToolRegistration& registry) {
    registry.state<RegexState>(Tool::regex);
    registry.screen(Tool::regex, [](AppModel& states, const ToolScreenContext& context, QWidget* parent) -> QWidget* {
        return new RegexToolView(states.regex(), &states, context.selectTool, parent);
    });
    // The test string, not the pattern.
    registry.input(Tool::regex, stateText(StateIn<RegexState>{Tool::regex}, &RegexState::subject, &RegexState::setSubject));
    // Without a pattern of its own, the sample keeps the user's.
    registry.sample(Tool::regex, [](AppModel& model, const SampleTexts& sample) {
        if (sample.secondary) model.regex().setPattern(*sample.secondary);
        model.regex().setSubject(sample.input);
    });
}

}  // namespace tinkerdesk
