#include "TinkerdeskKit/CSVPack/CSVPackTable.h"

#include <algorithm>
#include <memory_resource>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/RunOnThreads.h"

namespace tinkerdesk {

namespace {

std::string numberedName(std::size_t position) { return "column" + std::to_string(position); }

}  // namespace

CSVPackTable::CSVPackTable(std::vector<std::string> header, std::vector<Row> rows, bool hasHeader, char delimiter,
                           std::int64_t raggedRows)
    : header(std::move(header)), rows(std::move(rows)), hasHeader(hasHeader), delimiter(delimiter),
      raggedRows(raggedRows) {
    std::size_t width = this->header.size();
    for (const Row& row : this->rows) width = std::max(width, row.size());
    while (this->header.size() < width) this->header.push_back(numberedName(this->header.size() + 1));
    for (Row& row : this->rows)
        if (row.size() < width) row.resize(width);
}

const CSVPackTable& CSVPackTable::empty() {
    static const CSVPackTable table;
    return table;
}

std::string_view CSVPackTable::cell(std::int64_t row, std::int64_t column) const noexcept {
    if (row < 0 || column < 0 || row >= rowCount()) return {};
    const Row& cells = rows[static_cast<std::size_t>(row)];
    if (column >= static_cast<std::int64_t>(cells.size()) || column >= columnCount()) return {};
    return cells[static_cast<std::size_t>(column)];
}

std::optional<std::int64_t> CSVPackTable::indexOfColumn(std::string_view name) const {
    for (std::size_t k = 0; k < header.size(); ++k)
        if (CSVPackText::equal(header[k], name)) return static_cast<std::int64_t>(k);
    return std::nullopt;
}

std::vector<std::string> CSVPackTable::column(std::int64_t index) const {
    std::vector<std::string> cells;
    if (index < 0 || index >= columnCount() || rows.empty()) return cells;
    cells.reserve(rows.size());
    for (std::int64_t r = 0; r < rowCount(); ++r) cells.emplace_back(cell(r, index));
    return cells;
}

std::vector<CSVPackColumnType> CSVPackTable::columnTypes() const {
    using T = CSVPackColumnType;
    const std::size_t width = header.size();
    // Column by column (the same kinds of text in a row keep the type
    // checks predictable), and for a long table a range of rows on each of a
    // few threads: merging types is associative, so the ranges' types merge
    // into the table's.
    const auto scan = [&](std::size_t from, std::size_t to) {
        std::vector<T> types(width, T::empty);
        for (std::size_t c = 0; c < width; ++c) {
            T type = T::empty;
            for (std::size_t r = from; r < to && type != T::text; ++r) {
                const Row& row = rows[r];
                if (c < row.size()) type = merged(type, CSVPackValue::typeOf(row[c]));
            }
            types[c] = type;
        }
        return types;
    };
    const std::size_t parts = threadsFor(rows.size(), csvPackRowsPerThread);
    if (parts < 2) return scan(0, rows.size());
    std::vector<std::vector<T>> found(parts);
    forRanges(rows.size(), parts,
              [&](std::size_t from, std::size_t to, std::size_t part) { found[part] = scan(from, to); });
    std::vector<T> types = std::move(found.front());
    for (std::size_t part = 1; part < parts; ++part)
        for (std::size_t c = 0; c < width; ++c) types[c] = merged(types[c], found[part][c]);
    return types;
}

CSVPackTable CSVPackTable::withRows(std::vector<Row> newRows) const& {
    CSVPackTable copy;
    copy.header = header;
    copy.rows = std::move(newRows);
    copy.hasHeader = hasHeader;
    copy.delimiter = delimiter;
    copy.raggedRows = 0;
    return copy;
}

CSVPackTable CSVPackTable::withRows(std::vector<Row> newRows) && {
    rows = std::move(newRows);
    raggedRows = 0;
    return std::move(*this);
}

std::vector<std::string> CSVPackTable::normalizedHeader(std::vector<std::string> names, std::int64_t width) {
    for (std::size_t k = 0; k < names.size(); ++k)
        if (CSVPackText::isBlankName(names[k])) names[k] = numberedName(k + 1);
    while (static_cast<std::int64_t>(names.size()) < width) names.push_back(numberedName(names.size() + 1));

    // A pasted one-line text is a header of millions of names. The lookups'
    // nodes and the new names come from a few large blocks, let go of at
    // once: freeing millions of nodes one by one flooded this worker's
    // allocator arena while the window was reallocating strings the worker
    // had made in it, and held the window for tens of milliseconds.
    std::pmr::monotonic_buffer_resource arena;
    std::pmr::unordered_set<std::string_view, CSVPackText::Hash, CSVPackText::Equal> taken(&arena);
    taken.reserve(names.size());
    taken.insert(names.begin(), names.end());
    std::pmr::unordered_map<std::string_view, std::int64_t, CSVPackText::Hash, CSVPackText::Equal> counts(&arena);
    counts.reserve(names.size());
    // The names stay as they are until the end, so that the views into them
    // stay valid; a repeated name's new one is kept in the arena meanwhile.
    std::vector<std::pair<std::size_t, std::string_view>> renamed;
    for (std::size_t k = 0; k < names.size(); ++k) {
        const std::string& name = names[k];
        const std::int64_t count = ++counts[name];
        if (count == 1) continue;
        std::int64_t suffix = count;
        std::string candidate = name + "_" + std::to_string(suffix);
        while (taken.contains(candidate)) candidate = name + "_" + std::to_string(++suffix);
        char* kept = static_cast<char*>(arena.allocate(candidate.size(), 1));
        std::copy(candidate.begin(), candidate.end(), kept);
        const std::string_view view(kept, candidate.size());
        taken.insert(view);
        renamed.emplace_back(k, view);
    }
    for (const auto& [k, view] : renamed) names[k].assign(view);
    return names;
}

DataTable CSVPackTable::dataTable(std::int64_t rowLimit) const {
    const std::size_t kept = static_cast<std::size_t>(std::clamp<std::int64_t>(rowLimit, 0, rowCount()));
    std::vector<DataTable::Row> shown;
    shown.reserve(kept);
    for (std::size_t r = 0; r < kept; ++r) shown.emplace_back(rows[r].begin(), rows[r].end());
    return DataTable(header, std::move(shown), rowCount());
}

}  // namespace tinkerdesk
