#pragma once
// The Misc pack's screen factory: the router asks it, eighth and last among
// the pack factories, for the screen of the selected tool. It answers for
// the Misc tools whose screens exist and declines every other tool, so the
// router shows the placeholder when nobody answers.
//
// A screen that reads a text gets the tool's PackToolState; a screen with a
// model of its own gets it from the registry's customs, under the tool's
// raw value, a full stop and the model's class name ("timezone.
// MiscTimeZoneState"), made with its initial values on first use and kept
// for as long as the registry lives, so input and options survive leaving
// the tool. Settings come from the settings store the screen is given.

#include <QWidget>

#include "Tinkerdesk/Core/PackStates.h"
#include "TinkerdeskKit/Catalog/Tool.h"

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

// The tool's screen over the registry and the process's settings store,
// owned by the caller; null for a tool outside the Misc pack or whose
// screen is not written yet. GUI thread only.
QWidget* makeMiscPackScreen(Tool tool, PackStates& states, QWidget* parent = nullptr);
// The same over a given settings store (tests keep their own).
QWidget* makeMiscPackScreen(Tool tool, PackStates& states, vantrell::VantrellDefaults& defaults,
                            QWidget* parent = nullptr);

// Whether the tool is one of the eleven Misc tools.
bool isMiscPackTool(Tool tool);

// The tool's model of class Model in the registry, made on first use; an
// object of another class under its key is replaced.
template <std::derived_from<QObject> Model>
Model& miscPackModel(Tool tool, PackStates& states) {
    return states.custom<Model>(tool);
}

}  // namespace tinkerdesk
