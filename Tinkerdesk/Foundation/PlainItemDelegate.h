#pragma once
// An item delegate for table cells of plain text on one line: it draws what
// the style draws for such an item (the item's panel, its text elided in the
// item's colour, the focus frame) while laying the text out once. The style
// lays a cell's text out to place it, again to see whether it must be
// elided and again to draw it: on a screen's first frame that was most of a
// table's paint. A cell with an icon, a check box or wrapped text is drawn
// by the style as before. A delegate that draws more over its cells (lines,
// marks) derives from this one and draws them after its paint; what a cell
// shows (its colours, alignment, font) it sets in initStyleOption.

#include <QStyledItemDelegate>

namespace tinkerdesk {

class PlainItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace tinkerdesk
