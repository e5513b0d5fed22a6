#include "Tinkerdesk/AppModel.h"
#include "Tinkerdesk/ImagePack/ImagePackScreens.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

ImageBatchState* AppModel::imageState(Tool tool) {
    AppModel* target = keyWindowStates();
    return imagePackBatch(tool, (target ? target : this)->packs());
}

// The image pack's tools keep their texts in the model's pack states; only
// their screens are registered.
void registerImagePack(ToolRegistration& registry) { registry.packScreens(&imagePackView); }

}  // namespace tinkerdesk
