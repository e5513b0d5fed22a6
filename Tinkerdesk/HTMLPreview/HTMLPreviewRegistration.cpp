/*
 * Ties Tool::htmlPreview to its state type, its screen and its input text accessors; screen and
 * text both find the state through StateIn for that same tool.
 */
#include "Tinkerdesk/HTMLPreview/HTMLPreviewState.h"
#include "Tinkerdesk/HTMLPreview/HTMLPreviewToolView.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

void registerHTMLPreview(ToolRegistration& registry) {
    registry.state<HTMLPreviewState>(Tool::htmlPreview);
    registry.screen(Tool::htmlPreview, viewOver<HTMLPreviewToolView>(StateIn<HTMLPreviewState>{Tool::htmlPreview}));
    registry.input(Tool::htmlPreview, stateText(StateIn<HTMLPreviewState>{Tool::htmlPreview}, &HTMLPreviewState::input, &HTMLPreviewState::setInput));
}

}  // namespace tinkerdesk
