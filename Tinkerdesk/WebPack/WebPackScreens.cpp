#include "Tinkerdesk/WebPack/WebPackScreens.h"

#include "Tinkerdesk/WebPack/WebEasingView.h"
#include "TinkerdeskKit/CSS/CubicBezierEasing.h"

namespace tinkerdesk {

std::string webBuilderClassName(std::string_view modelName) {
    std::string name = "WebBuilderModel<";
    name += modelName;
    name += '>';
    return name;
}

QWidget* makeWebPackScreen(Tool tool, PackStates& states, QWidget* parent) {
    switch (tool) {
    case Tool::cubicBezier:
        return new WebEasingView(states.state(tool),
                                 webBuilderModel<CubicBezierCurve>(tool, states, "CubicBezierCurve",
                                                                   [] { return CubicBezierCurve::ease; }),
                                 nullptr, parent);
    // The box shadow, JSON-LD, SCSS, shades and units screens and the
    // builders still to come answer nothing, so the router keeps their
    // placeholders.
    default: return nullptr;
    }
}

}  // namespace tinkerdesk
