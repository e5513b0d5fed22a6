/*
 * Draws the outline's text cells and type chips, and works out their colours, text formats and
 * sizes. Both delegates keep no state of their own: at each paint they read the text, kind and
 * find ranges from the item model's roles, and the JSONOutlineStyle functions turn these into
 * colours, format ranges and rectangles. Size hints use the same fonts and insets as painting, so
 * a column as wide as its widest hint shows its texts uncut. A change to a font or inset must
 * therefore reach both.
 */
#include "Tinkerdesk/JSONFormatter/JSONOutlineDelegates.h"

#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextCharFormat>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "Tinkerdesk/Editor/CaretTextEditor.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/JSONFormatter/JSONOutlineItemModel.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace JSONOutlineStyle {

const QFont& treeFont() { return ChromeStyle::codeFont(); }

const QFont& chipFont() {
    static const QFont font = vantrell::VantrellTypeSpec{10, vantrell::VantrellFontWeight::medium,
                                                         vantrell::VantrellFontDesign::monospaced, 13, 0, false}
                                  .font();
    return font;
}

QColor typeColor(JSONValueKind kind, bool dark) {
    switch (kind) {
    case JSONValueKind::object: return ChromeStyle::syntaxColor(SyntaxKind::key, dark);
    case JSONValueKind::array: return ChromeStyle::syntaxColor(SyntaxKind::attribute, dark);
    case JSONValueKind::string: return ChromeStyle::syntaxColor(SyntaxKind::string, dark);
    case JSONValueKind::number: return ChromeStyle::syntaxColor(SyntaxKind::number, dark);
    case JSONValueKind::boolean:
    case JSONValueKind::null: return ChromeStyle::syntaxColor(SyntaxKind::literal, dark);
    }
    // A value that none of the cases names, which a cast from an integer can produce, is coloured
    // as a literal.
    return ChromeStyle::syntaxColor(SyntaxKind::literal, dark);
}

// The syntax palette takes a dark flag, so the widget's appearance is looked up first; theme
// tokens are resolved against the widget directly.
QColor keyColor(bool namedByKey, const QWidget* widget) {
    if (namedByKey) return ChromeStyle::syntaxColor(SyntaxKind::key, vantrell::VantrellEnvironment::isDark(widget));
    return vantrell::VantrellThemeColor::resolve(vantrell::VantrellThemeToken::textSecondary, widget);
}

QColor valueColor(JSONValueKind kind, const QWidget* widget) {
    if (kind == JSONValueKind::object || kind == JSONValueKind::array)
        return vantrell::VantrellThemeColor::resolve(vantrell::VantrellThemeToken::textTertiary, widget);
    return typeColor(kind, vantrell::VantrellEnvironment::isDark(widget));
}

QColor findHighlight(bool dark) {
    // The editors' first find colour, without its translucency: the match
    // carries black text, which needs the full yellow behind it.
    QColor color = CaretTextEditor::highlightColor(0, dark);
    color.setAlphaF(1);
    return color;
}

QList<QTextLayout::FormatRange> textFormats(qsizetype length, const QColor& color, const QList<int>& ranges,
                                            bool dark, const std::optional<QColor>& selectedText) {
    QList<QTextLayout::FormatRange> formats;
    if (length <= 0) return formats;
    QTextCharFormat base;
    base.setForeground(selectedText.value_or(color));
    // The base format goes in first, so the match formats appended after it lie over it where they
    // overlap.
    formats.append({0, static_cast<int>(length), base});
    QTextCharFormat match;
    match.setBackground(findHighlight(dark));
    match.setForeground(selectedText.value_or(QColor(Qt::black)));
    // Ranges are flat pairs of start and length, and a last value without a partner is ignored.
    // For a length of 10, the pairs (2, 3) and (8, 5) give 2 to 5 and 8 to 10, the second one
    // trimmed; a pair starting at 12 has its end pulled back to 10 and is skipped, as are empty
    // pairs and negative starts.
    for (qsizetype i = 0; i + 1 < ranges.size(); i += 2) {
        const qsizetype start = ranges[i];
        const qsizetype end = std::min<qsizetype>(start + ranges[i + 1], length);
        if (start < 0 || start >= end) continue;
        formats.append({static_cast<int>(start), static_cast<int>(end - start), match});
    }
    return formats;
}

QSize chipSize(const QString& text) {
    const QFontMetricsF metrics(chipFont());
    // The width is rounded up so that a fraction of a pixel is not lost: an advance of 30.2 gives
    // 31 + 12 = 43.
    return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text))) + chipPadding, chipHeight};
}

QRect chipRect(const QRect& cell, const QString& text) {
    const QSize size = chipSize(text);
    // QRect::right() is the last column inside the rectangle, so one is added to get the true
    // edge. A cell at 100 that is 110 wide has right() 209 and the edge at 206 after the inset; a
    // chip 43 wide starts at 163. In a cell only 40 wide the start would be 93, so it is held at
    // 104 and the chip shrinks to 32.
    const int right = cell.right() + 1 - cellInset;
    const int left = std::max(cell.left() + cellInset, right - size.width());
    const int top = cell.top() + (cell.height() - size.height()) / 2;
    return {left, top, right - left, size.height()};
}

}  // namespace JSONOutlineStyle

bool emphasizedSelection(const QStyleOptionViewItem& option) {
    if (!option.state.testFlag(QStyle::State_Selected) || !option.state.testFlag(QStyle::State_Active)) return false;
    // An option without a widget counts as having no focus, so its selection is not emphasized.
    return option.widget && option.widget->hasFocus();
}

namespace {

// The role carries the kind as an integer; an index without data reads as 0 and takes the kind
// with that value.
JSONValueKind kindOf(const QModelIndex& index) {
    return static_cast<JSONValueKind>(index.data(JSONOutlineItemModel::kindRole).toInt());
}

}  // namespace

// --- Text cells

JSONTreeTextDelegate::JSONTreeTextDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QColor JSONTreeTextDelegate::textColor(const QModelIndex& index, const QWidget* widget) {
    if (index.column() == JSONOutlineItemModel::valueColumn) return JSONOutlineStyle::valueColor(kindOf(index), widget);
    return JSONOutlineStyle::keyColor(index.data(JSONOutlineItemModel::namedByKeyRole).toBool(), widget);
}

// The base class is not called, so this draws the text and its match backgrounds only; no
// selection background or focus frame comes from here.
void JSONTreeTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QString full = index.data(Qt::DisplayRole).toString();
    if (full.isEmpty()) return;
    const QWidget* widget = option.widget;
    const bool dark = vantrell::VantrellEnvironment::isDark(widget);
    const QFont& font = JSONOutlineStyle::treeFont();
    const QFontMetricsF metrics(font);
    const QRect area = option.rect.adjusted(JSONOutlineStyle::cellInset, 0, -JSONOutlineStyle::cellInset, 0);
    if (area.width() <= 0) return;

    // One line, cut at the tail: the ranges beyond the cut simply fall away.
    const QString shown = metrics.horizontalAdvance(full) <= area.width()
                              ? full
                              : metrics.elidedText(full, Qt::ElideRight, area.width());
    const std::optional<QColor> selected =
        emphasizedSelection(option) ? std::optional<QColor>(option.palette.color(QPalette::HighlightedText))
                                    : std::nullopt;
    // Offsets count UTF-16 units, as QString and QTextLayout do. The model returns an empty list
    // for rows that are not hits and for the value cells of containers.
    const QList<int> ranges = index.data(JSONOutlineItemModel::highlightRole).value<QList<int>>();
    // When the sizes differ, the last character shown is taken as the ellipsis: 40 characters cut
    // to 12 give a kept of 11. The find offsets refer to the full text and still fit, since the
    // cut is at the tail, and textFormats trims them to kept.
    const qsizetype kept = shown.size() == full.size() ? shown.size() : std::max<qsizetype>(shown.size() - 1, 0);
    QList<QTextLayout::FormatRange> formats =
        JSONOutlineStyle::textFormats(kept, textColor(index, widget), ranges, dark, selected);
    // The formats so far end at kept, so without a range of its own the ellipsis would be drawn
    // with whatever pen the painter holds.
    if (kept < shown.size()) {
        // The ellipsis takes the text's own colour.
        QTextCharFormat tail;
        tail.setForeground(selected.value_or(textColor(index, widget)));
        formats.append({static_cast<int>(kept), static_cast<int>(shown.size() - kept), tail});
    }

    QTextLayout layout(shown, font);
    QTextOption textOption;
    textOption.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(textOption);
    layout.setFormats(formats);
    layout.beginLayout();
    // The line is given no width, so it runs on to hold the whole text; its height is read only
    // after endLayout.
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid()) return;

    painter->save();
    painter->setClipRect(area);
    const qreal top = area.top() + (area.height() - line.height()) / 2;
    layout.draw(painter, QPointF(area.left(), std::round(top)));
    painter->restore();
}

QSize JSONTreeTextDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    const QFontMetricsF metrics(JSONOutlineStyle::treeFont());
    const int width = static_cast<int>(std::ceil(metrics.horizontalAdvance(index.data(Qt::DisplayRole).toString())));
    // An advance of 100.3 gives 101 + 8 = 109; paint takes the two insets off again and has 101
    // left, enough to show the text without eliding it.
    return {width + 2 * JSONOutlineStyle::cellInset, JSONOutlineStyle::rowHeight};
}

// --- Type chips

JSONTypeChipDelegate::JSONTypeChipDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void JSONTypeChipDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty()) return;
    const QColor color = JSONOutlineStyle::typeColor(kindOf(index), vantrell::VantrellEnvironment::isDark(option.widget));
    // Half a pixel comes off each side, so 43 by 16 becomes 42 by 15 around the same centre, from
    // which the text is placed below.
    const QRectF chip = QRectF(JSONOutlineStyle::chipRect(option.rect, text)).adjusted(0.5, 0.5, -0.5, -0.5);

    painter->save();
    // In a narrow column chipRect shortens the capsule but the text keeps its full width; the clip
    // stops it from running into the next cell.
    painter->setClipRect(option.rect);
    painter->setRenderHint(QPainter::Antialiasing);
    // The opacity is set on a copy, because the text below is drawn in the same colour at full
    // strength.
    QColor fill = color;
    fill.setAlphaF(static_cast<float>(JSONOutlineStyle::chipFillOpacity));
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);
    painter->drawRoundedRect(chip, JSONOutlineStyle::chipRadius, JSONOutlineStyle::chipRadius);

    const QFont& font = JSONOutlineStyle::chipFont();
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(text);
    painter->setFont(font);
    painter->setPen(color);
    // drawText takes the baseline, not the top: with a centre at 10, a height of 13 and an ascent
    // of 10, the text's top is at 3.5 and its baseline at 13.5.
    const QPointF origin(chip.center().x() - width / 2, chip.center().y() - metrics.height() / 2 + metrics.ascent());
    painter->drawText(origin, text);
    painter->restore();
}

QSize JSONTypeChipDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    const QSize chip = JSONOutlineStyle::chipSize(index.data(Qt::DisplayRole).toString());
    // A chip 43 wide asks for 51, which is exactly the cell in which chipRect places it at the
    // left inset without shortening it.
    return {chip.width() + 2 * JSONOutlineStyle::cellInset, JSONOutlineStyle::rowHeight};
}

}  // namespace tinkerdesk

#include "moc_JSONOutlineDelegates.cpp"
