#include "Tinkerdesk/WebPack/WebPackScreens.h"

namespace tinkerdesk {

std::string webBuilderClassName(std::string_view modelName) {
    std::string name = "WebBuilderModel<";
    name += modelName;
    name += '>';
    return name;
}

QWidget* makeWebPackScreen(Tool tool, PackStates& states, QWidget* parent) {
    (void)states;
    (void)parent;
    switch (tool) {
    // The box shadow, JSON-LD, SCSS, shades and units screens and the
    // builders still to come answer nothing, so the router keeps their
    // placeholders.
    default: return nullptr;
    }
}

}  // namespace tinkerdesk
