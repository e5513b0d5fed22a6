/*
 * Registers the SQL, XML and web formatters with the tool registry, giving each tool its state
 * type, a screen over that state and access to its input text through the state's getter and
 * setter. The web tool adds a sample, a clipboard route and a detection handler, and all three
 * involve its language choice as well as the text.
 */
#include "Tinkerdesk/CodeFormat/CodeFormatStates.h"
#include "Tinkerdesk/CodeFormat/SQLToolView.h"
#include "Tinkerdesk/CodeFormat/WebToolView.h"
#include "Tinkerdesk/CodeFormat/XMLToolView.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ToolRegistration.h"
#include "Tinkerdesk/ToolInputRegistry.h"

namespace tinkerdesk {

namespace {
// Named because the web registrations use it repeatedly, the detection handler among them. As a
// constant at namespace scope it needs no capture in that lambda.
constexpr StateIn<WebState> webState{Tool::web};
}  // namespace

void registerCodeFormat(ToolRegistration& registry) {
    registry.state<SQLState>(Tool::sql);
    registry.screen(Tool::sql, viewOver<SQLToolView>(StateIn<SQLState>{Tool::sql}));
    registry.input(Tool::sql, stateText(StateIn<SQLState>{Tool::sql}, &SQLState::input, &SQLState::setInput));
    registry.state<XMLState>(Tool::xml);
    registry.screen(Tool::xml, viewOver<XMLToolView>(StateIn<XMLState>{Tool::xml}));
    registry.input(Tool::xml, stateText(StateIn<XMLState>{Tool::xml}, &XMLState::input, &XMLState::setInput));
    registry.state<WebState>(Tool::web);
    registry.screen(Tool::web, viewOver<WebToolView>(webState));
    registry.input(Tool::web, stateText(webState, &WebState::input, &WebState::setInput));
    // The sample is a page: formatted as HTML whatever was chosen.
    registry.sample(Tool::web, sampleAfter(webState, &WebState::setLanguage, WebLanguage::html));
    registry.clipboardRoute(Tool::web, keepsOption(webState, &WebState::language, &WebState::setLanguage));
    // The detected language first, so the text is never formatted as another.
    registry.detection(Tool::web, [](AppModel& model, const Detection& detection, const QString& text) {
        using ToolInputRegistry::DetectionTarget;
        const DetectionTarget target = ToolInputRegistry::detectionTarget(detection);
        // Every target other than HTML and CSS ends up as JavaScript, so another web target would
        // need its own branch here to be formatted as anything else.
        webState(model).setLanguage(target == DetectionTarget::webHTML  ? WebLanguage::html
                                : target == DetectionTarget::webCSS ? WebLanguage::css
                                                                    : WebLanguage::javascript);
        webState(model).setInput(text);
    });
}

}  // namespace tinkerdesk
