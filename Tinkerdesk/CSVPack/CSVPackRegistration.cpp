#include "Tinkerdesk/CSVPack/CSVPackScreens.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

// The CSV pack's tools keep their texts in the model's pack states; only
// their screens are registered.
void registerCSVPack(ToolRegistration& registry) { registry.packScreens(&csvPackView); }

}  // namespace tinkerdesk
