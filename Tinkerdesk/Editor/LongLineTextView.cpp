#include "Tinkerdesk/Editor/LongLineTextView.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <limits>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Editor/LineNumberRuler.h"

namespace tinkerdesk {

namespace {

std::u16string_view units(QStringView text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

std::int64_t tokenEnd(const SyntaxToken& token) { return std::int64_t(token.location) + token.length; }

bool isWordUnit(QChar unit) { return unit.isLetterOrNumber() || unit == u'_' || unit == u'$' || unit == u'-'; }

}  // namespace

// MARK: - Line starts

void LineStartIndex::reset(QStringView text) {
    starts_.assign(1, 0);
    for (qsizetype feed = text.indexOf(u'\n'); feed >= 0; feed = text.indexOf(u'\n', feed + 1))
        starts_.push_back(feed + 1);
}

void LineStartIndex::replace(qsizetype from, qsizetype removed, QStringView inserted) {
    // Starts inside the replaced range go; those after it move by the
    // change in length; the inserted line feeds add theirs.
    const auto first = std::upper_bound(starts_.begin(), starts_.end(), from);
    const auto last = std::upper_bound(first, starts_.end(), from + removed);
    const qsizetype shift = inserted.size() - removed;
    for (auto it = last; it != starts_.end(); ++it) *it += shift;
    std::vector<qsizetype> added;
    for (qsizetype feed = inserted.indexOf(u'\n'); feed >= 0; feed = inserted.indexOf(u'\n', feed + 1))
        added.push_back(from + feed + 1);
    const auto at = starts_.erase(first, last);
    starts_.insert(at, added.begin(), added.end());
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

// MARK: - View

LongLineTextView::LongLineTextView(QWidget* parent) : EditorTextView(parent) {
    setUndoRedoEnabled(false);
    setAttribute(Qt::WA_InputMethodEnabled, true);
    viewport()->setCursor(Qt::IBeamCursor);
    // The text document stays empty, so the base class would set the scroll
    // ranges to nothing whenever it relays out: the view's own win.
    const auto keep = [this] {
        if (!applyingRanges_) applyScrollRanges();
    };
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, keep);
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, keep);
    relayout();
}

LongLineTextView::~LongLineTextView() = default;

bool LongLineTextView::hasLongLine(QStringView text) { return hasLineLongerThan(text, longLineLimit); }

void LongLineTextView::setText(const QString& text) {
    text_ = text;
    index_.reset(text_);
    longest_ = index_.longest(text_);
    anchor_ = position_ = 0;
    selectionMoved();
    goalX_ = -1;
    undo_.clear();
    redo_.clear();
    findMatches_.clear();
    findCurrent_ = {};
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

void LongLineTextView::replaceHeldText(const QString& text) {
    if (isReadOnly()) return;
    replaceRange(0, text_.size(), text, false);
    moveTo(0, false);
}

void LongLineTextView::setStyling(SyntaxLanguage language, std::optional<SourceError> error) {
    if (language == styledLanguage_ && error == error_) return;
    styledLanguage_ = language;
    error_ = std::move(error);
    viewport()->update();
}

void LongLineTextView::setDark(bool dark) {
    if (dark == dark_) return;
    dark_ = dark;
    viewport()->update();
}

// MARK: - Editing

void LongLineTextView::apply(qsizetype from, qsizetype removed, const QString& inserted) {
    text_.replace(from, removed, inserted);
    index_.replace(from, removed, inserted);
}

void LongLineTextView::replaceRange(qsizetype from, qsizetype to, const QString& inserted, bool typing) {
    if (isReadOnly()) return;
    from = std::clamp<qsizetype>(from, 0, text_.size());
    to = std::clamp<qsizetype>(to, from, text_.size());
    if (from == to && inserted.isEmpty()) return;
    Edit edit{from, text_.mid(from, to - from), inserted, anchor_, position_, typing};
    redo_.clear();
    // Typing at the end of the last typed run extends it, up to a run's
    // length and not across a line break.
    Edit* last = undo_.empty() ? nullptr : &undo_.back();
    if (typing && last && last->typing && edit.removed.isEmpty() && last->from + last->inserted.size() == from &&
        last->inserted.size() < typingRunUnits && !inserted.contains(u'\n')) {
        last->inserted += inserted;
    } else if (edit.removed.size() > undoLimit || inserted.size() > undoLimit) {
        // As in the document-based view: a step this large is not kept.
        undo_.clear();
    } else {
        undo_.push_back(std::move(edit));
    }
    apply(from, to - from, inserted);
    anchor_ = position_ = from + inserted.size();
    textEdited();
}

void LongLineTextView::textEdited() {
    selectionMoved();
    longest_ = index_.longest(text_);
    goalX_ = -1;
    findMatches_.clear();
    findCurrent_ = {};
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

qsizetype LongLineTextView::previousBoundary(qsizetype offset) const {
    if (offset <= 0) return 0;
    // A line break of two units, and a character of two, go as one.
    if (offset >= 2 && text_.at(offset - 1) == u'\n' && text_.at(offset - 2) == u'\r') return offset - 2;
    if (offset >= 2 && text_.at(offset - 1).isLowSurrogate() && text_.at(offset - 2).isHighSurrogate()) return offset - 2;
    return offset - 1;
}

qsizetype LongLineTextView::nextBoundary(qsizetype offset) const {
    const qsizetype size = text_.size();
    if (offset >= size) return size;
    if (offset + 1 < size && text_.at(offset) == u'\r' && text_.at(offset + 1) == u'\n') return offset + 2;
    if (offset + 1 < size && text_.at(offset).isHighSurrogate() && text_.at(offset + 1).isLowSurrogate()) return offset + 2;
    return offset + 1;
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

void LongLineTextView::copy() const {
    if (hasSelection()) QApplication::clipboard()->setText(selectedText());
}

void LongLineTextView::paste() {
    if (isReadOnly()) return;
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data || !data->hasText()) return;
    QString pasted = data->text();
    // Line breaks take the text's own form.
    if (usesCRLF()) {
        pasted.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        pasted.replace(u'\n', QStringLiteral("\r\n"));
    }
    insertText(pasted);
}

void LongLineTextView::selectAll() { setSelection(0, text_.size()); }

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

// MARK: - Layout

void LongLineTextView::relayout() {
    const QFontMetricsF metrics(font());
    cellWidth_ = std::max<qreal>(1, metrics.horizontalAdvance(QLatin1Char('0')));
    lineHeight_ = std::max<qreal>(1, std::ceil(metrics.lineSpacing()));
    ascent_ = metrics.ascent();
    applyScrollRanges();
}

void LongLineTextView::applyScrollRanges() {
    applyingRanges_ = true;
    const qreal height = double(index_.lineCount()) * lineHeight_ + 2 * textInset;
    QScrollBar* vertical = verticalScrollBar();
    vertical->setRange(0, int(std::clamp<qreal>(height - viewport()->height(), 0, std::numeric_limits<int>::max() / 2)));
    vertical->setPageStep(viewport()->height());
    vertical->setSingleStep(int(lineHeight_));
    // One cell more than the longest line, for the caret at its end.
    const qreal width = double(longest_ + 1) * cellWidth_ + 2 * textInset;
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setRange(0, int(std::clamp<qreal>(width - viewport()->width(), 0, std::numeric_limits<int>::max() / 2)));
    horizontal->setPageStep(viewport()->width());
    horizontal->setSingleStep(int(cellWidth_));
    applyingRanges_ = false;
    if (horizontalScrollBarPolicy() != Qt::ScrollBarAsNeeded) setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

LongLineTextView::Segment LongLineTextView::segmentOf(qsizetype line) const {
    Segment segment;
    segment.line = std::clamp<qsizetype>(line, 0, index_.lineCount() - 1);
    segment.lineStart = index_.lineStart(segment.line);
    segment.lineEnd = index_.lineEnd(text_, segment.line);
    const qsizetype length = segment.lineEnd - segment.lineStart;
    if (length > measuredLineUnits) {
        // Only the part in view, and a little around it: a column of a
        // long line is taken as its offset (a tab there is one cell wide).
        const qsizetype first = qsizetype(horizontalScrollBar()->value() / cellWidth_);
        const qsizetype visible = qsizetype(viewport()->width() / cellWidth_) + 2;
        segment.start = segment.lineStart + std::clamp<qsizetype>(first - 8, 0, length);
        // Never start between the halves of a surrogate pair.
        if (segment.start > segment.lineStart && text_.at(segment.start).isLowSurrogate()) --segment.start;
        segment.end = std::min(segment.lineEnd, segment.start + visible + 16);
        if (segment.end < segment.lineEnd && text_.at(segment.end).isLowSurrogate()) ++segment.end;
        segment.baseColumn = segment.start - segment.lineStart;
    } else {
        segment.start = segment.lineStart;
        segment.end = segment.lineEnd;
    }
    return segment;
}

std::vector<qsizetype> LongLineTextView::cellsOf(const Segment& segment) const {
    std::vector<qsizetype> cells;
    cells.reserve(std::size_t(segment.end - segment.start) + 1);
    const bool exactTabs = segment.lineEnd - segment.lineStart <= measuredLineUnits;
    qsizetype column = segment.baseColumn;
    for (qsizetype at = segment.start; at < segment.end; ++at) {
        cells.push_back(column);
        if (text_.at(at) == u'\t' && exactTabs)
            column = (column / tabColumns + 1) * tabColumns;
        else if (!text_.at(at).isLowSurrogate() || !exactTabs)
            ++column;
    }
    cells.push_back(column);
    return cells;
}

qsizetype LongLineTextView::columnOf(qsizetype offset) const {
    const qsizetype line = index_.lineAt(offset);
    Segment segment = segmentOf(line);
    if (offset < segment.start || offset > segment.end) return offset - segment.lineStart;
    return cellsOf(segment)[std::size_t(offset - segment.start)];
}

qreal LongLineTextView::columnX(qsizetype column) const {
    return textInset - horizontalScrollBar()->value() + double(column) * cellWidth_;
}

qsizetype LongLineTextView::offsetInLine(qsizetype line, qreal x) const {
    const qreal column = (x - columnX(0)) / cellWidth_;
    Segment segment = segmentOf(line);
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

qsizetype LongLineTextView::offsetAt(QPoint point) const {
    const qint64 row = qint64(std::floor((point.y() + verticalScrollBar()->value() - textInset) / lineHeight_));
    if (row < 0) return 0;
    if (row >= index_.lineCount()) return text_.size();
    return offsetInLine(qsizetype(row), point.x());
}

void LongLineTextView::ensureVisible(qsizetype offset) {
    offset = std::clamp<qsizetype>(offset, 0, text_.size());
    const qsizetype line = index_.lineAt(offset);
    const qreal top = textInset + double(line) * lineHeight_;
    QScrollBar* vertical = verticalScrollBar();
    if (top < vertical->value())
        vertical->setValue(int(top - textInset));
    else if (top + lineHeight_ > vertical->value() + viewport()->height())
        vertical->setValue(int(top + lineHeight_ + textInset - viewport()->height()));
    const qreal x = textInset + double(offset - index_.lineStart(line) <= measuredLineUnits ? columnOf(offset)
                                                                                              : offset - index_.lineStart(line)) *
                                    cellWidth_;
    QScrollBar* horizontal = horizontalScrollBar();
    if (x < horizontal->value() + textInset)
        horizontal->setValue(int(x - textInset));
    else if (x > horizontal->value() + viewport()->width() - textInset)
        horizontal->setValue(int(x + textInset - viewport()->width()));
}

// MARK: - Drawing

void LongLineTextView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.setFont(font());
    const QRect area = event->rect();
    const int scrollY = verticalScrollBar()->value();
    const qsizetype firstLine = std::max<qsizetype>(0, qsizetype(std::floor((area.top() + scrollY - textInset) / lineHeight_)));
    const qsizetype lastLine = std::min<qsizetype>(index_.lineCount() - 1,
                                                   qsizetype(std::floor((area.bottom() + scrollY - textInset) / lineHeight_)));
    const QColor textColour = palette().color(QPalette::Text);
    const QColor highlight = palette().color(QPalette::Highlight);
    const QColor highlighted = palette().color(QPalette::HighlightedText);
    const QColor caretColour = caretColor().isValid() ? caretColor() : textColour;
    QColor tint = ChromeStyle::systemRed(dark_);
    tint.setAlphaF(0.13f);
    const qsizetype selectionStart = std::min(anchor_, position_);
    const qsizetype selectionEnd = std::max(anchor_, position_);
    const bool caret = selectionStart == selectionEnd && hasFocus() && caretShown();
    const qsizetype errorLine =
        error_ && error_->line >= 1 && error_->line <= index_.lineCount() ? qsizetype(error_->line - 1) : -1;

    for (qsizetype line = firstLine; line <= lastLine; ++line) {
        const Segment segment = segmentOf(line);
        const std::vector<qsizetype> cells = cellsOf(segment);
        const qreal top = textInset - scrollY + double(line) * lineHeight_;
        const auto cellX = [&](qsizetype offset) { return columnX(cells[std::size_t(offset - segment.start)]); };
        const auto span = [&](qsizetype from, qsizetype to) {
            from = std::clamp(from, segment.start, segment.end);
            to = std::clamp(to, segment.start, segment.end);
            return QRectF(cellX(from), top, cellX(to) - cellX(from), lineHeight_);
        };

        if (errorLine == line && segment.lineEnd > segment.lineStart) painter.fillRect(span(segment.start, segment.end), tint);
        for (const FindRange& match : findMatches_) {
            if (match.end() <= segment.start || match.start >= segment.end) continue;
            painter.fillRect(span(match.start, match.end()),
                             match == findCurrent_ ? QColor(255, 150, 0, 170) : QColor(255, 214, 0, 100));
        }
        if (selectionEnd > selectionStart && selectionStart <= segment.lineEnd && selectionEnd > segment.start) {
            QRectF band = span(selectionStart, selectionEnd);
            // A selection running on past the line's end shows its line break.
            if (selectionEnd > segment.lineEnd && segment.end == segment.lineEnd) band.setRight(band.right() + cellWidth_ / 2);
            painter.fillRect(band, highlight);
        }

        // The colours of the drawn part alone: a long text is never
        // tokenized whole on this thread.
        std::vector<SyntaxToken> tokens;
        if (styledLanguage_ != SyntaxLanguage::plain && segment.end > segment.start)
            tokens = SyntaxHighlighter::tokens(units(QStringView(text_).sliced(segment.start, segment.end - segment.start)),
                                               styledLanguage_);
        auto token = tokens.begin();
        qsizetype at = segment.start;
        QString run;
        while (at < segment.end) {
            while (token != tokens.end() && segment.start + tokenEnd(*token) <= at) ++token;
            qsizetype next = segment.end;
            QColor colour = textColour;
            if (token != tokens.end()) {
                const qsizetype from = segment.start + token->location;
                if (from > at) {
                    next = std::min(next, from);
                } else {
                    next = std::min<qsizetype>(next, segment.start + tokenEnd(*token));
                    colour = ChromeStyle::syntaxColor(token->kind, dark_);
                    if (!colour.isValid()) colour = textColour;
                }
            }
            const bool inSelection = at >= selectionStart && at < selectionEnd;
            if (selectionStart > at && selectionStart < next) next = selectionStart;
            if (selectionEnd > at && selectionEnd < next) next = selectionEnd;
            if (inSelection) colour = highlighted;
            run.clear();
            for (qsizetype i = at; i < next; ++i) {
                const QChar unit = text_.at(i);
                if (unit == u'\t')
                    run += QString(std::max<qsizetype>(1, cells[std::size_t(i + 1 - segment.start)] - cells[std::size_t(i - segment.start)]), u' ');
                else
                    run += unit;
            }
            painter.setPen(colour);
            painter.drawText(QPointF(cellX(at), top + ascent_), run);
            at = next;
        }

        if (errorLine == line && segment.lineEnd > segment.lineStart) {
            const std::int64_t wanted = std::max<std::int64_t>(0, error_->column - 1);
            const qsizetype mark =
                segment.lineStart + qsizetype(std::min<std::int64_t>(wanted, segment.lineEnd - segment.lineStart - 1));
            if (mark >= segment.start && mark < segment.end) {
                painter.setPen(QPen(ChromeStyle::systemRed(dark_), 2, Qt::DotLine));
                const qreal y = top + ascent_ + 2;
                painter.drawLine(QPointF(cellX(mark), y), QPointF(cellX(mark + 1), y));
            }
        }
        if (caret && position_ >= segment.start && position_ <= segment.end && position_ <= segment.lineEnd)
            painter.fillRect(QRectF(cellX(position_), top, 1, lineHeight_), caretColour);
    }

    if (dropHighlighted()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(ChromeStyle::accent(), 2, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(viewport()->rect()).adjusted(2, 2, -2, -2), 4, 4);
    }
}

std::vector<RulerLine> LongLineTextView::rulerLines(qreal top, qreal bottom) const {
    std::vector<RulerLine> lines;
    const int scrollY = verticalScrollBar()->value();
    const qsizetype first = std::max<qsizetype>(0, qsizetype(std::floor((top + scrollY - textInset) / lineHeight_)));
    const qsizetype last =
        std::min<qsizetype>(index_.lineCount() - 1, qsizetype(std::floor((bottom + scrollY - textInset) / lineHeight_)));
    for (qsizetype line = first; line <= last; ++line)
        lines.push_back({line + 1, textInset - scrollY + double(line) * lineHeight_, lineHeight_});
    return lines;
}

void LongLineTextView::viewChanged() {
    viewport()->update();
    if (LineNumberRuler* ruler = lineNumberRuler()) ruler->update();
    if (findListener_) findListener_->findViewChanged();
}

void LongLineTextView::scrollContentsBy(int, int) { viewChanged(); }

void LongLineTextView::wrapChanged() {
    relayout();
    viewChanged();
}

void LongLineTextView::resizeEvent(QResizeEvent* event) {
    EditorTextView::resizeEvent(event);
    relayout();
    viewChanged();
}

void LongLineTextView::changeEvent(QEvent* event) {
    EditorTextView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        relayout();
        viewChanged();
    }
}

// MARK: - Selection, mouse and keys

void LongLineTextView::setSelection(qsizetype anchor, qsizetype position) {
    anchor_ = std::clamp<qsizetype>(anchor, 0, text_.size());
    position_ = std::clamp<qsizetype>(position, 0, text_.size());
    selectionMoved();
    viewport()->update();
}

void LongLineTextView::selectionMoved() {
    if (hasSelection() == announcedSelection_) return;
    announcedSelection_ = hasSelection();
    emit copyAvailable(announcedSelection_);
}

QString LongLineTextView::selectedText() const {
    const qsizetype from = std::min(anchor_, position_);
    return text_.mid(from, std::max(anchor_, position_) - from);
}

void LongLineTextView::moveTo(qsizetype offset, bool extend) {
    position_ = std::clamp<qsizetype>(offset, 0, text_.size());
    if (!extend) anchor_ = position_;
    selectionMoved();
    ensureVisible(position_);
    viewport()->update();
}

void LongLineTextView::move(Move where, bool extend) {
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
            moveTo(offsetInLine(target, goal), extend);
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

void LongLineTextView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    setFocus(Qt::MouseFocusReason);
    selecting_ = true;
    goalX_ = -1;
    const qsizetype offset = offsetAt(event->position().toPoint());
    position_ = offset;
    if (!(event->modifiers() & Qt::ShiftModifier)) anchor_ = offset;
    selectionMoved();
    viewport()->update();
    event->accept();
}

void LongLineTextView::mouseMoveEvent(QMouseEvent* event) {
    if (!selecting_) return;
    const QPoint point = event->position().toPoint();
    // Dragging past the edges scrolls.
    QScrollBar* vertical = verticalScrollBar();
    if (point.y() < 0)
        vertical->setValue(vertical->value() + point.y());
    else if (point.y() > viewport()->height())
        vertical->setValue(vertical->value() + point.y() - viewport()->height());
    QScrollBar* horizontal = horizontalScrollBar();
    if (point.x() < 0)
        horizontal->setValue(horizontal->value() + point.x());
    else if (point.x() > viewport()->width())
        horizontal->setValue(horizontal->value() + point.x() - viewport()->width());
    position_ = offsetAt(point);
    selectionMoved();
    viewport()->update();
}

void LongLineTextView::mouseReleaseEvent(QMouseEvent* event) {
    selecting_ = false;
    if (event->button() == Qt::LeftButton && hasSelection() && QApplication::clipboard()->supportsSelection())
        QApplication::clipboard()->setText(selectedText(), QClipboard::Selection);
}

void LongLineTextView::mouseDoubleClickEvent(QMouseEvent* event) {
    const qsizetype offset = offsetAt(event->position().toPoint());
    const qsizetype line = index_.lineAt(offset);
    const qsizetype lineStart = index_.lineStart(line);
    const qsizetype lineEnd = index_.lineEnd(text_, line);
    qsizetype from = offset;
    qsizetype to = offset;
    // Bounded by the line, and by a generous word length on a long one.
    while (from > lineStart && offset - from < 4096 && isWordUnit(text_.at(from - 1))) --from;
    while (to < lineEnd && to - offset < 4096 && isWordUnit(text_.at(to))) ++to;
    if (from == to && to < lineEnd) to = nextBoundary(to);
    setSelection(from, to);
    selecting_ = false;
}

void LongLineTextView::keyPressEvent(QKeyEvent* event) {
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
        case Qt::Key_Enter: insertText(usesCRLF() ? QStringLiteral("\r\n") : QStringLiteral("\n")); return;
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

// MARK: - Find

FindRange LongLineTextView::findSelection() const {
    const qsizetype from = std::min(anchor_, position_);
    return {from, std::max(anchor_, position_) - from};
}

void LongLineTextView::selectFindRange(FindRange range) {
    setSelection(range.start, range.end());
    ensureVisible(range.end());
    ensureVisible(range.start);
}

FindRange LongLineTextView::visibleFindRange() const {
    if (text_.isEmpty()) return {};
    const int scrollY = verticalScrollBar()->value();
    const qsizetype firstLine = std::max<qsizetype>(0, qsizetype(std::floor((scrollY - textInset) / lineHeight_)));
    const qsizetype lastLine = qsizetype(std::ceil((scrollY + viewport()->height()) / lineHeight_));
    const Segment first = segmentOf(firstLine);
    const Segment last = segmentOf(lastLine);
    // Whole lines, unless a line is too long to count as a margin.
    const qsizetype from = first.start - first.lineStart > measuredLineUnits ? first.start : first.lineStart;
    const qsizetype to = last.lineEnd - last.end > measuredLineUnits ? last.end : last.lineEnd;
    return {from, to - from};
}

void LongLineTextView::setFindHighlights(const QList<FindRange>& matches, FindRange current) {
    findMatches_ = matches;
    findCurrent_ = current;
    if (current.length > 0 && !findMatches_.contains(current)) findMatches_.append(current);
    viewport()->update();
}

}  // namespace tinkerdesk
