#include "Tinkerdesk/WebPack/WebPackScreens.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

// The web pack's tools keep their texts in the model's pack states; only
// their screens are registered.
void registerWebPack(ToolRegistration& registry) { registry.packScreens(&makeWebPackScreen); }

}  // namespace tinkerdesk
