#pragma once
// The engine of the Dedupe tool: finds rows that repeat on chosen key columns
// and outputs the deduplicated table, the rows it removed or every row that
// takes part in a repetition, with the list of duplicate groups. One pass
// with a hash table from key to group; cancellable every 4096 rows.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/CSVPack/CSVPackTable.h"
#include "TinkerdeskKit/Support/CancellationToken.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

// Which row of a group counts as kept. Raw values are the labels.
enum class CSVDedupeKeep : std::uint8_t { first, last };
// Which rows go into the output table.
enum class CSVDedupeOutput : std::uint8_t { unique, removed, duplicates };

inline constexpr std::array<CSVDedupeKeep, 2> allCSVDedupeKeeps = {CSVDedupeKeep::first, CSVDedupeKeep::last};
inline constexpr std::array<CSVDedupeOutput, 3> allCSVDedupeOutputs = {
    CSVDedupeOutput::unique, CSVDedupeOutput::removed, CSVDedupeOutput::duplicates};

const std::array<EnumRow<CSVDedupeKeep>, 2>& csvDedupeKeepTable() noexcept;
const std::array<EnumRow<CSVDedupeOutput>, 3>& csvDedupeOutputTable() noexcept;
// "Keep First", "Keep Last"
inline std::string_view rawValue(CSVDedupeKeep keep) noexcept { return enumRawValue(csvDedupeKeepTable(), keep); }
// "Unique", "Removed", "Duplicates"
inline std::string_view rawValue(CSVDedupeOutput output) noexcept {
    return enumRawValue(csvDedupeOutputTable(), output);
}
inline std::optional<CSVDedupeKeep> csvDedupeKeep(std::string_view rawValue) noexcept {
    return enumFromRawValue(csvDedupeKeepTable(), rawValue);
}
inline std::optional<CSVDedupeOutput> csvDedupeOutput(std::string_view rawValue) noexcept {
    return enumFromRawValue(csvDedupeOutputTable(), rawValue);
}

struct CSVDedupeOptions {
    using Keep = CSVDedupeKeep;
    using Output = CSVDedupeOutput;

    std::vector<std::int64_t> keyColumns;  // key positions in key order; empty (or none valid) means all columns
    bool ignoreCase = false;               // keys lower-cased before comparing
    bool trimWhitespace = false;           // keys trimmed before comparing
    Keep keep = Keep::first;
    Output output = Output::unique;

    CSVDedupeOptions() = default;
    CSVDedupeOptions(std::vector<std::int64_t> keyColumns, bool ignoreCase, bool trimWhitespace, Keep keep,
                     Output output)
        : keyColumns(std::move(keyColumns)), ignoreCase(ignoreCase), trimWhitespace(trimWhitespace), keep(keep),
          output(output) {}

    friend bool operator==(const CSVDedupeOptions&, const CSVDedupeOptions&) = default;
};

// Rows sharing one key, at least two of them.
struct CSVDedupeGroup {
    std::vector<std::string> key;    // the key cells of the group's first row, as they stand
    std::vector<std::int64_t> rows;  // input row indices, ascending
    std::int64_t kept = 0;           // the first or the last of rows

    std::int64_t id() const noexcept { return rows.empty() ? 0 : rows.front(); }
    friend bool operator==(const CSVDedupeGroup&, const CSVDedupeGroup&) = default;
};

struct CSVDedupeResult {
    CSVPackTable table;
    std::vector<CSVDedupeGroup> groups;  // in order of each key's first row
    std::int64_t duplicateRows = 0;      // input rows minus distinct keys
    std::int64_t inputRows = 0;

    static const CSVDedupeResult& empty();
    friend bool operator==(const CSVDedupeResult&, const CSVDedupeResult&) = default;
};

namespace CSVDedupeTool {

// Never fails: unusable key columns are dropped; a cancelled token gives
// CSVDedupeResult::empty().
CSVDedupeResult run(const CSVPackTable& table, const CSVDedupeOptions& options, const CancellationToken& token);

}  // namespace CSVDedupeTool

}  // namespace tinkerdesk
