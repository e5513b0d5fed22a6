/*
 * Finds rows that agree on their key cells by turning those cells into one byte string per row and
 * numbering the distinct strings. A first pass gives each row its group number and notes each
 * group's first row, last row and size. A second pass then tells kept rows from the rest; it has
 * to wait, since a group's last row is known only once the first pass is over.
 */
#include "TinkerdeskKit/CSVPack/CSVDedupeTool.h"

#include <cstring>

#include "TinkerdeskKit/CSVPack/CSVPackTextIndex.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk {

const std::array<EnumRow<CSVDedupeKeep>, 2>& csvDedupeKeepTable() noexcept {
    static constexpr std::array<EnumRow<CSVDedupeKeep>, 2> table{{
        {CSVDedupeKeep::first, "Keep First"},
        {CSVDedupeKeep::last, "Keep Last"},
    }};
    return table;
}

const std::array<EnumRow<CSVDedupeOutput>, 3>& csvDedupeOutputTable() noexcept {
    static constexpr std::array<EnumRow<CSVDedupeOutput>, 3> table{{
        {CSVDedupeOutput::unique, "Unique"},
        {CSVDedupeOutput::removed, "Removed"},
        {CSVDedupeOutput::duplicates, "Duplicates"},
    }};
    return table;
}

const CSVDedupeResult& CSVDedupeResult::empty() {
    static const CSVDedupeResult result;
    return result;
}

namespace {

constexpr std::int64_t pollInterval = 4096;

bool isASCII(std::string_view text) noexcept {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Appends one prepared key cell as CSVPackTextIndex::appendField does (its
// canonical bytes behind their length, so no two lists of cells make the
// same key), lower-casing ASCII in place.
void appendKeyCell(std::string& key, std::string_view cell, const CSVDedupeOptions& options) {
    if (options.trimWhitespace) cell = CSVPackValue::trimmed(cell);
    const auto length = static_cast<std::uint32_t>(cell.size());
    // ASCII cells skip the Unicode calls, yet must give the same bytes as the other path, because
    // both meet in one index: with ignoreCase the Kelvin sign lower-cases to a plain k and has to
    // match a cell "k" written here. The length is taken before folding, which holds because ASCII
    // folding keeps the byte count.
    if (isASCII(cell)) {
        char prefix[sizeof length];
        std::memcpy(prefix, &length, sizeof length);
        key.append(prefix, sizeof length);
        const std::size_t start = key.size();
        key.append(cell);
        // Folding starts behind the prefix, whose bytes are a number: a cell of 65 bytes has a
        // length byte equal to 'A', which must stay as it is.
        if (options.ignoreCase)
            for (std::size_t k = start; k < key.size(); ++k)
                if (key[k] >= 'A' && key[k] <= 'Z') key[k] = static_cast<char>(key[k] - 'A' + 'a');
        return;
    }
    CSVPackTextIndex::appendField(key, options.ignoreCase ? Unicode::lowercased(cell) : std::string(cell));
}

}  // namespace

namespace CSVDedupeTool {

CSVDedupeResult run(const CSVPackTable& table, const CSVDedupeOptions& options, const CancellationToken& token) {
    if (table.isEmpty()) return CSVDedupeResult::empty();

    std::vector<std::size_t> keyColumns;
    // A column listed twice is kept twice; that leaves the grouping as it is but shows the cell
    // twice in each group's key.
    for (const std::int64_t column : options.keyColumns)
        if (column >= 0 && column < table.columnCount()) keyColumns.push_back(static_cast<std::size_t>(column));
    if (keyColumns.empty())
        for (std::size_t k = 0; k < table.header.size(); ++k) keyColumns.push_back(k);

    const std::size_t rowCount = table.rows.size();
    CSVPackTextIndex numbers(rowCount);
    std::vector<std::uint32_t> groupOfRow(rowCount);
    std::vector<std::uint32_t> firstRow;
    std::vector<std::uint32_t> lastRow;
    std::vector<std::uint32_t> size;
    firstRow.reserve(rowCount);
    std::string key;
    for (std::size_t r = 0; r < rowCount; ++r) {
        if (r % pollInterval == 0 && token.isCancelled()) return CSVDedupeResult::empty();
        key.clear();
        const CSVPackTable::Row& row = table.rows[r];
        // A short row's absent cell enters the key as an empty one, so the row can group with rows
        // that hold an empty cell there.
        for (const std::size_t column : keyColumns)
            appendKeyCell(key, column < row.size() ? std::string_view(row[column]) : std::string_view(), options);
        const std::uint32_t group = numbers.insert(key);
        // A number equal to the count so far means a new key, so the three lists grow together,
        // one entry per key. Keys a, b, a get groups 0, 1, 0 and leave firstRow {0, 1}, lastRow
        // {2, 1} and size {2, 1}; duplicateRows is then 3 - 2 = 1.
        if (group == firstRow.size()) {
            firstRow.push_back(static_cast<std::uint32_t>(r));
            lastRow.push_back(static_cast<std::uint32_t>(r));
            size.push_back(1);
        } else {
            lastRow[group] = static_cast<std::uint32_t>(r);
            ++size[group];
        }
        groupOfRow[r] = group;
    }

    const bool keepLast = options.keep == CSVDedupeKeep::last;
    CSVDedupeResult result;
    result.inputRows = static_cast<std::int64_t>(rowCount);
    result.duplicateRows = static_cast<std::int64_t>(rowCount - firstRow.size());

    // Groups of two or more rows, numbered in order of their first row.
    std::vector<std::uint32_t> listed(firstRow.size(), 0xFFFFFFFFu);
    for (std::uint32_t g = 0; g < firstRow.size(); ++g) {
        if (size[g] < 2) continue;
        listed[g] = static_cast<std::uint32_t>(result.groups.size());
        CSVDedupeGroup group;
        const CSVPackTable::Row& first = table.rows[firstRow[g]];
        group.key.reserve(keyColumns.size());
        for (const std::size_t column : keyColumns)
            group.key.emplace_back(column < first.size() ? first[column] : std::string_view());
        group.rows.reserve(size[g]);
        group.kept = keepLast ? lastRow[g] : firstRow[g];
        result.groups.push_back(std::move(group));
    }

    std::vector<CSVPackTable::Row> rows;
    for (std::size_t r = 0; r < rowCount; ++r) {
        const std::uint32_t g = groupOfRow[r];
        if (listed[g] != 0xFFFFFFFFu) result.groups[listed[g]].rows.push_back(static_cast<std::int64_t>(r));
        // In a group of one the first and last row coincide, so a row without a repeat is kept
        // under either setting.
        const bool isKept = r == (keepLast ? lastRow[g] : firstRow[g]);
        bool selected = false;
        switch (options.output) {
            case CSVDedupeOutput::unique: selected = isKept; break;
            case CSVDedupeOutput::removed: selected = !isKept; break;
            case CSVDedupeOutput::duplicates: selected = size[g] >= 2; break;
        }
        if (selected) rows.push_back(table.rows[r]);
    }
    result.table = table.withRows(std::move(rows));
    return result;
}

}  // namespace CSVDedupeTool

}  // namespace tinkerdesk
