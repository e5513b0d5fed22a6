/*
 * Registers the lorem state and its screen under one key, Tool::lorem, which the screen also uses
 * to name its state.
 */
#include "Tinkerdesk/Lorem/LoremState.h"
#include "Tinkerdesk/Lorem/LoremToolView.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

void registerLorem(ToolRegistration& registry) {
    registry.state<LoremState>(Tool::lorem);
    registry.screen(Tool::lorem, viewOver<LoremToolView>(StateIn<LoremState>{Tool::lorem}));
}

}  // namespace tinkerdesk
