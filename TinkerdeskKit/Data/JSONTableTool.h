#pragma once
// Turns a JSON document into a DataTable: an array of objects gives one row
// per object under the union of their keys, an array of arrays gives
// positional columns "0", "1", ..., an array of plain values a single "value"
// column, and an object one row (or the rows of the first array of objects
// it holds). Nested objects can be flattened into dotted column names.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Data/DataTable.h"
#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Transforms/SourceError.h"

namespace tinkerdesk {

struct TableError {
    std::string message;
    friend bool operator==(const TableError&, const TableError&) = default;
};

// What the JSON table screen shows: the preview table, or an empty one and
// the located error.
struct JSONTableRun {
    DataTable table;
    std::optional<SourceError> error = std::nullopt;
    friend bool operator==(const JSONTableRun&, const JSONTableRun&) = default;
};

namespace JSONTableTool {

// Rows that run keeps.
inline constexpr std::int64_t previewRowLimit = 1000;
// The most key segments in a flattened column name; deeper objects are
// written as compact JSON under their eight-segment name.
inline constexpr int flattenDepth = 8;
// Passed as rowLimit: keep every row.
inline constexpr std::int64_t noRowLimit = std::numeric_limits<std::int64_t>::max();

inline constexpr std::string_view notTabularMessage = "Expected a JSON array (of objects) or an object";

// The text of one cell: a string's content, a number's source text, "true" or
// "false", empty for null, compact JSON for arrays and objects.
std::string cellText(const JSONValue& value);

// The table of a parsed value, keeping the first rowLimit rows (none when it
// is not positive) while columns and totalRows cover every element. Fails
// only for a value that is neither an array nor an object.
Expected<DataTable, TableError> table(const JSONValue& value, bool flatten, std::int64_t rowLimit);

// The screen's conversion: blank text gives the empty table without an
// error; text over ToolLimits::liveInputBytes, invalid JSON and untabular
// values give the empty table and an error; otherwise at most
// previewRowLimit rows.
JSONTableRun run(std::string_view text, bool flatten);

// Whether a value is worth showing as a table: an array of at least two
// items whose first twenty are objects that each share a key with the first.
bool looksLikeTable(const JSONValue& value);

}  // namespace JSONTableTool

}  // namespace tinkerdesk
