#include "Tinkerdesk/AppModel.h"
#include "Tinkerdesk/Certificate/CertificateState.h"
#include "Tinkerdesk/Certificate/CertificateToolView.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

void registerCertificate(ToolRegistration& registry) {
    registry.state<CertificateState>(Tool::certificate);
    registry.screen(Tool::certificate, viewOver<CertificateToolView>(StateIn<CertificateState>{Tool::certificate}));
    // A new text starts again at its first certificate.
    registry.input(Tool::certificate, {[](AppModel& model) -> QObject* { return &model.certificate(); },
                                       [](AppModel& model) -> std::optional<QString> { return model.certificate().input(); },
                                       [](AppModel& model, const QString& text) {
                                           model.certificate().setInput(text);
                                           model.certificate().setSelected(0);
                                       }});
    // The selection goes back after the input, which starts at the first certificate.
    registry.clipboardRoute(Tool::certificate, [](AppModel& model) {
        const int selected = model.certificate().selected();
        return RestoreSteps{{}, [selected](AppModel& into) { into.certificate().setSelected(selected); }};
    });
}

}  // namespace tinkerdesk
