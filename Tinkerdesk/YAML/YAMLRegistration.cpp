#include "Tinkerdesk/AppModel.h"
#include "Tinkerdesk/Core/ToolRegistration.h"
#include "Tinkerdesk/YAML/YAMLState.h"
#include "Tinkerdesk/YAML/YAMLToolView.h"

namespace tinkerdesk {

YAMLState& AppModel::yaml() { return states().registered<YAMLState>(Tool::yaml); }
const YAMLState& AppModel::yaml() const { return states().registered<YAMLState>(Tool::yaml); }

void registerYAML(ToolRegistration& registry) {
    registry.state<YAMLState>(Tool::yaml);
    registry.screen(Tool::yaml, viewOver<YAMLToolView>(&AppModel::yaml));
    registry.input(Tool::yaml, stateText(&AppModel::yaml, &YAMLState::input, &YAMLState::setInput));
    // The sample is YAML: converted to JSON whatever was chosen.
    registry.sample(Tool::yaml, sampleAfter(&AppModel::yaml, &YAMLState::setDirection, YAMLDirection::yamlToJSON));
    registry.clipboardRoute(Tool::yaml, keepsOption(&AppModel::yaml, &YAMLState::direction, &YAMLState::setDirection));
}

}  // namespace tinkerdesk
