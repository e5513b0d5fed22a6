#include "Tinkerdesk/Editor/CodeEditor.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <utility>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Editor/EditorHighlighter.h"
#include "Tinkerdesk/Editor/EditorSettings.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/Editor/LineNumberRuler.h"
#include "Tinkerdesk/Editor/LongLineTextView.h"
#include "Tinkerdesk/Editor/OutputTextView.h"
#include "Tinkerdesk/LiveCompute/ReleaseTrim.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace tinkerdesk {

namespace {

std::u16string_view units(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

qsizetype textLength(const QTextDocument* document) { return document->characterCount() - 1; }

// The length of a document view's text in the text's own units: a CR LF
// text holds two per line break, its document one. Both counts are kept by
// the document.
qsizetype textUnits(const EditorTextView* view) {
    const QTextDocument* document = view->document();
    return textLength(document) + (view->usesCRLF() ? document->blockCount() - 1 : 0);
}

qsizetype largeTextThresholdInForce = CodeEditor::largeTextLimit;

// A new text for the document, with no undo history, its line breaks kept
// as given (setPlainText would make each a break of the text's style), and
// the caret at the start.
void setDocumentText(EditorTextView* view, const QString& text) {
    QTextDocument* document = view->document();
    view->setPlainText(QString());
    const bool undoWasOn = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document);
    view->insertExactText(cursor, text);
    if (undoWasOn) document->setUndoRedoEnabled(true);
    view->moveCursor(QTextCursor::Start);
}

// Replaces the document's text as one edit, kept for undo only where the
// view is editable and neither text is too large to hold twice. A fill
// under way ends first; the text it was filling counts as the old text.
void replaceDocumentText(EditorTextView* view, const QString& text) {
    QTextDocument* document = view->document();
    const qsizetype oldLength = view->wholeLength();
    view->cancelFill();
    // A clear from outside (a screen's clear, an emptied state) drops the
    // history as a clear typed in the view does: kept, it would hold the
    // whole removed text and an undo step a line for the screen's life.
    const bool keepUndo = !view->isReadOnly() && text.size() <= EditorTextView::undoLimit &&
                          oldLength <= EditorTextView::undoLimit &&
                          !EditorTextView::dropsUndoHistory(oldLength - text.size(), text.size());
    const bool undoWasOn = document->isUndoRedoEnabled();
    if (!keepUndo && undoWasOn) document->setUndoRedoEnabled(false);
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    view->insertExactText(cursor, text);
    cursor.endEditBlock();
    if (!keepUndo && undoWasOn) document->setUndoRedoEnabled(true);
}

}  // namespace

qsizetype CodeEditor::largeTextThreshold() { return largeTextThresholdInForce; }

void CodeEditor::setLargeTextThresholdForTesting(qsizetype units) {
    largeTextThresholdInForce = units > 0 ? units : largeTextLimit;
}

bool CodeEditor::isLargeText(qsizetype length, bool shownThere) {
    return shownThere ? length >= largeTextThresholdInForce / 2 : length > largeTextThresholdInForce;
}

bool CodeEditor::wantsLongLineView(QStringView text, bool shownThere) {
    // The length first: it spares a large text the scan.
    return isLargeText(text.size(), shownThere) || LongLineTextView::hasLongLine(text);
}

QThreadPool& CodeEditor::stylingPool() {
    static QThreadPool* pool = [] {
        auto* made = new QThreadPool(qApp);
        made->setMaxThreadCount(std::max(1, QThread::idealThreadCount() / 2));
        made->setThreadPriority(QThread::LowPriority);
        handBackArenasOf(*made);
        return made;
    }();
    return *pool;
}

CodeEditor::CodeEditor(TextBinding text, CodeEditorConfig config, QWidget* parent)
    : QWidget(parent), binding_(std::move(text)), config_(std::move(config)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (config_.outputView) {
        config_.isEditable = false;
        outputView_ = new OutputTextView(this);
        textView_ = outputView_;
        connect(outputView_, &OutputTextView::styled, this, &CodeEditor::styled);
    } else {
        textView_ = new EditorTextView(this);
    }
    plainView_ = textView_;
    layout->addWidget(textView_);
    setFocusProxy(textView_);
    installFindKeys(textView_);

    quietTimer_ = new QTimer(this);
    quietTimer_->setSingleShot(true);
    quietTimer_->setInterval(quietPeriodMs);
    connect(quietTimer_, &QTimer::timeout, this, [this] {
        if (pendingGeneration_) startBackgroundStyling(*pendingGeneration_, textLength(textView_->document()));
    });

    EditorSettings& settings = EditorSettings::shared();
    settings.startZoomShortcuts();
    textView_->setFont(settings.font(config_.fontSize / EditorSettings::nominalSize));
    textView_->setReadOnly(!config_.isEditable);
    textView_->setTextInteractionFlags(config_.isEditable ? Qt::TextEditorInteraction
                                                          : Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    if (!config_.isEditable) textView_->setUndoRedoEnabled(false);

    highlighter_ = new EditorHighlighter(textView_);
    applyColours();

    syncedText_ = binding_.get ? binding_.get() : QString();
    const bool longLines = !outputView_ && wantsLongLineView(syncedText_, false);
    const bool fills = !outputView_ && !longLines && syncedText_.size() > outsideFillLimit && config_.isEditable &&
                       EditorTextView::fillSlices(syncedText_);
    // A fill takes the text's line breaks itself, scanning it off the GUI
    // thread.
    if (!fills) textView_->adoptLineBreaks(syncedText_);
    if (outputView_)
        outputView_->setText(syncedText_);
    else if (longLines)
        showInLongView(syncedText_, 0);
    else if (fills)
        textView_->fillAllText(syncedText_);
    else
        setDocumentText(textView_, syncedText_);
    // Before the editor's own handler, so that an edit first retires the
    // search's copy of the text and the handler then hands in the new one.
    textView_->setFindSource(syncedText_);

    connect(plainView_, &QPlainTextEdit::textChanged, this, [this] { viewEdited(plainView_); });
    if (!outputView_)
        plainView_->setTextFilter([this](const QString& text, bool whole) { return takeLongText(text, whole); });
    if (!outputView_) {
        // Typing, a Delete joining lines or an undo can make a line too long
        // or the text large too: only the blocks at the edit's two ends and
        // the document's length (kept by the document) are looked at.
        connect(plainView_->document(), &QTextDocument::contentsChange, this, [this](int position, int, int added) {
            if (grownBlockAt_ >= 0 || applyingText_ || showsLongLineView() || plainView_->isFilling()) return;
            const QTextDocument* document = plainView_->document();
            if (isLargeText(textUnits(plainView_), false)) {
                grownBlockAt_ = position;
                QMetaObject::invokeMethod(this, &CodeEditor::enterLongViewIfGrown, Qt::QueuedConnection);
                return;
            }
            for (const QTextBlock& block : {document->findBlock(position), document->findBlock(position + added)}) {
                if (block.isValid() && block.length() - 1 > LongLineTextView::longLineLimit) {
                    grownBlockAt_ = block.position();
                    QMetaObject::invokeMethod(this, &CodeEditor::enterLongViewIfGrown, Qt::QueuedConnection);
                    return;
                }
            }
        });
    }
    if (!outputView_) {
        connect(plainView_->document(), &QTextDocument::undoCommandAdded, this, &CodeEditor::noteUndoStep);
        // Typing joins the step of a replacement it follows: any change
        // after the removal counts, not only a new step.
        connect(plainView_->document(), &QTextDocument::contentsChange, this, &CodeEditor::documentChangedAfterRemoval);
    }
    // A progressive fill reaches the binding once, with the whole text.
    connect(plainView_, &EditorTextView::fillFinished, this, [this] {
        applyEditability();
        textViewChanged();
    });
    connect(plainView_, &EditorTextView::compositionEnded, this, [this] { restyle(true, editingSyncLimit); });

    syncAccessibleName();
    applyPaneIdentity();
    connect(&settings, &EditorSettings::changed, this, &CodeEditor::applySettings);
    applySettings();
    restyle(true, creationSyncLimit);
}

CodeEditor::~CodeEditor() = default;

void CodeEditor::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A change of appearance or theme reaches the editor as a new palette.
    if (event->type() == QEvent::PaletteChange && highlighter_) {
        applyColours();
        if (styledError_ && !outputView_ && !showsLongLineView()) applyErrorMark(styledError_);
    }
}

void CodeEditor::applyColours() {
    const bool dark = vantrell::VantrellEnvironment::isDark(this);
    if (outputView_) outputView_->setDark(dark);
    if (longView_) longView_->setDark(dark);
    const QColor text = ChromeStyle::textColor(dark);
    QPalette palette = textView_->palette();
    if (palette.color(QPalette::Text) != text) {
        palette.setColor(QPalette::Text, text);
        textView_->setPalette(palette);
    }
    const QColor caret = ChromeStyle::accentColor(dark);
    if (textView_->caretColor() != caret) textView_->setCaretColor(caret);
    highlighter_->setColours(text, dark);
}

void CodeEditor::refresh() { update(config_); }

void CodeEditor::update(const CodeEditorConfig& config) {
    config_ = config;
    applyPaneIdentity();
    applySettings();

    bool replaced = false;
    const QString value = binding_.get ? binding_.get() : QString();
    const bool longText = value != syncedText_ && !outputView_ && wantsLongLineView(value, showsLongLineView());
    // A text without long lines that is not large goes back to the
    // document's view, and is then put in as any other.
    if (value != syncedText_ && !longText && showsLongLineView()) useLongView(false);
    if (longText) {
        syncedText_ = value;
        applyingText_ = true;
        showInLongView(value, 0);
        applyingText_ = false;
        replaced = true;
    } else if (value != syncedText_ && outputView_) {
        // The view keeps the selections that fit and the scroll position.
        syncedText_ = value;
        outputView_->setText(value);
        replaced = true;
    } else if (value != syncedText_ && value.size() > outsideFillLimit && config_.isEditable &&
               EditorTextView::fillSlices(value)) {
        syncedText_ = value;
        applyingText_ = true;
        textView_->fillAllText(value);
        applyingText_ = false;
        replaced = true;
    } else if (value != syncedText_) {
        syncedText_ = value;
        const QTextCursor saved = textView_->textCursor();
        const int anchor = saved.anchor();
        const int position = saved.position();
        QScrollBar* vertical = textView_->verticalScrollBar();
        QScrollBar* horizontal = textView_->horizontalScrollBar();
        const int top = vertical->value();
        const int left = horizontal->value();
        applyingText_ = true;
        textView_->adoptLineBreaks(value);
        // A removal kept for undo goes with a text from outside, and a
        // fresh document gives its copy back.
        if (std::exchange(holdsLargeRemoval_, false))
            setDocumentText(textView_, value);
        else
            replaceDocumentText(textView_, value);
        applyingText_ = false;
        textView_->setFindSource(value);
        const int length = static_cast<int>(textLength(textView_->document()));
        if (anchor <= length && position <= length) {
            QTextCursor restored(textView_->document());
            restored.setPosition(anchor);
            restored.setPosition(position, QTextCursor::KeepAnchor);
            textView_->setTextCursor(restored);
        }
        // The scroll position is the user's: the replacement leaves it alone.
        vertical->setValue(top);
        horizontal->setValue(left);
        replaced = true;
    }

    applyEditability();
    syncAccessibleName();
    restyle(replaced, editingSyncLimit);
}

void CodeEditor::applyEditability() {
    if (outputView_) return;
    // A fill keeps the view read-only until its text is whole; the editor's
    // choice is applied when it ends.
    if (textView_->isFilling() || textView_->isReadOnly() != config_.isEditable) return;
    textView_->setReadOnly(!config_.isEditable);
    // An output keeps no history of the texts it was handed.
    textView_->setUndoRedoEnabled(config_.isEditable);
    textView_->setTextInteractionFlags(config_.isEditable ? Qt::TextEditorInteraction
                                                          : Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void CodeEditor::setErrorLocation(std::optional<SourceError> error) {
    CodeEditorConfig next = config_;
    next.errorLocation = std::move(error);
    update(next);
}

void CodeEditor::setLanguage(SyntaxLanguage language) {
    CodeEditorConfig next = config_;
    next.language = language;
    update(next);
}

void CodeEditor::setEditable(bool editable) {
    CodeEditorConfig next = config_;
    next.isEditable = editable;
    update(next);
}

void CodeEditor::setExportTitle(std::optional<QString> title) {
    CodeEditorConfig next = config_;
    next.exportTitle = std::move(title);
    update(next);
}

void CodeEditor::setLineNumbers(std::optional<bool> show) {
    CodeEditorConfig next = config_;
    next.lineNumbers = show;
    update(next);
}

void CodeEditor::setWrap(std::optional<bool> wrap) {
    CodeEditorConfig next = config_;
    next.wrap = wrap;
    update(next);
}

void CodeEditor::setPrimaryOutput(bool primary) {
    CodeEditorConfig next = config_;
    next.isPrimaryOutput = primary;
    update(next);
}

void CodeEditor::setFontSize(double size) {
    CodeEditorConfig next = config_;
    next.fontSize = size;
    update(next);
}

void CodeEditor::syncAccessibleName() {
    if (config_.axLabel && textView_->accessibleName() != *config_.axLabel)
        textView_->setAccessibleName(*config_.axLabel);
}

void CodeEditor::applyPaneIdentity() {
    textView_->setTool(config_.editorTool);
    textView_->setLanguage(config_.language);
    textView_->setExportTitle(config_.exportTitle ? *config_.exportTitle : config_.axLabel.value_or(QString()));
    textView_->setPrimaryOutput(config_.isPrimaryOutput);
    textView_->setPaneKey(
        EditorSettings::overrideKey(config_.editorTool, config_.axLabel ? config_.axLabel : config_.exportTitle));
}

void CodeEditor::applySettings() {
    EditorSettings& settings = EditorSettings::shared();
    const QFont font = settings.font(config_.fontSize / EditorSettings::nominalSize);
    if (font != textView_->font()) {
        textView_->setFont(font);
        if (LineNumberRuler* ruler = textView_->lineNumberRuler()) {
            ruler->setStartsValid(false);
            ruler->update();
        }
    }
    const bool numbers = settings.lineNumbers(textView_->tool(), textView_->paneKey(), config_.lineNumbers);
    if (numbers != textView_->showsLineNumbers()) textView_->setShowsLineNumbers(numbers);
    textView_->setWrapsLines(settings.wraps(textView_->paneKey(), config_.wrap));
    if (LineNumberRuler* ruler = textView_->lineNumberRuler()) {
        std::optional<int> line;
        if (config_.errorLocation)
            line = static_cast<int>(std::clamp<std::int64_t>(config_.errorLocation->line,
                                                             std::numeric_limits<int>::min(),
                                                             std::numeric_limits<int>::max()));
        ruler->setErrorLine(line);
    }
}

void CodeEditor::noteUndoStep() {
    if (applyingText_ || plainView_->isFilling()) return;
    stepAdded_ = true;
}

void CodeEditor::documentChangedAfterRemoval() {
    // The removal's own change comes before the binding hears of it; a later
    // one is the next edit, or an undo. Out of the edit: the document is
    // inside it.
    if (holdsLargeRemoval_ && !applyingText_ && !plainView_->isFilling())
        QMetaObject::invokeMethod(this, &CodeEditor::letGoOfLargeRemoval, Qt::QueuedConnection);
}

void CodeEditor::letGoOfLargeRemoval() {
    if (!std::exchange(holdsLargeRemoval_, false) || showsLongLineView() || plainView_->isFilling()) return;
    QTextDocument* document = plainView_->document();
    // Undone, the removal waits to be redone: the next edit drops that step
    // itself.
    if (!document->isUndoRedoEnabled() || document->isRedoAvailable()) return;
    // A document keeps every text it was given in one buffer until it is
    // cleared, whatever its undo history: a short text goes in afresh, so
    // the removed one is given back; a longer one keeps it until then.
    constexpr qsizetype freshTextLimit = 64 * 1024;
    if (syncedText_.size() > freshTextLimit) {
        document->setUndoRedoEnabled(false);
        document->setUndoRedoEnabled(true);
        return;
    }
    const QTextCursor saved = plainView_->textCursor();
    const int anchor = saved.anchor();
    const int position = saved.position();
    QScrollBar* vertical = plainView_->verticalScrollBar();
    QScrollBar* horizontal = plainView_->horizontalScrollBar();
    const int top = vertical->value();
    const int left = horizontal->value();
    const QString text = plainView_->plainText();
    applyingText_ = true;
    setDocumentText(plainView_, text);
    applyingText_ = false;
    plainView_->setFindSource(text);
    QTextCursor restored(document);
    const int length = int(textLength(document));
    restored.setPosition(std::min(anchor, length));
    restored.setPosition(std::min(position, length), QTextCursor::KeepAnchor);
    plainView_->setTextCursor(restored);
    vertical->setValue(top);
    horizontal->setValue(left);
    restyle(true, editingSyncLimit);
}

void CodeEditor::textViewChanged() {
    // The slices of a fill are parts of one text: the binding gets it whole.
    if (applyingText_ || textView_->isFilling()) return;
    const qsizetype before = syncedText_.size();
    syncedText_ = textView_->plainText();
    // A deletion, cut or replacement of a large text stays undoable until
    // the next edit (an undo that removes one leaves it to be redone).
    if (!showsLongLineView() && std::exchange(stepAdded_, false) &&
        EditorTextView::dropsUndoHistory(before - syncedText_.size(), syncedText_.size()))
        holdsLargeRemoval_ = plainView_->document()->isUndoAvailable();
    if (!showsLongLineView()) textView_->setFindSource(syncedText_);
    if (binding_.set) binding_.set(syncedText_);
    restyle(true, editingSyncLimit);
    if (showsLongLineView() && !longView_->indexing() && longView_->longestLine() <= LongLineTextView::longLineLimit &&
        !isLargeText(longView_->text().size(), true)) {
        // Out of the edit first: the view is in the middle of its handler.
        QMetaObject::invokeMethod(this, &CodeEditor::leaveLongViewIfShort, Qt::QueuedConnection);
    }
}

bool CodeEditor::showsLongLineView() const { return longView_ && textView_ == longView_; }

void CodeEditor::viewEdited(EditorTextView* view) {
    // The hidden view's text is emptied or filled by the switch alone.
    if (view != textView_) return;
    textViewChanged();
    emit viewTextChanged();
}

void CodeEditor::useLongView(bool use) {
    if (outputView_ || use == showsLongLineView()) return;
    const bool focused = textView_->hasFocus();
    EditorTextView* previous = textView_;
    if (use && !longView_) {
        longView_ = new LongLineTextView(this);
        longView_->hide();
        layout()->addWidget(longView_);
        installFindKeys(longView_);
        connect(longView_, &QPlainTextEdit::textChanged, this, [this] { viewEdited(longView_); });
        // Until its index is whole the view knows only a lower bound of its
        // longest line.
        connect(longView_, &LongLineTextView::indexed, this, &CodeEditor::leaveLongViewIfShort, Qt::QueuedConnection);
        longView_->setCaretColor(plainView_->caretColor());
    }
    textView_ = use ? static_cast<EditorTextView*>(longView_) : plainView_;
    holdsLargeRemoval_ = false;
    if (use) {
        // The document gives its memory back; its marks go with it.
        highlighter_->setTokens({});
        plainView_->setErrorSelections({});
        QTextDocument* document = plainView_->document();
        const bool undoWasOn = document->isUndoRedoEnabled();
        document->setUndoRedoEnabled(false);
        plainView_->cancelFill();
        plainView_->setPlainText(QString());
        if (undoWasOn) document->setUndoRedoEnabled(true);
    } else {
        longView_->setText(QString());
    }
    previous->hide();
    textView_->show();
    setFocusProxy(textView_);
    applyColours();
    applyPaneIdentity();
    applySettings();
    applyEditability();
    syncAccessibleName();
    // The find bar searches one view: a new one for the view now shown.
    if (findBar_) {
        const bool open = !findHolder_->isHidden();
        delete findHolder_;
        findHolder_ = nullptr;
        findBar_ = nullptr;
        if (open) openFindBar();
    }
    if (focused) textView_->setFocus();
}

void CodeEditor::showInLongView(const QString& text, qsizetype caret) {
    useLongView(true);
    // The view never wraps, and takes the line-break style itself.
    longView_->setText(text);
    longView_->setSelection(caret, caret);
    longView_->revealOnceIndexed(caret);
}

bool CodeEditor::takeLongText(const QString& text, bool whole) {
    qsizetype caret = 0;
    QString full;
    if (whole) {
        if (!wantsLongLineView(text, false)) return false;
        full = text;
    } else {
        // Only a paste that can make a line longer than the limit or the
        // text large is looked at closely.
        const QTextCursor cursor = plainView_->textCursor();
        // At most: the pasted units go in as they are.
        const qsizetype grown = textUnits(plainView_) - (cursor.selectionEnd() - cursor.selectionStart()) + text.size();
        if (text.size() + cursor.block().length() <= LongLineTextView::longLineLimit && !isLargeText(grown, false))
            return false;
        // The pasted text goes in as it is, into the text as it is; over
        // the whole text (an empty editor's) it is the text, not a copy.
        const QString current = plainView_->plainText();
        const qsizetype from = plainView_->textOffset(cursor.selectionStart());
        const qsizetype removed = plainView_->textOffset(cursor.selectionEnd()) - from;
        caret = from + text.size();
        if (removed == current.size()) {
            full = text;
        } else if (!joiningNow_ && current.size() - removed + text.size() >= splicedOnThreadsFrom) {
            joinPasteLater(current, from, removed, text);
            return true;
        } else {
            full = splicedText(current, from, removed, text);
        }
        if (!wantsLongLineView(full, false)) return false;
    }
    showPastedInLongView(full, caret);
    return true;
}

void CodeEditor::showPastedInLongView(const QString& full, qsizetype caret) {
    applyingText_ = true;
    showInLongView(full, caret);
    applyingText_ = false;
    textViewChanged();
    emit viewTextChanged();
}

void CodeEditor::joinPasteLater(const QString& current, qsizetype from, qsizetype removed, const QString& pasted) {
    const QTextCursor cursor = plainView_->textCursor();
    splicedTextThen(current, from, removed, pasted, this,
                    [this, current, pasted, anchor = cursor.anchor(), position = cursor.position(),
                     caret = from + pasted.size()](const QString& full) {
                        const QTextCursor now = plainView_->textCursor();
                        if (!showsLongLineView() && !plainView_->isReadOnly() && now.anchor() == anchor &&
                            now.position() == position && wantsLongLineView(full, false) &&
                            plainView_->plainText() == current) {
                            showPastedInLongView(full, caret);
                            return;
                        }
                        // The text or the caret moved on while the paste was
                        // joined to it: it goes in where the caret is now.
                        const QScopedValueRollback joining(joiningNow_, true);
                        if (showsLongLineView())
                            longView_->insertText(pasted);
                        else
                            plainView_->pasteText(pasted);
                    });
}

void CodeEditor::enterLongViewIfGrown() {
    const int at = std::exchange(grownBlockAt_, -1);
    if (at < 0 || showsLongLineView() || outputView_) return;
    // Another edit may have come between: the block is looked at again.
    const QTextBlock block = plainView_->document()->findBlock(at);
    if (!isLargeText(textUnits(plainView_), false) &&
        (!block.isValid() || block.length() - 1 <= LongLineTextView::longLineLimit))
        return;
    const QTextCursor cursor = plainView_->textCursor();
    // The document holds one unit per line break, the text one or two.
    const qsizetype anchor = plainView_->textOffset(cursor.anchor());
    const qsizetype position = plainView_->textOffset(cursor.position());
    const QString text = plainView_->plainText();
    applyingText_ = true;
    showInLongView(text, position);
    longView_->setSelection(anchor, position);
    applyingText_ = false;
    restyle(true, editingSyncLimit);
    emit viewTextChanged();
}

void CodeEditor::leaveLongViewIfShort() {
    // A large removal kept for undo keeps the view until the next edit: the
    // history does not cross to the other view.
    if (!showsLongLineView() || longView_->indexing() || longView_->longestLine() > LongLineTextView::longLineLimit ||
        isLargeText(longView_->text().size(), true) || longView_->holdsLargeRemoval())
        return;
    const QString text = longView_->text();
    qsizetype caret = longView_->position();
    // The document holds one unit per line break.
    caret -= QStringView(text).first(caret).count(QStringLiteral("\r\n"));
    applyingText_ = true;
    useLongView(false);
    plainView_->adoptLineBreaks(text);
    if (text.size() > outsideFillLimit && EditorTextView::fillSlices(text)) {
        plainView_->fillAllText(text);
    } else {
        QTextDocument* document = plainView_->document();
        setDocumentText(plainView_, text);
        QTextCursor cursor(document);
        cursor.setPosition(int(std::clamp<qsizetype>(caret, 0, textLength(document))));
        plainView_->setTextCursor(cursor);
        plainView_->ensureCursorVisible();
    }
    applyingText_ = false;
    plainView_->setFindSource(text);
    restyle(true, editingSyncLimit);
}

void CodeEditor::restyle(bool force, qsizetype syncLimit) {
    if (!force && config_.language == styledLanguage_ && config_.errorLocation == styledError_) return;
    // The composing text is not the document's yet; the pass after the
    // composition catches up.
    if (textView_->isComposing()) return;
    styledLanguage_ = config_.language;
    styledError_ = config_.errorLocation;
    ++generation_;
    quietTimer_->stop();
    pendingGeneration_.reset();
    if (outputView_) {
        // The view colours what it shows itself, in bounded steps.
        outputView_->setStyling(styledLanguage_, styledError_);
        painted_ = styledLanguage_ != SyntaxLanguage::plain || styledError_.has_value();
        return;
    }
    if (showsLongLineView()) {
        // It colours the part of each line it draws.
        longView_->setStyling(styledLanguage_, styledError_);
        painted_ = styledLanguage_ != SyntaxLanguage::plain || styledError_.has_value();
        return;
    }

    // During a fill the document holds only its first slices: the whole
    // text decides, or a pass would copy and tokenize a part that the
    // fill's end supersedes.
    const qsizetype length = textView_->wholeLength();
    if (styledLanguage_ != SyntaxLanguage::plain && length <= maximumStyledLength) {
        if (length <= syncLimit) {
            paint(SyntaxHighlighter::tokens(units(textView_->toPlainText()), styledLanguage_), styledError_);
            return;
        }
        pendingGeneration_ = generation_;
        if (length > editingSyncLimit)
            quietTimer_->start();
        else
            startBackgroundStyling(generation_, length);
        return;
    }
    if (!painted_ && !styledError_) return;
    paint({}, styledError_);
}

void CodeEditor::startBackgroundStyling(std::uint64_t generation, qsizetype length) {
    QPointer<CodeEditor> self(this);
    const QString text = textView_->toPlainText();
    const SyntaxLanguage language = styledLanguage_;
    const std::optional<SourceError> error = styledError_;
    stylingPool().start([self, text, language, error, generation, length] {
        std::vector<SyntaxToken> tokens = SyntaxHighlighter::tokens(units(text), language);
        QMetaObject::invokeMethod(
            qApp,
            [self, tokens = std::move(tokens), error, generation, length]() mutable {
                // A newer pass, a changed text or a closed editor drops the
                // result.
                if (!self || self->pendingGeneration_ != generation || self->generation_ != generation ||
                    textLength(self->textView_->document()) != length)
                    return;
                self->pendingGeneration_.reset();
                self->paint(std::move(tokens), error);
            },
            Qt::QueuedConnection);
    });
}

void CodeEditor::paint(std::vector<SyntaxToken> tokens, const std::optional<SourceError>& error) {
    QTextDocument* document = textView_->document();
    const std::int64_t length = textLength(document);
    // Tokens reaching past the text belong to another text: skip them.
    std::erase_if(tokens, [&](const SyntaxToken& token) { return std::int64_t(token.location) + token.length > length; });
    const bool anyTokens = !tokens.empty();
    highlighter_->setTokens(std::move(tokens));

    applyErrorMark(error);
    painted_ = anyTokens || error.has_value();
    emit styled();
}

void CodeEditor::applyErrorMark(const std::optional<SourceError>& error) {
    QTextDocument* document = textView_->document();
    QList<QTextEdit::ExtraSelection> marks;
    if (error && error->line >= 1 && error->line <= document->blockCount()) {
        const QTextBlock block = document->findBlockByNumber(static_cast<int>(error->line - 1));
        const bool dark = vantrell::VantrellEnvironment::isDark(this);
        QColor tint = ChromeStyle::systemRed(dark);
        tint.setAlphaF(0.13f);
        const int lineLength = block.length() - 1;
        if (lineLength > 0) {
            const std::int64_t wanted = std::max<std::int64_t>(0, error->column - 1);
            const int column = static_cast<int>(std::min<std::int64_t>(wanted, lineLength - 1));
            // On a long line the tint covers the part around the error: a
            // selection over a whole minified document is drawn as pieces
            // of its layout on every paint.
            const int from = lineLength > errorTintReach * 2 ? std::max(0, column - errorTintReach) : 0;
            const int to = lineLength > errorTintReach * 2 ? std::min(lineLength, column + errorTintReach) : lineLength;
            QTextEdit::ExtraSelection line;
            line.cursor = QTextCursor(document);
            line.cursor.setPosition(block.position() + from);
            line.cursor.setPosition(block.position() + to, QTextCursor::KeepAnchor);
            line.format.setBackground(tint);
            marks.append(line);

            QTextEdit::ExtraSelection mark;
            mark.cursor = QTextCursor(document);
            mark.cursor.setPosition(block.position() + column);
            mark.cursor.setPosition(block.position() + column + 1, QTextCursor::KeepAnchor);
            mark.format.setUnderlineStyle(QTextCharFormat::DotLine);
            mark.format.setUnderlineColor(ChromeStyle::systemRed(dark));
            marks.append(mark);
        }
    }
    textView_->setErrorSelections(marks);
}

}  // namespace tinkerdesk

#include "moc_CodeEditor.cpp"
