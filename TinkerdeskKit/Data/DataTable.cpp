/*
 * Builds table values and renders them as Markdown or delimited text. Each format has one line
 * helper that asks a callback for cell k, so the header and the rows pass through the same
 * escaping code. The column count sets the width of each line, which is why rows of uneven length
 * still come out aligned.
 */
#include "TinkerdeskKit/Data/DataTable.h"

#include <algorithm>
#include <utility>

namespace tinkerdesk {

namespace {

// Rows may be shorter than the header, so the bounds check turns a missing cell into empty text
// instead of reading past the end.
std::string_view cellAt(const DataTable::Row& row, std::size_t column) noexcept {
    return column < row.size() ? std::string_view(row[column]) : std::string_view();
}

// A carriage return ends a Markdown line just as a line feed does, so CR LF
// and a lone CR become one space too; otherwise a cell from Windows-style
// text would split its row.
void appendMarkdownCell(std::string& out, std::string_view cell) {
    for (std::size_t k = 0; k < cell.size(); ++k) {
        const char c = cell[k];
        if (c == '|') {
            out += "\\|";
        } else if (c == '\n') {
            out += ' ';
        } else if (c == '\r') {
            out += ' ';
            // Stepping over the LF makes CR LF one space, so "a|b\r\nc" is written as "a\|b c".
            if (k + 1 < cell.size() && cell[k + 1] == '\n') ++k;
        } else {
            out += c;
        }
    }
}

// One pipe-table line: "| a | b |".
template <class CellAt>
void appendMarkdownLine(std::string& out, std::size_t width, CellAt&& cell) {
    out += "| ";
    for (std::size_t k = 0; k < width; ++k) {
        if (k > 0) out += " | ";
        appendMarkdownCell(out, cell(k));
    }
    out += " |";
}

// Decides whether a bare cell would read back differently. The empty-delimiter check matters
// because find with an empty needle succeeds at 0, which would quote each non-empty cell.
bool needsQuotes(std::string_view cell, std::string_view delimiter) noexcept {
    if (cell.empty()) return false;
    if (cell.front() == ' ' || cell.back() == ' ') return true;
    if (cell.find_first_of("\"\n\r") != std::string_view::npos) return true;
    return !delimiter.empty() && cell.find(delimiter) != std::string_view::npos;
}

void appendDelimitedCell(std::string& out, std::string_view cell, std::string_view delimiter) {
    if (!needsQuotes(cell, delimiter)) {
        out += cell;
        return;
    }
    out += '"';
    for (const char c : cell) {
        // Writes the extra quote before the original one, so a"b becomes "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

template <class CellAt>
void appendDelimitedLine(std::string& out, std::size_t width, std::string_view delimiter, CellAt&& cell) {
    for (std::size_t k = 0; k < width; ++k) {
        if (k > 0) out += delimiter;
        appendDelimitedCell(out, cell(k), delimiter);
    }
}

}  // namespace

DataTable::DataTable(std::vector<std::string> columns, std::vector<Row> rows, std::optional<std::int64_t> totalRows)
    : columns(std::move(columns)), rows(std::move(rows)) {
    // Counts the member rows, since the parameter of the same name has already been moved from.
    this->totalRows = totalRows.value_or(static_cast<std::int64_t>(this->rows.size()));
}

const DataTable& DataTable::empty() {
    static const DataTable table;
    return table;
}

std::string DataTable::markdown() const {
    const std::size_t width = columns.size();
    if (width == 0) return {};
    std::string out;
    appendMarkdownLine(out, width, [&](std::size_t k) { return std::string_view(columns[k]); });
    out += "\n|";
    // The separator line needs one group per column, because Markdown renderers match its width
    // against the header's.
    for (std::size_t k = 0; k < width; ++k) out += " --- |";
    for (const Row& row : rows) {
        out += '\n';
        appendMarkdownLine(out, width, [&](std::size_t k) { return cellAt(row, k); });
    }
    return out;
}

std::string DataTable::csv(std::string_view delimiter) const {
    const std::size_t width = columns.size();
    std::string out;
    appendDelimitedLine(out, width, delimiter, [&](std::size_t k) { return std::string_view(columns[k]); });
    for (const Row& row : rows) {
        out += '\n';
        appendDelimitedLine(out, width, delimiter, [&](std::size_t k) { return cellAt(row, k); });
    }
    return out;
}

}  // namespace tinkerdesk
