#pragma once
// The input editor's view for texts holding a line too long to lay out. A
// text document lays each line out whole before it can draw any of it: a
// line of a hundred thousand units costs tens of milliseconds, a minified
// file of ten megabytes seconds, on every change. This view keeps the text
// as a string beside the offsets its lines start at, kept in step with each
// edit, and draws only the part of each visible line that is in view, in
// cells of the editor font's digit advance (the editor fonts are
// monospaced). It never wraps: past longLineLimit a line scrolls sideways.
//
// It edits as a plain text editor does: caret and selection by mouse and
// keys, typing, Backspace and Delete, Cut, Copy, Paste, Select All, Undo and
// Redo, Home and End, the find bar. Positions are UTF-16 units of the text
// as given: a carriage return before a line feed stays in the text, and the
// caret steps over the pair as one line break. No input-method preedit is
// shown; a committed composition is typed.
//
// CodeEditor switches to it while its text has a line longer than
// longLineLimit or is longer than CodeEditor::largeTextLimit, and back when
// neither holds any more.

#include <QClipboard>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "Tinkerdesk/Editor/IndexedTextView.h"
#include "TinkerdeskKit/Transforms/SourceError.h"

namespace tinkerdesk {

// Where the lines of a text start, kept in step with edits.
class LineStartIndex {
public:
    LineStartIndex() = default;
    explicit LineStartIndex(QStringView text) { reset(text); }

    void reset(QStringView text);
    // The text's range [from, from + removed) was replaced by `inserted`.
    void replace(qsizetype from, qsizetype removed, QStringView inserted);
    // The same, with the inserted text's line starts (feedsOf) found apart.
    void replace(qsizetype from, qsizetype removed, qsizetype insertedSize, const std::vector<qsizetype>& feeds);
    // Where the lines after each line feed of a text start in it.
    static std::vector<qsizetype> feedsOf(QStringView text);

    qsizetype lineCount() const { return qsizetype(starts_.size()); }
    qsizetype lineStart(qsizetype line) const { return starts_[std::size_t(line)]; }
    // The end of the line in `text`: before its line feed, and before a
    // carriage return ahead of that.
    qsizetype lineEnd(QStringView text, qsizetype line) const;
    // The line holding the offset.
    qsizetype lineAt(qsizetype offset) const;
    // The length of the longest line (line breaks not counted).
    qsizetype longest(QStringView text) const;
    const std::vector<qsizetype>& starts() const { return starts_; }

private:
    std::vector<qsizetype> starts_{0};
};

// The text with its range [from, from + removed) replaced by `inserted`, as
// a new string; one of megabytes is copied in ranges on a few threads.
QString splicedText(QStringView text, qsizetype from, qsizetype removed, QStringView inserted);
// From this many units a text still shared is copied on threads, and a
// paste that arrives from another program is joined to the text it goes
// into off the GUI thread.
inline constexpr qsizetype splicedOnThreadsFrom = qsizetype(1) << 22;
// splicedText's result, made on a worker thread and handed to `then` on
// the GUI thread while `receiver` lives: joining a paste of tens of
// megabytes to a text is mostly the page faults of the new one, which the
// GUI thread would wait out (about 9 ms for 64 MB, as its share of eight).
// `then` is let go on the release thread: it may hold the texts too.
void splicedTextThen(QString text, qsizetype from, qsizetype removed, QString inserted, QObject* receiver,
                     std::function<void(QString)> then);

class LongLineTextView final : public IndexedTextView {
    Q_OBJECT

public:
    // A line longer than this many units is not given to a text document.
    // Measured on the JSON formatter's input: a line of 100,000 digits and
    // commas takes about 35 ms to lay out, so this length costs about
    // 10 ms, the most one change may spend on one line.
    static constexpr qsizetype longLineLimit = 32 * 1024;
    // Consecutive single-unit typing within this many units joins one undo
    // step.
    static constexpr qsizetype typingRunUnits = 64;
    // A text up to this many units is indexed at once. Of a longer one, the
    // lines starting in its first previewUnits are indexed at once (what
    // the first screen needs), the whole on a worker thread.
    static constexpr qsizetype syncIndexLimit = 256 * 1024;
    static constexpr qsizetype previewUnits = syncIndexLimit;

    explicit LongLineTextView(QWidget* parent = nullptr);
    ~LongLineTextView() override;

    // Whether any line of the text is longer than longLineLimit.
    static bool hasLongLine(QStringView text);

    // Replaces the text from outside: no undo step, the caret at the start,
    // no change signal. The view takes the text's line-break style (of its
    // first previewUnits until the index is whole).
    void setText(const QString& text);
    const QString& text() const { return text_; }
    const LineStartIndex& index() const { return index_; }
    // The longest line's length; while indexing, of the lines indexed so far.
    qsizetype longestLine() const { return longest_; }
    // Whether the whole text's index is still being made. Until it comes,
    // only the lines starting in the first previewUnits are drawn; an edit,
    // or a move that needs lines beyond them, makes it at once.
    bool indexing() const { return previewEnd_ >= 0; }

    // The editing operations; each edit is one undo step (consecutive
    // typing joins one), announced by textChanged(). A read-only view
    // refuses every edit.
    void insertText(const QString& inserted);
    void deleteBackward();
    void deleteForward();
    void cut();
    void paste();
    void undo();
    void redo();
    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    // Replaces the range [from, to) (clamped to the text) as one undo step
    // of its own, never joined with typing; the caret ends after it.
    void replaceText(qsizetype from, qsizetype to, const QString& inserted) { replaceRange(from, to, inserted, false); }
    // The undo steps held now, and how many edits were recorded (a step
    // made or typing joined to one) since the view was made: together they
    // say which step Undo would take.
    qsizetype undoDepth() const { return qsizetype(undo_.size()); }
    // Whether Undo would bring back a large text removed by the last edit,
    // the one step kept until the next edit.
    bool holdsLargeRemoval() const { return !undo_.empty() && undo_.back().large; }
    std::uint64_t recordedSteps() const { return recordedSteps_; }
    // Moves the caret (keeping the anchor when extending).
    enum class Move { left, right, up, down, lineStart, lineEnd, textStart, textEnd, pageUp, pageDown };
    void move(Move where, bool extend);

    // Every row is a line: the view never wraps.
    qint64 rowCount() const override { return index_.lineCount(); }
    void ensureVisible(qsizetype offset) override;
    // The same once the index is whole, when the offset is past the part
    // indexed so far: the caret after a paste of megabytes is shown when
    // its line is known, rather than the whole index made at once. A move,
    // an edit or a newer text before then drops it.
    void revealOnceIndexed(qsizetype offset);

    // Colours of the visible part, and the error mark.
    void setStyling(SyntaxLanguage language, std::optional<SourceError> error);

    const QString* heldText() const override { return &text_; }
    qsizetype rulerLineCount() const override { return index_.lineCount(); }
    void replaceHeldText(const QString& text) override;
    bool heldCommandEnabled(EditCommand command) const override;
    void runHeldCommand(EditCommand command) override;

    // EditorFindTarget.
    FindSnapshot findSnapshot() const override { return {text_, findGeneration_}; }
    std::uint64_t findGeneration() const override { return findGeneration_; }

signals:
    // The index of a text given while indexing() is complete.
    void indexed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    QMenu* makeContextMenu(QPoint position) override;

    const QString& drawnText() const override { return text_; }
    Segment segmentOfRow(qint64 row) const override;
    qsizetype offsetInRow(qint64 row, qreal x) const override;
    std::pair<qsizetype, qsizetype> lineBoundsAt(qsizetype offset) const override;
    // A column of a long line is taken as its offset.
    bool exactTabs(const Segment& segment) const override {
        return segment.lineEnd - segment.lineStart <= measuredLineUnits;
    }
    void applyScrollRanges() override;

private:
    struct Edit {
        qsizetype from = 0;
        QString removed;
        QString inserted;
        qsizetype anchorBefore = 0;
        qsizetype positionBefore = 0;
        bool typing = false;
        // A removal of a large text, kept as the only step until the next
        // edit, which lets it go.
        bool large = false;
    };

    // A large paste joined to the text off the GUI thread, with its line
    // starts found there.
    struct JoinedPaste {
        QString text;
        std::vector<qsizetype> feeds;
    };
    void replaceRange(qsizetype from, qsizetype to, const QString& inserted, bool typing,
                      const JoinedPaste* joined = nullptr);
    // Puts a pasted text in at the selection: one that leaves a large text
    // is joined to it off the GUI thread, and goes in once joined, or, when
    // the text or the selection moved on meanwhile, where the selection is
    // then (joined there at once).
    void insertPasted(const QString& inserted);
    // The units the undo and redo steps hold, in bytes.
    std::size_t undoHistoryBytes() const;
    // Lets every undo and redo step go, off the GUI thread when large.
    void dropUndoHistory();
    // Inserts a clipboard's text at the caret, or at a point of the view.
    void pasteFrom(QClipboard::Mode mode, std::optional<QPoint> at);
    void apply(qsizetype from, qsizetype removed, const QString& inserted, const JoinedPaste* joined = nullptr);
    // The longest of the lines first to last.
    qsizetype longestOf(qsizetype first, qsizetype last) const;
    void textEdited();
    // Makes the whole index now, if it is still being made.
    void finishIndex();
    void adoptIndex(LineStartIndex index, qsizetype longest, bool crlf);
    // The end of a line as far as it is indexed.
    qsizetype indexedLineEnd(qsizetype line) const;
    qsizetype columnOf(qsizetype offset) const;

    QString text_;
    LineStartIndex index_;
    qsizetype longest_ = 0;
    // While indexing, where the indexed part of the text ends; else -1.
    qsizetype previewEnd_ = -1;
    // An offset past the indexed part to scroll to once the index is whole.
    std::optional<qsizetype> revealWhenIndexed_;
    std::uint64_t indexGeneration_ = 0;
    std::vector<Edit> undo_;
    std::vector<Edit> redo_;
    std::uint64_t recordedSteps_ = 0;
    std::uint64_t findGeneration_ = 1;
    bool joiningNow_ = false;
};

}  // namespace tinkerdesk
