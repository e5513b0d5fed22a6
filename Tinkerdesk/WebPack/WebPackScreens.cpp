/*
 * Turns a tool into a freshly built widget by one switch over the tool. Every case looks up the
 * tool's text state, and the cases for structured builders also fetch a model from the same
 * PackStates, so a rebuilt widget meets the values the last one left. The model's name is spelled
 * out as a string beside its template type, and the two must be kept in step by hand.
 */
#include "Tinkerdesk/WebPack/WebPackScreens.h"

#include "Tinkerdesk/WebPack/WebEasingView.h"
#include "Tinkerdesk/WebPack/WebFlexboxView.h"
#include "Tinkerdesk/WebPack/WebGradientView.h"
#include "Tinkerdesk/WebPack/WebGridView.h"
#include "Tinkerdesk/WebPack/WebMetaTagsView.h"
#include "Tinkerdesk/WebPack/WebSCSSView.h"
#include "Tinkerdesk/WebPack/WebSchemaView.h"
#include "Tinkerdesk/WebPack/WebShadesView.h"
#include "Tinkerdesk/WebPack/WebShadowView.h"
#include "Tinkerdesk/WebPack/WebUnitsView.h"
#include "TinkerdeskKit/CSS/CSSGradientBuilder.h"
#include "TinkerdeskKit/CSS/CubicBezierEasing.h"
#include "TinkerdeskKit/CSS/FlexLayout.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {

// The result is part of the key a model is kept under: "FlexLayout" gives
// "WebBuilderModel<FlexLayout>". Two different model types given the same name for one tool would
// replace each other's entry.
std::string webBuilderClassName(std::string_view modelName) {
    std::string name = "WebBuilderModel<";
    name += modelName;
    name += '>';
    return name;
}

// Each call makes a new widget, so calling twice for one tool gives two widgets over the same
// state. With a null parent, nothing in Qt deletes the result for the caller. C++ leaves the
// evaluation order of constructor arguments open, so the text state and the model lookup must not
// depend on which runs first.
QWidget* makeWebPackScreen(Tool tool, PackStates& states, QWidget* parent) {
    switch (tool) {
    case Tool::cubicBezier:
        return new WebEasingView(states.state(tool),
                                 webBuilderModel<CubicBezierCurve>(tool, states, "CubicBezierCurve",
                                                                   [] { return CubicBezierCurve::ease; }),
                                 nullptr, parent);
    case Tool::cssGradient:
        return new WebGradientView(
            states.state(tool),
            webBuilderModel<CSSGradient>(tool, states, "CSSGradient", [] { return CSSGradient::defaultGradient(); }),
            vantrell::VantrellDefaults::standard(), parent);
    case Tool::flexbox:
        // A row that does not wrap, 8-point gaps and four flex: 0 1 auto items.
        return new WebFlexboxView(states.state(tool),
                                  webBuilderModel<FlexLayout>(tool, states, "FlexLayout", [] { return FlexLayout{}; }),
                                  vantrell::VantrellDefaults::standard(), parent);
    case Tool::cssGrid:
        return new WebGridView(states.state(tool),
                               webBuilderModel<CSSGridLayout>(tool, states, "CSSGridLayout",
                                                              [] { return CSSGridLayout::defaultLayout(); }),
                               parent);
    case Tool::metaTags:
        // The view holds the text state, the model and the defaults by reference, so all three
        // must outlive it.
        return new WebMetaTagsView(states.state(tool),
                                   webBuilderModel<MetaTagsModel>(tool, states, "MetaTagsModel", [] { return MetaTagsModel{}; }),
                                   vantrell::VantrellDefaults::standard(), parent);
    case Tool::colorShades:
        // No builder model here: the text state and the settings are all this view is given.
        return new WebShadesView(states.state(tool), vantrell::VantrellDefaults::standard(), parent);
    case Tool::scssFormat:
        return new WebSCSSView(states.state(tool), vantrell::VantrellDefaults::standard(), parent);
    case Tool::boxShadow:
        return new WebShadowView(
            states.state(tool),
            webBuilderModel<BoxShadow>(tool, states, "BoxShadow", [] { return BoxShadow::defaultShadow(); }),
            vantrell::VantrellDefaults::standard(), parent);
    case Tool::cssUnits:
        return new WebUnitsView(states.state(tool), vantrell::VantrellDefaults::standard(), parent);
    case Tool::jsonLD:
        // A fresh form is the Article example.
        return new WebSchemaView(states.state(tool),
                                 webBuilderModel<JSONLDForm>(tool, states, "JSONLDForm",
                                                             [] { return JSONLDSchema::sampleForm(JSONLDType::article); }),
                                 vantrell::VantrellDefaults::standard(), parent);
    // Tools of other packs answer nothing, so the router asks the next factory.
    default: return nullptr;
    }
}

}  // namespace tinkerdesk
