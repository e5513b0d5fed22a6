#pragma once
// JSON to a string literal for source code, and back. Stringify writes the
// JSON pretty or minified and wraps it in one of five literal styles;
// unstringify takes a literal as found in code (optionally inside a
// const/let/var declaration with a trailing semicolon), peels off as many
// layers of quoting as it finds, up to eight, and pretty-prints the JSON
// inside when there is JSON inside.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/JSONPack/JSONPackError.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

// The literal style; the raw value is also the id and the label shown.
enum class JSONStringifyQuote : std::uint8_t {
    json,             // "JSON": "…"
    single,           // "Single Quotes": '…'
    templateLiteral,  // "Template Literal": `…` ("template" is a C++ keyword)
    swift,            // "Swift": "…" with \u{…} escapes
    swiftRaw,         // "Swift Raw": #"…"#, nothing escaped
};

inline constexpr std::array<JSONStringifyQuote, 5> allJSONStringifyQuotes = {
    JSONStringifyQuote::json, JSONStringifyQuote::single, JSONStringifyQuote::templateLiteral, JSONStringifyQuote::swift,
    JSONStringifyQuote::swiftRaw};

const std::array<EnumRow<JSONStringifyQuote>, 5>& jsonStringifyQuoteTable() noexcept;
std::string_view rawValue(JSONStringifyQuote quote) noexcept;
std::optional<JSONStringifyQuote> jsonStringifyQuote(std::string_view rawValue) noexcept;

struct JSONStringifyOptions {
    JSONStringifyQuote quote = JSONStringifyQuote::json;
    // One line instead of pretty-printed JSON.
    bool minify = false;
    // Escape every character outside ASCII (raw literals escape nothing).
    bool asciiOnly = false;

    friend bool operator==(const JSONStringifyOptions&, const JSONStringifyOptions&) = default;
};

struct JSONUnstringifyResult {
    // The pretty-printed JSON, or the decoded text when it is not JSON.
    std::string output;
    // Layers of quoting removed, 0 to 8.
    std::int64_t layers = 0;
    bool isJSON = false;

    friend bool operator==(const JSONUnstringifyResult&, const JSONUnstringifyResult&) = default;
};

namespace JSONStringifyTool {

// Layers peeled at most; what is left after the last is returned as it is.
inline constexpr std::int64_t maxLayers = 8;

// The JSON text (read leniently) written pretty with two spaces or minified,
// then quoted. Fails as the pack's input parsing fails.
Expected<std::string, JSONPackError> stringify(std::string_view text, const JSONStringifyOptions& options);

// Any text as a literal of the chosen style (minify plays no part).
std::string quote(std::string_view text, const JSONStringifyOptions& options);

// The JSON (or text) inside a literal. Fails for oversized or blank input,
// for malformed escapes ("Bad \u escape", "Unescaped ' inside the string"),
// and for text that is neither JSON nor a literal ("Not a valid string
// literal — …" with the parser's place when it starts like one).
Expected<JSONUnstringifyResult, JSONPackError> unstringify(std::string_view text, JSONIndent prettyIndent);

// One layer of literal syntax removed: the body of a quoted literal with its
// escapes resolved, or of a raw literal as it stands. Nothing when the text
// is not such a literal.
Expected<std::optional<std::string>, JSONPackError> peelLiteral(std::string_view text);

// The escapes of a literal's body resolved; an unescaped quote character
// fails (nothing to check for the body of a multi-line literal).
Expected<std::string, JSONPackError> unescapeBody(std::string_view body, std::optional<char32_t> quote);

}  // namespace JSONStringifyTool

}  // namespace tinkerdesk
