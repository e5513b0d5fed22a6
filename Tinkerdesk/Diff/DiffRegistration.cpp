/*
 * Registers the diff tool's state, screen, input and sample, all working on the DiffState of
 * Tool::diff.
 */
#include "Tinkerdesk/Diff/DiffState.h"
#include "Tinkerdesk/Diff/DiffToolView.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

void registerDiff(ToolRegistration& registry) {
    registry.state<DiffState>(Tool::diff);
    registry.screen(Tool::diff, viewOver<DiffToolView>(StateIn<DiffState>{Tool::diff}));
    // The original side.
    registry.input(Tool::diff, stateText(StateIn<DiffState>{Tool::diff}, &DiffState::left, &DiffState::setLeft));
    // A sample fills both sides, whereas the input above sets the left one.
    registry.sample(Tool::diff, bothSides(StateIn<DiffState>{Tool::diff}, &DiffState::setLeft, &DiffState::setRight));
}

}  // namespace tinkerdesk
