#pragma once
// The base of list and tree delegates whose rows end in a small copy
// button: where the button sits, its copy or checkmark icon, the click that
// puts one role's text on the clipboard, and the row that reads as copied
// for a moment after.
// A subclass draws the rest of the row and decides when the button shows.

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>
#include <QTimer>

class QAbstractItemView;
class QListView;

namespace tinkerdesk {

class CopyRowDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int horizontalPadding = 4;
    static constexpr int copySide = 20;

    // copyRole names the model role whose text the button copies.
    CopyRowDelegate(QAbstractItemView* view, int copyRole);
    CopyRowDelegate(QListView* view, int copyRole);

    // Where a row's copy button sits within the row's rectangle.
    static QRect copyRect(const QRect& row);

    // What the row's button does, for a row chosen from the keyboard:
    // copies the row's text and shows the row as copied. False when
    // nothing reached the clipboard.
    bool copyRow(const QModelIndex& index);

    // The row whose button copied last, while it still reads as copied.
    const QPersistentModelIndex& copiedRow() const { return copied_; }

signals:
    // A row's button put its text on the clipboard.
    void copied(const QString& text);

protected:
    bool isCopied(const QModelIndex& index) const { return copied_.isValid() && copied_ == index; }

    // The button's icon: a checkmark while the row reads as copied.
    void paintCopyButton(QPainter* painter, const QRect& row, const QModelIndex& index, const QColor& color,
                         qreal ratio) const;

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    QAbstractItemView* view_;
    int copyRole_;
    QPersistentModelIndex copied_;
    QTimer copiedTimer_;
};

}  // namespace tinkerdesk
