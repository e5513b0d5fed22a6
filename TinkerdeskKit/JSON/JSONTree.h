#pragma once
// What the JSON outline needs from a JSONValue: kind names, the texts of a row
// (key label, type label, value preview, spoken label), a path written in one
// of four notations, and a search over keys and values. Navigation between
// index paths and component paths is on JSONValue itself (child, value,
// components, indexPath). Everything here is pure and thread-safe; traversal
// uses explicit stacks, so documents of any depth are handled.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/JSON/JSONPathComponent.h"
#include "TinkerdeskKit/JSON/JSONValue.h"

namespace tinkerdesk {

// --- Value kinds

inline constexpr std::array<JSONValueKind, 6> allJSONValueKinds = {
    JSONValueKind::object, JSONValueKind::array,   JSONValueKind::string,
    JSONValueKind::number, JSONValueKind::boolean, JSONValueKind::null};

// "object", "array", "string", "number", "boolean", "null".
std::string_view rawValue(JSONValueKind kind) noexcept;
// The kind whose raw value is exactly text; nothing for any other text.
std::optional<JSONValueKind> jsonValueKind(std::string_view rawValue) noexcept;

// --- Path notations

// How a copied path is written. The raw value is also the id and the title of
// the notation menu.
enum class JSONPathNotation : std::uint8_t { normalized, dot, javascript, jq };

inline constexpr std::array<JSONPathNotation, 4> allJSONPathNotations = {
    JSONPathNotation::normalized, JSONPathNotation::dot, JSONPathNotation::javascript, JSONPathNotation::jq};

// "JSONPath", "Dot", "JavaScript", "jq".
std::string_view rawValue(JSONPathNotation notation) noexcept;
// The notation whose raw value is exactly text; nothing for any other text.
std::optional<JSONPathNotation> jsonPathNotation(std::string_view rawValue) noexcept;
// A sample path in the notation, for the menu: "$.store.book[0]".
std::string_view example(JSONPathNotation notation) noexcept;

// The path in the notation. Identifier keys (ASCII letter or "_" first, then
// ASCII letters, digits and "_") are written after a full stop where the
// notation allows it; other keys are quoted:
//   normalized  $['store']['book'][0]['first name']
//   dot         $.store.book[0]['first name']
//   javascript  json.store.book[0]["first name"]
//   jq          .store.book[0]."first name"
std::string format(JSONPathNotation notation, const JSONPath& path);

// --- Row texts

namespace JSONTreeFormatting {

// The preview length, in characters, the outline passes.
inline constexpr std::int64_t previewLength = 200;

// "$" for the root, a key as it is, an index as "[3]".
std::string keyLabel(const std::optional<JSONPathComponent>& component);

// "Object · 3", "Array · 2", "String", "Number", "Boolean", "Null".
std::string typeLabel(const JSONValue& value);

// A one-line JSON text of at most maxLength characters plus "…": strings as
// literals (a cut string keeps its opening quote and loses its closing one),
// numbers as their source text, containers as the writer's compact preview.
std::string valuePreview(const JSONValue& value, std::int64_t maxLength);

// Like valuePreview, but a string is its raw text (line breaks kept).
std::string plainValue(const JSONValue& value, std::int64_t maxLength);

// "key color, string, red, level 2"; "root, object, 3 keys, level 0".
std::string accessibilityLabel(const std::optional<JSONPathComponent>& component, const JSONValue& value,
                               std::int64_t level);

}  // namespace JSONTreeFormatting

// --- Search

struct JSONTreeHit {
    std::vector<std::int64_t> indexPath;
    bool matchesKey = false;    // the member's key contains the query
    bool matchesValue = false;  // the scalar's text contains the query

    friend bool operator==(const JSONTreeHit&, const JSONTreeHit&) = default;
};

struct JSONTreeSearchResult {
    std::vector<JSONTreeHit> hits;  // document order
    bool truncated = false;         // at least one more hit exists beyond hits

    friend bool operator==(const JSONTreeSearchResult&, const JSONTreeSearchResult&) = default;
};

namespace JSONTreeSearch {

inline constexpr std::int64_t defaultMaxHits = 10000;

// The nodes below the root, in document order, whose key or scalar text
// contains the query (trimmed of white space) ignoring case and diacritics.
// Containers match only by key; the root never matches. Stops at the first
// hit beyond maxHits. A blank query finds nothing.
JSONTreeSearchResult search(std::string_view query, const JSONValue& root,
                            std::int64_t maxHits = defaultMaxHits);

}  // namespace JSONTreeSearch

}  // namespace tinkerdesk

template <>
struct std::hash<tinkerdesk::JSONTreeHit> {
    std::size_t operator()(const tinkerdesk::JSONTreeHit& hit) const noexcept;
};
