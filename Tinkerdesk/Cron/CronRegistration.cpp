/*
 * Registers the cron tool's state, its screen and its input text; the screen and the text both
 * reach the one CronState through StateIn under Tool::cron.
 */
#include "Tinkerdesk/Cron/CronState.h"
#include "Tinkerdesk/Cron/CronToolView.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

void registerCron(ToolRegistration& registry) {
    registry.state<CronState>(Tool::cron);
    registry.screen(Tool::cron, viewOver<CronToolView>(StateIn<CronState>{Tool::cron}));
    registry.input(Tool::cron, stateText(StateIn<CronState>{Tool::cron}, &CronState::input, &CronState::setInput));
}

}  // namespace tinkerdesk
