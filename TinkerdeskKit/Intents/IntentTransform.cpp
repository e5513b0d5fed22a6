/*
 * Keeps one table that ties each IntentTransform to its raw value and picker title, and answers
 * every lookup from it. Enum to text is a direct index, while text to enum is a scan over the
 * rows. The raw value is also the bridge to TransformID, which is found by name and not by number.
 * Everything is constant data built at compile time, so the returned views and the span stay valid
 * for the whole run.
 */
#include "TinkerdeskKit/Intents/IntentTransform.h"

#include <array>

namespace tinkerdesk {

namespace {

struct Row {
    IntentTransform value;
    std::string_view rawValue;
    std::string_view title;
};

using T = IntentTransform;

// To add a transform, change the enumerator list, intentTransformCount and this table together,
// with the row at the enumerator's position. The raw value must be spelled as
// transformFromRawValue expects it, because transformID looks it up there.
constexpr std::array<Row, intentTransformCount> rows = {{
    {T::jsonPretty, "jsonPretty", "Format JSON"},
    {T::jsonMinify, "jsonMinify", "Minify JSON"},
    {T::yamlToJSON, "yamlToJSON", "YAML → JSON"},
    {T::jsonToYAML, "jsonToYAML", "JSON → YAML"},
    {T::jsonToCSV, "jsonToCSV", "JSON → CSV"},
    {T::csvToJSON, "csvToJSON", "CSV → JSON"},
    {T::base64Encode, "base64Encode", "Base64 Encode"},
    {T::base64Decode, "base64Decode", "Base64 Decode"},
    {T::urlEncode, "urlEncode", "URL Encode"},
    {T::urlDecode, "urlDecode", "URL Decode"},
    {T::htmlEncode, "htmlEncode", "HTML Encode"},
    {T::htmlDecode, "htmlDecode", "HTML Decode"},
    {T::jwtPayload, "jwtPayload", "JWT Payload"},
    {T::escapeBackslash, "escapeBackslash", "Backslash Escape"},
    {T::unescapeBackslash, "unescapeBackslash", "Backslash Unescape"},
    {T::hexEncode, "hexEncode", "Text → Hex"},
    {T::hexDecode, "hexDecode", "Hex → Text"},
    {T::gzipBase64, "gzipBase64", "Gzip → Base64"},
    {T::gunzipBase64, "gunzipBase64", "Base64 → Gunzip"},
    {T::sha256, "sha256", "SHA-256"},
    {T::md5, "md5", "MD5"},
    {T::camel, "camel", "camelCase"},
    {T::snake, "snake", "snake_case"},
    {T::kebab, "kebab", "kebab-case"},
    {T::upper, "upper", "UPPERCASE"},
    {T::lower, "lower", "lowercase"},
    {T::sortLines, "sortLines", "Sort Lines"},
    {T::dedupeLines, "dedupeLines", "Remove Duplicate Lines"},
    {T::sqlFormat, "sqlFormat", "Format SQL"},
    {T::sqlMinify, "sqlMinify", "Minify SQL"},
    {T::xmlFormat, "xmlFormat", "Format XML"},
    {T::xmlMinify, "xmlMinify", "Minify XML"},
    {T::markdownToHTML, "markdownToHTML", "Markdown → HTML"},
    {T::curlToSwift, "curlToSwift", "cURL → Swift"},
    {T::curlToFetch, "curlToFetch", "cURL → fetch"},
    {T::curlToPython, "curlToPython", "cURL → Python"},
    {T::timestampToISO, "timestampToISO", "Timestamp → ISO 8601"},
    {T::removeInvisibles, "removeInvisibles", "Remove Invisible Characters"},
    {T::slugify, "slugify", "Slugify"},
    {T::rot13, "rot13", "ROT13"},
    {T::cleanWhitespace, "cleanWhitespace", "Clean Whitespace"},
    {T::stripPunctuation, "stripPunctuation", "Strip Punctuation"},
    {T::xmlToJSON, "xmlToJSON", "XML → JSON"},
    {T::tomlToJSON, "tomlToJSON", "TOML → JSON"},
    {T::jsonToTOON, "jsonToTOON", "JSON → TOON"},
    {T::htmlToMarkdown, "htmlToMarkdown", "HTML → Markdown"},
    {T::csvToMarkdownTable, "csvToMarkdownTable", "CSV → Markdown Table"},
    {T::jsonFlatten, "jsonFlatten", "Flatten JSON"},
    {T::jsonLinesToArray, "jsonLinesToArray", "JSON Lines → Array"},
    {T::base32Encode, "base32Encode", "Base32 Encode"},
    {T::base32Decode, "base32Decode", "Base32 Decode"},
    {T::punycodeEncode, "punycodeEncode", "Domain → Punycode"},
    {T::punycodeDecode, "punycodeDecode", "Punycode → Unicode"},
}};

// Checks that each row sits at the index of its own enumerator. Swapping the rows of jsonMinify
// and yamlToJSON would put value 2 at index 1 and return false.
constexpr bool rowsInDeclarationOrder() {
    for (std::size_t index = 0; index < rows.size(); ++index)
        if (static_cast<std::size_t>(rows[index].value) != index) return false;
    return true;
}
// Stops the build when the order is broken, since row would otherwise return another transform's
// texts. A row left out is caught as well: the array's tail is then zero-filled, and value 0 does
// not match the last index.
static_assert(rowsInDeclarationOrder());

// A separate array of the bare enum values, because a span needs them side by side in memory and
// in rows they lie between the texts.
constexpr std::array<IntentTransform, intentTransformCount> values = [] {
    std::array<IntentTransform, intentTransformCount> all{};
    for (std::size_t index = 0; index < rows.size(); ++index) all[index] = rows[index].value;
    return all;
}();

// Indexes without a range check, so the argument must be a declared enumerator, not an arbitrary
// number cast to the type.
const Row& row(IntentTransform transform) noexcept { return rows[static_cast<std::size_t>(transform)]; }

}  // namespace

std::span<const IntentTransform> allIntentTransforms() noexcept { return values; }

std::string_view rawValue(IntentTransform transform) noexcept { return row(transform).rawValue; }

std::string_view title(IntentTransform transform) noexcept { return row(transform).title; }

// Compares raw values only, so a title such as "Format JSON" finds nothing, and neither does empty
// text.
std::optional<IntentTransform> intentTransformFromRawValue(std::string_view text) noexcept {
    for (const Row& candidate : rows)
        if (candidate.rawValue == text) return candidate.value;
    return std::nullopt;
}

// Goes through the shared raw value, so the two enums may number their members differently. A raw
// value that transformFromRawValue does not know falls back to jsonPretty without any error.
TransformID transformID(IntentTransform transform) noexcept {
    return transformFromRawValue(rawValue(transform)).value_or(TransformID::jsonPretty);
}

}  // namespace tinkerdesk
