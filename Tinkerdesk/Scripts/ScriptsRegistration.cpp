#include "Tinkerdesk/AppModel.h"
#include "Tinkerdesk/Scripts/ScriptsState.h"
#include "Tinkerdesk/Scripts/ScriptsToolView.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

ScriptsState& AppModel::scripts() { return states().registered<ScriptsState>(Tool::scripts); }
const ScriptsState& AppModel::scripts() const { return states().registered<ScriptsState>(Tool::scripts); }

void registerScripts(ToolRegistration& registry) {
    registry.state<ScriptsState>(Tool::scripts);
    registry.screen(Tool::scripts, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
        return new ScriptsToolView(states.scripts(), states, parent);
    });
    registry.input(Tool::scripts, stateText(&AppModel::scripts, &ScriptsState::input, &ScriptsState::setInput));
}

}  // namespace tinkerdesk
