#pragma once
// A CSV pack tool's result: the result table (shared with the grid that
// shows it), its CSV text in the delimiter the user picked, and the failure
// message of a run that did not succeed. The text is made where the result
// is, on the pool, in the form the result pane shows and copies, so a result
// of many megabytes is neither encoded nor copied again on the GUI thread
// (copies of an output share it). Also the count texts of the panes
// and status lines, and the label of a several-columns menu.

#include <QString>

#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/CSVPack/CSVPackTable.h"

namespace tinkerdesk {

enum class CSVPackOutputDelimiter : std::uint8_t { same, comma, semicolon, tab, pipe };

inline constexpr std::array<CSVPackOutputDelimiter, 5> allCSVPackOutputDelimiters = {
    CSVPackOutputDelimiter::same, CSVPackOutputDelimiter::comma, CSVPackOutputDelimiter::semicolon,
    CSVPackOutputDelimiter::tab, CSVPackOutputDelimiter::pipe};

// "Same as Input", "Comma", "Semicolon", "Tab", "Pipe".
QString rawValue(CSVPackOutputDelimiter delimiter);
// The character written for a table of this own delimiter.
char character(CSVPackOutputDelimiter delimiter, char tableDelimiter) noexcept;

struct CSVPackOutput {
    std::shared_ptr<const CSVPackTable> table;  // never null
    QString csv;                                // empty when the table is empty or on failure
    std::optional<std::string> error;

    CSVPackOutput();
    static const CSVPackOutput& empty();

    // A successful run: the table's CSV with the chosen delimiter, the
    // writer's header default and line feeds (pure; runs on the pool).
    static CSVPackOutput fromTable(std::shared_ptr<const CSVPackTable> table, CSVPackOutputDelimiter delimiter);
    // Takes a table no one else holds; an engine result's table goes through
    // fromResult instead, so it is shared, not copied (a copy of a pasted
    // table is a second million rows).
    static CSVPackOutput fromTable(CSVPackTable&& table, CSVPackOutputDelimiter delimiter);
    // The output of an engine result holding its table in `table`: the
    // output's table shares the result's ownership.
    template <class Result>
    static CSVPackOutput fromResult(const std::shared_ptr<Result>& result, CSVPackOutputDelimiter delimiter) {
        return fromTable(std::shared_ptr<const CSVPackTable>(result, &result->table), delimiter);
    }
    // A failed run: a CSVPackError's or a SourceError's message (without its
    // location), else the exception's own text.
    static CSVPackOutput fromError(std::exception_ptr error);
    static CSVPackOutput fromMessage(std::string message);
};

// "1 row", "0 rows", "12,345 rows" (grouped in the current locale).
QString csvPackRowsText(std::int64_t count);
// "1,024 rows · 1 column": the column count is never grouped.
QString csvPackSizeText(const CSVPackTable& table);

// The label of a menu that picks several columns: the names of the chosen
// columns that exist, in the order chosen, joined with ", " while that stays
// under 29 characters, else their count ("Keys: 4 Columns"); emptyLabel when
// none exists.
QString csvPackColumnsMenuLabel(const QString& title, const std::vector<std::string>& header,
                                const std::vector<std::int64_t>& selection, const QString& emptyLabel);
// The last, disabled item of a columns menu that lists only the first ones:
// "1 more column", "22,457 more columns".
QString csvPackMoreColumnsLabel(std::size_t more);
// Ticking appends the column when it is not chosen yet; unticking removes
// every occurrence and keeps the others in order.
std::vector<std::int64_t> csvPackToggleColumn(std::vector<std::int64_t> selection, std::int64_t column, bool on);

}  // namespace tinkerdesk
