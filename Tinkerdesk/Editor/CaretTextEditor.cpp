/*
 * Provides a plain-text editor, of one line or several, whose text is tied to a binding and whose
 * selection is mirrored in an optional proxy. Edits reach the binding through textChanged, and
 * refresh brings the binding's text back in; synced_ and writing_ keep the two directions from
 * echoing each other. Caret moves and selections are reported to the proxy and to a shared hub,
 * and the proxy can in turn insert into the editor or select in it. Caret, find indicator and
 * highlights are drawn over the document and never become part of its text.
 */
#include "Tinkerdesk/Editor/CaretTextEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Editor/EditorSelectionHub.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/Editor/LongLineTextView.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "VantrellUI/SoftGlassTokens.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

// Covers line feed to carriage return as one range, then next line and the line and paragraph
// separators. These all fit one UTF-16 unit, so looking at single units can't mistake half of a
// surrogate pair for a break.
bool isLineBreak(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x000A && u <= 0x000D) || u == 0x0085 || u == 0x2028 || u == 0x2029;
}

// Brings the int and qsizetype arguments of the callers to one type, which std::clamp needs. low
// must not exceed high.
std::int64_t clampTo(std::int64_t value, std::int64_t low, std::int64_t high) { return std::clamp(value, low, high); }

}  // namespace

// --- Proxy

void CaretTextProxy::attach(CaretTextEditor* editor) { textView_ = editor; }

void CaretTextProxy::insert(const RegexCheatSheet::Entry& entry) {
    CaretTextEditor* editor = textView_.data();
    if (!editor) return;
    // Worked out before anything is touched: the replacement below moves the caret, and with it
    // the selection_ that the editor reports.
    const RegexCheatSheet::Insertion insertion = entry.insertion(editor->text().toStdString(), selection_);
    editor->setFocus(Qt::OtherFocusReason);
    editor->replace(insertion.range, QString::fromStdString(insertion.replacement));
    // Has to follow the replacement, which leaves the caret behind the inserted text; this range
    // counts in the text as it is afterwards.
    editor->setSelection(insertion.selection);
}

// A start outside the text is ignored, while a length that runs over is cut. In a text of 10, {7,
// 9} selects {7, 3}, {10, 4} puts the caret at the end without an indicator, and {11, 0} does
// nothing.
void CaretTextProxy::select(CaretTextRange range) {
    CaretTextEditor* editor = textView_.data();
    if (!editor || range.location < 0) return;
    const std::int64_t size = editor->text().size();
    if (range.location > size) return;
    const CaretTextRange clipped{range.location, clampTo(range.length, 0, size - range.location)};
    editor->setFocus(Qt::OtherFocusReason);
    editor->setSelection(clipped);
    if (clipped.length != 0) editor->showFindIndicator(clipped);
}

// --- Editor

CaretTextEditor::CaretTextEditor(TextBinding text, CaretTextProxy* proxy, CaretTextEditorOptions options,
                                 QWidget* parent)
    : QPlainTextEdit(parent), text_(std::move(text)), proxy_(proxy), options_(std::move(options)) {
    setObjectName(options_.singleLine ? QStringLiteral("CaretTextField") : QStringLiteral("CaretTextEditor"));
    setFrameShape(QFrame::NoFrame);
    setUndoRedoEnabled(true);
    viewport()->setAutoFillBackground(false);
    setBackgroundVisible(false);
    // The space around the text comes from the viewport margins set below, so the document adds
    // none of its own.
    document()->setDocumentMargin(0);

    QFont font = ChromeStyle::codeFont();
    if (options_.fontSize) {
        font = vantrell::VantrellType::monospacedFont();
        font.setPointSizeF(*options_.fontSize);
        font.setWeight(QFont::Normal);
    }
    setFont(font);
    document()->setDefaultFont(font);

    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (options_.singleLine) {
        setLineWrapMode(QPlainTextEdit::NoWrap);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setTabChangesFocus(true);
        setViewportMargins(singleLineInsetX, singleLineInsetY, singleLineInsetX, singleLineInsetY);
        // Rounded up so that a fractional line height isn't clipped: a spacing of 16.3 gives a
        // line of 17, to which the inset is added above and below.
        const int line = static_cast<int>(std::ceil(QFontMetricsF(font).lineSpacing()));
        setFixedHeight(line + 2 * singleLineInsetY);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        setLineWrapMode(QPlainTextEdit::WidgetWidth);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setViewportMargins(multiLineInsetX, multiLineInsetY, multiLineInsetX, multiLineInsetY);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

    // The caret is drawn here, in the chrome's accent; the base class's own
    // (in the text colour) stays hidden.
    setCursorWidth(0);
    caretBlink_.setTimerType(Qt::CoarseTimer);
    connect(&caretBlink_, &QTimer::timeout, this, [this] {
        caretOn_ = !caretOn_;
        // Only the strip around the caret is repainted. It is widened because the base class's
        // cursor has width 0, while the caret drawn in paintEvent has the style's width.
        viewport()->update(cursorRect().adjusted(-2, 0, 4, 0));
    });
    indicatorTimer_.setSingleShot(true);
    connect(&indicatorTimer_, &QTimer::timeout, this, [this] {
        indicator_.reset();
        viewport()->update();
    });

    applyColors();
    // Set before textChanged is connected, so the first text isn't written straight back to the
    // binding.
    setPlainText(text_.get ? text_.get() : QString());
    // Read back from the document instead of kept from the binding, because setPlainText can
    // change line endings on the way in.
    synced_ = this->text();
    setAccessibleName(options_.axLabel);
    if (proxy_) proxy_->attach(this);

    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // writing_ is on while refresh puts in the binding's own text. A binding without a setter
        // just never hears of edits.
        if (writing_ || !text_.set) return;
        // A composition's marked text and layout changes announce a change
        // of the document without changing the text.
        QString now = this->text();
        if (now == synced_) return;
        // Stored before the setter runs, so a textChanged that arrives while the setter is at work
        // compares against the new text.
        synced_ = now;
        text_.set(synced_);
    });
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        reportSelection();
        restartCaretBlink();
    });
    // Both signals are needed: a bare caret move changes no selection, and a selection can change
    // by its anchor while the position stays.
    connect(this, &QPlainTextEdit::selectionChanged, this, &CaretTextEditor::reportSelection);
    // Whoever follows the editor the user was in hears of every caret move.
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] { EditorSelectionHub::shared().report(this); });
    connect(this, &QPlainTextEdit::selectionChanged, this, [this] { EditorSelectionHub::shared().report(this); });
    // The caret was placed before the signals were connected, so the proxy is told of the first
    // selection by hand.
    reportSelection();
}

QString CaretTextEditor::text() const {
    // The raw text keeps no-break spaces, which the plain-text view turns
    // into spaces; only the document's block separators become line feeds.
    QString raw = document()->toRawText();
    // One character takes the place of one, so an index into this string is also a position in the
    // document. The range code below relies on that.
    raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return raw;
}

void CaretTextEditor::setProxy(CaretTextProxy* proxy) {
    proxy_ = proxy;
    if (proxy_) {
        proxy_->attach(this);
        // A proxy that arrives late would otherwise know no selection until the caret next moves.
        reportSelection();
    }
}

void CaretTextEditor::setAccessibleLabel(const QString& label) {
    options_.axLabel = label;
    if (accessibleName() != label) setAccessibleName(label);
}

// Text being composed is held in the layout of the caret's block and not in the document, so
// text() doesn't show it.
bool CaretTextEditor::isComposing() const {
    const QTextLayout* layout = textCursor().block().layout();
    return layout && !layout->preeditAreaText().isEmpty();
}

// Breaks are dropped and nothing is put in their place: "ab", a line feed and "cd" become "abcd".
QString CaretTextEditor::withoutLineBreaks(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text) {
        if (!isLineBreak(c)) kept.append(c);
    }
    return kept;
}

void CaretTextEditor::refresh() {
    if (proxy_) proxy_->attach(this);
    bool replaced = false;
    const QString wanted = text_.get ? text_.get() : QString();
    if (text() != wanted) {
        if (isComposing()) {
            // Replacing the text under a composition would break it; the
            // composition's end applies the newer text.
            pendingRefresh_ = true;
        } else {
            // setPlainText sends the caret to the start, so both ends of the selection are kept to
            // be restored.
            const QTextCursor saved = textCursor();
            const int anchor = saved.anchor();
            const int position = saved.position();
            writing_ = true;
            // This also empties the undo history, which is one more reason to come here only when
            // the text really differs.
            setPlainText(wanted);
            synced_ = text();
            const int size = static_cast<int>(text().size());
            // The selection comes back only if it fits whole. With anchor 4 and position 9, a new
            // text of 10 restores it, and one of 8 leaves the caret at the start.
            if (std::max(anchor, position) <= size) {
                QTextCursor cursor(document());
                // Anchor first, then position with KeepAnchor, so a selection made backwards keeps
                // its direction.
                cursor.setPosition(anchor);
                cursor.setPosition(position, QTextCursor::KeepAnchor);
                setTextCursor(cursor);
            }
            writing_ = false;
            replaced = true;
        }
    }
    if (accessibleName().isEmpty() || accessibleName() != options_.axLabel) setAccessibleName(options_.axLabel);
    // Replacing the text collapses the cursors that the old highlights hang on, so equal ranges
    // must be painted again too.
    paintHighlights(replaced);
}

void CaretTextEditor::setHighlights(std::optional<std::vector<CaretTextRange>> highlights) {
    highlights_ = std::move(highlights);
    paintHighlights(false);
}

QColor CaretTextEditor::highlightColor(int index, bool dark) {
    return vantrell::SoftGlass::highlightColor(static_cast<std::size_t>(index), dark).color();
}

void CaretTextEditor::paintHighlights(bool force) {
    // No value leaves whatever is painted as it is; to clear the highlights, an empty list has to
    // be given.
    if (!highlights_) return;
    if (!force && *highlights_ == painted_) return;
    painted_ = *highlights_;
    ++highlightPasses_;
    // Extra selections are painted over the text without becoming part of
    // it: they never reach the binding, the undo stack or a copy.
    const bool dark = vantrell::VantrellEnvironment::isDark(this);
    const std::int64_t size = text().size();
    QList<QTextEdit::ExtraSelection> selections;
    for (std::size_t i = 0; i < painted_.size(); ++i) {
        const CaretTextRange& range = painted_[i];
        // A range that doesn't fit is left out whole, not cut: with a text of 10, {8, 4} ends at
        // 12 and is skipped.
        if (range.length <= 0 || range.location < 0 || range.location + range.length > size) continue;
        QTextEdit::ExtraSelection selection;
        selection.cursor = QTextCursor(document());
        selection.cursor.setPosition(static_cast<int>(range.location));
        selection.cursor.setPosition(static_cast<int>(range.location + range.length), QTextCursor::KeepAnchor);
        // The colour follows the place in the list given, so a skipped range uses up its index and
        // the ones after it keep their colours.
        selection.format.setBackground(highlightColor(static_cast<int>(i), dark));
        selections.append(selection);
    }
    setExtraSelections(selections);
}

// The range is clamped, not refused: in a text of 10, {8, 5} replaces 8 to 10 and {-3, 2} replaces
// 0 to 2. The edit is made through a cursor, so it can be undone and reaches the binding by
// textChanged like typing.
void CaretTextEditor::replace(CaretTextRange range, const QString& text) {
    const std::int64_t size = this->text().size();
    const std::int64_t location = clampTo(range.location, 0, size);
    const std::int64_t end = clampTo(location + std::max<std::int64_t>(range.length, 0), location, size);
    const QString inserted = options_.singleLine ? withoutLineBreaks(text) : text;
    QTextCursor cursor(document());
    cursor.setPosition(static_cast<int>(location));
    cursor.setPosition(static_cast<int>(end), QTextCursor::KeepAnchor);
    // Removing the old text and inserting the new count as one undo step.
    cursor.beginEditBlock();
    if (inserted.isEmpty()) {
        cursor.removeSelectedText();
    } else {
        cursor.insertText(inserted);
    }
    cursor.endEditBlock();
    setTextCursor(cursor);
}

// Clamps as replace does, then leaves the anchor at the low end and the caret at the high end.
void CaretTextEditor::setSelection(CaretTextRange range) {
    const std::int64_t size = text().size();
    const std::int64_t location = clampTo(range.location, 0, size);
    const std::int64_t end = clampTo(location + std::max<std::int64_t>(range.length, 0), location, size);
    QTextCursor cursor(document());
    cursor.setPosition(static_cast<int>(location));
    cursor.setPosition(static_cast<int>(end), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    ensureCursorVisible();
}

void CaretTextEditor::showFindIndicator(CaretTextRange range) {
    indicator_ = range;
    // Starting a running timer begins its time anew, so a second indicator gets its full duration.
    indicatorTimer_.start(findIndicatorMs);
    viewport()->update();
}

void CaretTextEditor::reportSelection() {
    if (!proxy_) return;
    const QTextCursor cursor = textCursor();
    const int low = std::min(cursor.anchor(), cursor.position());
    const int high = std::max(cursor.anchor(), cursor.position());
    // Reported as start and length without direction: anchor 9 and position 4 give {4, 5}.
    proxy_->setSelection({low, high - low});
}

void CaretTextEditor::keyPressEvent(QKeyEvent* event) {
    // Tab types a tab in the editor of several lines; Ctrl+Tab leaves it, as
    // it leaves every editor (and the field, where Tab leaves too).
    if (const std::optional<bool> on = EditorTextView::controlTabStep(event)) {
        event->accept();
        // The text edit's own step refuses while Tab types a tab.
        QWidget::focusNextPrevChild(*on);
        return;
    }
    if (options_.singleLine && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // A field has one line: Return, with or without modifiers, inserts nothing.
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void CaretTextEditor::insertFromMimeData(const QMimeData* source) {
    // Another program's text is received off the GUI thread, and goes in
    // at the selection as it is when the text arrives.
    if (const std::optional<QClipboard::Mode> mode = Pasteboard::modeOf(source);
        mode && !isReadOnly() && Pasteboard::isOtherProgramsText(*mode)) {
        Pasteboard::readStringThen(*mode, this, [this](std::optional<QString> text) {
            // Asked again because the editor may have become read-only while the text was on its
            // way. Without any text, nothing is inserted.
            if (!text || isReadOnly()) return;
            QMimeData arrived;
            arrived.setText(*text);
            // The text comes in again through this same method, so it meets the filter and the
            // joining of lines like any other paste.
            insertFromMimeData(&arrived);
        });
        return;
    }
    if (!source || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    const QTextCursor cursor = textCursor();
    const int low = std::min(cursor.anchor(), cursor.position());
    const int high = std::max(cursor.anchor(), cursor.position());
    if (!options_.singleLine) {
        if (pasteFilter_) {
            // A paste that replaces everything hands on the pasted text
            // itself: a copy of a large one costs more than the paste.
            const QString current = text();
            const QString pasted = Pasteboard::exactText(source);
            const bool whole = low == 0 && high == current.size();
            // The sum is the size the text would have after the paste: 1000 characters with 200
            // selected and 50 pasted give 850. joiningNow_ keeps a paste that has already been
            // through joinPasteLater from being sent there again.
            if (!whole && !joiningNow_ && current.size() - (high - low) + pasted.size() >= splicedOnThreadsFrom) {
                joinPasteLater(current, low, high - low, pasted);
                return;
            }
            // The filter sees the whole text as it would become. If it returns true it has taken
            // the paste over and nothing is inserted here; otherwise the normal insertion follows.
            if (pasteFilter_(whole ? pasted : splicedText(current, low, high - low, pasted))) return;
        }
        // The text as offered, not as Qt's conversion of another
        // program's text left it.
        QMimeData exact;
        exact.setText(Pasteboard::exactText(source));
        QPlainTextEdit::insertFromMimeData(&exact);
        return;
    }
    // Pasted or dropped lines arrive joined, at the selection.
    replace({low, high - low}, Pasteboard::exactText(source));
    ensureCursorVisible();
}

void CaretTextEditor::joinPasteLater(const QString& current, int from, int removed, const QString& pasted) {
    const QTextCursor cursor = textCursor();
    // Text and selection are captured as they are now, so the callback can tell whether the joined
    // text still matches the editor.
    splicedTextThen(current, from, removed, pasted, this,
                    [this, current, pasted, anchor = cursor.anchor(), position = cursor.position()](const QString& joined) {
                        const QTextCursor now = textCursor();
                        // The order matters. The full comparison of the text waits until the cheap
                        // checks have passed, and the filter comes last because by returning true
                        // it takes the paste; it must not see text joined to an outdated state.
                        if (!isReadOnly() && pasteFilter_ && now.anchor() == anchor && now.position() == position &&
                            text() == current && pasteFilter_(joined))
                            return;
                        // The text or the caret moved on while the paste was
                        // joined to it: it goes in where the caret is now.
                        const QScopedValueRollback joining(joiningNow_, true);
                        // joiningNow_ is on for this pass, so a large text is handled at once
                        // instead of going round again. The rollback clears it when the callback
                        // ends.
                        QMimeData arrived;
                        arrived.setText(pasted);
                        insertFromMimeData(&arrived);
                    });
}

void CaretTextEditor::inputMethodEvent(QInputMethodEvent* event) {
    // The base class goes first, so isComposing tells how things stand after this event.
    QPlainTextEdit::inputMethodEvent(event);
    if (pendingRefresh_ && !isComposing()) {
        // Cleared before the call, since refresh may set it again.
        pendingRefresh_ = false;
        refresh();
    }
}

void CaretTextEditor::restartCaretBlink() {
    // Each caret move starts with the caret on, so it stays visible while it travels.
    caretOn_ = true;
    const int flash = QApplication::cursorFlashTime();
    if (hasFocus() && flash > 0) {
        // The flash time covers one on and one off phase, so the timer runs at half of it: 1000 ms
        // gives a toggle every 500. With a time of zero or less the caret stays on without
        // blinking.
        caretBlink_.start(flash / 2);
    } else {
        caretBlink_.stop();
    }
    viewport()->update();
}

void CaretTextEditor::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    // Gaining focus needn't move the caret, so the hub is told here as well.
    EditorSelectionHub::shared().report(this);
    restartCaretBlink();
}

void CaretTextEditor::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    restartCaretBlink();
}

void CaretTextEditor::paintEvent(QPaintEvent* event) {
    QPlainTextEdit::paintEvent(event);
    // With a selection the caret is left out, and a read-only editor shows none even when focused.
    const bool caret = hasFocus() && caretOn_ && !isReadOnly() && !textCursor().hasSelection();
    if (!caret && !indicator_) return;
    QPainter painter(viewport());
    const bool dark = vantrell::VantrellEnvironment::isDark(this);
    if (indicator_) {
        QTextCursor start(document());
        // The text may have become shorter since the indicator was set, so both ends are held to
        // its present size.
        start.setPosition(static_cast<int>(std::min<std::int64_t>(indicator_->location, text().size())));
        QTextCursor end(document());
        end.setPosition(static_cast<int>(std::min<std::int64_t>(indicator_->location + indicator_->length, text().size())));
        const QRect a = cursorRect(start);
        const QRect b = cursorRect(end);
        // Ends on the same line get a box between them; otherwise the box runs from the start to
        // the right edge of the first line. A QRect's bottom is its last pixel, hence the + 1: a
        // line from 0 with height 16 has bottom 15.
        const QRectF mark = a.top() == b.top() ? QRectF(QPointF(a.left(), a.top()), QPointF(b.left(), b.bottom() + 1))
                                               : QRectF(QPointF(a.left(), a.top()),
                                                        QPointF(viewport()->width(), a.bottom() + 1));
        QColor fill = ChromeStyle::accentColor(dark);
        fill.setAlphaF(0.22f);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(ChromeStyle::accentColor(dark), 1.5));
        painter.setBrush(fill);
        painter.drawRoundedRect(mark.adjusted(-2, -1, 2, 1), 3, 3);
    }
    if (caret) {
        const QRect at = cursorRect();
        // A style that reports no width still gets a caret one pixel wide.
        const int width = std::max(1, style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this));
        painter.fillRect(QRect(at.left(), at.top(), width, at.height()), ChromeStyle::accentColor(dark));
    }
}

void CaretTextEditor::applyColors() {
    // Setting the palette announces a palette change of its own.
    if (applyingColors_) return;
    // changeEvent looks at this flag too, so the palette set here doesn't start another round of
    // colouring.
    applyingColors_ = true;
    ChromeStyle::setEditorTextColors(this);
    applyingColors_ = false;
}

void CaretTextEditor::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    // A change of theme or appearance reaches the editor as a palette change.
    if (!applyingColors_ && (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange ||
                             event->type() == QEvent::ParentChange)) {
        applyColors();
        // Forced, because the ranges are the same and only their colours depend on the light or
        // dark appearance.
        paintHighlights(true);
    }
}

}  // namespace tinkerdesk

#include "moc_CaretTextEditor.cpp"
