#include "Tinkerdesk/AppModel.h"
#include "Tinkerdesk/Curl/CurlState.h"
#include "Tinkerdesk/Curl/CurlToolView.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

void registerCurl(ToolRegistration& registry) {
    registry.state<CurlState>(Tool::curl);
    registry.screen(Tool::curl, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
        return new CurlToolView(states.curl(), states.defaults(), parent);
    });
    registry.input(Tool::curl, stateText(StateIn<CurlState>{Tool::curl}, &CurlState::input, &CurlState::setInput));
}

}  // namespace tinkerdesk
