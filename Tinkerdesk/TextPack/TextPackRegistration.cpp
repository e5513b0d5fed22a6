#include "Tinkerdesk/TextPack/TextPackScreens.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

// The text pack's tools keep their texts in the model's pack states; only
// their screens are registered.
void registerTextPack(ToolRegistration& registry) { registry.packScreens(&makeTextPackScreen); }

}  // namespace tinkerdesk
