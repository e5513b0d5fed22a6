#pragma once
// The library's one value for a table of text: column names, the rows that
// were kept (often a preview of longer data) and the row count of the
// complete data. Every engine that turns data into a table returns one;
// screens show it in a grid and copy it through the two writers.
//
// A row may hold fewer or more cells than there are columns: cell k belongs
// to column k, a missing cell reads as empty text and cells past the last
// column are ignored, by the writers and by every other reader.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tinkerdesk {

struct DataTable {
    using Row = std::vector<std::string>;

    std::vector<std::string> columns;  // in display order
    std::vector<Row> rows;              // the kept rows, in data order
    std::int64_t totalRows = 0;         // rows of the complete data

    DataTable() = default;
    // Without totalRows the table counts exactly the rows it is given.
    DataTable(std::vector<std::string> columns, std::vector<Row> rows,
              std::optional<std::int64_t> totalRows = std::nullopt);

    // No columns, no rows, a total of 0: what engines return when they have
    // no table to show.
    static const DataTable& empty();

    // True when fewer rows were kept than the complete data had.
    bool isTruncated() const noexcept { return static_cast<std::int64_t>(rows.size()) < totalRows; }

    // The table as a Markdown pipe table: "| a | b |", "| --- | --- |", one
    // line per row; bars in cells escaped as "\|", each line break (LF, CR LF
    // or CR) turned into a space. Empty text when there are no columns.
    std::string markdown() const;

    // The table as delimited text: the header line, then one line per kept
    // row, joined by LF with none after the last. A cell is quoted (inner
    // double quotes doubled) when it holds the delimiter, a double quote, a
    // line feed or a carriage return, or begins or ends with a space.
    // delimiter is one character: comma, semicolon, tab or bar in practice.
    std::string csv(std::string_view delimiter) const;
    std::string csv(char delimiter) const { return csv(std::string_view(&delimiter, 1)); }

    friend bool operator==(const DataTable&, const DataTable&) = default;
};

}  // namespace tinkerdesk
