#include "Tinkerdesk/AppModel.h"
#include "Tinkerdesk/Scripts/ScriptsState.h"
#include "Tinkerdesk/Scripts/ScriptsToolView.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

void registerScripts(ToolRegistration& registry) {
    registry.state<ScriptsState>(Tool::scripts);
    registry.screen(Tool::scripts, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
        return new ScriptsToolView(states.scripts(), states, parent);
    });
    registry.input(Tool::scripts, stateText(StateIn<ScriptsState>{Tool::scripts}, &ScriptsState::input, &ScriptsState::setInput));
    // An independent window's scripts are the shared library: copied now,
    // then followed (the list, and the selection while it still names a
    // script).
    registry.follower(Tool::scripts, [](AppModel& own, AppModel& shared) {
        ScriptsState& scripts = own.scripts();
        scripts.setScripts(shared.scripts().scripts());
        scripts.setSelectedID(shared.scripts().selectedID());
        QObject::connect(&shared.scripts(), &ScriptsState::scriptsChanged, &scripts,
                         [&scripts, source = &shared.scripts()] { scripts.adoptScripts(source->scripts()); });
    });
}

}  // namespace tinkerdesk
