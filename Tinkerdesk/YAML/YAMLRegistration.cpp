#include "Tinkerdesk/AppModel.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"
#include "Tinkerdesk/YAML/YAMLState.h"
#include "Tinkerdesk/YAML/YAMLToolView.h"

namespace tinkerdesk {

void registerYAML(ToolRegistration& registry) {
    registry.state<YAMLState>(Tool::yaml);
    registry.screen(Tool::yaml, viewOver<YAMLToolView>(StateIn<YAMLState>{Tool::yaml}));
    registry.input(Tool::yaml, stateText(StateIn<YAMLState>{Tool::yaml}, &YAMLState::input, &YAMLState::setInput));
    // The sample is YAML: converted to JSON whatever was chosen.
    registry.sample(Tool::yaml, sampleAfter(StateIn<YAMLState>{Tool::yaml}, &YAMLState::setDirection, YAMLDirection::yamlToJSON));
    registry.clipboardRoute(Tool::yaml, keepsOption(StateIn<YAMLState>{Tool::yaml}, &YAMLState::direction, &YAMLState::setDirection));
    // The direction first, so the YAML is never read as JSON.
    registry.detection(Tool::yaml, [](AppModel& model, const Detection&, const QString& text) {
        model.yaml().setDirection(YAMLDirection::yamlToJSON);
        model.yaml().setInput(text);
    });
    // Valid JSON (or too large to check) converts to YAML; anything else is
    // read as YAML.
    registry.open(Tool::yaml, [](AppModel& model, const QString& text, const OpenedText& opened) {
        model.yaml().setDirection(opened.isJSON ? YAMLDirection::jsonToYAML : YAMLDirection::yamlToJSON);
        model.yaml().setInput(text);
    });
}

}  // namespace tinkerdesk
