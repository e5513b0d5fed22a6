#include "Tinkerdesk/JSONPack/JSONPackScreens.h"

namespace tinkerdesk {

bool isJSONPackScreenTool(Tool tool) {
    switch (tool) {
    case Tool::jsonFlatten:
    case Tool::jsonMerge:
    case Tool::jsonSchema:
    case Tool::jsonSchemaValidate:
    case Tool::jsonStringify:
    case Tool::jsonMock:
    case Tool::jsonLines:
    case Tool::fakeData: return true;
    default: return false;
    }
}

QWidget* jsonPackView(Tool tool, PackStates& states, QWidget* parent) {
    (void)states;
    (void)parent;
    // Each screen joins here as it is written, as
    //   case Tool::jsonFlatten:
    //       return new JSONPackFlattenView(states.state(tool),
    //                                      jsonPackState<JSONPackFlattenState>(tool, states), parent);
    // A tool without its screen yet answers nothing, and keeps its placeholder.
    switch (tool) {
    default: return nullptr;
    }
}

}  // namespace tinkerdesk
