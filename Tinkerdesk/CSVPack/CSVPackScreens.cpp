/*
 * Maps a tool to a new screen widget built over state kept in PackStates. One switch tells whether
 * a tool has a screen here, the other builds it. Building looks up the pack's state object by tool
 * and state class, then hands it to the view together with the tool's general state. No widget is
 * kept here, so a second call for the same tool makes a second widget over the same stored state.
 */
#include "Tinkerdesk/CSVPack/CSVPackScreens.h"

#include "Tinkerdesk/CSVPack/CSVColumnsToolState.h"
#include "Tinkerdesk/CSVPack/CSVColumnsToolView.h"
#include "Tinkerdesk/CSVPack/CSVDedupeToolState.h"
#include "Tinkerdesk/CSVPack/CSVDedupeToolView.h"
#include "Tinkerdesk/CSVPack/CSVMergeToolState.h"
#include "Tinkerdesk/CSVPack/CSVMergeToolView.h"
#include "Tinkerdesk/CSVPack/CSVPivotToolState.h"
#include "Tinkerdesk/CSVPack/CSVPivotToolView.h"
#include "Tinkerdesk/CSVPack/CSVSortFilterToolState.h"
#include "Tinkerdesk/CSVPack/CSVSortFilterToolView.h"
#include "Tinkerdesk/CSVPack/CSVSplitToolState.h"
#include "Tinkerdesk/CSVPack/CSVSplitToolView.h"
#include "Tinkerdesk/CSVPack/CSVStatsToolState.h"
#include "Tinkerdesk/CSVPack/CSVStatsToolView.h"
#include "Tinkerdesk/CSVPack/CSVToSQLToolState.h"
#include "Tinkerdesk/CSVPack/CSVToSQLToolView.h"
#include "Tinkerdesk/CSVPack/CSVValidateToolState.h"
#include "Tinkerdesk/CSVPack/CSVValidateToolView.h"

namespace tinkerdesk {

// Must list the same tools as csvPackView: the default branches mean a tool added to only one
// switch still compiles, and the two answers then disagree.
bool isCSVPackScreenTool(Tool tool) {
    switch (tool) {
    case Tool::csvColumns:
    case Tool::csvDedupe:
    case Tool::csvMerge:
    case Tool::csvSplit:
    case Tool::csvStats:
    case Tool::csvToSQL:
    case Tool::csvPivot:
    case Tool::csvSortFilter:
    case Tool::csvValidate: return true;
    default: return false;
    }
}

QWidget* csvPackView(Tool tool, PackStates& states, QWidget* parent) {
    // A CSV tool without its screen yet answers nothing and keeps its
    // placeholder; nothing is added to the registry for it.
    switch (tool) {
    // The braces give the reference its own scope; without them the later case labels would jump
    // past its initialisation, which C++ rejects.
    case Tool::csvColumns: {
        auto& state = states.custom<CSVColumnsToolState>(tool);
        return new CSVColumnsToolView(states.state(tool), state, state.doc(), parent);
    }
    case Tool::csvDedupe: {
        auto& state = states.custom<CSVDedupeToolState>(tool);
        return new CSVDedupeToolView(states.state(tool), state, state.doc(), parent);
    }
    // The one view built without a document argument.
    case Tool::csvMerge: return new CSVMergeToolView(states.state(tool), states.custom<CSVMergeToolState>(tool), parent);
    // Both custom calls name the same tool and state class, so the document comes from the very
    // state passed beside it, whichever argument is evaluated first.
    case Tool::csvSplit: return new CSVSplitToolView(states.state(tool), states.custom<CSVSplitToolState>(tool), states.custom<CSVSplitToolState>(tool).doc(), parent);
    case Tool::csvStats: {
        auto& state = states.custom<CSVStatsToolState>(tool);
        return new CSVStatsToolView(states.state(tool), state, state.doc(), parent);
    }
    case Tool::csvToSQL: {
        auto& state = states.custom<CSVToSQLToolState>(tool);
        return new CSVToSQLToolView(states.state(tool), state, state.doc(), parent);
    }
    case Tool::csvValidate: {
        auto& state = states.custom<CSVValidateToolState>(tool);
        return new CSVValidateToolView(states.state(tool), state, state.doc(), parent);
    }
    case Tool::csvPivot: { auto& state = states.custom<CSVPivotToolState>(tool); return new CSVPivotToolView(states.state(tool), state, state.doc(), parent); }
    case Tool::csvSortFilter: { auto& state = states.custom<CSVSortFilterToolState>(tool); return new CSVSortFilterToolView(states.state(tool), state, state.doc(), parent); }
    default: return nullptr;
    }
}

}  // namespace tinkerdesk
