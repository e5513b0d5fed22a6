#pragma once
// The rows of the diff screen's result: a model over the result's unified
// lines or side-by-side rows, and the delegates that draw them (the current
// change's bar, the line numbers, the marker, the tinted text with its
// changed parts, the no-newline tag). A delegate cannot select inside a row,
// so rows are selected and copied whole.

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>

#include <memory>
#include <utility>
#include <vector>

#include "Tinkerdesk/Diff/DiffShownLines.h"
#include "Tinkerdesk/Diff/DiffState.h"

class QTextLayout;

namespace tinkerdesk {

class DiffRowModel final : public QAbstractListModel {
    Q_OBJECT

public:
    explicit DiffRowModel(DiffLayout layout, QObject* parent = nullptr);

    DiffLayout layout() const { return layout_; }
    // The result is shared with the screen's state copy, never copied per row.
    void setResult(std::shared_ptr<const DiffResult> result);
    const DiffResult* result() const { return result_.get(); }
    // The selected change's hunk, or none; repaints the rows.
    void setCurrentHunk(std::optional<DiffHunk> hunk);
    bool isCurrent(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The unified line of a row, or the old and new lines of a side-by-side row.
    const DiffLine* line(int row) const;
    const DiffLine* side(int row, bool old) const;
    // The widest unified line, in UTF-16 units (the rows are mono).
    qsizetype widestLine() const { return widest_; }

private:
    DiffLayout layout_;
    std::shared_ptr<const DiffResult> result_;
    std::optional<DiffHunk> current_;
    qsizetype widest_ = 0;
};

class DiffRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int barWidth = 2;
    static constexpr int numberWidth = 40;
    static constexpr int spacing = 8;
    static constexpr int trailingPadding = 8;
    static constexpr int verticalPadding = 2;

    explicit DiffRowDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Where a cell's text starts from its left edge: the numbers and marker.
    static int textOffset(bool unified);
    // The widths of a side-by-side row's old and new cells.
    static std::pair<int, int> cellWidths(int rowWidth);
    // The width a side-by-side cell this wide leaves its wrapped text.
    static int cellTextWidth(int cellWidth);
    // The height of a side-by-side row this wide, its cells' texts wrapped
    // at word boundaries exactly as they are painted.
    int wrappedHeight(const DiffRowModel& model, int row, int rowWidth) const;
    // Forgets the cached heights (a new width).
    void clearHeights() {
        heightsWidth_ = -1;
        heights_.clear();
    }
    // Forgets the heights and the long lines made for the last result, and
    // takes those made ahead on the pool for the result about to be shown:
    // they are drawn from these instead of being made at the first paint.
    void setPrepared(const DiffResult* result, DiffShownLines prepared);
    // How a side-by-side row's texts wrap at a row width.
    DiffWrapCells wrapCells(int rowWidth) const;
    const QFont& font() const { return mono_; }
    // How many long lines this delegate made or wrapped itself, on the GUI
    // thread, instead of finding them made ahead (tests).
    int linesMade() const { return linesMade_; }

private:
    struct KeptLine {
        const DiffResult* result = nullptr;
        std::shared_ptr<DiffShownLine> shown;
    };
    // Large lines are kept, since making their text, checking it and
    // finding its rows read the whole line at every paint.
    std::shared_ptr<DiffShownLine> shownLine(const DiffResult& result, const DiffLine& line, bool old,
                                             bool unified) const;

    // Whole cells of the monospaced font in a text this wide.
    qsizetype perLine(int width) const;
    void paintCell(QPainter* painter, const QRect& rect, const DiffResult& result, const DiffLine* line, bool old,
                   bool unified, const QWidget* widget) const;
    // A cell's line numbers and change marker from its top left; returns
    // where its text starts.
    int paintGutter(QPainter* painter, QPoint origin, const DiffLine& line, bool old, bool unified,
                    const QColor& tertiary, const QColor& secondary) const;
    // How a cell's text wraps at a width: where each row starts (none for a
    // text on one row) and, for other text than ASCII of a long line, the
    // layout that measured them.
    struct CellRows {
        const std::vector<qsizetype>& starts;
        const DiffShownLine::LaidOut* laid;
        int width;
    };
    CellRows cellRows(DiffShownLine& kept, int textWidth, bool unified) const;
    qreal rowTop(const CellRows& rows, std::size_t row) const;
    // The part of a cell's text a paint can reach: its rows [firstRow,
    // endRow), its characters [from, to), and how far right the first sits.
    struct CellReach {
        std::size_t firstRow = 0;
        std::size_t endRow = 0;
        qsizetype from = 0;
        qsizetype to = 0;
        qreal startX = 0;
    };
    CellReach reachedPart(const QPainter* painter, const QWidget* widget, DiffShownLine& kept, const CellRows& rows,
                          QPoint origin, bool unified) const;
    // Lays out and draws the reached part of the text from its top left, its
    // changed segments tinted; returns the right end of its last row and the
    // bottom of the rows, where the no-newline tag goes.
    QPointF paintText(QPainter* painter, const DiffLine& line, DiffShownLine& kept, const CellRows& rows,
                      const CellReach& reach, QPoint origin, bool unified, bool dark) const;

    // A long line's rows, laid out rows or columns at a width, counted in
    // linesMade() when made here.
    const std::vector<qsizetype>& rowStarts(DiffShownLine& shown, qsizetype cells) const;
    const DiffShownLine::LaidOut& laidOut(DiffShownLine& shown, int width) const;
    const DiffShownLine::Columns& columns(DiffShownLine& shown) const;
    // The height of a line's text laid out in `width` pixels as a cell lays it out.
    int wrappedTextHeight(DiffShownLine& shown, int width) const;

    QFont mono_;
    QFont small_;
    int lineHeight_;
    int charWidth_;
    qreal exactCharWidth_;
    mutable int heightsWidth_ = -1;
    mutable std::vector<int> heights_;
    mutable std::vector<KeptLine> shownLines_;
    const DiffResult* preparedFor_ = nullptr;
    DiffShownLines prepared_;
    mutable int linesMade_ = 0;
};

// A result list: uniform rows that scroll sideways in the unified layout,
// wrapped rows of cached heights side by side.
class DiffRowsView final : public QListView {
    Q_OBJECT

public:
    explicit DiffRowsView(DiffLayout layout, QWidget* parent = nullptr);

    DiffRowModel* rowModel() const { return model_; }
    DiffRowDelegate* rowDelegate() const { return delegate_; }
    // With the long lines made for it ahead, if any.
    void setResult(std::shared_ptr<const DiffResult> result, DiffShownLines prepared = {});
    // The cells per row the side-by-side rows wrap at when the view is this
    // wide, without and with the vertical scroll bar, which a long line brings.
    DiffWrapping wrapWidths(int width) const;
    // Puts the row at the top, at once.
    void scrollToRow(int row);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    DiffRowModel* model_;
    DiffRowDelegate* delegate_;
};

}  // namespace tinkerdesk
