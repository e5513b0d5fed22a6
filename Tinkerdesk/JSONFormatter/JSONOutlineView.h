#pragma once
// The JSON tree browser's outline: a tree view of three columns (Key, Value,
// Type) over a JSONOutlineItemModel, and the coordinator through which the
// JSONTreeModel drives it. The coordinator applies the item model's reload
// and reveal plans (expansion kept by index path across document
// generations, the default two levels for a new document, the zoom root as
// the top level), reports the user's selection to the tree model, and
// performs the outline's commands and context-menu actions.
//
// The view catches its keys itself (Ctrl+B zoom in, Ctrl+Z zoom out, Ctrl+F
// find, Ctrl+Y or Space preview a value, Ctrl+C copy it) and hands each as a
// Command to its onCommand callback; a command that cannot act answers false
// and the key goes on to the default handling (so Ctrl+Z with nothing to zoom
// out of reaches the window's Undo). GUI thread only.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTreeView>

#include <functional>
#include <optional>

#include "Tinkerdesk/JSONFormatter/JSONOutlineCommands.h"
#include "Tinkerdesk/JSONFormatter/JSONOutlineItemModel.h"
#include "Tinkerdesk/JSONFormatter/JSONTreeModel.h"

class QMenu;

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class JSONOutlineCoordinator;

class JSONOutlineView final : public QTreeView {
    Q_OBJECT

public:
    enum class Command { zoomIn, zoomOut, find, copyValue, quickLook };
    using CommandHandler = std::function<bool(Command)>;

    static constexpr int rowHeight = 20;
    static constexpr int indentationPerLevel = 16;
    static constexpr int columnSpacing = 8;

    // Builds the outline over its own item model and coordinator for model,
    // registers the coordinator as the model's driver and reloads once. The
    // notation of copied paths is read from defaults each time it is needed.
    JSONOutlineView(JSONTreeModel& model, vantrell::VantrellDefaults& defaults, QWidget* parent = nullptr);
    // The same over the standard settings.
    explicit JSONOutlineView(JSONTreeModel& model, QWidget* parent = nullptr);
    ~JSONOutlineView() override;

    JSONOutlineItemModel* itemModel() const { return items_; }
    JSONOutlineCoordinator* coordinator() const { return coordinator_; }
    // The context menu; its items are built each time it opens.
    QMenu* contextMenu() const { return menu_; }

    // Receives the commands the view's keys give; answers whether one was
    // handled. Set by the coordinator when the view is built.
    const CommandHandler& onCommand() const { return onCommand_; }
    void setOnCommand(CommandHandler handler) { onCommand_ = std::move(handler); }

    // The command a key with these modifiers gives as a shortcut: exactly
    // Ctrl (no Shift, Alt, Meta or keypad) with B, Z, F or Y.
    static std::optional<Command> shortcutCommand(int key, Qt::KeyboardModifiers modifiers);

    // The row of the node shown at path (the Key column), invalid when it is
    // not on screen below the zoom root.
    QModelIndex rowIndex(const JSONIndexPath& path) const { return items_->index(path); }
    // The selected row (Key column), invalid when nothing is selected.
    QModelIndex selectedRow() const;

    // Fills the context menu for the row at a viewport position (empty
    // outside the rows) without showing it.
    void buildContextMenu(const QPoint& viewportPosition);

signals:
    // A copy from the outline gave a note ("Copied value", "Copied key",
    // "Copied path") for the pane to show.
    void noted(const QString& note);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void build();
    void fitValueColumn();

    JSONOutlineItemModel* items_;
    JSONOutlineCoordinator* coordinator_;
    QMenu* menu_;
    CommandHandler onCommand_;
    // The key a shortcut override already sent as a command, and whether it
    // was handled, so its key press neither repeats nor loses it.
    struct TriedKey {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool handled;
    };
    std::optional<TriedKey> triedKey_;
};

// The outline's data side: applies the item model's plans to the view, keeps
// the tree model informed of the selection, and performs commands, context
// menu actions and the value popover. The tree model holds it weakly as its
// driver; it holds the view weakly.
class JSONOutlineCoordinator final : public QObject, public JSONOutlineDriver {
    Q_OBJECT

public:
    JSONOutlineCoordinator(JSONTreeModel& model, JSONOutlineItemModel& items, vantrell::VantrellDefaults& defaults,
                           QObject* parent = nullptr);
    ~JSONOutlineCoordinator() override;

    JSONTreeModel* model() const { return model_; }
    JSONOutlineView* outline() const { return outline_; }
    // Serves view; registers with the model as its driver.
    void attach(JSONOutlineView* view);
    // True only while reload() runs.
    bool reloading() const { return reloading_; }

    // --- JSONOutlineDriver

    void reload() override;
    void refreshVisibleRows() override;
    void reveal(const JSONIndexPath& path) override;
    void expandAll() override;
    void collapseAll() override;
    void focusOutline() override;

    // Walks to path below the zoom root, expanding every node on the way but
    // the last, and selects its row alone (scrolling it into view when
    // asked). Paths at or outside the zoom root select nothing.
    void select(const JSONIndexPath& path, bool scroll);

    // A double click on a container's row toggles that row alone.
    void doubleClicked(const QModelIndex& index);

    // --- Commands

    // Performs a command from the outline's keys; false when it could not act.
    bool handle(JSONOutlineView::Command command);

    // Fills menu for the row at index (empty when the index is no row).
    void buildMenu(QMenu& menu, const QModelIndex& index);

    // The context menu's actions, on the clicked row rather than the
    // selection.
    void quickLook(const JSONIndexPath& path);
    void copyValue(const JSONIndexPath& path);
    void copyKey(const JSONIndexPath& path);
    void copyPath(const JSONIndexPath& path);
    void zoomIn(const JSONIndexPath& path);
    void expandChildren(const JSONIndexPath& path);
    void collapseChildren(const JSONIndexPath& path);

    // Opens the value popover beside the Value cell of the row at path, or
    // closes the one that is shown (whichever row it was opened for).
    void togglePreview(const JSONIndexPath& path);
    // The popover shown last, until it closes (a closed popover is deleted,
    // so the next request opens a new one).
    ValuePreviewPopover* previewPopover() const { return previewPopover_; }

signals:
    void noted(const QString& note);

private:
    void onSelectionChanged();
    void applyReveal(const JSONOutlineItemModel::RevealPlan& plan, bool scroll);
    // Records every container row below root (the top for an invalid one)
    // as expanded, after the view opened them all at once.
    void noteExpandedBelow(const QModelIndex& root);
    // A collapse that hid the selected row moves the selection to the
    // collapsed row that hides it, so the selection is always a row the user
    // sees (and the one copies, zooms and previews act on).
    void keepSelectionVisible();
    JSONPathNotation notation() const;
    void note(const QString& text);

    QPointer<JSONTreeModel> model_;
    JSONOutlineItemModel* items_;
    vantrell::VantrellDefaults* defaults_;
    QPointer<JSONOutlineView> outline_;
    bool reloading_ = false;
    QPointer<ValuePreviewPopover> previewPopover_;
};

}  // namespace tinkerdesk
