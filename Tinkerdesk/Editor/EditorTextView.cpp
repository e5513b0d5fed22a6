#include "Tinkerdesk/Editor/EditorTextView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QFontMetricsF>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Editor/LineNumberRuler.h"
#include "Tinkerdesk/ToolStates/LiveText.h"

namespace tinkerdesk {

namespace {

// What one pass over a text finds: its line-break style, and whether the
// document hands it back unchanged (it turns lone carriage returns,
// paragraph and line separators and frame marks into line feeds, and
// no-break spaces into spaces).
struct TextScan {
    bool crlf = false;
    bool exact = true;
    // The lines the document will hold (separators other than line feeds
    // and carriage returns are not counted).
    qsizetype lines = 1;
};

TextScan scanText(QStringView text) {
    const char16_t* units = text.utf16();
    const qsizetype size = text.size();
    qsizetype feeds = 0;
    qsizetype pairs = 0;
    qsizetype returns = 0;
    bool altered = false;
    const auto scalar = [&](qsizetype at) {
        const char16_t unit = units[at];
        if (unit <= u'\r') {
            if (unit == u'\n') {
                ++feeds;
                if (at > 0 && units[at - 1] == u'\r') ++pairs;
            } else if (unit == u'\r') {
                ++returns;
            }
        } else if (unit == 0x00A0 || unit == 0x2028 || unit == 0x2029 || unit == 0xFDD0 || unit == 0xFDD1) {
            altered = true;
        }
    };
    qsizetype at = 0;
    if (size > 0) scalar(at++);
#if defined(__SSE2__)
    // Eight units at a time: a file of tens of megabytes is scanned before
    // its first slice can show, so this pass is on the way to the first paint.
    const __m128i feed = _mm_set1_epi16(u'\n');
    const __m128i carriage = _mm_set1_epi16(u'\r');
    const __m128i specials[] = {_mm_set1_epi16(0x00A0), _mm_set1_epi16(0x2028), _mm_set1_epi16(0x2029),
                                _mm_set1_epi16(short(0xFDD0)), _mm_set1_epi16(short(0xFDD1))};
    // Units below this are never among the specials.
    const __m128i belowSpecials = _mm_set1_epi16(0x009F);
    const __m128i zero = _mm_setzero_si128();
    for (; at + 8 <= size; at += 8) {
        const __m128i current = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + at));
        const int feedMask = _mm_movemask_epi8(_mm_cmpeq_epi16(current, feed));
        const int returnMask = _mm_movemask_epi8(_mm_cmpeq_epi16(current, carriage));
        // Each 16-bit lane sets two mask bits.
        feeds += __builtin_popcount(unsigned(feedMask)) / 2;
        // Pairs and returns only where a carriage return is near, and the
        // specials only where a unit is high enough: most text has neither.
        if (returnMask || units[at - 1] == u'\r') {
            const __m128i previous = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + at - 1));
            const int pairMask = feedMask & _mm_movemask_epi8(_mm_cmpeq_epi16(previous, carriage));
            returns += __builtin_popcount(unsigned(returnMask)) / 2;
            pairs += __builtin_popcount(unsigned(pairMask)) / 2;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_subs_epu16(current, belowSpecials), zero)) != 0xFFFF) {
            __m128i special = _mm_cmpeq_epi16(current, specials[0]);
            for (int kind = 1; kind < 5; ++kind) special = _mm_or_si128(special, _mm_cmpeq_epi16(current, specials[kind]));
            if (_mm_movemask_epi8(special)) altered = true;
        }
    }
#endif
    for (; at < size; ++at) scalar(at);
    TextScan scan;
    scan.crlf = feeds > 0 && feeds == pairs;
    scan.exact = !altered && (returns == 0 || (scan.crlf && returns == pairs));
    scan.lines = feeds + (returns - pairs) + 1;
    return scan;
}

// The text as plainText() gives it back once the document holds it.
QString documentForm(const QString& text, bool crlf) {
    QString lines;
    lines.reserve(text.size());
    const qsizetype size = text.size();
    for (qsizetype at = 0; at < size; ++at) {
        const QChar unit = text[at];
        switch (unit.unicode()) {
            case u'\r':
                if (at + 1 < size && text[at + 1] == u'\n') ++at;
                [[fallthrough]];
            case u'\n':
            case 0x2028:
            case 0x2029:
            case 0xFDD0:
            case 0xFDD1:
                if (crlf) lines += u'\r';
                lines += u'\n';
                break;
            case 0x00A0:
                lines += u' ';
                break;
            default:
                lines += unit;
        }
    }
    return lines;
}

// Where a slice of about `units` starting at `from` ends: after the next
// line feed. Appending to the line the last slice ended in would lay that
// whole line out again, so a slice never ends inside a line, however long.
qsizetype sliceEnd(QStringView text, qsizetype from, qsizetype units) {
    const qsizetype size = text.size();
    if (size - from <= units) return size;
    const qsizetype feed = text.indexOf(u'\n', from + units - 1);
    return feed < 0 ? size : feed + 1;
}

}  // namespace

EditorTextView::EditorTextView(QWidget* parent) : QPlainTextEdit(parent) {
    setFrameShape(QFrame::NoFrame);
    setUndoRedoEnabled(true);
    setTabChangesFocus(false);
    // The well around the editor draws the background and the rounded frame.
    viewport()->setAutoFillBackground(false);
    setBackgroundVisible(false);
    document()->setDocumentMargin(textInset);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(document(), &QTextDocument::contentsChange, this, &EditorTextView::documentEdited);
    applyTabStops();
}

void EditorTextView::applyTabStops() {
    // Qt's default stop is 80 pixels whatever the font; the editor indents
    // in columns.
    const qreal stop = tabColumns * QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' '));
    if (!qFuzzyCompare(tabStopDistance(), stop)) setTabStopDistance(stop);
}

QString EditorTextView::toPlainText() const {
    if (const QString* held = heldText()) return *held;
    return QPlainTextEdit::toPlainText();
}

bool EditorTextView::hasText() const {
    if (const QString* held = heldText()) return !held->isEmpty();
    return !document()->isEmpty();
}

QMenu* EditorTextView::makeContextMenu(QPoint position) { return createStandardContextMenu(position); }

qsizetype EditorTextView::rulerLineCount() const {
    // A fill under way counts the lines still to come: each new digit
    // would relayout everything filled so far.
    return std::max<qsizetype>(document()->blockCount(), fillLineCount());
}

std::vector<RulerLine> EditorTextView::rulerLines(qreal top, qreal bottom) const {
    std::vector<RulerLine> lines;
    const qreal textLineHeight = QFontMetricsF(font()).lineSpacing();
    QTextBlock block = firstVisibleBlock();
    const QPointF offset = contentOffset();
    qreal y = blockBoundingGeometry(block).translated(offset).top();
    while (block.isValid() && y <= bottom) {
        const qreal height = blockBoundingRect(block).height();
        if (block.isVisible() && y + height >= top) {
            RulerLine line{block.blockNumber() + 1, y, textLineHeight};
            if (const QTextLayout* layout = block.layout(); layout && layout->lineCount() > 0) {
                const QTextLine first = layout->lineAt(0);
                line.top += first.y();
                line.height = std::min(line.height, first.height());
            }
            lines.push_back(line);
        }
        y += height;
        block = block.next();
    }
    return lines;
}

EditorTextView::~EditorTextView() = default;

void EditorTextView::setCaretColor(const QColor& color) {
    caretColor_ = color;
    if (!caretTimer_ && color.isValid()) {
        caretTimer_ = new QTimer(this);
        connect(caretTimer_, &QTimer::timeout, this, [this] {
            caretOn_ = !caretOn_;
            // A view drawing its own text has its caret elsewhere than the
            // empty document's.
            if (heldText())
                viewport()->update();
            else
                viewport()->update(cursorRect().adjusted(-2, 0, 2, 0));
        });
        // A caret that moves or types stays lit, as the desktop's does.
        const auto wake = [this] {
            if (!caretTimer_ || !hasFocus()) return;
            caretOn_ = true;
            caretTimer_->start();
            viewport()->update();
        };
        connect(this, &QPlainTextEdit::cursorPositionChanged, this, wake);
        connect(this, &QPlainTextEdit::textChanged, this, wake);
    }
    // Qt's own caret would be drawn in the text colour: it gets no width.
    setCursorWidth(color.isValid() ? 0 : 1);
    if (caretTimer_) {
        const int flash = QApplication::cursorFlashTime();
        caretTimer_->setInterval(flash > 0 ? flash / 2 : 0);
        if (hasFocus() && flash > 0) caretTimer_->start();
    }
    viewport()->update();
}

bool EditorTextView::caretShown() const {
    if (!caretColor_.isValid() || !hasFocus() || textCursor().hasSelection()) return false;
    if (isReadOnly() && !(textInteractionFlags() & Qt::TextSelectableByKeyboard)) return false;
    return caretOn_;
}

void EditorTextView::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    caretOn_ = true;
    if (caretTimer_ && QApplication::cursorFlashTime() > 0) caretTimer_->start();
}

void EditorTextView::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    if (caretTimer_) caretTimer_->stop();
    viewport()->update();
}

bool EditorTextView::showsLineNumbers() const { return ruler_ && !ruler_->isHidden(); }

int EditorTextView::rulerWidth() const { return showsLineNumbers() ? ruler_->thickness() : 0; }

void EditorTextView::setShowsLineNumbers(bool show) {
    if (show && !ruler_) {
        ruler_ = new LineNumberRuler(this);
        ruler_->hide();
    }
    if (show == showsLineNumbers()) return;
    if (ruler_) ruler_->setVisible(show);
    updateRulerGeometry();
    // The wrap width follows the text's new width.
    if (wrapsLines_) {
        wrapConfigured_ = false;
        setWrapsLines(true);
    }
}

void EditorTextView::updateRulerGeometry() {
    const int width = rulerWidth();
    setViewportMargins(width, 0, 0, 0);
    if (ruler_) {
        const QRect area = contentsRect();
        ruler_->setGeometry(QRect(area.left(), area.top(), ruler_->thickness(), area.height()));
    }
}

void EditorTextView::setWrapsLines(bool wrap) {
    if (wrap == wrapsLines_ && wrapConfigured_) return;
    wrapConfigured_ = true;
    wrapsLines_ = wrap;
    setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    if (ruler_) ruler_->update();
    wrapChanged();
}

QString EditorTextView::plainText() const {
    // A held text is kept with its line breaks as given.
    if (const QString* held = heldText()) return *held;
    if (filling_) return exactValid_ ? exactText_ : documentForm(fillText_, crlf_);
    if (exactValid_ && document() == fillDocument_) return exactText_;
    QString text;
    if (mirrorDocument_ == document()) {
        text = mirror_;
    } else {
        text = toPlainText();
        if (!heldText()) {
            mirror_ = text;
            mirrorDocument_ = document();
            mirrorUtf8_.reset();
        }
    }
    if (crlf_) text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

void EditorTextView::seedMirror(const QString& text) {
    // Only a text the document holds unchanged can stand for it.
    if (crlf_ || !exactValid_) return;
    mirror_ = text;
    mirrorDocument_ = document();
    mirrorUtf8_.reset();
}

void EditorTextView::followEdit(int position, int removed, int added) {
    if (mirrorDocument_ != document()) return;
    QTextDocument* doc = document();
    const qsizetype length = doc->characterCount() - 1;
    // A change that reaches the document's closing separator is reported
    // with one unit more removed and added than the text holds.
    qsizetype gone = removed, come = added;
    const qsizetype over = qsizetype(position) + gone - mirror_.size();
    if (over > 0) {
        gone -= over;
        come -= over;
    }
    // Large edits (a paste, an undo of one) read the document whole again,
    // once, when the text is next asked for.
    constexpr qsizetype followedUnits = 4096;
    if (position < 0 || gone < 0 || come < 0 || come > followedUnits || mirror_.size() - gone + come != length) {
        mirrorDocument_ = nullptr;
        mirror_.clear();
        mirrorUtf8_.reset();
        return;
    }
    QString inserted(come, Qt::Uninitialized);
    for (qsizetype i = 0; i < come; ++i) {
        const QChar unit = doc->characterAt(int(position + i));
        switch (unit.unicode()) {
            case 0x2028:
            case 0x2029:
            case 0xFDD0:
            case 0xFDD1:
                inserted[i] = u'\n';
                break;
            case 0x00A0:
                inserted[i] = u' ';
                break;
            default:
                inserted[i] = unit;
        }
    }
    if (!mirrorUtf8_) {
        mirror_.replace(position, gone, inserted);
        return;
    }
    // The count moves by the edit's difference, over a stretch widened so
    // that no surrogate pair straddles its ends in either text: the units
    // outside it are the same before and after and count the same.
    qsizetype from = position;
    while (from > 0 && QChar::isHighSurrogate(QStringView(mirror_)[from - 1].unicode())) --from;
    qsizetype oldEnd = position + gone;
    qsizetype newEnd = position + come;
    if (oldEnd < mirror_.size() && QChar::isLowSurrogate(QStringView(mirror_)[oldEnd].unicode())) {
        ++oldEnd;
        ++newEnd;
    }
    const std::size_t before = LiveText::utf8Size(QStringView(mirror_).sliced(from, oldEnd - from));
    mirror_.replace(position, gone, inserted);
    const std::size_t after = LiveText::utf8Size(QStringView(mirror_).sliced(from, newEnd - from));
    *mirrorUtf8_ = *mirrorUtf8_ - before + after;
}

std::optional<std::size_t> EditorTextView::utf8SizeOf(const QString& text) const {
    // Only the mirror is kept in step; a text with CR LF is handed out as a
    // converted copy of it, which counts one more byte per line.
    if (heldText() || crlf_ || mirrorDocument_ != document()) return std::nullopt;
    if (text.constData() != mirror_.constData() || text.size() != mirror_.size()) return std::nullopt;
    if (!mirrorUtf8_) mirrorUtf8_ = LiveText::utf8Size(mirror_);
    return mirrorUtf8_;
}

void EditorTextView::adoptLineBreaks(const QString& text) {
    crlf_ = scanText(text).crlf;
    adoptWrapping(text);
}

bool EditorTextView::hasLineLongerThan(QStringView text, qsizetype limit) {
    const char16_t* units = text.utf16();
    const qsizetype size = text.size();
    // From a line's start, the window of the next limit + 1 units holds a
    // line feed unless the line is too long; the window's last line feed
    // starts the next window, so a text of short lines is crossed in steps
    // of about `limit`, each looking at a line's length of units.
    for (qsizetype start = 0; size - start > limit;) {
        qsizetype feed = start + limit;
        while (feed >= start && units[feed] != u'\n') --feed;
        if (feed >= start) {
            start = feed + 1;
            continue;
        }
        // limit + 1 units without a line feed: too long, unless the last
        // of them is the carriage return of a CR LF.
        const qsizetype last = start + limit;
        if (last + 1 < size && units[last] == u'\r' && units[last + 1] == u'\n') {
            start = last + 2;
            continue;
        }
        return true;
    }
    return false;
}

void EditorTextView::adoptWrapping(const QString& text) {
    const bool longLine = hasLineLongerThan(text, longLineUnits);
    if (longLine == wrapsAnywhere_) return;
    wrapsAnywhere_ = longLine;
    setWordWrapMode(longLine ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
}

qsizetype EditorTextView::wholeLength() const {
    return filling_ ? fillText_.size() : document()->characterCount() - 1;
}

void EditorTextView::replaceAllText(const QString& text) { replaceAll(text, text.size() > progressiveLimit); }

void EditorTextView::fillAllText(const QString& text) { replaceAll(text, text.size() > progressiveLimit || fillSlices(text)); }

bool EditorTextView::fillSlices(const QString& text) { return sliceEnd(text, 0, firstSliceUnits) < text.size(); }

void EditorTextView::replaceAll(const QString& text, bool progressive) {
    // The view is read-only during a fill only because of the fill.
    if (isReadOnly() && !filling_ && !fillEnding_) return;
    if (heldText()) {
        replaceHeldText(text);
        return;
    }
    if (textFilter_ && textFilter_(text, true)) return;
    // The text being filled counts whole: a partial text is never undone to.
    const qsizetype current = fillEnding_ ? std::max(fillEndingLength_, wholeLength()) : wholeLength();
    if (filling_) cancelFill();
    if (fillEnding_) restoreAfterFill();
    const TextScan scan = scanText(text);
    crlf_ = scan.crlf;
    adoptWrapping(text);
    exactValid_ = false;
    exactText_.clear();
    QTextDocument* doc = document();
    fillDocument_ = doc;
    // Switching undo off empties the history, which is what not keeping a
    // replacement of this size for undo amounts to.
    const bool withoutUndo = progressive || text.size() > undoLimit || current > undoLimit;
    const bool undoWasOn = doc->isUndoRedoEnabled();
    if (withoutUndo && undoWasOn) doc->setUndoRedoEnabled(false);
    const qsizetype first = progressive ? sliceEnd(text, 0, firstSliceUnits) : text.size();
    if (progressive) {
        // Set before the first slice goes in, so its change reads as part
        // of a fill.
        filling_ = true;
        fillText_ = text;
        fillNext_ = first;
        fillSlice_ = firstSliceUnits;
        fillUndoWasOn_ = undoWasOn;
        fillLines_ = scan.lines;
        fillFlags_ = textInteractionFlags();
        if (scan.exact) {
            exactText_ = text;
            exactValid_ = true;
        }
        setReadOnly(true);
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
    writing_ = true;
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(progressive ? text.first(first) : text, QTextCharFormat());
    cursor.endEditBlock();
    writing_ = false;
    if (!progressive) {
        if (withoutUndo && undoWasOn) doc->setUndoRedoEnabled(true);
        if (scan.exact) {
            exactText_ = text;
            exactValid_ = true;
            seedMirror(text);
        }
    }
    QTextCursor start(doc);
    start.movePosition(QTextCursor::Start);
    setTextCursor(start);
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
    ensureCursorVisible();
    if (!progressive) return;

    if (!loadingIndicator_) {
        loadingIndicator_ = new WorkingLabel(this);
        loadingIndicator_->hide();
    }
    placeLoadingIndicator();
    loadingIndicator_->show();
    loadingIndicator_->raise();
    if (!fillTimer_) {
        fillTimer_ = new QTimer(this);
        fillTimer_->setSingleShot(true);
        fillTimer_->setInterval(0);
        connect(fillTimer_, &QTimer::timeout, this, &EditorTextView::fillNextSlice);
    }
    fillTimer_->start();
}

void EditorTextView::fillNextSlice() {
    if (!filling_) return;
    QTextDocument* doc = document();
    if (doc != fillDocument_) {
        cancelFill();
        return;
    }
    const qsizetype end = sliceEnd(fillText_, fillNext_, fillSlice_);
    QElapsedTimer timer;
    timer.start();
    writing_ = true;
    QTextCursor cursor(doc);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringView(fillText_).sliced(fillNext_, end - fillNext_).toString(), QTextCharFormat());
    writing_ = false;
    // The next slice is sized to take about the budget, as this one went.
    const qint64 took = std::max<qint64>(timer.nsecsElapsed(), 1);
    const double scale = std::clamp(double(sliceBudgetNs) / double(took), 0.25, 4.0);
    fillSlice_ = std::clamp(qsizetype(double(end - fillNext_) * scale), minimumSliceUnits, maximumSliceUnits);
    fillNext_ = end;
    if (fillNext_ < fillText_.size()) {
        fillTimer_->start();
        return;
    }
    seedMirror(exactText_);
    endFill();
    emit fillFinished();
}

void EditorTextView::cancelFill() {
    if (!filling_) return;
    // Whatever is in the document stays, as an edit of its own.
    exactValid_ = false;
    exactText_.clear();
    endFill();
}

void EditorTextView::endFill() {
    filling_ = false;
    fillText_.clear();
    fillNext_ = 0;
    if (fillTimer_) fillTimer_->stop();
    restoreAfterFill();
}

void EditorTextView::restoreAfterFill() {
    fillEnding_ = false;
    if (loadingIndicator_) loadingIndicator_->hide();
    setReadOnly(false);
    setTextInteractionFlags(fillFlags_);
    if (fillUndoWasOn_ && document() == fillDocument_) document()->setUndoRedoEnabled(true);
}

void EditorTextView::checkLongLines(int position, int added) {
    if (wrapsAnywhere_ || added <= 0) return;
    // Only the blocks the edit touched can have grown long.
    QTextBlock block = document()->findBlock(position);
    const QTextBlock last = document()->findBlock(position + added);
    for (int seen = 0; block.isValid(); block = block.next()) {
        if (block.length() > longLineUnits) {
            wrapsAnywhere_ = true;
            setWordWrapMode(QTextOption::WrapAnywhere);
            return;
        }
        // A replacement of many lines is scanned in its text instead.
        if (block == last || ++seen > 4096) break;
    }
}

void EditorTextView::documentEdited(int position, int removed, int added) {
    checkLongLines(position, added);
    if (writing_) {
        // The view's own replacement seeds the mirror again when it is whole.
        mirrorDocument_ = nullptr;
        mirror_.clear();
        mirrorUtf8_.reset();
        return;
    }
    if (removed == 0 && added == 0) return;
    followEdit(position, removed, added);
    // Someone else changed the text: it is no longer the replacement's.
    exactValid_ = false;
    exactText_.clear();
    if (!filling_) return;
    // An edit from outside ends the fill. It is still inside the document's
    // edit, which switching undo on must not meet: the rest waits for the
    // event loop, but the fill is over for the text's observers at once.
    fillEndingLength_ = fillText_.size();
    filling_ = false;
    fillEnding_ = true;
    fillText_.clear();
    if (fillTimer_) fillTimer_->stop();
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (fillEnding_) restoreAfterFill();
        },
        Qt::QueuedConnection);
}

void EditorTextView::placeLoadingIndicator() {
    if (!loadingIndicator_) return;
    const QSize size = loadingIndicator_->sizeHint();
    const QRect area = viewport()->geometry();
    loadingIndicator_->setGeometry(area.right() - textInset - size.width() + 1, area.top() + textInset,
                                   size.width(), size.height());
}

void EditorTextView::setDropHighlighted(bool highlighted) {
    if (dropHighlighted_ == highlighted) return;
    dropHighlighted_ = highlighted;
    viewport()->update();
}

void EditorTextView::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    updateRulerGeometry();
    placeLoadingIndicator();
    if (findListener_) findListener_->findViewChanged();
}

void EditorTextView::paintEvent(QPaintEvent* event) {
    QPlainTextEdit::paintEvent(event);
    if (caretShown() && !composing_) {
        QPainter caret(viewport());
        const QRect at = cursorRect();
        caret.fillRect(QRect(at.left(), at.top(), 1, at.height()), caretColor_);
    }
    if (!dropHighlighted_) return;
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(ChromeStyle::accent(), 2, Qt::DashLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(viewport()->rect()).adjusted(2, 2, -2, -2), 4, 4);
}

void EditorTextView::inputMethodEvent(QInputMethodEvent* event) {
    const bool wasComposing = composing_;
    // A commit that ends the composition must already see it ended, so the
    // restyle it causes runs.
    composing_ = !event->preeditString().isEmpty();
    QPlainTextEdit::inputMethodEvent(event);
    if (wasComposing && !composing_) emit compositionEnded();
}

void EditorTextView::insertFromMimeData(const QMimeData* source) {
    if (textFilter_ && source && source->hasText() && !isReadOnly() && textFilter_(source->text(), false)) return;
    QPlainTextEdit::insertFromMimeData(source);
}

void EditorTextView::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) applyTabStops();
    if (event->type() == QEvent::FontChange && ruler_) {
        // The ruler's width depends on the font.
        ruler_->setStartsValid(false);
        ruler_->update();
    }
}

}  // namespace tinkerdesk
