#pragma once
// YAML ⇄ JSON: the converter's front end, the writer of block-style YAML
// (paired with YAMLParser, so that what it writes reads back as the same
// value), and the plain-scalar rules both sides share.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/JSON/TextOutcome.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/YAML/YAMLError.h"

namespace tinkerdesk {

enum class YAMLDirection : std::uint8_t { yamlToJSON, jsonToYAML };

inline constexpr std::array<YAMLDirection, 2> allYAMLDirections = {YAMLDirection::yamlToJSON,
                                                                     YAMLDirection::jsonToYAML};
// "YAML → JSON", "JSON → YAML": the raw value, which is also the id.
std::string_view rawValue(YAMLDirection direction) noexcept;
std::optional<YAMLDirection> yamlDirection(std::string_view rawValue) noexcept;

namespace YAMLTool {

// One YAML document as a value.
Expected<JSONValue, YAMLError> parse(std::string_view text);

// What a plain scalar's text means: null, a boolean, a number (in JSON's
// number form) or the string itself.
JSONValue resolvePlain(std::string_view text);
// The JSON number text of a YAML number ("0x1F" → "31", "+.5" → "0.5"), or
// nothing when the text is not a number.
std::optional<std::string> numberText(std::string_view text);

// The converter screen's conversion: blank input gives the empty outcome, an
// input over limit bytes the size message, a failure its located message.
TextOutcome run(std::string_view text, YAMLDirection direction, JSONIndent jsonIndent, int yamlIndent,
                std::int64_t limit);
// YAML to pretty JSON, and JSON (strict) to YAML with an indent width clamped into 1…8.
Expected<std::string, YAMLError> toJSON(std::string_view text, JSONIndent indent);
Expected<std::string, JSONParseError> fromJSON(std::string_view text, int indent);

// A value as YAML; emitYAML clamps the indent width into 1…8, emitLines takes it as given.
std::string emitYAML(const JSONValue& value, int indent);
std::string emitLines(const JSONValue& value, int indent);

// The writer's rules, public for the callers that quote texts themselves.
bool isPlainSafe(std::string_view text);
std::string quoted(std::string_view text);
bool canWriteLiteral(std::string_view text);
std::string_view literalHeader(std::string_view text) noexcept;
bool needsEscape(char32_t scalar) noexcept;

inline constexpr std::array<std::string_view, 12> legacyBooleanWords = {
    "yes", "Yes", "YES", "no", "No", "NO", "on", "On", "ON", "off", "Off", "OFF"};
inline constexpr std::array<std::string_view, 8> specialFloatWords = {".inf",  ".Inf", ".INF", "-.inf",
                                                                      "+.inf", ".nan", ".NaN", ".NAN"};

}  // namespace YAMLTool

}  // namespace tinkerdesk
