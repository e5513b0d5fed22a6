#pragma once
// The CSV pack's read-only grid: a "#" column of row numbers (or the row
// labels a screen gives, such as source line numbers) and one column per
// header name, sized from the first 200 rows. The model holds the shared
// table itself, so a million rows cost no memory of the grid's own.
//
// The screen drives the grid with a plain value on every redraw. Columns are
// rebuilt only when the header changes (user widths stay otherwise); rows
// reload when the table object changes (a recomputed equal table counts as
// new: comparing a million rows on every redraw would cost more than the
// reload); a new selectedRow is applied only together with a new
// scrollRequest. Selections the grid makes itself are never reported back.
//
// The views keep a record per row (the vertical header's sections), and
// making a million of them takes several milliseconds. So a large table's
// rows are handed to the views in batches, one per turn of the event loop,
// the first page at once; a reload under the same header reuses the rows the
// views already have and adds or removes only the difference.

#include <QAbstractTableModel>
#include <QBasicTimer>
#include <QStyledItemDelegate>
#include <QTableView>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TinkerdeskKit/CSVPack/CSVPackTable.h"

class QAction;
class QMenu;

namespace tinkerdesk {

using CSVPackRowLabels = std::shared_ptr<const std::vector<std::int64_t>>;

namespace CSVPackGrid {

inline constexpr int numberColumnWidth = 44;  // before the first reload
inline constexpr int rowHeight = 20;
inline constexpr int widthSampleRows = 200;
// A table of at most this many columns has them all sized at once; a wider
// one has the columns sized as they come into view, since each section
// resize costs the header time in proportion to its sections.
inline constexpr std::size_t eagerlySizedColumns = 256;
// Rows announced to the views with a new table (many pages, in a fraction
// of a millisecond), then per turn of the event loop (about a millisecond of
// the header's bookkeeping).
inline constexpr int firstRowBatch = 16'384;
inline constexpr int rowBatch = 131'072;
// The same for columns: the header keeps a record per section, and a pasted
// one-line text reads as hundreds of thousands of columns. Fewer a turn than
// rows: the header's growth by 131,072 sections held a turn 5 to 17 ms at a
// pasted 64 MB line, as its new pages were faulted in.
inline constexpr int firstColumnBatch = 16'384;
inline constexpr int columnBatch = 32'768;

// min(max(7 × n + 18, 60), 320), n the longer of the title and the column's
// longest cell among the first 200 rows, each counted as at most 60
// characters.
int columnWidth(const std::string& title, const std::vector<CSVPackTable::Row>& rows, std::size_t column);
// max(7 × digits + 16, 36) for the largest label, else the row count.
int numberWidth(std::int64_t rowCount, const CSVPackRowLabels& labels);
// Line feeds (and CR LF pairs) as " ⏎ "; other text unchanged.
QString shownText(const std::string& value);
// The first 1,000 characters of a cell of 25 characters or more.
std::optional<QString> toolTip(const std::string& value);
// One CSV record of the row's own cells, without a line ending.
QString rowText(const std::vector<std::string>& header, const CSVPackTable::Row& row);
// How many times a grid's column header has measured its titles, in this
// process (on the GUI thread).
int headerMeasures();

}  // namespace CSVPackGrid

class CSVPackTableModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit CSVPackTableModel(QObject* parent = nullptr);

    // Replaces what the model shows: a reset when the header changed
    // (returns true), else a row reload under the same columns. Up to
    // firstRowBatch rows beyond those already shown come at once, the rest
    // rowBatch per turn of the event loop; a reset shows firstRows at once,
    // and the first firstColumnBatch columns, the rest columnBatch a turn.
    bool setTable(std::shared_ptr<const CSVPackTable> table, CSVPackRowLabels labels,
                  int firstRows = CSVPackGrid::firstRowBatch);

    const std::shared_ptr<const CSVPackTable>& table() const { return table_; }
    const CSVPackRowLabels& labels() const { return labels_; }
    // The table's rows, whether or not the views have all of them yet.
    int tableRowCount() const;
    bool allRowsShown() const { return shown_ == tableRowCount(); }
    // The table's columns (without the "#" one), whether or not the views
    // have all of them yet.
    int tableColumnCount() const;
    bool allColumnsShown() const { return shownColumns_ == tableColumnCount(); }
    // Shows at least the first count rows (at most the table's) now.
    void showRows(int count);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The raw cell of a data column, nothing for the "#" column or outside.
    std::optional<std::string> rawValue(int row, int column) const;
    QString rowText(int row) const;

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void scheduleMoreRows();
    void showColumns(int count);

    std::shared_ptr<const CSVPackTable> table_;
    CSVPackRowLabels labels_;
    int shown_ = 0;  // the rows the views know of, the first of the table's
    int shownColumns_ = 0;  // the same for the table's columns
    QBasicTimer more_;
};

class CSVPackTableView final : public QTableView {
    Q_OBJECT

public:
    struct Value {
        std::shared_ptr<const CSVPackTable> table;
        CSVPackRowLabels rowLabels;
        std::optional<std::int64_t> selectedRow;
        std::int64_t scrollRequest = 0;
        QString axLabel;
    };

    explicit CSVPackTableView(QWidget* parent = nullptr);

    void update(const Value& value);
    // Lets go of the table shown, for a pane that shows none now: the next
    // update rebuilds the columns as for a new header.
    void releaseTable();

    CSVPackTableModel* tableModel() const { return model_; }
    // The context menu for a cell, built afresh ("Copy Value", "Copy Row").
    QMenu* contextMenuFor(const QModelIndex& index);
    // Copies the selected row, or beeps when none is selected.
    void copySelection();

signals:
    // The user selected a row (0-based).
    void rowSelected(std::int64_t row);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Sizes the columns from the table's header and first rows.
    void rebuildColumns(const CSVPackTable& table);
    // Sizes the columns in view (and a few past it) not sized yet.
    void sizeShownColumns();
    void sizeNumberColumn();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:

    CSVPackTableModel* model_;
    QMenu* menu_ = nullptr;
    std::int64_t lastScrollRequest_ = std::numeric_limits<std::int64_t>::min();
    bool applyingSelection_ = false;
    bool made_ = false;
    // Per table column, whether it has its measured width yet.
    std::vector<bool> sizedColumns_;
    bool sizingColumns_ = false;
};

}  // namespace tinkerdesk
