#pragma once
// The editor's menu-bar commands: opening a file into the focused editor or
// into the tools, reopening recent files, saving the editor text or handing
// it to another application, the editor font size, and soft wrap and line
// numbers. They act on the focused editor, else on the editors of the front
// window. The items follow the shared model (whose selected tool decides
// whether "Open…" and "Save…" carry their shortcuts) and the editor
// settings (the size decides which zoom items are enabled, the recent files
// fill "Open Recent").

#include <QObject>
#include <QMenu>
#include <QPointer>

#include <unordered_set>

#include "Tinkerdesk/Core/ModelServices.h"
#include "TinkerdeskKit/Catalog/Tool.h"

class QAction;
class QMenu;

namespace tinkerdesk {

class AppModel;
class EditorSettings;

class EditorCommands final : public QObject {
    Q_OBJECT

public:
    // While one of these tools is selected, "Open…" has no shortcut (their
    // screens use Ctrl+O themselves).
    static const std::unordered_set<Tool>& openShortcutExclusions();
    // The same for "Save…" and Ctrl+S.
    static const std::unordered_set<Tool>& saveShortcutExclusions();

    // The items are made at once and parented to parent; place them with
    // addFileItems and addViewItems.
    EditorCommands(AppModel& model, EditorSettings& editor, QObject* parent = nullptr);

    // "Open…" and "Open Recent" before `before` (appended when nullptr), then
    // "Save…" and "Open in Default App" before `saveBefore`.
    void addFileItems(QMenu* file, QAction* before, QAction* saveBefore);
    // A separator, "Bigger", "Smaller", "Actual Size", a separator, "Toggle
    // Line Wrap", "Toggle Line Numbers", a separator, appended.
    void addViewItems(QMenu* view);

    QAction* openAction() const { return open_; }
    QMenu* recentMenu() const { return recent_; }
    QAction* saveAction() const { return save_; }
    QAction* openInDefaultAppAction() const { return openInDefaultApp_; }
    QAction* biggerAction() const { return bigger_; }
    QAction* smallerAction() const { return smaller_; }
    QAction* actualSizeAction() const { return actualSize_; }
    QAction* toggleWrapAction() const { return toggleWrap_; }
    QAction* toggleLineNumbersAction() const { return toggleLineNumbers_; }

    // "Toggle Line Wrap": the focused editor alone; else every editor of the
    // front window that shares the first one's state switches, so all end
    // alike; each switched pane keeps its choice. Beeps without an editor.
    static void toggleLineWrap();
    // The same for line numbers.
    static void toggleLineNumbers();

public slots:
    // Shortcuts and enabled states from the model and the settings.
    void refresh();
    // "Open Recent" from the settings' list.
    void refreshRecentFiles();

private:
    WeakAppModel model_;
    QPointer<EditorSettings> editor_;
    QAction* open_ = nullptr;
    QPointer<QMenu> recent_;
    QAction* save_ = nullptr;
    QAction* openInDefaultApp_ = nullptr;
    QAction* bigger_ = nullptr;
    QAction* smaller_ = nullptr;
    QAction* actualSize_ = nullptr;
    QAction* toggleWrap_ = nullptr;
    QAction* toggleLineNumbers_ = nullptr;
};

}  // namespace tinkerdesk
