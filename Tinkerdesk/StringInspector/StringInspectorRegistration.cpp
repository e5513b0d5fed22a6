#include "Tinkerdesk/AppModel.h"
#include "Tinkerdesk/StringInspector/StringInspectorState.h"
#include "Tinkerdesk/StringInspector/StringInspectorToolView.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

StringInspectorState& AppModel::inspector() { return states().registered<StringInspectorState>(Tool::stringInspector); }
const StringInspectorState& AppModel::inspector() const { return states().registered<StringInspectorState>(Tool::stringInspector); }

void registerStringInspector(ToolRegistration& registry) {
    registry.state<StringInspectorState>(Tool::stringInspector);
    registry.screen(Tool::stringInspector, viewOver<StringInspectorToolView>(StateIn<StringInspectorState>{Tool::stringInspector}));
    registry.input(Tool::stringInspector, stateText(StateIn<StringInspectorState>{Tool::stringInspector}, &StringInspectorState::input, &StringInspectorState::setInput));
}

}  // namespace tinkerdesk
