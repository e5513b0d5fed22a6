/*
 * Turns each text handed to setText into a table of line starts, and from that answers which part
 * of the text a screen row holds, and which row holds an offset. Short texts go straight to adopt;
 * long ones are indexed on a pool and come back to adopt through the GUI thread's event queue.
 * adopt swaps the text in, then has relayout rebuild the rows and restyle fetch the colours. Two
 * counters, generation_ and styleGeneration_, let a late worker result be recognised and dropped.
 * Workers get copies of what they need and never read the view's members. Row lookups, keys and
 * scrolling work from shown_, the text on screen, which can lag behind text_.
 */
#include "Tinkerdesk/Editor/OutputTextView.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "Tinkerdesk/Editor/CodeEditor.h"
#include "Tinkerdesk/Editor/LineNumberRuler.h"
#include "Tinkerdesk/LiveCompute/ReleaseHeld.h"

namespace tinkerdesk {

// Scans once for line feeds. A feed ends a line and starts another, so "ab\ncde\n" gives starts 0,
// 3 and 7 with longest 3, the last line being empty. An empty text still has one line, from the
// default starts.
OutputLineIndex OutputLineIndex::of(const QString& text, std::uint64_t generation) {
    OutputLineIndex index;
    index.text = text;
    index.generation = generation;
    const QStringView view(text);
    qsizetype start = 0;
    for (;;) {
        const qsizetype feed = view.indexOf(u'\n', start);
        const qsizetype end = feed < 0 ? view.size() : feed;
        // Measured before the loop can break, so the last line, which has no feed, counts too. A
        // carriage return before the feed is included here, though lineEnd leaves it out.
        index.longest = std::max(index.longest, end - start);
        if (feed < 0) break;
        start = feed + 1;
        index.starts.push_back(start);
    }
    return index;
}

qsizetype OutputLineIndex::lineEnd(qsizetype line) const {
    // The next line's start less one is this line's feed; the last line runs to the end of the
    // text.
    qsizetype end = line + 1 < lineCount() ? starts[std::size_t(line + 1)] - 1 : text.size();
    if (end > starts[std::size_t(line)] && text[end - 1] == u'\r' && end < text.size()) --end;
    return end;
}

qsizetype OutputLineIndex::lineAt(qsizetype offset) const {
    const auto it = std::upper_bound(starts.begin(), starts.end(), offset);
    return std::max<qsizetype>(0, qsizetype(it - starts.begin()) - 1);
}

// shown_ begins as an empty index, so it can be read without a null test. Its generation 0 equals
// generation_, so publishing() is false until a text is set.
OutputTextView::OutputTextView(QWidget* parent)
    : IndexedTextView(parent), shown_(std::make_shared<OutputLineIndex>()) {
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    relayout();
}

OutputTextView::~OutputTextView() = default;

void OutputTextView::setText(const QString& text) {
    text_ = text;
    // Taken on every call, short texts included, so a short text also outdates a long one still
    // being indexed.
    const std::uint64_t generation = ++generation_;
    if (text.size() <= syncIndexLimit) {
        adopt(std::make_shared<const OutputLineIndex>(OutputLineIndex::of(text, generation)));
        return;
    }
    QPointer<OutputTextView> self(this);
    // expectedWidths reads widgets, so it is evaluated here on the GUI thread, as the lambda is
    // made, and the worker gets plain numbers. The text is captured by value and shares its buffer
    // with text_.
    indexPool().start([self, text, generation, widths = expectedWidths()] {
        auto index = std::make_shared<const OutputLineIndex>(OutputLineIndex::of(text, generation));
        // One map for each distinct width the view may have, and only where some line is longer
        // than that width, as relayout wants no map otherwise.
        auto maps = std::make_shared<std::vector<WrapMap>>();
        for (const qsizetype columns : widths.columns(index->lineCount()))
            if (index->longest > columns) maps->push_back(wrapMapOf(*index, columns));
        // Posted to the application object rather than the view, because the view may be deleted
        // while the worker runs. self is tested only in the posted call, on the GUI thread, where
        // the view can't vanish between the test and the use.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, index = std::move(index), maps = std::move(maps)]() mutable {
                // A newer text supersedes this one: its index and maps are
                // dropped, off the GUI thread (they may hold the last
                // reference to a result of tens of megabytes).
                if (self && self->generation_ == index->generation)
                    self->adopt(std::move(index), std::move(*maps));
                else
                    releaseOnPool(std::make_pair(std::move(index), std::move(maps)));
            },
            Qt::QueuedConnection);
    });
}

void OutputTextView::setText(const QString& text, std::vector<SyntaxToken> tokens) {
    givenTokens_ = std::move(tokens);
    // setText advances generation_ by one, so this is the number the text is about to get. restyle
    // compares it with the shown text's generation, which keeps the tokens waiting until their own
    // text is on screen.
    givenGeneration_ = generation_ + 1;
    setText(text);
}

void OutputTextView::adopt(std::shared_ptr<const OutputLineIndex> index, std::vector<WrapMap> premade) {
    // The text replaced can be a result of tens of megabytes.
    const std::size_t shownBytes =
        std::size_t(shown_->text.size()) * sizeof(QChar) + shown_->starts.capacity() * sizeof(qsizetype);
    // The bytes are summed before the exchange, since afterwards shown_ is already the new index.
    // Everything below reads the new text through shown_.
    releaseIfLarge(std::exchange(shown_, std::move(index)), shownBytes);
    std::size_t premadeBytes = 0;
    for (const WrapMap& map : premadeMaps_)
        premadeBytes += map.rowStarts.capacity() * sizeof(qint64) + map.breaks.capacity() * sizeof(qsizetype);
    // Has to be in place before relayout, which looks here for a map of its width. Maps left over
    // from the replaced text go now, as their breaks are offsets into that text.
    releaseIfLarge(std::exchange(premadeMaps_, std::move(premade)), premadeBytes);
    // The rows mapped are the replaced text's.
    rowsMapped_ = false;
    const qsizetype length = shown_->text.size();
    // The selection stays where it still fits, as a replaced editor's does.
    if (anchor_ > length || position_ > length) anchor_ = position_ = 0;
    selectionMoved();
    clearFindMarks();
    // Given tokens of an earlier text go with it, their buffer too.
    const std::size_t tokenBytes = tokens_.capacity() * sizeof(SyntaxToken);
    // The old tokens are offsets into the old text, so they go before anything is drawn from the
    // new one.
    releaseIfLarge(std::exchange(tokens_, {}), tokenBytes);
    tokensGiven_ = false;
    tokensWhole_ = false;
    relayout();
    if (LineNumberRuler* ruler = lineNumberRuler()) {
        ruler->setStartsValid(false);
        ruler->update();
    }
    // Follows the token reset, as it fills tokens_ for the text now in shown_. When the colours
    // need no worker, styled() is emitted from here and so comes before published().
    restyle();
    viewport()->update();
    if (findListener_) findListener_->findTextChanged();
    emit published();
}

// A changed error only repaints; a changed language also drops the tokens and colours the shown
// text again. A text still being indexed picks up the new language when adopt calls restyle.
void OutputTextView::setStyling(SyntaxLanguage language, std::optional<SourceError> error) {
    const bool languageChanged = language != language_;
    language_ = language;
    if (error != error_) {
        error_ = std::move(error);
        viewport()->update();
    }
    if (languageChanged) {
        if (tokensGiven_) givenTokens_ = std::move(tokens_);
        tokensGiven_ = false;
        tokens_.clear();
        // Makes wholeTokens() return null until tokens for the new language are in.
        tokensWhole_ = false;
        restyle();
        viewport()->update();
    }
}

void OutputTextView::restyle() {
    // Advanced even when no worker is started, so that tokens still being computed for an earlier
    // text or language are refused when they arrive.
    const std::uint64_t generation = ++styleGeneration_;
    tokensPending_ = false;
    // Zero means no tokens were ever given. It needs its own test, since the empty index the view
    // starts with has generation 0 too and would match.
    if (givenGeneration_ != 0 && givenGeneration_ == shown_->generation) {
        // Moved, not copied: a text's tokens can be as large as the text.
        if (!tokensGiven_) tokens_ = std::move(givenTokens_);
        givenTokens_.clear();
        tokensGiven_ = true;
        tokensWhole_ = true;
        emit styled();
        return;
    }
    const QString text = shown_->text;
    // Long texts are coloured row by row as they are drawn.
    if (language_ == SyntaxLanguage::plain || text.isEmpty() || text.size() > CodeEditor::maximumStyledLength) {
        emit styled();
        return;
    }
    if (text.size() <= CodeEditor::editingSyncLimit) {
        tokens_ = SyntaxHighlighter::tokens(unitsOf(text), language_);
        tokensWhole_ = true;
        emit styled();
        return;
    }
    // Set only when a worker is started, and cleared by its result or by the next restyle,
    // whichever comes first.
    tokensPending_ = true;
    QPointer<OutputTextView> self(this);
    const SyntaxLanguage language = language_;
    CodeEditor::stylingPool().start([self, text, language, generation] {
        std::vector<SyntaxToken> tokens = SyntaxHighlighter::tokens(unitsOf(text), language);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, tokens = std::move(tokens), generation]() mutable {
                // A refused result emits nothing; the restyle that replaced it reports styled()
                // itself.
                if (!self || self->styleGeneration_ != generation) return;
                self->tokens_ = std::move(tokens);
                self->tokensWhole_ = true;
                self->tokensPending_ = false;
                self->viewport()->update();
                emit self->styled();
            },
            Qt::QueuedConnection);
    });
}

// --- Layout

namespace {

bool breaksAfter(QChar unit) { return unit == u' ' || unit == u'\t'; }

// Where the rows after the first of a line [start, end) begin when it wraps
// at `columns` units, appended to breaks. A row ends after the last space
// that fits, as the editors wrap words; the spaces at a break stay at the
// end of their row (past the edge if need be), so no row begins with one. A
// word longer than a row is cut where the row ends, never inside a
// surrogate pair. Each unit is looked at about once.
void appendWordBreaks(const QString& text, qsizetype start, qsizetype end, qsizetype columns,
                      std::vector<qsizetype>& breaks) {
    // With 5 columns, "one two three" is cut at 4 and 8. Unit 5 is the w, and going back finds the
    // space at 3; from row 4, unit 9 is the h, and the space at 7 puts the cut at 8. The five
    // units left fit, so the loop ends.
    qsizetype row = start;
    while (end - row > columns) {
        qsizetype cut = row + columns;
        // text[cut] is the first unit that doesn't fit. If it is a space the word before it fits
        // whole, and the run of spaces is left hanging on this row.
        if (breaksAfter(text[cut])) {
            while (cut < end && breaksAfter(text[cut])) ++cut;
            // Only spaces were left, so the line ends on this row and gets no empty row after it.
            if (cut == end) return;
        } else {
            // Goes back to just after the nearest space. If there is none, the word is cut at the
            // edge, or one unit earlier to keep a surrogate pair together; that step is skipped
            // when it would leave an empty row, so row moves on in every pass.
            qsizetype at = cut;
            while (at > row && !breaksAfter(text[at - 1])) --at;
            if (at > row)
                cut = at;
            else if (text[cut].isLowSurrogate() && cut - 1 > row)
                --cut;
        }
        breaks.push_back(cut);
        row = cut;
    }
}

}  // namespace

qsizetype OutputTextView::wrapColumns() const {
    // No line is longer than this, so comparisons with the width never ask for wrapping.
    if (!wrapsLines()) return std::numeric_limits<qsizetype>::max();
    const qreal room = viewport()->width() - 2 * textInset;
    // A room of 403 with cells 8 wide gives 50 columns. The floor of 1 covers a viewport narrower
    // than its insets; with 0 columns appendWordBreaks could make no progress.
    return std::max<qsizetype>(1, qsizetype(std::floor(room / cellWidth_)));
}

OutputTextView::WrapMap OutputTextView::wrapMapOf(const OutputLineIndex& index, qsizetype columns) {
    WrapMap map;
    map.columns = columns;
    // One entry more than there are lines: the last is the total number of rows, so the rows of
    // line i are always rowStarts[i + 1] - rowStarts[i]. Lines of 1, 3 and 1 rows give 0, 1, 4, 5
    // and two breaks.
    map.rowStarts.resize(std::size_t(index.lineCount()) + 1);
    qint64 rows = 0;
    for (qsizetype line = 0; line < index.lineCount(); ++line) {
        map.rowStarts[std::size_t(line)] = rows;
        const qsizetype start = index.starts[std::size_t(line)];
        const qsizetype end = index.lineEnd(line);
        const std::size_t before = map.breaks.size();
        if (end - start > columns) appendWordBreaks(index.text, start, end, columns, map.breaks);
        // A line has one row, even when empty, and one more for each break it added.
        rows += 1 + qint64(map.breaks.size() - before);
    }
    map.rowStarts.back() = rows;
    return map;
}

namespace {
// Raised in relayout and not in wrapMapOf, which also runs on workers; a plain int is enough for
// one thread.
int rowMapsMadeOnTheGUIThread = 0;
}  // namespace

int OutputTextView::rowMapsMadeHere() { return rowMapsMadeOnTheGUIThread; }

OutputTextView::ExpectedWidths OutputTextView::expectedWidths() const {
    ExpectedWidths widths;
    // With no rooms, columns() returns nothing and the worker makes no maps.
    if (!wrapsLines()) return widths;
    widths.cellWidth = cellWidth_;
    widths.rooms.push_back(viewport()->width() - 2 * textInset);
    if (!verticalScrollBar()->isVisible()) {
        // The room the scroll area gives the bar, as it lays it out.
        int bar = verticalScrollBar()->sizeHint().width();
        if (style()->styleHint(QStyle::SH_ScrollView_FrameOnlyAroundContents, nullptr, this))
            bar += style()->pixelMetric(QStyle::PM_ScrollView_ScrollBarSpacing, nullptr, this);
        widths.rooms.push_back(viewport()->width() - bar - 2 * textInset);
    }
    if (const LineNumberRuler* ruler = lineNumberRuler(); ruler && showsLineNumbers()) {
        widths.ruler = true;
        widths.rulerThickness = ruler->thickness();
        widths.rulerDigitAdvance = ruler->digitAdvance();
    }
    return widths;
}

std::vector<qsizetype> OutputTextView::ExpectedWidths::columns(qsizetype lineCount) const {
    std::vector<qsizetype> out;
    const auto add = [&](qreal room) {
        const qsizetype columns = std::max<qsizetype>(1, qsizetype(std::floor(room / cellWidth)));
        // Two rooms can floor to the same number of columns, and a second map of that width would
        // cost another walk of the text for nothing.
        if (std::find(out.begin(), out.end(), columns) == out.end()) out.push_back(columns);
    };
    // A ruler that changes its width for the new line count changes the
    // text's room by as much, after the text arrives.
    const int change = ruler ? LineNumberRuler::thicknessOf(lineCount, rulerDigitAdvance) - rulerThickness : 0;
    // adopt lays the text out before the ruler is updated, so the width before the change is
    // needed as well as the one after. With cells of 8, a room of 800 and a ruler growing by 16,
    // the widths are 100 and 98 columns.
    for (const qreal room : rooms) {
        add(room);
        if (change != 0) add(room - change);
    }
    return out;
}

void OutputTextView::relayout() {
    // Comes first because wrapColumns divides by the cell width.
    measureCells();
    columns_ = wrapColumns();
    const OutputLineIndex& index = *shown_;
    const bool mapped = wrapsLines() && index.longest > columns_;
    // A resize that keeps the width in columns keeps the rows.
    if (mapped && rowsMapped_ && mappedColumns_ == columns_) {
        applyScrollRanges();
        return;
    }
    // Fresh vectors rather than clear(): the map of a wrapped output of
    // megabytes would otherwise stay allocated under the next, short one.
    const std::size_t mapBytes = rowStarts_.capacity() * sizeof(qint64) + breaks_.capacity() * sizeof(qsizetype);
    releaseIfLarge(std::make_pair(std::exchange(rowStarts_, {}), std::exchange(breaks_, {})), mapBytes);
    rowsMapped_ = false;
    if (mapped) {
        // Only texts with lines longer than a row pay for the map, once per
        // text and width, made with the index when the width was foreseen.
        const auto premade = std::find_if(premadeMaps_.begin(), premadeMaps_.end(),
                                          [&](const WrapMap& map) { return map.columns == columns_; });
        WrapMap map;
        if (premade != premadeMaps_.end()) {
            map = std::move(*premade);
            // A map is moved out and used once, so its emptied entry must not be found again. Maps
            // for other widths stay for a resize, such as when the scroll bar appears.
            premadeMaps_.erase(premade);
        } else {
            map = wrapMapOf(index, columns_);
            ++rowMapsMadeOnTheGUIThread;
        }
        rowStarts_ = std::move(map.rowStarts);
        breaks_ = std::move(map.breaks);
        rowsMapped_ = true;
        mappedColumns_ = columns_;
    }
    applyScrollRanges();
}

void OutputTextView::applyScrollRanges() {
    const qreal height = double(rowCount()) * lineHeight_ + 2 * textInset;
    // A wrapping view passes no width; otherwise the longest line sets the sideways range.
    const qreal width = wrapsLines() ? 0 : double(shown_->longest) * cellWidth_ + 2 * textInset;
    setContentSize(height, width);
}

qint64 OutputTextView::rowCount() const {
    // Without a map every line is one row, whether the view doesn't wrap or simply has no line too
    // long for it.
    return rowsMapped_ ? rowStarts_.back() : qint64(shown_->lineCount());
}

qint64 OutputTextView::rowStart(qsizetype line) const {
    return rowsMapped_ ? rowStarts_[std::size_t(line)] : qint64(line);
}

OutputTextView::Segment OutputTextView::segmentOfRow(qint64 row) const {
    const OutputLineIndex& index = *shown_;
    // Rows outside the layout give the first or last row, so the lookups below stay within the
    // tables.
    row = std::clamp<qint64>(row, 0, std::max<qint64>(0, rowCount() - 1));
    Segment segment;
    if (rowsMapped_) {
        const auto it = std::upper_bound(rowStarts_.begin(), rowStarts_.end() - 1, row);
        segment.line = qsizetype(it - rowStarts_.begin()) - 1;
    } else {
        segment.line = qsizetype(row);
    }
    segment.lineStart = index.starts[std::size_t(segment.line)];
    segment.lineEnd = index.lineEnd(segment.line);
    const qsizetype length = segment.lineEnd - segment.lineStart;
    if (wrapsLines() && rowsMapped_) {
        // The line's continuation rows are its run of breaks: every row
        // before the line that is not a line's first row is one break.
        const qint64 first = rowStarts_[std::size_t(segment.line)];
        const qint64 rows = rowStarts_[std::size_t(segment.line) + 1] - first;
        const qint64 within = row - first;
        const std::size_t run = std::size_t(first - segment.line);
        segment.start = within == 0 ? segment.lineStart : breaks_[run + std::size_t(within) - 1];
        segment.end = within + 1 < rows ? breaks_[run + std::size_t(within)] : segment.lineEnd;
    } else if (wrapsLines()) {
        segment.start = segment.lineStart;
        segment.end = segment.lineEnd;
    } else if (length > longLineUnits) {
        sliceInView(segment);
    } else {
        segment.start = segment.lineStart;
        segment.end = segment.lineEnd;
    }
    return segment;
}

qint64 OutputTextView::rowOfOffset(qsizetype offset) const {
    const OutputLineIndex& index = *shown_;
    offset = std::clamp<qsizetype>(offset, 0, index.text.size());
    const qsizetype line = index.lineAt(offset);
    qint64 row = rowStart(line);
    if (rowsMapped_) {
        const qint64 rows = rowStarts_[std::size_t(line) + 1] - row;
        // The same run of breaks as in segmentOfRow, limited to this line's rows - 1 entries. For
        // a line starting at row 1 with breaks at 40 and 80, offset 39 is on row 1 and offset 40
        // on row 2.
        const auto run = breaks_.begin() + std::ptrdiff_t(row - line);
        // An offset at a break is the first of the next row.
        row += qint64(std::upper_bound(run, run + std::ptrdiff_t(rows - 1), offset) - run);
    }
    return row;
}

qsizetype OutputTextView::offsetInRow(qint64 row, qreal x) const {
    if (shown_->text.isEmpty()) return 0;
    const Segment segment = segmentOfRow(row);
    const std::vector<qsizetype> cells = cellsOf(segment);
    const qreal column = (x - columnX(0)) / cellWidth_;
    for (qsizetype i = 0; i < qsizetype(cells.size()) - 1; ++i) {
        // The caret goes to the nearer side of a unit. For a tab covering columns 4 to 8 the
        // middle is 6, so column 5 lands before it and column 7 after it.
        const qreal middle = (double(cells[std::size_t(i)]) + double(cells[std::size_t(i) + 1])) / 2;
        if (column < middle) return segment.start + i;
    }
    // The end of a wrapped row that continues is the next row's start:
    // stay before its last unit so the caret keeps to this row.
    if (wrapsLines() && segment.end < segment.lineEnd && segment.end > segment.start) return segment.end - 1;
    return segment.end;
}

// The bounds are those of the whole line, not of one wrapped row, and leave out its line break.
std::pair<qsizetype, qsizetype> OutputTextView::lineBoundsAt(qsizetype offset) const {
    const qsizetype line = shown_->lineAt(offset);
    return {shown_->starts[std::size_t(line)], shown_->lineEnd(line)};
}

void OutputTextView::ensureVisible(qsizetype offset) {
    const qint64 row = rowOfOffset(offset);
    revealRow(row);
    if (!wrapsLines()) {
        // On a long line the segment may begin partway in, so its baseColumn is added to get the
        // column within the line.
        const Segment segment = segmentOfRow(row);
        revealX(textInset + double(segment.baseColumn + (offset - segment.start)) * cellWidth_);
    }
}

// --- Keys

bool OutputTextView::heldCommandEnabled(EditCommand command) const {
    switch (command) {
        case EditCommand::copy: return anchor_ != position_;
        case EditCommand::selectAll: return !shown_->text.isEmpty();
        case EditCommand::undo:
        case EditCommand::redo:
        case EditCommand::cut:
        case EditCommand::paste: return false;
    }
    return false;
}

void OutputTextView::runHeldCommand(EditCommand command) {
    if (command == EditCommand::copy) copy();
    else if (command == EditCommand::selectAll) selectAll();
}

void OutputTextView::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Copy) {
        copy();
        return;
    }
    if (event == QKeySequence::SelectAll) {
        selectAll();
        return;
    }
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    const bool byDocument = event->modifiers() & Qt::ControlModifier;
    const qsizetype length = shown_->text.size();
    const auto vertically = [&](qint64 rows) {
        const qint64 row = rowOfOffset(position_);
        const Segment segment = segmentOfRow(row);
        if (goalX_ < 0) goalX_ = columnX(cellsOf(segment)[std::size_t(position_ - segment.start)]);
        const qint64 target = row + rows;
        const qreal goal = goalX_;
        if (target < 0)
            moveTo(0, extend);
        else if (target >= rowCount())
            moveTo(length, extend);
        else
            moveTo(offsetInRow(target, goal), extend);
        // Put back after the move, so that a run of vertical moves keeps aiming at the same x even
        // when it passes through short rows.
        goalX_ = goal;
    };
    // One row less than fits, so a row of the old page stays in view: 600 pixels of 20-pixel rows
    // move 29. At least 1, or the key would do nothing in a very low view.
    const qint64 page = std::max<qint64>(1, qint64(viewport()->height() / lineHeight_) - 1);
    switch (event->key()) {
        case Qt::Key_Left:
            // A negative goal means none is held; the next vertical move measures the caret's x
            // afresh.
            goalX_ = -1;
            // With a selection and no Shift, the key only collapses it to its near end. Otherwise
            // it steps one unit, or two when a low surrogate lies before the caret, so as not to
            // stop inside a pair.
            if (!extend && anchor_ != position_)
                moveTo(std::min(anchor_, position_), false);
            else
                moveTo(position_ - (position_ > 0 && shown_->text[position_ - 1].isLowSurrogate() ? 2 : 1), extend);
            return;
        case Qt::Key_Right:
            goalX_ = -1;
            if (!extend && anchor_ != position_)
                moveTo(std::max(anchor_, position_), false);
            else
                moveTo(position_ + (position_ < length && shown_->text[position_].isHighSurrogate() ? 2 : 1), extend);
            return;
        case Qt::Key_Up: vertically(-1); return;
        case Qt::Key_Down: vertically(1); return;
        case Qt::Key_PageUp: vertically(-page); return;
        case Qt::Key_PageDown: vertically(page); return;
        case Qt::Key_Home:
            goalX_ = -1;
            // Without Ctrl this is the start of the row on screen, which in a wrapped line can be
            // a continuation row.
            moveTo(byDocument ? 0 : segmentOfRow(rowOfOffset(position_)).start, extend);
            return;
        case Qt::Key_End:
            goalX_ = -1;
            moveTo(byDocument ? length : segmentOfRow(rowOfOffset(position_)).end, extend);
            return;
        default: break;
    }
    // Lets a key not handled here go on to the parent widget.
    event->ignore();
}

QMenu* OutputTextView::makeContextMenu(QPoint) {
    // A child of the view, so it is deleted with the view at the latest. Which entries are enabled
    // is settled now, from the selection and text at this moment.
    auto* menu = new QMenu(this);
    QAction* copyAction = menu->addAction(tr("&Copy"), this, [this] { copy(); });
    copyAction->setShortcut(QKeySequence::Copy);
    copyAction->setEnabled(anchor_ != position_);
    menu->addSeparator();
    QAction* all = menu->addAction(tr("Select All"), this, [this] { selectAll(); });
    all->setShortcut(QKeySequence::SelectAll);
    all->setEnabled(!shown_->text.isEmpty());
    return menu;
}

// --- Find

FindSnapshot OutputTextView::findSnapshot() const { return {shown_->text, shown_->generation}; }

}  // namespace tinkerdesk

#include "moc_OutputTextView.cpp"
