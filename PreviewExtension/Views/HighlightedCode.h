#pragma once
// The previewer's highlighted code: a text and the colour runs its tokens
// leave. Runs carry their kind, not a colour: the colour is resolved when a
// row is drawn, so a change of appearance recolours the same text without
// building it again.

#include <QColor>
#include <QString>

#include <vector>

#include "TinkerdeskKit/Preview/QuickLookPreview.h"
#include "TinkerdeskKit/Text/SyntaxHighlighter.h"

class QWidget;

namespace tinkerdesk {

struct HighlightedCode {
    QString text;
    // Sorted by location, never overlapping, positions in UTF-16 units.
    std::vector<SyntaxToken> runs;
};

// The text with its tokens applied in list order: a token that starts before
// the text, is empty or reaches past its end is skipped, and where tokens
// overlap the later one wins. Safe to run on any thread.
HighlightedCode highlightedCode(QString text, const std::vector<SyntaxToken>& tokens);
// The same taking the tokens, whose memory the runs reuse when they are in
// order and apart (as a highlighter gives them).
HighlightedCode highlightedCode(QString text, std::vector<SyntaxToken>&& tokens);
// The same for a builder's code (UTF-8 text, tokens over its UTF-16 form).
HighlightedCode highlightedCode(const QuickLookCode& code);
// The same leaving the code's text and tokens empty, each freed once used.
HighlightedCode highlightedCode(QuickLookCode&& code);

// The palette's colour of a kind for a light or dark appearance, else the
// label colour.
QColor syntaxColor(SyntaxKind kind, bool dark);
// The colour a run of the kind is drawn in within the widget's appearance:
// comments in the secondary label colour, punctuation in the tertiary one,
// every other kind as syntaxColor says.
QColor codeColor(SyntaxKind kind, const QWidget* context);

}  // namespace tinkerdesk
