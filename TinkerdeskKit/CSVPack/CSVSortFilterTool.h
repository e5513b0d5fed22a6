#pragma once
// The engine of the Sort and filter tool: keeps the rows that pass a list of
// conditions, orders them by a list of keys and returns the new table with,
// for every output row, the input row it came from. Regular-expression
// conditions share one deadline per run, counted from the start of the row
// scan, so a runaway pattern ends the run instead of blocking it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/CSVPack/CSVPackTable.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/CancellationToken.h"

namespace tinkerdesk {

// The tests of a condition, in the order of the screen's operator menu.
enum class CSVFilterOperator : std::uint8_t {
    contains,
    notContains,
    equals,
    notEquals,
    startsWith,
    endsWith,
    greater,
    greaterOrEqual,
    less,
    lessOrEqual,
    isEmpty,
    notEmpty,
    regex,
};

struct CSVFilterOperatorRow {
    CSVFilterOperator value;
    std::string_view rawValue;  // the visible name
    std::string_view symbol;    // a short sign for it
    bool needsValue;
};

const std::array<CSVFilterOperatorRow, 13>& csvFilterOperatorTable() noexcept;
extern const std::array<CSVFilterOperator, 13> allCSVFilterOperators;

// "Contains", "Doesn't Contain", … "Matches Regex".
std::string_view rawValue(CSVFilterOperator op) noexcept;
// The operator whose raw value is exactly the text.
std::optional<CSVFilterOperator> csvFilterOperator(std::string_view rawValue) noexcept;
std::string_view symbol(CSVFilterOperator op) noexcept;
// False only for isEmpty and notEmpty.
bool needsValue(CSVFilterOperator op) noexcept;

struct CSVFilterCondition {
    // The column of a condition that tests every cell of the row.
    static constexpr std::int64_t anyColumn = -1;

    std::int64_t column = anyColumn;  // 0-based, or anyColumn
    CSVFilterOperator op = CSVFilterOperator::contains;
    std::string value;                // as typed; unused by isEmpty and notEmpty
    std::int64_t id = 0;              // identity in the screen's list only

    CSVFilterCondition() = default;
    CSVFilterCondition(std::int64_t column, CSVFilterOperator op, std::string value, std::int64_t id = 0)
        : column(column), op(op), value(std::move(value)), id(id) {}

    // The operator needs no value, or the value is not empty (one space counts).
    bool isActive() const noexcept { return !needsValue(op) || !value.empty(); }

    friend bool operator==(const CSVFilterCondition&, const CSVFilterCondition&) = default;
};

struct CSVSortKey {
    std::int64_t column = 0;
    bool ascending = true;
    std::int64_t id = 0;  // identity only

    CSVSortKey() = default;
    CSVSortKey(std::int64_t column, bool ascending, std::int64_t id = 0)
        : column(column), ascending(ascending), id(id) {}

    friend bool operator==(const CSVSortKey&, const CSVSortKey&) = default;
};

struct CSVSortFilterOptions {
    std::vector<CSVFilterCondition> conditions;  // in the user's order
    bool matchAll = true;                        // every active condition, or at least one
    bool caseSensitive = false;
    std::vector<CSVSortKey> sorts;               // most significant first

    CSVSortFilterOptions() = default;
    CSVSortFilterOptions(std::vector<CSVFilterCondition> conditions, bool matchAll, bool caseSensitive,
                         std::vector<CSVSortKey> sorts)
        : conditions(std::move(conditions)), matchAll(matchAll), caseSensitive(caseSensitive),
          sorts(std::move(sorts)) {}

    friend bool operator==(const CSVSortFilterOptions&, const CSVSortFilterOptions&) = default;
};

struct CSVSortFilterResult {
    CSVPackTable table;                   // kept rows in output order, under the input header
    std::vector<std::int64_t> sourceRows;  // input row index of each output row
    std::int64_t inputRows = 0;

    static const CSVSortFilterResult& empty();
    friend bool operator==(const CSVSortFilterResult&, const CSVSortFilterResult&) = default;
};

namespace CSVSortFilterTool {

inline constexpr std::string_view timedOutMessage = "Regular expression timed out (catastrophic backtracking?)";

// The seconds the sort-and-filter screen gives its regular expressions.
inline constexpr double screenRegexSeconds = 3.0;

// Filters, then sorts (blanks last in both directions, ties in input order).
// Fails with "Condition n: invalid regular expression “pattern”" for a
// pattern that does not compile, or with timedOutMessage when a regular
// expression is still running regexSeconds after the scan began. Unusable
// columns and inactive conditions are ignored; a cancelled token gives
// CSVSortFilterResult::empty().
Expected<CSVSortFilterResult, CSVPackError> run(const CSVPackTable& table, const CSVSortFilterOptions& options,
                                                const CancellationToken& token, double regexSeconds);

}  // namespace CSVSortFilterTool

}  // namespace tinkerdesk
