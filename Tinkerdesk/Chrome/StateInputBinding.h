#pragma once
// The binding a screen with its own state class gives its input pane: the
// state's input, read with input() and written with setInput()
// (PackScreenParts::mainText is the same for a pack tool's state).

#include <QString>

#include "Tinkerdesk/Chrome/ToolScreen.h"

namespace tinkerdesk {

// state outlives the pane (screens hold their state by reference).
template <class State>
TextBinding stateInputBinding(State& state) {
    return TextBinding{[&state] { return state.input(); }, [&state](const QString& text) { state.setInput(text); }};
}

}  // namespace tinkerdesk
