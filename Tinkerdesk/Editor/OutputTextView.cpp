#include "Tinkerdesk/Editor/OutputTextView.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <limits>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Editor/CodeEditor.h"
#include "Tinkerdesk/Editor/LineNumberRuler.h"

namespace tinkerdesk {

namespace {

std::u16string_view units(QStringView text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

std::int64_t tokenEnd(const SyntaxToken& token) { return std::int64_t(token.location) + token.length; }

bool isWordUnit(QChar unit) { return unit.isLetterOrNumber() || unit == u'_' || unit == u'$' || unit == u'-'; }

// The indexes of long texts are made here: a pool of its own, so a styling
// pass in flight never delays a result reaching the screen.
QThreadPool& indexPool() {
    static QThreadPool* pool = [] {
        auto* made = new QThreadPool(qApp);
        made->setMaxThreadCount(2);
        return made;
    }();
    return *pool;
}

}  // namespace

OutputLineIndex OutputLineIndex::of(const QString& text, std::uint64_t generation) {
    OutputLineIndex index;
    index.text = text;
    index.generation = generation;
    const QStringView view(text);
    qsizetype start = 0;
    for (;;) {
        const qsizetype feed = view.indexOf(u'\n', start);
        const qsizetype end = feed < 0 ? view.size() : feed;
        index.longest = std::max(index.longest, end - start);
        if (feed < 0) break;
        start = feed + 1;
        index.starts.push_back(start);
    }
    return index;
}

qsizetype OutputLineIndex::lineEnd(qsizetype line) const {
    qsizetype end = line + 1 < lineCount() ? starts[std::size_t(line + 1)] - 1 : text.size();
    if (end > starts[std::size_t(line)] && text[end - 1] == u'\r' && end < text.size()) --end;
    return end;
}

qsizetype OutputLineIndex::lineAt(qsizetype offset) const {
    const auto it = std::upper_bound(starts.begin(), starts.end(), offset);
    return std::max<qsizetype>(0, qsizetype(it - starts.begin()) - 1);
}

OutputTextView::OutputTextView(QWidget* parent)
    : EditorTextView(parent), shown_(std::make_shared<OutputLineIndex>()) {
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setAttribute(Qt::WA_InputMethodEnabled, false);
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

OutputTextView::~OutputTextView() = default;

void OutputTextView::setText(const QString& text) {
    text_ = text;
    const std::uint64_t generation = ++generation_;
    if (text.size() <= syncIndexLimit) {
        adopt(std::make_shared<const OutputLineIndex>(OutputLineIndex::of(text, generation)));
        return;
    }
    QPointer<OutputTextView> self(this);
    indexPool().start([self, text, generation] {
        auto index = std::make_shared<const OutputLineIndex>(OutputLineIndex::of(text, generation));
        QMetaObject::invokeMethod(
            qApp,
            [self, index = std::move(index)]() mutable {
                // A newer text supersedes this one: its index is dropped.
                if (self && self->generation_ == index->generation) self->adopt(std::move(index));
            },
            Qt::QueuedConnection);
    });
}

void OutputTextView::adopt(std::shared_ptr<const OutputLineIndex> index) {
    shown_ = std::move(index);
    const qsizetype length = shown_->text.size();
    // The selection stays where it still fits, as a replaced editor's does.
    if (anchor_ > length || position_ > length) anchor_ = position_ = 0;
    selectionMoved();
    findMatches_.clear();
    findCurrent_ = {};
    tokens_.clear();
    tokensWhole_ = false;
    relayout();
    if (LineNumberRuler* ruler = lineNumberRuler()) {
        ruler->setStartsValid(false);
        ruler->update();
    }
    restyle();
    viewport()->update();
    if (findListener_) findListener_->findTextChanged();
    emit published();
}

void OutputTextView::setStyling(SyntaxLanguage language, std::optional<SourceError> error) {
    const bool languageChanged = language != language_;
    language_ = language;
    if (error != error_) {
        error_ = std::move(error);
        viewport()->update();
    }
    if (languageChanged) {
        tokens_.clear();
        tokensWhole_ = false;
        restyle();
        viewport()->update();
    }
}

void OutputTextView::setDark(bool dark) {
    if (dark == dark_) return;
    dark_ = dark;
    viewport()->update();
}

void OutputTextView::restyle() {
    const std::uint64_t generation = ++styleGeneration_;
    tokensPending_ = false;
    const QString text = shown_->text;
    // Long texts are coloured row by row as they are drawn.
    if (language_ == SyntaxLanguage::plain || text.isEmpty() || text.size() > CodeEditor::maximumStyledLength) {
        emit styled();
        return;
    }
    if (text.size() <= CodeEditor::editingSyncLimit) {
        tokens_ = SyntaxHighlighter::tokens(units(text), language_);
        tokensWhole_ = true;
        emit styled();
        return;
    }
    tokensPending_ = true;
    QPointer<OutputTextView> self(this);
    const SyntaxLanguage language = language_;
    CodeEditor::stylingPool().start([self, text, language, generation] {
        std::vector<SyntaxToken> tokens = SyntaxHighlighter::tokens(units(text), language);
        QMetaObject::invokeMethod(
            qApp,
            [self, tokens = std::move(tokens), generation]() mutable {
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

// MARK: - Layout

qsizetype OutputTextView::wrapColumns() const {
    if (!wrapsLines()) return std::numeric_limits<qsizetype>::max();
    const qreal room = viewport()->width() - 2 * textInset;
    return std::max<qsizetype>(1, qsizetype(std::floor(room / cellWidth_)));
}

void OutputTextView::relayout() {
    const QFontMetricsF metrics(font());
    cellWidth_ = std::max<qreal>(1, metrics.horizontalAdvance(QLatin1Char('0')));
    lineHeight_ = std::max<qreal>(1, std::ceil(metrics.lineSpacing()));
    ascent_ = metrics.ascent();
    columns_ = wrapColumns();
    rowStarts_.clear();
    rowsMapped_ = false;
    const OutputLineIndex& index = *shown_;
    if (wrapsLines() && index.longest > columns_) {
        // Only texts with lines longer than a row pay for the map, once per
        // text and width.
        rowStarts_.resize(std::size_t(index.lineCount()) + 1);
        qint64 rows = 0;
        for (qsizetype line = 0; line < index.lineCount(); ++line) {
            rowStarts_[std::size_t(line)] = rows;
            const qsizetype length = index.lineEnd(line) - index.starts[std::size_t(line)];
            rows += std::max<qint64>(1, (length + columns_ - 1) / columns_);
        }
        rowStarts_.back() = rows;
        rowsMapped_ = true;
    }
    applyScrollRanges();
}

void OutputTextView::applyScrollRanges() {
    applyingRanges_ = true;
    const qreal height = double(rowCount()) * lineHeight_ + 2 * textInset;
    wantedVertical_ = int(std::clamp<qreal>(height - viewport()->height(), 0, std::numeric_limits<int>::max() / 2));
    QScrollBar* vertical = verticalScrollBar();
    vertical->setRange(0, wantedVertical_);
    vertical->setPageStep(viewport()->height());
    vertical->setSingleStep(int(lineHeight_));
    QScrollBar* horizontal = horizontalScrollBar();
    if (wrapsLines()) {
        wantedHorizontal_ = 0;
    } else {
        const qreal width = double(shown_->longest) * cellWidth_ + 2 * textInset;
        wantedHorizontal_ = int(std::clamp<qreal>(width - viewport()->width(), 0, std::numeric_limits<int>::max() / 2));
    }
    horizontal->setRange(0, wantedHorizontal_);
    horizontal->setPageStep(viewport()->width());
    horizontal->setSingleStep(int(cellWidth_));
    applyingRanges_ = false;
}

qint64 OutputTextView::rowCount() const {
    return rowsMapped_ ? rowStarts_.back() : qint64(shown_->lineCount());
}

qint64 OutputTextView::rowStart(qsizetype line) const {
    return rowsMapped_ ? rowStarts_[std::size_t(line)] : qint64(line);
}

OutputTextView::Segment OutputTextView::segmentOfRow(qint64 row) const {
    const OutputLineIndex& index = *shown_;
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
    if (wrapsLines()) {
        const qint64 within = row - rowStart(segment.line);
        segment.start = segment.lineStart + qsizetype(within) * columns_;
        segment.end = std::min(segment.lineEnd, segment.start + columns_);
    } else if (length > longLineUnits) {
        // Only the part in view (and a little around it) of a long line.
        const qsizetype first = qsizetype(horizontalScrollBar()->value() / cellWidth_);
        const qsizetype visible = qsizetype(viewport()->width() / cellWidth_) + 2;
        segment.start = segment.lineStart + std::clamp<qsizetype>(first - 8, 0, length);
        segment.end = std::min(segment.lineEnd, segment.start + visible + 16);
        segment.baseColumn = segment.start - segment.lineStart;
    } else {
        segment.start = segment.lineStart;
        segment.end = segment.lineEnd;
    }
    return segment;
}

std::vector<qsizetype> OutputTextView::cellsOf(const Segment& segment) const {
    std::vector<qsizetype> cells;
    cells.reserve(std::size_t(segment.end - segment.start) + 1);
    const QString& text = shown_->text;
    qsizetype column = segment.baseColumn;
    for (qsizetype at = segment.start; at < segment.end; ++at) {
        cells.push_back(column);
        if (text[at] == u'\t')
            column = (column / tabColumns + 1) * tabColumns;
        else if (!text[at].isLowSurrogate())
            ++column;
    }
    cells.push_back(column);
    return cells;
}

qreal OutputTextView::columnX(qsizetype column) const {
    return textInset - horizontalScrollBar()->value() + double(column) * cellWidth_;
}

qint64 OutputTextView::rowOfOffset(qsizetype offset) const {
    const OutputLineIndex& index = *shown_;
    offset = std::clamp<qsizetype>(offset, 0, index.text.size());
    const qsizetype line = index.lineAt(offset);
    qint64 row = rowStart(line);
    if (rowsMapped_) {
        const qint64 rows = rowStarts_[std::size_t(line) + 1] - row;
        row += std::min<qint64>(rows - 1, (offset - index.starts[std::size_t(line)]) / columns_);
    }
    return row;
}

qsizetype OutputTextView::offsetInRow(qint64 row, qreal x) const {
    if (shown_->text.isEmpty()) return 0;
    const Segment segment = segmentOfRow(row);
    const std::vector<qsizetype> cells = cellsOf(segment);
    const qreal column = (x - columnX(0)) / cellWidth_;
    for (qsizetype i = 0; i < qsizetype(cells.size()) - 1; ++i) {
        const qreal middle = (double(cells[std::size_t(i)]) + double(cells[std::size_t(i) + 1])) / 2;
        if (column < middle) return segment.start + i;
    }
    // The end of a wrapped row that continues is the next row's start:
    // stay before its last unit so the caret keeps to this row.
    if (wrapsLines() && segment.end < segment.lineEnd && segment.end > segment.start) return segment.end - 1;
    return segment.end;
}

qsizetype OutputTextView::offsetAt(QPoint point) const {
    const qint64 row =
        qint64(std::floor((point.y() + verticalScrollBar()->value() - textInset) / lineHeight_));
    if (row < 0) return 0;
    if (row >= rowCount()) return shown_->text.size();
    return offsetInRow(row, point.x());
}

void OutputTextView::ensureVisible(qsizetype offset) {
    const qint64 row = rowOfOffset(offset);
    const qreal top = textInset + double(row) * lineHeight_;
    QScrollBar* vertical = verticalScrollBar();
    if (top < vertical->value())
        vertical->setValue(int(top - textInset));
    else if (top + lineHeight_ > vertical->value() + viewport()->height())
        vertical->setValue(int(top + lineHeight_ + textInset - viewport()->height()));
    if (!wrapsLines()) {
        const Segment segment = segmentOfRow(row);
        const qsizetype column = segment.baseColumn + (offset - segment.start);
        const qreal x = textInset + double(column) * cellWidth_;
        QScrollBar* horizontal = horizontalScrollBar();
        if (x < horizontal->value() + textInset)
            horizontal->setValue(int(x - textInset));
        else if (x > horizontal->value() + viewport()->width() - textInset)
            horizontal->setValue(int(x + textInset - viewport()->width()));
    }
}

// MARK: - Drawing

void OutputTextView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.setFont(font());
    const OutputLineIndex& index = *shown_;
    const QString& text = index.text;
    const QRect area = event->rect();
    const int scrollY = verticalScrollBar()->value();
    const qint64 firstRow = std::max<qint64>(0, qint64(std::floor((area.top() + scrollY - textInset) / lineHeight_)));
    const qint64 lastRow =
        std::min<qint64>(rowCount() - 1, qint64(std::floor((area.bottom() + scrollY - textInset) / lineHeight_)));

    const QColor textColour = palette().color(QPalette::Text);
    const QColor highlight = palette().color(QPalette::Highlight);
    const QColor highlighted = palette().color(QPalette::HighlightedText);
    QColor tint = ChromeStyle::systemRed(dark_);
    tint.setAlphaF(0.13f);
    const qsizetype selectionStart = std::min(anchor_, position_);
    const qsizetype selectionEnd = std::max(anchor_, position_);
    const bool caret = selectionStart == selectionEnd && caretShown();
    // The error's line, or -1.
    const qsizetype errorLine = error_ && error_->line >= 1 && error_->line <= index.lineCount() ? qsizetype(error_->line - 1) : -1;

    for (qint64 row = firstRow; row <= lastRow && !text.isEmpty(); ++row) {
        const Segment segment = segmentOfRow(row);
        const std::vector<qsizetype> cells = cellsOf(segment);
        const qreal top = textInset - scrollY + double(row) * lineHeight_;
        const auto cellX = [&](qsizetype offset) { return columnX(cells[std::size_t(offset - segment.start)]); };
        const auto span = [&](qsizetype from, qsizetype to) {
            from = std::clamp(from, segment.start, segment.end);
            to = std::clamp(to, segment.start, segment.end);
            return QRectF(cellX(from), top, cellX(to) - cellX(from), lineHeight_);
        };

        if (errorLine == segment.line && segment.lineEnd > segment.lineStart)
            painter.fillRect(span(segment.start, segment.end), tint);
        paintRowMarks(painter, segment.start, segment.end, span);
        for (const FindRange& match : findMatches_) {
            if (match.end() <= segment.start || match.start >= segment.end) continue;
            const bool current = match == findCurrent_;
            QColor mark = current ? QColor(255, 150, 0, 170) : QColor(255, 214, 0, 100);
            painter.fillRect(span(match.start, match.end()), mark);
        }
        const bool selected = selectionEnd > segment.start && selectionStart < segment.end;
        if (selectionEnd > selectionStart && selectionStart <= segment.lineEnd && selectionEnd > segment.start) {
            QRectF band = span(selectionStart, selectionEnd);
            // A selection running on past the line's end shows its line break.
            if (selectionEnd > segment.lineEnd && segment.end == segment.lineEnd) band.setRight(band.right() + cellWidth_ / 2);
            painter.fillRect(band, highlight);
        }

        // Colour runs: tokens of the whole text, or of this row alone.
        std::vector<SyntaxToken> rowTokens;
        const std::vector<SyntaxToken>* tokens = &tokens_;
        qsizetype tokenBase = 0;
        if (!tokensWhole_ && language_ != SyntaxLanguage::plain) {
            rowTokens = SyntaxHighlighter::tokens(units(QStringView(text).sliced(segment.start, segment.end - segment.start)),
                                                  language_);
            tokens = &rowTokens;
            tokenBase = segment.start;
        }
        auto token = std::partition_point(tokens->begin(), tokens->end(), [&](const SyntaxToken& t) {
            return tokenBase + t.location < segment.start;
        });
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
                if (from > at)
                    next = std::min(next, from);
                else {
                    next = std::min<qsizetype>(next, tokenBase + tokenEnd(*token));
                    colour = ChromeStyle::syntaxColor(token->kind, dark_);
                    if (!colour.isValid()) colour = textColour;
                }
            }
            const bool inSelection = at >= selectionStart && at < selectionEnd;
            if (selectionStart > at && selectionStart < next) next = selectionStart;
            if (selectionEnd > at && selectionEnd < next) next = selectionEnd;
            if (inSelection && selected) colour = highlighted;
            run.clear();
            for (qsizetype i = at; i < next; ++i) {
                const QChar unit = text[i];
                if (unit == u'\t')
                    run += QString(cells[std::size_t(i + 1 - segment.start)] - cells[std::size_t(i - segment.start)], u' ');
                else
                    run += unit;
            }
            painter.setPen(colour);
            painter.drawText(QPointF(cellX(at), top + ascent_), run);
            at = next;
        }

        if (errorLine == segment.line && segment.lineEnd > segment.lineStart) {
            const std::int64_t wanted = std::max<std::int64_t>(0, error_->column - 1);
            const qsizetype mark =
                segment.lineStart + qsizetype(std::min<std::int64_t>(wanted, segment.lineEnd - segment.lineStart - 1));
            if (mark >= segment.start && mark < segment.end) {
                QPen pen(ChromeStyle::systemRed(dark_), 2, Qt::DotLine);
                painter.setPen(pen);
                const qreal y = top + ascent_ + 2;
                painter.drawLine(QPointF(cellX(mark), y), QPointF(cellX(mark + 1), y));
            }
        }
        if (caret && position_ >= segment.start &&
            (position_ < segment.end || (position_ == segment.end && segment.end == segment.lineEnd))) {
            painter.fillRect(QRectF(cellX(position_), top, 1, lineHeight_), caretColor().isValid() ? caretColor() : textColour);
        }
    }
    if (text.isEmpty() && caretShown())
        painter.fillRect(QRectF(textInset, textInset, 1, lineHeight_), caretColor().isValid() ? caretColor() : textColour);

    if (dropHighlighted()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(ChromeStyle::accent(), 2, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(viewport()->rect()).adjusted(2, 2, -2, -2), 4, 4);
    }
}

std::vector<RulerLine> OutputTextView::rulerLines(qreal top, qreal bottom) const {
    std::vector<RulerLine> lines;
    const int scrollY = verticalScrollBar()->value();
    const qint64 firstRow = std::max<qint64>(0, qint64(std::floor((top + scrollY - textInset) / lineHeight_)));
    const qint64 lastRow = std::min<qint64>(rowCount() - 1, qint64(std::floor((bottom + scrollY - textInset) / lineHeight_)));
    for (qint64 row = firstRow; row <= lastRow; ++row) {
        const Segment segment = segmentOfRow(row);
        if (rowStart(segment.line) != row) continue;
        lines.push_back({segment.line + 1, textInset - scrollY + double(row) * lineHeight_, lineHeight_});
    }
    return lines;
}

void OutputTextView::viewChanged() {
    viewport()->update();
    if (LineNumberRuler* ruler = lineNumberRuler()) ruler->update();
    if (findListener_) findListener_->findViewChanged();
}

void OutputTextView::scrollContentsBy(int, int) { viewChanged(); }

void OutputTextView::resizeEvent(QResizeEvent* event) {
    EditorTextView::resizeEvent(event);
    relayout();
    viewChanged();
}

void OutputTextView::changeEvent(QEvent* event) {
    EditorTextView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        relayout();
        viewChanged();
    }
}

void OutputTextView::wrapChanged() {
    relayout();
    viewChanged();
}

// MARK: - Selection and keys

void OutputTextView::setSelection(qsizetype anchor, qsizetype position) {
    const qsizetype length = shown_->text.size();
    anchor_ = std::clamp<qsizetype>(anchor, 0, length);
    position_ = std::clamp<qsizetype>(position, 0, length);
    selectionMoved();
    viewport()->update();
}

void OutputTextView::selectionMoved() {
    const bool selected = anchor_ != position_;
    if (selected == announcedSelection_) return;
    announcedSelection_ = selected;
    emit copyAvailable(selected);
}

QString OutputTextView::selectedText() const {
    const qsizetype from = std::min(anchor_, position_);
    return shown_->text.mid(from, std::max(anchor_, position_) - from);
}

void OutputTextView::selectAll() { setSelection(0, shown_->text.size()); }

void OutputTextView::copy() const {
    if (anchor_ != position_) QApplication::clipboard()->setText(selectedText());
}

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

void OutputTextView::moveTo(qsizetype offset, bool extend) {
    const qsizetype length = shown_->text.size();
    position_ = std::clamp<qsizetype>(offset, 0, length);
    if (!extend) anchor_ = position_;
    selectionMoved();
    ensureVisible(position_);
    viewport()->update();
}

void OutputTextView::mousePressEvent(QMouseEvent* event) {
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

void OutputTextView::mouseMoveEvent(QMouseEvent* event) {
    if (!selecting_) return;
    QPoint point = event->position().toPoint();
    // Dragging past the edges scrolls.
    QScrollBar* vertical = verticalScrollBar();
    if (point.y() < 0)
        vertical->setValue(vertical->value() + point.y());
    else if (point.y() > viewport()->height())
        vertical->setValue(vertical->value() + point.y() - viewport()->height());
    position_ = offsetAt(point);
    selectionMoved();
    viewport()->update();
}

void OutputTextView::mouseReleaseEvent(QMouseEvent* event) {
    selecting_ = false;
    if (event->button() == Qt::LeftButton && anchor_ != position_ && QApplication::clipboard()->supportsSelection())
        QApplication::clipboard()->setText(selectedText(), QClipboard::Selection);
}

void OutputTextView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QString& text = shown_->text;
    const qsizetype offset = offsetAt(event->position().toPoint());
    qsizetype from = offset;
    qsizetype to = offset;
    const qsizetype line = shown_->lineAt(offset);
    const qsizetype lineStart = shown_->starts[std::size_t(line)];
    const qsizetype lineEnd = shown_->lineEnd(line);
    // Bounded by the line, and by a generous word length on a long one.
    while (from > lineStart && offset - from < 4096 && isWordUnit(text[from - 1])) --from;
    while (to < lineEnd && to - offset < 4096 && isWordUnit(text[to])) ++to;
    if (from == to && to < lineEnd) ++to;
    setSelection(from, to);
    selecting_ = false;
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
        goalX_ = goal;
    };
    const qint64 page = std::max<qint64>(1, qint64(viewport()->height() / lineHeight_) - 1);
    switch (event->key()) {
        case Qt::Key_Left:
            goalX_ = -1;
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
            moveTo(byDocument ? 0 : segmentOfRow(rowOfOffset(position_)).start, extend);
            return;
        case Qt::Key_End:
            goalX_ = -1;
            moveTo(byDocument ? length : segmentOfRow(rowOfOffset(position_)).end, extend);
            return;
        default: break;
    }
    event->ignore();
}

QMenu* OutputTextView::makeContextMenu(QPoint) {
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

// MARK: - Find

FindSnapshot OutputTextView::findSnapshot() const { return {shown_->text, shown_->generation}; }

FindRange OutputTextView::findSelection() const {
    const qsizetype from = std::min(anchor_, position_);
    return {from, std::max(anchor_, position_) - from};
}

void OutputTextView::selectFindRange(FindRange range) {
    setSelection(range.start, range.end());
    ensureVisible(range.end());
    ensureVisible(range.start);
}

FindRange OutputTextView::visibleFindRange() const {
    const OutputLineIndex& index = *shown_;
    if (index.text.isEmpty()) return {};
    const int scrollY = verticalScrollBar()->value();
    const qint64 firstRow = std::max<qint64>(0, qint64(std::floor((scrollY - textInset) / lineHeight_)));
    const qint64 lastRow = qint64(std::ceil((scrollY + viewport()->height()) / lineHeight_));
    const Segment first = segmentOfRow(firstRow);
    const Segment last = segmentOfRow(lastRow);
    // Whole lines, unless a line is too long to count as a margin.
    const qsizetype from = first.start - first.lineStart > longLineUnits ? first.start : first.lineStart;
    const qsizetype to = last.lineEnd - last.end > longLineUnits ? last.end : last.lineEnd;
    return {from, to - from};
}

void OutputTextView::setFindHighlights(const QList<FindRange>& matches, FindRange current) {
    findMatches_ = matches;
    findCurrent_ = current;
    if (current.length > 0 && !findMatches_.contains(current)) findMatches_.append(current);
    viewport()->update();
}

}  // namespace tinkerdesk
