/*
 * Registers the certificate tool's state, screen, text input and clipboard route under one tool
 * key. The callbacks hold no state object; they look it up in the model they are given on each
 * call.
 */
#include "Tinkerdesk/Certificate/CertificateState.h"
#include "Tinkerdesk/Certificate/CertificateToolView.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

namespace {
constexpr StateIn<CertificateState> certificateState{Tool::certificate};
}  // namespace

void registerCertificate(ToolRegistration& registry) {
    registry.state<CertificateState>(Tool::certificate);
    registry.screen(Tool::certificate, viewOver<CertificateToolView>(certificateState));
    // A new text starts again at its first certificate.
    registry.input(Tool::certificate, {[](AppModel& model) -> QObject* { return &certificateState(model); },
                                       [](AppModel& model) -> std::optional<QString> { return certificateState(model).input(); },
                                       [](AppModel& model, const QString& text) {
                                           certificateState(model).setInput(text);
                                           // Has to follow every text set through this route, so
                                           // that an index chosen in the previous text, say 2, is
                                           // not applied to the new one.
                                           certificateState(model).setSelected(0);
                                       }});
    // The selection goes back after the input, which starts at the first certificate.
    registry.clipboardRoute(Tool::certificate, [](AppModel& model) {
        // Copied by value now, since the restore step runs later and on the model passed to it.
        const int selected = certificateState(model).selected();
        return RestoreSteps{{}, [selected](AppModel& into) { certificateState(into).setSelected(selected); }};
    });
}

}  // namespace tinkerdesk
