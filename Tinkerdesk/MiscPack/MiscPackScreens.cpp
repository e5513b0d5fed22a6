/*
 * Builds the widget for a Misc tool and wires it to data that outlives it. The shorter
 * makeMiscPackScreen adds the process's standard settings store and forwards to the longer one,
 * which picks the view class. Depending on the tool, a view receives the text state from
 * states.state, a model from miscPackModel, or both. Because these live in the registry, a screen
 * can be destroyed and made again without losing its input.
 */
#include "Tinkerdesk/MiscPack/MiscPackScreens.h"

#include "Tinkerdesk/MiscPack/MiscASCIITableView.h"
#include "Tinkerdesk/MiscPack/MiscDataSizeView.h"
#include "Tinkerdesk/MiscPack/MiscDateCalcView.h"
#include "Tinkerdesk/MiscPack/MiscDurationView.h"
#include "Tinkerdesk/MiscPack/MiscGitignoreView.h"
#include "Tinkerdesk/MiscPack/MiscLicenseGenView.h"
#include "Tinkerdesk/MiscPack/MiscNumberWordsView.h"
#include "Tinkerdesk/MiscPack/MiscRandomPickerView.h"
#include "Tinkerdesk/MiscPack/MiscRomanView.h"
#include "Tinkerdesk/MiscPack/MiscSemverState.h"
#include "Tinkerdesk/MiscPack/MiscSemverView.h"
#include "Tinkerdesk/MiscPack/MiscTimeZoneState.h"
#include "Tinkerdesk/MiscPack/MiscTimeZoneView.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {

// Lists the same eleven tools as the factory's switch below. Both have a default case, so the
// compiler is unlikely to point out a new tool missing from either; add it to both by hand.
bool isMiscPackTool(Tool tool) {
    switch (tool) {
    case Tool::timezone:
    case Tool::dateCalc:
    case Tool::duration:
    case Tool::dataSize:
    case Tool::romanNumerals:
    case Tool::numberWords:
    case Tool::semver:
    case Tool::randomPicker:
    case Tool::asciiTable:
    case Tool::gitignore:
    case Tool::licenseGen: return true;
    default: return false;
    }
}

QWidget* makeMiscPackScreen(Tool tool, PackStates& states, QWidget* parent) {
    return makeMiscPackScreen(tool, states, vantrell::VantrellDefaults::standard(), parent);
}

// The views are handed the registry's state, the models and the settings store from outside, so
// states and defaults should outlive the returned widget. With a null parent, deleting the widget
// is up to the caller.
QWidget* makeMiscPackScreen(Tool tool, PackStates& states, vantrell::VantrellDefaults& defaults, QWidget* parent) {
    // One case per tool whose screen exists; a tool without one answers
    // nothing and keeps its placeholder.
    switch (tool) {
    case Tool::timezone:
        return new MiscTimeZoneView(states.state(tool), miscPackModel<MiscTimeZoneState>(tool, states), defaults, {},
                                    parent);
    case Tool::semver:
        return new MiscSemverView(states.state(tool), miscPackModel<MiscSemverState>(tool, states), defaults, parent);
    case Tool::randomPicker:
        return new MiscRandomPickerView(states.state(tool), miscPackModel<MiscRandomState>(tool, states), defaults,
                                        nullptr, parent);
    case Tool::dateCalc:
        return new MiscDateCalcView(states.state(tool), miscPackModel<MiscDateCalcState>(tool, states), defaults, {},
                                    parent);
    case Tool::duration: return new MiscDurationView(states.state(tool), defaults, parent);
    case Tool::dataSize: return new MiscDataSizeView(states.state(tool), defaults, parent);
    // The one screen made without the settings store.
    case Tool::romanNumerals: return new MiscRomanView(states.state(tool), parent);
    case Tool::numberWords: return new MiscNumberWordsView(states.state(tool), defaults, parent);
    // This tool and the two after it work from their model alone and get no PackToolState.
    case Tool::asciiTable:
        return new MiscASCIITableView(miscPackModel<MiscASCIIState>(tool, states), defaults, parent);
    case Tool::gitignore:
        return new MiscGitignoreView(miscPackModel<MiscGitignoreState>(tool, states), defaults, parent);
    case Tool::licenseGen:
        return new MiscLicenseGenView(miscPackModel<MiscLicenseState>(tool, states), defaults, parent);
    default: return nullptr;
    }
}

}  // namespace tinkerdesk
