/*
 * Shows a diff result as a list, either unified or side by side. The model hands out lines and
 * rows of a shared result, the delegate measures and paints them, and the view passes each new
 * result to both. Heights and painting must break a line at the same places, so they share the
 * width helpers and the row starts kept with each shown line. Very long lines are cached, and a
 * paint lays out just the part near the visible area. Caches are keyed by the result's address, so
 * they have to be emptied whenever the result changes.
 */
#include "Tinkerdesk/Diff/DiffRows.h"

#include <QAbstractScrollArea>

#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <utility>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Diff/DiffText.h"
#include "Tinkerdesk/LiveCompute/BackgroundRelease.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "VantrellUI/SoftGlassTokens.h"
#include "VantrellUI/VantrellAccent.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

using LiveUTF8::qt;
using vantrell::VantrellThemeToken;
namespace Type = vantrell::VantrellType;
namespace Glass = vantrell::SoftGlass;

// --- The model

DiffRowModel::DiffRowModel(DiffLayout layout, QObject* parent) : QAbstractListModel(parent), layout_(layout) {}

// A null result empties the list. The widest line matters just for the unified layout, which
// scrolls sideways instead of wrapping; a byte count may exceed the shown length, as "é" counts 2
// for one UTF-16 unit.
void DiffRowModel::setResult(std::shared_ptr<const DiffResult> result) {
    beginResetModel();
    result_ = std::move(result);
    widest_ = 0;
    if (result_ && layout_ == DiffLayout::unified) {
        // Counted in bytes, an upper bound of the units that costs no decoding.
        for (const DiffLine& line : result_->lines) widest_ = std::max(widest_, static_cast<qsizetype>(line.text.size()));
    }
    endResetModel();
}

// Every row is announced as changed, because the rows of the old hunk lose their mark while those
// of the new one gain it. The comparison first avoids a repaint when the hunk stays the same.
void DiffRowModel::setCurrentHunk(std::optional<DiffHunk> hunk) {
    if (current_ == hunk) return;
    current_ = hunk;
    if (rowCount() > 0) emit dataChanged(index(0), index(rowCount() - 1));
}

// A row number means a position in the result's lines when unified and in its side rows otherwise,
// so each layout needs its own test.
bool DiffRowModel::isCurrent(int row) const {
    if (!current_) return false;
    return layout_ == DiffLayout::unified ? DiffText::isCurrentLine(&*current_, row)
                                          : DiffText::isCurrentRow(&*current_, row);
}

// The list is flat, so a valid parent has no children.
int DiffRowModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !result_) return 0;
    return static_cast<int>(layout_ == DiffLayout::unified ? result_->lines.size() : result_->rows.size());
}

const DiffLine* DiffRowModel::line(int row) const {
    if (!result_ || row < 0 || row >= static_cast<int>(result_->lines.size())) return nullptr;
    return &result_->lines[static_cast<std::size_t>(row)];
}

// Side rows hold positions in the result's lines, not the lines themselves. A side without a
// position gives null, which painting shows as filler and measuring skips.
const DiffLine* DiffRowModel::side(int row, bool old) const {
    if (!result_ || row < 0 || row >= static_cast<int>(result_->rows.size())) return nullptr;
    const DiffSideRow& sideRow = result_->rows[static_cast<std::size_t>(row)];
    const std::optional<int>& index = old ? sideRow.left : sideRow.right;
    return index ? line(*index) : nullptr;
}

QVariant DiffRowModel::data(const QModelIndex& index, int role) const {
    if (!result_) return {};
    const int row = index.row();
    if (layout_ == DiffLayout::unified) {
        const DiffLine* shown = line(row);
        if (!shown) return {};
        if (role == Qt::DisplayRole) return qt(shown->text);
        if (role == Qt::AccessibleTextRole) return DiffText::rowAccessibilityLabel(*shown, qt(shown->text));
        return {};
    }
    // Either side may be missing. The joins then yield a single cell without a separator, so the
    // text alone does not tell which side it came from.
    const DiffLine* old = side(row, true);
    const DiffLine* updated = side(row, false);
    if (role == Qt::DisplayRole) {
        QStringList cells;
        if (old) cells << DiffText::cellText(*result_, *old, true);
        if (updated) cells << DiffText::cellText(*result_, *updated, false);
        return cells.join(QLatin1Char('\t'));
    }
    if (role == Qt::AccessibleTextRole) {
        QStringList labels;
        if (old) labels << DiffText::rowAccessibilityLabel(*old, DiffText::cellText(*result_, *old, true));
        if (updated) labels << DiffText::rowAccessibilityLabel(*updated, DiffText::cellText(*result_, *updated, false));
        return labels.join(QStringLiteral("; "));
    }
    return {};
}

// --- The delegate

namespace {

QColor rowTint(DiffLine::Kind kind, bool dark) {
    if (kind == DiffLine::Kind::added) return Glass::diffAddedRow(dark).color();
    if (kind == DiffLine::Kind::removed) return Glass::diffRemovedRow(dark).color();
    return Qt::transparent;
}

// Every kind but added gets the removed tint, so callers have to sort out unchanged lines first,
// as changedSegments() does.
QColor changeTint(DiffLine::Kind kind, bool dark) {
    return kind == DiffLine::Kind::added ? Glass::diffAddedChange(dark).color() : Glass::diffRemovedChange(dark).color();
}

// The no-newline tag: a small return glyph struck through.
void paintNoNewline(QPainter* painter, const QRect& rect, const QColor& tertiary, const QColor& secondary) {
    QFont font = Type::font(Type::Style::caption);
    font.setPixelSize(static_cast<int>(Glass::Typography::lineEndTag));
    font.setWeight(QFont::DemiBold);
    painter->setFont(font);
    painter->setPen(tertiary);
    const QString glyph = QString::fromUtf8("\u23CE");
    painter->drawText(rect, Qt::AlignCenter, glyph);
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(glyph);
    painter->save();
    // The origin moves to the glyph's centre before the turn, so the stroke runs through the
    // middle and rises to the right.
    painter->translate(rect.center());
    painter->rotate(-35);
    painter->setPen(QPen(secondary, 1));
    painter->drawLine(-width / 2, 0, width / 2, 0);
    painter->restore();
}

// The changed segments of a line's text, on a stronger tint than the row's.
QList<QTextLayout::FormatRange> changedSegments(const DiffLine& line, bool dark) {
    QList<QTextLayout::FormatRange> formats;
    if (line.kind == DiffLine::Kind::same || !line.segments) return formats;
    // Positions count UTF-16 units, as QTextLayout does, so each segment is measured after
    // decoding. Unchanged segments advance the position too: after an unchanged "let ", a changed
    // "x" gets start 4 and length 1.
    int at = 0;
    for (const DiffSegment& segment : *line.segments) {
        const auto length = static_cast<int>(qt(segment.text).size());
        if (segment.changed && length > 0) {
            QTextLayout::FormatRange range;
            range.start = at;
            range.length = length;
            range.format.setBackground(changeTint(line.kind, dark));
            formats << range;
        }
        at += length;
    }
    return formats;
}

// The formats that fall on the characters [from, to), counted from `from`.
QList<QTextLayout::FormatRange> formatsWithin(const QList<QTextLayout::FormatRange>& formats, qsizetype from,
                                             qsizetype to) {
    // Each range is cut to the window and then shifted. A range at 10 of length 5 in the window
    // [12, 20) keeps 12 to 15 and becomes start 0, length 3; a range wholly outside is dropped.
    QList<QTextLayout::FormatRange> window;
    for (QTextLayout::FormatRange range : formats) {
        const qsizetype start = std::max<qsizetype>(range.start, from);
        const qsizetype end = std::min<qsizetype>(range.start + range.length, to);
        if (end <= start) continue;
        range.start = static_cast<int>(start - from);
        range.length = static_cast<int>(end - start);
        window << range;
    }
    return window;
}

}  // namespace

// The whole-pixel width serves for bounds and the exact one for counting columns, where rounding
// would add up: 8 instead of 7.8 pixels is 200 pixels off after 1000 columns. Both are at least 1,
// so dividing by them is always possible.
DiffRowDelegate::DiffRowDelegate(QObject* parent)
    : QStyledItemDelegate(parent), mono_(Type::font(Type::Style::mono)), small_(Type::font(Type::Style::monoSmall)) {
    const QFontMetrics metrics(mono_);
    lineHeight_ = metrics.height();
    charWidth_ = std::max(1, metrics.horizontalAdvance(QLatin1Char('M')));
    exactCharWidth_ = std::max(qreal(1), QFontMetricsF(mono_).horizontalAdvance(QLatin1Char('M')));
}

// Room for the two number columns and the 16-pixel marker that paintGutter() draws in a unified
// row.
int DiffRowDelegate::textOffset(bool) { return barWidth + spacing + numberWidth + spacing + numberWidth + spacing + 16; }

// The result can be negative in a very narrow cell, so callers raise it to at least one
// character's width. Measuring and painting both rely on it, so a change here moves the wrapping
// of both together.
int DiffRowDelegate::cellTextWidth(int cellWidth) {
    // The numbers, the marker and, after the text, room for the no-newline tag.
    return cellWidth - 1 - (numberWidth + spacing + 16) - trailingPadding - 16;
}

// Looks among the prepared lines, then among the kept ones, and makes the line last. The side and
// layout belong to the match, since one diff line can be shown in both cells and in either layout.
std::shared_ptr<DiffShownLine> DiffRowDelegate::shownLine(const DiffResult& result, const DiffLine& line, bool old,
                                                          bool unified) const {
    const auto same = [&](const DiffShownLine& shown) {
        return shown.line == line.id && shown.old == old && shown.unified == unified;
    };
    // Prepared lines are tried only for the result they were made from, because a line id alone
    // does not say which diff it belongs to.
    if (preparedFor_ == &result) {
        for (const std::shared_ptr<DiffShownLine>& prepared : prepared_)
            if (same(*prepared)) return prepared;
    }
    for (const KeptLine& kept : shownLines_) {
        if (kept.result == &result && same(*kept.shown)) return kept.shown;
    }
    std::shared_ptr<DiffShownLine> made = DiffShown::make(result, line, old, unified);
    // A few screens' worth of long lines; short ones cost less to make again.
    constexpr std::size_t keptLines = 8;
    if (line.text.size() >= DiffShown::longLineBytes) {
        ++linesMade_;
        // The oldest entry goes first, so a ninth long line pushes out the first. A caller still
        // holding that line keeps it alive through its own shared pointer.
        if (shownLines_.size() >= keptLines) {
            releaseOnPool(std::move(shownLines_.front().shown));
            shownLines_.erase(shownLines_.begin());
        }
        shownLines_.push_back({&result, made});
    }
    return made;
}

// One pixel is set aside for the hairline between the cells. With 600 pixels left after the bar,
// the old side gets 599 / 2 = 299 and the new side 300.
std::pair<int, int> DiffRowDelegate::cellWidths(int rowWidth) {
    // As paint() divides the row: the new side takes the odd pixel.
    const int oldWidth = (rowWidth - barWidth - 1) / 2;
    return {oldWidth, rowWidth - 1 - barWidth - oldWidth};
}

// Must run for each new result, even one with the same number of rows: the kept lines are matched
// by the result's address, which a later result may reuse once the old one is freed.
void DiffRowDelegate::setPrepared(const DiffResult* result, DiffShownLines prepared) {
    clearHeights();
    // The lines made here can be texts of megabytes.
    if (!shownLines_.empty()) releaseOnPool(std::exchange(shownLines_, {}));
    preparedFor_ = result;
    prepared_ = std::move(prepared);
}

// Gives each side's width both as columns, by which ASCII text wraps, and as pixels, by which
// other text is laid out.
DiffWrapCells DiffRowDelegate::wrapCells(int rowWidth) const {
    const auto [oldWidth, newWidth] = cellWidths(rowWidth);
    // As paintCell() and wrappedTextHeight() bound a cell's text.
    const int oldText = std::max(charWidth_, cellTextWidth(oldWidth));
    const int newText = std::max(charWidth_, cellTextWidth(newWidth));
    return {perLine(oldText), perLine(newText), oldText, newText};
}

// Rounds down so that a row never exceeds the width: at 7.5 pixels a character, 300 pixels hold 40
// and 299 hold 39. The minimum of one keeps wrapping moving forward in the narrowest cell.
qsizetype DiffRowDelegate::perLine(int width) const {
    return std::max<qsizetype>(1, static_cast<qsizetype>(std::max(charWidth_, width) / exactCharWidth_));
}

namespace {

// Counts UTF-16 units, while shownLine() counts the line's bytes, so non-ASCII text can be long
// there and not here.
bool isLong(const DiffShownLine& shown) {
    return shown.text.size() >= static_cast<qsizetype>(DiffShown::longLineBytes);
}

}  // namespace

// The counter goes up only when a long line has no starts for this column count yet, so the test
// has to come before the call that provides them.
const std::vector<qsizetype>& DiffRowDelegate::rowStarts(DiffShownLine& shown, qsizetype cells) const {
    if (isLong(shown) && !shown.hasRowStarts(cells)) ++linesMade_;
    return shown.rowStarts(cells);
}

const DiffShownLine::LaidOut& DiffRowDelegate::laidOut(DiffShownLine& shown, int width) const {
    if (isLong(shown) && !shown.hasLaidOut(width)) ++linesMade_;
    return shown.laidOut(mono_, width);
}

// Counted whatever the length, since painting asks for columns only for long non-ASCII lines in
// the unified layout.
const DiffShownLine::Columns& DiffRowDelegate::columns(DiffShownLine& shown) const {
    if (!shown.hasColumns()) ++linesMade_;
    return shown.columns(mono_);
}

// ASCII needs just a row count, while other text needs a real layout, because its characters may
// differ in width and its rows in height.
int DiffRowDelegate::wrappedTextHeight(DiffShownLine& shown, int width) const {
    width = std::max(charWidth_, width);
    if (shown.ascii) {
        // Counted in the font's cells, as paintCell() lays the rows out.
        const auto rows = static_cast<qsizetype>(rowStarts(shown, perLine(width)).size());
        // The row count is capped before multiplying to keep the height within int: a million rows
        // of 20 pixels make 20,000,000.
        return static_cast<int>(std::min<qsizetype>(rows, 1'000'000)) * lineHeight_;
    }
    return std::max(lineHeight_, laidOut(shown, width).height);
}

// The taller side sets the height: with three ASCII rows on one side and one on the other, the row
// is three lines high plus the padding. The row must be in the model's range.
int DiffRowDelegate::wrappedHeight(const DiffRowModel& model, int row, int rowWidth) const {
    // Heights hold for one width and row count; when either changes, each is set to -1, meaning
    // not measured yet, and is worked out again when asked for.
    if (heightsWidth_ != rowWidth || heights_.size() != static_cast<std::size_t>(model.rowCount())) {
        heightsWidth_ = rowWidth;
        heights_.assign(static_cast<std::size_t>(model.rowCount()), -1);
    }
    int& cached = heights_[static_cast<std::size_t>(row)];
    if (cached >= 0) return cached;
    const auto [oldWidth, newWidth] = cellWidths(rowWidth);
    int text = lineHeight_;
    for (bool old : {true, false}) {
        if (const DiffLine* line = model.side(row, old)) {
            text = std::max(text, wrappedTextHeight(*shownLine(*model.result(), *line, old, false),
                                                    cellTextWidth(old ? oldWidth : newWidth)));
        }
    }
    cached = text + 2 * verticalPadding;
    return cached;
}

QSize DiffRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* model = qobject_cast<const DiffRowModel*>(index.model());
    if (!model) return {};
    if (model->layout() == DiffLayout::unified) {
        // The same for each row, as the view's uniform item sizes require, so the widest line
        // decides the width of them all.
        return {textOffset(true) + static_cast<int>(model->widestLine()) * charWidth_ + 24 + trailingPadding,
                lineHeight_ + 2 * verticalPadding};
    }
    // Before the first layout the option's rectangle may have no width, so the widget's width or a
    // fixed fallback stands in, and the heights are measured again once the real width is known.
    const int width = option.rect.width() > 0 ? option.rect.width()
                                                : (option.widget ? option.widget->width() : 600);
    return {width, wrappedHeight(*model, index.row(), width)};
}

void DiffRowDelegate::paintCell(QPainter* painter, const QRect& rect, const DiffResult& result, const DiffLine* line,
                                bool old, bool unified, const QWidget* widget) const {
    const bool dark = vantrell::VantrellEnvironment::isDark(widget);
    if (!line) {
        // A side without a line: a faint filler as high as the row.
        QColor filler = vantrell::VantrellThemeColor::resolve(VantrellThemeToken::text, widget);
        filler.setAlphaF(0.03f);
        painter->fillRect(rect, filler);
        return;
    }
    painter->fillRect(rect, rowTint(line->kind, dark));
    // Spaces that hang past a wrapped row's end stay inside the cell.
    painter->save();
    painter->setClipRect(rect, Qt::IntersectClip);
    const QColor primary = vantrell::VantrellThemeColor::resolve(VantrellThemeToken::text, widget);
    const QColor secondary = vantrell::VantrellThemeColor::resolve(VantrellThemeToken::textSecondary, widget);
    const QColor tertiary = vantrell::VantrellThemeColor::resolve(VantrellThemeToken::textTertiary, widget);
    const int top = rect.top() + verticalPadding;
    const int x = paintGutter(painter, QPoint(rect.left(), top), *line, old, unified, tertiary, secondary);

    // Held until the cell is done, because the rows worked out below can point into this line's
    // stored layout.
    const std::shared_ptr<DiffShownLine> kept = shownLine(result, *line, old, unified);
    // A unified line gets a character more than its estimated width, while a wrapped cell must use
    // exactly the width its height was measured with.
    const int textWidth = unified ? std::max(1, static_cast<int>(kept->text.size()) * charWidth_ + charWidth_)
                                  : std::max(charWidth_, cellTextWidth(rect.width()));
    const CellRows rows = cellRows(*kept, textWidth, unified);
    const CellReach reach = reachedPart(painter, widget, *kept, rows, QPoint(x, top), unified);
    painter->setPen(primary);
    const QPointF end = paintText(painter, *line, *kept, rows, reach, QPoint(x, top), unified, dark);

    const bool flag = unified ? line->noNewlineAtEnd : DiffText::cellShowsNoNewline(*line, old);
    if (flag) {
        const int tagX = x + static_cast<int>(end.x()) + spacing;
        // The end's y is the bottom of the last row, so going up one line gives that row's top:
        // three rows of 18 pixels end at 54 and put the tag at 36.
        const int tagY = top + static_cast<int>(end.y()) - lineHeight_;
        paintNoNewline(painter, QRect(tagX, tagY, 14, lineHeight_), tertiary, secondary);
    }
    painter->restore();
}

// Draws both numbers for a unified row but just the cell's own side otherwise, and leaves a
// missing number blank. Returns the x at which the text begins.
int DiffRowDelegate::paintGutter(QPainter* painter, QPoint origin, const DiffLine& line, bool old, bool unified,
                                 const QColor& tertiary, const QColor& secondary) const {
    int x = origin.x();
    const int top = origin.y();
    const QRect numberBox(x, top, numberWidth, lineHeight_);
    painter->setFont(small_);
    painter->setPen(tertiary);
    auto number = [](const std::optional<int>& value) { return value ? QString::number(*value) : QString(); };
    if (unified) {
        painter->drawText(numberBox, Qt::AlignRight | Qt::AlignVCenter, number(line.oldLine));
        x += numberWidth + spacing;
        painter->drawText(QRect(x, top, numberWidth, lineHeight_), Qt::AlignRight | Qt::AlignVCenter,
                          number(line.newLine));
    } else {
        painter->drawText(numberBox, Qt::AlignRight | Qt::AlignVCenter, number(old ? line.oldLine : line.newLine));
    }
    x += numberWidth + spacing;
    painter->setFont(mono_);
    painter->setPen(secondary);
    painter->drawText(QRect(x, top, 16, lineHeight_), Qt::AlignLeft | Qt::AlignVCenter, DiffText::marker(line.kind));
    return x + 16;
}

// Empty starts mean that no breaks were worked out beforehand, which holds for unified lines and
// short non-ASCII ones; paintText() then lets the text layout decide.
DiffRowDelegate::CellRows DiffRowDelegate::cellRows(DiffShownLine& kept, int textWidth, bool unified) const {
    // Plain ASCII wraps at the rows wrappedTextHeight() counted, so the row
    // is exactly as tall as its text.
    // Other text of a long line is laid out once at the width, and its rows
    // drawn as those of ASCII are.
    static const std::vector<qsizetype> noRows;
    const DiffShownLine::LaidOut* laid = !unified && !kept.ascii && isLong(kept) ? &laidOut(kept, textWidth) : nullptr;
    const std::vector<qsizetype>& starts = laid              ? laid->starts
                                           : !unified && kept.ascii ? rowStarts(kept, perLine(textWidth))
                                                                    : noRows;
    return {starts, laid, textWidth};
}

// A row equal to the row count is allowed and gives the bottom of the text; for ASCII rows of 18
// pixels, row 3 starts at 54.
qreal DiffRowDelegate::rowTop(const CellRows& rows, std::size_t row) const {
    // Rows of plain ASCII are all a line high.
    return rows.laid ? rows.laid->tops[std::min(row, rows.laid->tops.size() - 1)] : static_cast<qreal>(row) * lineHeight_;
}

// Begins with the whole text and narrows it by rows for a wrapped cell or by columns for a unified
// line. Outside a scroll area the clip is unknown, so everything is laid out.
DiffRowDelegate::CellReach DiffRowDelegate::reachedPart(const QPainter* painter, const QWidget* widget,
                                                        DiffShownLine& kept, const CellRows& rows, QPoint origin,
                                                        bool unified) const {
    const QString& shown = kept.text;
    const int x = origin.x();
    const int top = origin.y();
    // A line of a megabyte wraps into thousands of rows, and laying them all
    // out on every paint held the window a third of a second: only the rows
    // the paint can reach are laid out.
    CellReach reach;
    reach.endRow = rows.starts.size();
    const auto* area = qobject_cast<const QAbstractScrollArea*>(widget);
    // What the paint can reach, in the viewport's coordinates the cell is painted in.
    QRectF clip;
    if (area) {
        clip = area->viewport()->rect();
        if (painter->hasClipping()) clip &= painter->clipBoundingRect();
    }
    if (rows.starts.size() > 64 && area && lineHeight_ > 0) {
        const auto rowAt = [&](qreal y) {
            if (rows.laid) {
                // Finds the first top below y and steps back one. With tops 0, 18, 36 and the end
                // 54, a y of 20 stops at 36 and gives row 1; the end is left out of the search
                // because no row starts there.
                const auto after = std::upper_bound(rows.laid->tops.begin(), rows.laid->tops.end() - 1, y - top);
                return static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, after - rows.laid->tops.begin() - 1));
            }
            return static_cast<std::size_t>(
                std::clamp<qreal>(std::floor((y - top) / lineHeight_), 0, qreal(rows.starts.size())));
        };
        // One extra row on each side covers rows cut by the edge. If the clip spans rows 100 to
        // 140, rows 99 to 141 are laid out, as endRow is exclusive.
        reach.firstRow = rowAt(clip.top()) > 0 ? rowAt(clip.top()) - 1 : 0;
        reach.endRow = std::max(reach.firstRow, std::min(rows.starts.size(), rowAt(clip.bottom()) + 2));
    }
    // Turns the rows into character positions, so paintText() can cut out one stretch of text.
    reach.from = rows.starts.empty() ? 0 : (reach.firstRow < rows.starts.size() ? rows.starts[reach.firstRow] : shown.size());
    reach.to = reach.endRow < rows.starts.size() ? rows.starts[reach.endRow] : shown.size();
    // Likewise a unified line of a megabyte is one row scrolled sideways:
    // only the columns in sight, which ASCII in the code font spaces evenly.
    if (unified && area && shown.size() > 4096 && kept.ascii) {
        const auto columnAt = [&](qreal at) {
            return static_cast<qsizetype>(std::clamp<qreal>(std::floor((at - x) / exactCharWidth_), 0, qreal(shown.size())));
        };
        // Eight extra characters on each side keep partly visible ones whole. At 8 pixels each, a
        // clip starting 1000 pixels into the text falls on column 125, so the cut starts at 117
        // and is drawn from 936.
        reach.from = std::max<qsizetype>(0, columnAt(clip.left()) - 8);
        reach.to = std::max(reach.from, std::min(shown.size(), columnAt(clip.right()) + 8));
        reach.startX = static_cast<qreal>(reach.from) * exactCharWidth_;
    } else if (unified && area && !kept.ascii && isLong(kept)) {
        // Other text by the steps its x was measured at.
        const DiffShownLine::Columns& steps = columns(kept);
        const auto stepAt = [&](qreal at) {
            // The same search as for rows, but sideways: the last step that starts at or before
            // the given x.
            const auto after = std::upper_bound(steps.x.begin(), steps.x.end(), at - x);
            return static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, after - steps.x.begin() - 1));
        };
        if (!steps.starts.empty()) {
            const std::size_t first = stepAt(clip.left()) > 0 ? stepAt(clip.left()) - 1 : 0;
            const std::size_t end = stepAt(clip.right()) + 2;
            reach.from = steps.starts[first];
            reach.to = end < steps.starts.size() ? steps.starts[end] : shown.size();
            reach.startX = steps.x[first];
        }
    }
    return reach;
}

// Lays out and draws the reached stretch, then returns the end of the whole text relative to the
// origin, even where that end was not laid out, because the no-newline tag hangs on it.
QPointF DiffRowDelegate::paintText(QPainter* painter, const DiffLine& line, DiffShownLine& kept, const CellRows& rows,
                                   const CellReach& reach, QPoint origin, bool unified, bool dark) const {
    const QString& shown = kept.text;
    const auto& [firstRow, endRow, from, to, startX] = reach;
    QList<QTextLayout::FormatRange> formats = changedSegments(line, dark);
    // The cut text starts again at position 0, so the highlights have to be shifted with it.
    if (from > 0 || to < shown.size()) formats = formatsWithin(formats, from, to);
    QTextLayout layout(shown.mid(from, to - from), mono_);
    QTextOption textOption;
    textOption.setWrapMode(unified ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(textOption);
    layout.setFormats(formats);
    layout.beginLayout();
    const qreal startY = rowTop(rows, firstRow);
    qreal y = startY;
    qreal lastRight = 0;
    for (std::size_t row = firstRow;; ++row) {
        QTextLine textLine = layout.createLine();
        if (!textLine.isValid()) break;
        if (row < endRow) {
            const qsizetype end = row + 1 < rows.starts.size() ? rows.starts[row + 1] : shown.size();
            // Forces the break at the row starts used for the height. With starts 0, 38 and 75,
            // row 1 takes 37 characters whatever the layout would choose.
            textLine.setNumColumns(static_cast<int>(end - rows.starts[row]));
        } else {
            // Without known starts endRow is 0, so each line comes here and the layout breaks the
            // text itself, or not at all when unified.
            textLine.setLineWidth(rows.width);
        }
        // Relative to the first row laid out, since draw() adds startY for the whole layout.
        textLine.setPosition(QPointF(0, y - startY));
        y += textLine.height();
        lastRight = startX + textLine.naturalTextWidth();
    }
    layout.endLayout();
    // The line's end, for the no-newline tag, when it was not laid out.
    if (to < shown.size() && rows.starts.empty())
        lastRight = kept.ascii ? static_cast<qreal>(shown.size()) * exactCharWidth_ : columns(kept).width;
    layout.draw(painter, QPointF(origin.x() + startX, origin.y() + startY));
    // The last row's end, for the no-newline tag, when it was not laid out.
    if (endRow < rows.starts.size()) y = rowTop(rows, rows.starts.size());
    return {lastRight, y};
}

void DiffRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* model = qobject_cast<const DiffRowModel*>(index.model());
    // Leaves before painter->save(), so saves and restores stay paired.
    if (!model || !model->result()) return;
    const QWidget* widget = option.widget;
    painter->save();
    const QRect rect = option.rect;
    const bool current = model->isCurrent(index.row());
    // The bar keeps its width when clear, so the text never shifts.
    const QRect bar(rect.left(), rect.top(), barWidth, rect.height());
    painter->fillRect(bar, current ? vantrell::VantrellAccent::tinkerdesk().dark : QColor(Qt::transparent));
    const int left = rect.left() + barWidth;
    if (model->layout() == DiffLayout::unified) {
        paintCell(painter, QRect(left, rect.top(), rect.right() - left, rect.height()), *model->result(),
                  model->line(index.row()), true, true, widget);
    } else {
        // Has to divide the row as cellWidths() does, or the text would wrap at another width than
        // its height was measured for.
        const int cellWidth = (rect.width() - barWidth - 1) / 2;
        paintCell(painter, QRect(left, rect.top(), cellWidth, rect.height()), *model->result(),
                  model->side(index.row(), true), true, false, widget);
        painter->fillRect(QRect(left + cellWidth, rect.top(), 1, rect.height()), ChromeStyle::hairline(widget));
        paintCell(painter, QRect(left + cellWidth + 1, rect.top(), rect.right() - left - cellWidth, rect.height()),
                  *model->result(), model->side(index.row(), false), false, false, widget);
    }
    // Painted last and nearly transparent, so the row's tints and text show through the selection.
    if (option.state & QStyle::State_Selected) {
        QColor selected = vantrell::VantrellThemeColor::resolve(VantrellThemeToken::accent, widget);
        selected.setAlphaF(0.12f);
        painter->fillRect(rect, selected);
    }
    painter->restore();
}

// --- The view

DiffRowsView::DiffRowsView(DiffLayout layout, QWidget* parent)
    : QListView(parent), model_(new DiffRowModel(layout, this)), delegate_(new DiffRowDelegate(this)) {
    setModel(model_);
    setItemDelegate(delegate_);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setViewportMargins(0, 4, 0, 4);
    viewport()->setAutoFillBackground(false);
    if (layout == DiffLayout::unified) {
        // Lets the view ask for one size instead of one per row, which works because unified rows
        // do not wrap.
        setUniformItemSizes(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setAccessibleName(QStringLiteral("Unified diff"));
    } else {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setResizeMode(QListView::Adjust);
        // Wrapped rows have to be measured one by one, so the view lays them out 2000 at a time
        // and handles events in between.
        setLayoutMode(QListView::Batched);
        setBatchSize(2000);
        setAccessibleName(QStringLiteral("Side-by-side diff"));
    }
}

void DiffRowsView::setResult(std::shared_ptr<const DiffResult> result, DiffShownLines prepared) {
    // The delegate goes first: the model's reset can make the view ask for heights, which must
    // come from the new lines and not from stale caches.
    delegate_->setPrepared(result.get(), std::move(prepared));
    model_->setResult(std::move(result));
}

DiffWrapping DiffRowsView::wrapWidths(int width) const {
    // Rows are as wide as the viewport, which the view's margins leave the
    // whole width of.
    const int bar = verticalScrollBar()->sizeHint().width();
    // Whether the scroll bar shows depends on heights not known yet, so both widths are given:
    // 1000 pixels with a 14-pixel bar yields cells for 1000 and for 986. The font goes along
    // because the wrapping depends on it too.
    return {delegate_->font().toString(), {delegate_->wrapCells(width), delegate_->wrapCells(width - bar)}};
}

void DiffRowsView::scrollToRow(int row) {
    // A row outside the list, or any row while it is empty, is ignored.
    if (row < 0 || row >= model_->rowCount()) return;
    scrollTo(model_->index(row), QAbstractItemView::PositionAtTop);
}

void DiffRowsView::resizeEvent(QResizeEvent* event) {
    // Wrapping depends on the width alone, so a change of height keeps the measured rows. The
    // heights are cleared before the base class handles the resize, which may lay the rows out
    // again.
    if (model_->layout() == DiffLayout::sideBySide && event->size().width() != event->oldSize().width()) {
        delegate_->clearHeights();
    }
    QListView::resizeEvent(event);
}

}  // namespace tinkerdesk

#include "moc_DiffRows.cpp"
