#include "Tinkerdesk/AppModel.h"
#include "Tinkerdesk/Diff/DiffState.h"
#include "Tinkerdesk/Diff/DiffToolView.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

DiffState& AppModel::diff() { return states().registered<DiffState>(Tool::diff); }
const DiffState& AppModel::diff() const { return states().registered<DiffState>(Tool::diff); }

void registerDiff(ToolRegistration& registry) {
    registry.state<DiffState>(Tool::diff);
    registry.screen(Tool::diff, viewOver<DiffToolView>(&AppModel::diff));
    // The original side.
    registry.input(Tool::diff, stateText(&AppModel::diff, &DiffState::left, &DiffState::setLeft));
    registry.sample(Tool::diff, bothSides(&AppModel::diff, &DiffState::setLeft, &DiffState::setRight));
}

}  // namespace tinkerdesk
