#pragma once
// The cells of the JSON outline: the Key and Value columns as one line of
// monospaced text in the syntax colours, with the find query marked inside
// hit rows, and the Type column as a small tinted capsule at the column's
// right edge. Colours are resolved from the painting widget's appearance at
// every paint, so a change between light and dark recolours the rows without
// the outline reloading. GUI thread only.

#include <QColor>
#include <QFont>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStyledItemDelegate>
#include <QTextLayout>

#include <optional>

#include "TinkerdeskKit/JSON/JSONValue.h"

class QWidget;

namespace tinkerdesk {

namespace JSONOutlineStyle {

inline constexpr int rowHeight = 20;
// Space between a cell's edge and its text or chip.
inline constexpr int cellInset = 4;
// The chip: its text's width plus this, and this high.
inline constexpr int chipPadding = 12;
inline constexpr int chipHeight = 16;
inline constexpr qreal chipRadius = 4;
inline constexpr qreal chipFillOpacity = 0.13;
inline constexpr qreal selectionRadius = 4;

// The type scale's mono style at scale 1, made once.
const QFont& treeFont();
// 10 px medium monospaced, made once.
const QFont& chipFont();

// A value kind's colour from the editors' syntax palette: objects as keys,
// arrays as attributes, strings, numbers, and Booleans and null as literals.
QColor typeColor(JSONValueKind kind, bool dark);
// The key column's colour: keys in the syntax colour of keys, array indexes
// (and the root's "$") in the secondary text colour.
QColor keyColor(bool namedByKey, const QWidget* widget);
// The value column's colour: scalars in their type colour, containers'
// compact previews in the tertiary text colour.
QColor valueColor(JSONValueKind kind, const QWidget* widget);
// The background of a find match (the desktop's yellow, opaque); the match's
// text is black on it in either appearance.
QColor findHighlight(bool dark);

// The formats of a cell's text: the colour over the whole text and, over each
// (start, length) pair of ranges that lies in the text, the find highlight
// with black text. With selectedText set (an emphasized selection) every
// foreground becomes that colour and the highlight backgrounds stay.
QList<QTextLayout::FormatRange> textFormats(qsizetype length, const QColor& color, const QList<int>& ranges,
                                            bool dark, const std::optional<QColor>& selectedText = std::nullopt);

// The chip's size for a text: its width in chipFont rounded up plus the
// padding, by chipHeight.
QSize chipSize(const QString& text);
// Where the chip sits in a cell: its right edge cellInset in from the cell's,
// centred vertically, never starting left of cellInset from the cell's left.
QRect chipRect(const QRect& cell, const QString& text);

}  // namespace JSONOutlineStyle

// The Key and Value columns: the display text, elided at the tail on one
// line, cellInset in from the left; colours by the item model's kind and
// naming roles, find ranges from its highlight role.
class JSONTreeTextDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit JSONTreeTextDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The colour the cell's text takes, before any selection.
    static QColor textColor(const QModelIndex& index, const QWidget* widget);
};

// The Type column: the type label in a capsule tinted with the type colour.
class JSONTypeChipDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit JSONTypeChipDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// Whether a row's selection is drawn emphasized (accent background, the
// selected text colour): the row is selected, its window is active and the
// view has the keyboard focus.
bool emphasizedSelection(const QStyleOptionViewItem& option);

}  // namespace tinkerdesk
