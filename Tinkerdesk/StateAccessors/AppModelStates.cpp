// What the model does with a tool's state that its own code cannot see:
// the user scripts it loads go to the Scripts tool's state, and an image
// batch is looked up in the image pack. The model's header names no tool's
// state (a test or screen asks for one with stateOf), so this folder, which
// sees those tools, sits above them.

#include "Tinkerdesk/AppModel.h"

#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/ImagePack/ImagePackScreens.h"
#include "Tinkerdesk/Scripts/ScriptsState.h"

namespace tinkerdesk {

void AppModel::applyLoadedScripts(std::vector<UserScript> scripts) {
    stateOf<ScriptsState>(*this, Tool::scripts).adoptScripts(std::move(scripts));
}

ImageBatchState* imageStateOf(AppModel& model, Tool tool) {
    AppModel* target = model.keyWindowStates();
    return imagePackBatch(tool, (target ? target : &model)->packs());
}

}  // namespace tinkerdesk
