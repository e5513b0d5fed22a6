#include "Tinkerdesk/Editor/LongLineTextView.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QMimeData>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>

#include "Tinkerdesk/Editor/LineNumberRuler.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "Tinkerdesk/LiveCompute/ReleaseHeld.h"
#include "TinkerdeskKit/Support/RunOnThreads.h"

namespace tinkerdesk {

// --- Line starts

void LineStartIndex::reset(QStringView text) {
    // A fresh vector rather than assign(): the starts of a text of millions
    // of lines would otherwise stay allocated under the next, short one.
    if (const std::size_t held = starts_.capacity(); held > 1)
        releaseIfLarge(std::exchange(starts_, std::vector<qsizetype>()), held * sizeof(qsizetype));
    starts_.assign(1, 0);
    for (qsizetype feed = text.indexOf(u'\n'); feed >= 0; feed = text.indexOf(u'\n', feed + 1))
        starts_.push_back(feed + 1);
}

std::vector<qsizetype> LineStartIndex::feedsOf(QStringView text) {
    std::vector<qsizetype> feeds;
    for (qsizetype feed = text.indexOf(u'\n'); feed >= 0; feed = text.indexOf(u'\n', feed + 1)) feeds.push_back(feed + 1);
    return feeds;
}

void LineStartIndex::replace(qsizetype from, qsizetype removed, QStringView inserted) {
    replace(from, removed, inserted.size(), feedsOf(inserted));
}

void LineStartIndex::replace(qsizetype from, qsizetype removed, qsizetype insertedSize,
                             const std::vector<qsizetype>& feeds) {
    // Starts inside the replaced range go; those after it move by the
    // change in length; the inserted line feeds add theirs.
    const auto first = std::upper_bound(starts_.begin(), starts_.end(), from);
    const auto last = std::upper_bound(first, starts_.end(), from + removed);
    const qsizetype shift = insertedSize - removed;
    for (auto it = last; it != starts_.end(); ++it) *it += shift;
    const auto at = starts_.erase(first, last);
    const auto added = starts_.insert(at, feeds.begin(), feeds.end());
    for (auto it = added; it != added + std::ptrdiff_t(feeds.size()); ++it) *it += from;
}

qsizetype LineStartIndex::lineEnd(QStringView text, qsizetype line) const {
    qsizetype end = line + 1 < lineCount() ? lineStart(line + 1) - 1 : text.size();
    if (line + 1 < lineCount() && end > lineStart(line) && text[end - 1] == u'\r') --end;
    return end;
}

qsizetype LineStartIndex::lineAt(qsizetype offset) const {
    const auto it = std::upper_bound(starts_.begin(), starts_.end(), offset);
    return std::max<qsizetype>(0, qsizetype(it - starts_.begin()) - 1);
}

qsizetype LineStartIndex::longest(QStringView text) const {
    qsizetype longest = 0;
    for (qsizetype line = 0; line < lineCount(); ++line) longest = std::max(longest, lineEnd(text, line) - lineStart(line));
    return longest;
}

// --- View

LongLineTextView::LongLineTextView(QWidget* parent) : IndexedTextView(parent) {
    setAttribute(Qt::WA_InputMethodEnabled, true);
    relayout();
}

LongLineTextView::~LongLineTextView() {
    // A screen lets its large-text view go when a clear leaves the text
    // short, and the view then holds tens of megabytes (the text, or the
    // clear's undo step): freed off the GUI thread as a replaced text is.
    const std::size_t textBytes = std::size_t(text_.size()) * sizeof(QChar);
    releaseIfLarge(std::exchange(text_, QString()), textBytes);
    dropUndoHistory();
}

bool LongLineTextView::hasLongLine(QStringView text) { return hasLineLongerThan(text, longLineLimit); }

void LongLineTextView::setText(const QString& text) {
    // The text replaced can be a paste of tens of megabytes, and its undo
    // steps hold more: freed off the GUI thread.
    // (A copy first: the text given may be this view's own.)
    QString replacement = text;
    const std::size_t textBytes = std::size_t(text_.size()) * sizeof(QChar);
    releaseIfLarge(std::exchange(text_, std::move(replacement)), textBytes);
    dropUndoHistory();
    const std::uint64_t generation = ++indexGeneration_;
    revealWhenIndexed_.reset();
    if (text_.size() <= syncIndexLimit) {
        index_.reset(text_);
        longest_ = index_.longest(text_);
        setUsesCRLF(crlfStyleOf(text_));
        previewEnd_ = -1;
    } else {
        // The first screen is drawn from the lines that start early in the
        // text, in the line-break style they have; a newer text, or the
        // index made at once, drops this one. A text of one line would
        // otherwise be crossed twice on the GUI thread looking for a line
        // feed, once for its lines and once for its style.
        const QStringView preview = QStringView(text_).first(previewUnits);
        index_.reset(preview);
        longest_ = index_.longest(preview);
        setUsesCRLF(crlfStyleOf(preview));
        previewEnd_ = preview.size();
        QPointer<LongLineTextView> self(this);
        indexPool().start([self, text = text_, generation] {
            auto made = std::make_shared<LineStartIndex>(text);
            const qsizetype longest = made->longest(text);
            const bool crlf = crlfStyleOf(text);
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, made = std::move(made), longest, crlf, generation] {
                    if (self && self->indexGeneration_ == generation)
                        self->adoptIndex(std::move(*made), longest, crlf);
                },
                Qt::QueuedConnection);
        });
    }
    anchor_ = position_ = 0;
    selectionMoved();
    goalX_ = -1;
    clearFindMarks();
    ++findGeneration_;
    relayout();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    if (LineNumberRuler* ruler = lineNumberRuler()) {
        ruler->setStartsValid(false);
        ruler->update();
    }
    viewChanged();
    if (findListener_) findListener_->findTextChanged();
}

std::size_t LongLineTextView::undoHistoryBytes() const {
    std::size_t units = 0;
    for (const std::vector<Edit>* steps : {&undo_, &redo_})
        for (const Edit& step : *steps) units += std::size_t(step.removed.size() + step.inserted.size());
    return units * sizeof(QChar);
}

void LongLineTextView::dropUndoHistory() {
    const std::size_t bytes = undoHistoryBytes();
    releaseIfLarge(std::make_pair(std::exchange(undo_, {}), std::exchange(redo_, {})), bytes);
}

void LongLineTextView::replaceHeldText(const QString& text) {
    if (isReadOnly()) return;
    replaceRange(0, text_.size(), text, false);
    moveTo(0, false);
}

void LongLineTextView::setStyling(SyntaxLanguage language, std::optional<SourceError> error) {
    if (language == language_ && error == error_) return;
    language_ = language;
    error_ = std::move(error);
    viewport()->update();
}

void LongLineTextView::finishIndex() {
    if (!indexing()) return;
    LineStartIndex index(text_);
    const qsizetype longest = index.longest(text_);
    adoptIndex(std::move(index), longest, crlfStyleOf(text_));
}

void LongLineTextView::adoptIndex(LineStartIndex index, qsizetype longest, bool crlf) {
    ++indexGeneration_;
    index_ = std::move(index);
    longest_ = longest;
    setUsesCRLF(crlf);
    previewEnd_ = -1;
    relayout();
    if (const std::optional<qsizetype> offset = std::exchange(revealWhenIndexed_, std::nullopt)) ensureVisible(*offset);
    if (LineNumberRuler* ruler = lineNumberRuler()) {
        ruler->setStartsValid(false);
        ruler->update();
    }
    viewChanged();
    emit indexed();
}

qsizetype LongLineTextView::indexedLineEnd(qsizetype line) const {
    const qsizetype end = index_.lineEnd(text_, line);
    // The last line indexed so far may go on past the part looked at.
    return indexing() && line + 1 == index_.lineCount() ? std::min(end, previewEnd_) : end;
}

// --- Editing

namespace {

// A text still shared with a compute or the state is copied in ranges on
// up to eight threads: the copy a replace makes of it is page faults and
// memory traffic, which threads share out (128 MB into fresh memory: 52 ms
// on one thread, 16 on four, 11 on eight; mapping each range's pages in one
// call first was slower from eight threads on).
constexpr std::size_t unitsPerCopyThread = std::size_t(1) << 21;
constexpr std::size_t mostCopyThreads = 8;

}  // namespace

QString splicedText(QStringView text, qsizetype from, qsizetype removed, QStringView inserted) {
    const QStringView pieces[] = {text.first(from), inserted, text.sliced(from + removed)};
    const qsizetype size = pieces[0].size() + pieces[1].size() + pieces[2].size();
    QString result(size, Qt::Uninitialized);
    QChar* out = result.data();
    // Output units [begin, end) from whichever pieces cover them.
    const auto copyRange = [&](qsizetype begin, qsizetype end) {
        qsizetype at = 0;
        for (const QStringView piece : pieces) {
            const qsizetype lo = std::max(begin, at);
            const qsizetype hi = std::min(end, at + piece.size());
            if (lo < hi) std::memcpy(out + lo, piece.data() + (lo - at), std::size_t(hi - lo) * sizeof(QChar));
            at += piece.size();
        }
    };
    if (size < splicedOnThreadsFrom) {
        copyRange(0, size);
        return result;
    }
    forRanges(std::size_t(size), threadsFor(std::size_t(size), unitsPerCopyThread, mostCopyThreads),
              [&](std::size_t from, std::size_t to, std::size_t) { copyRange(qsizetype(from), qsizetype(to)); });
    return result;
}

namespace {

// Joins a paste to its text; one at a time, as each already spreads over
// threads of its own.
QThreadPool& joinPool() {
    static QThreadPool* pool = [] {
        auto* made = new QThreadPool(QCoreApplication::instance());
        made->setMaxThreadCount(1);
        return made;
    }();
    return *pool;
}

// Makes a join on the join pool and hands it to `then` on the GUI thread
// while `receiver` lives. What `make` holds (the texts joined) is let go on
// the worker; the join and `then`, which may hold the last copy of the
// pasted text, on the release thread.
template <typename Make, typename Then>
void joinThen(QObject* receiver, Make make, Then then) {
    QPointer<QObject> guard(receiver);
    joinPool().start([guard, work = std::optional<Make>(std::move(make)), then = std::move(then)]() mutable {
        auto joined = std::make_shared<decltype((*work)())>((*work)());
        work.reset();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, joined = std::move(joined), then = std::move(then)]() mutable {
                if (guard) then(*joined);
                releaseOnPool(std::move(joined));
                releaseOnPool(std::move(then));
            },
            Qt::QueuedConnection);
    });
}

}  // namespace

void splicedTextThen(QString text, qsizetype from, qsizetype removed, QString inserted, QObject* receiver,
                     std::function<void(QString)> then) {
    joinThen(
        receiver,
        [text = std::move(text), from, removed, inserted = std::move(inserted)] {
            return splicedText(text, from, removed, inserted);
        },
        std::move(then));
}

namespace {

void replaceInText(QString& text, qsizetype from, qsizetype removed, const QString& inserted) {
    const qsizetype left = text.size() - removed + inserted.size();
    const std::size_t heldBytes = text.isDetached() ? std::size_t(text.capacity()) * sizeof(QChar) : 0;
    if (removed == text.size()) {
        // The whole text replaced (a paste into an empty or all-selected
        // view): the inserted text is shared rather than copied, which
        // for a paste of tens of megabytes is most of its cost.
        releaseIfLarge(std::exchange(text, inserted), heldBytes);
        return;
    }
    if (EditorTextView::dropsUndoHistory(removed, left)) {
        // Replaced in place, the text would keep the buffer of the large
        // one: a fresh string, and the old buffer freed off the GUI thread.
        QString result;
        result.reserve(left);
        result.append(QStringView(text).first(from)).append(inserted).append(QStringView(text).sliced(from + removed));
        releaseIfLarge(std::exchange(text, std::move(result)), heldBytes);
        return;
    }
    if (text.isDetached() || text.size() < splicedOnThreadsFrom) {
        text.replace(from, removed, inserted);
        return;
    }
    // The old text stays with whoever shares it, so nothing is freed here.
    text = splicedText(text, from, removed, inserted);
}

}  // namespace

qsizetype LongLineTextView::longestOf(qsizetype first, qsizetype last) const {
    qsizetype longest = 0;
    for (qsizetype line = first; line <= last; ++line)
        longest = std::max(longest, index_.lineEnd(text_, line) - index_.lineStart(line));
    return longest;
}

void LongLineTextView::apply(qsizetype from, qsizetype removed, const QString& inserted, const JoinedPaste* joined) {
    if (!joined && dropsUndoHistory(removed, text_.size() - removed + inserted.size())) {
        // What is left is small: a fresh index lets the large one's go.
        replaceInText(text_, from, removed, inserted);
        index_.reset(text_);
        longest_ = index_.longest(text_);
        return;
    }
    // The longest line follows from the lines the edit touches; only a
    // longest line made shorter asks for every line again.
    const qsizetype first = index_.lineAt(from);
    const qsizetype before = longestOf(first, index_.lineAt(from + removed));
    if (joined) {
        const std::size_t heldBytes = text_.isDetached() ? std::size_t(text_.capacity()) * sizeof(QChar) : 0;
        releaseIfLarge(std::exchange(text_, joined->text), heldBytes);
        index_.replace(from, removed, inserted.size(), joined->feeds);
    } else {
        replaceInText(text_, from, removed, inserted);
        index_.replace(from, removed, inserted);
    }
    const qsizetype after = longestOf(first, index_.lineAt(from + inserted.size()));
    if (before < longest_ || after >= longest_)
        longest_ = std::max(longest_, after);
    else
        longest_ = index_.longest(text_);
}

void LongLineTextView::replaceRange(qsizetype from, qsizetype to, const QString& inserted, bool typing,
                                    const JoinedPaste* joined) {
    if (isReadOnly()) return;
    finishIndex();
    from = std::clamp<qsizetype>(from, 0, text_.size());
    to = std::clamp<qsizetype>(to, from, text_.size());
    if (from == to && inserted.isEmpty()) return;
    // The removal of a large text stays undoable until the next edit only:
    // kept longer, it would hold the removed text for the screen's life.
    if (!undo_.empty() && undo_.back().large) dropUndoHistory();
    redo_.clear();
    ++recordedSteps_;
    const bool whole = from == 0 && to == text_.size();
    // Typing at the end of the last typed run extends it, up to a run's
    // length and not across a line break.
    Edit* last = undo_.empty() ? nullptr : &undo_.back();
    if (typing && last && last->typing && from == to && last->from + last->inserted.size() == from &&
        last->inserted.size() < typingRunUnits && !inserted.contains(u'\n')) {
        last->inserted += inserted;
    } else if ((to - from > undoLimit && !whole) || inserted.size() > undoLimit) {
        // As in the document-based view, a step this large is not kept, and
        // the removed text is not even copied (a cut of most of a table of
        // 64 MB would copy 128 MB on the GUI thread for nothing).
        dropUndoHistory();
    } else if (dropsUndoHistory(to - from, text_.size() - (to - from) + inserted.size())) {
        // A deletion, cut or replacement of a large text: its own step is
        // kept, with the one copy of the removed text (the text itself when
        // all of it goes), and the steps before it go.
        dropUndoHistory();
        undo_.push_back(Edit{from, whole ? text_ : text_.mid(from, to - from), inserted, anchor_, position_, typing,
                             true});
    } else {
        undo_.push_back(Edit{from, text_.mid(from, to - from), inserted, anchor_, position_, typing});
    }
    apply(from, to - from, inserted, joined);
    anchor_ = position_ = from + inserted.size();
    textEdited();
}

void LongLineTextView::insertPasted(const QString& inserted) {
    const qsizetype from = std::min(anchor_, position_);
    const qsizetype to = std::max(anchor_, position_);
    if (joiningNow_ || indexing() || (from == 0 && to == text_.size()) ||
        text_.size() - (to - from) + inserted.size() < splicedOnThreadsFrom) {
        insertText(inserted);
        return;
    }
    joinThen(
        this,
        [text = text_, from, to, inserted] {
            return JoinedPaste{splicedText(text, from, to - from, inserted), LineStartIndex::feedsOf(inserted)};
        },
        [this, inserted, from, to, anchor = anchor_, position = position_,
         generation = findGeneration_](const JoinedPaste& joined) {
            if (isReadOnly()) return;
            if (findGeneration_ == generation && anchor_ == anchor && position_ == position && !indexing()) {
                replaceRange(from, to, inserted, false, &joined);
                return;
            }
            // The text or the selection moved on while the paste was joined
            // to it.
            const QScopedValueRollback joining(joiningNow_, true);
            insertPasted(inserted);
        });
}

void LongLineTextView::textEdited() {
    selectionMoved();
    goalX_ = -1;
    clearFindMarks();
    ++findGeneration_;
    relayout();
    ensureVisible(position_);
    if (LineNumberRuler* ruler = lineNumberRuler()) {
        ruler->setStartsValid(false);
        ruler->update();
    }
    viewChanged();
    if (findListener_) findListener_->findTextChanged();
    emit textChanged();
}

void LongLineTextView::insertText(const QString& inserted) {
    replaceRange(std::min(anchor_, position_), std::max(anchor_, position_), inserted,
                 inserted.size() == 1 && !hasSelection());
}

void LongLineTextView::deleteBackward() {
    if (hasSelection())
        insertText(QString());
    else
        replaceRange(previousBoundary(position_), position_, QString(), false);
}

void LongLineTextView::deleteForward() {
    if (hasSelection())
        insertText(QString());
    else
        replaceRange(position_, nextBoundary(position_), QString(), false);
}

void LongLineTextView::cut() {
    if (isReadOnly() || !hasSelection()) return;
    copy();
    insertText(QString());
}

void LongLineTextView::paste() { pasteFrom(QClipboard::Clipboard, std::nullopt); }

void LongLineTextView::pasteFrom(QClipboard::Mode mode, std::optional<QPoint> at) {
    if (isReadOnly()) return;
    // Another program's text is received off the GUI thread; it goes in at
    // the caret as the user sees it on its arrival (a middle click's point
    // already).
    if (Pasteboard::isOtherProgramsText(mode)) {
        if (at) setSelection(offsetAt(*at), offsetAt(*at));
        Pasteboard::readStringThen(mode, this, [this](std::optional<QString> text) {
            if (text && !isReadOnly() && !isHidden()) insertPasted(*text);
        });
        return;
    }
    const QMimeData* data = QApplication::clipboard()->mimeData(mode);
    if (!data || !data->hasText()) return;
    if (at) setSelection(offsetAt(*at), offsetAt(*at));
    // The clipboard's text as it is: its line breaks are the user's.
    insertPasted(Pasteboard::exactText(data));
}

void LongLineTextView::mousePressEvent(QMouseEvent* event) {
    // The middle button pastes the selection where it is released.
    if (event->button() == Qt::MiddleButton && !isReadOnly() && QApplication::clipboard()->supportsSelection()) {
        event->accept();
        return;
    }
    IndexedTextView::mousePressEvent(event);
}

void LongLineTextView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && !isReadOnly() && QApplication::clipboard()->supportsSelection()) {
        setFocus(Qt::MouseFocusReason);
        pasteFrom(QClipboard::Selection, event->position().toPoint());
        event->accept();
        return;
    }
    IndexedTextView::mouseReleaseEvent(event);
}

void LongLineTextView::dropEvent(QDropEvent* event) {
    // A file is loaded as in every editor; a text goes in where it is dropped.
    const QMimeData* data = event->mimeData();
    if (!draggedFile(data).isEmpty() || !data->hasText() || isReadOnly()) {
        EditorTextView::dropEvent(event);
        return;
    }
    const qsizetype at = offsetAt(event->position().toPoint());
    setSelection(at, at);
    insertText(Pasteboard::exactText(data));
    setFocus(Qt::MouseFocusReason);
    event->acceptProposedAction();
}

void LongLineTextView::undo() {
    if (isReadOnly() || undo_.empty()) return;
    Edit edit = std::move(undo_.back());
    undo_.pop_back();
    apply(edit.from, edit.inserted.size(), edit.removed);
    anchor_ = edit.anchorBefore;
    position_ = edit.positionBefore;
    redo_.push_back(std::move(edit));
    textEdited();
}

void LongLineTextView::redo() {
    if (isReadOnly() || redo_.empty()) return;
    Edit edit = std::move(redo_.back());
    redo_.pop_back();
    apply(edit.from, edit.removed.size(), edit.inserted);
    anchor_ = position_ = edit.from + edit.inserted.size();
    edit.typing = false;
    undo_.push_back(std::move(edit));
    textEdited();
}

bool LongLineTextView::heldCommandEnabled(EditCommand command) const {
    const bool editable = !isReadOnly();
    switch (command) {
        case EditCommand::undo: return editable && canUndo();
        case EditCommand::redo: return editable && canRedo();
        case EditCommand::cut: return editable && hasSelection();
        case EditCommand::copy: return hasSelection();
        case EditCommand::paste: {
            const QMimeData* data = QApplication::clipboard()->mimeData();
            return editable && data && data->hasText();
        }
        case EditCommand::selectAll: return !text_.isEmpty();
    }
    return false;
}

void LongLineTextView::runHeldCommand(EditCommand command) {
    switch (command) {
        case EditCommand::undo: undo(); break;
        case EditCommand::redo: redo(); break;
        case EditCommand::cut: cut(); break;
        case EditCommand::copy: copy(); break;
        case EditCommand::paste: paste(); break;
        case EditCommand::selectAll: selectAll(); break;
    }
}

// --- Layout

void LongLineTextView::applyScrollRanges() {
    // One cell more than the longest line, for the caret at its end.
    setContentSize(double(index_.lineCount()) * lineHeight_ + 2 * textInset,
                   double(longest_ + 1) * cellWidth_ + 2 * textInset);
    if (horizontalScrollBarPolicy() != Qt::ScrollBarAsNeeded) setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

LongLineTextView::Segment LongLineTextView::segmentOfRow(qint64 row) const {
    Segment segment;
    segment.line = qsizetype(std::clamp<qint64>(row, 0, index_.lineCount() - 1));
    segment.lineStart = index_.lineStart(segment.line);
    segment.lineEnd = indexedLineEnd(segment.line);
    const qsizetype length = segment.lineEnd - segment.lineStart;
    if (length > measuredLineUnits) {
        // Only the part in view, and a little around it: a column of a
        // long line is taken as its offset (a tab there is one cell wide).
        sliceInView(segment);
    } else {
        segment.start = segment.lineStart;
        segment.end = segment.lineEnd;
    }
    return segment;
}

qsizetype LongLineTextView::columnOf(qsizetype offset) const {
    const qsizetype line = index_.lineAt(offset);
    Segment segment = segmentOfRow(line);
    if (offset < segment.start || offset > segment.end) return offset - segment.lineStart;
    return cellsOf(segment)[std::size_t(offset - segment.start)];
}

qsizetype LongLineTextView::offsetInRow(qint64 line, qreal x) const {
    const qreal column = (x - columnX(0)) / cellWidth_;
    Segment segment = segmentOfRow(line);
    const qsizetype length = segment.lineEnd - segment.lineStart;
    if (length > measuredLineUnits && (column < double(segment.baseColumn) ||
                                       column > double(segment.baseColumn + segment.end - segment.start))) {
        // Out of the drawn part (a caret moving up or down): the column.
        qsizetype offset = segment.lineStart + std::clamp<qsizetype>(qsizetype(std::lround(column)), 0, length);
        if (offset > segment.lineStart && offset < segment.lineEnd && text_.at(offset).isLowSurrogate()) --offset;
        return offset;
    }
    const std::vector<qsizetype> cells = cellsOf(segment);
    for (qsizetype i = 0; i < qsizetype(cells.size()) - 1; ++i) {
        if (text_.at(segment.start + i).isLowSurrogate()) continue;
        const qsizetype next = nextBoundary(segment.start + i) - segment.start;
        const qreal middle = (double(cells[std::size_t(i)]) + double(cells[std::size_t(std::min(next, qsizetype(cells.size()) - 1))])) / 2;
        if (column < middle) return segment.start + i;
    }
    return segment.end;
}

std::pair<qsizetype, qsizetype> LongLineTextView::lineBoundsAt(qsizetype offset) const {
    const qsizetype line = index_.lineAt(offset);
    return {index_.lineStart(line), indexedLineEnd(line)};
}

void LongLineTextView::ensureVisible(qsizetype offset) {
    offset = std::clamp<qsizetype>(offset, 0, text_.size());
    revealWhenIndexed_.reset();
    if (indexing() && offset > previewEnd_) finishIndex();
    const qsizetype line = index_.lineAt(offset);
    revealRow(line);
    const qsizetype within = offset - index_.lineStart(line);
    revealX(textInset + double(within <= measuredLineUnits ? columnOf(offset) : within) * cellWidth_);
}

void LongLineTextView::revealOnceIndexed(qsizetype offset) {
    if (indexing() && offset > previewEnd_)
        revealWhenIndexed_ = offset;
    else
        ensureVisible(offset);
}

// --- Keys

void LongLineTextView::move(Move where, bool extend) {
    // Lines and the text's end are found through the whole index.
    finishIndex();
    const auto vertically = [&](qsizetype lines) {
        const qsizetype line = index_.lineAt(position_);
        if (goalX_ < 0) goalX_ = columnX(columnOf(position_));
        const qreal goal = goalX_;
        const qsizetype target = line + lines;
        if (target < 0)
            moveTo(0, extend);
        else if (target >= index_.lineCount())
            moveTo(text_.size(), extend);
        else
            moveTo(offsetInRow(target, goal), extend);
        // The goal is kept in text columns, so scrolling to the caret does
        // not move it.
        goalX_ = goal;
    };
    const qsizetype page = std::max<qsizetype>(1, qsizetype(viewport()->height() / lineHeight_) - 1);
    const qsizetype line = index_.lineAt(position_);
    switch (where) {
        case Move::left:
            goalX_ = -1;
            moveTo(!extend && hasSelection() ? std::min(anchor_, position_) : previousBoundary(position_), extend);
            break;
        case Move::right:
            goalX_ = -1;
            moveTo(!extend && hasSelection() ? std::max(anchor_, position_) : nextBoundary(position_), extend);
            break;
        case Move::up: vertically(-1); break;
        case Move::down: vertically(1); break;
        case Move::pageUp: vertically(-page); break;
        case Move::pageDown: vertically(page); break;
        case Move::lineStart:
            goalX_ = -1;
            moveTo(index_.lineStart(line), extend);
            break;
        case Move::lineEnd:
            goalX_ = -1;
            moveTo(index_.lineEnd(text_, line), extend);
            break;
        case Move::textStart:
            goalX_ = -1;
            moveTo(0, extend);
            break;
        case Move::textEnd:
            goalX_ = -1;
            moveTo(text_.size(), extend);
            break;
    }
}

void LongLineTextView::keyPressEvent(QKeyEvent* event) {
    if (movesFocusOn(event)) return;
    const struct {
        QKeySequence::StandardKey key;
        EditCommand command;
    } commands[] = {{QKeySequence::Copy, EditCommand::copy},   {QKeySequence::Cut, EditCommand::cut},
                    {QKeySequence::Paste, EditCommand::paste}, {QKeySequence::SelectAll, EditCommand::selectAll},
                    {QKeySequence::Undo, EditCommand::undo},   {QKeySequence::Redo, EditCommand::redo}};
    for (const auto& command : commands) {
        if (event->matches(command.key)) {
            runHeldCommand(command.command);
            return;
        }
    }
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    const bool byText = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
        case Qt::Key_Left: move(Move::left, extend); return;
        case Qt::Key_Right: move(Move::right, extend); return;
        case Qt::Key_Up: move(Move::up, extend); return;
        case Qt::Key_Down: move(Move::down, extend); return;
        case Qt::Key_PageUp: move(Move::pageUp, extend); return;
        case Qt::Key_PageDown: move(Move::pageDown, extend); return;
        case Qt::Key_Home: move(byText ? Move::textStart : Move::lineStart, extend); return;
        case Qt::Key_End: move(byText ? Move::textEnd : Move::lineEnd, extend); return;
        default: break;
    }
    if (isReadOnly()) {
        event->ignore();
        return;
    }
    switch (event->key()) {
        case Qt::Key_Backspace: deleteBackward(); return;
        case Qt::Key_Delete: deleteForward(); return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The style is the whole text's.
            finishIndex();
            insertText(usesCRLF() ? QStringLiteral("\r\n") : QStringLiteral("\n"));
            return;
        case Qt::Key_Tab: insertText(QStringLiteral("\t")); return;
        default: break;
    }
    const QString typed = event->text();
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (!command && !typed.isEmpty() && typed.front().isPrint()) {
        insertText(typed);
        return;
    }
    event->ignore();
}

void LongLineTextView::inputMethodEvent(QInputMethodEvent* event) {
    if (!event->commitString().isEmpty() && !isReadOnly()) insertText(event->commitString());
    event->accept();
}

QMenu* LongLineTextView::makeContextMenu(QPoint) {
    auto* menu = new QMenu(this);
    const auto add = [&](const QString& title, EditCommand command, QKeySequence::StandardKey key) {
        QAction* action = menu->addAction(title, this, [this, command] { runHeldCommand(command); });
        action->setShortcut(key);
        action->setEnabled(heldCommandEnabled(command));
    };
    add(tr("&Undo"), EditCommand::undo, QKeySequence::Undo);
    add(tr("&Redo"), EditCommand::redo, QKeySequence::Redo);
    menu->addSeparator();
    add(tr("Cu&t"), EditCommand::cut, QKeySequence::Cut);
    add(tr("&Copy"), EditCommand::copy, QKeySequence::Copy);
    add(tr("&Paste"), EditCommand::paste, QKeySequence::Paste);
    QAction* remove = menu->addAction(tr("Delete"), this, [this] { insertText(QString()); });
    remove->setEnabled(!isReadOnly() && hasSelection());
    menu->addSeparator();
    add(tr("Select All"), EditCommand::selectAll, QKeySequence::SelectAll);
    return menu;
}

}  // namespace tinkerdesk

#include "moc_LongLineTextView.cpp"
