#include "Tinkerdesk/CSVPack/CSVPackScreens.h"

#include "Tinkerdesk/CSVPack/CSVStatsToolState.h"
#include "Tinkerdesk/CSVPack/CSVStatsToolView.h"

namespace tinkerdesk {

bool isCSVPackScreenTool(Tool tool) {
    switch (tool) {
    case Tool::csvStats: return true;
    default: return false;
    }
}

QWidget* csvPackView(Tool tool, PackStates& states, QWidget* parent) {
    // A CSV tool without its screen yet answers nothing and keeps its
    // placeholder; nothing is added to the registry for it.
    switch (tool) {
    case Tool::csvStats: {
        auto& state = states.custom<CSVStatsToolState>(tool);
        return new CSVStatsToolView(states.state(tool), state, state.doc(), parent);
    }
    default: return nullptr;
    }
}

}  // namespace tinkerdesk
