#pragma once
// Puts a table of syntax tokens on a text document, block by block, as
// layout formats (the text itself is never touched, so the undo history and
// the line index stay as they are). A new table colours the visible blocks at
// once and the rest in short slices from the event loop, so a document of
// megabytes never holds the GUI thread; an edit shifts the table so colours
// stay on their text until the next table arrives.

#include <QObject>
#include <QPointer>
#include <QTextCharFormat>

#include <cstdint>
#include <vector>

#include "TinkerdeskKit/Text/SyntaxHighlighter.h"

class QPlainTextEdit;
class QTextBlock;
class QTextDocument;
class QTimer;

namespace tinkerdesk {

class EditorHighlighter final : public QObject {
    Q_OBJECT

public:
    // Blocks coloured per slice at most, and the time a slice may take.
    static constexpr int sliceBlocks = 400;
    static constexpr qint64 sliceBudgetNs = 4'000'000;
    // An edit touching more blocks than this recolours lazily, like a new table.
    static constexpr int eagerEditBlocks = 64;
    // Lines longer than this stay uncoloured: every format range on a line
    // is a piece its layout shapes separately, and a minified document's
    // one line would carry hundreds of thousands of them.
    static constexpr int longestColouredBlock = 20000;

    explicit EditorHighlighter(QPlainTextEdit* view);
    ~EditorHighlighter() override;

    // Replaces the table (sorted by location). An empty table clears earlier
    // colours; when nothing was coloured it costs nothing.
    void setTokens(std::vector<SyntaxToken> tokens);
    const std::vector<SyntaxToken>& tokens() const { return tokens_; }
    // Whether any block may still carry colours.
    bool hasColours() const { return coloured_; }
    // Whether blocks wait for their colours.
    bool slicing() const;
    // Colours every waiting block now (tests, benchmarks).
    void finish();

    // The foreground of the text in the palette of the view's appearance.
    void setColours(const QColor& text, bool dark);

signals:
    // Every block carries the current table's colours.
    void finished();

private:
    void contentsChanged(int position, int removed, int added);
    void paintBlock(QTextBlock& block);
    void paintVisible();
    void startSlices(int fromBlock);
    void runSlice();

    QPointer<QPlainTextEdit> view_;
    QTextDocument* document_ = nullptr;
    std::vector<SyntaxToken> tokens_;
    int version_ = 0;
    bool coloured_ = false;
    bool dark_ = false;
    QColor textColour_;
    QTimer* sliceTimer_ = nullptr;
    int sliceNext_ = 0;
};

}  // namespace tinkerdesk
