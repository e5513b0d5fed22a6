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

    // On, a cell that fits is drawn from a line shaped once for the process
    // (VantrellUI/KeptText), the same pixels without shaping it again at
    // every paint. Only for a table of the same few hundred cells at every
    // visit (a reference table): the kept lines are bounded and shared with
    // every screen's labels, which a table of data would push out.
    void setKeepsText(bool keeps) { keepsText_ = keeps; }
    bool keepsText() const { return keepsText_; }

private:
    bool keepsText_ = false;
};

}  // namespace tinkerdesk
