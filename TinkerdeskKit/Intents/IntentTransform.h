#pragma once
// The transforms another program may pick when it asks the running
// application to transform a text: 53 of the transform vocabulary, each with
// the title a picker shows. Raw values are the transforms' own raw values,
// so a caller names a transform the same way a recipe file does.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "TinkerdeskKit/Transforms/TransformID.h"

namespace tinkerdesk {

enum class IntentTransform : unsigned char {
    jsonPretty, jsonMinify, yamlToJSON, jsonToYAML, jsonToCSV, csvToJSON, base64Encode, base64Decode,
    urlEncode, urlDecode, htmlEncode, htmlDecode, jwtPayload, escapeBackslash, unescapeBackslash, hexEncode,
    hexDecode, gzipBase64, gunzipBase64, sha256, md5, camel, snake, kebab,
    upper, lower, sortLines, dedupeLines, sqlFormat, sqlMinify, xmlFormat, xmlMinify,
    markdownToHTML, curlToSwift, curlToFetch, curlToPython, timestampToISO, removeInvisibles, slugify, rot13,
    cleanWhitespace, stripPunctuation, xmlToJSON, tomlToJSON, jsonToTOON, htmlToMarkdown, csvToMarkdownTable,
    jsonFlatten, jsonLinesToArray, base32Encode, base32Decode, punycodeEncode, punycodeDecode,
};

inline constexpr std::size_t intentTransformCount = 53;

// The title of the picker as a whole.
inline constexpr std::string_view intentTransformTypeTitle = "Transform";

// The transform a caller gets without naming one.
inline constexpr IntentTransform defaultIntentTransform = IntentTransform::jsonPretty;

// The 53 in declaration order, the order pickers list them.
std::span<const IntentTransform> allIntentTransforms() noexcept;
std::string_view rawValue(IntentTransform transform) noexcept;
// "Format JSON", "YAML → JSON", …
std::string_view title(IntentTransform transform) noexcept;
// Exact, case-sensitive match against the 53 raw values.
std::optional<IntentTransform> intentTransformFromRawValue(std::string_view text) noexcept;
// The transform of the same raw value.
TransformID transformID(IntentTransform transform) noexcept;

}  // namespace tinkerdesk
