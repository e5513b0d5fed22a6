#pragma once
// The plain read-only result tables of the screens that list many rows of
// short texts (MIME types, parsed user agents): a QTableView over the
// screen's own model, drawn by one delegate that reads each cell's tone
// (primary, secondary or warning), its font, its elision and an optional
// leading symbol from the model, so no cell is ever a widget. Rows have one
// height, columns fixed widths, and Ctrl+C copies the selected cells as
// tab-separated text.

#include <QStyledItemDelegate>
#include <QTableView>

namespace tinkerdesk {

namespace ToneTable {

enum class Tone { primary, secondary, warning };

// The model's roles: the tone as an int of Tone (primary when absent), the
// leading symbol's name (none when empty) and its tone,
// and the elision as an int of Qt::TextElideMode (at the right when
// absent). Fonts come from Qt::FontRole.
inline constexpr int toneRole = Qt::UserRole + 60;
inline constexpr int symbolRole = Qt::UserRole + 61;
inline constexpr int elideRole = Qt::UserRole + 62;
// The symbol's tone, warning when absent.
inline constexpr int symbolToneRole = Qt::UserRole + 63;

inline constexpr int cellPadding = 6;
inline constexpr int symbolSide = 12;
inline constexpr int symbolSpacing = 4;

// The text colour of a tone in the widget's context.
QColor color(Tone tone, const QWidget* widget);

// The table's look and behaviour: no grid or frame, alternating rows of
// the mono line's height, whole-row selection of one or more rows, the
// delegate, no vertical header, the last column stretched.
void configure(QTableView* table, QAbstractItemView::SelectionMode selection = QAbstractItemView::ExtendedSelection);

// The selected cells' display texts: a line per row, cells joined by tabs,
// tabs and line breaks inside a cell made spaces.
QString selectedText(const QTableView* table);

}  // namespace ToneTable

class ToneTableDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace tinkerdesk
