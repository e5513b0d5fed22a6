#pragma once
// The Stats tool's engine: a profile of every column (type, filled, blank and
// distinct counts, smallest and largest value, for numeric columns the mean,
// median, sample standard deviation and sum, value lengths and the most
// frequent values), and the summary table of those profiles, one row per
// column. Blank cells take no part in any measure. Pure; run polls the token
// before each column and gives no profiles (not a partial list) when cancelled.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "TinkerdeskKit/CSVPack/CSVPackTable.h"
#include "TinkerdeskKit/Support/CancellationToken.h"

namespace tinkerdesk {

struct CSVStatsTopValue {
    std::string value;      // exactly as the table holds it
    std::int64_t count = 0; // cells holding this value

    friend bool operator==(const CSVStatsTopValue&, const CSVStatsTopValue&) = default;
};

struct CSVStatsColumn {
    std::int64_t index = 0;  // 0-based column position; the identity
    std::string name;
    CSVPackColumnType type = CSVPackColumnType::empty;  // over the non-blank values
    std::int64_t count = 0;     // non-blank cells
    std::int64_t blanks = 0;    // blank cells
    std::int64_t distinct = 0;  // different non-blank values
    std::optional<std::string> min;  // a formatted number for numeric columns, else a cell value
    std::optional<std::string> max;
    std::optional<double> mean;    // numeric columns only
    std::optional<double> median;  // numeric columns only
    std::optional<double> stdev;   // numeric columns with at least two numbers
    std::optional<double> sum;     // numeric columns only
    std::int64_t minLength = 0;    // characters of the shortest non-blank value; 0 without one
    std::int64_t maxLength = 0;    // characters of the longest
    std::vector<CSVStatsTopValue> top;  // most frequent first, at most the requested count

    std::int64_t id() const noexcept { return index; }

    friend bool operator==(const CSVStatsColumn&, const CSVStatsColumn&) = default;
};

namespace CSVStatsTool {

// One profile per header name, in header order, with at most topCount top
// values each (topCount is 0 or more). A table without columns, and a
// cancelled run, give the empty list.
std::vector<CSVStatsColumn> run(const CSVPackTable& table, std::int64_t topCount, const CancellationToken& token);

// The summary: a fixed header ("Column", "Type", "Count", "Blanks",
// "Distinct", "Min", "Max", "Mean", "Median", "Std Dev", "Sum", "Top Values")
// and one row per profile, missing measures as empty cells.
CSVPackTable table(const std::vector<CSVStatsColumn>& columns, char delimiter);

}  // namespace CSVStatsTool

}  // namespace tinkerdesk
