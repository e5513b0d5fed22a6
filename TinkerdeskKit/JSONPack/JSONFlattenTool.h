#pragma once
// The engine of the JSON Flatten tool. Flattening turns a nested document into
// a one-level object whose keys are paths ("a.b", "items[0].name") and whose
// values are the document's leaves; unflattening reads such an object back
// into the nested document and reports keys that contradict each other.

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

// How an array position is written in a flattened key. The raw value is also
// the id and the title.
enum class JSONFlattenArrayStyle : std::uint8_t {
    brackets,  // "a[0].b"; ambiguous names in a quoted bracket form: ["x.y"]
    dots,      // "a.0.b"; nothing is ever quoted
};
inline constexpr std::array<JSONFlattenArrayStyle, 2> allJSONFlattenArrayStyles = {JSONFlattenArrayStyle::brackets,
                                                                                   JSONFlattenArrayStyle::dots};
const std::array<EnumRow<JSONFlattenArrayStyle>, 2>& jsonFlattenArrayStyleTable() noexcept;
// "Brackets", "Dots"
inline std::string_view rawValue(JSONFlattenArrayStyle style) noexcept {
    return enumRawValue(jsonFlattenArrayStyleTable(), style);
}
inline std::optional<JSONFlattenArrayStyle> jsonFlattenArrayStyle(std::string_view rawValue) noexcept {
    return enumFromRawValue(jsonFlattenArrayStyleTable(), rawValue);
}

struct JSONFlattenOptions {
    std::string separator;               // between path steps; any non-empty text
    JSONFlattenArrayStyle arrayStyle;    // unflatten: whether a plain digit step is an index
    bool keepEmpty;                      // flatten: empty containers below the top become leaves

    friend bool operator==(const JSONFlattenOptions&, const JSONFlattenOptions&) = default;
};

struct JSONFlattenResult {
    std::string output;         // pretty JSON, two-space indent, members in built order
    std::int64_t keyCount = 0;  // keys written (flatten) or members read (unflatten)
    std::int64_t depth = 0;     // the most path steps of any key; 0 when there is none

    friend bool operator==(const JSONFlattenResult&, const JSONFlattenResult&) = default;
};

namespace JSONFlattenTool {

// Unflatten bounds its own work, so that one key cannot build a huge value.
inline constexpr std::int64_t maxPathSteps = 100;
inline constexpr std::int64_t maxArrayIndex = 1'000'000;
// Gaps between indexes are filled with null, so many keys with large indexes
// could ask for far more memory than their text suggests: all arrays of one
// result together hold at most this many elements.
inline constexpr std::int64_t maxBuiltElements = 10'000'000;
// Every leaf's key repeats the names above it, so a deep document with long
// names and many leaves could flatten to far more text than it holds.
inline constexpr std::int64_t maxKeyBytes = 200'000'000;

// One step of a path: an object member name or an array position.
struct Component {
    enum class Kind : std::uint8_t { key, index };
    Kind kind = Kind::key;
    std::string key;         // for key
    std::int64_t index = 0;  // for index, from 0

    static Component named(std::string name) { return {Kind::key, std::move(name), 0}; }
    static Component at(std::int64_t position) { return {Kind::index, {}, position}; }
    bool isIndex() const noexcept { return kind == Kind::index; }

    friend bool operator==(const Component&, const Component&) = default;
};

struct Flattened {
    JSONValue::Members pairs;  // key text and leaf, in document order; keys may repeat
    std::int64_t depth = 0;
};

struct Unflattened {
    JSONValue value;
    std::int64_t depth = 0;
};

// Parses the text leniently (errors from JSONPackJSON::parse), then flattens it.
Expected<JSONFlattenResult, JSONPackError> flatten(std::string_view text, const JSONFlattenOptions& options);
// The root must be an object or an array; an empty root gives no pairs.
// Fails when the keys would take more than maxKeyBytes in all.
Expected<Flattened, JSONPackError> flatten(const JSONValue& root, const JSONFlattenOptions& options);

// Parses the text leniently; it must hold an object of path keys.
Expected<JSONFlattenResult, JSONPackError> unflatten(std::string_view text, const JSONFlattenOptions& options);
// Rebuilds the document from path keys, in member order. The first member
// with a non-empty path decides whether the result is an object or an array;
// an empty key alone gives its value itself. Fails when the arrays would
// hold more than maxBuiltElements elements in all.
Expected<Unflattened, JSONPackError> unflatten(JSONValue::MemberSpan members, const JSONFlattenOptions& options);

// The key text of a path: "a[0].b" in brackets style (names that are empty or
// hold the separator or a bracket as ["x.y"]), "a.0.b" in dots style.
std::string keyText(const std::vector<Component>& path, std::string_view separator, JSONFlattenArrayStyle style);

// The steps of a key, read by characters: separators between names, "[n]"
// and ["name"] bracket forms in either style (a separator right after one is
// optional), digit names as indexes in dots style. Fails when an index is
// above maxArrayIndex.
Expected<std::vector<Component>, JSONPackError> parsePath(std::string_view key, std::string_view separator,
                                                          JSONFlattenArrayStyle style);

}  // namespace JSONFlattenTool

}  // namespace tinkerdesk
