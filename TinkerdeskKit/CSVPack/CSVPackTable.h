#pragma once
// The table of the CSV pack: column names, rows always exactly as wide as the
// header, whether the source had a header line, its delimiter, and how many of
// its records were ragged. Every engine of the pack takes and returns one and
// indexes rows by header position, relying on that width.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/CSVPack/CSVPackError.h"
#include "TinkerdeskKit/CSVPack/CSVPackRow.h"
#include "TinkerdeskKit/CSVPack/CSVPackValue.h"
#include "TinkerdeskKit/Data/DataTable.h"

namespace tinkerdesk {

// The passes over a long table's rows (writing, column types, the Sort and
// filter scan and copy) run on a few threads at once, a range of rows each:
// they wait on memory far more than they compute, so the waits overlap.
// Fewer rows than this per thread are not worth a thread.
#ifdef TINKERDESK_FUZZ_BUILD
// Fuzz tables are small: the threads start far sooner there, so the fuzzers reach them.
inline constexpr std::size_t csvPackRowsPerThread = 16;
#else
inline constexpr std::size_t csvPackRowsPerThread = 32768;
#endif

struct CSVPackTable {
    using Row = CSVPackRow;

    std::vector<std::string> header;  // one name per column
    std::vector<Row> rows;            // each exactly header.size() cells wide
    bool hasHeader = true;            // the writer writes a header line by default only when true
    char delimiter = ',';             // the source's delimiter, the writer's default
    std::int64_t raggedRows = 0;      // source records of another width; 0 in derived tables

    // The empty table (no columns, no rows, header on, comma).
    CSVPackTable() = default;

    // Makes the table rectangular: the width is the longer of the header and
    // the longest row; missing names become "column" and their 1-based
    // position; short rows are padded with empty cells. Existing names stay
    // as they are (no renaming of blank or repeated names here).
    CSVPackTable(std::vector<std::string> header, std::vector<Row> rows, bool hasHeader = true,
                 char delimiter = ',', std::int64_t raggedRows = 0);

    // The shared empty table.
    static const CSVPackTable& empty();

    std::int64_t columnCount() const noexcept { return static_cast<std::int64_t>(header.size()); }
    std::int64_t rowCount() const noexcept { return static_cast<std::int64_t>(rows.size()); }
    // No columns, whatever rows holds.
    bool isEmpty() const noexcept { return header.empty(); }

    // The cell, or the empty text when either index lies outside the table
    // (or outside a row narrower than the header).
    std::string_view cell(std::int64_t row, std::int64_t column) const noexcept;
    std::string_view operator()(std::int64_t row, std::int64_t column) const noexcept { return cell(row, column); }

    // The first column whose name is the text (case-sensitive, untrimmed; a
    // precomposed and a decomposed letter are the same).
    std::optional<std::int64_t> indexOfColumn(std::string_view name) const;

    // One column's cells top to bottom; empty for an index outside the header.
    std::vector<std::string> column(std::int64_t index) const;

    // The column type of every column, in header order.
    std::vector<CSVPackColumnType> columnTypes() const;

    // A copy with these rows (taken as they are: the caller keeps them as
    // wide as the header), raggedRows 0, everything else kept.
    CSVPackTable withRows(std::vector<Row> rows) const&;
    CSVPackTable withRows(std::vector<Row> rows) &&;

    // The header the parser and the engines that build a header use: blank
    // names (spaces and tabs only) become "column" and their position, the
    // list is padded to width, and repeated names get "_2", "_3", … skipping
    // any candidate already taken: (a, a, a_2) becomes (a, a_3, a_2).
    static std::vector<std::string> normalizedHeader(std::vector<std::string> names, std::int64_t width);

    // The table as CSV: the header line when includeHeader (default:
    // hasHeader) says so, then the rows, lineEnding between records and none
    // after the last. A field is quoted when it holds the delimiter (default:
    // the table's), a double quote or a line break, or begins or ends with a
    // space; quotes inside are doubled.
    std::string csv(std::optional<char> delimiter = std::nullopt, std::optional<bool> includeHeader = std::nullopt,
                    std::string_view lineEnding = "\n") const;

    // The header, the first rowLimit rows and the full row count, for display.
    DataTable dataTable(std::int64_t rowLimit) const;

    friend bool operator==(const CSVPackTable&, const CSVPackTable&) = default;
};

}  // namespace tinkerdesk
