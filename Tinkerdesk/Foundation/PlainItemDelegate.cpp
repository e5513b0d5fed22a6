#include "Tinkerdesk/Foundation/PlainItemDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>

namespace tinkerdesk {

namespace {

// Cut at the right, a text is measured no further than a head of it that
// already overflows the width: a cell of megabytes was shaped whole on
// every paint to show its first few dozen characters. A head that fits
// after all (narrow letters) is measured with the rest.
QString elided(const QFontMetrics& metrics, const QString& text, Qt::TextElideMode mode, int width) {
    if (mode == Qt::ElideRight) {
        qsizetype reach = 2 * (static_cast<qsizetype>(width) / std::max(1, metrics.averageCharWidth()) + 8);
        if (text.size() > reach) {
            if (text.at(reach - 1).isHighSurrogate()) ++reach;
            const QString head = text.left(reach);
            QString cut = metrics.elidedText(head, mode, width);
            if (cut != head) return cut;
        }
    }
    return metrics.elidedText(text, mode, width);
}

}  // namespace

void PlainItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QWidget* widget = cell.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    const bool plain = !(cell.features & (QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasCheckIndicator |
                                          QStyleOptionViewItem::WrapText)) &&
                       !(cell.state & QStyle::State_Editing);
    if (!plain) {
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
        return;
    }
    painter->save();
    painter->setClipRect(cell.rect);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, widget);
    QPalette::ColorGroup group = (cell.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(cell.state & QStyle::State_Active)) group = QPalette::Inactive;
    if (!cell.text.isEmpty()) {
        painter->setPen(cell.palette.color(
            group, (cell.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(cell.font);
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect textRect = cell.rect.adjusted(margin, 0, -margin, 0);
        const QFontMetrics& metrics = cell.fontMetrics;
        const Qt::Alignment alignment = QStyle::visualAlignment(cell.direction, cell.displayAlignment);
        // A left-aligned text is drawn at its baseline: a rectangle would lay
        // the text out again to place it.
        const int baseline = textRect.top() + (textRect.height() - metrics.height() + 1) / 2 + metrics.ascent();
        const bool atBaseline =
            (alignment & Qt::AlignLeft) && (alignment & Qt::AlignVCenter) && cell.direction == Qt::LeftToRight;
        const qsizetype length = cell.text.size();
        // One that fits even at the font's widest character, as most cells
        // of a grid in a fixed font do, needs no eliding.
        const bool fits = length * static_cast<qsizetype>(metrics.maxWidth()) <= textRect.width();
        const QPoint origin(textRect.left(), baseline);
        if (!atBaseline) {
            const QString text = fits ? cell.text : elided(metrics, cell.text, cell.textElideMode, textRect.width());
            painter->drawText(textRect, static_cast<int>(alignment) | Qt::TextSingleLine, text);
        } else if (fits) {
            // Shaped once to be drawn, and never broken into lines.
            painter->drawText(origin, cell.text);
        } else if (length * static_cast<qsizetype>(metrics.averageCharWidth()) > textRect.width()) {
            // Most likely too long (a description in a narrow column): eliding
            // measures it once and keeps whole a text that fits after all,
            // where a layout of all of it first would measure it once more.
            painter->drawText(origin, elided(metrics, cell.text, cell.textElideMode, textRect.width()));
        } else {
            // Laid out once: a text that fits is drawn from that layout, and
            // only one too long is elided (laid out anew).
            QTextLayout layout(cell.text, cell.font, painter->device());
            // Kept after the layout ends, so that drawing does not shape the text again.
            layout.setCacheEnabled(true);
            QTextOption textOption;
            textOption.setWrapMode(QTextOption::ManualWrap);
            layout.setTextOption(textOption);
            layout.beginLayout();
            const QTextLine line = layout.createLine();
            layout.endLayout();
            if (line.isValid() && line.naturalTextWidth() <= textRect.width())
                layout.draw(painter, QPointF(textRect.left(), baseline - line.ascent()));
            else
                painter->drawText(origin, elided(metrics, cell.text, cell.textElideMode, textRect.width()));
        }
    }
    if (cell.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(cell);
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        focus.backgroundColor =
            cell.palette.color(group, (cell.state & QStyle::State_Selected) ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->restore();
}

}  // namespace tinkerdesk
