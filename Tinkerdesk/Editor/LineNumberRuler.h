#pragma once
// The strip at the left of a code editor's text that numbers its logical
// lines (a line ends at a line feed; wrapped continuation lines get no
// number), sized to its widest number, with a red dot beside the error line.

#include <QFont>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <optional>
#include <vector>

namespace tinkerdesk {

class EditorTextView;

class LineNumberRuler final : public QWidget {
    Q_OBJECT

public:
    static constexpr int initialThickness = 30;
    static constexpr int minimumDigits = 2;
    // Room around the numbers: 16 in all, 7 of it right of them.
    static constexpr int padding = 16;
    static constexpr int rightMargin = 7;
    static constexpr int dotSize = 6;
    static constexpr int dotX = 3;

    // A child of the text view, placed by it in its left viewport margin.
    explicit LineNumberRuler(EditorTextView* textView);

    EditorTextView* textView() const;

    // Whether the line count (and so the width) is known for the current
    // text; cleared on every character edit and by the owner on font change.
    bool startsValid() const { return startsValid_; }
    void setStartsValid(bool valid) { startsValid_ = valid; }

    // 1-based line to mark, or none.
    std::optional<int> errorLine() const { return errorLine_; }
    // Redraws only when the value changed.
    void setErrorLine(std::optional<int> line);

    int thickness() const { return thickness_; }
    // The width the current line count wants: ⌈digits × width of "8" + 16⌉,
    // at least two digits.
    int wantedThickness() const;
    // The same for a line count and the width of "8" in the number font;
    // pure, so a worker foresees the width of a text it indexes.
    static int thicknessOf(qsizetype lineCount, qreal digitAdvance);
    qreal digitAdvance() const;
    // Reads the line count again when it is stale; a new width is applied
    // afterwards from the event loop, never while painting.
    void refreshLineStarts();
    // The font of the numbers: two points under the text's, at least 9.
    QFont numberFont() const;

    // The lines numbered in the last paint (first visible to last), for
    // tests that check what was drawn.
    const std::vector<int>& paintedNumbers() const { return paintedNumbers_; }
    // Where the error dot was drawn in the last paint (none: not drawn).
    std::optional<QRect> paintedDot() const { return paintedDot_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyThickness(int thickness);

    QPointer<EditorTextView> textView_;
    int lineCount_ = 1;
    bool startsValid_ = false;
    std::optional<int> errorLine_;
    int thickness_ = initialThickness;
    bool thicknessQueued_ = false;
    std::vector<int> paintedNumbers_;
    std::optional<QRect> paintedDot_;
};

}  // namespace tinkerdesk
