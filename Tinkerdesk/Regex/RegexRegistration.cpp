#include "Tinkerdesk/Regex/RegexState.h"
#include "Tinkerdesk/Regex/RegexToolView.h"
#include "Tinkerdesk/ToolScreenContext.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

namespace {
constexpr StateIn<RegexState> regexState{Tool::regex};
}  // namespace

void registerRegex(ToolRegistration& registry) {
    registry.state<RegexState>(Tool::regex);
    registry.screen(Tool::regex, [](AppModel& states, const ToolScreenContext& context, QWidget* parent) -> QWidget* {
        return new RegexToolView(regexState(states), &states, context.selectTool, parent);
    });
    // The test string, not the pattern.
    registry.input(Tool::regex, stateText(regexState, &RegexState::subject, &RegexState::setSubject));
    // Without a pattern of its own, the sample keeps the user's.
    registry.sample(Tool::regex, [](AppModel& model, const SampleTexts& sample) {
        if (sample.secondary) regexState(model).setPattern(*sample.secondary);
        regexState(model).setSubject(sample.input);
    });
}

}  // namespace tinkerdesk
