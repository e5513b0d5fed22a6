#pragma once
// The engine of the JSON Lines tool: JSON Lines (one document per line, also
// called NDJSON) to a JSON array and back. Lines to array parses every line
// strictly on its own, counts blank lines and reports every line that is not
// JSON with its line and column; array to lines writes every element (or every
// document of a multi-document text) as one compact line. Both directions can
// keep or drop listed members of every object record.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/JSONPack/JSONPackError.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

// What a non-empty key list does to object records. The raw value is also
// the id and the title.
enum class JSONLinesKeyMode : std::uint8_t {
    keep,  // only the listed members remain, in list order
    drop,  // the listed members are removed, the rest keep their order
};
inline constexpr std::array<JSONLinesKeyMode, 2> allJSONLinesKeyModes = {JSONLinesKeyMode::keep,
                                                                         JSONLinesKeyMode::drop};
const std::array<EnumRow<JSONLinesKeyMode>, 2>& jsonLinesKeyModeTable() noexcept;
// "Keep Keys", "Drop Keys"
inline std::string_view rawValue(JSONLinesKeyMode mode) noexcept { return enumRawValue(jsonLinesKeyModeTable(), mode); }
inline std::optional<JSONLinesKeyMode> jsonLinesKeyMode(std::string_view rawValue) noexcept {
    return enumFromRawValue(jsonLinesKeyModeTable(), rawValue);
}

struct JSONLinesOptions {
    std::string keys;  // names separated by commas, spaces, line feeds or tabs; none means no filtering
    JSONLinesKeyMode keyMode;
    bool pretty;       // lines to array: a pretty array instead of a compact one
    bool skipInvalid;  // lines to array: leave out lines that are not JSON instead of failing

    friend bool operator==(const JSONLinesOptions&, const JSONLinesOptions&) = default;
};

// One input line that is not JSON.
struct JSONLinesIssue {
    std::int64_t line = 0;    // 1-based, counting every line of the input
    std::int64_t column = 0;  // the parser's 1-based column within the line
    std::string message;      // the parser's message, without location

    std::int64_t id() const noexcept { return line; }
    friend bool operator==(const JSONLinesIssue&, const JSONLinesIssue&) = default;
};

struct JSONLinesResult {
    std::string output;
    std::int64_t records = 0;
    std::int64_t blankLines = 0;          // lines to array only
    std::vector<JSONLinesIssue> issues;   // the first maxListedIssues invalid lines
    std::int64_t issueTotal = 0;          // every invalid line

    friend bool operator==(const JSONLinesResult&, const JSONLinesResult&) = default;
};

// Lines to array when some line is not JSON and skipping is off: the issues,
// and a one-sentence summary located at the first bad line ("Line 2 — ...
// (2 invalid lines)").
struct JSONLinesFailure {
    std::vector<JSONLinesIssue> issues;
    std::int64_t issueTotal = 0;
    JSONPackError error;

    friend bool operator==(const JSONLinesFailure&, const JSONLinesFailure&) = default;
};

// The failures of lines to array: an input error (size, blank, a JSON array
// given to the wrong direction) or invalid lines.
using JSONLinesError = std::variant<JSONPackError, JSONLinesFailure>;

namespace JSONLinesTool {

inline constexpr std::int64_t maxListedIssues = 1000;

Expected<JSONLinesResult, JSONLinesError> linesToArray(std::string_view text, const JSONLinesOptions& options);

// Uses keys and keyMode only. Reads the text through JSONPackJSON::parseDocuments:
// one array gives its elements as records, anything else its documents.
Expected<JSONLinesResult, JSONPackError> arrayToLines(std::string_view text, const JSONLinesOptions& options);

// The names of a keys text, in order; empty pieces dropped, nothing trimmed
// or merged. Separators are whole characters, so a carriage return (and a
// carriage return with its line feed) belongs to a name.
std::vector<std::string> keyList(std::string_view keys);

// The record with only the listed members (keep; in list order, the first of
// a repeated name) or without them (drop; every occurrence). Records that are
// not objects, and every record when the list is empty, pass unchanged.
JSONValue filterKeys(const JSONValue& record, const std::vector<std::string>& keys, JSONLinesKeyMode mode);

}  // namespace JSONLinesTool

}  // namespace tinkerdesk
