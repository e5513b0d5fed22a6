#pragma once
// The JSON pack's screen factory: the router asks it, third among the pack
// factories, for the screen of the selected tool. It answers for the eight
// JSON pack tools whose screens exist and declines every other tool, so the
// router asks on (and shows the placeholder when nobody answers).
//
// Each screen gets the tool's PackToolState (not the fake data screen, which
// has no input) and the tool's own state object, both kept in the model's
// PackStates for as long as the model lives, so a tool keeps its options and
// last result however often the user leaves it. The state sits under the
// key "<raw value>.<state class>", the key the model uses too when it opens
// the stringify tool for a detected clipboard text.

#include <QWidget>

#include "Tinkerdesk/Core/PackStates.h"
#include "TinkerdeskKit/Catalog/Tool.h"

namespace tinkerdesk {

// The tool's screen over the registry, owned by the caller; null for a tool
// that is not a JSON pack tool with a screen. GUI thread only.
QWidget* jsonPackView(Tool tool, PackStates& states, QWidget* parent = nullptr);

// Whether the tool is one of the eight the factory is for.
bool isJSONPackScreenTool(Tool tool);

// The tool's state object of class State in the registry, made with its
// defaults on first use; an object of another class under its key is
// replaced.
template <std::derived_from<QObject> State>
State& jsonPackState(Tool tool, PackStates& states) {
    return states.custom<State>(tool);
}

}  // namespace tinkerdesk
