#pragma once
// Showing and opening tools, for a screen or controller that asks for a tool
// without seeing the model behind it. The application model implements it;
// its requests reach the key main window.

#include <QString>

#include <functional>

#include "TinkerdeskKit/Catalog/Tool.h"

namespace tinkerdesk {

class ToolNavigator {
public:
    // Selects the tool and publishes a new request for it.
    virtual void navigate(Tool tool) = 0;
    // The same for the home grid.
    virtual void navigateHome() = 0;
    // Raises a main window, opening one when none is on screen.
    virtual void bringMainWindowToFront() = 0;
    // Opens one more main window (nothing until the window shell says how).
    virtual void openNewMainWindow() = 0;
    // Shows the tool in the key main window and puts the text into it; with
    // detect, the text is inspected to choose the tool's options.
    virtual void open(Tool tool, const QString& input, bool detect) = 0;
    // Finds the tool for the text and opens it, or runs onNothing.
    virtual void detectAndOpen(const QString& text, std::function<void()> onNothing) = 0;

protected:
    ~ToolNavigator() = default;
};

}  // namespace tinkerdesk
