#include "Tinkerdesk/Editor/EditorTextView.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QKeyEvent>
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
#include <chrono>
#include <cstdint>
#include <future>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Editor/EditorSelectionHub.h"
#include "Tinkerdesk/Editor/LineNumberRuler.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "TinkerdeskKit/Support/RunOnThreads.h"

namespace tinkerdesk {

namespace {

// What one pass over a text finds: its line-break style, and the breaks
// that tell whether each of them is of a style (a lone carriage return, a
// CR LF among line feeds, or a paragraph separator or frame mark, which the
// document also takes as line breaks, is not).
struct TextScan {
    bool crlf = false;
    qsizetype feeds = 0;
    qsizetype pairs = 0;
    qsizetype returns = 0;
    bool separators = false;
    // The lines the document will hold (separators other than line feeds
    // and carriage returns are not counted).
    qsizetype lines = 1;
};

// The breaks of units [from, end) of a text; a CR LF is counted by the range
// that holds its line feed, so ranges of one text add up to the whole.
struct BreakCounts {
    qsizetype feeds = 0;
    qsizetype pairs = 0;
    qsizetype returns = 0;
    bool altered = false;
};

BreakCounts countBreaks(const char16_t* units, qsizetype from, qsizetype end) {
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
        } else if (unit == 0x2029 || unit == 0xFDD0 || unit == 0xFDD1) {
            altered = true;
        }
    };
    qsizetype at = from;
    if (at < end) scalar(at++);
#if defined(__SSE2__)
    // Eight units at a time: a file of tens of megabytes is scanned before
    // its first slice can show, so this pass is on the way to the first paint.
    const __m128i feed = _mm_set1_epi16(u'\n');
    const __m128i carriage = _mm_set1_epi16(u'\r');
    const __m128i specials[] = {_mm_set1_epi16(0x2029), _mm_set1_epi16(short(0xFDD0)), _mm_set1_epi16(short(0xFDD1))};
    // Units below this are never among the specials.
    const __m128i belowSpecials = _mm_set1_epi16(0x2028);
    const __m128i zero = _mm_setzero_si128();
    // The counts are kept per lane (a match is -1, subtracted) and added up
    // before a lane can pass what its 16 bits hold: a count per block of
    // eight through popcount is a library call where the build may not
    // assume the instruction, and cost more than the rest of the pass.
    const __m128i ones = _mm_set1_epi16(1);
    const auto total = [&](__m128i& lanes) {
        const __m128i pairsOfLanes = _mm_madd_epi16(lanes, ones);
        alignas(16) std::int32_t four[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(four), pairsOfLanes);
        lanes = zero;
        return qsizetype(four[0]) + four[1] + four[2] + four[3];
    };
    __m128i feedLanes = zero;
    __m128i returnLanes = zero;
    __m128i pairLanes = zero;
    int blocks = 0;
    for (; at + 8 <= end; at += 8) {
        const __m128i current = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + at));
        const __m128i previous = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + at - 1));
        const __m128i isFeed = _mm_cmpeq_epi16(current, feed);
        feedLanes = _mm_sub_epi16(feedLanes, isFeed);
        returnLanes = _mm_sub_epi16(returnLanes, _mm_cmpeq_epi16(current, carriage));
        pairLanes = _mm_sub_epi16(pairLanes, _mm_and_si128(isFeed, _mm_cmpeq_epi16(previous, carriage)));
        // The specials only where a unit is high enough: most text has none.
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_subs_epu16(current, belowSpecials), zero)) != 0xFFFF) {
            __m128i special = _mm_cmpeq_epi16(current, specials[0]);
            for (int kind = 1; kind < 3; ++kind) special = _mm_or_si128(special, _mm_cmpeq_epi16(current, specials[kind]));
            if (_mm_movemask_epi8(special)) altered = true;
        }
        // A lane is read as signed when added up.
        if (++blocks == 0x7FFF) {
            feeds += total(feedLanes);
            returns += total(returnLanes);
            pairs += total(pairLanes);
            blocks = 0;
        }
    }
    feeds += total(feedLanes);
    returns += total(returnLanes);
    pairs += total(pairLanes);
#endif
    for (; at < end; ++at) scalar(at);
    return {feeds, pairs, returns, altered};
}

// From this many units the text is scanned in ranges at once: the pass
// waits on memory (a 64 MB line took 12 ms on one thread, on the GUI thread
// when a large paste turns an editor to its long-line view).
constexpr qsizetype rangedScanFrom = qsizetype(1) << 22;
constexpr std::size_t scanRanges = 4;

TextScan scanText(QStringView text) {
    const char16_t* units = text.utf16();
    const qsizetype size = text.size();
    BreakCounts counts;
    if (size < rangedScanFrom) {
        counts = countBreaks(units, 0, size);
    } else {
        BreakCounts parts[scanRanges];
        forRanges(static_cast<std::size_t>(size), scanRanges, [&](std::size_t from, std::size_t to, std::size_t part) {
            parts[part] = countBreaks(units, static_cast<qsizetype>(from), static_cast<qsizetype>(to));
        });
        for (const BreakCounts& part : parts) {
            counts.feeds += part.feeds;
            counts.pairs += part.pairs;
            counts.returns += part.returns;
            counts.altered = counts.altered || part.altered;
        }
    }
    const auto [feeds, pairs, returns, altered] = counts;
    TextScan scan;
    scan.crlf = feeds > 0 && feeds == pairs;
    scan.feeds = feeds;
    scan.pairs = pairs;
    scan.returns = returns;
    scan.separators = altered;
    scan.lines = feeds + (returns - pairs) + 1;
    return scan;
}

// Whether every line break of the scanned text is of the given style.
bool uniformFor(const TextScan& scan, bool crlf) {
    if (scan.separators) return false;
    return crlf ? scan.returns == scan.pairs && scan.feeds == scan.pairs : scan.returns == 0;
}

// The block format property that holds the line break a block starts
// with, when it is not the text's style: the document stores every break
// as a separator of its own, whatever the text had.
constexpr int breakProperty = QTextFormat::UserProperty + 0x7B1;
enum class Break : int { lf = 1, crlf, cr, paragraph, frameStart, frameEnd };

QStringView breakUnits(Break kind) {
    static constexpr char16_t lf[] = u"\n";
    static constexpr char16_t crlf[] = u"\r\n";
    static constexpr char16_t cr[] = u"\r";
    static constexpr char16_t paragraph[] = u"\u2029";
    static constexpr char16_t frameStart[] = u"\uFDD0";
    static constexpr char16_t frameEnd[] = u"\uFDD1";
    switch (kind) {
        case Break::lf: return lf;
        case Break::crlf: return crlf;
        case Break::cr: return cr;
        case Break::paragraph: return paragraph;
        case Break::frameStart: return frameStart;
        case Break::frameEnd: return frameEnd;
    }
    return lf;
}

}  // namespace

struct EditorTextView::PendingScan {
    std::shared_future<TextScan> scan;
};

qsizetype EditorTextView::sliceEnd(QStringView text, qsizetype from, qsizetype units, qsizetype lines) {
    // Appending to the line the last slice ended in would lay that whole
    // line out again, so a slice never ends inside a line, however long:
    // it ends after a line feed (so CR LF and surrogate pairs stay whole),
    // or with the text.
    const qsizetype size = text.size();
    const qsizetype unitsEnd = size - from <= units ? size : from + units - 1;
    qsizetype at = from;
    for (qsizetype feeds = 0; feeds < lines; ++feeds) {
        const qsizetype feed = text.indexOf(u'\n', at);
        if (feed < 0) return size;
        at = feed + 1;
        // A line reaching past the units bound ends the slice.
        if (feed >= unitsEnd) return at;
    }
    return at;
}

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
    // Whoever follows the editor the user was in hears of every caret move.
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] { EditorSelectionHub::shared().report(this); });
    connect(this, &QPlainTextEdit::selectionChanged, this, [this] { EditorSelectionHub::shared().report(this); });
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
    return documentText(*document());
}

QString EditorTextView::documentText(const QTextDocument& document) {
    // The document's own plain text turns no-break spaces into spaces and
    // line separators into line feeds, which would change the user's text on
    // its way out; only the separators the document stands for line breaks
    // become line feeds.
    QString text = document.toRawText();
    for (QChar& unit : text) {
        switch (unit.unicode()) {
            case 0x2029:
            case 0xFDD0:
            case 0xFDD1:
                unit = u'\n';
                break;
            default:
                break;
        }
    }
    return text;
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
    EditorSelectionHub::shared().report(this);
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
    // The document takes every text with its line breaks as given.
    if (filling_) return fillText_;
    if (exactValid_ && document() == fillDocument_) return exactText_;
    if (oddBreaks_) return textBetween(0, int(document()->characterCount() - 1));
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
    // Only a text of line feeds alone can stand for the document.
    if (crlf_ || !exactValid_ || oddBreaks_) return;
    mirror_ = text;
    mirrorDocument_ = document();
    mirrorUtf8_.reset();
}

void EditorTextView::followEdit(int position, int removed, int added) {
    if (mirrorDocument_ != document()) return;
    if (oddBreaks_) {
        mirrorDocument_ = nullptr;
        mirror_.clear();
        mirrorUtf8_.reset();
        return;
    }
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
            case 0x2029:
            case 0xFDD0:
            case 0xFDD1:
                inserted[i] = u'\n';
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
    const std::size_t before = LiveUTF8::utf8Size(QStringView(mirror_).sliced(from, oldEnd - from));
    mirror_.replace(position, gone, inserted);
    const std::size_t after = LiveUTF8::utf8Size(QStringView(mirror_).sliced(from, newEnd - from));
    *mirrorUtf8_ = *mirrorUtf8_ - before + after;
}

std::optional<std::size_t> EditorTextView::utf8SizeOf(const QString& text) const {
    // Only the mirror is kept in step; a text with CR LF is handed out as a
    // converted copy of it, which counts one more byte per line.
    if (heldText() || crlf_ || oddBreaks_ || mirrorDocument_ != document()) return std::nullopt;
    if (text.constData() != mirror_.constData() || text.size() != mirror_.size()) return std::nullopt;
    if (!mirrorUtf8_) mirrorUtf8_ = LiveUTF8::utf8Size(mirror_);
    return mirrorUtf8_;
}

void EditorTextView::adoptLineBreaks(const QString& text) {
    crlf_ = scanText(text).crlf;
    adoptWrapping(text);
}

void EditorTextView::adoptLineBreakStyle(QStringView text) { crlf_ = crlfStyleOf(text); }

bool EditorTextView::crlfStyleOf(QStringView text) {
    // CR LF when every line feed has a carriage return before it, as the
    // whole scan decides.
    qsizetype at = text.indexOf(u'\n');
    if (at < 0) return false;
    for (; at >= 0; at = text.indexOf(u'\n', at + 1))
        if (at == 0 || text[at - 1] != u'\r') return false;
    return true;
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

bool EditorTextView::fillSlices(const QString& text) {
    return sliceEnd(text, 0, firstSliceUnits, firstSliceLines) < text.size();
}

void EditorTextView::replaceAll(const QString& text, bool progressive, std::optional<qsizetype> pasteCaret) {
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
    const qsizetype first = progressive ? sliceEnd(text, 0, firstSliceUnits, firstSliceLines) : text.size();
    const TextScan scan = scanText(QStringView(text).first(first));
    crlf_ = scan.crlf;
    adoptWrapping(text);
    exactValid_ = false;
    exactText_.clear();
    QTextDocument* doc = document();
    fillDocument_ = doc;
    // Switching undo off empties the history, which is what not keeping a
    // replacement of this size for undo amounts to.
    const bool withoutUndo = (progressive && !pasteCaret) || text.size() > undoLimit || current > undoLimit;
    const bool undoWasOn = doc->isUndoRedoEnabled();
    if (withoutUndo && undoWasOn) doc->setUndoRedoEnabled(false);
    if (progressive) {
        // Set before the first slice goes in, so its change reads as part
        // of a fill.
        filling_ = true;
        fillText_ = text;
        fillNext_ = first;
        fillSettleNs_ = 0;
        fillUndoWasOn_ = undoWasOn;
        // As many lines as the first slice's share of the text suggests,
        // until the whole text's count arrives.
        fillLines_ = std::max<qsizetype>(scan.lines, qsizetype(double(scan.lines) * double(text.size()) / double(first)));
        fillScan_ = std::make_unique<PendingScan>();
        fillScan_->scan = std::async(std::launch::async, [text] { return scanText(text); }).share();
        fillFlags_ = textInteractionFlags();
        fillJoinsUndo_ = !withoutUndo;
        fillCaret_ = pasteCaret;
        setReadOnly(true);
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
    writing_ = true;
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    insertExactText(cursor, progressive ? QStringView(text).first(first) : QStringView(text));
    cursor.endEditBlock();
    writing_ = false;
    if (!progressive) {
        if (withoutUndo && undoWasOn) doc->setUndoRedoEnabled(true);
        exactText_ = text;
        exactValid_ = true;
        seedMirror(text);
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
    if (fillScan_ && fillScan_->scan.wait_for(std::chrono::seconds(0)) == std::future_status::ready) takeFillScan();
    QElapsedTimer timer;
    timer.start();
    const qsizetype size = fillText_.size();
    // One edit for the slice, so the document's observers see it once.
    writing_ = true;
    QTextCursor cursor(doc);
    cursor.movePosition(QTextCursor::End);
    if (fillJoinsUndo_) {
        cursor.joinPreviousEditBlock();
    } else {
        cursor.beginEditBlock();
    }
    qsizetype end = fillNext_;
    do {
        const qsizetype pieceEnd = sliceEnd(fillText_, end, pieceUnits, pieceLines);
        insertExactText(cursor, QStringView(fillText_).sliced(end, pieceEnd - end));
        end = pieceEnd;
    } while (end < size && timer.nsecsElapsed() + fillSettleNs_ < sliceBudgetNs);
    const qint64 piecesNs = timer.nsecsElapsed();
    cursor.endEditBlock();
    writing_ = false;
    // At most half the budget: one slow turn (a busy machine) must not
    // leave the next slices nothing but their first piece.
    fillSettleNs_ = std::min(timer.nsecsElapsed() - piecesNs, sliceBudgetNs / 2);
    fillNext_ = end;
    if (fillNext_ < fillText_.size()) {
        fillTimer_->start();
        return;
    }
    takeFillScan();
    seedMirror(exactText_);
    const std::optional<qsizetype> caret = fillCaret_;
    endFill();
    if (caret) {
        QTextCursor at(doc);
        at.setPosition(static_cast<int>(std::min<qsizetype>(*caret, doc->characterCount() - 1)));
        setTextCursor(at);
        ensureCursorVisible();
    }
    emit fillFinished();
}

void EditorTextView::takeFillScan() {
    if (!fillScan_) return;
    const TextScan scan = fillScan_->scan.get();
    fillScan_.reset();
    // The style stays the first slice's: the breaks filled so far are of it,
    // and every other break is kept in its block.
    exactText_ = fillText_;
    exactValid_ = true;
    if (scan.lines != fillLines_) {
        fillLines_ = scan.lines;
        // The ruler's width follows the digits of the line count.
        if (ruler_) {
            updateRulerGeometry();
            ruler_->update();
        }
    }
}

void EditorTextView::cancelFill() {
    if (!filling_) return;
    // The text's line-break style stays the view's.
    takeFillScan();
    // Whatever is in the document stays, as an edit of its own.
    exactValid_ = false;
    exactText_.clear();
    endFill();
}

void EditorTextView::endFill() {
    fillScan_.reset();
    filling_ = false;
    fillJoinsUndo_ = false;
    fillCaret_.reset();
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
    noteBreaks(position, added);
    if (writing_) {
        // The view's own replacement seeds the mirror again when it is whole.
        mirrorDocument_ = nullptr;
        mirror_.clear();
        mirrorUtf8_.reset();
        return;
    }
    if (removed == 0 && added == 0) return;
    followEdit(position, removed, added);
    if (filling_) takeFillScan();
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

bool EditorTextView::canInsertFromMimeData(const QMimeData* source) const {
    // Only the text counts: the rich forms beside it are not this editor's.
    return source && source->hasText();
}

QMimeData* EditorTextView::createMimeDataFromSelection() const {
    // The selected characters as they are, as plain text alone: the
    // document's own copy turns no-break spaces into spaces and line breaks
    // into line feeds, and offers HTML and rich forms beside them.
    auto* data = new QMimeData;
    const QTextCursor cursor = textCursor();
    data->setText(textBetween(cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}

void EditorTextView::insertFromMimeData(const QMimeData* source) {
    // Every paste (keys, menus, a drop, the selection's middle click) comes
    // here with the clipboard's text, which goes in as it is: its carriage
    // returns, separators and no-break spaces included.
    if (!source || isReadOnly() || heldText()) return;
    // Another program's text is received off the GUI thread, and goes in
    // where the caret is when it arrives; a view swapped out meanwhile (its
    // editor now shows another) takes nothing.
    if (const std::optional<QClipboard::Mode> mode = Pasteboard::modeOf(source);
        mode && Pasteboard::isOtherProgramsText(*mode)) {
        Pasteboard::readStringThen(*mode, this, [this](std::optional<QString> text) {
            if (text && !isHidden()) pasteText(*text);
        });
        return;
    }
    if (source->hasText()) pasteText(Pasteboard::exactText(source));
}

void EditorTextView::pasteText(const QString& text) {
    if (isReadOnly() || heldText()) return;
    if (textFilter_ && textFilter_(text, false)) return;
    if (pasteProgressively(text)) return;
    QTextCursor cursor = textCursor();
    insertExactText(cursor, text);
    setTextCursor(cursor);
    ensureCursorVisible();
}

std::optional<bool> EditorTextView::controlTabStep(const QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier |
                                                                 Qt::AltModifier | Qt::MetaModifier);
    if ((event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab) ||
        (modifiers & ~Qt::ShiftModifier) != Qt::ControlModifier)
        return std::nullopt;
    return !(event->key() == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier));
}

bool EditorTextView::movesFocusOn(QKeyEvent* event) {
    const std::optional<bool> on = controlTabStep(event);
    if (!on) return false;
    event->accept();
    // The text edit's own step refuses while Tab types a tab.
    QWidget::focusNextPrevChild(*on);
    return true;
}

void EditorTextView::keyPressEvent(QKeyEvent* event) {
    if (movesFocusOn(event)) return;
    // Return, and Shift+Return (a line separator in a text document), make a
    // line break of the text's own style; the document would take the
    // break of the line the caret is in, or a separator the text never had.
    if (!isReadOnly() && !heldText() &&
        (event->matches(QKeySequence::InsertParagraphSeparator) || event->matches(QKeySequence::InsertLineSeparator))) {
        QTextCursor cursor = textCursor();
        cursor.insertBlock(QTextBlockFormat(), cursor.charFormat());
        setTextCursor(cursor);
        ensureCursorVisible();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

bool EditorTextView::pasteProgressively(const QString& pasted) {
    if (heldText() || filling_ || fillEnding_ || !fillSlices(pasted)) return false;
    const QTextCursor cursor = textCursor();
    QString full = plainText();
    const qsizetype from = textOffset(cursor.selectionStart());
    full.replace(from, textOffset(cursor.selectionEnd()) - from, pasted);
    // The document counts a line break as one position, whatever the text's style.
    const qsizetype caret = cursor.selectionStart() + pasted.size() - pasted.count(QStringLiteral("\r\n"));
    replaceAll(full, true, caret);
    return true;
}

void EditorTextView::insertExactText(QTextCursor& cursor, QStringView text) {
    const QTextCharFormat plain;
    // A text whose breaks are all of the style goes in as one piece: the
    // blocks it makes take the format of the one it goes into.
    if (!cursor.blockFormat().hasProperty(breakProperty) && uniformFor(scanText(text), crlf_)) {
        cursor.insertText(text.toString(), plain);
        return;
    }
    // Otherwise the text goes in as one piece all the same (the document
    // takes it fastest so), and then each block it made is told the break it
    // starts with, where that is not what it took from the block it went
    // into: the breaks are the document's, in order, one per new block.
    const Break style = crlf_ ? Break::crlf : Break::lf;
    cursor.beginEditBlock();
    if (cursor.hasSelection()) cursor.removeSelectedText();
    const QVariant inherited = cursor.blockFormat().property(breakProperty);
    const int first = cursor.blockNumber();
    cursor.insertText(text.toString(), plain);
    QTextBlock block = document()->findBlockByNumber(first);
    const qsizetype size = text.size();
    for (qsizetype at = 0; at < size && block.isValid(); ++at) {
        Break kind;
        switch (text[at].unicode()) {
            case u'\n': kind = Break::lf; break;
            case u'\r':
                kind = Break::cr;
                if (at + 1 < size && text[at + 1] == u'\n') {
                    kind = Break::crlf;
                    ++at;
                }
                break;
            case 0x2029: kind = Break::paragraph; break;
            case 0xFDD0: kind = Break::frameStart; break;
            case 0xFDD1: kind = Break::frameEnd; break;
            default: continue;
        }
        block = block.next();
        const QVariant wanted = kind == style ? QVariant() : QVariant(int(kind));
        if (wanted == inherited) continue;
        QTextBlockFormat format;
        if (wanted.isValid()) format.setProperty(breakProperty, wanted);
        QTextCursor(block).setBlockFormat(format);
    }
    cursor.endEditBlock();
}

QString EditorTextView::breakBefore(const QTextBlock& block) const {
    const QVariant kind = block.blockFormat().property(breakProperty);
    if (kind.isValid()) return breakUnits(Break(kind.toInt())).toString();
    return crlf_ ? QStringLiteral("\r\n") : QStringLiteral("\n");
}

QString EditorTextView::textBetween(int from, int to) const {
    const QTextDocument* doc = document();
    QString text;
    if (to <= from) return text;
    text.reserve(to - from);
    for (QTextBlock block = doc->findBlock(from); block.isValid();) {
        const int start = block.position();
        const QString line = block.text();
        const int lineFrom = std::max(from, start) - start;
        const int lineTo = std::min<int>(to - start, int(line.size()));
        if (lineTo > lineFrom) text += QStringView(line).sliced(lineFrom, lineTo - lineFrom);
        const QTextBlock next = block.next();
        // The break at the line's end, when the range reaches past it.
        if (!next.isValid() || start + line.size() >= to) break;
        text += breakBefore(next);
        block = next;
    }
    return text;
}

qsizetype EditorTextView::textOffset(int position) const {
    const QTextDocument* doc = document();
    if (!oddBreaks_) return crlf_ ? position + doc->findBlock(position).blockNumber() : position;
    qsizetype offset = position;
    for (QTextBlock block = doc->begin().next(); block.isValid() && block.position() <= position; block = block.next())
        offset += breakBefore(block).size() - 1;
    return offset;
}

void EditorTextView::noteBreaks(int position, int added) {
    QTextDocument* doc = document();
    // The formats that hold a break of their own, by index: blocks are told
    // apart by the index alone, which costs nothing per block.
    const QList<QTextFormat> formats = doc->allFormats();
    std::vector<bool> odd(std::size_t(formats.size()), false);
    bool any = false;
    for (qsizetype index = 0; index < formats.size(); ++index) {
        if (formats[index].isBlockFormat() && formats[index].hasProperty(breakProperty)) {
            odd[std::size_t(index)] = true;
            any = true;
        }
    }
    const bool whole = position == 0 && added >= doc->characterCount() - 1;
    bool found = false;
    if (any) {
        const QTextBlock last = doc->findBlock(position + added);
        for (QTextBlock block = doc->findBlock(position); block.isValid(); block = block.next()) {
            const int index = block.blockFormatIndex();
            if (index >= 0 && std::size_t(index) < odd.size() && odd[std::size_t(index)]) {
                found = true;
                break;
            }
            if (block == last) break;
        }
    }
    // A whole new text decides alone; a part can only add breaks of its own.
    oddBreaks_ = whole ? found : oddBreaks_ || found;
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

#include "moc_EditorTextView.cpp"
