#include "Tinkerdesk/SecurityPack/SecurityPackScreens.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

// The security pack's tools keep their texts in the model's pack states; only
// their screens are registered.
void registerSecurityPack(ToolRegistration& registry) { registry.packScreens(&makeSecurityPackScreen); }

}  // namespace tinkerdesk
