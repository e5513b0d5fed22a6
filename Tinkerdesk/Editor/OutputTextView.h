#pragma once
// The read-only view of an output pane. A tool's result can be tens of
// megabytes, handed over anew after every keystroke; putting it into a text
// document costs time in proportion to the text (one block per line, a
// layout per visible line however long), so this view keeps the text as it
// was given and draws only the rows on screen. What it needs to find a row
// (where each line starts) is computed off the GUI thread for long texts;
// until it arrives the previous text stays on screen.
//
// Text is laid out in cells of the font's digit advance (the editor fonts are
// monospaced): a wrapping view puts at most a fixed number of UTF-16 units on
// each row, breaking after the last space that fits as the editors wrap
// words (a word longer than a row is cut where the row ends), so a line of
// any length wraps without laying it out; a tab advances to the next
// multiple of tabColumns within its row. A view that does not
// wrap scrolls sideways; on a line longer than longLineUnits only the part
// in view is looked at.
//
// Syntax colours: texts up to the highlighter's limit are tokenized whole on
// the styling pool; longer texts get each visible row tokenized as it is
// drawn (exact for the line-oriented languages, JSON and YAML).
//
// It is an EditorTextView (through IndexedTextView, which it shares with
// the long-line input view) so that the editor commands, the context menu
// and the file commands treat it as every other editor; its text document
// stays empty.

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "Tinkerdesk/Editor/IndexedTextView.h"
#include "TinkerdeskKit/Transforms/SourceError.h"

namespace tinkerdesk {

// Where the lines of a text start, for a view that draws only some of them.
struct OutputLineIndex {
    QString text;
    // starts[i]: the offset of line i (lines end at line feeds); never empty.
    std::vector<qsizetype> starts{0};
    // The length of the longest line, without its line break.
    qsizetype longest = 0;
    std::uint64_t generation = 0;

    static OutputLineIndex of(const QString& text, std::uint64_t generation);
    qsizetype lineCount() const { return qsizetype(starts.size()); }
    // The end of line i: before its line feed (and a carriage return before
    // that), or the end of the text.
    qsizetype lineEnd(qsizetype line) const;
    // The line holding the offset.
    qsizetype lineAt(qsizetype offset) const;
};

class OutputTextView : public IndexedTextView {
    Q_OBJECT

public:
    // Texts up to this many units are indexed at once; longer ones on a
    // worker thread.
    static constexpr qsizetype syncIndexLimit = 256 * 1024;
    // How many row maps of wrapped lines the views have made on the GUI
    // thread, rather than with a long text's index on its worker (tests).
    static int rowMapsMadeHere();
    // A non-wrapping line longer than this is drawn from the part in view.
    static constexpr qsizetype longLineUnits = measuredLineUnits;

    explicit OutputTextView(QWidget* parent = nullptr);
    ~OutputTextView() override;

    // Shows a new text: at once for a short one, else once its index is
    // made. Selections that still fit the new text and the scroll position
    // are kept.
    void setText(const QString& text);
    // Shows a new text in the colours given for it (tokens sorted by
    // location, not overlapping), in place of the highlighter's.
    void setText(const QString& text, std::vector<SyntaxToken> tokens);
    // The text last given (shown, or about to be).
    const QString& text() const { return text_; }
    // Whether the last text given waits for its index.
    bool publishing() const { return shown_->generation != generation_; }
    // The text on screen and its index.
    const OutputLineIndex& shown() const { return *shown_; }

    // Colours and the error mark.
    void setStyling(SyntaxLanguage language, std::optional<SourceError> error);
    // Whether tokens are being computed for the shown text.
    bool stylingPending() const { return tokensPending_; }
    const std::vector<SyntaxToken>& tokens() const { return tokens_; }

    // Rows of the current layout (wrapped rows counted), and the row an
    // offset is drawn on.
    qint64 rowCount() const override;
    qint64 rowOfOffset(qsizetype offset) const;
    // Scrolls so the offset's row is in view.
    void ensureVisible(qsizetype offset) override;

    const QString* heldText() const override { return &text_; }
    // The Edit menu: Copy and Select All; the rest never apply to an output.
    bool heldCommandEnabled(EditCommand command) const override;
    void runHeldCommand(EditCommand command) override;
    qsizetype rulerLineCount() const override { return shown_->lineCount(); }

    // EditorFindTarget.
    FindSnapshot findSnapshot() const override;
    std::uint64_t findGeneration() const override { return shown_->generation; }

signals:
    // A text reached the screen.
    void published();
    // The colours of the shown text are in.
    void styled();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    QMenu* makeContextMenu(QPoint position) override;

    const QString& drawnText() const override { return shown_->text; }
    Segment segmentOfRow(qint64 row) const override;
    qint64 rowStart(qsizetype line) const override;
    qsizetype offsetInRow(qint64 row, qreal x) const override;
    std::pair<qsizetype, qsizetype> lineBoundsAt(qsizetype offset) const override;
    const std::vector<SyntaxToken>* wholeTokens() const override { return tokensWhole_ ? &tokens_ : nullptr; }
    void applyScrollRanges() override;
    void relayout() override;

private:
    // The rows of the lines longer than a row at a width: the first row of
    // every line, and where each continuation row begins (in text order).
    struct WrapMap {
        qsizetype columns = 0;
        std::vector<qint64> rowStarts;
        std::vector<qsizetype> breaks;
    };
    static WrapMap wrapMapOf(const OutputLineIndex& index, qsizetype columns);
    // The widths the view may have once a text arrives: the room now, and
    // without the room of a vertical scroll bar that a long text brings;
    // each also as the line-number ruler leaves it once it has widened or
    // narrowed for the text's line count, which the indexing worker learns.
    struct ExpectedWidths {
        std::vector<qreal> rooms;
        qreal cellWidth = 1;
        bool ruler = false;
        int rulerThickness = 0;
        qreal rulerDigitAdvance = 0;

        // In columns, for a text of lineCount lines.
        std::vector<qsizetype> columns(qsizetype lineCount) const;
    };
    ExpectedWidths expectedWidths() const;
    void adopt(std::shared_ptr<const OutputLineIndex> index, std::vector<WrapMap> premade = {});
    void restyle();
    qsizetype wrapColumns() const;

    QString text_;
    std::uint64_t generation_ = 0;
    std::shared_ptr<const OutputLineIndex> shown_;

    std::vector<SyntaxToken> tokens_;
    // Tokens a caller gave with the text of that generation, until they are
    // moved to tokens_ (tokensGiven_), and back when tokens_ lets them go.
    std::vector<SyntaxToken> givenTokens_;
    std::uint64_t givenGeneration_ = 0;
    bool tokensGiven_ = false;
    bool tokensWhole_ = false;
    bool tokensPending_ = false;
    std::uint64_t styleGeneration_ = 0;

    // While wrapping lines longer than a row, the first row of every line,
    // and where each continuation row begins (in text order).
    qsizetype columns_ = 0;
    std::vector<qint64> rowStarts_;
    std::vector<qsizetype> breaks_;
    bool rowsMapped_ = false;
    // The width the rows are mapped for, of the text shown.
    qsizetype mappedColumns_ = 0;
    // Maps a long text's worker made with its index, at the widths the view
    // was expected to have: the layout at such a width takes its map
    // instead of walking the text on the GUI thread (a result of tens of
    // megabytes, in lines of many rows, takes a tenth of a second and more).
    std::vector<WrapMap> premadeMaps_;
};

}  // namespace tinkerdesk
