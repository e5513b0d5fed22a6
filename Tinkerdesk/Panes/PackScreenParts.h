#pragma once
// Small widget pieces the pack screens share: the screen frame with its
// standard margins, the toolbar pop-up pickers and direction tabs, the
// Generate button with its Ctrl+R shortcut, the swap button, and the input
// and output panes over the tool's texts.

#include <QFont>
#include <QKeySequence>
#include <QString>

#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Text/SyntaxHighlighter.h"

class QComboBox;
class QPushButton;
class QShortcut;
class QWidget;

namespace tinkerdesk {

class ChromeButton;
class InputPane;
class PackOptionsMenu;
class WorkingLabel;
class OutputPane;
class ToolScreen;
struct TextBinding;

namespace PackScreenParts {

// The UTF-8 text as a QString.
QString qt(std::string_view text);

// The tool screen filling the view.
ToolScreen* makeScreen(QWidget* view);
// A toolbar pop-up at its natural size, with its title as accessible name.
QComboBox* makePicker(const QString& title, const QString& help, QWidget* parent = nullptr);
// Gives a picker of its own look the width of its items, as Qt's
// AdjustToContents does, without making its pop-up list before it is opened;
// with a font, the picker takes it first, before it is measured or shown
// (Qt's handler of a font's change would build the list only to hand it on).
void followItemWidths(QComboBox* picker, const std::optional<QFont>& firstFont = std::nullopt);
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
    for (Mode mode : State::allModes) modes.emplace_back(mode, qt(rawValue(mode)));
    auto* tabs = new ModeTabs(std::move(modes), ModeBinding<Mode>{[&state] { return state.mode(); },
                                                                  [&state](const Mode& mode) { state.setMode(mode); }});
    tabs->setAccessibleName(accessibleName);
    return tabs;
}

// The toolbar's live state: the working label while a run is under way,
// and the options menu's changed count and items read again.
void showToolbarState(WorkingLabel* workingLabel, bool working, PackOptionsMenu* options, int changed);

// The tool's main and second texts as an input pane edits them.
TextBinding mainText(PackToolState& io);
TextBinding secondaryText(PackToolState& io);
// An input pane of the screen of tool.
InputPane* makeInputPane(const QString& title, TextBinding text, const QString& accessibleLabel,
                         SyntaxLanguage language, Tool tool);
// The primary output pane of the screen of tool.
OutputPane* makeOutputPane(const QString& title, const QString& accessibleLabel, SyntaxLanguage language, Tool tool);

}  // namespace PackScreenParts

// "Swap": uses the output as the input and converts the other way.
ChromeButton* makePackSwapButton(std::function<void()> action, QWidget* parent = nullptr);

// Ctrl+R on the screen (and everything inside it) runs the generator again:
// "Generate" of the seeded screens. The screen owns the shortcut.
QShortcut* makePackGenerateShortcut(QWidget* screen, std::function<void()> action);
inline const QKeySequence generateKeys{Qt::CTRL | Qt::Key_R};

}  // namespace tinkerdesk
