#include "Tinkerdesk/MiscPack/MiscPackScreens.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

// The misc pack's tools keep their texts in the model's pack states; only
// their screens are registered.
void registerMiscPack(ToolRegistration& registry) { registry.packScreens(&makeMiscPackScreen); }

}  // namespace tinkerdesk
