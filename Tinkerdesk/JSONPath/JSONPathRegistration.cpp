#include "Tinkerdesk/AppModel.h"
#include "Tinkerdesk/JSONPath/JSONPathState.h"
#include "Tinkerdesk/JSONPath/JSONPathToolView.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

void registerJSONPath(ToolRegistration& registry) {
    registry.state<JSONPathState>(Tool::jsonPath);
    registry.screen(Tool::jsonPath, viewOver<JSONPathToolView>(StateIn<JSONPathState>{Tool::jsonPath}));
    // The document, not the expression.
    registry.input(Tool::jsonPath, stateText(StateIn<JSONPathState>{Tool::jsonPath}, &JSONPathState::document, &JSONPathState::setDocument));
    // The document first, then the expression written for it.
    registry.sample(Tool::jsonPath, [](AppModel& model, const SampleTexts& sample) {
        model.jsonPath().setDocument(sample.input);
        if (sample.secondary) model.jsonPath().setExpression(*sample.secondary);
    });
}

}  // namespace tinkerdesk
