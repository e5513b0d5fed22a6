#pragma once
// The JSON filter front end: runs one filter, written in JSONPath or in jq,
// over a parsed document and returns everything the filter bar shows: the
// result text, a value for the tree view, the result count, truncation, the
// error text and the node count. Which engine runs and how its results and
// failures become one outcome is decided here; the languages belong to the
// engines.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/JQ/JQ.h"
#include "TinkerdeskKit/JSON/JSONValue.h"

namespace tinkerdesk {

class CancellationToken;

// The filter language. The raw value is the id, the stored form and what is
// shown.
enum class JSONFilterKind : std::uint8_t { jsonPath, jq };

inline constexpr std::array<JSONFilterKind, 2> allJSONFilterKinds = {JSONFilterKind::jsonPath, JSONFilterKind::jq};

// "JSONPath" or "jq".
std::string_view rawValue(JSONFilterKind kind) noexcept;
// The kind whose raw value is exactly text (letter case counts).
std::optional<JSONFilterKind> jsonFilterKind(std::string_view rawValue) noexcept;
// The sample shown in an empty filter field: "$.items[*].name", ".items[] | .name".
std::string_view placeholder(JSONFilterKind kind) noexcept;

struct JSONFilterRequest {
    JSONFilterKind kind = JSONFilterKind::jq;
    std::string expression;  // as typed
    JQOutputOptions output;

    // True when the expression is nothing but white space and line breaks.
    bool isEmpty() const noexcept;

    friend bool operator==(const JSONFilterRequest&, const JSONFilterRequest&) = default;
};

struct JSONFilterOutcome {
    std::string output;              // the result text
    std::optional<JSONValue> value;  // the result for the tree view; none after an error
    std::int64_t count = 0;          // results (jq) or matches (JSONPath)
    bool truncated = false;          // cut at the result limit
    std::optional<std::string> error;
    std::int64_t nodeCount = 0;      // nodes of value, the root included; 0 without one

    JSONFilterOutcome() = default;
    // nodeCount is computed from value.
    JSONFilterOutcome(std::string output, std::optional<JSONValue> value, std::int64_t count, bool truncated,
                      std::optional<std::string> error);

    // The status line of a successful run: the count with the locale's digit
    // grouping, "+" when truncated, and "result"/"results" (jq) or
    // "match"/"matches" (JSONPath): "1 result", "10,000+ results", "25 matches".
    std::string summary(JSONFilterKind kind, std::string_view locale = "en_US") const;

    friend bool operator==(const JSONFilterOutcome&, const JSONFilterOutcome&) = default;
};

namespace JSONFilter {

// Runs the request's expression, trimmed of white space and line breaks, on
// value. jq runs on the engine's own thread under all of limits with token;
// JSONPath runs on this thread, capped at limits.maxResults matches, and
// cannot be cancelled. Never fails: every failure is an outcome with error
// set. Does not test isEmpty.
JSONFilterOutcome apply(const JSONFilterRequest& request, const JSONValue& value, const JQLimits& limits,
                        const CancellationToken* token = nullptr);

}  // namespace JSONFilter

}  // namespace tinkerdesk
