/*
 * Lists the checked version lines and paints each as one row with a mark, the line, its tags and a
 * copy button. The model holds a shared, read-only result and exposes it through roles, and the
 * delegate draws from those roles alone. Painting runs left to right: the helpers share a position
 * x, and each moves it past what it drew, so their call order is the layout. Replaced results are
 * handed to releaseOnPool() once the view has been told of the change.
 */
#include "Tinkerdesk/MiscPack/MiscSemverRows.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/MiscPack/MiscSemverText.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Text = MiscPackText::Semver;
namespace Type = vantrell::VantrellType;
using LiveUTF8::qt;
using vantrell::VantrellThemeToken;

namespace {

// rowHeight() measures with this font and paintLine() draws with it, so both must keep using the
// same function.
QFont textFont() { return Type::font(Type::Style::mono); }
QFont footnoteFont() { return Type::font(Type::Style::footnote); }
QFont highestFont() {
    QFont font = Type::font(Type::Style::caption);
    font.setWeight(QFont::DemiBold);
    return font;
}

// The colours a row is drawn in.
struct RowColors {
    // Resolved once in paint() and passed down, so the helpers need neither the widget nor the
    // theme.
    QColor primary;
    QColor secondary;
    QColor tertiary;
    QColor red;
    QColor green;
};

// The mark at x, the neutral circle at the small symbol scale; x moves past it.
void paintMark(QPainter* painter, Text::RowMark mark, int& x, int middle, const RowColors& colors, qreal ratio) {
    constexpr int markWidth = MiscSemverRowDelegate::markWidth;
    QColor markColor = colors.secondary;
    // Marks are 14 wide, the neutral one 8. Both are centred in a column of markWidth, so the
    // lines of all rows start at the same x.
    int markSide = 14;
    switch (mark) {
        case Text::RowMark::invalid: markColor = colors.red; break;
        case Text::RowMark::neutral: markColor = colors.tertiary, markSide = 8; break;
        case Text::RowMark::satisfies: markColor = colors.green; break;
        // Keeps the secondary colour set above, matching the dimmed line that paintLine() draws
        // for it.
        case Text::RowMark::rejected: break;
    }
    const QPixmap symbol = vantrell::VantrellSymbols::pixmap(Text::rowMarkSymbol(mark), markSide, markColor,
                                                             vantrell::VantrellSymbols::Weight::regular, ratio);
    painter->drawPixmap(QRect(x + (markWidth - markSide) / 2, middle - markSide / 2, markSide, markSide), symbol);
    x += markWidth + MiscSemverRowDelegate::spacing;
}

// The line at x, elided if even the line alone is too wide to reach right;
// x moves past it. Returns the baseline the tags share.
int paintLine(QPainter* painter, const QString& line, Text::RowMark mark, int& x, int right, int middle,
              const RowColors& colors) {
    const QFont font = textFont();
    const QFontMetrics metrics(font);
    // Centres the text on middle, as drawText() takes a baseline. With ascent 12, descent 4 and
    // middle 20 the baseline is 24, and the text spans 12 to 28.
    const int baseline = middle + (metrics.ascent() - metrics.descent()) / 2;
    painter->setFont(font);
    painter->setPen(mark == Text::RowMark::invalid    ? colors.red
                    : mark == Text::RowMark::rejected ? colors.secondary
                                                      : colors.primary);
    // In a very narrow row x can already be past right, and the clamp keeps the width from going
    // negative.
    const QString text = metrics.elidedText(line, Qt::ElideRight, std::max(0, right - x));
    painter->drawText(QPoint(x, baseline), text);
    // Advances by the elided text, so the tags follow what was really drawn.
    x += metrics.horizontalAdvance(text) + MiscSemverRowDelegate::spacing;
    return baseline;
}

// The tags and the message after the line, each left out once the room
// before right is gone; only the message is elided.
void paintTags(QPainter* painter, const QModelIndex& index, int& x, int right, int baseline, const RowColors& colors) {
    const auto drawTag = [&](const QString& tag, const QFont& tagFont, const QColor& color, bool elide) {
        // x already includes the gap after the previous item, so it can lie beyond right even
        // though that item fitted.
        if (x >= right) return;
        const QFontMetrics tagMetrics(tagFont);
        const QString shown = elide ? tagMetrics.elidedText(tag, Qt::ElideRight, right - x) : tag;
        // A fixed tag is shown whole or not at all. x stays put when one is dropped, so a shorter
        // one may still fit: with 50 left, a tag of 60 is skipped and a following one of 40 is
        // drawn.
        if (!elide && tagMetrics.horizontalAdvance(shown) > right - x) return;
        painter->setFont(tagFont);
        painter->setPen(color);
        painter->drawText(QPoint(x, baseline), shown);
        x += tagMetrics.horizontalAdvance(shown) + MiscSemverRowDelegate::spacing;
    };
    if (index.data(MiscSemverRoles::prerelease).toBool())
        drawTag(Text::prereleaseTag, footnoteFont(), colors.secondary, false);
    if (index.data(MiscSemverRoles::isMax).toBool()) drawTag(Text::highestTag, highestFont(), colors.green, false);
    // Drawn last, so a long message takes only the room the fixed tags leave. The role gives an
    // empty string for a line without an error.
    const QString error = index.data(MiscSemverRoles::error).toString();
    if (!error.isEmpty()) drawTag(error, footnoteFont(), colors.secondary, true);
}

}  // namespace

// Starts with an empty result instead of a null pointer, because rowCount() and data() dereference
// result_ unchecked. setResult() must be given a non-null pointer for the same reason.
MiscSemverListModel::MiscSemverListModel(QObject* parent)
    : QAbstractListModel(parent), result_(std::make_shared<const SemverTool::ListResult>()) {}

// Hands over the model's reference explicitly, so that it isn't dropped by the member's own
// destruction here.
MiscSemverListModel::~MiscSemverListModel() { releaseOnPool(std::move(result_)); }

void MiscSemverListModel::setResult(std::shared_ptr<const SemverTool::ListResult> result) {
    // Compares pointers, not contents. The same object causes no reset, while an equal list in a
    // new object does.
    if (result == result_) return;
    beginResetModel();
    // The exchange must sit between the two reset calls. previous keeps the old entries alive
    // until the views have been told, and only then is it released.
    std::shared_ptr<const SemverTool::ListResult> previous = std::exchange(result_, std::move(result));
    endResetModel();
    releaseOnPool(std::move(previous));
}

int MiscSemverListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat, so a valid parent, meaning a row, has no children.
    return parent.isValid() ? 0 : static_cast<int>(result_->entries.size());
}

QVariant MiscSemverListModel::data(const QModelIndex& index, int role) const {
    // Also refuses a row left over from a longer, earlier result.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const SemverTool::ListEntry& entry = result_->entries[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole: return qt(entry.text);
        case Qt::AccessibleTextRole: return Text::rowAccessibleLabel(entry, Text::isMax(entry, *result_));
        // Gives the message in full, which the row itself may show elided. Lines without an error
        // have no tooltip.
        case Qt::ToolTipRole: return entry.error ? QVariant(qt(*entry.error)) : QVariant();
        case MiscSemverRoles::copyText: return Text::rowCopyText(entry);
        // Sent as an int, which paint() casts back to RowMark.
        case MiscSemverRoles::mark: return static_cast<int>(Text::rowMark(entry));
        // version is tested first because a line may have none; such a line counts as no
        // prerelease.
        case MiscSemverRoles::prerelease: return entry.version && entry.version->isPrerelease();
        case MiscSemverRoles::isMax: return Text::isMax(entry, *result_);
        case MiscSemverRoles::error: return entry.error ? qt(*entry.error) : QString();
        default: return {};
    }
}

MiscSemverRowDelegate::MiscSemverRowDelegate(QListView* view) : CopyRowDelegate(view, MiscSemverRoles::copyText) {}

int MiscSemverRowDelegate::rowHeight() {
    // The taller of text and copy button decides, so neither is cut off. The index plays no part,
    // and all rows come out equally high.
    const int line = std::max(QFontMetrics(textFont()).height(), copySide);
    return line + 2 * verticalPadding;
}

QSize MiscSemverRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    // Keeps the hint at least 1 wide even if the option has no width yet.
    return {std::max(option.rect.width(), 1), rowHeight()};
}

void MiscSemverRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    // The option may come without a widget; the light colours and a pixel ratio of 1 then apply.
    const QWidget* context = option.widget;
    const bool hovering = option.state.testFlag(QStyle::State_MouseOver);
    const bool dark = context && vantrell::VantrellEnvironment::isDark(context);
    const qreal ratio = context ? context->devicePixelRatioF() : 1.0;
    // The helpers change font and pen, and the matching restore() keeps that from reaching the
    // next row.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QColor fill = RowHighlight::fill(false, hovering, context);
    // A fully transparent fill would draw nothing, so the path is not built.
    if (fill.alpha() > 0) {
        QPainterPath path;
        path.addRoundedRect(QRectF(option.rect), 4, 4);
        painter->fillPath(path, fill);
    }

    const RowColors colors{ChromeStyle::themed(VantrellThemeToken::text, context),
                           ChromeStyle::themed(VantrellThemeToken::textSecondary, context),
                           ChromeStyle::themed(VantrellThemeToken::textTertiary, context), ChromeStyle::systemRed(dark),
                           ChromeStyle::systemGreen(dark)};

    const QRect inner = option.rect.adjusted(horizontalPadding, verticalPadding, -horizontalPadding, -verticalPadding);
    const int middle = inner.center().y();
    int x = inner.left();

    const auto mark = static_cast<Text::RowMark>(index.data(MiscSemverRoles::mark).toInt());
    paintMark(painter, mark, x, middle, colors, ratio);
    // Everything right of the mark stops short of the copy button.
    const int right = copyRect(option.rect).left() - spacing;
    // right leaves room for the copy button even while it is hidden, so the text doesn't shift
    // when the pointer enters the row. The baseline returned here puts the smaller tag fonts on
    // the same line.
    const int baseline = paintLine(painter, index.data(Qt::DisplayRole).toString(), mark, x, right, middle, colors);
    paintTags(painter, index, x, right, baseline, colors);

    // The copy button only under the pointer (or while it reads as copied).
    if (hovering || isCopied(index)) paintCopyButton(painter, option.rect, index, colors.secondary, ratio);
    painter->restore();
}

bool MiscSemverRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) {
    // Uses the same copyRect() that bounds the text in paint(), so the tip belongs to the button's
    // place. Returning true marks the event as handled.
    if (event->type() == QEvent::ToolTip && copyRect(option.rect).contains(event->pos())) {
        QToolTip::showText(event->globalPos(), CopyButton::helpText(false), view);
        return true;
    }
    // Elsewhere in the row the default handling shows the ToolTipRole text, which is the line's
    // error if it has one.
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

}  // namespace tinkerdesk

#include "moc_MiscSemverRows.cpp"
