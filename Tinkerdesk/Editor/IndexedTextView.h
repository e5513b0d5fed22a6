#pragma once
// What the views that draw a text of their own from a line-start index have
// in common: the read-only output view and the long-line input view. Both
// keep the text beside the offsets its lines start at, lay it out in cells
// of the font's digit advance (the editor fonts are monospaced) and draw only
// the rows on screen; their text documents stay empty.
//
// This class holds the selection, the mouse, the find target, the painting
// of a row (error mark, find matches, selection, syntax colours, caret), the
// line numbers and the scroll-bar plumbing. A view says how its rows map to
// the text: which part of which line a row draws (segmentOfRow), the offset
// under a point of a row (offsetInRow), and the scroll ranges.

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "Tinkerdesk/Editor/EditorFindTarget.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "TinkerdeskKit/Transforms/SourceError.h"

class QPainter;
class QThreadPool;

namespace tinkerdesk {

class IndexedTextView : public EditorTextView {
    Q_OBJECT

public:
    // A line longer than this is drawn from the part in view (and a little
    // around it); shorter lines are measured whole, tabs exact.
    static constexpr qsizetype measuredLineUnits = 4096;

    explicit IndexedTextView(QWidget* parent = nullptr);
    ~IndexedTextView() override;

    // The selection as offsets into the drawn text (anchor may follow
    // position).
    qsizetype anchor() const { return anchor_; }
    qsizetype position() const { return position_; }
    bool hasSelection() const { return anchor_ != position_; }
    void setSelection(qsizetype anchor, qsizetype position);
    QString selectedText() const;
    void selectAll();
    void copy() const;

    // Rows of the current layout (wrapped rows counted).
    virtual qint64 rowCount() const = 0;
    // The offset nearest to a point of the viewport.
    qsizetype offsetAt(QPoint point) const;

    void setDark(bool dark);

    std::vector<RulerLine> rulerLines(qreal top, qreal bottom) const override;

    // EditorFindTarget.
    FindRange findSelection() const override;
    void selectFindRange(FindRange range) override;
    FindRange visibleFindRange() const override;
    void setFindHighlights(const QList<FindRange>& matches, FindRange current) override;
    QWidget* findFocusWidget() override { return this; }
    void setFindListener(EditorFindListener* listener) override { findListener_ = listener; }

    // Scrolls so the offset is in view.
    virtual void ensureVisible(qsizetype offset) = 0;

protected:
    // The part of a line a row draws: [start, end) within the line's
    // [lineStart, lineEnd), its first unit in column baseColumn.
    struct Segment {
        qsizetype line = 0;
        qsizetype lineStart = 0;
        qsizetype lineEnd = 0;
        qsizetype start = 0;
        qsizetype end = 0;
        qsizetype baseColumn = 0;
    };

    // The indexes of long texts are made here: a pool of its own, so a
    // styling pass in flight never delays a text reaching the screen.
    static QThreadPool& indexPool();

    static std::u16string_view unitsOf(QStringView text) {
        return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
    }

    // The text that is drawn and that offsets point into.
    virtual const QString& drawnText() const = 0;
    // The segment a row draws (rows out of range are clamped).
    virtual Segment segmentOfRow(qint64 row) const = 0;
    // The first row of a line.
    virtual qint64 rowStart(qsizetype line) const { return line; }
    // The offset nearest to x on a row.
    virtual qsizetype offsetInRow(qint64 row, qreal x) const = 0;
    // The line holding the offset, as [start, end) without its line break.
    virtual std::pair<qsizetype, qsizetype> lineBoundsAt(qsizetype offset) const = 0;
    // Whether tabs of the segment's line advance to tab stops; else every
    // unit takes one cell.
    virtual bool exactTabs(const Segment&) const { return true; }
    // Tokens of the whole drawn text, when there are any; else each row is
    // tokenized as it is drawn.
    virtual const std::vector<SyntaxToken>* wholeTokens() const { return nullptr; }
    // The colour a token of the kind is drawn in, asked at paint.
    virtual QColor tokenColour(SyntaxKind kind) const;
    virtual void applyScrollRanges() = 0;
    // Measures the cells and applies the scroll ranges.
    virtual void relayout();
    // Draws marks behind the text of one row, which shows the units [from,
    // to) of the drawn text; rectOf gives the rectangle of a range of units
    // (clipped to the row). Called for the rows being painted only.
    virtual void paintRowMarks(QPainter& /*painter*/, qsizetype /*from*/, qsizetype /*to*/,
                               const std::function<QRectF(qsizetype, qsizetype)>& /*rectOf*/) {}

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wrapChanged() override;

    // Takes the font's cell size.
    void measureCells();
    // Sets the scroll ranges for content of the given size.
    void setContentSize(qreal height, qreal width);
    // Scrolls vertically so the row is in view, and sideways so x (in
    // content coordinates) is.
    void revealRow(qint64 row);
    void revealX(qreal x);
    // Narrows the segment of a long line to the part in view and a little
    // around it, its first unit in the column of its offset in the line.
    void sliceInView(Segment& segment) const;
    // The column of each unit of the segment, and of its end.
    std::vector<qsizetype> cellsOf(const Segment& segment) const;
    qreal columnX(qsizetype column) const;
    // The caret's neighbours: a line break of two units, and a character of
    // two, go as one.
    qsizetype previousBoundary(qsizetype offset) const;
    qsizetype nextBoundary(qsizetype offset) const;
    void moveTo(qsizetype offset, bool extend);
    // Repaints, and tells the ruler and the find bar the view moved.
    void viewChanged();
    // Announces through copyAvailable when the selection becomes empty or
    // not, as a text edit does, so that the Edit menu follows it.
    void selectionMoved();
    // Forgets the find matches (the text changed).
    void clearFindMarks();

    qsizetype anchor_ = 0;
    qsizetype position_ = 0;
    qreal goalX_ = -1;
    bool selecting_ = false;

    SyntaxLanguage language_ = SyntaxLanguage::plain;
    std::optional<SourceError> error_;
    bool dark_ = false;

    QList<FindRange> findMatches_;
    FindRange findCurrent_;
    EditorFindListener* findListener_ = nullptr;

    qreal cellWidth_ = 8;
    qreal lineHeight_ = 16;
    qreal ascent_ = 12;

private:
    bool announcedSelection_ = false;
    bool applyingRanges_ = false;
};

}  // namespace tinkerdesk
