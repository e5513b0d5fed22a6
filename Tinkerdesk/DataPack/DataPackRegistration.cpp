#include "Tinkerdesk/DataPack/DataPackScreens.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

// The data pack's tools keep their texts in the model's pack states; only
// their screens are registered.
void registerDataPack(ToolRegistration& registry) { registry.packScreens(&makeDataPackScreen); }

}  // namespace tinkerdesk
