#include "TinkerdeskKit/Transforms/TransformID.h"

#include <algorithm>
#include <vector>

#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

namespace {

constexpr std::array<TransformRow, transformCount> transformRows{{
    // value, raw value, title, group, argument label, second argument label,
    // default argument, tool, handles secrets, inserts argument text
    {TransformID::jsonPretty, "jsonPretty", "Format JSON", "JSON & Data", std::nullopt, std::nullopt, "", Tool::json, false, false},
    {TransformID::jsonMinify, "jsonMinify", "Minify JSON", "JSON & Data", std::nullopt, std::nullopt, "", Tool::json, false, false},
    {TransformID::jsonSortKeys, "jsonSortKeys", "Sort JSON Keys", "JSON & Data", std::nullopt, std::nullopt, "", Tool::json, false, false},
    {TransformID::jsonPath, "jsonPath", "JSONPath Query", "JSON & Data", "Expression", std::nullopt, "$..id", Tool::jsonPath, false, false},
    {TransformID::jsonToYAML, "jsonToYAML", "JSON → YAML", "JSON & Data", std::nullopt, std::nullopt, "", Tool::yaml, false, false},
    {TransformID::yamlToJSON, "yamlToJSON", "YAML → JSON", "JSON & Data", std::nullopt, std::nullopt, "", Tool::yaml, false, false},
    {TransformID::jsonToSwift, "jsonToSwift", "JSON → Swift Types", "JSON & Data", std::nullopt, std::nullopt, "", Tool::jsonTypes, false, false},
    {TransformID::jsonToTypeScript, "jsonToTypeScript", "JSON → TypeScript Types", "JSON & Data", std::nullopt, std::nullopt, "", Tool::jsonTypes, false, false},
    {TransformID::jsonToCSV, "jsonToCSV", "JSON → CSV", "JSON & Data", std::nullopt, std::nullopt, "", Tool::csv, false, false},
    {TransformID::csvToJSON, "csvToJSON", "CSV → JSON", "JSON & Data", std::nullopt, std::nullopt, "", Tool::csv, false, false},
    {TransformID::base64Encode, "base64Encode", "Base64 Encode", "Encode & Decode", std::nullopt, std::nullopt, "", Tool::base64, false, false},
    {TransformID::base64Decode, "base64Decode", "Base64 Decode", "Encode & Decode", std::nullopt, std::nullopt, "", Tool::base64, false, false},
    {TransformID::base64URLEncode, "base64URLEncode", "Base64URL Encode", "Encode & Decode", std::nullopt, std::nullopt, "", Tool::base64, false, false},
    {TransformID::urlEncode, "urlEncode", "URL Encode", "Encode & Decode", std::nullopt, std::nullopt, "", Tool::url, false, false},
    {TransformID::urlDecode, "urlDecode", "URL Decode", "Encode & Decode", std::nullopt, std::nullopt, "", Tool::url, false, false},
    {TransformID::htmlEncode, "htmlEncode", "HTML Encode", "Encode & Decode", std::nullopt, std::nullopt, "", Tool::html, false, false},
    {TransformID::htmlDecode, "htmlDecode", "HTML Decode", "Encode & Decode", std::nullopt, std::nullopt, "", Tool::html, false, false},
    {TransformID::escapeBackslash, "escapeBackslash", "Backslash Escape", "Encode & Decode", std::nullopt, std::nullopt, "", Tool::escape, false, false},
    {TransformID::unescapeBackslash, "unescapeBackslash", "Backslash Unescape", "Encode & Decode", std::nullopt, std::nullopt, "", Tool::escape, false, false},
    {TransformID::escapeUnicode, "escapeUnicode", R"(Escape to \uXXXX)", "Encode & Decode", std::nullopt, std::nullopt, "", Tool::escape, false, false},
    {TransformID::hexEncode, "hexEncode", "Text → Hex", "Encode & Decode", std::nullopt, std::nullopt, "", Tool::hex, false, false},
    {TransformID::hexDecode, "hexDecode", "Hex → Text", "Encode & Decode", std::nullopt, std::nullopt, "", Tool::hex, false, false},
    {TransformID::gzipBase64, "gzipBase64", "Gzip → Base64", "Encode & Decode", std::nullopt, std::nullopt, "", Tool::gzip, false, false},
    {TransformID::gunzipBase64, "gunzipBase64", "Base64 → Gunzip", "Encode & Decode", std::nullopt, std::nullopt, "", Tool::gzip, false, false},
    {TransformID::jwtPayload, "jwtPayload", "JWT Payload", "Encode & Decode", std::nullopt, std::nullopt, "", Tool::jwt, true, false},
    {TransformID::jwtHeader, "jwtHeader", "JWT Header", "Encode & Decode", std::nullopt, std::nullopt, "", Tool::jwt, true, false},
    {TransformID::md5, "md5", "MD5", "Hash", std::nullopt, std::nullopt, "", Tool::hash, false, false},
    {TransformID::sha1, "sha1", "SHA-1", "Hash", std::nullopt, std::nullopt, "", Tool::hash, false, false},
    {TransformID::sha256, "sha256", "SHA-256", "Hash", std::nullopt, std::nullopt, "", Tool::hash, false, false},
    {TransformID::sha512, "sha512", "SHA-512", "Hash", std::nullopt, std::nullopt, "", Tool::hash, false, false},
    {TransformID::camel, "camel", "camelCase", "Case", std::nullopt, std::nullopt, "", Tool::textCase, false, false},
    {TransformID::snake, "snake", "snake_case", "Case", std::nullopt, std::nullopt, "", Tool::textCase, false, false},
    {TransformID::kebab, "kebab", "kebab-case", "Case", std::nullopt, std::nullopt, "", Tool::textCase, false, false},
    {TransformID::constant, "constant", "CONSTANT_CASE", "Case", std::nullopt, std::nullopt, "", Tool::textCase, false, false},
    {TransformID::pascal, "pascal", "PascalCase", "Case", std::nullopt, std::nullopt, "", Tool::textCase, false, false},
    {TransformID::title, "title", "Title Case", "Case", std::nullopt, std::nullopt, "", Tool::textCase, false, false},
    {TransformID::upper, "upper", "UPPERCASE", "Case", std::nullopt, std::nullopt, "", Tool::textCase, false, false},
    {TransformID::lower, "lower", "lowercase", "Case", std::nullopt, std::nullopt, "", Tool::textCase, false, false},
    {TransformID::sortLines, "sortLines", "Sort Lines", "Lines", std::nullopt, std::nullopt, "", Tool::lines, false, false},
    {TransformID::sortLinesDescending, "sortLinesDescending", "Sort Lines Z→A", "Lines", std::nullopt, std::nullopt, "", Tool::lines, false, false},
    {TransformID::dedupeLines, "dedupeLines", "Remove Duplicate Lines", "Lines", std::nullopt, std::nullopt, "", Tool::lines, false, false},
    {TransformID::reverseLines, "reverseLines", "Reverse Lines", "Lines", std::nullopt, std::nullopt, "", Tool::lines, false, false},
    {TransformID::trimLines, "trimLines", "Trim Lines", "Lines", std::nullopt, std::nullopt, "", Tool::lines, false, false},
    {TransformID::removeEmptyLines, "removeEmptyLines", "Remove Empty Lines", "Lines", std::nullopt, std::nullopt, "", Tool::lines, false, false},
    {TransformID::numberLines, "numberLines", "Number Lines", "Lines", std::nullopt, std::nullopt, "", Tool::lines, false, false},
    {TransformID::sqlFormat, "sqlFormat", "Format SQL", "Format Code", std::nullopt, std::nullopt, "", Tool::sql, false, false},
    {TransformID::sqlMinify, "sqlMinify", "Minify SQL", "Format Code", std::nullopt, std::nullopt, "", Tool::sql, false, false},
    {TransformID::xmlFormat, "xmlFormat", "Format XML", "Format Code", std::nullopt, std::nullopt, "", Tool::xml, false, false},
    {TransformID::xmlMinify, "xmlMinify", "Minify XML", "Format Code", std::nullopt, std::nullopt, "", Tool::xml, false, false},
    {TransformID::htmlBeautify, "htmlBeautify", "Beautify HTML", "Format Code", std::nullopt, std::nullopt, "", Tool::web, false, false},
    {TransformID::htmlMinify, "htmlMinify", "Minify HTML", "Format Code", std::nullopt, std::nullopt, "", Tool::web, false, false},
    {TransformID::cssBeautify, "cssBeautify", "Beautify CSS", "Format Code", std::nullopt, std::nullopt, "", Tool::web, false, false},
    {TransformID::cssMinify, "cssMinify", "Minify CSS", "Format Code", std::nullopt, std::nullopt, "", Tool::web, false, false},
    {TransformID::jsBeautify, "jsBeautify", "Beautify JavaScript", "Format Code", std::nullopt, std::nullopt, "", Tool::web, false, false},
    {TransformID::jsMinify, "jsMinify", "Minify JavaScript", "Format Code", std::nullopt, std::nullopt, "", Tool::web, false, false},
    {TransformID::markdownToHTML, "markdownToHTML", "Markdown → HTML", "Format Code", std::nullopt, std::nullopt, "", Tool::markdown, false, false},
    {TransformID::curlToSwift, "curlToSwift", "cURL → Swift", "Convert", std::nullopt, std::nullopt, "", Tool::curl, false, false},
    {TransformID::curlToFetch, "curlToFetch", "cURL → fetch", "Convert", std::nullopt, std::nullopt, "", Tool::curl, false, false},
    {TransformID::curlToPython, "curlToPython", "cURL → Python", "Convert", std::nullopt, std::nullopt, "", Tool::curl, false, false},
    {TransformID::timestampToISO, "timestampToISO", "Timestamp → ISO 8601", "Convert", std::nullopt, std::nullopt, "", Tool::timestamp, false, false},
    {TransformID::certificateReport, "certificateReport", "Certificate Summary", "Convert", std::nullopt, std::nullopt, "", Tool::certificate, false, false},
    {TransformID::removeInvisibles, "removeInvisibles", "Remove Invisible Characters", "Convert", std::nullopt, std::nullopt, "", Tool::stringInspector, false, false},
    {TransformID::regexReplace, "regexReplace", "Regex Replace", "Find & Replace", "Pattern", "Template ($1)", R"((\w+)@(\w+))", Tool::regex, false, true},
    {TransformID::regexExtract, "regexExtract", "Regex Extract Matches", "Find & Replace", "Pattern", std::nullopt, R"(\b\d+\b)", Tool::regex, false, false},
    {TransformID::replaceText, "replaceText", "Find & Replace", "Find & Replace", "Find", "Replace with", "", Tool::regex, false, true},
    {TransformID::prefixLines, "prefixLines", "Prefix Each Line", "Lines", "Prefix", std::nullopt, "- ", Tool::lines, false, true},
    {TransformID::regexList, "regexList", "Regex List Matches", "Find & Replace", "Pattern", "Template ($0)", R"((\w+)=(\w+))", Tool::regex, false, false},
    {TransformID::linesNotInList, "linesNotInList", "Lines Not in List", "Lines", "Other list (one per line, or a, b, c)", std::nullopt, "", Tool::listCompare, false, false},
    {TransformID::linesInList, "linesInList", "Lines Also in List", "Lines", "Other list (one per line, or a, b, c)", std::nullopt, "", Tool::listCompare, false, false},
    {TransformID::slugify, "slugify", "Slugify", "Text", std::nullopt, std::nullopt, "", Tool::slugify, false, false},
    {TransformID::rot13, "rot13", "ROT13", "Text", std::nullopt, std::nullopt, "", Tool::ciphers, false, false},
    {TransformID::reverseText, "reverseText", "Reverse Text", "Text", std::nullopt, std::nullopt, "", Tool::reverseText, false, false},
    {TransformID::cleanWhitespace, "cleanWhitespace", "Clean Whitespace", "Text", std::nullopt, std::nullopt, "", Tool::whitespace, false, false},
    {TransformID::stripPunctuation, "stripPunctuation", "Strip Punctuation", "Text", std::nullopt, std::nullopt, "", Tool::stripChars, false, false},
    {TransformID::unwrapText, "unwrapText", "Unwrap Paragraphs", "Text", std::nullopt, std::nullopt, "", Tool::textWrap, false, false},
    {TransformID::textToMorse, "textToMorse", "Text → Morse", "Encode & Decode", std::nullopt, std::nullopt, "", Tool::morse, false, false},
    {TransformID::xmlToJSON, "xmlToJSON", "XML → JSON", "JSON & Data", std::nullopt, std::nullopt, "", Tool::xmlJson, false, false},
    {TransformID::jsonToXML, "jsonToXML", "JSON → XML", "JSON & Data", std::nullopt, std::nullopt, "", Tool::xmlJson, false, false},
    {TransformID::tomlToJSON, "tomlToJSON", "TOML → JSON", "JSON & Data", std::nullopt, std::nullopt, "", Tool::tomlJson, false, false},
    {TransformID::jsonToTOML, "jsonToTOML", "JSON → TOML", "JSON & Data", std::nullopt, std::nullopt, "", Tool::tomlJson, false, false},
    {TransformID::jsonToTOON, "jsonToTOON", "JSON → TOON", "JSON & Data", std::nullopt, std::nullopt, "", Tool::jsonToon, false, false},
    {TransformID::htmlToMarkdown, "htmlToMarkdown", "HTML → Markdown", "JSON & Data", std::nullopt, std::nullopt, "", Tool::htmlMarkdown, false, false},
    {TransformID::csvToMarkdownTable, "csvToMarkdownTable", "CSV → Markdown Table", "JSON & Data", std::nullopt, std::nullopt, "", Tool::markdownTable, false, false},
    {TransformID::phpUnserialize, "phpUnserialize", "PHP Unserialize", "JSON & Data", std::nullopt, std::nullopt, "", Tool::phpSerialize, false, false},
    {TransformID::jsonFlatten, "jsonFlatten", "Flatten JSON", "JSON & Data", std::nullopt, std::nullopt, "", Tool::jsonFlatten, false, false},
    {TransformID::jsonLinesToArray, "jsonLinesToArray", "JSON Lines → Array", "JSON & Data", std::nullopt, std::nullopt, "", Tool::jsonLines, false, false},
    {TransformID::base32Encode, "base32Encode", "Base32 Encode", "Encode & Decode", std::nullopt, std::nullopt, "", Tool::baseN, false, false},
    {TransformID::base32Decode, "base32Decode", "Base32 Decode", "Encode & Decode", std::nullopt, std::nullopt, "", Tool::baseN, false, false},
    {TransformID::base58Encode, "base58Encode", "Base58 Encode", "Encode & Decode", std::nullopt, std::nullopt, "", Tool::baseN, false, false},
    {TransformID::base58Decode, "base58Decode", "Base58 Decode", "Encode & Decode", std::nullopt, std::nullopt, "", Tool::baseN, false, false},
    {TransformID::punycodeEncode, "punycodeEncode", "Domain → Punycode", "Encode & Decode", std::nullopt, std::nullopt, "", Tool::punycode, false, false},
    {TransformID::punycodeDecode, "punycodeDecode", "Punycode → Unicode", "Encode & Decode", std::nullopt, std::nullopt, "", Tool::punycode, false, false},
    {TransformID::jq, "jq", "jq Filter", "JSON & Data", "Filter", "Options (-r, -c, -S)", ".[]", Tool::json, false, true},
    {TransformID::script, "script", "User Script", "Scripts", "Script name", std::nullopt, "", Tool::scripts, false, true},
}};

// A row out of place would make allTransforms() and info() disagree about
// which transform sits where.
constexpr bool rowsFollowDeclarationOrder() {
    for (std::size_t i = 0; i < transformRows.size(); ++i)
        if (catalogIndex(transformRows[i].value) != i) return false;
    return true;
}
static_assert(rowsFollowDeclarationOrder());
static_assert(transformRows.back().value == TransformID::script);

constexpr std::array<TransformID, transformCount> makeAllTransforms() {
    std::array<TransformID, transformCount> all{};
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = transformRows[i].value;
    return all;
}

constexpr std::array<TransformID, transformCount> allTransformsInOrder = makeAllTransforms();

constexpr std::array<std::string_view, transformGroupCount> makeGroups() {
    std::array<std::string_view, transformGroupCount> groups{};
    std::size_t count = 0;
    for (const TransformRow& row : transformRows) {
        if (std::find(groups.begin(), groups.begin() + count, row.group) != groups.begin() + count) continue;
        // A group beyond the tenth would be a typo in the table.
        if (count == groups.size()) throw "more transform groups than transformGroupCount";
        groups[count++] = row.group;
    }
    if (count != groups.size()) throw "fewer transform groups than transformGroupCount";
    return groups;
}

constexpr std::array<std::string_view, transformGroupCount> groupsInOrder = makeGroups();

}  // namespace

std::span<const TransformID> allTransforms() noexcept { return allTransformsInOrder; }

const TransformRow& info(TransformID transform) noexcept {
    // Rows stand in declaration order (checked above), so the case is its index.
    const std::size_t index = catalogIndex(transform);
    return index < transformRows.size() ? transformRows[index] : transformRows[0];
}

std::optional<TransformID> transformFromRawValue(std::string_view text) noexcept {
    return enumFromRawValue(transformRows, text);
}

std::span<const std::string_view> transformGroups() noexcept { return groupsInOrder; }

std::span<const TransformID> transforms(std::string_view group) {
    static const std::array<std::vector<TransformID>, transformGroupCount> members = [] {
        std::array<std::vector<TransformID>, transformGroupCount> lists;
        for (const TransformRow& row : transformRows) {
            const auto at = std::find(groupsInOrder.begin(), groupsInOrder.end(), row.group);
            lists[static_cast<std::size_t>(at - groupsInOrder.begin())].push_back(row.value);
        }
        return lists;
    }();
    const auto at = std::find(groupsInOrder.begin(), groupsInOrder.end(), group);
    if (at == groupsInOrder.end()) return {};
    return members[static_cast<std::size_t>(at - groupsInOrder.begin())];
}

}  // namespace tinkerdesk
