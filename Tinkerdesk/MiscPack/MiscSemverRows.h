#pragma once
// The sorted version list: a model over the entries of one check result and
// the delegate that draws a row (status mark, the line in mono, the
// "pre-release" and "highest match" tags, the elided parser message and a
// copy button that shows under the pointer). One view with uniform rows
// holds up to 10,000 entries without a widget per row.

#include <QAbstractListModel>
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>
#include <QTimer>

#include <memory>

#include "TinkerdeskKit/Misc/MiscSemver.h"

class QListView;

namespace tinkerdesk {

namespace MiscSemverRoles {
inline constexpr int copyText = Qt::UserRole + 1;
inline constexpr int mark = Qt::UserRole + 2;       // MiscPackText::Semver::RowMark as int
inline constexpr int prerelease = Qt::UserRole + 3;  // bool
inline constexpr int isMax = Qt::UserRole + 4;       // bool
inline constexpr int error = Qt::UserRole + 5;       // QString, empty when none
}  // namespace MiscSemverRoles

class MiscSemverListModel final : public QAbstractListModel {
    Q_OBJECT

public:
    explicit MiscSemverListModel(QObject* parent = nullptr);
    ~MiscSemverListModel() override;

    void setResult(std::shared_ptr<const SemverTool::ListResult> result);
    const std::shared_ptr<const SemverTool::ListResult>& result() const { return result_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::shared_ptr<const SemverTool::ListResult> result_;
};

class MiscSemverRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int horizontalPadding = 4;
    static constexpr int verticalPadding = 2;
    static constexpr int spacing = 8;
    static constexpr int markWidth = 16;
    static constexpr int copySide = 20;

    explicit MiscSemverRowDelegate(QListView* view);

    // Where a row's copy button sits within the row's rectangle.
    static QRect copyRect(const QRect& row);
    static int rowHeight();

    // The row whose button copied last, while it still reads as copied.
    const QPersistentModelIndex& copiedRow() const { return copied_; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

signals:
    // A row's button put its text on the clipboard.
    void copied(const QString& text);

private:
    QListView* view_;
    QPersistentModelIndex copied_;
    QTimer copiedTimer_;
};

}  // namespace tinkerdesk
