#include "Tinkerdesk/Scripts/ScriptsState.h"
#include "Tinkerdesk/Scripts/ScriptsToolView.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

namespace {
constexpr StateIn<ScriptsState> scriptsState{Tool::scripts};
}  // namespace

void registerScripts(ToolRegistration& registry) {
    registry.state<ScriptsState>(Tool::scripts);
    registry.screen(Tool::scripts, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
        return new ScriptsToolView(scriptsState(states), states, parent);
    });
    registry.input(Tool::scripts, stateText(scriptsState, &ScriptsState::input, &ScriptsState::setInput));
    // An independent window's scripts are the shared library: copied now,
    // then followed (the list, and the selection while it still names a
    // script).
    registry.follower(Tool::scripts, [](AppModel& own, AppModel& shared) {
        ScriptsState& scripts = scriptsState(own);
        ScriptsState& source = scriptsState(shared);
        scripts.setScripts(source.scripts());
        scripts.setSelectedID(source.selectedID());
        QObject::connect(&source, &ScriptsState::scriptsChanged, &scripts,
                         [&scripts, source = &source] { scripts.adoptScripts(source->scripts()); });
    });
}

}  // namespace tinkerdesk
