#pragma once
// The text view inside every code editor: plain text with undo, knowing the
// tool and pane it serves (for file names, overrides and the file commands),
// switching its line-number ruler and soft wrapping, and replacing its whole
// text as one undoable edit. The editor menu commands and the file commands
// find the focused EditorTextView and act on it through these operations.
// A replacement too large to keep for undo (a file of megabytes) fills the
// document progressively: the first slice at once, so the view paints right
// away, the rest in short slices from the event loop, read-only meanwhile.

#include <QColor>
#include <QPlainTextEdit>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Tinkerdesk/Editor/EditorFindTarget.h"

class QMenu;
class QTimer;
class QTextBlock;
class QTextCursor;
class QTextDocument;

#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Text/SyntaxHighlighter.h"

namespace tinkerdesk {

class EditorMenuTarget;
class LineNumberRuler;

// A line the ruler numbers: its 1-based number, and the top and height of
// its first row in viewport coordinates.
struct RulerLine {
    qsizetype number = 0;
    qreal top = 0;
    qreal height = 0;
};

class EditorTextView : public QPlainTextEdit, public EditorFindTarget {
    Q_OBJECT

public:
    // The margin around the text, on every side.
    static constexpr int textInset = 8;
    // In a text where Tab types a tab, the step Ctrl+Tab (on: true) or
    // Ctrl+Shift+Tab (back: false) takes the focus; none for another key.
    static std::optional<bool> controlTabStep(const QKeyEvent* event);
    // Above this many UTF-16 units (old or new text) a whole-text
    // replacement is not kept for undo: the undo history would hold both
    // texts once more.
    static constexpr qsizetype undoLimit = 8'000'000;
    // An edit that takes away more than this many units and leaves a small
    // part of the text (under 1/16: a clear, a large paste replaced by a
    // short text) keeps its own undo step alone, and only until the next
    // edit, a text from outside or the editor's end: the steps would
    // otherwise hold the cleared text for as long as the screen lives.
    static constexpr qsizetype clearUndoLimit = 256 * 1024;
    static constexpr bool dropsUndoHistory(qsizetype removed, qsizetype left) {
        return removed > clearUndoLimit && left < removed / 16;
    }
    // Above this many UTF-16 units a whole-text replacement fills the
    // document progressively. It is the undo limit, so a progressive fill is
    // never an undoable step and every smaller replacement stays one; a text
    // at the limit fills at once, in about half a second.
    static constexpr qsizetype progressiveLimit = undoLimit;
    // The first slice: this many units or lines, whichever comes first,
    // up to the next line feed (every slice ends after a line feed, or with
    // the text). Building a document costs a few microseconds per line
    // whatever its length, so lines bound a slice of short lines: the first
    // slice holds a few screens, which is all the first paint needs.
    static constexpr qsizetype firstSliceUnits = 256 * 1024;
    static constexpr qsizetype firstSliceLines = 2048;
    // The slices after it go in pieces of at most this many lines and
    // units, piece after piece until the slice has taken about the budget:
    // half a frame, so that the other work of the same turn (a result
    // arriving) still fits the frame, whatever the machine's load.
    static constexpr qint64 sliceBudgetNs = 8'000'000;
    static constexpr qsizetype pieceLines = 128;
    static constexpr qsizetype pieceUnits = 16 * 1024;
    // The indent width: a tab advances to the next multiple of this many
    // columns of the editor font.
    static constexpr int tabColumns = 4;
    // Once a line is longer than this, wrapping breaks lines anywhere
    // rather than at word boundaries: a long run without a break
    // opportunity (a minified array of numbers) makes the word-boundary
    // breaker's cost grow with the square of the run.
    static constexpr int longLineUnits = 4096;

    explicit EditorTextView(QWidget* parent = nullptr);
    ~EditorTextView() override;

    // The pane's identity, set by its owner; the view never sets it itself.
    const QString& exportTitle() const { return exportTitle_; }
    void setExportTitle(const QString& title) { exportTitle_ = title; }
    SyntaxLanguage language() const { return language_; }
    void setLanguage(SyntaxLanguage language) { language_ = language; }
    std::optional<Tool> tool() const { return tool_; }
    void setTool(std::optional<Tool> tool) { tool_ = tool; }
    // The tool's main output editor: Save and Open in Default App use it when
    // no editor with text has the focus.
    bool isPrimaryOutput() const { return isPrimaryOutput_; }
    void setPrimaryOutput(bool primary) { isPrimaryOutput_ = primary; }
    // The key of the pane's own line-number and wrap choices.
    const QString& paneKey() const { return paneKey_; }
    void setPaneKey(const QString& key) { paneKey_ = key; }

    // Whether the line-number ruler is shown. The ruler is made the first
    // time numbers are shown; hiding leaves it made but hidden.
    bool showsLineNumbers() const;
    void setShowsLineNumbers(bool show);
    LineNumberRuler* lineNumberRuler() const { return ruler_; }
    // The room the ruler takes at the left of the text (0 while hidden).
    int rulerWidth() const;
    // Lays the ruler and the text out again after the ruler's width changed.
    void updateRulerGeometry();

    // Soft wrapping at the view's width; off gives a horizontal scroll bar.
    // Starts on but counts as applied only after the first call.
    bool wrapsLines() const { return wrapsLines_; }
    bool wrapConfigured() const { return wrapConfigured_; }
    void setWrapsLines(bool wrap);

    // Replaces the whole text as one undoable edit (none above undoLimit),
    // announced as an ordinary text change; the caret goes to the start and
    // the start is scrolled into view. A read-only view refuses it and
    // changes nothing. Above progressiveLimit the text fills in slices:
    // isFilling() until the whole text is in, then fillFinished(). A newer
    // replacement, or any edit from outside, ends the fill.
    void replaceAllText(const QString& text);
    // The same, filling progressively (and so never undoable) whenever the
    // text is longer than the first slice: a text of a few megabytes takes
    // a second to go into a document, which the GUI thread must not spend
    // in one piece.
    void fillAllText(const QString& text);
    // Whether a fill of the text takes more than one slice (a text of one
    // long line does not).
    static bool fillSlices(const QString& text);
    // Where a slice of the text starting at `from` ends: after the line
    // feed that ends its `lines`-th line, or earlier after the first line
    // feed at or past `units` units; with the text if it has no more.
    static qsizetype sliceEnd(QStringView text, qsizetype from, qsizetype units, qsizetype lines);
    // Whether any line of the text is longer than `limit` units (its line
    // break not counted). Looks at a few units per `limit` of a text of
    // short lines, so a text of tens of megabytes is checked in about a
    // millisecond.
    static bool hasLineLongerThan(QStringView text, qsizetype limit);

    // Whether a progressive fill is under way: the view is read-only and
    // shows that it is loading; its text changes are parts of one text.
    bool isFilling() const { return filling_; }
    // The length of the whole text: the filling text's during a fill.
    qsizetype wholeLength() const;
    // The lines of the whole text during a fill (0 otherwise), so the ruler
    // takes its final width once instead of at every new digit.
    qsizetype fillLineCount() const { return filling_ ? fillLines_ : 0; }
    // Ends a fill where it is: what is in stays, editing and undo come back.
    void cancelFill();
    // The loading mark shown during a fill (none before the first fill).
    QWidget* loadingIndicator() const { return loadingIndicator_; }

    // The text with the line breaks it was given in. The document keeps
    // lines, not their ends: the text's style (CR LF when every line feed of
    // the text it was given follows a carriage return, else line feeds) is
    // the view's, and a break of any other kind (a lone carriage return, a
    // CR LF among line feeds, a paragraph separator) is kept in the block it
    // starts. Typed line breaks are of the style. After a whole-text
    // replacement, that text itself (no copy) until the next edit.
    QString plainText() const;
    // The text between two positions of the document, its line breaks as
    // plainText() gives them.
    QString textBetween(int from, int to) const;
    // Where a position of the document falls in plainText().
    qsizetype textOffset(int position) const;
    // Inserts a text at the cursor (over its selection) as one edit, each
    // line break kept as the text has it.
    void insertExactText(QTextCursor& cursor, QStringView text);
    // The UTF-8 size of text when it is the text plainText() handed out
    // last, kept in step with each keystroke since (counted once when first
    // asked); none for any other text. A pane's size label reads it instead
    // of walking a document of megabytes per key.
    std::optional<std::size_t> utf8SizeOf(const QString& text) const;
    bool usesCRLF() const { return crlf_; }
    // Takes the line-break style of a text about to be shown.
    void adoptLineBreaks(const QString& text);
    // The same style alone, without the wrapping adoptLineBreaks also sets:
    // for a view that never wraps. It stops at the first line feed without
    // a carriage return, so a text of line feeds costs its first line.
    void adoptLineBreakStyle(QStringView text);
    // The style adoptLineBreakStyle takes from a text: CR LF or not.
    static bool crlfStyleOf(QStringView text);

    // The caret's colour (the text colour when none is given): the view
    // draws its own caret then, blinking at the desktop's rate.
    void setCaretColor(const QColor& color);
    QColor caretColor() const { return caretColor_; }
    // Whether the caret is drawn right now (focus, and the blink is on).
    bool caretShown() const;

    // The text whole, as the view holds it (a view that keeps its own text
    // rather than a document's gives that).
    QString toPlainText() const;
    // A document's text with its line breaks as line feeds and every other
    // character as typed (no-break spaces and line separators stay).
    static QString documentText(const QTextDocument& document);
    // Whether there is any text.
    bool hasText() const;
    // The text of a view that draws its own text instead of a document's
    // (which then stays empty); none for a document-based view.
    virtual const QString* heldText() const { return nullptr; }
    // The lines the ruler counts, and those it numbers between two heights
    // of the viewport.
    virtual qsizetype rulerLineCount() const;
    virtual std::vector<RulerLine> rulerLines(qreal top, qreal bottom) const;
    // A view that holds its own text takes a whole-text replacement (a
    // dropped or opened file) and runs the Edit menu's commands itself; a
    // document-based view leaves them to the text edit.
    virtual void replaceHeldText(const QString&) {}
    enum class EditCommand { undo, redo, cut, copy, paste, selectAll };
    virtual bool heldCommandEnabled(EditCommand) const { return false; }
    virtual void runHeldCommand(EditCommand) {}

    // Looks at a text before it goes into the document: a paste (the text
    // pasted) or a whole-text replacement. Returning true takes it over; the
    // document is left alone. Its owner switches to another view for texts
    // a document cannot hold cheaply.
    using TextFilter = std::function<bool(const QString& text, bool whole)>;
    void setTextFilter(TextFilter filter) { textFilter_ = std::move(filter); }
    // Puts a pasted text in at the selection, exactly as it is, through the
    // filter.
    void pasteText(const QString& text);

    // Whether an input method is composing text right now.
    bool isComposing() const { return composing_; }

    // A dashed frame over the text while a file is dragged over it.
    bool dropHighlighted() const { return dropHighlighted_; }
    void setDropHighlighted(bool highlighted);

    // The marks over the text come from two owners: the editor's error mark
    // and the find bar's highlights (drawn over the error mark). Each sets
    // its own; neither removes the other's.
    void setErrorSelections(const QList<QTextEdit::ExtraSelection>& selections);
    const QList<QTextEdit::ExtraSelection>& errorSelections() const { return errorSelections_; }

    // Searching the view (defined in EditorTextViewFind.cpp): the snapshot
    // is the document's text with one line feed per line break, made once
    // per change of the text: from the text the owner last handed in with
    // setFindSource (shared, no copy; CR LF ends become line feeds), else
    // read out of the document.
    void setFindSource(const QString& text);
    FindSnapshot findSnapshot() const override;
    std::uint64_t findGeneration() const override { return findGeneration_; }
    FindRange findSelection() const override;
    void selectFindRange(FindRange range) override;
    FindRange visibleFindRange() const override;
    void setFindHighlights(const QList<FindRange>& matches, FindRange current) override;
    QWidget* findFocusWidget() override { return this; }
    void setFindListener(EditorFindListener* listener) override;
    // The find highlights drawn now, the current match last.
    const QList<QTextEdit::ExtraSelection>& findSelections() const { return findSelections_; }

signals:
    // An input method finished (or abandoned) its composition.
    void compositionEnded();
    // A progressive fill put the last of its text in the document.
    void fillFinished();

protected:
    // The context menu and file drops (defined in EditorTextViewMenu.cpp).
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    // Pastes, drops and copies carry the text alone, exactly as it is.
    bool canInsertFromMimeData(const QMimeData* source) const override;
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    // Tab types a tab; Ctrl+Tab and Ctrl+Shift+Tab move the focus to the
    // next and the previous control, as in Qt's text editors. True when the
    // key was one of them and the focus moved on.
    bool movesFocusOn(QKeyEvent* event);

    // The context menu's standard part.
    virtual QMenu* makeContextMenu(QPoint position);
    // The first local file among dragged URLs; empty when there is none.
    static QString draggedFile(const QMimeData* data);
    // The wrap state changed.
    virtual void wrapChanged() {}
    // Takes a line-break style found elsewhere (off the GUI thread).
    void setUsesCRLF(bool crlf) { crlf_ = crlf; }

private:
    void applyTabStops();
    void checkLongLines(int position, int added);
    // Breaks anywhere while the text has a line longer than longLineUnits.
    void adoptWrapping(const QString& text);
    // The ruler reads the visible blocks' geometry.
    friend class LineNumberRuler;

    // `pasteCaret` set: a paste that replaced the text; it stays one
    // undoable edit however many slices it fills in, and the caret goes
    // there once the text is in.
    void replaceAll(const QString& text, bool progressive, std::optional<qsizetype> pasteCaret = std::nullopt);
    // A paste of more than one slice goes in as a progressive fill of the
    // text it makes: a megabyte pasted takes the document most of a second
    // to take in, which the GUI thread must not spend in one piece.
    bool pasteProgressively(const QString& pasted);
    void fillNextSlice();
    void endFill();
    void restoreAfterFill();
    void documentEdited(int position, int removed, int added);
    // The line break a block starts with.
    QString breakBefore(const QTextBlock& block) const;
    // Notes whether the blocks an edit made hold breaks of their own.
    void noteBreaks(int position, int added);
    void placeLoadingIndicator();
    void applyMarks();
    void followFindChanges();

    TextFilter textFilter_;
    QString exportTitle_;
    SyntaxLanguage language_ = SyntaxLanguage::plain;
    std::optional<Tool> tool_;
    bool isPrimaryOutput_ = false;
    QString paneKey_;
    bool dropHighlighted_ = false;
    bool wrapsLines_ = true;
    bool wrapConfigured_ = false;
    bool composing_ = false;
    bool wrapsAnywhere_ = false;
    bool crlf_ = false;
    // Some block may hold a line break other than the style: the text is
    // then read block by block.
    bool oddBreaks_ = false;
    QColor caretColor_;
    QTimer* caretTimer_ = nullptr;
    bool caretOn_ = true;
    LineNumberRuler* ruler_ = nullptr;
    EditorMenuTarget* menuTarget_ = nullptr;

    // The progressive fill: its whole text, how far it is in, the document
    // it fills and what it switched off.
    bool filling_ = false;
    QString fillText_;
    qsizetype fillNext_ = 0;
    // What the last slice spent after its pieces went in (the document's
    // observers), kept off the next slice's budget.
    qint64 fillSettleNs_ = 0;
    qsizetype fillLines_ = 0;
    // The line breaks of the whole filling text, scanned on a thread of its
    // own while the first slices go in: a pass over tens of megabytes takes
    // tens of milliseconds. Until it is taken, the line-break style and the
    // line count are the first slice's.
    struct PendingScan;
    std::unique_ptr<PendingScan> fillScan_;
    void takeFillScan();
    QTextDocument* fillDocument_ = nullptr;
    bool fillUndoWasOn_ = false;
    // A paste's fill: its slices join the first one's undo step.
    bool fillJoinsUndo_ = false;
    std::optional<qsizetype> fillCaret_;
    Qt::TextInteractionFlags fillFlags_;
    QTimer* fillTimer_ = nullptr;
    // An edit from outside ended the fill; editing and undo come back from
    // the event loop (the fill's text length counts until then).
    bool fillEnding_ = false;
    qsizetype fillEndingLength_ = 0;
    QWidget* loadingIndicator_ = nullptr;
    // Set while the view itself writes the document.
    bool writing_ = false;
    // The text of the last whole-text replacement, while the document still
    // holds exactly it.
    QString exactText_;
    bool exactValid_ = false;
    // The document's text as plainText() gives it (line feeds only), kept in
    // step with each small edit, so reading the text after a keystroke costs
    // the keystroke rather than a copy of the whole document.
    void followEdit(int position, int removed, int added);
    void seedMirror(const QString& text);
    mutable QString mirror_;
    mutable const QTextDocument* mirrorDocument_ = nullptr;
    // The mirror's UTF-8 size, once someone asked for it.
    mutable std::optional<std::size_t> mirrorUtf8_;

    // The two sets of marks, and what the find bar is told about.
    QList<QTextEdit::ExtraSelection> errorSelections_;
    QList<QTextEdit::ExtraSelection> findSelections_;
    EditorFindListener* findListener_ = nullptr;
    bool followingFind_ = false;
    std::uint64_t findGeneration_ = 1;
    mutable FindSnapshot findSnapshot_;
    mutable bool findSnapshotValid_ = false;
    // The text the document holds, as its owner knows it, until the next
    // change.
    QString findSource_;
    bool findSourceValid_ = false;
};

}  // namespace tinkerdesk
