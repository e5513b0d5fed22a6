/*
 * Hooks the JSONPath tool into the application: its state, the screen over that state, the text it
 * takes as input and the way a sample fills it. The screen, the input and the sample reach the
 * state through one shared accessor.
 */
#include "Tinkerdesk/JSONPath/JSONPathState.h"
#include "Tinkerdesk/JSONPath/JSONPathToolView.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

namespace {
constexpr StateIn<JSONPathState> jsonPathState{Tool::jsonPath};
}  // namespace

void registerJSONPath(ToolRegistration& registry) {
    registry.state<JSONPathState>(Tool::jsonPath);
    registry.screen(Tool::jsonPath, viewOver<JSONPathToolView>(jsonPathState));
    // The document, not the expression.
    registry.input(Tool::jsonPath, stateText(jsonPathState, &JSONPathState::document, &JSONPathState::setDocument));
    // The document first, then the expression written for it.
    registry.sample(Tool::jsonPath, [](AppModel& model, const SampleTexts& sample) {
        jsonPathState(model).setDocument(sample.input);
        // A sample without a secondary text leaves the expression as it was.
        if (sample.secondary) jsonPathState(model).setExpression(*sample.secondary);
    });
}

}  // namespace tinkerdesk
