#pragma once
// What running a command-bar row does, by its kind: a tool is selected in
// the window (or, with Alt, opened in a new independent window), an action
// runs its effect, a recipe or a clipboard transform runs on the clipboard
// text, a script is run or opened, and the data match opens its tool with
// the matched text. The window's own effects come in as functions, so the
// effects are driven through fakes in tests.

#include <QString>

#include <functional>
#include <optional>
#include <string>

#include "Tinkerdesk/CommandBar/CommandBarItem.h"
#include "Tinkerdesk/CommandBar/CommandBarServices.h"

namespace tinkerdesk {

class ToolNavigator;

struct CommandBarWindowActions {
    std::function<void(Tool)> selectTool;
    // A new main window of its own model, showing the tool.
    std::function<void(Tool)> openInNewWindow;
    std::function<void()> openMainWindow;
    std::function<void()> navigateHome;
    // Shows the tool with the text as its input, the text inspected for the
    // tool's options.
    std::function<void(Tool, const QString&)> openWithInput;
    std::function<void()> openFile;
    std::function<void()> saveFile;
    // Any action that is not one of the bar's own: a pinned history entry's.
    std::function<void(const std::string&)> historyAction;
    // Hands the clipboard's text (none when it holds none) to the function,
    // at once or, when another program's text is still on its way, once it
    // has arrived.
    std::function<void(std::function<void(std::optional<QString>)>)> readClipboard;
    // Runs the function on the next turn of the event loop.
    std::function<void(std::function<void()>)> nextTurn;

    // The application's effects through the shared model's navigation (which
    // outlives every window), with the window's selection and new-window
    // routines.
    static CommandBarWindowActions standard(ToolNavigator& navigator, std::function<void(Tool)> selectTool,
                                            std::function<void(Tool)> openInNewWindow);
};

// Runs the row. The bar has closed before this is called.
void runCommandBarItem(const CommandBarItem& item, CommandBarModifiers modifiers,
                       const CommandBarWindowActions& window, const CommandBarServices& services);

}  // namespace tinkerdesk
