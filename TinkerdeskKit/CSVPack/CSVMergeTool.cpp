/*
 * Combines tables in two ways: stacking them under the union of their column names, or pairing
 * rows of two tables whose key cells agree. Stacking first settles the union and a column map per
 * table, then fills rows through those maps. Joining indexes the right table by key, walks the
 * left rows against that index while marking the right rows they meet, and ends with the right
 * rows left unmarked. Names and keys are looked up in a CSVPackTextIndex, whose entry numbers
 * double as positions in plain vectors beside it.
 */
#include "TinkerdeskKit/CSVPack/CSVMergeTool.h"

#include <algorithm>

#include "TinkerdeskKit/CSVPack/CSVPackTextIndex.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk {

namespace {

constexpr std::array<EnumRow<CSVJoinKind>, 4> joinKindRows{{
    {CSVJoinKind::inner, "Inner"},
    {CSVJoinKind::left, "Left"},
    {CSVJoinKind::right, "Right"},
    {CSVJoinKind::full, "Full"},
}};

constexpr std::int64_t pollEvery = 4096;

// The key of one row on one side of a join. A single key column without
// folding is looked up by the cell's canonical bytes; anything else is built
// field by field into `key`. Sets `blank` when every key text is empty.
class RowKey {
public:
    // The columns and options are held by reference, so they must outlive the object. Both sides
    // of a join need the same options and equally many columns: the simple form gives bare cell
    // bytes and the general one length-prefixed fields, and keys of different forms would not
    // meet.
    RowKey(const std::vector<std::int64_t>& columns, const CSVJoinOptions& options)
        : columns_(columns), options_(options), simple_(columns.size() == 1 && !options.ignoreCase && !options.trimWhitespace) {}

    // The view returned may point into the object's own buffers, which the next call overwrites,
    // so a caller must use it before asking for another row's key.
    std::string_view of(const CSVPackTable::Row& row, bool& blank) {
        if (simple_) {
            const std::string_view cell = row[static_cast<std::size_t>(columns_[0])];
            blank = cell.empty();
            return CSVPackText::canonical(cell, scratch_);
        }
        key_.clear();
        blank = true;
        for (const std::int64_t column : columns_) {
            std::string_view text = row[static_cast<std::size_t>(column)];
            if (options_.trimWhitespace) text = CSVPackValue::trimmed(text);
            if (options_.ignoreCase) {
                lowered_ = Unicode::lowercased(text);
                text = lowered_;
            }
            if (!text.empty()) blank = false;
            CSVPackTextIndex::appendField(key_, text);
        }
        return key_;
    }

private:
    const std::vector<std::int64_t>& columns_;
    const CSVJoinOptions& options_;
    const bool simple_;
    std::string scratch_;
    std::string lowered_;
    std::string key_;
};

}  // namespace

const std::array<EnumRow<CSVJoinKind>, 4>& csvJoinKindTable() noexcept { return joinKindRows; }

const CSVMergeResult& CSVMergeResult::empty() {
    static const CSVMergeResult result{};
    return result;
}

CSVMergeResult CSVMergeTool::append(const std::vector<CSVNamedTable>& tables,
                                    const std::optional<std::string>& sourceColumn, const CancellationToken& token) {
    std::vector<const CSVNamedTable*> stacked;
    std::size_t totalRows = 0;
    for (const CSVNamedTable& entry : tables) {
        // An empty table adds no columns, is not counted in matched and cannot supply the
        // delimiter.
        if (entry.table.isEmpty()) continue;
        stacked.push_back(&entry);
        totalRows += entry.table.rows.size();
    }
    if (stacked.empty()) return CSVMergeResult::empty();

    // The union of the names, each at the position where it first appears.
    CSVPackTextIndex positions;
    std::vector<std::string> unionHeader;
    std::vector<std::vector<std::size_t>> mapping;
    mapping.reserve(stacked.size());
    const std::size_t offset = sourceColumn ? 1 : 0;
    std::string scratch;
    for (const CSVNamedTable* entry : stacked) {
        std::vector<std::size_t> map;
        map.reserve(entry->table.header.size());
        for (const std::string& name : entry->table.header) {
            bool inserted = false;
            // The number given for a name is its place in unionHeader, as both grow together. With
            // a source column, headers (id, name) and (name, city) give the union id, name, city
            // and the maps {1, 2} and {2, 3}, column 0 being left for the source.
            const std::uint32_t position = positions.insert(CSVPackText::canonical(name, scratch), inserted);
            if (inserted) unionHeader.push_back(name);
            map.push_back(position + offset);
        }
        mapping.push_back(std::move(map));
    }

    const std::size_t width = unionHeader.size() + offset;
    std::vector<CSVPackTable::Row> rows;
    rows.reserve(totalRows);
    bool anyHeader = sourceColumn.has_value();
    for (std::size_t t = 0; t < stacked.size(); ++t) {
        if (token.isCancelled()) return CSVMergeResult::empty();
        const CSVNamedTable& entry = *stacked[t];
        anyHeader = anyHeader || entry.table.hasHeader;
        const std::vector<std::size_t>& map = mapping[t];
        std::vector<std::string_view> row(width);
        for (const CSVPackTable::Row& source : entry.table.rows) {
            // The buffer serves every row of this table; without clearing it, a row shorter than
            // the one before would take over that row's last cells.
            std::fill(row.begin(), row.end(), std::string_view());
            if (offset) row[0] = entry.name;
            const std::size_t cells = std::min(source.size(), map.size());
            for (std::size_t c = 0; c < cells; ++c) row[map[c]] = source[c];
            rows.emplace_back(row);
        }
    }

    std::vector<std::string> header;
    header.reserve(width);
    if (sourceColumn) header.push_back(sourceColumn->empty() ? std::string("source") : *sourceColumn);
    for (std::string& name : unionHeader) header.push_back(std::move(name));
    const auto headerWidth = static_cast<std::int64_t>(header.size());

    CSVMergeResult result;
    result.table.header = CSVPackTable::normalizedHeader(std::move(header), headerWidth);
    result.table.rows = std::move(rows);
    result.table.hasHeader = anyHeader;
    result.table.delimiter = stacked.front()->table.delimiter;
    result.table.raggedRows = 0;
    // Here matched counts the tables stacked, while in join it counts left rows that found a
    // partner.
    result.matched = static_cast<std::int64_t>(stacked.size());
    return result;
}

Expected<CSVMergeResult, CSVPackError> CSVMergeTool::join(const CSVPackTable& left, const CSVPackTable& right,
                                                          const CSVJoinOptions& options,
                                                          const CancellationToken& token) {
    if (left.isEmpty() || right.isEmpty()) return CSVMergeResult::empty();

    std::vector<std::int64_t> leftKeys;
    std::vector<std::int64_t> rightKeys;
    const std::size_t pairs = std::min(options.leftKeys.size(), options.rightKeys.size());
    for (std::size_t k = 0; k < pairs; ++k) {
        const std::int64_t l = options.leftKeys[k];
        const std::int64_t r = options.rightKeys[k];
        // A pair goes as a whole when either side is out of range, so leftKeys[k] and rightKeys[k]
        // keep belonging together.
        if (l < 0 || l >= left.columnCount() || r < 0 || r >= right.columnCount()) continue;
        leftKeys.push_back(l);
        rightKeys.push_back(r);
    }
    if (leftKeys.empty()) return Unexpected(CSVPackError("Choose a key column in both tables"));

    // Right rows by key; each key's rows are chained in ascending order.
    constexpr std::uint32_t none = CSVPackTextIndex::npos;
    const std::size_t rightRows = right.rows.size();
    CSVPackTextIndex index(rightRows);
    std::vector<std::uint32_t> head;
    std::vector<std::uint32_t> tail;
    std::vector<std::uint32_t> next(rightRows, none);
    head.reserve(rightRows);
    tail.reserve(rightRows);
    {
        RowKey rightKey(rightKeys, options);
        for (std::size_t r = 0; r < rightRows; ++r) {
            bool blank = false;
            const std::string_view key = rightKey.of(right.rows[r], blank);
            // Rows with a blank key stay out of the index, so two blank keys do not match; such a
            // row ends up counted as unmatched on the right.
            if (blank) continue;
            bool inserted = false;
            const std::uint32_t number = index.insert(key, inserted);
            const auto row = static_cast<std::uint32_t>(r);
            if (inserted) {
                head.push_back(row);
                tail.push_back(row);
            } else {
                // The old tail must be linked before it is replaced. Right keys x, y, x end with
                // head {0, 1}, tail {2, 1} and next {2, none, none}.
                next[tail[number]] = row;
                tail[number] = row;
            }
        }
    }

    std::vector<bool> isRightKey(right.header.size(), false);
    for (const std::int64_t r : rightKeys) isRightKey[static_cast<std::size_t>(r)] = true;
    std::vector<std::size_t> extras;
    for (std::size_t c = 0; c < right.header.size(); ++c) {
        // Right key columns are left out because the left key columns already hold the matching
        // value: left (id, name) and right (id, city) joined on id give id, name, city.
        if (!isRightKey[c]) extras.push_back(c);
    }

    const std::size_t leftWidth = left.header.size();
    const std::size_t width = leftWidth + extras.size();
    std::vector<std::string> header = left.header;
    for (const std::size_t c : extras) header.push_back(right.header[c]);

    const bool keepLeft = options.kind == CSVJoinKind::left || options.kind == CSVJoinKind::full;
    const bool keepRight = options.kind == CSVJoinKind::right || options.kind == CSVJoinKind::full;

    CSVMergeResult result;
    std::vector<CSVPackTable::Row>& rows = result.table.rows;
    rows.reserve(keepLeft ? left.rows.size() : std::min(left.rows.size(), rightRows));
    std::vector<bool> paired(rightRows, false);

    CSVPackRowBuilder row;
    row.reserve(width);
    auto outputRow = [&](const CSVPackTable::Row& leftRow, const CSVPackTable::Row* partner) {
        // Padding to the left header's width keeps the right cells under their own headings when a
        // left row is short; cells beyond that width are cut.
        for (std::size_t c = 0; c < std::min<std::size_t>(leftRow.size(), leftWidth); ++c) row.add(leftRow[c]);
        while (row.size() < leftWidth) row.add({});
        if (partner)
            for (const std::size_t c : extras) row.add((*partner)[c]);
        rows.push_back(row.take(width));
    };

    RowKey leftKey(leftKeys, options);
    for (std::size_t l = 0; l < left.rows.size(); ++l) {
        if (static_cast<std::int64_t>(l) % pollEvery == 0 && token.isCancelled()) return CSVMergeResult::empty();
        const CSVPackTable::Row& leftRow = left.rows[l];
        bool blank = false;
        const std::string_view key = leftKey.of(leftRow, blank);
        const std::uint32_t number = blank ? none : index.find(key);
        if (number == none) {
            ++result.unmatchedLeft;
            if (keepLeft) outputRow(leftRow, nullptr);
            continue;
        }
        // Counts left rows, not output rows: one that meets three right rows adds 1 here and up to
        // three rows to the table.
        ++result.matched;
        bool first = true;
        for (std::uint32_t r = head[number]; r != none; r = next[r]) {
            // Marked even when firstMatchOnly holds back the output; otherwise a right or full
            // join would list this row as unmatched although its key was found.
            paired[r] = true;
            if (first || !options.firstMatchOnly) outputRow(leftRow, &right.rows[r]);
            first = false;
        }
    }

    // This has to follow the left loop, since only then is paired complete; unmatched right rows
    // thus come last, in their own order.
    for (std::size_t r = 0; r < rightRows; ++r) {
        if (paired[r]) continue;
        ++result.unmatchedRight;
        if (!keepRight) continue;
        const CSVPackTable::Row& rightRow = right.rows[r];
        std::vector<std::string_view> cells(leftWidth);
        for (std::size_t k = 0; k < leftKeys.size(); ++k) {
            // The key value goes into the left key column, as the right key column is not output.
            // With left (id, name) and right (id, city), a lone right row (7, Oslo) becomes (7,
            // empty, Oslo).
            cells[static_cast<std::size_t>(leftKeys[k])] = rightRow[static_cast<std::size_t>(rightKeys[k])];
        }
        cells.reserve(width);
        for (const std::size_t c : extras) cells.push_back(rightRow[c]);
        rows.emplace_back(cells);
    }

    result.table.header = CSVPackTable::normalizedHeader(std::move(header), static_cast<std::int64_t>(width));
    result.table.hasHeader = true;
    result.table.delimiter = left.delimiter;
    result.table.raggedRows = 0;
    return result;
}

std::pair<std::int64_t, std::int64_t> CSVMergeTool::suggestedKeys(const CSVPackTable& left,
                                                                   const CSVPackTable& right) {
    CSVPackTextIndex names;
    std::vector<std::int64_t> positions;
    std::string scratch;
    for (std::size_t c = 0; c < right.header.size(); ++c) {
        const std::string lowered = Unicode::lowercased(right.header[c]);
        bool inserted = false;
        names.insert(CSVPackText::canonical(lowered, scratch), inserted);
        if (inserted) positions.push_back(static_cast<std::int64_t>(c));
    }
    for (std::size_t c = 0; c < left.header.size(); ++c) {
        const std::string lowered = Unicode::lowercased(left.header[c]);
        const std::uint32_t number = names.find(CSVPackText::canonical(lowered, scratch));
        // The first left column with a namesake decides: left (Name, ID) and right (id, city) give
        // {1, 0}.
        if (number != CSVPackTextIndex::npos) return {static_cast<std::int64_t>(c), positions[number]};
    }
    // The same pair also results from a match of the two first columns, so it does not tell a
    // caller whether any names agree.
    return {0, 0};
}

}  // namespace tinkerdesk
