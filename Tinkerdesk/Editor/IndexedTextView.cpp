/*
 * Draws a text straight from an index of its lines, as rows of equal height and cells of equal
 * width, while the base class's own document stays empty. Scroll-bar values, cell sizes and the
 * two selection offsets are the shared state: painting turns rows into pixels with them, and the
 * mouse code turns pixels back into offsets. A derived view supplies the row mapping and the
 * scroll ranges. Cells must be measured before ranges are set, and ranges set before a scroll
 * value is restored. Selection changes go through selectionMoved, which reports them outward, and
 * scrolling goes through viewChanged.
 */
#include "Tinkerdesk/Editor/IndexedTextView.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <limits>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Editor/EditorSelectionHub.h"
#include "Tinkerdesk/Editor/LineNumberRuler.h"
#include "Tinkerdesk/LiveCompute/ReleaseTrim.h"
#include "VantrellUI/SoftGlassTokens.h"

namespace tinkerdesk {

namespace Palette = vantrell::SoftGlass::Palette;

namespace {

// Summed in 64 bits, so adding location and length cannot overflow a narrower type.
std::int64_t tokenEnd(const SyntaxToken& token) { return std::int64_t(token.location) + token.length; }

// The hyphen and the dollar sign count as parts of a word, so a double click in "font-size" takes
// all nine units. A surrogate half is not a letter or number to QChar, so characters outside the
// basic plane end a word.
bool isWordUnit(QChar unit) { return unit.isLetterOrNumber() || unit == u'_' || unit == u'$' || unit == u'-'; }

}  // namespace

// Made on the first call and owned by the application object, which deletes it. The first call
// therefore has to come after the application exists, on its thread, and the reference must not be
// used once the application is gone.
QThreadPool& IndexedTextView::indexPool() {
    static QThreadPool* pool = [] {
        auto* made = new QThreadPool(QCoreApplication::instance());
        made->setMaxThreadCount(2);
        handBackArenasOf(*made);
        return made;
    }();
    return *pool;
}

// No layout is made here: applyScrollRanges is pure virtual until the derived part is built. The
// first one comes from a derived class or from a later resize or font change.
IndexedTextView::IndexedTextView(QWidget* parent) : EditorTextView(parent) {
    // Edits of the drawn text do not pass through the document, so its undo stack would have
    // nothing to restore.
    setUndoRedoEnabled(false);
    viewport()->setCursor(Qt::IBeamCursor);
    // The text document stays empty, so the base class would set the scroll
    // ranges to nothing whenever it relays out: the view's own win.
    const auto keep = [this] {
        // setContentSize changes the ranges itself, and each change comes back here as
        // rangeChanged. The flag keeps that from starting another round of applyScrollRanges.
        if (!applyingRanges_) applyScrollRanges();
    };
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, keep);
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, keep);
}

IndexedTextView::~IndexedTextView() {
    // The view's part is gone by now: a range change while the base class
    // tears down must not reach it.
    verticalScrollBar()->disconnect(this);
    horizontalScrollBar()->disconnect(this);
}

// --- Layout

void IndexedTextView::measureCells() {
    // Width and height are divisors wherever a point is turned into a row or column, hence the
    // floor of 1. The line height is rounded up, so a spacing of 16.3 puts rows 17 pixels apart
    // and neighbours do not overlap.
    const QFontMetricsF metrics(font());
    cellWidth_ = std::max<qreal>(1, metrics.horizontalAdvance(QLatin1Char('0')));
    lineHeight_ = std::max<qreal>(1, std::ceil(metrics.lineSpacing()));
    ascent_ = metrics.ascent();
}

void IndexedTextView::relayout() {
    // The scroll ranges are computed from the cell size, so measuring comes first.
    measureCells();
    applyScrollRanges();
}

void IndexedTextView::setContentSize(qreal height, qreal width) {
    // Raised for the whole update, because setRange emits rangeChanged at once and the handler
    // from the constructor would otherwise call back into this method halfway through.
    applyingRanges_ = true;
    // The range is what does not fit: content of 1000 pixels in a view of 400 gives a maximum of
    // 600, and content that fits gives 0. The upper bound of half the int range leaves room to add
    // a viewport height or a drag distance to a scroll value without overflow.
    const auto beyond = [](qreal content, int room) {
        return int(std::clamp<qreal>(content - room, 0, std::numeric_limits<int>::max() / 2));
    };
    QScrollBar* vertical = verticalScrollBar();
    vertical->setRange(0, beyond(height, viewport()->height()));
    vertical->setPageStep(viewport()->height());
    vertical->setSingleStep(int(lineHeight_));
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setRange(0, beyond(width, viewport()->width()));
    horizontal->setPageStep(viewport()->width());
    horizontal->setSingleStep(int(cellWidth_));
    applyingRanges_ = false;
}

void IndexedTextView::revealRow(qint64 row) {
    // A row already wholly in view moves nothing; otherwise the view scrolls just far enough. With
    // an inset of 4, rows of 16 and a view of 400, row 100 spans 1604 to 1620, so coming from
    // above the bar goes to 1620 + 4 - 400 = 1224. The product is taken as a double so that a
    // large row number cannot overflow an int.
    const qreal top = textInset + double(row) * lineHeight_;
    QScrollBar* vertical = verticalScrollBar();
    if (top < vertical->value())
        vertical->setValue(int(top - textInset));
    else if (top + lineHeight_ > vertical->value() + viewport()->height())
        vertical->setValue(int(top + lineHeight_ + textInset - viewport()->height()));
}

void IndexedTextView::revealX(qreal x) {
    QScrollBar* horizontal = horizontalScrollBar();
    // The inset serves as a margin on both sides, so a caret at x does not end up against the
    // viewport's edge.
    if (x < horizontal->value() + textInset)
        horizontal->setValue(int(x - textInset));
    else if (x > horizontal->value() + viewport()->width() - textInset)
        horizontal->setValue(int(x + textInset - viewport()->width()));
}

void IndexedTextView::sliceInView(Segment& segment) const {
    // Only start, end and baseColumn are set; lineStart and lineEnd must already be filled in.
    // With cells 8 wide, a scroll value of 8000 and a view of 800, first is 1000 and visible 102,
    // so the slice runs from unit 992 to unit 1110 of the line.
    const QString& text = drawnText();
    const qsizetype length = segment.lineEnd - segment.lineStart;
    const qsizetype first = qsizetype(horizontalScrollBar()->value() / cellWidth_);
    const qsizetype visible = qsizetype(viewport()->width() / cellWidth_) + 2;
    segment.start = segment.lineStart + std::clamp<qsizetype>(first - 8, 0, length);
    // Never between the halves of a surrogate pair.
    if (segment.start > segment.lineStart && text.at(segment.start).isLowSurrogate()) --segment.start;
    segment.end = std::min(segment.lineEnd, segment.start + visible + 16);
    if (segment.end < segment.lineEnd && text.at(segment.end).isLowSurrogate()) ++segment.end;
    // This counts one column per unit, which agrees with cellsOf where exactTabs is false. In a
    // line with wide tabs or surrogate pairs measured exactly, the column of a unit is not its
    // offset.
    segment.baseColumn = segment.start - segment.lineStart;
}

std::vector<qsizetype> IndexedTextView::cellsOf(const Segment& segment) const {
    // One entry more than there are units, so that the right edge of the last unit can be looked
    // up like any other. An empty segment still yields one entry.
    std::vector<qsizetype> cells;
    cells.reserve(std::size_t(segment.end - segment.start) + 1);
    const QString& text = drawnText();
    // With exact tabs and stops four columns apart, a tab in column 5 moves the next unit to (5 /
    // 4 + 1) * 4 = 8, and one in column 8 moves it to 12. A surrogate pair then takes one cell:
    // its high half advances the column and its low half does not. Without exact tabs each unit
    // takes one cell.
    const bool exact = exactTabs(segment);
    qsizetype column = segment.baseColumn;
    for (qsizetype at = segment.start; at < segment.end; ++at) {
        cells.push_back(column);
        if (text.at(at) == u'\t' && exact)
            column = (column / tabColumns + 1) * tabColumns;
        else if (!exact || !text.at(at).isLowSurrogate())
            ++column;
    }
    cells.push_back(column);
    return cells;
}

qreal IndexedTextView::columnX(qsizetype column) const {
    // Gives a viewport coordinate, with the horizontal scroll already taken off; revealX expects
    // content coordinates instead.
    return textInset - horizontalScrollBar()->value() + double(column) * cellWidth_;
}

qsizetype IndexedTextView::offsetAt(QPoint point) const {
    // Rounding down rather than towards zero matters above the first row: a point 3 pixels too
    // high gives row -1, not row 0.
    const qint64 row = qint64(std::floor((point.y() + verticalScrollBar()->value() - textInset) / lineHeight_));
    // Points above the text give its start and points below give its end, so a drag past either
    // extends the selection to there.
    if (row < 0) return 0;
    if (row >= rowCount()) return drawnText().size();
    return offsetInRow(row, point.x());
}

qsizetype IndexedTextView::previousBoundary(qsizetype offset) const {
    const QString& text = drawnText();
    if (offset <= 0) return 0;
    // In "a\r\nb", offset 3 goes back to 1, so the caret does not stop between the two units of
    // the break. A lone line feed is a single step.
    if (offset >= 2 && text.at(offset - 1) == u'\n' && text.at(offset - 2) == u'\r') return offset - 2;
    if (offset >= 2 && text.at(offset - 1).isLowSurrogate() && text.at(offset - 2).isHighSurrogate()) return offset - 2;
    return offset - 1;
}

qsizetype IndexedTextView::nextBoundary(qsizetype offset) const {
    const QString& text = drawnText();
    const qsizetype size = text.size();
    if (offset >= size) return size;
    // The mirror of previousBoundary: in "a\r\nb", offset 1 goes on to 3. An unpaired surrogate
    // falls through to a step of one unit.
    if (offset + 1 < size && text.at(offset) == u'\r' && text.at(offset + 1) == u'\n') return offset + 2;
    if (offset + 1 < size && text.at(offset).isHighSurrogate() && text.at(offset + 1).isLowSurrogate()) return offset + 2;
    return offset + 1;
}

// --- Drawing

void IndexedTextView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.setFont(font());
    const QString& text = drawnText();
    const QRect area = event->rect();
    const int scrollY = verticalScrollBar()->value();
    // Just the rows touching the exposed area are visited, so the cost of a paint follows the size
    // of that area and not the length of the text.
    const qint64 firstRow = std::max<qint64>(0, qint64(std::floor((area.top() + scrollY - textInset) / lineHeight_)));
    const qint64 lastRow =
        std::min<qint64>(rowCount() - 1, qint64(std::floor((area.bottom() + scrollY - textInset) / lineHeight_)));

    const QColor textColour = palette().color(QPalette::Text);
    const QColor highlight = palette().color(QPalette::Highlight);
    const QColor highlighted = palette().color(QPalette::HighlightedText);
    const QColor caretColour = caretColor().isValid() ? caretColor() : textColour;
    QColor tint = ChromeStyle::systemRed(dark_);
    tint.setAlphaF(0.13f);
    // The anchor may lie after the position, as after a drag to the left, so the ends are sorted
    // once here for the rows below.
    const qsizetype selectionStart = std::min(anchor_, position_);
    const qsizetype selectionEnd = std::max(anchor_, position_);
    const bool caret = selectionStart == selectionEnd && caretShown();
    // The error's line, or -1.
    const qsizetype errorLine =
        error_ && error_->line >= 1 && error_->line <= rulerLineCount() ? qsizetype(error_->line - 1) : -1;
    const std::vector<SyntaxToken>* whole = wholeTokens();

    for (qint64 row = firstRow; row <= lastRow && !text.isEmpty(); ++row) {
        const Segment segment = segmentOfRow(row);
        const std::vector<qsizetype> cells = cellsOf(segment);
        const qreal top = textInset - scrollY + double(row) * lineHeight_;
        // The offset must lie within the segment, its end included, since it indexes cells
        // directly.
        const auto cellX = [&](qsizetype offset) { return columnX(cells[std::size_t(offset - segment.start)]); };
        // Clamping both ends lets callers pass ranges that start or end on other rows; a range
        // wholly outside this one comes out with no width.
        const auto span = [&](qsizetype from, qsizetype to) {
            from = std::clamp(from, segment.start, segment.end);
            to = std::clamp(to, segment.start, segment.end);
            return QRectF(cellX(from), top, cellX(to) - cellX(from), lineHeight_);
        };

        // Backgrounds are filled in order, with later ones over earlier ones: error tint, the
        // derived view's marks, find matches, selection, and then the text.
        if (errorLine == segment.line && segment.lineEnd > segment.lineStart)
            painter.fillRect(span(segment.start, segment.end), tint);
        paintRowMarks(painter, segment.start, segment.end, span);
        for (const FindRange& match : findMatches_) {
            if (match.end() <= segment.start || match.start >= segment.end) continue;
            painter.fillRect(span(match.start, match.end()),
                             QColor::fromRgba(match == findCurrent_ ? Palette::currentFindMatch : Palette::findMatch));
        }
        // The comparison with lineEnd includes equality, so a selection that starts at the line's
        // end still draws the half cell for its line break.
        if (selectionEnd > selectionStart && selectionStart <= segment.lineEnd && selectionEnd > segment.start) {
            QRectF band = span(selectionStart, selectionEnd);
            // A selection running on past the line's end shows its line break.
            if (selectionEnd > segment.lineEnd && segment.end == segment.lineEnd) band.setRight(band.right() + cellWidth_ / 2);
            painter.fillRect(band, highlight);
        }

        // Colour runs: tokens of the whole text, or of the drawn part alone
        // (a long text is never tokenized whole on this thread).
        std::vector<SyntaxToken> rowTokens;
        const std::vector<SyntaxToken>* tokens = whole;
        // Token locations count from the start of the text that was tokenized. For a row tokenized
        // alone from offset 100, a token at location 3 begins at 103; for tokens of the whole text
        // the base is 0.
        qsizetype tokenBase = 0;
        if (!tokens) {
            if (language_ != SyntaxLanguage::plain && segment.end > segment.start)
                rowTokens = SyntaxHighlighter::tokens(unitsOf(QStringView(text).sliced(segment.start, segment.end - segment.start)),
                                                      language_);
            tokens = &rowTokens;
            tokenBase = segment.start;
        }
        // The binary search relies on tokens sorted by location and finds the first one starting
        // at or after the row.
        auto token = std::partition_point(tokens->begin(), tokens->end(), [&](const SyntaxToken& t) {
            return tokenBase + t.location < segment.start;
        });
        // A token that began on an earlier row can reach into this one, so the search steps back
        // over up to two that end past the row's start.
        for (int steps = 0; steps < 2 && token != tokens->begin(); ++steps)
            if (tokenBase + tokenEnd(*(token - 1)) > segment.start) --token;

        qsizetype at = segment.start;
        QString run;
        while (at < segment.end) {
            // The next boundary: a token's edge or the selection's.
            while (token != tokens->end() && tokenBase + tokenEnd(*token) <= at) ++token;
            qsizetype next = segment.end;
            QColor colour = textColour;
            if (token != tokens->end()) {
                const qsizetype from = tokenBase + token->location;
                if (from > at) {
                    next = std::min(next, from);
                } else {
                    // Inside a token the run ends with it. In the gap before the next token the
                    // run stops where that one starts and keeps the plain text colour.
                    next = std::min<qsizetype>(next, tokenBase + tokenEnd(*token));
                    colour = tokenColour(token->kind);
                    if (!colour.isValid()) colour = textColour;
                }
            }
            const bool inSelection = at >= selectionStart && at < selectionEnd;
            // A run is also cut at the selection's edges, since selected text has its own colour.
            // With a token over 10 to 20 and a selection from 14 to 18, the runs are 10 to 14, 14
            // to 18 and 18 to 20.
            if (selectionStart > at && selectionStart < next) next = selectionStart;
            if (selectionEnd > at && selectionEnd < next) next = selectionEnd;
            if (inSelection) colour = highlighted;
            run.clear();
            for (qsizetype i = at; i < next; ++i) {
                const QChar unit = text.at(i);
                // A tab becomes as many spaces as the cells it spans, so the text after it in the
                // same run lands on its column.
                if (unit == u'\t')
                    run += QString(std::max<qsizetype>(1, cells[std::size_t(i + 1 - segment.start)] -
                                                              cells[std::size_t(i - segment.start)]),
                                   u' ');
                else
                    run += unit;
            }
            painter.setPen(colour);
            // Each run starts at the x of its own cell, so a glyph wider or narrower than a cell
            // shifts the rest of its run but not the next one.
            painter.drawText(QPointF(cellX(at), top + ascent_), run);
            at = next;
        }

        if (errorLine == segment.line && segment.lineEnd > segment.lineStart) {
            // Error columns count from 1. One past the end is drawn under the last unit: in a line
            // of 5 units, column 9 gives min(8, 4) = 4. An empty line has no unit to mark and was
            // excluded above.
            const std::int64_t wanted = std::max<std::int64_t>(0, error_->column - 1);
            const qsizetype mark =
                segment.lineStart + qsizetype(std::min<std::int64_t>(wanted, segment.lineEnd - segment.lineStart - 1));
            if (mark >= segment.start && mark < segment.end) {
                painter.setPen(QPen(ChromeStyle::systemRed(dark_), 2, Qt::DotLine));
                const qreal y = top + ascent_ + 2;
                painter.drawLine(QPointF(cellX(mark), y), QPointF(cellX(mark + 1), y));
            }
        }
        // A caret at the end of a wrapped row that continues is drawn at the
        // start of the next one.
        if (caret && position_ >= segment.start &&
            (position_ < segment.end || (position_ == segment.end && segment.end == segment.lineEnd)))
            painter.fillRect(QRectF(cellX(position_), top, 1, lineHeight_), caretColour);
    }
    // An empty text skips the row loop altogether, so its caret is drawn here at the origin of the
    // first row.
    if (text.isEmpty() && caret) painter.fillRect(QRectF(textInset, textInset, 1, lineHeight_), caretColour);

    // Drawn last so that the frame lies over the text, and in viewport coordinates so that it does
    // not scroll.
    if (dropHighlighted()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(ChromeStyle::accent(), 2, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(viewport()->rect()).adjusted(2, 2, -2, -2), 4, 4);
    }
}

std::vector<RulerLine> IndexedTextView::rulerLines(qreal top, qreal bottom) const {
    std::vector<RulerLine> lines;
    const int scrollY = verticalScrollBar()->value();
    const qint64 firstRow = std::max<qint64>(0, qint64(std::floor((top + scrollY - textInset) / lineHeight_)));
    const qint64 lastRow = std::min<qint64>(rowCount() - 1, qint64(std::floor((bottom + scrollY - textInset) / lineHeight_)));
    for (qint64 row = firstRow; row <= lastRow; ++row) {
        const Segment segment = segmentOfRow(row);
        // A wrapped line gets its number on its first row alone; when that row is above the asked
        // range, its continuation rows yield nothing.
        if (rowStart(segment.line) != row) continue;
        lines.push_back({segment.line + 1, textInset - scrollY + double(row) * lineHeight_, lineHeight_});
    }
    return lines;
}

QColor IndexedTextView::tokenColour(SyntaxKind kind) const { return ChromeStyle::syntaxColor(kind, dark_); }

void IndexedTextView::setDark(bool dark) {
    // Colours are chosen while painting, so a change needs a repaint and no new layout.
    if (dark == dark_) return;
    dark_ = dark;
    viewport()->update();
}

void IndexedTextView::viewChanged() {
    viewport()->update();
    if (LineNumberRuler* ruler = lineNumberRuler()) ruler->update();
    if (findListener_) findListener_->findViewChanged();
}

// The distances are not needed: the next paint reads the bars' current values and draws the
// exposed rows from them.
void IndexedTextView::scrollContentsBy(int, int) { viewChanged(); }

void IndexedTextView::resizeEvent(QResizeEvent* event) {
    // The base class sets the scroll ranges from its own, empty, document
    // with the bars' signals blocked, which puts both values at 0 unseen (a
    // resize comes with layout changes around the view, as when an error
    // appears): the view keeps its place across it. A view showing the
    // text's end keeps showing it: the horizontal bar that a long line
    // brings in arrives a turn after the ranges, and would otherwise cover
    // the last row, where a paste left the caret.
    const int top = verticalScrollBar()->value();
    const int left = horizontalScrollBar()->value();
    const bool atEnd = top > 0 && top == verticalScrollBar()->maximum();
    EditorTextView::resizeEvent(event);
    // The ranges must be right before the values go back, because setValue clamps to the current
    // range and would lose the place.
    relayout();
    // Content of 1000 in a view of 400 ends at 600; if the view shrinks to 300 the maximum becomes
    // 700, and a view that was at the end goes there instead of back to 600.
    verticalScrollBar()->setValue(atEnd ? verticalScrollBar()->maximum() : top);
    horizontalScrollBar()->setValue(left);
    viewChanged();
}

void IndexedTextView::changeEvent(QEvent* event) {
    EditorTextView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // Cell width, line height and ascent come from the font, so rows and scroll ranges are
        // both stale after a change.
        relayout();
        viewChanged();
    }
}

void IndexedTextView::wrapChanged() {
    relayout();
    viewChanged();
}

// --- Selection and mouse

void IndexedTextView::setSelection(qsizetype anchor, qsizetype position) {
    // Offsets out of range are clamped rather than refused. Nothing scrolls here; callers that
    // want the selection in view call ensureVisible themselves, as selectFindRange does.
    const qsizetype length = drawnText().size();
    anchor_ = std::clamp<qsizetype>(anchor, 0, length);
    position_ = std::clamp<qsizetype>(position, 0, length);
    selectionMoved();
    viewport()->update();
}

void IndexedTextView::selectionMoved() {
    // The hub hears of each call, while copyAvailable is emitted just when the selection turns
    // from empty to not empty or back.
    EditorSelectionHub::shared().report(this);
    if (hasSelection() == announcedSelection_) return;
    announcedSelection_ = hasSelection();
    emit copyAvailable(announcedSelection_);
}

QString IndexedTextView::selectedText() const {
    const qsizetype from = std::min(anchor_, position_);
    return drawnText().mid(from, std::max(anchor_, position_) - from);
}

void IndexedTextView::selectAll() { setSelection(0, drawnText().size()); }

void IndexedTextView::copy() const {
    // An empty selection leaves the clipboard as it was.
    if (hasSelection()) QApplication::clipboard()->setText(selectedText());
}

void IndexedTextView::moveTo(qsizetype offset, bool extend) {
    position_ = std::clamp<qsizetype>(offset, 0, drawnText().size());
    // Taken after the clamp, so a plain move leaves both ends on the same valid offset. With
    // extend the anchor stays and the selection grows or shrinks from it.
    if (!extend) anchor_ = position_;
    selectionMoved();
    ensureVisible(position_);
    viewport()->update();
}

void IndexedTextView::mousePressEvent(QMouseEvent* event) {
    // Other buttons leave the selection alone, so a right click can open the menu on what is
    // selected.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    setFocus(Qt::MouseFocusReason);
    selecting_ = true;
    goalX_ = -1;
    const qsizetype offset = offsetAt(event->position().toPoint());
    position_ = offset;
    // With Shift held the old anchor stays, and the selection runs from there to the clicked
    // place.
    if (!(event->modifiers() & Qt::ShiftModifier)) anchor_ = offset;
    selectionMoved();
    viewport()->update();
    event->accept();
}

void IndexedTextView::mouseMoveEvent(QMouseEvent* event) {
    if (!selecting_) return;
    const QPoint point = event->position().toPoint();
    // Dragging past the edges scrolls.
    QScrollBar* vertical = verticalScrollBar();
    // The view scrolls by as many pixels as the pointer is outside: 30 below the bottom edge moves
    // it 30. This happens per move event, so a pointer held still does not go on scrolling.
    if (point.y() < 0)
        vertical->setValue(vertical->value() + point.y());
    else if (point.y() > viewport()->height())
        vertical->setValue(vertical->value() + point.y() - viewport()->height());
    QScrollBar* horizontal = horizontalScrollBar();
    if (point.x() < 0)
        horizontal->setValue(horizontal->value() + point.x());
    else if (point.x() > viewport()->width())
        horizontal->setValue(horizontal->value() + point.x() - viewport()->width());
    // Looked up after scrolling, since offsetAt reads the bars; the other order would select up to
    // where the pointer was before the view moved.
    position_ = offsetAt(point);
    selectionMoved();
    viewport()->update();
}

void IndexedTextView::mouseReleaseEvent(QMouseEvent* event) {
    selecting_ = false;
    // This is the separate selection clipboard of systems such as X11, where the middle button
    // pastes it; elsewhere supportsSelection is false and the ordinary clipboard is not touched.
    if (event->button() == Qt::LeftButton && hasSelection() && QApplication::clipboard()->supportsSelection())
        QApplication::clipboard()->setText(selectedText(), QClipboard::Selection);
}

void IndexedTextView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QString& text = drawnText();
    const qsizetype offset = offsetAt(event->position().toPoint());
    const auto [lineStart, lineEnd] = lineBoundsAt(offset);
    qsizetype from = offset;
    qsizetype to = offset;
    // Bounded by the line, and by a generous word length on a long one.
    while (from > lineStart && offset - from < 4096 && isWordUnit(text.at(from - 1))) --from;
    while (to < lineEnd && to - offset < 4096 && isWordUnit(text.at(to))) ++to;
    // Where no word touches the click, one character is taken, both halves of a surrogate pair
    // together. At the end of a line there is nothing to take and the selection is empty.
    if (from == to && to < lineEnd) to = nextBoundary(to);
    setSelection(from, to);
    selecting_ = false;
}

// --- Find

void IndexedTextView::clearFindMarks() {
    // No repaint is asked for, so the caller has to update the viewport.
    findMatches_.clear();
    findCurrent_ = {};
}

FindRange IndexedTextView::findSelection() const {
    const qsizetype from = std::min(anchor_, position_);
    return {from, std::max(anchor_, position_) - from};
}

void IndexedTextView::selectFindRange(FindRange range) {
    setSelection(range.start, range.end());
    // The end is revealed first and the start last, so when a match is too large for the view its
    // start is what remains visible.
    ensureVisible(range.end());
    ensureVisible(range.start);
}

FindRange IndexedTextView::visibleFindRange() const {
    // With no text there are no rows to ask for, and an empty range at 0 is returned.
    if (drawnText().isEmpty()) return {};
    const int scrollY = verticalScrollBar()->value();
    const qint64 firstRow = std::max<qint64>(0, qint64(std::floor((scrollY - textInset) / lineHeight_)));
    // This may lie past the last row; segmentOfRow clamps it.
    const qint64 lastRow = qint64(std::ceil((scrollY + viewport()->height()) / lineHeight_));
    const Segment first = segmentOfRow(firstRow);
    const Segment last = segmentOfRow(lastRow);
    // Whole lines, unless a line is too long to count as a margin.
    const qsizetype from = first.start - first.lineStart > measuredLineUnits ? first.start : first.lineStart;
    // If the view shows units 10000 to 10200 of a line of 50000, both hidden parts exceed the
    // limit and the range is what is drawn. In a line of 3000 units the range covers the whole
    // line.
    const qsizetype to = last.lineEnd - last.end > measuredLineUnits ? last.end : last.lineEnd;
    return {from, to - from};
}

void IndexedTextView::setFindHighlights(const QList<FindRange>& matches, FindRange current) {
    findMatches_ = matches;
    findCurrent_ = current;
    // Painting goes through findMatches_ alone and picks the stronger colour by comparing with
    // findCurrent_, so a current match absent from the list is added or it would not show.
    if (current.length > 0 && !findMatches_.contains(current)) findMatches_.append(current);
    viewport()->update();
}

}  // namespace tinkerdesk

#include "moc_IndexedTextView.cpp"
