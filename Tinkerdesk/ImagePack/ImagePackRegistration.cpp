#include "Tinkerdesk/ImagePack/ImagePackScreens.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

// The image pack's tools keep their texts in the model's pack states; only
// their screens are registered.
void registerImagePack(ToolRegistration& registry) { registry.packScreens(&imagePackView); }

}  // namespace tinkerdesk
