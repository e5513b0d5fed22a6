#pragma once
// The JSON Schema tool's engine: reads sample documents and writes a schema
// (draft 2020-12 or draft-07) that describes them: a "type" per position
// (integers told from other numbers), "properties" in first-seen order and, as
// the options ask, "required" lists, string "enum"s, string "format"s and
// closed objects. One pass over the samples collects what each position of
// the document tree held; the schema is then written from those observations.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/JSONPack/JSONPackError.h"
#include "TinkerdeskKit/Platform/Expected.h"

namespace tinkerdesk {

// Which "$schema" identifier is written; nothing else differs between them.
enum class JSONSchemaDraft : std::uint8_t { draft2020, draft07 };

struct JSONSchemaDraftRow {
    JSONSchemaDraft value;
    std::string_view rawValue;  // also the id and the title shown
    std::string_view uri;       // the "$schema" identifier
};

inline constexpr std::array<JSONSchemaDraft, 2> allJSONSchemaDrafts = {JSONSchemaDraft::draft2020,
                                                                      JSONSchemaDraft::draft07};

const std::array<JSONSchemaDraftRow, 2>& jsonSchemaDraftTable() noexcept;
// "2020-12", "Draft-07".
std::string_view rawValue(JSONSchemaDraft draft) noexcept;
// The draft whose raw value is exactly text.
std::optional<JSONSchemaDraft> jsonSchemaDraft(std::string_view rawValue) noexcept;
// "https://json-schema.org/draft/2020-12/schema", "http://json-schema.org/draft-07/schema#".
std::string_view uri(JSONSchemaDraft draft) noexcept;

struct JSONSchemaInferOptions {
    JSONSchemaDraft draft = JSONSchemaDraft::draft2020;
    // An "enum" for string positions whose few distinct values repeat.
    bool enums = false;
    // The most distinct strings an "enum" may list (never more than 64).
    std::int64_t maxEnumValues = 6;
    // A "format" for string positions whose strings all have one detected format.
    bool formats = false;
    // "required" lists of the keys present in every object at a position.
    bool required = false;
    // "additionalProperties": false on every object schema.
    bool strict = false;
    // A single non-empty array's elements are the samples.
    bool arrayAsSamples = false;

    friend bool operator==(const JSONSchemaInferOptions&, const JSONSchemaInferOptions&) = default;
};

struct JSONSchemaInferResult {
    std::string output;  // the schema as pretty JSON, two-space indent
    JSONValue schema;    // "$schema" first
    std::int64_t sampleCount = 0;
    // Properties listed over every object schema at every depth.
    std::int64_t propertyCount = 0;

    friend bool operator==(const JSONSchemaInferResult&, const JSONSchemaInferResult&) = default;
};

namespace JSONSchemaInferrer {

// Each position keeps at most this many distinct strings for enum detection;
// one more and the position stops tracking them.
inline constexpr std::size_t maxTrackedStrings = 64;

// The samples are the documents of the text (JSON Lines, concatenated values
// or documents between "---" lines). Fails only as the pack's input parsing
// fails: too large, "Input is empty", or a located syntax error.
Expected<JSONSchemaInferResult, JSONPackError> infer(std::string_view text, const JSONSchemaInferOptions& options);

// The schema of the given samples; none gives a schema of "$schema" alone.
JSONSchemaInferResult infer(const std::vector<JSONValue>& samples, const JSONSchemaInferOptions& options);

}  // namespace JSONSchemaInferrer

}  // namespace tinkerdesk
