#pragma once
// The Manage Tools list as an item model: one top-level row per category, in
// catalogue order (every category, even one whose tools are all hidden), and
// below each its tools, the visible ones in sidebar order followed by the
// hidden ones in catalogue order. Rows are checkable (shown or hidden) and
// carry their pin; visible rows drag, within their own category only.
//
// The model holds no arrangement of its own: every edit reads the
// application model's layout, applies one layout operation and assigns the
// layout back, which stores it; every change of the layout, from here or
// elsewhere (the sidebar's menu), is shown at once. A category always holds
// the same tools, so a change only reorders rows inside their parents and
// the view keeps its selection and scroll position. GUI thread only.

#include <QAbstractItemModel>
#include <QString>

#include <optional>
#include <vector>

#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Search/SidebarLayout.h"

namespace tinkerdesk {

class SidebarLayoutStore;

class ManageToolsModel final : public QAbstractItemModel {
    Q_OBJECT

public:
    enum Role {
        ToolRole = Qt::UserRole + 1,  // the tool's raw value; none on a category row
        SubtitleRole,
        SymbolRole,
        PinnedRole,
        HiddenRole,
        CategoryRole,  // the category's raw value, on category rows
    };
    // The drag payload: the category's position and the dragged rows.
    static inline const QString mimeType = QStringLiteral("application/x-tinkerdesk-manage-tools-rows");

    explicit ManageToolsModel(SidebarLayoutStore& model, QObject* parent = nullptr);

    // The rows of a category as shown.
    const std::vector<Tool>& rows(ToolCategory category) const;
    QModelIndex index(ToolCategory category) const;
    QModelIndex index(Tool tool) const;
    std::optional<Tool> tool(const QModelIndex& index) const;
    // A category row's category, or a tool row's.
    std::optional<ToolCategory> category(const QModelIndex& index) const;

    // The edits, one layout operation each.
    void setShown(Tool tool, bool shown);
    void togglePin(Tool tool);
    void move(ToolCategory category, const SidebarLayout::IndexSet& rows, int destination);
    void setShowFrequentlyUsed(bool show);
    void resetLayout();

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;
    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;

private:
    struct Drop {
        ToolCategory category;
        SidebarLayout::IndexSet rows;
        int destination = 0;
    };
    std::optional<Drop> readDrop(const QMimeData* data, int row, const QModelIndex& parent) const;
    void refresh();
    int categoryPosition(ToolCategory category) const;

    SidebarLayoutStore& model_;
    std::vector<std::vector<Tool>> rows_;  // by category position
};

}  // namespace tinkerdesk
