/*
 * Ties the timestamp state, its screen and its input text to one tool key, so that the screen and
 * the text accessor reach their state through the same key.
 */
#include "Tinkerdesk/Timestamp/TimestampState.h"
#include "Tinkerdesk/Timestamp/TimestampToolOptions.h"
#include "Tinkerdesk/Timestamp/TimestampToolView.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

void registerTimestamp(ToolRegistration& registry) {
    registry.state<TimestampState>(Tool::timestamp);
    registry.screen(Tool::timestamp, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
        // No zone is passed, so the view falls back to the system's current one.
        return new TimestampToolView(stateOf<TimestampState>(states, Tool::timestamp), TimestampToolOptions::shared(),
                                     &defaultsOf(states), std::nullopt, parent);
    });
    registry.input(Tool::timestamp, stateText(StateIn<TimestampState>{Tool::timestamp}, &TimestampState::input, &TimestampState::setInput));
}

}  // namespace tinkerdesk
