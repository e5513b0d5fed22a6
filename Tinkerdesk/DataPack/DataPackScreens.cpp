/*
 * Finds the tool in the converter's list and, if it is there, builds a view over the pack state
 * and model that PackStates holds for it.
 */
#include "Tinkerdesk/DataPack/DataPackScreens.h"

#include <algorithm>

#include "Tinkerdesk/DataPack/DataPackConverterView.h"
#include "Tinkerdesk/DataPack/DataPackModel.h"
#include "TinkerdeskKit/DataPack/DataPackConverter.h"

namespace tinkerdesk {

bool isDataPackTool(Tool tool) {
    return std::find(DataPackConverter::tools.begin(), DataPackConverter::tools.end(), tool) !=
           DataPackConverter::tools.end();
}

QWidget* makeDataPackScreen(Tool tool, PackStates& states, QWidget* parent) {
    // Declines before the lookups, so PackStates is not asked about other tools.
    if (!isDataPackTool(tool)) return nullptr;
    PackToolState& pack = states.state(tool);
    DataPackModel& model = states.custom<DataPackModel>(tool);
    return new DataPackConverterView(tool, pack, model, parent);
}

}  // namespace tinkerdesk
