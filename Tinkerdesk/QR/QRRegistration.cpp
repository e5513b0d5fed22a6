#include "Tinkerdesk/QR/QRState.h"
#include "Tinkerdesk/QR/QRToolContainer.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"
#include "Tinkerdesk/QR/QRReaderState.h"

namespace tinkerdesk {

void registerQR(ToolRegistration& registry) {
    registry.state<QRState>(Tool::qrCode);
    registry.screen(Tool::qrCode, [](AppModel& states, const ToolScreenContext&, QWidget* parent) -> QWidget* {
        return new QRToolContainer(stateOf<QRState>(states, Tool::qrCode), &states, parent);
    });
    registry.input(Tool::qrCode, stateText(StateIn<QRState>{Tool::qrCode}, &QRState::input, &QRState::setInput));
    // A code in the clipboard's image is read from there, not from a text.
    registry.detection(Tool::qrCode, [](AppModel&, const Detection&, const QString&) { QRReaderState::shared().paste(); });
}

}  // namespace tinkerdesk
