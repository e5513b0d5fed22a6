#pragma once
// What a window hands every screen it shows. The tools' registrations build
// their screens from it, beneath the shell that fills it in.

#include <QString>

#include <functional>

#include "Tinkerdesk/WindowScope.h"
#include "TinkerdeskKit/Catalog/Tool.h"

namespace tinkerdesk {

class AppModel;
class WindowRoute;

// What a window hands every screen it shows: the model holding the window's
// tool states, the action that selects a tool in this window, the window's
// title suffix and its route (whose home focus token the home grid follows).
struct ToolScreenContext {
    AppModel* states = nullptr;
    SelectToolAction selectTool = SelectToolAction::sharedNavigation();
    QString windowTitleSuffix;
    const WindowRoute* route = nullptr;
    // The shared model (layout, clipboard, key window) when it is not
    // `states`, and the window's requests the home grid makes.
    AppModel* shared = nullptr;
    std::function<void(Tool)> openInNewWindow;
    std::function<void()> manageTools;
};

}  // namespace tinkerdesk
