/*
 * Maps a JSON pack tool to its screen, pairing the view class with the state class it works on.
 * jsonPackView() fetches the shared objects from PackStates and passes them to a new view, so a
 * screen can be destroyed and rebuilt while its options and result stay in the registry.
 * isJSONPackScreenTool() answers the membership question without creating anything.
 */
#include "Tinkerdesk/JSONPack/JSONPackScreens.h"

#include "Tinkerdesk/JSONPack/JSONPackFakeDataView.h"
#include "Tinkerdesk/JSONPack/JSONPackFlattenView.h"
#include "Tinkerdesk/JSONPack/JSONPackLinesView.h"
#include "Tinkerdesk/JSONPack/JSONPackMergeView.h"
#include "Tinkerdesk/JSONPack/JSONPackMockView.h"
#include "Tinkerdesk/JSONPack/JSONPackSchemaView.h"
#include "Tinkerdesk/JSONPack/JSONPackStringifyView.h"
#include "Tinkerdesk/JSONPack/JSONPackValidateView.h"

namespace tinkerdesk {

// Lists the same eight tools as the switch in jsonPackView(); a tool added to one has to be added
// to the other, or the two answers disagree.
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
    // A tool without its screen yet answers nothing, and keeps its placeholder.
    switch (tool) {
    case Tool::jsonFlatten:
        // The state class named here is also part of the registry lookup, so it has to be the
        // class used for this tool elsewhere. The view takes references, which means the registry
        // must outlive it.
        return new JSONPackFlattenView(states.state(tool), jsonPackState<JSONPackFlattenState>(tool, states), parent);
    case Tool::jsonStringify:
        return new JSONPackStringifyView(states.state(tool), jsonPackState<JSONPackStringifyState>(tool, states),
                                         parent);
    case Tool::jsonLines:
        return new JSONPackLinesView(states.state(tool), jsonPackState<JSONPackLinesState>(tool, states), parent);
    case Tool::jsonMerge:
        return new JSONPackMergeView(states.state(tool), jsonPackState<JSONPackMergeState>(tool, states), parent);
    case Tool::jsonSchemaValidate:
        return new JSONPackValidateView(states.state(tool), jsonPackState<JSONPackValidateState>(tool, states),
                                        parent);
    case Tool::jsonSchema:
        return new JSONPackSchemaView(states.state(tool), jsonPackState<JSONPackSchemaState>(tool, states), parent);
    case Tool::jsonMock:
        return new JSONPackMockView(states.state(tool), jsonPackState<JSONPackMockState>(tool, states), parent);
    case Tool::fakeData:
        // The fake data screen has no input text, so no PackToolState is made.
        return new JSONPackFakeDataView(jsonPackState<JSONPackFakeDataState>(tool, states), parent);
    default: return nullptr;
    }
}

}  // namespace tinkerdesk
