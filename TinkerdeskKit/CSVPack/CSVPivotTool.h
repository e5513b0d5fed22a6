#pragma once
// The Pivot tool's engine: groups rows by the texts of row fields, optionally
// spreads one more field's values across columns, and fills each cell with an
// aggregate of a value field, with optional totals computed from merged
// accumulators (the total of averages is the average of all values). Pure;
// polls the token once every 4096 rows and gives CSVPivotResult::empty() for
// a table without columns and when cancelled.

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "TinkerdeskKit/CSVPack/CSVPackError.h"
#include "TinkerdeskKit/CSVPack/CSVPackTable.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/CancellationToken.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

enum class CSVPivotAggregate : std::uint8_t {
    sum,      // "Sum"
    count,    // "Count": non-blank values, or rows without a value field
    average,  // "Average"
    min,      // "Min"
    max,      // "Max"
};

inline constexpr std::array<CSVPivotAggregate, 5> allCSVPivotAggregates = {
    CSVPivotAggregate::sum, CSVPivotAggregate::count, CSVPivotAggregate::average, CSVPivotAggregate::min,
    CSVPivotAggregate::max};
const std::array<EnumRow<CSVPivotAggregate>, 5>& csvPivotAggregateTable() noexcept;
inline std::string_view rawValue(CSVPivotAggregate aggregate) noexcept {
    return enumRawValue(csvPivotAggregateTable(), aggregate);
}
inline std::optional<CSVPivotAggregate> csvPivotAggregate(std::string_view rawValue) noexcept {
    return enumFromRawValue(csvPivotAggregateTable(), rawValue);
}
// Whether the aggregate reads numbers (all but count); only those runs count
// skipped values.
constexpr bool needsNumbers(CSVPivotAggregate aggregate) noexcept { return aggregate != CSVPivotAggregate::count; }

struct CSVPivotOptions {
    std::vector<std::int64_t> rowFields;     // columns forming the row groups, in output order
    std::optional<std::int64_t> columnField; // column whose values become output columns
    std::optional<std::int64_t> valueField;  // column that is aggregated
    CSVPivotAggregate aggregate = CSVPivotAggregate::count;
    bool totals = false;                     // a total column and a totals row
    bool sortGroups = false;                 // sorted groups instead of first-appearance order

    CSVPivotOptions() = default;
    CSVPivotOptions(std::vector<std::int64_t> rowFields, std::optional<std::int64_t> columnField,
                    std::optional<std::int64_t> valueField, CSVPivotAggregate aggregate, bool totals, bool sortGroups)
        : rowFields(std::move(rowFields)),
          columnField(columnField),
          valueField(valueField),
          aggregate(aggregate),
          totals(totals),
          sortGroups(sortGroups) {}

    friend bool operator==(const CSVPivotOptions&, const CSVPivotOptions&) = default;
};

struct CSVPivotResult {
    CSVPackTable table;
    std::int64_t rowGroups = 0;      // distinct row keys
    std::int64_t columnGroups = 0;   // distinct column values (0 without a column field)
    std::int64_t skippedValues = 0;  // non-blank non-numbers, when the aggregate needs numbers

    static const CSVPivotResult& empty();

    friend bool operator==(const CSVPivotResult&, const CSVPivotResult&) = default;
};

namespace CSVPivotTool {

// The most distinct values a column field may have.
inline constexpr std::int64_t maxColumnGroups = 1000;

// The accumulator of one cell, row total, column total or grand total.
struct Acc {
    std::int64_t count = 0;  // values counted (rows, without a value field)
    double sum = 0;          // of the numeric values
    double lo = std::numeric_limits<double>::infinity();
    double hi = -std::numeric_limits<double>::infinity();
    std::int64_t numbers = 0;  // how many values were numbers

    // Field by field: counts, sums and numbers add; lo and hi widen.
    void merge(const Acc& other) noexcept;

    friend bool operator==(const Acc&, const Acc&) = default;
};

// The pivot table. Fails with "Choose a value field to sum" (average, min,
// max) when an aggregate that needs numbers has no value field in range, and
// with "“name” has more than 1000 distinct values — choose another column
// field" at the 1001st distinct column value.
Expected<CSVPivotResult, CSVPackError> run(const CSVPackTable& table, const CSVPivotOptions& options,
                                           const CancellationToken& token);

// First settings for a freshly loaded table: the first boolean or text column
// as row field (column 0 when none), the last numeric column as value field
// unless it is the row field, sum with a value field and count without,
// totals and group sorting on.
CSVPivotOptions suggestedOptions(const CSVPackTable& table);

}  // namespace CSVPivotTool

}  // namespace tinkerdesk
