/*
 * Shows a list of matches, each row holding a number, a path, two copy buttons and a wrapped
 * preview of the value. The model shares ownership of an immutable display and hands out pointers
 * into its rows; the delegate measures and paints them, and the view handles the pointer,
 * keyboard, menu and copying. One geometry function serves both painting and hit testing, so the
 * buttons react where they are drawn. Hover and copied marks live in the view as a row and a part,
 * and the delegate reads them while painting.
 */
#include "Tinkerdesk/JSONPath/JSONPathMatchList.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QHelpEvent>

#include <algorithm>
#include <cmath>
#include <utility>

#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Chrome/ValuePreviewModifier.h"
#include "Tinkerdesk/JSONPath/JSONPathText.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "TinkerdeskKit/Preview/ValuePreviewer.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

using vantrell::VantrellThemeToken;
namespace Type = vantrell::VantrellType;
namespace Text = JSONPathText;

namespace {

// Built at the first call and not at load time, since a QFont needs the application object, and
// then kept. Measuring and painting share these fonts, so the computed sizes match the drawn text.
const QFont& numberFont() {
    static const QFont font =
        Type::spec(Type::Style::caption).withWeight(vantrell::VantrellFontWeight::semibold).tabular(true).font();
    return font;
}
const QFont& pathFont() {
    static const QFont font = Type::font(Type::Style::monoSmall);
    return font;
}
const QFont& previewFont() {
    static const QFont font = Type::font(Type::Style::mono);
    return font;
}

// The tallest of the two fonts and the button, so the button fits in the line and its centring
// offset in layout() cannot be negative.
int pathLineHeight() {
    static const int height = std::max({QFontMetrics(numberFont()).height(), QFontMetrics(pathFont()).height(),
                                        JSONPathMatchRow::buttonSide});
    return height;
}

// The number column fits the widest number of a full list ("#1000"), so the
// paths of all rows start at the same place.
int numberWidth() {
    static const int width = QFontMetrics(numberFont()).horizontalAdvance(QStringLiteral("#0000"));
    return width;
}

// One digit stands for every character, which holds for a monospaced font. The lower bound of 1
// keeps the divisions by this width valid.
qreal characterWidth() {
    static const qreal width = std::max<qreal>(1, QFontMetricsF(previewFont()).horizontalAdvance(QLatin1Char('0')));
    return width;
}

// The end of a line of at most `count` units from `from`, never between the
// two halves of a surrogate pair.
qsizetype lineEnd(const QString& text, qsizetype from, qsizetype count) {
    // With from 0 and count 3, and a surrogate pair at units 2 and 3, the end steps back from 3 to
    // 2 and the pair moves to the next line. For a from inside the text the result is past it, so
    // the loop in paint() advances.
    qsizetype end = std::min(text.size(), from + count);
    if (end < text.size() && end > from && text.at(end - 1).isHighSurrogate()) --end;
    return end > from ? end : std::min(text.size(), from + 1);
}

}  // namespace

// --- Row geometry

JSONPathMatchRow JSONPathMatchRow::layout(const QRect& rect, int numberWidth, int pathLineHeight,
                                          int previewLineHeight, int previewLines) {
    // Places the fixed parts first, the number from the left and the buttons from the right, and
    // leaves the path whatever width remains between them. In a narrow row that remainder can fall
    // below zero and is held at 0.
    JSONPathMatchRow row;
    const int left = rect.left() + paddingX;
    // QRect::right() is the last column inside the rectangle: at x 0 and 300 wide it is 299.
    // Adding 1 gives the true edge from which the padding and the button sizes are subtracted.
    const int right = rect.right() + 1 - paddingX;
    const int top = rect.top() + paddingY;
    row.number = QRect(left, top, numberWidth, pathLineHeight);
    const int buttonTop = top + (pathLineHeight - buttonSide) / 2;
    row.copyValue = QRect(right - buttonSide, buttonTop, buttonSide, buttonSide);
    row.copyPath = QRect(row.copyValue.left() - itemSpacing - buttonSide, buttonTop, buttonSide, buttonSide);
    const int pathLeft = row.number.right() + 1 + itemSpacing;
    row.path = QRect(pathLeft, top, std::max(0, row.copyPath.left() - itemSpacing - pathLeft), pathLineHeight);
    const int lines = std::clamp(previewLines, 1, maximumPreviewLines);
    row.preview = QRect(left, top + pathLineHeight + lineSpacing, std::max(0, right - left), lines * previewLineHeight);
    return row;
}

// Has to add up the same parts as layout(), with the same clamp on the lines; otherwise the
// preview would run past the row or leave a gap below it.
int JSONPathMatchRow::height(int pathLineHeight, int previewLineHeight, int previewLines) {
    const int lines = std::clamp(previewLines, 1, maximumPreviewLines);
    return 2 * paddingY + pathLineHeight + lineSpacing + lines * previewLineHeight;
}

// Rounds down, so that a character which fits only in part goes to the next line: a width of 100
// with characters 8 wide gives 12. A width of zero or less still gives 1, because callers divide
// by the result.
int JSONPathMatchRow::charactersPerLine(int width, qreal characterWidth) {
    if (characterWidth <= 0) characterWidth = 1;
    return std::max(1, static_cast<int>(std::floor(width / characterWidth)));
}

int JSONPathMatchRow::previewLineCount(qsizetype characters, int width, qreal characterWidth) {
    const qsizetype perLine = charactersPerLine(width, characterWidth);
    // Division rounded up: 25 characters at 12 per line give (25 + 11) / 12 = 3 lines. An empty
    // preview counts as one character and so keeps one line.
    const qsizetype lines = (std::max<qsizetype>(characters, 1) + perLine - 1) / perLine;
    return static_cast<int>(std::clamp<qsizetype>(lines, 1, maximumPreviewLines));
}

// The point must be in the same coordinates as the rectangle given to layout(). Number, path and
// preview are no targets and give none.
JSONPathMatchRow::Part JSONPathMatchRow::hitTest(const QPoint& point) const {
    if (copyPath.contains(point)) return Part::copyPath;
    if (copyValue.contains(point)) return Part::copyValue;
    return Part::none;
}

// --- Model

JSONPathMatchModel::~JSONPathMatchModel() {
    // The model may be the last holder here too, so the release goes to the pool as it does in
    // setDisplay().
    if (display_) releaseOnPool(std::move(display_));
}

void JSONPathMatchModel::setDisplay(std::shared_ptr<const JSONPathDisplay> display) {
    // The swap happens between the two reset calls, so attached views drop their indexes and then
    // read the new rows. The old display stays alive in previous until the reset is over.
    beginResetModel();
    std::shared_ptr<const JSONPathDisplay> previous = std::exchange(display_, std::move(display));
    endResetModel();
    // The last holder of a display of large values frees it off the GUI thread.
    if (previous) releaseOnPool(std::move(previous));
}

// The single bounds check that the view and the delegate rely on: an invalid index has row -1 and
// gives null here. The pointer leads into the current display, so it must not be kept across
// setDisplay().
const JSONPathRow* JSONPathMatchModel::row(int index) const {
    if (!display_ || index < 0 || index >= static_cast<int>(display_->rows.size())) return nullptr;
    return &display_->rows[static_cast<std::size_t>(index)];
}

int JSONPathMatchModel::rowCount(const QModelIndex& parent) const {
    // A flat list: a valid parent is itself a row and has no children.
    return parent.isValid() || !display_ ? 0 : static_cast<int>(display_->rows.size());
}

QVariant JSONPathMatchModel::data(const QModelIndex& index, int role) const {
    const JSONPathRow* found = row(index.row());
    if (!found) return {};
    switch (role) {
        case Qt::DisplayRole: return found->preview;
        case Qt::AccessibleTextRole: return Text::rowAccessibleText(*found);
        case Qt::ToolTipRole: return found->path;
        default: return {};
    }
}

// --- Delegate

JSONPathMatchDelegate::JSONPathMatchDelegate(JSONPathMatchListView* list) : QStyledItemDelegate(list), list_(list) {}

// Takes the width from the viewport and not from an item's rectangle, so sizeHint(), which has no
// final rectangle yet, and geometry() arrive at the same number of lines.
int JSONPathMatchDelegate::previewLines(const JSONPathRow& row) const {
    const int width = list_->viewport()->width() - 2 * JSONPathMatchRow::paddingX;
    return JSONPathMatchRow::previewLineCount(row.preview.size(), width, characterWidth());
}

JSONPathMatchRow JSONPathMatchDelegate::geometry(const QRect& rect, const JSONPathRow& row) const {
    return JSONPathMatchRow::layout(rect, numberWidth(), pathLineHeight(), QFontMetrics(previewFont()).height(),
                                    previewLines(row));
}

QSize JSONPathMatchDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    const JSONPathRow* row = list_->matchModel()->row(index.row());
    if (!row) return {0, 0};
    // As wide as the viewport: the preview wraps instead of scrolling sideways.
    return {list_->viewport()->width(),
            JSONPathMatchRow::height(pathLineHeight(), QFontMetrics(previewFont()).height(), previewLines(*row))};
}

void JSONPathMatchDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    // The row is fetched by type from the model, because data() offers its fields only one role at
    // a time.
    const JSONPathRow* row = list_->matchModel()->row(index.row());
    if (!row) return;
    const QWidget* widget = option.widget ? option.widget : list_;
    const QColor primary = vantrell::VantrellThemeColor::resolve(VantrellThemeToken::text, widget);
    const QColor secondary = vantrell::VantrellThemeColor::resolve(VantrellThemeToken::textSecondary, widget);
    const JSONPathMatchRow parts = geometry(option.rect, *row);

    painter->save();
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const bool hovering = (option.state & QStyle::State_MouseOver) != 0;
    if (selected || hovering) painter->fillRect(option.rect, RowHighlight::fill(selected, hovering, widget));

    // "#n", then the path cut in the middle.
    // Both on the path's baseline, centred in the line.
    const QFontMetrics pathMetrics(pathFont());
    // Centres the span from ascent to descent. With a top of 10, a height of 20, an ascent of 12
    // and a descent of 4, the baseline is 10 + (20 + 12 - 4) / 2 = 24; the text then spans 12 to
    // 28, around the middle at 20.
    const int baseline =
        parts.path.top() + (parts.path.height() + pathMetrics.ascent() - pathMetrics.descent()) / 2;
    painter->setPen(secondary);
    painter->setFont(numberFont());
    painter->drawText(parts.number.left(), baseline, Text::rowNumber(*row));
    painter->setFont(pathFont());
    painter->drawText(parts.path.left(), baseline,
                      pathMetrics.elidedText(row->path, Qt::ElideMiddle, parts.path.width()));

    // The two buttons: a wash under the pointer, a checkmark after a copy.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // Hover and copied state are compared by row and part together, so a copy marks one button and
    // not its neighbour or the same button in other rows.
    const auto button = [&](const QRect& rect, JSONPathMatchRow::Part part, const QString& symbol) {
        const JSONPathMatchListView::Hit hit{index.row(), part};
        const bool hovered = list_->hovered() == hit;
        const bool copied = list_->copied() == hit;
        if (hovered) ChromeButtonStyle::paintBackground(*painter, QRectF(rect), widget, true, false, true);
        const QString shown = copied ? Text::copiedSymbol : symbol;
        // The pixmap is requested for the device's pixel ratio, while the inset below stays in
        // logical units.
        const QPixmap icon = vantrell::VantrellSymbols::pixmap(shown, JSONPathMatchRow::iconSide,
                                                               hovered ? primary : secondary,
                                                               vantrell::VantrellSymbols::Weight::regular, ratio);
        const int inset = (JSONPathMatchRow::buttonSide - JSONPathMatchRow::iconSide) / 2;
        painter->drawPixmap(rect.left() + inset, rect.top() + inset, icon);
    };
    button(parts.copyPath, JSONPathMatchRow::Part::copyPath, Text::pathCopySymbol);
    button(parts.copyValue, JSONPathMatchRow::Part::copyValue, Text::valueCopySymbol);

    // The preview, wrapped at character boundaries (the font is monospaced),
    // its last line cut when the value is longer than three lines hold.
    painter->setFont(previewFont());
    painter->setPen(primary);
    const QFontMetrics previewMetrics(previewFont());
    const int lineHeight = previewMetrics.height();
    // Recovers the line count from the rectangle, whose height layout() set to lines times the
    // line height: 48 over 16 gives 3.
    const int lines = parts.preview.height() / std::max(1, lineHeight);
    const qsizetype perLine = JSONPathMatchRow::charactersPerLine(parts.preview.width(), characterWidth());
    qsizetype from = 0;
    for (int line = 0; line < lines && from < row->preview.size(); ++line) {
        const bool last = line == lines - 1;
        // The last line takes all the remaining text and leaves the cut to elidedText(). With 3
        // lines of 12 and 40 units, the slices are 0 to 12, 12 to 24 and 24 to 40, and the third
        // ends in an ellipsis. Stopping it at 36 would drop the rest without a sign.
        const qsizetype end = last ? row->preview.size() : lineEnd(row->preview, from, perLine);
        const QString text =
            previewMetrics.elidedText(row->preview.mid(from, end - from), Qt::ElideRight, parts.preview.width());
        painter->drawText(parts.preview.left(), parts.preview.top() + line * lineHeight + previewMetrics.ascent(), text);
        from = end;
    }
    painter->restore();
}

// --- List view

JSONPathMatchListView::JSONPathMatchListView(QWidget* parent)
    : QListView(parent), model_(new JSONPathMatchModel(this)), copiedTimer_(new QTimer(this)) {
    setModel(model_);
    // setItemDelegate() does not take ownership; the delegate is freed because the view is its
    // parent.
    delegate_ = new JSONPathMatchDelegate(this);
    setItemDelegate(delegate_);
    // Without tracking, move events arrive only while a button is held, and the copy buttons would
    // show no hover.
    setMouseTracking(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Row heights follow the width (the previews wrap), so a resize lays out again.
    setResizeMode(QListView::Adjust);
    setAccessibleName(Text::matchesAccessibleLabel);
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    setViewportMargins(4, 4, 4, 4);

    copiedTimer_->setSingleShot(true);
    copiedTimer_->setInterval(copiedDurationMs);
    // An empty hit clears the mark, and showCopied() starts the timer only for a real row, so the
    // timer does not set itself off again.
    connect(copiedTimer_, &QTimer::timeout, this, [this] { showCopied({}); });

    // The text comes from the row's value and not from its preview string, which the delegate may
    // cut. No row means no preview.
    preview_ = ValuePreviewModifier::attach(this, [this](const QModelIndex& index) -> std::optional<QString> {
        const JSONPathRow* row = model_->row(index.row());
        if (!row) return std::nullopt;
        return LiveUTF8::qt(ValuePreviewer::text(row->value));
    });
    // The entries act on the current row as it is when the menu is filled. Without one, nothing is
    // added.
    preview_->setMenuItems([this](QMenu& menu) {
        const int row = currentIndex().row();
        if (!model_->row(row)) return;
        menu.addAction(Text::copyPathMenuTitle, this, [this, row] { copyPath(row); });
        menu.addAction(Text::copyValueMenuTitle, this, [this, row] { copyValue(row); });
    });
}

// Off all rows, indexAt() gives an invalid index and the hit is empty. On a row but beside its
// buttons, the row is set and the part is none, so callers have to test the part.
JSONPathMatchListView::Hit JSONPathMatchListView::hitAt(const QPoint& viewportPoint) const {
    const QModelIndex index = indexAt(viewportPoint);
    const JSONPathRow* row = model_->row(index.row());
    if (!row) return {};
    const JSONPathMatchRow parts = delegate_->geometry(visualRect(index), *row);
    return {index.row(), parts.hitTest(viewportPoint)};
}

// True means that a button was hit, not that the copy worked; copyPath() and copyValue() report
// that themselves.
bool JSONPathMatchListView::press(const QPoint& viewportPoint) {
    const Hit hit = hitAt(viewportPoint);
    switch (hit.part) {
        case JSONPathMatchRow::Part::copyPath: copyPath(hit.row); return true;
        case JSONPathMatchRow::Part::copyValue: copyValue(hit.row); return true;
        case JSONPathMatchRow::Part::none: return false;
    }
    return false;
}

bool JSONPathMatchListView::copyPath(int row) {
    const JSONPathRow* found = model_->row(row);
    // A missing row and a refused copy both end here, before the checkmark and the signal, so
    // neither claims a copy that did not happen.
    if (!found || !Pasteboard::copy(found->path, Pasteboard::isSensitive(found->path))) return false;
    showCopied({row, JSONPathMatchRow::Part::copyPath});
    emit didCopy(row, JSONPathMatchRow::Part::copyPath);
    return true;
}

bool JSONPathMatchListView::copyValue(int row) {
    const JSONPathRow* found = model_->row(row);
    if (!found) return false;
    // Copies the JSON that valueJSON() makes from the row, so the text does not depend on how many
    // preview lines fit on the screen.
    const QString text = Text::valueJSON(*found);
    if (!Pasteboard::copy(text, Pasteboard::isSensitive(text))) return false;
    showCopied({row, JSONPathMatchRow::Part::copyValue});
    emit didCopy(row, JSONPathMatchRow::Part::copyValue);
    return true;
}

void JSONPathMatchListView::keyPressEvent(QKeyEvent* event) {
    // The rows' text cannot be selected, so Ctrl+C copies the current row's value.
    if (event->matches(QKeySequence::Copy)) {
        if (model_->row(currentIndex().row())) copyValue(currentIndex().row());
        // Accepted even without a current row, so the shortcut does not go on to the base class.
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void JSONPathMatchListView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const Hit hit = hitAt(event->position().toPoint());
        if (hit.part != JSONPathMatchRow::Part::none) {
            // The row becomes current before the copy, so the selection shows which row was
            // copied. The early return keeps the press on a button from the base class, which
            // handles presses elsewhere.
            setCurrentIndex(model_->index(hit.row));
            press(event->position().toPoint());
            event->accept();
            return;
        }
    }
    QListView::mousePressEvent(event);
}

void JSONPathMatchListView::mouseMoveEvent(QMouseEvent* event) {
    const Hit hit = hitAt(event->position().toPoint());
    // A hit beside the buttons is reduced to an empty one. Otherwise each move to another row
    // would change hovered_ and repaint rows whose buttons look the same.
    setHovered(hit.part == JSONPathMatchRow::Part::none ? Hit{} : hit);
    QListView::mouseMoveEvent(event);
}

void JSONPathMatchListView::leaveEvent(QEvent* event) {
    // No move event follows once the pointer is outside, so the hover has to be cleared here or a
    // button would stay lit.
    setHovered({});
    QListView::leaveEvent(event);
}

void JSONPathMatchListView::setHovered(const Hit& hit) {
    // Moves within one button end here without a repaint. Otherwise only the row left and the row
    // entered are updated; between two buttons of one row these are the same.
    if (hovered_ == hit) return;
    const Hit previous = std::exchange(hovered_, hit);
    if (previous.row >= 0) update(model_->index(previous.row));
    if (hit.row >= 0) update(model_->index(hit.row));
}

bool JSONPathMatchListView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        // The buttons' help over the row's own tip (its whole path).
        auto* help = static_cast<QHelpEvent*>(event);
        // The help event's pos() is relative to the viewport, as hitAt() expects, while showText()
        // needs the global position.
        const Hit hit = hitAt(help->pos());
        if (hit.part != JSONPathMatchRow::Part::none) {
            QToolTip::showText(help->globalPos(),
                               hit.part == JSONPathMatchRow::Part::copyValue ? Text::valueCopyHelp : Text::pathCopyHelp,
                               viewport());
            // Stops the event here, or the base class would go on to show the row's path instead.
            return true;
        }
    }
    return QListView::viewportEvent(event);
}

void JSONPathMatchListView::showCopied(const Hit& hit) {
    // The old mark goes as the new one comes, so at most one button shows the checkmark.
    const Hit previous = std::exchange(copied_, hit);
    if (previous.row >= 0) update(model_->index(previous.row));
    if (hit.row >= 0) {
        update(model_->index(hit.row));
        // Starting a running timer restarts it, so a second copy within the interval keeps its
        // checkmark for the full copiedDurationMs.
        copiedTimer_->start();
    }
}

}  // namespace tinkerdesk

#include "moc_JSONPathMatchList.cpp"
