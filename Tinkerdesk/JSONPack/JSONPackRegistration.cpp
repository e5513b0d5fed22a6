#include "Tinkerdesk/JSONPack/JSONPackScreens.h"
#include "Tinkerdesk/JSONPack/JSONPackStringifyState.h"
#include "Tinkerdesk/JSONPack/JSONPatchState.h"
#include "Tinkerdesk/JSONPack/JSONPatchToolView.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

// The JSON compare and patch tool came before the pack and keeps a state of
// its own in the model, like the other older tools.
void registerJSONPatch(ToolRegistration& registry) {
    registry.state<JSONPatchState>(Tool::jsonPatch);
    registry.screen(Tool::jsonPatch, viewOver<JSONPatchToolView>(StateIn<JSONPatchState>{Tool::jsonPatch}));
    // The document, which both modes use.
    registry.input(Tool::jsonPatch, stateText(StateIn<JSONPatchState>{Tool::jsonPatch}, &JSONPatchState::left, &JSONPatchState::setLeft));
}

void registerJSONPack(ToolRegistration& registry) {
    registry.packScreens(&jsonPackView);
    // Applying a detection turns the stringify tool to Parse as well.
    registry.clipboardRoute(Tool::jsonStringify, [](AppModel& model) {
        const auto mode = packStates(model).custom<JSONPackStringifyState>(Tool::jsonStringify).mode();
        return RestoreSteps{[mode](AppModel& into) {
                                packStates(into).custom<JSONPackStringifyState>(Tool::jsonStringify).setMode(mode);
                            },
                            {}};
    });
    // The screen opens in the Parse direction over the detected text: the
    // mode first, so the text is never stringified.
    registry.detection(Tool::jsonStringify, [](AppModel& model, const Detection&, const QString& text) {
        PackStates& packs = packStates(model);
        packs.custom<JSONPackStringifyState>(Tool::jsonStringify).setMode(JSONPackStringifyState::Mode::parse);
        packs.state(Tool::jsonStringify).setInput(text);
    });
}

}  // namespace tinkerdesk
