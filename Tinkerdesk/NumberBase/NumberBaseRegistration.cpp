/*
 * Connects the number base tool to the registry: its state, screen, text input, sample, clipboard
 * route and detection all find the model's state through the one accessor numberBaseState.
 */
#include "Tinkerdesk/NumberBase/NumberBaseState.h"
#include "Tinkerdesk/NumberBase/NumberBaseToolView.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"
#include "Tinkerdesk/ToolInputRegistry.h"

namespace tinkerdesk {

namespace {
constexpr StateIn<NumberBaseState> numberBaseState{Tool::numberBase};
}  // namespace

void registerNumberBase(ToolRegistration& registry) {
    registry.state<NumberBaseState>(Tool::numberBase);
    registry.screen(Tool::numberBase, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
        // The state belongs to the model and the options to the process; the view holds both by
        // reference, so both must outlive it.
        return new NumberBaseToolView(numberBaseState(states), NumberBaseToolOptions::shared(), parent);
    });
    registry.input(Tool::numberBase, stateText(numberBaseState, &NumberBaseState::input, &NumberBaseState::setInput));
    // The number sample is written in hexadecimal.
    registry.sample(Tool::numberBase,
                    sampleAfter(numberBaseState, &NumberBaseState::setBase, NumberBase::hexadecimal));
    registry.clipboardRoute(Tool::numberBase,
                            keepsOption(numberBaseState, &NumberBaseState::base, &NumberBaseState::setBase));
    // The base first, so the text is never read in the old one.
    registry.detection(Tool::numberBase, [](AppModel& model, const Detection& detection, const QString& text) {
        using ToolInputRegistry::DetectionTarget;
        const DetectionTarget target = ToolInputRegistry::detectionTarget(detection);
        // Every target other than hex and binary falls to decimal. The base is set directly,
        // without converting the current input, because the next call replaces that input anyway.
        numberBaseState(model).setBase(target == DetectionTarget::numberBaseHex      ? NumberBase::hexadecimal
                                   : target == DetectionTarget::numberBaseBinary ? NumberBase::binary
                                                                                 : NumberBase::decimal);
        numberBaseState(model).setInput(text);
    });
}

}  // namespace tinkerdesk
