#include "Tinkerdesk/AppModel.h"
#include "Tinkerdesk/Lorem/LoremState.h"
#include "Tinkerdesk/Lorem/LoremToolView.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

LoremState& AppModel::lorem() { return states().registered<LoremState>(Tool::lorem); }
const LoremState& AppModel::lorem() const { return states().registered<LoremState>(Tool::lorem); }

void registerLorem(ToolRegistration& registry) {
    registry.state<LoremState>(Tool::lorem);
    registry.screen(Tool::lorem, viewOver<LoremToolView>(StateIn<LoremState>{Tool::lorem}));
}

}  // namespace tinkerdesk
