/*
 * Lists past random results and paints each as one row. The model keeps its own copies of the
 * results and of the current one, and hands them out through roles with long texts cut for
 * display. The delegate takes a row's symbol, label, line and highlight from those roles, while
 * the value role stays whole because it feeds the copy button.
 */
#include "Tinkerdesk/MiscPack/MiscRandomHistory.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Text = MiscPackText::Random;
namespace Type = vantrell::VantrellType;
using vantrell::VantrellThemeToken;

namespace {

// A label or value of megabytes (a pasted dice notation) is drawn elided to
// one line: the tail past what any row can show is never measured.
constexpr qsizetype shownLimit = 2000;

QString headOf(const QString& text) { return text.size() > shownLimit ? text.left(shownLimit) : text; }

}  // namespace

void MiscRandomHistoryModel::setItems(const std::vector<MiscRandomHistoryItem>& items,
                                      const std::optional<MiscRandomHistoryItem>& current) {
    // Callers may pass the same content at any refresh. Returning here spares the view a reset,
    // which would lose its scroll position.
    if (items == items_ && current == current_) return;
    beginResetModel();
    items_ = items;
    current_ = current;
    endResetModel();
}

int MiscRandomHistoryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

QVariant MiscRandomHistoryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const MiscRandomHistoryItem& item = items_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole: return Text::historyLine(headOf(item.value));
        case Qt::ToolTipRole: return headOf(item.value);
        case Qt::AccessibleTextRole: return headOf(item.label) + QStringLiteral(", ") + Text::historyLine(headOf(item.value));
        case MiscRandomRoles::label: return headOf(item.label);
        // The one text role that is not cut: shortening it would shorten what is copied.
        case MiscRandomRoles::value: return item.value;
        case MiscRandomRoles::symbol: return Text::symbol(item.mode);
        // Found by equality and not by position, so a row equal to the current result is marked
        // wherever it stands. Without a current result none is.
        case MiscRandomRoles::current: return current_ && *current_ == item;
        default: return {};
    }
}

MiscRandomHistoryDelegate::MiscRandomHistoryDelegate(QListView* view)
    : CopyRowDelegate(view, MiscRandomRoles::value) {}

// Static, so that the picker can size the list from a row count without a delegate at hand. The
// tallest of the two fonts and the copy button decides: 18 gives a row of 22.
int MiscRandomHistoryDelegate::rowHeight() {
    const int line = std::max({QFontMetrics(Type::font(Type::Style::subheadline)).height(),
                               QFontMetrics(Type::font(Type::Style::monoSmall)).height(), copySide});
    return line + 2 * verticalPadding;
}

QSize MiscRandomHistoryDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    // The view may ask before it has a width; at least 1 keeps the size from being empty.
    return {std::max(option.rect.width(), 1), rowHeight()};
}

void MiscRandomHistoryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
    const QWidget* context = option.widget;
    const bool hovering = option.state.testFlag(QStyle::State_MouseOver);
    const qreal ratio = context ? context->devicePixelRatioF() : 1.0;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QColor fill = RowHighlight::fill(index.data(MiscRandomRoles::current).toBool(), hovering, context);
    // A row that is neither current nor hovered may get a fully transparent fill, and then no path
    // is built.
    if (fill.alpha() > 0) {
        QPainterPath path;
        path.addRoundedRect(QRectF(option.rect), 4, 4);
        painter->fillPath(path, fill);
    }
    const QColor primary = ChromeStyle::themed(VantrellThemeToken::text, context);
    const QColor secondary = ChromeStyle::themed(VantrellThemeToken::textSecondary, context);
    const QRect inner = option.rect.adjusted(horizontalPadding, verticalPadding, -horizontalPadding, -verticalPadding);
    const int middle = inner.center().y();
    int x = inner.left();

    const QPixmap symbol = vantrell::VantrellSymbols::pixmap(index.data(MiscRandomRoles::symbol).toString(), 14,
                                                             secondary, vantrell::VantrellSymbols::Weight::regular,
                                                             ratio);
    // The 14 wide symbol sits 1 in from the left of its 16 wide slot and so is centred in it.
    painter->drawPixmap(QRect(x + 1, middle - 7, 14, 14), symbol);
    x += symbolWidth + spacing;

    const QFont labelFont = Type::font(Type::Style::subheadline);
    const QFontMetrics labelMetrics(labelFont);
    // drawText() at a point takes the baseline, not the top. With an ascent of 12, a descent of 4
    // and a middle of 50 the baseline is 54, so the text spans 42 to 58 around the middle.
    const int labelBaseline = middle + (labelMetrics.ascent() - labelMetrics.descent()) / 2;
    painter->setFont(labelFont);
    painter->setPen(secondary);
    painter->drawText(QPoint(x, labelBaseline),
                      labelMetrics.elidedText(index.data(MiscRandomRoles::label).toString(), Qt::ElideRight, labelWidth));
    // Advances by the full label width even after a short label, so the values of all rows start
    // at the same x.
    x += labelWidth + spacing;

    // The value ends 4 before the copy button. In a very narrow row this can lie left of x, hence
    // the floor of 0 on the width below.
    const int right = copyRect(option.rect).left() - 4;
    const QFont valueFont = Type::font(Type::Style::monoSmall);
    const QFontMetrics valueMetrics(valueFont);
    painter->setFont(valueFont);
    painter->setPen(primary);
    painter->drawText(QPoint(x, middle + (valueMetrics.ascent() - valueMetrics.descent()) / 2),
                      valueMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight,
                                              std::max(0, right - x)));

    paintCopyButton(painter, option.rect, index, secondary, ratio);
    painter->restore();
}

}  // namespace tinkerdesk

#include "moc_MiscRandomHistory.cpp"
