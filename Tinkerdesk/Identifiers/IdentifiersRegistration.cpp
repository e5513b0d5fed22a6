#include "Tinkerdesk/Identifiers/IDState.h"
#include "Tinkerdesk/Identifiers/IDToolOptions.h"
#include "Tinkerdesk/Identifiers/IDToolView.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

void registerIdentifiers(ToolRegistration& registry) {
    registry.state<IDState>(Tool::uuid);
    registry.screen(Tool::uuid, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
        return new IDToolView(stateOf<IDState>(states, Tool::uuid), IDToolOptions::shared(), &defaultsOf(states),
                              parent);
    });
    // The input is the decode text, one for every window, so no state of
    // the model announces it.
    registry.input(Tool::uuid, {[](AppModel&) -> QObject* { return nullptr; },
                                [](AppModel&) -> std::optional<QString> { return IDToolOptions::shared().decodeInput(); },
                                [](AppModel&, const QString& text) { IDToolOptions::shared().setDecodeInput(text); }});
}

}  // namespace tinkerdesk
