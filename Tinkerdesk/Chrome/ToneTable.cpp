/*
 * Sets up a table view, paints its cells and turns its selection into text for the clipboard.
 * Configuring a table installs the delegate and a copy shortcut; from then on the delegate asks
 * the model for tone, symbol, font and elision at every paint and keeps nothing between cells. The
 * shortcut reads the selection only when it is pressed, so later changes of model or selection
 * need no further call.
 */
#include "Tinkerdesk/Chrome/ToneTable.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QShortcut>

#include <map>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace ToneTable {

QColor color(Tone tone, const QWidget* widget) {
    switch (tone) {
    case Tone::primary: return ChromeStyle::themed(vantrell::VantrellThemeToken::text, widget);
    case Tone::secondary: return ChromeStyle::themed(vantrell::VantrellThemeToken::textSecondary, widget);
    case Tone::warning: return ChromeStyle::systemOrange(vantrell::VantrellEnvironment::isDark(widget));
    }
    // Reached when the tone is no named enumerator: the delegate casts a plain int from the model,
    // and an unknown value such as 7 is drawn as primary text.
    return ChromeStyle::themed(vantrell::VantrellThemeToken::text, widget);
}

void configure(QTableView* table, QAbstractItemView::SelectionMode selection) {
    // A view does not take ownership of its delegate; the table as parent is what deletes it.
    table->setItemDelegate(new ToneTableDelegate(table));
    table->setFrameShape(QFrame::NoFrame);
    table->setShowGrid(false);
    table->setAlternatingRowColors(true);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(selection);
    table->setSortingEnabled(false);
    table->setWordWrap(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->verticalHeader()->hide();
    // One height for every row, so a model of ten thousand rows is laid
    // out without measuring any of them.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(
        QFontMetrics(vantrell::VantrellType::font(vantrell::VantrellType::Style::mono)).height() + 8);
    QHeaderView* columns = table->horizontalHeader();
    columns->setHighlightSections(false);
    columns->setSectionsClickable(false);
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setStretchLastSection(true);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* copy = new QShortcut(QKeySequence::Copy, table);
    // Fires only while the table itself has the focus, so copying in another field of the window
    // is left to that field.
    copy->setContext(Qt::WidgetShortcut);
    QObject::connect(copy, &QShortcut::activated, table, [table] {
        const QString text = selectedText(table);
        if (!text.isEmpty()) Pasteboard::copy(text, Pasteboard::isSensitive(text));
    });
}

// The sorted maps put rows and columns in model order, whatever order the cells were selected in:
// (3,1), (1,0), (3,0) gives a line for row 1, then one for row 3 with columns 0 and 1. An
// unselected column leaves no empty field, while a selected empty cell does. Without a model or
// selection the text is empty.
QString selectedText(const QTableView* table) {
    if (!table->selectionModel() || !table->model()) return {};
    std::map<int, std::map<int, QString>> cells;
    for (const QModelIndex& index : table->selectionModel()->selectedIndexes()) {
        QString text = index.data(Qt::DisplayRole).toString();
        for (QChar& c : text)
            if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) c = QLatin1Char(' ');
        cells[index.row()][index.column()] = text;
    }
    QStringList lines;
    for (const auto& [row, columns] : cells) {
        QStringList fields;
        for (const auto& [column, text] : columns) fields << text;
        lines << fields.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace ToneTable

void ToneTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    // With text and icon removed, the style draws just the cell's background, selection and
    // alternation; left in, they would show beneath the text and symbol drawn below.
    opt.text.clear();
    opt.icon = QIcon();
    opt.features &= ~QStyleOptionViewItem::HasDecoration;
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QVariant toneValue = index.data(ToneTable::toneRole);
    const auto tone = toneValue.isValid() ? static_cast<ToneTable::Tone>(toneValue.toInt()) : ToneTable::Tone::primary;
    // A selected cell drops its tone, and its symbol follows, so both stay readable on the
    // highlight.
    const QColor pen = selected ? option.palette.color(QPalette::HighlightedText) : ToneTable::color(tone, widget);
    QRect area = option.rect.adjusted(ToneTable::cellPadding, 0, -ToneTable::cellPadding, 0);
    painter->save();
    const QString symbol = index.data(ToneTable::symbolRole).toString();
    if (!symbol.isEmpty()) {
        const QVariant symbolTone = index.data(ToneTable::symbolToneRole);
        const QColor tint = selected ? pen
                                     : ToneTable::color(symbolTone.isValid() ? static_cast<ToneTable::Tone>(symbolTone.toInt())
                                                                             : ToneTable::Tone::warning,
                                                        widget);
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const QPixmap icon = vantrell::VantrellSymbols::pixmap(symbol, ToneTable::symbolSide, tint,
                                                               vantrell::VantrellSymbols::Weight::medium, ratio);
        // QRect::center() rounds down for an even height, which the added 1 makes up for: in a row
        // from 0 to 23 the centre is 11, so a symbol of side 12 starts at 6 and leaves 6 pixels
        // above and below.
        const int top = area.center().y() - ToneTable::symbolSide / 2 + 1;
        painter->drawPixmap(QRect(area.left(), top, ToneTable::symbolSide, ToneTable::symbolSide), icon);
        area.setLeft(area.left() + ToneTable::symbolSide + ToneTable::symbolSpacing);
    }
    const QVariant fontValue = index.data(Qt::FontRole);
    const QFont font = fontValue.isValid() ? qvariant_cast<QFont>(fontValue) : option.font;
    const QVariant elideValue = index.data(ToneTable::elideRole);
    const auto elide = elideValue.isValid() ? static_cast<Qt::TextElideMode>(elideValue.toInt()) : Qt::ElideRight;
    painter->setFont(font);
    painter->setPen(pen);
    // Padding and symbol can use up a narrow column: 20 pixels less 12 of padding and 16 for
    // symbol and gap is -8, which is passed on as 0.
    painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(font).elidedText(text, elide, std::max(0, area.width())));
    painter->restore();
}

}  // namespace tinkerdesk

#include "moc_ToneTable.cpp"
