#pragma once
// The Merge tool's engine: append stacks tables under the union of their
// columns; join pairs the rows of a left and a right table on key columns in
// one of four kinds. Both are pure, poll the token (append once per table,
// join once every 4096 left rows) and give CSVMergeResult::empty() for empty
// input and when cancelled.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TinkerdeskKit/CSVPack/CSVPackError.h"
#include "TinkerdeskKit/CSVPack/CSVPackTable.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/CancellationToken.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

// Which unmatched rows a join keeps, besides the matched pairs.
enum class CSVJoinKind : std::uint8_t {
    inner,  // "Inner": matched pairs only
    left,   // "Left": and unmatched left rows
    right,  // "Right": and unmatched right rows
    full,   // "Full": and both
};

inline constexpr std::array<CSVJoinKind, 4> allCSVJoinKinds = {CSVJoinKind::inner, CSVJoinKind::left,
                                                               CSVJoinKind::right, CSVJoinKind::full};
const std::array<EnumRow<CSVJoinKind>, 4>& csvJoinKindTable() noexcept;
inline std::string_view rawValue(CSVJoinKind kind) noexcept { return enumRawValue(csvJoinKindTable(), kind); }
inline std::optional<CSVJoinKind> csvJoinKind(std::string_view rawValue) noexcept {
    return enumFromRawValue(csvJoinKindTable(), rawValue);
}

struct CSVJoinOptions {
    CSVJoinKind kind = CSVJoinKind::inner;
    std::vector<std::int64_t> leftKeys;   // key columns of the left table
    std::vector<std::int64_t> rightKeys;  // paired by position with leftKeys
    bool ignoreCase = false;              // keys compared after lower-casing
    bool trimWhitespace = false;          // keys compared after trimming
    bool firstMatchOnly = false;          // a left row pairs with its first partner only

    CSVJoinOptions() = default;
    CSVJoinOptions(CSVJoinKind kind, std::vector<std::int64_t> leftKeys, std::vector<std::int64_t> rightKeys,
                   bool ignoreCase, bool trimWhitespace, bool firstMatchOnly)
        : kind(kind),
          leftKeys(std::move(leftKeys)),
          rightKeys(std::move(rightKeys)),
          ignoreCase(ignoreCase),
          trimWhitespace(trimWhitespace),
          firstMatchOnly(firstMatchOnly) {}

    friend bool operator==(const CSVJoinOptions&, const CSVJoinOptions&) = default;
};

struct CSVMergeResult {
    CSVPackTable table;
    std::int64_t matched = 0;         // join: left rows with a partner; append: tables stacked
    std::int64_t unmatchedLeft = 0;   // join: left rows without one, blank keys included
    std::int64_t unmatchedRight = 0;  // join: right rows no left row matched

    // The empty table and three zero counts.
    static const CSVMergeResult& empty();

    friend bool operator==(const CSVMergeResult&, const CSVMergeResult&) = default;
};

// One table to append and the name its rows carry in the source column.
struct CSVNamedTable {
    std::string name;
    CSVPackTable table;
};

namespace CSVMergeTool {

// The tables stacked in order under the union of their header names (a name
// is added where it first appears), with an optional leading column naming
// each row's table ("source" when the given name is empty). Tables without
// columns are skipped. Never fails.
CSVMergeResult append(const std::vector<CSVNamedTable>& tables, const std::optional<std::string>& sourceColumn,
                      const CancellationToken& token);

// The rows of left paired with the rows of right whose keys are equal, then
// the unmatched rows the kind keeps; the right key columns are left out.
// Fails with "Choose a key column in both tables" when no key pair lies
// within both tables.
Expected<CSVMergeResult, CSVPackError> join(const CSVPackTable& left, const CSVPackTable& right,
                                            const CSVJoinOptions& options, const CancellationToken& token);

// The first left column whose lower-cased name is also the lower-cased name
// of a right column (the first such right column), else (0, 0).
std::pair<std::int64_t, std::int64_t> suggestedKeys(const CSVPackTable& left, const CSVPackTable& right);

}  // namespace CSVMergeTool

}  // namespace tinkerdesk
