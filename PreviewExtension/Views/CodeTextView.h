#pragma once
// The preview's main code area: the application's read-only output view fed
// the builder's colour runs (only the rows on screen are drawn, lines of any
// length scroll sideways), with the editors' find bar over it (Ctrl+F).
// CodeBlock is the small boxed code the token summary shows.

#include <QLabel>
#include <QWidget>

#include "PreviewExtension/Views/HighlightedCode.h"
#include "Tinkerdesk/Editor/OutputTextView.h"

namespace tinkerdesk {

class EditorFindBar;

// The output view drawing runs in the preview's colours.
class CodeRunsView final : public OutputTextView {
    Q_OBJECT

public:
    explicit CodeRunsView(QWidget* parent = nullptr);

    // Resolved in the view's appearance at every paint.
    QColor tokenColour(SyntaxKind kind) const override;

protected:
    void changeEvent(QEvent* event) override;
};

class CodeTextView final : public QWidget {
    Q_OBJECT

public:
    // The code's runs are handed to the view.
    CodeTextView(HighlightedCode code, const QString& accessibilityLabel, QWidget* parent = nullptr);

    CodeRunsView* textView() const { return view_; }
    EditorFindBar* findBar() const { return findBar_; }

private:
    CodeRunsView* view_ = nullptr;
    EditorFindBar* findBar_ = nullptr;
};

class CodeBlock final : public QLabel {
    Q_OBJECT

public:
    // The longest text a block lays out whole. A label lays out every
    // character before it first draws, which for a token of megabytes holds
    // the window for seconds; a longer text goes to a scrolling code view.
    static constexpr qsizetype longestText = 100'000;

    CodeBlock(HighlightedCode code, const QString& label, QWidget* parent = nullptr);

    const HighlightedCode& code() const { return code_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The text as rich text in the colours of the current appearance.
    void recolour();

    HighlightedCode code_;
    bool recolouring_ = false;
};

}  // namespace tinkerdesk
