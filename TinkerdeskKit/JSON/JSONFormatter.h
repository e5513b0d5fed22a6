#pragma once
// The engine of the main JSON tool: formats or minifies the editor's text,
// reports the first syntax error with its line and column, counts the
// documents of newline-delimited input, passes on the repairs lenient parsing
// made, and hands back the parsed value for the tree browser. Every call is a
// pure function of its arguments.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONRepair.h"
#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/Transforms/SourceError.h"

namespace tinkerdesk {

// The option enumerations below are stored in settings by raw value, which is
// also their id and their title: the texts are exact and case-sensitive.

enum class JSONParsingMode : std::uint8_t { lenient, strict };
inline constexpr std::array<JSONParsingMode, 2> allJSONParsingModes = {JSONParsingMode::lenient,
                                                                       JSONParsingMode::strict};
// "Lenient", "Strict"
std::string_view rawValue(JSONParsingMode mode) noexcept;
std::optional<JSONParsingMode> jsonParsingMode(std::string_view rawValue) noexcept;

// What a NaN or Infinity literal accepted by lenient parsing becomes.
enum class JSONNonFiniteStyle : std::uint8_t { string, null };
inline constexpr std::array<JSONNonFiniteStyle, 2> allJSONNonFiniteStyles = {JSONNonFiniteStyle::string,
                                                                             JSONNonFiniteStyle::null};
// "As string", "As null"
std::string_view rawValue(JSONNonFiniteStyle style) noexcept;
std::optional<JSONNonFiniteStyle> jsonNonFiniteStyle(std::string_view rawValue) noexcept;

// How several documents are written.
enum class JSONLinesOutput : std::uint8_t { documents, array };
inline constexpr std::array<JSONLinesOutput, 2> allJSONLinesOutputs = {JSONLinesOutput::documents,
                                                                       JSONLinesOutput::array};
// "One per line", "Wrap as array"
std::string_view rawValue(JSONLinesOutput output) noexcept;
std::optional<JSONLinesOutput> jsonLinesOutput(std::string_view rawValue) noexcept;

struct JSONFormatOptions {
    bool minify = false;  // compact output instead of pretty
    JSONIndent indent = JSONIndent::twoSpaces;  // unit of pretty output; unused when minifying
    bool sortKeys = false;
    JSONParsingMode parsing = JSONParsingMode::lenient;
    JSONNonFiniteStyle nonFinite = JSONNonFiniteStyle::string;
    JSONLinesOutput linesOutput = JSONLinesOutput::documents;

    // Strict: the empty set. Lenient: every tolerance, plus nonFiniteAsNull
    // when non-finite literals become null.
    JSONParseOptions parseOptions() const noexcept;

    friend bool operator==(const JSONFormatOptions&, const JSONFormatOptions&) = default;
};

struct JSONFormatResult {
    std::string output;  // empty when there is an error
    std::optional<SourceError> error = std::nullopt;
    // The document (after key sorting), or an array of all documents when
    // the input held several.
    std::optional<JSONValue> value = std::nullopt;
    // Set only when the input held more than one document.
    std::optional<std::int64_t> documentCount = std::nullopt;
    JSONRepairReport repairs;
    // Values parsed; one more for the wrapping array of several documents.
    std::int64_t nodeCount = 0;
    // Set only on a strict-mode parse error that lenient parsing would accept.
    bool lenientWouldParse = false;

    // Blank input: no output, no error, no value.
    static const JSONFormatResult& empty();

    // "Valid JSON", "3 NDJSON documents", each followed by " · Repaired 2
    // issues" when lenient parsing changed something; nothing on error or
    // without a value.
    std::optional<std::string> statusText() const;

    friend bool operator==(const JSONFormatResult&, const JSONFormatResult&) = default;
};

namespace JSONFormatter {

// The size limit of format, in UTF-8 bytes.
inline constexpr std::int64_t maxInputBytes = 64'000'000;

// Never fails: every problem is reported in the result. Blank input (only
// spaces, tabs, line breaks and byte order marks) gives JSONFormatResult::empty().
JSONFormatResult format(std::string_view text, const JSONFormatOptions& options);

// A confidence and a reason when the text is JSON that only lenient parsing
// accepts, or several JSON documents one per line; nothing otherwise.
std::optional<std::pair<double, std::string>> lenientDetection(std::string_view text);

// The document the JSON screen loads as its sample.
std::string_view sample() noexcept;

}  // namespace JSONFormatter

}  // namespace tinkerdesk
