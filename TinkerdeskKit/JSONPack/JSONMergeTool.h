#pragma once
// The engine of the JSON Merge tool: deep-merges two or more documents from
// left to right. Objects merge key by key at every depth, arrays join by a
// chosen strategy, a later scalar replaces an earlier one, a null may delete a
// key, and the result's keys may be sorted. Every place where a later document
// replaced a different value, or deleted one, is reported as a conflict with
// its JSON Pointer, the number of the document merged in, and short previews.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/JSONPack/JSONPackError.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

// How two arrays that meet at the same place are joined. The raw value is
// also the id and the title.
enum class JSONMergeArrayStrategy : std::uint8_t {
    replace,  // the later array; a conflict when the two differ
    concat,   // the earlier elements, then the later ones
    byIndex,  // element by element; the later array's surplus appended
    unique,   // both, each distinct value once at its first position
};
inline constexpr std::array<JSONMergeArrayStrategy, 4> allJSONMergeArrayStrategies = {
    JSONMergeArrayStrategy::replace, JSONMergeArrayStrategy::concat, JSONMergeArrayStrategy::byIndex,
    JSONMergeArrayStrategy::unique};
const std::array<EnumRow<JSONMergeArrayStrategy>, 4>& jsonMergeArrayStrategyTable() noexcept;
// "Replace", "Concatenate", "Merge by Index", "Unique"
inline std::string_view rawValue(JSONMergeArrayStrategy strategy) noexcept {
    return enumRawValue(jsonMergeArrayStrategyTable(), strategy);
}
inline std::optional<JSONMergeArrayStrategy> jsonMergeArrayStrategy(std::string_view rawValue) noexcept {
    return enumFromRawValue(jsonMergeArrayStrategyTable(), rawValue);
}

struct JSONMergeOptions {
    JSONMergeArrayStrategy arrays = JSONMergeArrayStrategy::replace;
    bool nullDeletes = false;  // a later null member removes the key instead of setting it
    bool sortKeys = false;     // the result's members sorted by key at every depth

    friend bool operator==(const JSONMergeOptions&, const JSONMergeOptions&) = default;
};

struct JSONMergeConflict {
    std::int64_t id = 0;        // position in the listed conflicts, from 0
    std::string path;           // JSON Pointer; empty for the root
    std::int64_t document = 0;  // the document merged in, counting from 1 (so never 1)
    std::string oldValue;       // preview of the value that was there
    std::string newValue;       // preview of the value that replaced it, or "(removed)"

    // The path, or "/" for the root.
    std::string displayPath() const { return path.empty() ? "/" : path; }
    friend bool operator==(const JSONMergeConflict&, const JSONMergeConflict&) = default;
};

struct JSONMergeResult {
    std::string output;  // pretty JSON, two-space indent
    std::int64_t documentCount = 0;
    std::vector<JSONMergeConflict> conflicts;  // the first maxListedConflicts, in the order met
    std::int64_t conflictTotal = 0;

    friend bool operator==(const JSONMergeResult&, const JSONMergeResult&) = default;
};

namespace JSONMergeTool {

inline constexpr std::int64_t maxListedConflicts = 1000;
// Characters of the old and new value previews.
inline constexpr std::int64_t previewLength = 60;

// The base text (labelled "Base" when there is an overlay text at all) and
// the overlay ("Overlay", read only when not blank); each may hold several
// documents. Fails for input errors, and when fewer than two documents result.
Expected<JSONMergeResult, JSONPackError> merge(std::string_view input, std::string_view secondary,
                                               const JSONMergeOptions& options);

// Folds the documents from left to right; never fails. No documents give null.
JSONMergeResult merge(const std::vector<JSONValue>& documents, const JSONMergeOptions& options);

// One step of the fold: a later value merged into the value so far at path,
// conflicts appended to the list (while it is short) and counted in total.
JSONValue mergeValue(const JSONValue& merged, const JSONValue& later, const std::string& path, std::int64_t document,
                     const JSONMergeOptions& options, std::vector<JSONMergeConflict>& conflicts, std::int64_t& total);

}  // namespace JSONMergeTool

}  // namespace tinkerdesk
