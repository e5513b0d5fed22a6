#include "Tinkerdesk/JSONPack/JSONPackMergeView.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/JSONPack/JSONPackMergeState.h"
#include "VantrellUI/VantrellAccent.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

using vantrell::VantrellThemeColor::resolve;
using vantrell::VantrellThemeToken;
namespace Type = vantrell::VantrellType;
using JSONPackScreenSupport::qt;

QFont monoSmall() { return Type::font(Type::Style::monoSmall); }

QFont documentFont() { return Type::spec(Type::Style::subheadline).tabular(true).font(); }

}  // namespace

// MARK: - Model

void JSONPackConflictModel::setConflicts(std::vector<JSONMergeConflict> conflicts) {
    if (conflicts == conflicts_) return;
    beginResetModel();
    conflicts_ = std::move(conflicts);
    endResetModel();
}

void JSONPackConflictModel::setSelected(std::optional<std::int64_t> id) {
    if (selected_ == id) return;
    const auto rowOf = [this](std::optional<std::int64_t> which) -> int {
        if (!which) return -1;
        for (std::size_t i = 0; i < conflicts_.size(); ++i)
            if (conflicts_[i].id == *which) return static_cast<int>(i);
        return -1;
    };
    const int before = rowOf(selected_);
    selected_ = id;
    const int after = rowOf(selected_);
    for (int row : {before, after})
        if (row >= 0) emit dataChanged(index(row), index(row), {selectedRole});
}

const JSONMergeConflict* JSONPackConflictModel::conflict(int row) const {
    if (row < 0 || row >= static_cast<int>(conflicts_.size())) return nullptr;
    return &conflicts_[static_cast<std::size_t>(row)];
}

int JSONPackConflictModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(conflicts_.size());
}

QVariant JSONPackConflictModel::data(const QModelIndex& index, int role) const {
    const JSONMergeConflict* row = conflict(index.row());
    if (!row || index.parent().isValid()) return {};
    switch (role) {
        case Qt::DisplayRole:
            return JSONPackMergeText::shownPath(*row);
        case Qt::ToolTipRole:
            return JSONPackMergeText::conflictHelp(*row);
        case Qt::AccessibleTextRole:
            return JSONPackMergeText::conflictAccessibleLabel(*row);
        case documentRole:
            return JSONPackMergeText::documentText(*row);
        case oldValueRole:
            return qt(row->oldValue);
        case newValueRole:
            return qt(row->newValue);
        case idRole:
            return static_cast<qlonglong>(row->id);
        case selectedRole:
            return selected_ == row->id;
        default:
            return {};
    }
}

// MARK: - Row

QSize JSONPackConflictRow::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    const QFontMetricsF mono(monoSmall());
    const QFontMetricsF doc(documentFont());
    const qreal first = std::max(mono.height(), doc.height());
    const qreal height = verticalPadding * 2 + first + lineSpacing + mono.height();
    return {option.rect.width(), static_cast<int>(std::ceil(height))};
}

void JSONPackConflictRow::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QWidget* view = option.widget;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const bool selected = index.data(JSONPackConflictModel::selectedRole).toBool();
    const bool hovering = option.state.testFlag(QStyle::State_MouseOver);
    const QColor fill = RowHighlight::fill(selected, hovering, view);
    if (fill.alpha() > 0) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill);
        painter->drawRoundedRect(QRectF(option.rect), ChromeHighlight::cornerRadius, ChromeHighlight::cornerRadius);
    }

    const QRect area = option.rect.adjusted(horizontalPadding, verticalPadding, -horizontalPadding, -verticalPadding);
    const QFont mono = monoSmall();
    const QFont doc = documentFont();
    const QFontMetricsF monoMetrics(mono);
    const QFontMetricsF docMetrics(doc);
    const int firstHeight = static_cast<int>(std::ceil(std::max(monoMetrics.height(), docMetrics.height())));

    // First line: the path, cut in the middle, and the winning document.
    const QString document = index.data(JSONPackConflictModel::documentRole).toString();
    const int documentWidth = static_cast<int>(std::ceil(docMetrics.horizontalAdvance(document)));
    const QRect documentRect(area.right() + 1 - documentWidth, area.top(), documentWidth, firstHeight);
    painter->setFont(doc);
    painter->setPen(HintForeground::color(view));
    painter->drawText(documentRect, Qt::AlignVCenter | Qt::AlignRight, document);
    const int pathWidth = std::max(0, documentRect.left() - 4 - area.left());
    const QString path = monoMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideMiddle, pathWidth);
    painter->setFont(mono);
    painter->setPen(vantrell::VantrellAccent::of(view).dark);
    painter->drawText(QRect(area.left(), area.top(), pathWidth, firstHeight), Qt::AlignVCenter | Qt::AlignLeft, path);

    // Second line: the old value struck through, an arrow, the new value.
    const int secondTop = area.top() + firstHeight + lineSpacing;
    const int secondHeight = static_cast<int>(std::ceil(monoMetrics.height()));
    const int spacing = 4;
    const int available = area.width() - arrowSize - spacing * 2;
    const QString oldFull = index.data(JSONPackConflictModel::oldValueRole).toString();
    const QString newFull = index.data(JSONPackConflictModel::newValueRole).toString();
    // The old value takes its natural width while the new one still fits,
    // and never less than half of the line when both are long.
    const int oldNatural = static_cast<int>(std::ceil(monoMetrics.horizontalAdvance(oldFull)));
    const int newNatural = static_cast<int>(std::ceil(monoMetrics.horizontalAdvance(newFull)));
    const int oldWidth = std::clamp(std::min(oldNatural, std::max(available / 2, available - newNatural)), 0,
                                    std::max(0, available));
    QFont struck = mono;
    struck.setStrikeOut(true);
    painter->setFont(struck);
    painter->setPen(resolve(VantrellThemeToken::textSecondary, view));
    painter->drawText(QRect(area.left(), secondTop, oldWidth, secondHeight), Qt::AlignVCenter | Qt::AlignLeft,
                      monoMetrics.elidedText(oldFull, Qt::ElideRight, oldWidth));
    const int arrowLeft = area.left() + oldWidth + spacing;
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(QRect(arrowLeft, secondTop + (secondHeight - arrowSize) / 2, arrowSize, arrowSize),
                        vantrell::VantrellSymbols::pixmap(QStringLiteral("arrow.right"), arrowSize,
                                                          resolve(VantrellThemeToken::textTertiary, view),
                                                          vantrell::VantrellSymbols::Weight::regular, ratio));
    const int newLeft = arrowLeft + arrowSize + spacing;
    const int newWidth = std::max(0, area.right() + 1 - newLeft);
    painter->setFont(mono);
    painter->setPen(resolve(VantrellThemeToken::text, view));
    painter->drawText(QRect(newLeft, secondTop, newWidth, secondHeight), Qt::AlignVCenter | Qt::AlignLeft,
                      monoMetrics.elidedText(newFull, Qt::ElideRight, newWidth));
    painter->restore();
}

}  // namespace tinkerdesk
