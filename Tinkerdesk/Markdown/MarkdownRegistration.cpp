/*
 * Ties one `MarkdownState` to its tool: the registry gets the state type, a screen built over it,
 * and a getter and setter for its input text.
 */
#include "Tinkerdesk/Markdown/MarkdownState.h"
#include "Tinkerdesk/Markdown/MarkdownToolView.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"

namespace tinkerdesk {

void registerMarkdown(ToolRegistration& registry) {
    registry.state<MarkdownState>(Tool::markdown);
    registry.screen(Tool::markdown, viewOver<MarkdownToolView>(StateIn<MarkdownState>{Tool::markdown}));
    registry.input(Tool::markdown, stateText(StateIn<MarkdownState>{Tool::markdown}, &MarkdownState::input, &MarkdownState::setInput));
}

}  // namespace tinkerdesk
