#pragma once
// Small widget pieces the JSON pack screens share: the screen frame with
// its standard margins, the toolbar pop-up pickers, and the Generate button
// with its Ctrl+R shortcut, and the wiring of the live helper.

#include <QString>

#include <functional>
#include <utility>
#include <vector>

#include "Tinkerdesk/Chrome/ModeTabs.h"

#include "Tinkerdesk/JSONPack/JSONPackChrome.h"
#include "Tinkerdesk/JSONPack/JSONPackScreenSupport.h"
#include "Tinkerdesk/PackStates.h"
#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Text/SyntaxHighlighter.h"

class QComboBox;
class QPushButton;
class QWidget;

namespace tinkerdesk {

class InputPane;
class JSONPackOptionsMenu;
class WorkingLabel;
class OutputPane;
class ToolScreen;
struct TextBinding;

namespace JSONPackScreenParts {

// The tool screen filling the view.
ToolScreen* makeScreen(QWidget* view);
// A toolbar pop-up at its natural size, with its title as accessible name.
QComboBox* makePicker(const QString& title, const QString& help);
// "Generate" with the refresh symbol, answering Ctrl+R anywhere in view.
QPushButton* makeGenerateButton(const QString& title, const QString& help, QWidget* view);
// Selects index in the picker unless it is selected already.
void select(QComboBox* picker, int index);

// The direction tabs of a state with modes: one per mode, titled with its
// raw value, bound to the state's mode.
template <class State>
ModeTabs* makeModeTabs(State& state, const QString& accessibleName) {
    using Mode = typename State::Mode;
    std::vector<std::pair<Mode, QString>> modes;
    for (Mode mode : State::allModes) modes.emplace_back(mode, JSONPackScreenSupport::qt(rawValue(mode)));
    auto* tabs = new ModeTabs(std::move(modes), ModeBinding<Mode>{[&state] { return state.mode(); },
                                                                  [&state](const Mode& mode) { state.setMode(mode); }});
    tabs->setAccessibleName(accessibleName);
    return tabs;
}

// The toolbar's live state: the working label while a run is under way,
// and the options menu's changed count and items read again.
void showToolbarState(WorkingLabel* workingLabel, bool working, JSONPackOptionsMenu* options, int changed);

// The tool's main and second texts as an input pane edits them.
TextBinding mainText(PackToolState& io);
TextBinding secondaryText(PackToolState& io);
// An input pane of the screen of tool.
InputPane* makeInputPane(const QString& title, TextBinding text, const QString& accessibleLabel,
                         SyntaxLanguage language, Tool tool);
// The primary output pane of the screen of tool.
OutputPane* makeOutputPane(const QString& title, const QString& accessibleLabel, SyntaxLanguage language, Tool tool);

// Makes the view's live helper follow the tool's texts and the view's own
// state, and the view refresh when the state or the working flag changes.
template <class View, class State>
void followLive(typename View::Live* live, View* view, PackToolState& io, State& state) {
    live->follow(&io, &PackToolState::changed);
    live->follow(&state, &State::changed);
    QObject::connect(live, &LiveComputeBase::workingChanged, view, &View::refresh);
    QObject::connect(&state, &State::changed, view, &View::refresh);
}

// The view's live helper, following as above; apply (a member of the state)
// stores the result.
template <class View, class State, class Snapshot, class Bytes, class Compute, class Apply>
typename View::Live* makeLive(View* view, PackToolState& io, State& state, Snapshot snapshot, Bytes bytes,
                              Compute compute, Apply apply) {
    auto* live = new typename View::Live(
        std::move(snapshot), std::move(bytes), std::move(compute),
        [&state, apply](typename State::Output output) { std::invoke(apply, state, std::move(output)); }, view);
    followLive(live, view, io, state);
    return live;
}

// The live helper of a view over one text: the snapshot takes the tool's
// input through the state and the run's size is the text's UTF-8 size.
template <class View, class State, class Compute, class Apply>
typename View::Live* makeTextLive(View* view, PackToolState& io, State& state, Compute compute, Apply apply) {
    return makeLive(
        view, io, state, [&io, &state] { return state.inputs({io.inputRevision(), io.input()}); },
        [](const typename State::Inputs& inputs) { return JSONPackLive::bytes(inputs.text.text); }, std::move(compute),
        apply);
}

// The live helper of a view over the tool's two texts: the snapshot takes
// both through the state; bytes measures a snapshot.
template <class View, class State, class Bytes, class Compute, class Apply>
typename View::Live* makeTwoTextLive(View* view, PackToolState& io, State& state, Bytes bytes, Compute compute,
                                     Apply apply) {
    return makeLive(
        view, io, state,
        [&io, &state] {
            return state.inputs({io.inputRevision(), io.input()}, {io.secondaryRevision(), io.secondary()});
        },
        std::move(bytes), std::move(compute), apply);
}

}  // namespace JSONPackScreenParts

}  // namespace tinkerdesk
