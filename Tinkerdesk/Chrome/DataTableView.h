#pragma once
// The application's read-only grid of a DataTable, which the data
// converters' table screens show: a pinned header row of the column names,
// numbered rows with every second one shaded, one line per cell in columns
// whose widths are estimated from the content. It shows exactly the rows it
// is given; which rows a table keeps, and saying that some were left out,
// belong to whoever made the table.
//
// There is no sorting, filtering or editing. Cells can be selected and
// copied (Ctrl+C, as tab-separated text), each cell's tooltip holds its
// whole text, and Space, Ctrl+Y or "Preview" in the context menu opens the
// value preview of the current cell.
//
// Widths are fixed: a column is its estimate (below) plus 6 of padding on
// each side; the "#" column is 44 for the number plus 6 after it.

#include <QAbstractTableModel>
#include <QFutureWatcher>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QString>
#include <QTableView>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TinkerdeskKit/Data/DataTable.h"

namespace tinkerdesk {

class ValuePreviewModifier;

// The grid's words and measures, without widgets.
namespace DataTableText {

// Only the first rows are read for the widths, so a long table costs no
// more to size than a short one.
inline constexpr std::size_t widthSampleRows = 200;
// Characters are counted, not measured: a fixed advance per character.
inline constexpr double characterAdvance = 7.3;
inline constexpr double widthPadding = 16;
inline constexpr double minimumColumnWidth = 56;
inline constexpr double maximumColumnWidth = 280;
// A table of more measured cells than this (the column names and the
// sampled rows' cells) is measured on the pool: a one-line document read as
// a header of thousands of columns held the GUI thread for 20 ms.
inline constexpr std::size_t measuredInPlaceCells = 4096;

inline constexpr int numberWidth = 44;  // the "#" column's number frame
inline constexpr int numberSpacing = 6;  // after the number
inline constexpr int cellPadding = 6;   // left and right of every cell and column name
inline constexpr int rowPadding = 3;    // above and below a data row
inline constexpr int headerPadding = 5;  // above and below the header row
inline constexpr double oddRowOpacity = 0.035;

inline const QString numberTitle = QStringLiteral("#");

// max(h, m) × 7.3 + 16, raised to at least 56 and lowered to at most 280:
// h the column name's length and m the longest of the column's cells among
// the first 200 rows, both in user-perceived characters (a missing cell
// counts 0).
double columnWidth(const DataTable& table, std::size_t column);
std::vector<double> columnWidths(const DataTable& table);
// The cells columnWidths reads: every column's name and its cells of the
// sampled rows.
std::size_t measuredCells(const DataTable& table);

// The cell of a row for a column, empty when the row is shorter.
std::string_view cell(const DataTable::Row& row, std::size_t column);

// What a cell shows on its single line: the text up to its first line
// break, followed by "…" when more lines follow. Long texts are cut long
// before they would fill the widest column, so drawing never lays out a
// cell of megabytes.
QString shownText(std::string_view cell);

// "Table with 3 columns and 12000 rows" (the table's totalRows, no grouping).
QString accessibleLabel(const DataTable& table);

// One field of tab-separated text: as it is, or between double quotes
// (inner quotes doubled) when it holds a tab, a line break or a quote, as
// spreadsheets read it.
std::string tsvField(std::string_view cell);

// The given cells (row, column) as tab-separated text: a line per row that
// has any of them, a field per column that has any of them, in table order;
// a field whose cell is not given is empty. No line break after the last
// line; empty when no cells are given.
std::string copyText(const DataTable& table, std::vector<std::pair<std::size_t, std::size_t>> cells);

}  // namespace DataTableText

// Column 0 is "#"; column c + 1 is the table's column c.
class DataTableModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    // The whole text of a data cell, as a QString (empty for "#").
    static constexpr int CellTextRole = Qt::UserRole + 1;

    explicit DataTableModel(QObject* parent = nullptr);

    const std::shared_ptr<const DataTable>& table() const { return table_; }
    void setTable(std::shared_ptr<const DataTable> table);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::shared_ptr<const DataTable> table_;
};

// The header row: the bar's fill, a hairline along its bottom, the names in
// semibold on one line.
class DataTableHeader final : public QHeaderView {
    Q_OBJECT

public:
    explicit DataTableHeader(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

class DataTableView final : public QTableView {
    Q_OBJECT

public:
    explicit DataTableView(QWidget* parent = nullptr);
    explicit DataTableView(DataTable table, QWidget* parent = nullptr);

    // The same table object again changes nothing; any other is shown from
    // the top, with its widths.
    void setTable(std::shared_ptr<const DataTable> table);
    void setTable(DataTable table) { setTable(std::make_shared<const DataTable>(std::move(table))); }
    const DataTable& table() const { return *model_->table(); }

    // One per table column, as DataTableText::columnWidth gives them; empty
    // while the widths of a large table are measured on the pool, whose
    // sections keep the header's default size until they arrive.
    const std::vector<double>& columnWidths() const { return widths_; }
    bool widthsPending() const { return widthsPending_; }
    // The section width of a table column: its width rounded, plus padding.
    static int sectionWidth(double columnWidth);
    static int rowHeight();

    DataTableModel* tableModel() const { return model_; }
    ValuePreviewModifier* valuePreview() const { return preview_; }

    // The selected cells as tab-separated text (the current cell when none
    // is selected); empty when there is nothing to copy.
    QString selectionText() const;
    // Copies selectionText(); beeps when it is empty.
    void copySelection();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct MeasuredWidths {
        std::shared_ptr<const DataTable> table;
        std::vector<double> widths;
    };

    void applyWidths();
    void widthsMeasured();

    DataTableModel* model_;
    QStyledItemDelegate* delegate_;
    std::vector<double> widths_;
    bool widthsPending_ = false;
    QFutureWatcher<MeasuredWidths>* widthsWatcher_;
    ValuePreviewModifier* preview_;
};

}  // namespace tinkerdesk
