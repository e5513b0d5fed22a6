/*
 * Carries out the outline's commands, fills the context menu for a clicked row, and opens or
 * closes the value popover. Key commands enter through handle, which works on the current
 * selection and returns whether it acted; menu actions carry the clicked row's path to the methods
 * that take one. Both routes end in the tree model for copying and zooming, and in togglePreview
 * for previews. Paths are turned into model indexes only when a row is needed, because indexes and
 * nodes do not outlive a reset.
 */
#include "Tinkerdesk/JSONFormatter/JSONOutlineCommands.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include <memory>

#include "Tinkerdesk/JSONFormatter/JSONOutlineView.h"
#include "TinkerdeskKit/JSON/JSONTree.h"
#include "TinkerdeskKit/Preview/ValuePreviewer.h"

namespace tinkerdesk {

// --- Coordinator commands

bool JSONOutlineCoordinator::handle(JSONOutlineView::Command command) {
    if (!model_) return false;
    using Command = JSONOutlineView::Command;
    switch (command) {
    case Command::zoomIn: {
        const std::optional<JSONIndexPath>& selected = model_->selectedPath();
        if (!selected || !model_->root()) return false;
        const std::optional<JSONValue> value = model_->root()->value(*selected);
        if (!value || !value->isContainer()) return false;
        model_->zoomInto(*selected);
        return true;
    }
    case Command::zoomOut:
        if (model_->zoomPath().empty()) return false;
        model_->zoomOut();
        return true;
    case Command::find:
        model_->requestFindFocus();
        return true;
    case Command::copyValue: {
        // The path is copied out of the model, so it stays the same through the call even if the
        // selection changes meanwhile.
        const std::optional<JSONIndexPath> selected = model_->selectedPath();
        if (!selected) return false;
        note(model_->copy(JSONTreeCopyKind::value, *selected, notation()));
        return true;
    }
    case Command::quickLook: {
        if (!outline_) return false;
        // The row comes from the view rather than from the model's selectedPath, so the preview
        // belongs to a row the outline has. With no row selected, path returns nullopt and the
        // command is refused.
        const std::optional<JSONIndexPath> selected = items_->path(outline_->selectedRow());
        if (!selected) return false;
        const JSONTreeNode* node = items_->node(outline_->selectedRow());
        if (!node || node->value().isContainer()) return false;
        togglePreview(*selected);
        return true;
    }
    }
    return false;
}

void JSONOutlineCoordinator::buildMenu(QMenu& menu, const QModelIndex& index) {
    // Clearing comes before the checks, so a reused menu ends up empty, not stale, when the click
    // hit no row.
    menu.clear();
    if (!outline_ || !index.isValid()) return;
    const JSONTreeNode* node = items_->node(index);
    if (!node) return;
    // The path is copied because the node can be freed by a reload while the menu is open; the
    // actions below capture this copy and not the node.
    const JSONIndexPath path = node->path();
    const bool scalar = !node->value().isContainer();
    // Scalars and an empty {} or [] both have no children, so zooming, expanding and collapsing
    // are disabled for them.
    const bool hasChildren = node->childCount() > 0;
    QPointer<JSONOutlineCoordinator> self(this);
    const auto add = [&](const QString& title, void (JSONOutlineCoordinator::*action)(const JSONIndexPath&),
                         std::optional<QKeySequence> shortcut, bool enabled) {
        QAction* item = menu.addAction(title);
        // The data has the same form as the item model's pathRole: the first child of the third
        // top-level row is [2, 0].
        item->setData(QVariant::fromValue(QList<qint64>(path.begin(), path.end())));
        item->setEnabled(enabled);
        if (shortcut) {
            // Shown only: the keys themselves reach the outline as commands.
            item->setShortcut(*shortcut);
            item->setShortcutContext(Qt::WidgetShortcut);
        }
        connect(item, &QAction::triggered, this, [self, action, path] {
            if (self) (self.data()->*action)(path);
        });
    };
    if (scalar) {
        add(ValuePreviewText::menuTitle, &JSONOutlineCoordinator::quickLook, QKeySequence(Qt::CTRL | Qt::Key_Y), true);
        menu.addSeparator();
    }
    add(QStringLiteral("Copy Value"), &JSONOutlineCoordinator::copyValue, std::nullopt, true);
    add(QStringLiteral("Copy Key"), &JSONOutlineCoordinator::copyKey, std::nullopt, true);
    add(QStringLiteral("Copy Path"), &JSONOutlineCoordinator::copyPath, std::nullopt, true);
    menu.addSeparator();
    add(QStringLiteral("Zoom In"), &JSONOutlineCoordinator::zoomIn, QKeySequence(Qt::CTRL | Qt::Key_B), hasChildren);
    add(QStringLiteral("Expand All"), &JSONOutlineCoordinator::expandChildren, std::nullopt, hasChildren);
    add(QStringLiteral("Collapse All"), &JSONOutlineCoordinator::collapseChildren, std::nullopt, hasChildren);
}

void JSONOutlineCoordinator::quickLook(const JSONIndexPath& path) {
    if (!outline_) return;
    // The clicked row, not the selection, is previewed: select it first,
    // where it is, without scrolling.
    if (outline_->visualRect(items_->index(path)).isValid()) select(path, false);
    togglePreview(path);
}

void JSONOutlineCoordinator::copyValue(const JSONIndexPath& path) {
    if (model_) note(model_->copy(JSONTreeCopyKind::value, path, notation()));
}

void JSONOutlineCoordinator::copyKey(const JSONIndexPath& path) {
    if (model_) note(model_->copy(JSONTreeCopyKind::key, path, notation()));
}

void JSONOutlineCoordinator::copyPath(const JSONIndexPath& path) {
    if (model_) note(model_->copy(JSONTreeCopyKind::path, path, notation()));
}

void JSONOutlineCoordinator::zoomIn(const JSONIndexPath& path) {
    if (model_) model_->zoomInto(path);
}

void JSONOutlineCoordinator::expandChildren(const JSONIndexPath& path) {
    if (!outline_) return;
    const QModelIndex row = items_->index(path);
    if (!row.isValid()) return;
    // The row itself opens too, with everything below it. Expansion is held both by the view and
    // by the item model's set of expanded paths, hence the second call.
    outline_->expandRecursively(row);
    noteExpandedBelow(row);
}

void JSONOutlineCoordinator::collapseChildren(const JSONIndexPath& path) {
    if (!outline_) return;
    const QModelIndex row = items_->index(path);
    if (!row.isValid()) return;
    // The node itself keeps its state; each child closes with everything
    // below it. Parents close before their descendants, so each visible
    // subtree leaves the view in one step and the rest are hidden rows.
    std::vector<QModelIndex> pending;
    const int count = items_->rowCount(row);
    // Children are pushed last to first because the list is popped from its end: with three rows,
    // 2, 1, 0 go in and row 0 is handled first.
    for (int child = count - 1; child >= 0; --child)
        pending.push_back(items_->index(child, JSONOutlineItemModel::keyColumn, row));
    while (!pending.empty()) {
        const QModelIndex index = pending.back();
        pending.pop_back();
        if (!items_->hasChildren(index)) continue;
        if (outline_->isExpanded(index)) outline_->collapse(index);
        // This runs even when the view shows the row closed: a path left in the item model's
        // expanded set would be opened again by restoreExpansion at the next reset.
        items_->noteCollapsed(index);
        // An open row below has a node, and so has every row on the way to
        // it: a row with no node, or none built below it, holds no open rows.
        const JSONTreeNode* node = items_->builtNode(index);
        if (!node || !node->hasBuiltChildren()) continue;
        const int below = items_->rowCount(index);
        for (int child = below - 1; child >= 0; --child)
            pending.push_back(items_->index(child, JSONOutlineItemModel::keyColumn, index));
    }
}

// An open popover is closed whatever path is passed, so previewing another row takes one call to
// close and a second to open.
void JSONOutlineCoordinator::togglePreview(const JSONIndexPath& path) {
    if (previewPopover_ && previewPopover_->isVisible()) {
        previewPopover_->close();
        // With WA_DeleteOnClose the popover is deleted later, from the event loop; dropping the
        // pointer now keeps the next call from reaching it.
        previewPopover_ = nullptr;
        return;
    }
    // Checked after the closing branch, so an open popover can still be closed without an outline
    // or a model.
    if (!outline_ || !model_) return;
    const QModelIndex row = items_->index(path);
    const JSONTreeNode* node = items_->node(row);
    // A node inside a collapsed parent has no row to stand beside.
    if (!node || !outline_->visualRect(row).isValid()) return;

    const QModelIndex valueCell = items_->index(path, JSONOutlineItemModel::valueColumn);
    QRect anchor = outline_->visualRect(valueCell);
    if (anchor.isEmpty() || outline_->isColumnHidden(JSONOutlineItemModel::valueColumn)) {
        // With the Value column hidden or its cell empty, the anchor is the whole row: the key
        // cell's top and height across the full viewport width.
        const QRect key = outline_->visualRect(row);
        anchor = QRect(0, key.top(), outline_->viewport()->width(), key.height());
    }
    // visualRect answers in viewport coordinates, so the corner is mapped to the screen; the size
    // stays as it is.
    anchor = QRect(outline_->viewport()->mapToGlobal(anchor.topLeft()), anchor.size());

    const QString text = QString::fromStdString(ValuePreviewer::text(node->value()));
    // Escape, Space or Ctrl+Y inside the popover close it; the outline then
    // opens a new one on the next request. The callback holds it weakly.
    auto weak = std::make_shared<QPointer<ValuePreviewPopover>>();
    // The callback has to exist before the popover it closes, so it captures a shared holder that
    // is still empty here and is filled straight after construction. If the popover is gone by the
    // time it runs, the holder reads null and nothing happens.
    auto* popover = new ValuePreviewPopover(text, [weak] {
        if (*weak) (*weak)->close();
    }, {}, outline_);
    *weak = popover;
    popover->setAttribute(Qt::WA_DeleteOnClose);
    previewPopover_ = popover;
    popover->showBeside(anchor);
}

}  // namespace tinkerdesk
