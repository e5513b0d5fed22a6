#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"
#include "Tinkerdesk/YAML/YAMLState.h"
#include "Tinkerdesk/YAML/YAMLToolView.h"

namespace tinkerdesk {

namespace {
constexpr StateIn<YAMLState> yamlState{Tool::yaml};
}  // namespace

void registerYAML(ToolRegistration& registry) {
    registry.state<YAMLState>(Tool::yaml);
    registry.screen(Tool::yaml, viewOver<YAMLToolView>(yamlState));
    registry.input(Tool::yaml, stateText(yamlState, &YAMLState::input, &YAMLState::setInput));
    // The sample is YAML: converted to JSON whatever was chosen.
    registry.sample(Tool::yaml, sampleAfter(yamlState, &YAMLState::setDirection, YAMLDirection::yamlToJSON));
    registry.clipboardRoute(Tool::yaml, keepsOption(yamlState, &YAMLState::direction, &YAMLState::setDirection));
    // The direction first, so the YAML is never read as JSON.
    registry.detection(Tool::yaml, [](AppModel& model, const Detection&, const QString& text) {
        yamlState(model).setDirection(YAMLDirection::yamlToJSON);
        yamlState(model).setInput(text);
    });
    // Valid JSON (or too large to check) converts to YAML; anything else is
    // read as YAML.
    registry.open(Tool::yaml, [](AppModel& model, const QString& text, const OpenedText& opened) {
        yamlState(model).setDirection(opened.isJSON ? YAMLDirection::jsonToYAML : YAMLDirection::yamlToJSON);
        yamlState(model).setInput(text);
    });
}

}  // namespace tinkerdesk
