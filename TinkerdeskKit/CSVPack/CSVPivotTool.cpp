/*
 * Turns a CSV table into a pivot table in one pass over its rows. groupRows numbers the row and
 * column groups in the order they first appear and gathers values into one accumulator per pair
 * that occurs. Groups are then ordered through lists of group numbers, so the accumulators stay
 * where they are. Header, body rows and totals are written by following those same lists, which
 * keeps the columns aligned. Totals merge accumulators and don't read the table again. The by-row
 * cell listing must be built after grouping and before any output row is written.
 */
#include "TinkerdeskKit/CSVPack/CSVPivotTool.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <unordered_map>

#include "TinkerdeskKit/CSVPack/CSVPackTextIndex.h"
#include "TinkerdeskKit/Support/ASCII.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk {

namespace {

// These texts reach the user: pivotHeader puts them before " of " in the value column's name, and
// run lowercases them for its message about a missing value field.
constexpr std::array<EnumRow<CSVPivotAggregate>, 5> aggregateRows{{
    {CSVPivotAggregate::sum, "Sum"},
    {CSVPivotAggregate::count, "Count"},
    {CSVPivotAggregate::average, "Average"},
    {CSVPivotAggregate::min, "Min"},
    {CSVPivotAggregate::max, "Max"},
}};

// Rows between two looks at the cancellation token. Row 0 is polled too, so a token cancelled
// beforehand stops the work before any group is made.
constexpr std::size_t pollEvery = 4096;
// Stands both for "no such group" from the text index and for "no cell yet" in the lookup vectors
// below, so a real cell number must stay different from it.
constexpr std::uint32_t none = CSVPackTextIndex::npos;

using Acc = CSVPivotTool::Acc;

// Count is answered before the test for numbers, so a cell of three words under a value field
// gives "3" for count and a blank text for sum. That test also keeps lo and hi from being printed
// before a number has reached them.
std::string cellText(const Acc& acc, CSVPivotAggregate aggregate) {
    if (aggregate == CSVPivotAggregate::count) return std::to_string(acc.count);
    if (acc.numbers == 0) return {};
    switch (aggregate) {
    case CSVPivotAggregate::sum: return CSVPackValue::format(acc.sum);
    case CSVPivotAggregate::average: return CSVPackValue::format(acc.sum / static_cast<double>(acc.numbers));
    case CSVPivotAggregate::min: return CSVPackValue::format(acc.lo);
    case CSVPivotAggregate::max: return CSVPackValue::format(acc.hi);
    // Already answered at the top; the case is listed so that the switch names each aggregate.
    case CSVPivotAggregate::count: break;
    }
    return {};
}

// Group numbers in output order: first appearance, or stably sorted by the
// texts of each group's first row.
template <class Less>
std::vector<std::uint32_t> orderOf(std::size_t groups, bool sorted, Less less) {
    // Starting from 0, 1, 2... gives order of first appearance, and the stable sort keeps it for
    // ties. Groups "b", "a", "B" sort to {1, 0, 2}, since the comparison ignores case and "b" came
    // before "B".
    std::vector<std::uint32_t> order(groups);
    std::iota(order.begin(), order.end(), 0u);
    if (sorted) std::stable_sort(order.begin(), order.end(), less);
    return order;
}

}  // namespace

const std::array<EnumRow<CSVPivotAggregate>, 5>& csvPivotAggregateTable() noexcept { return aggregateRows; }

const CSVPivotResult& CSVPivotResult::empty() {
    // Handed out by reference, so the object has to outlive the call; the static is built once, on
    // first use.
    static const CSVPivotResult result{};
    return result;
}

// Merging sums and counts, not finished results, keeps averages weighted. A cell with 10 and one
// with 20 and 30 merge to 60 over 3 numbers, an average of 20, where averaging the two cell
// averages would give 17.5.
void CSVPivotTool::Acc::merge(const Acc& other) noexcept {
    count += other.count;
    sum += other.sum;
    numbers += other.numbers;
    lo = std::min(lo, other.lo);
    hi = std::max(hi, other.hi);
}

namespace {

// The options' fields that exist in the table.
struct PivotFields {
    // Column indexes of the row fields, in the order chosen; they are not row numbers.
    std::vector<std::size_t> rows;
    bool hasColumn = false;
    bool hasValue = false;
    std::size_t column = 0;
    std::size_t value = 0;
    CSVPivotAggregate aggregate = CSVPivotAggregate::count;
    bool numbersNeeded = false;

    // A field outside the table is dropped without an error and acts as if it had not been chosen:
    // with three columns, row fields {0, 5, -1} leave {0}.
    PivotFields(const CSVPackTable& table, const CSVPivotOptions& options) : aggregate(options.aggregate) {
        const std::int64_t columns = table.columnCount();
        const auto inRange = [columns](std::int64_t c) { return c >= 0 && c < columns; };
        for (const std::int64_t field : options.rowFields)
            if (inRange(field)) rows.push_back(static_cast<std::size_t>(field));
        hasColumn = options.columnField && inRange(*options.columnField);
        hasValue = options.valueField && inRange(*options.valueField);
        // The 0 is only a filler when the field is absent, and column 0 is a real column, so test
        // hasColumn or hasValue before using these indexes.
        column = hasColumn ? static_cast<std::size_t>(*options.columnField) : 0;
        value = hasValue ? static_cast<std::size_t>(*options.valueField) : 0;
        numbersNeeded = needsNumbers(aggregate);
    }
};

// The row and column groups and the cell of each pair that has rows, with
// the cells of each row group listed together.
struct PivotGroups {
    CSVPackTextIndex rowIndex;
    CSVPackTextIndex columnIndex;
    // Indexed by group number, which works because an entry is pushed exactly when the index takes
    // in a new key. Labels and sorting read the table through these rows, so the output shows
    // original spellings, not canonical keys.
    std::vector<std::uint32_t> rowFirst;     // first row of each row group
    std::vector<std::uint32_t> columnFirst;  // first row of each column group
    // cells, cellRow and cellColumn run in parallel: one position describes one cell, and
    // groupRows extends all three together.
    std::vector<Acc> cells;
    std::vector<std::uint32_t> cellRow;
    std::vector<std::uint32_t> cellColumn;
    std::vector<std::uint32_t> cellStart;   // of each row group in cellsByRow, and the end
    std::vector<std::uint32_t> cellsByRow;
    // Non-blank values that didn't read as numbers although the aggregate needs them; blanks are
    // not included.
    std::int64_t skippedValues = 0;

    std::size_t rowGroups() const { return rowIndex.size(); }
    // Without a column field all cells belong to an implied column group 0, so vectors sized by
    // this count still have a slot for it.
    std::size_t columnGroups(const PivotFields& fields) const { return fields.hasColumn ? columnIndex.size() : 1; }

    // Lists each row group's cells together, in order of creation.
    void indexCellsByRow() {
        // A counting sort. For cellRow {0, 1, 0} the counts, shifted by one, are {0, 2, 1} and
        // their running sums {0, 2, 3}; cellsByRow becomes {0, 2, 1}, so group 0 owns positions 0
        // and 1 and group 1 owns position 2.
        cellStart.assign(rowGroups() + 1, 0);
        for (const std::uint32_t group : cellRow) ++cellStart[group + 1];
        std::partial_sum(cellStart.begin(), cellStart.end(), cellStart.begin());
        cellsByRow.resize(cells.size());
        // A copy of the starts that advances as cells are placed, because cellStart itself must
        // keep the boundaries for the readers.
        std::vector<std::uint32_t> fill(cellStart.begin(), cellStart.end() - 1);
        for (std::uint32_t c = 0; c < cells.size(); ++c) cellsByRow[fill[cellRow[c]]++] = c;
    }
};

// Puts every row in its groups and adds its value to their cell. False when
// cancelled; an error when the column field has too many values.
Expected<bool, CSVPackError> groupRows(const CSVPackTable& table, const PivotFields& fields,
                                       const CancellationToken& token, PivotGroups& g) {
    std::unordered_map<std::uint64_t, std::uint32_t> cellAt;
    // Without a column field a row group has at most one cell, found by the
    // group's number rather than through the map.
    std::vector<std::uint32_t> cellOfRowGroup;
    std::string key;
    std::string scratch;
    std::string columnScratch;
    const std::vector<CSVPackTable::Row>& rows = table.rows;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (r % pollEvery == 0 && token.isCancelled()) return false;
        const CSVPackTable::Row& row = rows[r];

        // Stays empty without row fields, which puts all rows in a single group. Otherwise it may
        // view scratch or key, so neither may change before the insert below.
        std::string_view rowKey;
        if (fields.rows.size() == 1) {
            rowKey = CSVPackText::canonical(row[fields.rows[0]], scratch);
        } else if (!fields.rows.empty()) {
            key.clear();
            for (const std::size_t field : fields.rows) CSVPackTextIndex::appendField(key, row[field]);
            rowKey = key;
        }
        bool inserted = false;
        const std::uint32_t rowGroup = g.rowIndex.insert(rowKey, inserted);
        if (inserted) g.rowFirst.push_back(static_cast<std::uint32_t>(r));

        std::uint32_t columnGroup = 0;
        if (fields.hasColumn) {
            const std::string_view value = CSVPackText::canonical(row[fields.column], columnScratch);
            // Looking up before inserting lets the limit apply to new values only: at the limit,
            // rows with known values still pass, and the next unseen value ends the run with an
            // error.
            columnGroup = g.columnIndex.find(value);
            if (columnGroup == none) {
                if (static_cast<std::int64_t>(g.columnIndex.size()) >= CSVPivotTool::maxColumnGroups) {
                    return Unexpected(CSVPackError("\u201C" + MessageQuote::excerpt(table.header[fields.column]) +
                                                   "\u201D has more than " +
                                                   std::to_string(CSVPivotTool::maxColumnGroups) +
                                                   " distinct values \u2014 choose another column field"));
                }
                columnGroup = g.columnIndex.insert(value);
                g.columnFirst.push_back(static_cast<std::uint32_t>(r));
            }
        }

        std::optional<double> number;
        if (fields.hasValue) {
            const std::string_view value = row[fields.value];
            // The row's groups exist by now, so a group whose values are all blank still gets its
            // output row or column, though the row adds nothing to a count.
            if (CSVPackValue::isBlank(value)) continue;
            number = CSVPackValue::number(value);
            // The row goes on to be counted: text such as "n/a" raises count but leaves numbers,
            // and so the average's divisor, alone.
            if (!number && fields.numbersNeeded) ++g.skippedValues;
        }
        const auto next = static_cast<std::uint32_t>(g.cells.size());
        std::uint32_t cell = next;
        if (fields.hasColumn) {
            // Row group in the high 32 bits, column group in the low ones: groups 2 and 5 give
            // 0x0000000200000005. The widening must come before the shift, as shifting a 32-bit
            // value by 32 is undefined.
            const std::uint64_t at = static_cast<std::uint64_t>(rowGroup) << 32 | columnGroup;
            // try_emplace leaves an existing entry as it is, so the result equals next only for a
            // pair not met before.
            cell = cellAt.try_emplace(at, next).first->second;
        } else {
            // Groups met only with blank values leave gaps, filled with none. If group 0 has had
            // only blanks when group 1 brings the first value, the size goes from 0 to 2 and slot
            // 0 stays none.
            if (rowGroup >= cellOfRowGroup.size()) cellOfRowGroup.resize(rowGroup + 1, none);
            if (cellOfRowGroup[rowGroup] == none) cellOfRowGroup[rowGroup] = next;
            cell = cellOfRowGroup[rowGroup];
        }
        if (cell == next) {
            g.cells.emplace_back();
            g.cellRow.push_back(rowGroup);
            g.cellColumn.push_back(columnGroup);
        }
        // Taken after emplace_back, which may move the cells and would leave an earlier reference
        // dangling.
        Acc& acc = g.cells[cell];
        ++acc.count;
        if (number) {
            ++acc.numbers;
            acc.sum += *number;
            acc.lo = std::min(acc.lo, *number);
            acc.hi = std::max(acc.hi, *number);
        }
    }
    return true;
}

// The header: row field names, then the value label or one name per column
// group and the total, normalised as any table's.
std::vector<std::string> pivotHeader(const CSVPackTable& table, const PivotFields& fields, const PivotGroups& g,
                                     const std::vector<std::uint32_t>& columnOrder, bool totals) {
    std::vector<std::string> header;
    if (fields.rows.empty()) {
        // One unnamed label column, to match the "All" that writeGroupRows puts in its place.
        header.emplace_back();
    } else {
        for (const std::size_t field : fields.rows) header.push_back(table.header[field]);
    }
    if (!fields.hasColumn) {
        header.push_back(fields.hasValue ? std::string(rawValue(fields.aggregate)) + " of " + table.header[fields.value]
                                         : std::string("Count"));
    } else {
        for (const std::uint32_t group : columnOrder) {
            // The names follow columnOrder, as the cells in writeGroupRows and totalRow do; all
            // three must use the same order.
            const std::string_view value = table.rows[g.columnFirst[group]][fields.column];
            header.emplace_back(CSVPackValue::isBlank(value) ? std::string_view("(blank)") : value);
        }
        if (totals) header.push_back("Total");
    }
    // An empty first name (no row fields) stays empty. It goes through the
    // normalisation as a name no other one can equal, so that it neither
    // becomes "column1" nor makes a column value "column1" look repeated.
    const bool keepFirstEmpty = header.front().empty();
    if (keepFirstEmpty) {
        std::string stand = "\x01";
        while (std::find(header.begin(), header.end(), stand) != header.end()) stand += '\x01';
        header.front() = stand;
    }
    // Read before the call, since the order in which arguments are evaluated is unspecified and
    // the move may already have emptied the header.
    const auto width = static_cast<std::int64_t>(header.size());
    header = CSVPackTable::normalizedHeader(std::move(header), width);
    if (keepFirstEmpty) header.front().clear();
    return header;
}

// One output row per row group: its labels, its cells by column group and,
// with totals over a column field, its total.
void writeGroupRows(const CSVPackTable& table, const PivotFields& fields, const PivotGroups& g,
                    const std::vector<std::uint32_t>& rowOrder, const std::vector<std::uint32_t>& columnOrder,
                    bool rowTotals, CSVPackRowBuilder& row, std::vector<CSVPackTable::Row>& out) {
    // Maps column group to cell for the row group at hand. It is shared by all passes of the loop,
    // and each pass must find it filled with none.
    std::vector<std::uint32_t> cellOfColumn(g.columnGroups(fields), none);
    for (const std::uint32_t group : rowOrder) {
        if (fields.rows.empty()) {
            row.add("All");
        } else {
            const CSVPackTable::Row& first = table.rows[g.rowFirst[group]];
            for (const std::size_t field : fields.rows) row.add(first[field]);
        }
        for (std::uint32_t k = g.cellStart[group]; k < g.cellStart[group + 1]; ++k) {
            cellOfColumn[g.cellColumn[g.cellsByRow[k]]] = g.cellsByRow[k];
        }
        Acc total;
        for (const std::uint32_t column : columnOrder) {
            const std::uint32_t cell = cellOfColumn[column];
            if (cell == none) {
                // An empty accumulator goes through the same formatting, so a pair without a cell
                // reads "0" for count and blank for the other aggregates.
                row.add(cellText(Acc{}, fields.aggregate));
            } else {
                row.add(cellText(g.cells[cell], fields.aggregate));
                total.merge(g.cells[cell]);
            }
        }
        if (rowTotals) row.add(cellText(total, fields.aggregate));
        // Undoes just the slots set above, so the reset costs as much as the group has cells, not
        // as much as there are columns. Without it, a later group would show this one's cells.
        for (std::uint32_t k = g.cellStart[group]; k < g.cellStart[group + 1]; ++k) {
            cellOfColumn[g.cellColumn[g.cellsByRow[k]]] = none;
        }
        out.push_back(row.take());
    }
}

// The "Total" row: each column group's total and, over a column field, the
// grand total.
CSVPackTable::Row totalRow(const PivotFields& fields, const PivotGroups& g, const std::vector<std::uint32_t>& rowOrder,
                           const std::vector<std::uint32_t>& columnOrder, std::size_t labelCells,
                           CSVPackRowBuilder& row) {
    // Indexed by column group number, not by output position; columnOrder is applied when the
    // totals are written. Adding accumulators, not the printed cells, keeps the six-decimal
    // rounding out of the totals.
    std::vector<Acc> columnTotals(g.columnGroups(fields));
    Acc grand;
    for (const std::uint32_t group : rowOrder) {
        for (std::uint32_t k = g.cellStart[group]; k < g.cellStart[group + 1]; ++k) {
            const std::uint32_t cell = g.cellsByRow[k];
            columnTotals[g.cellColumn[cell]].merge(g.cells[cell]);
        }
    }
    // The label takes the first label cell and blanks fill the others, so that the totals line up:
    // with three row fields the row starts "Total", "", "".
    row.add("Total");
    while (row.size() < labelCells) row.add({});
    for (const std::uint32_t column : columnOrder) {
        row.add(cellText(columnTotals[column], fields.aggregate));
        grand.merge(columnTotals[column]);
    }
    if (fields.hasColumn) row.add(cellText(grand, fields.aggregate));
    return row.take();
}

}  // namespace

Expected<CSVPivotResult, CSVPackError> CSVPivotTool::run(const CSVPackTable& table, const CSVPivotOptions& options,
                                                         const CancellationToken& token) {
    // Comes before the options are checked, so an empty table gives an empty result even when the
    // value field is missing.
    if (table.isEmpty()) return CSVPivotResult::empty();
    const PivotFields fields(table, options);
    if (!fields.hasValue && fields.aggregate != CSVPivotAggregate::count) {
        return Unexpected(CSVPackError("Choose a value field to " + ASCII::lowercased(rawValue(fields.aggregate))));
    }

    PivotGroups g;
    auto grouped = groupRows(table, fields, token, g);
    if (!grouped) return Unexpected(std::move(grouped).error());
    // Cancellation is not an error: the caller gets the empty result, and the groups gathered so
    // far are dropped.
    if (!*grouped) return CSVPivotResult::empty();

    CSVPivotResult result;
    result.skippedValues = g.skippedValues;
    const std::size_t rowGroups = g.rowGroups();
    const std::size_t columnGroups = g.columnGroups(fields);
    result.rowGroups = static_cast<std::int64_t>(rowGroups);
    // Reports 0 without a column field, although one implied group is used internally.
    result.columnGroups = fields.hasColumn ? static_cast<std::int64_t>(columnGroups) : 0;

    const std::vector<CSVPackTable::Row>& rows = table.rows;
    const std::vector<std::uint32_t> rowOrder =
        orderOf(rowGroups, options.sortGroups, [&](std::uint32_t a, std::uint32_t b) {
            const CSVPackTable::Row& x = rows[g.rowFirst[a]];
            const CSVPackTable::Row& y = rows[g.rowFirst[b]];
            // The first row field that differs decides, and later fields only break ties. Groups
            // equal in all of them count as equivalent, and the stable sort leaves them in order
            // of appearance.
            for (const std::size_t field : fields.rows) {
                const std::weak_ordering order = CSVPackValue::compare(x[field], y[field]);
                if (order != 0) return order < 0;
            }
            return false;
        });
    const std::vector<std::uint32_t> columnOrder =
        fields.hasColumn ? orderOf(columnGroups, options.sortGroups,
                                   [&](std::uint32_t a, std::uint32_t b) {
                                       return CSVPackValue::compare(rows[g.columnFirst[a]][fields.column],
                                                                    rows[g.columnFirst[b]][fields.column]) < 0;
                                   })
                         : std::vector<std::uint32_t>{0};

    std::vector<std::string> header = pivotHeader(table, fields, g, columnOrder, options.totals);
    const std::size_t labelCells = fields.rows.empty() ? 1 : fields.rows.size();
    // Has to follow groupRows, which creates the cells, and precede the two writers below, which
    // read cellStart and cellsByRow.
    g.indexCellsByRow();

    std::vector<CSVPackTable::Row>& out = result.table.rows;
    out.reserve(rowGroups + 1);
    CSVPackRowBuilder row;
    row.reserve(header.size());
    // Without a column field a row total would only repeat the row's single value, so it is left
    // out here, as it is in the header.
    writeGroupRows(table, fields, g, rowOrder, columnOrder, options.totals && fields.hasColumn, row, out);
    // With one row group and no column field the Total row would repeat the only row. Over a
    // column field it is written even for a single group.
    if (options.totals && (fields.hasColumn || rowGroups >= 2))
        out.push_back(totalRow(fields, g, rowOrder, columnOrder, labelCells, row));

    result.table.header = std::move(header);
    result.table.hasHeader = true;
    result.table.delimiter = table.delimiter;
    // Each output row has the header's width: the label cells, one cell per column group and the
    // total where there is one.
    result.table.raggedRows = 0;
    return result;
}

// Picks the first Boolean or text column for the rows and the last numeric column for the values.
// Types {integer, text, date, decimal} give row field 1 and the sum of field 3; {integer, date}
// keep row field 0, find no other numeric column and fall back to counting.
CSVPivotOptions CSVPivotTool::suggestedOptions(const CSVPackTable& table) {
    const std::vector<CSVPackColumnType> types = table.columnTypes();
    std::int64_t rowField = 0;
    for (std::size_t c = 0; c < types.size(); ++c) {
        if (types[c] == CSVPackColumnType::boolean || types[c] == CSVPackColumnType::text) {
            rowField = static_cast<std::int64_t>(c);
            break;
        }
    }
    std::optional<std::int64_t> valueField;
    // The test happens before the decrement, so the unsigned index visits 0 and then stops without
    // being used after it wraps.
    for (std::size_t c = types.size(); c-- > 0;) {
        if (isNumeric(types[c])) {
            // Stopping here loses no candidate: a numeric column can only be the row field as the
            // default column 0, and then there is nothing before it.
            if (static_cast<std::int64_t>(c) != rowField) valueField = static_cast<std::int64_t>(c);
            break;
        }
    }
    return CSVPivotOptions({rowField}, std::nullopt, valueField,
                           valueField ? CSVPivotAggregate::sum : CSVPivotAggregate::count, true, true);
}

}  // namespace tinkerdesk
