#pragma once
// The JSON Merge tool's conflict list: one row per overwritten value, drawn
// by one delegate over a list model (up to a thousand rows), with the path
// in the accent, the winning document, and the old value struck through
// before the new one.

#include <QAbstractListModel>
#include <QStyledItemDelegate>

#include <cstdint>
#include <optional>
#include <vector>

#include "TinkerdeskKit/JSONPack/JSONMergeTool.h"

namespace tinkerdesk {

// The listed conflicts and which one is picked. Display is the shown path,
// the tooltip the help text, the accessible text the spoken sentence.
class JSONPackConflictModel final : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { documentRole = Qt::UserRole + 1, oldValueRole, newValueRole, idRole, selectedRole };

    using QAbstractListModel::QAbstractListModel;

    void setConflicts(std::vector<JSONMergeConflict> conflicts);
    void setSelected(std::optional<std::int64_t> id);
    const std::vector<JSONMergeConflict>& conflicts() const { return conflicts_; }
    const JSONMergeConflict* conflict(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<JSONMergeConflict> conflicts_;
    std::optional<std::int64_t> selected_;
};

// JSONPackConflictRow: the look of one conflict row.
class JSONPackConflictRow final : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int horizontalPadding = 8;
    static constexpr int verticalPadding = 4;
    static constexpr int lineSpacing = 2;
    static constexpr int arrowSize = 10;

    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace tinkerdesk
