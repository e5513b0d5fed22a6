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
// longLineLimit, and back when none is left.

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "Tinkerdesk/Editor/EditorTextView.h"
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

class LongLineTextView final : public EditorTextView {
    Q_OBJECT

public:
    // A line longer than this many units is not given to a text document.
    // Measured on the JSON formatter's input: a line of 100,000 digits and
    // commas takes about 35 ms to lay out, so this length costs about
    // 10 ms, the most one change may spend on one line.
    static constexpr qsizetype longLineLimit = 32 * 1024;
    // Only this much of a long line around the part in view is looked at
    // when it is drawn; shorter lines are measured whole (tabs exact).
    static constexpr qsizetype measuredLineUnits = 4096;
    // Consecutive single-unit typing within this many units joins one undo
    // step.
    static constexpr qsizetype typingRunUnits = 64;

    explicit LongLineTextView(QWidget* parent = nullptr);
    ~LongLineTextView() override;

    // Whether any line of the text is longer than longLineLimit.
    static bool hasLongLine(QStringView text);

    // Replaces the text from outside: no undo step, the caret at the start,
    // no change signal.
    void setText(const QString& text);
    const QString& text() const { return text_; }
    const LineStartIndex& index() const { return index_; }
    // The longest line's length.
    qsizetype longestLine() const { return longest_; }

    // The selection as offsets (anchor may follow position).
    qsizetype anchor() const { return anchor_; }
    qsizetype position() const { return position_; }
    void setSelection(qsizetype anchor, qsizetype position);
    bool hasSelection() const { return anchor_ != position_; }
    QString selectedText() const;

    // The editing operations; each edit is one undo step (consecutive
    // typing joins one), announced by textChanged(). A read-only view
    // refuses every edit.
    void insertText(const QString& inserted);
    void deleteBackward();
    void deleteForward();
    void cut();
    void copy() const;
    void paste();
    void selectAll();
    void undo();
    void redo();
    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    // Moves the caret (keeping the anchor when extending).
    enum class Move { left, right, up, down, lineStart, lineEnd, textStart, textEnd, pageUp, pageDown };
    void move(Move where, bool extend);

    // The offset nearest to a point of the viewport, and scrolling so an
    // offset is in view.
    qsizetype offsetAt(QPoint point) const;
    void ensureVisible(qsizetype offset);

    // Colours of the visible part, and the error mark.
    void setStyling(SyntaxLanguage language, std::optional<SourceError> error);
    void setDark(bool dark);

    const QString* heldText() const override { return &text_; }
    qsizetype rulerLineCount() const override { return index_.lineCount(); }
    std::vector<RulerLine> rulerLines(qreal top, qreal bottom) const override;
    void replaceHeldText(const QString& text) override;
    bool heldCommandEnabled(EditCommand command) const override;
    void runHeldCommand(EditCommand command) override;

    // EditorFindTarget.
    FindSnapshot findSnapshot() const override { return {text_, findGeneration_}; }
    std::uint64_t findGeneration() const override { return findGeneration_; }
    FindRange findSelection() const override;
    void selectFindRange(FindRange range) override;
    FindRange visibleFindRange() const override;
    void setFindHighlights(const QList<FindRange>& matches, FindRange current) override;
    QWidget* findFocusWidget() override { return this; }
    void setFindListener(EditorFindListener* listener) override { findListener_ = listener; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QMenu* makeContextMenu(QPoint position) override;
    // The view never wraps; the switch only changes the base's scroll bars.
    void wrapChanged() override;

private:
    // The part of a line that is drawn: [start, end) within the line's
    // [lineStart, lineEnd), its first unit in column baseColumn.
    struct Segment {
        qsizetype line = 0;
        qsizetype lineStart = 0;
        qsizetype lineEnd = 0;
        qsizetype start = 0;
        qsizetype end = 0;
        qsizetype baseColumn = 0;
    };
    struct Edit {
        qsizetype from = 0;
        QString removed;
        QString inserted;
        qsizetype anchorBefore = 0;
        qsizetype positionBefore = 0;
        bool typing = false;
    };

    void replaceRange(qsizetype from, qsizetype to, const QString& inserted, bool typing);
    void apply(qsizetype from, qsizetype removed, const QString& inserted);
    void textEdited();
    void relayout();
    void applyScrollRanges();
    Segment segmentOf(qsizetype line) const;
    std::vector<qsizetype> cellsOf(const Segment& segment) const;
    qreal columnX(qsizetype column) const;
    qsizetype offsetInLine(qsizetype line, qreal x) const;
    qsizetype columnOf(qsizetype offset) const;
    void moveTo(qsizetype offset, bool extend);
    void viewChanged();
    // Tells the Edit menu when there comes to be a selection, or none.
    void selectionMoved();
    qsizetype previousBoundary(qsizetype offset) const;
    qsizetype nextBoundary(qsizetype offset) const;

    QString text_;
    LineStartIndex index_;
    qsizetype longest_ = 0;
    qsizetype anchor_ = 0;
    qsizetype position_ = 0;
    qreal goalX_ = -1;
    bool selecting_ = false;
    bool announcedSelection_ = false;
    std::vector<Edit> undo_;
    std::vector<Edit> redo_;

    SyntaxLanguage styledLanguage_ = SyntaxLanguage::plain;
    std::optional<SourceError> error_;
    bool dark_ = false;

    QList<FindRange> findMatches_;
    FindRange findCurrent_;
    EditorFindListener* findListener_ = nullptr;
    std::uint64_t findGeneration_ = 1;

    qreal cellWidth_ = 8;
    qreal lineHeight_ = 16;
    qreal ascent_ = 12;
    bool applyingRanges_ = false;
};

}  // namespace tinkerdesk
