/*
 * Builds a security tool's screen and joins it to the model that holds the tool's work. A request
 * passes from makeSecurityPackScreen through the membership test to a switch, where
 * securityPackModel finds or makes the model in PackStates and a new view takes it by reference.
 * Widgets are therefore made afresh on each successful call, while results and options live on in
 * the shared PackStates.
 */
#include "Tinkerdesk/SecurityPack/SecurityPackScreens.h"

#include <algorithm>

#include "Tinkerdesk/SecurityPack/SecurityAESView.h"
#include "Tinkerdesk/SecurityPack/SecurityBaseNModel.h"
#include "Tinkerdesk/SecurityPack/SecurityBaseNView.h"
#include "Tinkerdesk/SecurityPack/SecurityBcryptView.h"
#include "Tinkerdesk/SecurityPack/SecurityCIDRView.h"
#include "Tinkerdesk/SecurityPack/SecurityHTTPModel.h"
#include "Tinkerdesk/SecurityPack/SecurityHTTPStatusView.h"
#include "Tinkerdesk/SecurityPack/SecurityKeyPairView.h"
#include "Tinkerdesk/SecurityPack/SecurityMIMEView.h"
#include "Tinkerdesk/SecurityPack/SecurityPunycodeModel.h"
#include "Tinkerdesk/SecurityPack/SecurityPunycodeView.h"
#include "Tinkerdesk/SecurityPack/SecurityTOTPView.h"
#include "Tinkerdesk/SecurityPack/SecurityUserAgentView.h"
#include "Tinkerdesk/Foundation/StoredValues.h"

namespace tinkerdesk {

// A linear search of securityPackTools. The switch in makeSecurityPackScreen is a second list to
// keep in step: a tool in the array without a case yields null, and a case for a tool outside the
// array is never reached.
bool isSecurityPackTool(Tool tool) {
    return std::find(securityPackTools.begin(), securityPackTools.end(), tool) != securityPackTools.end();
}

QWidget* makeSecurityPackScreen(Tool tool, PackStates& states, QWidget* parent) {
    // The state is made for whatever tool is asked, as the other packs'
    // factories leave it to be.
    (void)states.state(tool);
    if (!isSecurityPackTool(tool)) return nullptr;
    // Each case pairs one view class with one model class. Asking twice for mimeTypes gives two
    // SecurityMIMEView widgets over the same SecurityMIMEModel, because the model is looked up by
    // tool and class.
    switch (tool) {
        case Tool::userAgent:
            return new SecurityUserAgentView(securityPackModel<SecurityUserAgentModel>(tool, states), parent);
        case Tool::mimeTypes:
            // The false is dropTargeted: a new screen starts with no files hovering over it.
            return new SecurityMIMEView(securityPackModel<SecurityMIMEModel>(tool, states), false, parent);
        case Tool::totp: return new SecurityTOTPView(securityPackModel<SecurityTOTPModel>(tool, states), parent);
        case Tool::keyPair: return new SecurityKeyPairView(securityPackModel<SecurityKeyPairModel>(tool, states), parent);
        case Tool::bcrypt: return new SecurityBcryptView(securityPackModel<SecurityBcryptModel>(tool, states), parent);
        case Tool::aes: return new SecurityAESView(securityPackModel<SecurityAESModel>(tool, states), parent);
        case Tool::cidr: return new SecurityCIDRView(securityPackModel<SecurityCIDRModel>(tool, states), parent);
        case Tool::baseN: return new SecurityBaseNView(securityPackModel<SecurityBaseNModel>(tool, states), parent);
        case Tool::punycode:
            return new SecurityPunycodeView(securityPackModel<SecurityPunycodeModel>(tool, states), parent);
        case Tool::httpStatus:
            return new SecurityHTTPStatusView(securityPackModel<SecurityHTTPModel>(tool, states), parent);
        // A tool whose screen is not written yet answers nothing and keeps
        // its placeholder.
        default: return nullptr;
    }
}

namespace SecurityPackOptions {

std::int64_t storedBcryptCost(const vantrell::VantrellDefaults& defaults) {
    return storedInt(defaults, bcryptCostKey, defaultBcryptCost);
}

}  // namespace SecurityPackOptions

}  // namespace tinkerdesk
