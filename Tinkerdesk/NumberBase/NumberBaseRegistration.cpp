#include "Tinkerdesk/AppModel.h"
#include "Tinkerdesk/NumberBase/NumberBaseState.h"
#include "Tinkerdesk/NumberBase/NumberBaseToolView.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"
#include "Tinkerdesk/ToolInputRegistry.h"

namespace tinkerdesk {

void registerNumberBase(ToolRegistration& registry) {
    registry.state<NumberBaseState>(Tool::numberBase);
    registry.screen(Tool::numberBase, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
        return new NumberBaseToolView(states.numberBase(), NumberBaseToolOptions::shared(), parent);
    });
    registry.input(Tool::numberBase, stateText(StateIn<NumberBaseState>{Tool::numberBase}, &NumberBaseState::input, &NumberBaseState::setInput));
    // The number sample is written in hexadecimal.
    registry.sample(Tool::numberBase,
                    sampleAfter(StateIn<NumberBaseState>{Tool::numberBase}, &NumberBaseState::setBase, NumberBase::hexadecimal));
    registry.clipboardRoute(Tool::numberBase,
                            keepsOption(StateIn<NumberBaseState>{Tool::numberBase}, &NumberBaseState::base, &NumberBaseState::setBase));
    // The base first, so the text is never read in the old one.
    registry.detection(Tool::numberBase, [](AppModel& model, const Detection& detection, const QString& text) {
        using ToolInputRegistry::DetectionTarget;
        const DetectionTarget target = ToolInputRegistry::detectionTarget(detection);
        model.numberBase().setBase(target == DetectionTarget::numberBaseHex      ? NumberBase::hexadecimal
                                   : target == DetectionTarget::numberBaseBinary ? NumberBase::binary
                                                                                 : NumberBase::decimal);
        model.numberBase().setInput(text);
    });
}

}  // namespace tinkerdesk
