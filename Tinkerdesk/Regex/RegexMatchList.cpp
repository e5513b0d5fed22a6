/*
 * Shows regex matches in a list whose rows vary in height with their capture groups. The model
 * owns the matches and hands out pointers into its vector; the delegate uses them to measure and
 * paint, and the view to report clicks and build the copy menu. Those pointers last only until the
 * next setMatches. The delegate's size and paint code must agree on the same paddings and fonts,
 * or rows overlap or leave gaps.
 */
#include "Tinkerdesk/Regex/RegexMatchList.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>

#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "Tinkerdesk/Regex/RegexText.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

using vantrell::VantrellThemeToken;
namespace Type = vantrell::VantrellType;

// The reset makes attached views drop their indexes and selection, so the vector may be replaced
// whole between the two calls.
void RegexMatchModel::setMatches(std::vector<RegexTool::RegexMatch> matches) {
    beginResetModel();
    matches_ = std::move(matches);
    endResetModel();
}

// Returns null for a row out of range. An invalid index has row -1, so callers can pass
// index.row() unchecked and test only the result.
const RegexTool::RegexMatch* RegexMatchModel::match(int row) const {
    if (row < 0 || row >= static_cast<int>(matches_.size())) return nullptr;
    return &matches_[static_cast<std::size_t>(row)];
}

// The list is flat: a valid parent is itself a match and has no children.
int RegexMatchModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(matches_.size());
}

QVariant RegexMatchModel::data(const QModelIndex& index, int role) const {
    const RegexTool::RegexMatch* found = match(index.row());
    if (!found) return {};
    switch (role) {
        case Qt::DisplayRole: return RegexText::matchValue(*found);
        case Qt::AccessibleTextRole: return RegexText::matchAccessibleLabel(*found);
        case Qt::ToolTipRole: return RegexText::matchHint;
        default: return {};
    }
}

// With a mono height of 18, a small height of 14 and two groups, a row is 8 + 18 + 2 * (4 + 14) =
// 62 px. paint moves down by the same steps, so a change here belongs there too.
int RegexMatchDelegate::rowHeight(const RegexTool::RegexMatch& match, const QFontMetrics& mono,
                                  const QFontMetrics& small) {
    const auto groups = static_cast<int>(match.groups.size());
    return 2 * paddingY + mono.height() + groups * (spacing + small.height());
}

QSize RegexMatchDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The cast needs the view's model to be a RegexMatchModel itself. Behind a proxy model it
    // gives null, and the row gets no height and is not painted.
    const auto* model = qobject_cast<const RegexMatchModel*>(index.model());
    const RegexTool::RegexMatch* match = model ? model->match(index.row()) : nullptr;
    if (!match) return {option.rect.width(), 0};
    const QFontMetrics mono(Type::font(Type::Style::mono));
    const QFontMetrics small(Type::font(Type::Style::monoSmall));
    return {option.rect.width(), rowHeight(*match, mono, small)};
}

void RegexMatchDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* model = qobject_cast<const RegexMatchModel*>(index.model());
    const RegexTool::RegexMatch* match = model ? model->match(index.row()) : nullptr;
    if (!match) return;
    const QWidget* widget = option.widget;
    const QColor primary = vantrell::VantrellThemeColor::resolve(VantrellThemeToken::text, widget);
    const QColor secondary = vantrell::VantrellThemeColor::resolve(VantrellThemeToken::textSecondary, widget);
    const QColor tertiary = vantrell::VantrellThemeColor::resolve(VantrellThemeToken::textTertiary, widget);

    painter->save();
    if (option.state & (QStyle::State_MouseOver | QStyle::State_Selected)) {
        painter->fillRect(option.rect, RowHighlight::fill((option.state & QStyle::State_Selected) != 0,
                                                          (option.state & QStyle::State_MouseOver) != 0, widget));
    }
    const QFont monoFont = Type::font(Type::Style::mono);
    const QFont smallFont = Type::font(Type::Style::monoSmall);
    const QFontMetrics mono(monoFont);
    const QFontMetrics small(smallFont);
    const int left = option.rect.left() + paddingX;
    const int right = option.rect.right() - paddingX;
    int top = option.rect.top() + paddingY;

    // The match: number, value, range.
    const int baseline = top + mono.ascent();
    painter->setFont(smallFont);
    painter->setPen(tertiary);
    const QString number = RegexText::matchNumber(*match);
    // Right-aligned in the number column: a number 10 px wide starts 14 px in. A number wider than
    // the column grows to the left, and the value stays where it is.
    painter->drawText(left + numberWidth - small.horizontalAdvance(number), baseline, number);
    const QString range = RegexText::matchRange(*match);
    const int rangeWidth = small.horizontalAdvance(range);
    const int valueLeft = left + numberWidth + 8;
    // For a row from x 0 to 399 and a range 60 px wide, right is 391 and valueLeft 40, so the
    // value gets 391 - 60 - 8 - 40 = 283 px. The floor of 0 covers rows too narrow for any value.
    const int valueWidth = std::max(0, right - rangeWidth - 8 - valueLeft);
    painter->setFont(monoFont);
    // A pattern can match without taking any characters; italics and the secondary colour set such
    // a row apart from one with matched text.
    if (match->value.empty()) {
        QFont italic = monoFont;
        italic.setItalic(true);
        painter->setFont(italic);
        painter->setPen(secondary);
    } else {
        painter->setPen(primary);
    }
    const QString value = RegexText::matchValue(*match);
    painter->drawText(valueLeft, baseline, mono.elidedText(value, Qt::ElideRight, valueWidth));
    painter->setFont(smallFont);
    painter->setPen(tertiary);
    // The range follows a short value and stops at the right edge for a long one. Continuing the
    // numbers above, a value of 100 px puts it at 40 + 100 + 8 = 148, and one of 500 px at 391 -
    // 60 = 331, just 8 px past the elided text.
    painter->drawText(std::min(right - rangeWidth, valueLeft + mono.horizontalAdvance(value) + 8), baseline, range);
    top += mono.height();

    // One line per group.
    for (const RegexTool::RegexGroup& group : match->groups) {
        top += spacing;
        const int groupBaseline = top + small.ascent();
        const int labelLeft = left + groupIndent;
        const QString label = RegexText::groupLabel(group);
        // Set again on each pass, because a group without a value leaves the footnote font on the
        // painter.
        painter->setFont(smallFont);
        painter->setPen(secondary);
        // A label wider than the number column pushes its own value right instead of running into
        // it: a 60 px label starts the value at left + 32 + 60 + 8.
        const int labelWidth = std::max(numberWidth, small.horizontalAdvance(label));
        painter->drawText(labelLeft + labelWidth - small.horizontalAdvance(label), groupBaseline, label);
        const int groupValueLeft = labelLeft + labelWidth + 8;
        const int groupValueWidth = std::max(0, right - groupValueLeft);
        // Tests whether there is a value at all, so a group that captured empty text still takes
        // this branch.
        if (group.value) {
            painter->setPen(primary);
            painter->drawText(groupValueLeft, groupBaseline,
                              small.elidedText(RegexText::groupValue(group), Qt::ElideRight, groupValueWidth));
        } else {
            QFont note = Type::font(Type::Style::footnote);
            note.setItalic(true);
            painter->setFont(note);
            painter->setPen(tertiary);
            painter->drawText(groupValueLeft, groupBaseline, RegexText::groupValue(group));
        }
        top += small.height();
    }
    painter->restore();
}

RegexMatchListView::RegexMatchListView(QWidget* parent) : QListView(parent), model_(new RegexMatchModel(this)) {
    setModel(model_);
    // The view does not take ownership of a delegate; the parent given here is what deletes it.
    setItemDelegate(new RegexMatchDelegate(this));
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAccessibleName(RegexText::matchesTitle);
    viewport()->setAutoFillBackground(false);
    setViewportMargins(4, 4, 4, 4);
    // Only a mouse click arrives here; moving the selection by keyboard does not. The signal
    // passes a reference into the model, so a slot that leads to setMatches must copy what it
    // needs first.
    connect(this, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (const RegexTool::RegexMatch* match = model_->match(index.row())) emit matchActivated(*match);
    });
}

void RegexMatchListView::contextMenuEvent(QContextMenuEvent* event) {
    const RegexTool::RegexMatch* match = model_->match(indexAt(event->pos()).row());
    if (!match) return;
    QMenu menu(this);
    for (const RegexText::CopyItem& item : RegexText::copyItems(*match)) {
        // Copied into the action, since the menu runs its own event loop and the matches may be
        // replaced while it is open.
        const QString text = item.text;
        menu.addAction(item.title, this, [text] { Pasteboard::copy(text, Pasteboard::isSensitive(text)); });
    }
    menu.exec(event->globalPos());
}

}  // namespace tinkerdesk

#include "moc_RegexMatchList.cpp"
