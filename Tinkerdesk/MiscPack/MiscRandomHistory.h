#pragma once
// The random picker's history: a model over the state's newest-first list
// of at most 20 results and the delegate of a row (the mode's symbol, the
// label, the value on one line and its copy button). The row of the current
// result carries the selected highlight.

#include <QAbstractListModel>

#include <optional>
#include <vector>

#include "Tinkerdesk/Chrome/CopyRowDelegate.h"
#include "Tinkerdesk/MiscPack/MiscRandomState.h"

class QListView;

namespace tinkerdesk {

namespace MiscRandomRoles {
inline constexpr int label = Qt::UserRole + 1;
inline constexpr int value = Qt::UserRole + 2;  // the full value, as copied
inline constexpr int symbol = Qt::UserRole + 3;
inline constexpr int current = Qt::UserRole + 4;  // bool
}  // namespace MiscRandomRoles

class MiscRandomHistoryModel final : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void setItems(const std::vector<MiscRandomHistoryItem>& items, const std::optional<MiscRandomHistoryItem>& current);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<MiscRandomHistoryItem> items_;
    std::optional<MiscRandomHistoryItem> current_;
};

class MiscRandomHistoryDelegate final : public CopyRowDelegate {
    Q_OBJECT

public:
    static constexpr int verticalPadding = 2;
    static constexpr int spacing = 8;
    static constexpr int symbolWidth = 16;
    static constexpr int labelWidth = 120;

    explicit MiscRandomHistoryDelegate(QListView* view);

    static int rowHeight();

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace tinkerdesk
