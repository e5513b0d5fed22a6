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

constexpr std::array<EnumRow<CSVPivotAggregate>, 5> aggregateRows{{
    {CSVPivotAggregate::sum, "Sum"},
    {CSVPivotAggregate::count, "Count"},
    {CSVPivotAggregate::average, "Average"},
    {CSVPivotAggregate::min, "Min"},
    {CSVPivotAggregate::max, "Max"},
}};

constexpr std::size_t pollEvery = 4096;
constexpr std::uint32_t none = CSVPackTextIndex::npos;

using Acc = CSVPivotTool::Acc;

std::string cellText(const Acc& acc, CSVPivotAggregate aggregate) {
    if (aggregate == CSVPivotAggregate::count) return std::to_string(acc.count);
    if (acc.numbers == 0) return {};
    switch (aggregate) {
    case CSVPivotAggregate::sum: return CSVPackValue::format(acc.sum);
    case CSVPivotAggregate::average: return CSVPackValue::format(acc.sum / static_cast<double>(acc.numbers));
    case CSVPivotAggregate::min: return CSVPackValue::format(acc.lo);
    case CSVPivotAggregate::max: return CSVPackValue::format(acc.hi);
    case CSVPivotAggregate::count: break;
    }
    return {};
}

// Group numbers in output order: first appearance, or stably sorted by the
// texts of each group's first row.
template <class Less>
std::vector<std::uint32_t> orderOf(std::size_t groups, bool sorted, Less less) {
    std::vector<std::uint32_t> order(groups);
    std::iota(order.begin(), order.end(), 0u);
    if (sorted) std::stable_sort(order.begin(), order.end(), less);
    return order;
}

}  // namespace

const std::array<EnumRow<CSVPivotAggregate>, 5>& csvPivotAggregateTable() noexcept { return aggregateRows; }

const CSVPivotResult& CSVPivotResult::empty() {
    static const CSVPivotResult result{};
    return result;
}

void CSVPivotTool::Acc::merge(const Acc& other) noexcept {
    count += other.count;
    sum += other.sum;
    numbers += other.numbers;
    lo = std::min(lo, other.lo);
    hi = std::max(hi, other.hi);
}

Expected<CSVPivotResult, CSVPackError> CSVPivotTool::run(const CSVPackTable& table, const CSVPivotOptions& options,
                                                         const CancellationToken& token) {
    if (table.isEmpty()) return CSVPivotResult::empty();
    const std::int64_t columns = table.columnCount();
    auto inRange = [columns](std::int64_t c) { return c >= 0 && c < columns; };

    std::vector<std::size_t> rowFields;
    for (const std::int64_t field : options.rowFields) {
        if (inRange(field)) rowFields.push_back(static_cast<std::size_t>(field));
    }
    const bool hasColumnField = options.columnField && inRange(*options.columnField);
    const bool hasValueField = options.valueField && inRange(*options.valueField);
    const CSVPivotAggregate aggregate = options.aggregate;
    if (!hasValueField && aggregate != CSVPivotAggregate::count) {
        return Unexpected(CSVPackError("Choose a value field to " + ASCII::lowercased(rawValue(aggregate))));
    }
    const std::size_t columnField = hasColumnField ? static_cast<std::size_t>(*options.columnField) : 0;
    const std::size_t valueField = hasValueField ? static_cast<std::size_t>(*options.valueField) : 0;
    const bool numbersNeeded = needsNumbers(aggregate);

    CSVPivotResult result;
    CSVPackTextIndex rowIndex;
    CSVPackTextIndex columnIndex;
    std::vector<std::uint32_t> rowFirst;     // first row of each row group
    std::vector<std::uint32_t> columnFirst;  // first row of each column group
    std::vector<Acc> cells;
    std::vector<std::uint32_t> cellRow;
    std::vector<std::uint32_t> cellColumn;
    std::unordered_map<std::uint64_t, std::uint32_t> cellAt;
    // Without a column field a row group has at most one cell, found by the
    // group's number rather than through the map.
    std::vector<std::uint32_t> cellOfRowGroup;
    std::string key;
    std::string scratch;
    std::string columnScratch;

    const std::vector<CSVPackTable::Row>& rows = table.rows;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (r % pollEvery == 0 && token.isCancelled()) return CSVPivotResult::empty();
        const CSVPackTable::Row& row = rows[r];

        std::string_view rowKey;
        if (rowFields.size() == 1) {
            rowKey = CSVPackText::canonical(row[rowFields[0]], scratch);
        } else if (!rowFields.empty()) {
            key.clear();
            for (const std::size_t field : rowFields) CSVPackTextIndex::appendField(key, row[field]);
            rowKey = key;
        }
        bool inserted = false;
        const std::uint32_t rowGroup = rowIndex.insert(rowKey, inserted);
        if (inserted) rowFirst.push_back(static_cast<std::uint32_t>(r));

        std::uint32_t columnGroup = 0;
        if (hasColumnField) {
            const std::string_view value = CSVPackText::canonical(row[columnField], columnScratch);
            columnGroup = columnIndex.find(value);
            if (columnGroup == none) {
                if (static_cast<std::int64_t>(columnIndex.size()) >= maxColumnGroups) {
                    return Unexpected(CSVPackError("\u201C" + MessageQuote::excerpt(table.header[columnField]) +
                                                   "\u201D has more than " + std::to_string(maxColumnGroups) +
                                                   " distinct values \u2014 choose another column field"));
                }
                columnGroup = columnIndex.insert(value);
                columnFirst.push_back(static_cast<std::uint32_t>(r));
            }
        }

        std::optional<double> number;
        if (hasValueField) {
            const std::string_view value = row[valueField];
            if (CSVPackValue::isBlank(value)) continue;
            number = CSVPackValue::number(value);
            if (!number && numbersNeeded) ++result.skippedValues;
        }
        const auto next = static_cast<std::uint32_t>(cells.size());
        std::uint32_t cell = next;
        if (hasColumnField) {
            const std::uint64_t at = static_cast<std::uint64_t>(rowGroup) << 32 | columnGroup;
            cell = cellAt.try_emplace(at, next).first->second;
        } else {
            if (rowGroup >= cellOfRowGroup.size()) cellOfRowGroup.resize(rowGroup + 1, none);
            if (cellOfRowGroup[rowGroup] == none) cellOfRowGroup[rowGroup] = next;
            cell = cellOfRowGroup[rowGroup];
        }
        if (cell == next) {
            cells.emplace_back();
            cellRow.push_back(rowGroup);
            cellColumn.push_back(columnGroup);
        }
        Acc& acc = cells[cell];
        ++acc.count;
        if (number) {
            ++acc.numbers;
            acc.sum += *number;
            acc.lo = std::min(acc.lo, *number);
            acc.hi = std::max(acc.hi, *number);
        }
    }

    const std::size_t rowGroups = rowIndex.size();
    const std::size_t columnGroups = hasColumnField ? columnIndex.size() : 1;
    result.rowGroups = static_cast<std::int64_t>(rowGroups);
    result.columnGroups = hasColumnField ? static_cast<std::int64_t>(columnGroups) : 0;

    const std::vector<std::uint32_t> rowOrder =
        orderOf(rowGroups, options.sortGroups, [&](std::uint32_t a, std::uint32_t b) {
            const CSVPackTable::Row& x = rows[rowFirst[a]];
            const CSVPackTable::Row& y = rows[rowFirst[b]];
            for (const std::size_t field : rowFields) {
                const std::weak_ordering order = CSVPackValue::compare(x[field], y[field]);
                if (order != 0) return order < 0;
            }
            return false;
        });
    std::vector<std::uint32_t> columnOrder =
        hasColumnField ? orderOf(columnGroups, options.sortGroups,
                                 [&](std::uint32_t a, std::uint32_t b) {
                                     return CSVPackValue::compare(rows[columnFirst[a]][columnField],
                                                                  rows[columnFirst[b]][columnField]) < 0;
                                 })
                       : std::vector<std::uint32_t>{0};

    // The header: row field names, then the value label or one name per
    // column group and the total.
    std::vector<std::string> header;
    if (rowFields.empty()) {
        header.emplace_back();
    } else {
        for (const std::size_t field : rowFields) header.push_back(table.header[field]);
    }
    const std::size_t labelCells = header.size();
    if (!hasColumnField) {
        header.push_back(hasValueField ? std::string(rawValue(aggregate)) + " of " + table.header[valueField]
                                       : std::string("Count"));
    } else {
        for (const std::uint32_t group : columnOrder) {
            const std::string_view value = rows[columnFirst[group]][columnField];
            header.emplace_back(CSVPackValue::isBlank(value) ? std::string_view("(blank)") : value);
        }
        if (options.totals) header.push_back("Total");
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
    const auto width = static_cast<std::int64_t>(header.size());
    header = CSVPackTable::normalizedHeader(std::move(header), width);
    if (keepFirstEmpty) header.front().clear();

    // The cells of each row group, by column group.
    std::vector<std::uint32_t> cellStart(rowGroups + 1, 0);
    for (const std::uint32_t group : cellRow) ++cellStart[group + 1];
    std::partial_sum(cellStart.begin(), cellStart.end(), cellStart.begin());
    std::vector<std::uint32_t> cellsByRow(cells.size());
    {
        std::vector<std::uint32_t> fill(cellStart.begin(), cellStart.end() - 1);
        for (std::uint32_t c = 0; c < cells.size(); ++c) cellsByRow[fill[cellRow[c]]++] = c;
    }
    std::vector<std::uint32_t> cellOfColumn(columnGroups, none);

    const bool rowTotals = options.totals && hasColumnField;
    std::vector<CSVPackTable::Row>& out = result.table.rows;
    out.reserve(rowGroups + 1);
    CSVPackRowBuilder row;
    row.reserve(static_cast<std::size_t>(width));
    for (const std::uint32_t group : rowOrder) {
        if (rowFields.empty()) {
            row.add("All");
        } else {
            const CSVPackTable::Row& first = rows[rowFirst[group]];
            for (const std::size_t field : rowFields) row.add(first[field]);
        }
        for (std::uint32_t k = cellStart[group]; k < cellStart[group + 1]; ++k) {
            cellOfColumn[cellColumn[cellsByRow[k]]] = cellsByRow[k];
        }
        Acc total;
        for (const std::uint32_t column : columnOrder) {
            const std::uint32_t cell = cellOfColumn[column];
            if (cell == none) {
                row.add(cellText(Acc{}, aggregate));
            } else {
                row.add(cellText(cells[cell], aggregate));
                total.merge(cells[cell]);
            }
        }
        if (rowTotals) row.add(cellText(total, aggregate));
        for (std::uint32_t k = cellStart[group]; k < cellStart[group + 1]; ++k) {
            cellOfColumn[cellColumn[cellsByRow[k]]] = none;
        }
        out.push_back(row.take());
    }

    if (options.totals && (hasColumnField || rowGroups >= 2)) {
        std::vector<Acc> columnTotals(columnGroups);
        Acc grand;
        for (const std::uint32_t group : rowOrder) {
            for (std::uint32_t k = cellStart[group]; k < cellStart[group + 1]; ++k) {
                const std::uint32_t cell = cellsByRow[k];
                columnTotals[cellColumn[cell]].merge(cells[cell]);
            }
        }
        row.add("Total");
        while (row.size() < labelCells) row.add({});
        for (const std::uint32_t column : columnOrder) {
            row.add(cellText(columnTotals[column], aggregate));
            grand.merge(columnTotals[column]);
        }
        if (hasColumnField) row.add(cellText(grand, aggregate));
        out.push_back(row.take());
    }

    result.table.header = std::move(header);
    result.table.hasHeader = true;
    result.table.delimiter = table.delimiter;
    result.table.raggedRows = 0;
    return result;
}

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
    for (std::size_t c = types.size(); c-- > 0;) {
        if (isNumeric(types[c])) {
            if (static_cast<std::int64_t>(c) != rowField) valueField = static_cast<std::int64_t>(c);
            break;
        }
    }
    return CSVPivotOptions({rowField}, std::nullopt, valueField,
                           valueField ? CSVPivotAggregate::sum : CSVPivotAggregate::count, true, true);
}

}  // namespace tinkerdesk
