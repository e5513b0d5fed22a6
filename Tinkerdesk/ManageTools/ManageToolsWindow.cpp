/*
 * Keeps at most one window of its kind at a time, built on request and presented again while it
 * exists.
 */
#include "Tinkerdesk/ManageTools/ManageToolsView.h"

#include <QPointer>

#include "Tinkerdesk/Core/AppServices.h"
#include "Tinkerdesk/Core/SidebarLayoutStore.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellWindows.h"

namespace tinkerdesk {

namespace {
QPointer<QWidget>& openWindow() {
    // QPointer becomes null when the window is destroyed, as WA_DeleteOnClose makes happen on
    // closing, so the next request builds a new one.
    static QPointer<QWidget> window;
    return window;
}
}  // namespace

QWidget* showManageTools() {
    QPointer<QWidget>& window = openWindow();
    if (!window) {
        window = makeManageToolsWindow(appService<SidebarLayoutStore>());
        window->setAttribute(Qt::WA_DeleteOnClose);
        vantrell::vantrellThemed(window);
        vantrell::centerOnScreen(window);
    }
    vantrell::presentWindow(window);
    return window;
}

QWidget* manageToolsWindow() { return openWindow().data(); }

}  // namespace tinkerdesk
