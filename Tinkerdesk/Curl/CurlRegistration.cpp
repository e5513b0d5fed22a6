#include "Tinkerdesk/AppModel.h"
#include "Tinkerdesk/Curl/CurlState.h"
#include "Tinkerdesk/Curl/CurlToolView.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

CurlState& AppModel::curl() { return states().registered<CurlState>(Tool::curl); }
const CurlState& AppModel::curl() const { return states().registered<CurlState>(Tool::curl); }

void registerCurl(ToolRegistration& registry) {
    registry.state<CurlState>(Tool::curl);
    registry.screen(Tool::curl, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
        return new CurlToolView(states.curl(), states.defaults(), parent);
    });
    registry.input(Tool::curl, stateText(StateIn<CurlState>{Tool::curl}, &CurlState::input, &CurlState::setInput));
}

}  // namespace tinkerdesk
