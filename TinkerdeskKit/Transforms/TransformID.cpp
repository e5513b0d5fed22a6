/*
 * Holds the catalogue of transforms as one compile-time table and answers lookups from it by enum
 * value, raw value, command-line name and group. The list of all transforms and the list of groups
 * are computed from the rows during compilation, so a new row reaches both without further edits.
 * Static assertions tie the row order to the enum and keep command-line names distinct, and info()
 * relies on that order to index without searching. Row order is also what callers see: it sets the
 * order of the transforms, of the groups and of the members within a group.
 */
#include "TinkerdeskKit/Transforms/TransformID.h"

#include <algorithm>
#include <vector>

#include "TinkerdeskKit/Support/ASCII.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

namespace {

// Rows are filled by position, and the last column is the command-line name. Rows without an
// argument label leave the default argument empty. The group is matched by its exact text, so a
// different spelling counts as another group and stops the build in makeGroups(). Rows of one
// group need not be adjacent: prefixLines belongs to "Lines" although it follows the regex rows. A
// new transform needs its enum case, a raised transformCount and a row at the matching position.
constexpr std::array<TransformRow, transformCount> transformRows{{
    // value, raw value, title, group, argument label, second argument label,
    // default argument, tool, handles secrets, inserts argument text
    {TransformID::jsonPretty, "jsonPretty", "Format JSON", "JSON & Data", std::nullopt, std::nullopt, "", Tool::json, false, false, "json-format"},
    {TransformID::jsonMinify, "jsonMinify", "Minify JSON", "JSON & Data", std::nullopt, std::nullopt, "", Tool::json, false, false, "json-minify"},
    {TransformID::jsonSortKeys, "jsonSortKeys", "Sort JSON Keys", "JSON & Data", std::nullopt, std::nullopt, "", Tool::json, false, false, "json-sort-keys"},
    {TransformID::jsonPath, "jsonPath", "JSONPath Query", "JSON & Data", "Expression", std::nullopt, "$..id", Tool::jsonPath, false, false, "json-path"},
    {TransformID::jsonToYAML, "jsonToYAML", "JSON → YAML", "JSON & Data", std::nullopt, std::nullopt, "", Tool::yaml, false, false, "json-to-yaml"},
    {TransformID::yamlToJSON, "yamlToJSON", "YAML → JSON", "JSON & Data", std::nullopt, std::nullopt, "", Tool::yaml, false, false, "yaml-to-json"},
    {TransformID::jsonToSwift, "jsonToSwift", "JSON → Swift Types", "JSON & Data", std::nullopt, std::nullopt, "", Tool::jsonTypes, false, false, "json-to-swift"},
    {TransformID::jsonToTypeScript, "jsonToTypeScript", "JSON → TypeScript Types", "JSON & Data", std::nullopt, std::nullopt, "", Tool::jsonTypes, false, false, "json-to-typescript"},
    {TransformID::jsonToCSV, "jsonToCSV", "JSON → CSV", "JSON & Data", std::nullopt, std::nullopt, "", Tool::csv, false, false, "json-to-csv"},
    {TransformID::csvToJSON, "csvToJSON", "CSV → JSON", "JSON & Data", std::nullopt, std::nullopt, "", Tool::csv, false, false, "csv-to-json"},
    {TransformID::base64Encode, "base64Encode", "Base64 Encode", "Encode & Decode", std::nullopt, std::nullopt, "", Tool::base64, false, false, "base64-encode"},
    {TransformID::base64Decode, "base64Decode", "Base64 Decode", "Encode & Decode", std::nullopt, std::nullopt, "", Tool::base64, false, false, "base64-decode"},
    {TransformID::base64URLEncode, "base64URLEncode", "Base64URL Encode", "Encode & Decode", std::nullopt, std::nullopt, "", Tool::base64, false, false, "base64url-encode"},
    {TransformID::urlEncode, "urlEncode", "URL Encode", "Encode & Decode", std::nullopt, std::nullopt, "", Tool::url, false, false, "url-encode"},
    {TransformID::urlDecode, "urlDecode", "URL Decode", "Encode & Decode", std::nullopt, std::nullopt, "", Tool::url, false, false, "url-decode"},
    {TransformID::htmlEncode, "htmlEncode", "HTML Encode", "Encode & Decode", std::nullopt, std::nullopt, "", Tool::html, false, false, "html-encode"},
    {TransformID::htmlDecode, "htmlDecode", "HTML Decode", "Encode & Decode", std::nullopt, std::nullopt, "", Tool::html, false, false, "html-decode"},
    {TransformID::escapeBackslash, "escapeBackslash", "Backslash Escape", "Encode & Decode", std::nullopt, std::nullopt, "", Tool::escape, false, false, "escape"},
    {TransformID::unescapeBackslash, "unescapeBackslash", "Backslash Unescape", "Encode & Decode", std::nullopt, std::nullopt, "", Tool::escape, false, false, "unescape"},
    {TransformID::escapeUnicode, "escapeUnicode", R"(Escape to \uXXXX)", "Encode & Decode", std::nullopt, std::nullopt, "", Tool::escape, false, false, "escape-unicode"},
    {TransformID::hexEncode, "hexEncode", "Text → Hex", "Encode & Decode", std::nullopt, std::nullopt, "", Tool::hex, false, false, "hex-encode"},
    {TransformID::hexDecode, "hexDecode", "Hex → Text", "Encode & Decode", std::nullopt, std::nullopt, "", Tool::hex, false, false, "hex-decode"},
    {TransformID::gzipBase64, "gzipBase64", "Gzip → Base64", "Encode & Decode", std::nullopt, std::nullopt, "", Tool::gzip, false, false, "gzip"},
    {TransformID::gunzipBase64, "gunzipBase64", "Base64 → Gunzip", "Encode & Decode", std::nullopt, std::nullopt, "", Tool::gzip, false, false, "gunzip"},
    {TransformID::jwtPayload, "jwtPayload", "JWT Payload", "Encode & Decode", std::nullopt, std::nullopt, "", Tool::jwt, true, false, "jwt-payload"},
    {TransformID::jwtHeader, "jwtHeader", "JWT Header", "Encode & Decode", std::nullopt, std::nullopt, "", Tool::jwt, true, false, "jwt-header"},
    {TransformID::md5, "md5", "MD5", "Hash", std::nullopt, std::nullopt, "", Tool::hash, false, false, "md5"},
    {TransformID::sha1, "sha1", "SHA-1", "Hash", std::nullopt, std::nullopt, "", Tool::hash, false, false, "sha1"},
    {TransformID::sha256, "sha256", "SHA-256", "Hash", std::nullopt, std::nullopt, "", Tool::hash, false, false, "sha256"},
    {TransformID::sha512, "sha512", "SHA-512", "Hash", std::nullopt, std::nullopt, "", Tool::hash, false, false, "sha512"},
    {TransformID::camel, "camel", "camelCase", "Case", std::nullopt, std::nullopt, "", Tool::textCase, false, false, "camel-case"},
    {TransformID::snake, "snake", "snake_case", "Case", std::nullopt, std::nullopt, "", Tool::textCase, false, false, "snake-case"},
    {TransformID::kebab, "kebab", "kebab-case", "Case", std::nullopt, std::nullopt, "", Tool::textCase, false, false, "kebab-case"},
    {TransformID::constant, "constant", "CONSTANT_CASE", "Case", std::nullopt, std::nullopt, "", Tool::textCase, false, false, "constant-case"},
    {TransformID::pascal, "pascal", "PascalCase", "Case", std::nullopt, std::nullopt, "", Tool::textCase, false, false, "pascal-case"},
    {TransformID::title, "title", "Title Case", "Case", std::nullopt, std::nullopt, "", Tool::textCase, false, false, "title-case"},
    {TransformID::upper, "upper", "UPPERCASE", "Case", std::nullopt, std::nullopt, "", Tool::textCase, false, false, "upper"},
    {TransformID::lower, "lower", "lowercase", "Case", std::nullopt, std::nullopt, "", Tool::textCase, false, false, "lower"},
    {TransformID::sortLines, "sortLines", "Sort Lines", "Lines", std::nullopt, std::nullopt, "", Tool::lines, false, false, "sort-lines"},
    {TransformID::sortLinesDescending, "sortLinesDescending", "Sort Lines Z→A", "Lines", std::nullopt, std::nullopt, "", Tool::lines, false, false, "sort-lines-desc"},
    {TransformID::dedupeLines, "dedupeLines", "Remove Duplicate Lines", "Lines", std::nullopt, std::nullopt, "", Tool::lines, false, false, "dedupe-lines"},
    {TransformID::reverseLines, "reverseLines", "Reverse Lines", "Lines", std::nullopt, std::nullopt, "", Tool::lines, false, false, "reverse-lines"},
    {TransformID::trimLines, "trimLines", "Trim Lines", "Lines", std::nullopt, std::nullopt, "", Tool::lines, false, false, "trim-lines"},
    {TransformID::removeEmptyLines, "removeEmptyLines", "Remove Empty Lines", "Lines", std::nullopt, std::nullopt, "", Tool::lines, false, false, "remove-empty-lines"},
    {TransformID::numberLines, "numberLines", "Number Lines", "Lines", std::nullopt, std::nullopt, "", Tool::lines, false, false, "number-lines"},
    {TransformID::sqlFormat, "sqlFormat", "Format SQL", "Format Code", std::nullopt, std::nullopt, "", Tool::sql, false, false, "sql-format"},
    {TransformID::sqlMinify, "sqlMinify", "Minify SQL", "Format Code", std::nullopt, std::nullopt, "", Tool::sql, false, false, "sql-minify"},
    {TransformID::xmlFormat, "xmlFormat", "Format XML", "Format Code", std::nullopt, std::nullopt, "", Tool::xml, false, false, "xml-format"},
    {TransformID::xmlMinify, "xmlMinify", "Minify XML", "Format Code", std::nullopt, std::nullopt, "", Tool::xml, false, false, "xml-minify"},
    {TransformID::htmlBeautify, "htmlBeautify", "Beautify HTML", "Format Code", std::nullopt, std::nullopt, "", Tool::web, false, false, "html-format"},
    {TransformID::htmlMinify, "htmlMinify", "Minify HTML", "Format Code", std::nullopt, std::nullopt, "", Tool::web, false, false, "html-minify"},
    {TransformID::cssBeautify, "cssBeautify", "Beautify CSS", "Format Code", std::nullopt, std::nullopt, "", Tool::web, false, false, "css-format"},
    {TransformID::cssMinify, "cssMinify", "Minify CSS", "Format Code", std::nullopt, std::nullopt, "", Tool::web, false, false, "css-minify"},
    {TransformID::jsBeautify, "jsBeautify", "Beautify JavaScript", "Format Code", std::nullopt, std::nullopt, "", Tool::web, false, false, "js-format"},
    {TransformID::jsMinify, "jsMinify", "Minify JavaScript", "Format Code", std::nullopt, std::nullopt, "", Tool::web, false, false, "js-minify"},
    {TransformID::markdownToHTML, "markdownToHTML", "Markdown → HTML", "Format Code", std::nullopt, std::nullopt, "", Tool::markdown, false, false, "markdown-to-html"},
    {TransformID::curlToSwift, "curlToSwift", "cURL → Swift", "Convert", std::nullopt, std::nullopt, "", Tool::curl, false, false, "curl-to-swift"},
    {TransformID::curlToFetch, "curlToFetch", "cURL → fetch", "Convert", std::nullopt, std::nullopt, "", Tool::curl, false, false, "curl-to-fetch"},
    {TransformID::curlToPython, "curlToPython", "cURL → Python", "Convert", std::nullopt, std::nullopt, "", Tool::curl, false, false, "curl-to-python"},
    {TransformID::timestampToISO, "timestampToISO", "Timestamp → ISO 8601", "Convert", std::nullopt, std::nullopt, "", Tool::timestamp, false, false, "timestamp-to-iso"},
    {TransformID::certificateReport, "certificateReport", "Certificate Summary", "Convert", std::nullopt, std::nullopt, "", Tool::certificate, false, false, "cert-report"},
    {TransformID::removeInvisibles, "removeInvisibles", "Remove Invisible Characters", "Convert", std::nullopt, std::nullopt, "", Tool::stringInspector, false, false, "remove-invisibles"},
    {TransformID::regexReplace, "regexReplace", "Regex Replace", "Find & Replace", "Pattern", "Template ($1)", R"((\w+)@(\w+))", Tool::regex, false, true, "regex-replace"},
    {TransformID::regexExtract, "regexExtract", "Regex Extract Matches", "Find & Replace", "Pattern", std::nullopt, R"(\b\d+\b)", Tool::regex, false, false, "regex-extract"},
    {TransformID::replaceText, "replaceText", "Find & Replace", "Find & Replace", "Find", "Replace with", "", Tool::regex, false, true, "replace"},
    {TransformID::prefixLines, "prefixLines", "Prefix Each Line", "Lines", "Prefix", std::nullopt, "- ", Tool::lines, false, true, "prefix-lines"},
    {TransformID::regexList, "regexList", "Regex List Matches", "Find & Replace", "Pattern", "Template ($0)", R"((\w+)=(\w+))", Tool::regex, false, false, "regex-list"},
    {TransformID::linesNotInList, "linesNotInList", "Lines Not in List", "Lines", "Other list (one per line, or a, b, c)", std::nullopt, "", Tool::listCompare, false, false, "lines-not-in-list"},
    {TransformID::linesInList, "linesInList", "Lines Also in List", "Lines", "Other list (one per line, or a, b, c)", std::nullopt, "", Tool::listCompare, false, false, "lines-in-list"},
    {TransformID::slugify, "slugify", "Slugify", "Text", std::nullopt, std::nullopt, "", Tool::slugify, false, false, "slugify"},
    {TransformID::rot13, "rot13", "ROT13", "Text", std::nullopt, std::nullopt, "", Tool::ciphers, false, false, "rot13"},
    {TransformID::reverseText, "reverseText", "Reverse Text", "Text", std::nullopt, std::nullopt, "", Tool::reverseText, false, false, "reverse-text"},
    {TransformID::cleanWhitespace, "cleanWhitespace", "Clean Whitespace", "Text", std::nullopt, std::nullopt, "", Tool::whitespace, false, false, "clean-whitespace"},
    {TransformID::stripPunctuation, "stripPunctuation", "Strip Punctuation", "Text", std::nullopt, std::nullopt, "", Tool::stripChars, false, false, "strip-punctuation"},
    {TransformID::unwrapText, "unwrapText", "Unwrap Paragraphs", "Text", std::nullopt, std::nullopt, "", Tool::textWrap, false, false, "unwrap"},
    {TransformID::textToMorse, "textToMorse", "Text → Morse", "Encode & Decode", std::nullopt, std::nullopt, "", Tool::morse, false, false, "text-to-morse"},
    {TransformID::xmlToJSON, "xmlToJSON", "XML → JSON", "JSON & Data", std::nullopt, std::nullopt, "", Tool::xmlJson, false, false, "xml-to-json"},
    {TransformID::jsonToXML, "jsonToXML", "JSON → XML", "JSON & Data", std::nullopt, std::nullopt, "", Tool::xmlJson, false, false, "json-to-xml"},
    {TransformID::tomlToJSON, "tomlToJSON", "TOML → JSON", "JSON & Data", std::nullopt, std::nullopt, "", Tool::tomlJson, false, false, "toml-to-json"},
    {TransformID::jsonToTOML, "jsonToTOML", "JSON → TOML", "JSON & Data", std::nullopt, std::nullopt, "", Tool::tomlJson, false, false, "json-to-toml"},
    {TransformID::jsonToTOON, "jsonToTOON", "JSON → TOON", "JSON & Data", std::nullopt, std::nullopt, "", Tool::jsonToon, false, false, "json-to-toon"},
    {TransformID::htmlToMarkdown, "htmlToMarkdown", "HTML → Markdown", "JSON & Data", std::nullopt, std::nullopt, "", Tool::htmlMarkdown, false, false, "html-to-markdown"},
    {TransformID::csvToMarkdownTable, "csvToMarkdownTable", "CSV → Markdown Table", "JSON & Data", std::nullopt, std::nullopt, "", Tool::markdownTable, false, false, "csv-to-markdown"},
    {TransformID::phpUnserialize, "phpUnserialize", "PHP Unserialize", "JSON & Data", std::nullopt, std::nullopt, "", Tool::phpSerialize, false, false, "php-unserialize"},
    {TransformID::jsonFlatten, "jsonFlatten", "Flatten JSON", "JSON & Data", std::nullopt, std::nullopt, "", Tool::jsonFlatten, false, false, "json-flatten"},
    {TransformID::jsonLinesToArray, "jsonLinesToArray", "JSON Lines → Array", "JSON & Data", std::nullopt, std::nullopt, "", Tool::jsonLines, false, false, "jsonl-to-json"},
    {TransformID::base32Encode, "base32Encode", "Base32 Encode", "Encode & Decode", std::nullopt, std::nullopt, "", Tool::baseN, false, false, "base32-encode"},
    {TransformID::base32Decode, "base32Decode", "Base32 Decode", "Encode & Decode", std::nullopt, std::nullopt, "", Tool::baseN, false, false, "base32-decode"},
    {TransformID::base58Encode, "base58Encode", "Base58 Encode", "Encode & Decode", std::nullopt, std::nullopt, "", Tool::baseN, false, false, "base58-encode"},
    {TransformID::base58Decode, "base58Decode", "Base58 Decode", "Encode & Decode", std::nullopt, std::nullopt, "", Tool::baseN, false, false, "base58-decode"},
    {TransformID::punycodeEncode, "punycodeEncode", "Domain → Punycode", "Encode & Decode", std::nullopt, std::nullopt, "", Tool::punycode, false, false, "punycode-encode"},
    {TransformID::punycodeDecode, "punycodeDecode", "Punycode → Unicode", "Encode & Decode", std::nullopt, std::nullopt, "", Tool::punycode, false, false, "punycode-decode"},
    {TransformID::jq, "jq", "jq Filter", "JSON & Data", "Filter", "Options (-r, -c, -S)", ".[]", Tool::json, false, true, "jq"},
    {TransformID::script, "script", "User Script", "Scripts", "Script name", std::nullopt, "", Tool::scripts, false, true, "script"},
}};

// A row out of place would make allTransforms() and info() disagree about
// which transform sits where.
constexpr bool rowsFollowDeclarationOrder() {
    // Each row's index must equal the catalogIndex of its value. If the rows of jsonMinify and
    // jsonSortKeys were swapped, position 1 would hold jsonSortKeys, whose index is 2, and the
    // check would return false. A transform listed twice fails as well, since one value cannot
    // match two positions.
    for (std::size_t i = 0; i < transformRows.size(); ++i)
        if (catalogIndex(transformRows[i].value) != i) return false;
    return true;
}
// Evaluated by the compiler, so a misplaced row stops the build and costs nothing at run time. The
// direct indexing in info() depends on it.
static_assert(rowsFollowDeclarationOrder());
// Pins script to the last row. An array given fewer rows than transformCount is filled up with
// default rows instead of being rejected, and this catches such a tail. A new transform therefore
// goes before script, in the enum and in the table alike, or this line has to change with it.
static_assert(transformRows.back().value == TransformID::script);

// Command-line names are typed in shells and scripts: short kebab-case words,
// never two alike.
constexpr bool cliNamesAreWellFormed() {
    // Walks the table once and stops at the first name that breaks a rule. The longest names now
    // in the table, such as "json-to-typescript" and "remove-empty-lines", have exactly 18
    // characters, so a longer one does not compile until the limit is raised.
    for (std::size_t i = 0; i < transformRows.size(); ++i) {
        const std::string_view name = transformRows[i].cliName;
        if (name.empty() || name.size() > 18) return false;
        // Capitals are excluded for more than style: transformFromCLIName() lowercases what was
        // typed before comparing, so a name with a capital letter in the table could never be
        // matched there.
        for (const char c : name)
            if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
        // Comparing with the earlier rows is enough, because every pair is met once, when its
        // later row is reached. A repeated name would leave the later transform unreachable, as
        // the lookup returns the first row that matches. The nested loop runs only during
        // compilation.
        for (std::size_t j = 0; j < i; ++j)
            if (transformRows[j].cliName == name) return false;
    }
    return true;
}
static_assert(cliNamesAreWellFormed());

// Copies the value column out of the table, giving allTransforms() a contiguous array of plain
// enum values to expose. Position i here and row i of the table hold the same transform.
constexpr std::array<TransformID, transformCount> makeAllTransforms() {
    std::array<TransformID, transformCount> all{};
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = transformRows[i].value;
    return all;
}

// Has static storage, so the span that allTransforms() hands out stays valid for the whole run.
constexpr std::array<TransformID, transformCount> allTransformsInOrder = makeAllTransforms();

// Collects the distinct group names in order of first appearance: "JSON & Data" comes first
// because the first row uses it, and "Scripts" last because only the final row does. Moving rows
// can therefore reorder the groups. A new group needs transformGroupCount raised along with its
// first row.
constexpr std::array<std::string_view, transformGroupCount> makeGroups() {
    std::array<std::string_view, transformGroupCount> groups{};
    std::size_t count = 0;
    for (const TransformRow& row : transformRows) {
        // Only the first count slots are searched, since the ones behind them are still empty
        // views. A name already found there is skipped, which is how "Lines" is stored once
        // although its rows lie in separate stretches of the table.
        if (std::find(groups.begin(), groups.begin() + count, row.group) != groups.begin() + count) continue;
        // A group beyond the tenth would be a typo in the table.
        if (count == groups.size()) throw "more transform groups than transformGroupCount";
        groups[count++] = row.group;
    }
    // Without this check a count set too high would leave empty names at the end of the group
    // list. Both throws are reached only while the compiler evaluates the function, where a throw
    // is not a constant expression and so becomes a build error.
    if (count != groups.size()) throw "fewer transform groups than transformGroupCount";
    return groups;
}

// Being constexpr, this forces makeGroups() to run at compile time, which is what turns its throws
// into build errors. The views refer to string literals from the table and so never dangle.
constexpr std::array<std::string_view, transformGroupCount> groupsInOrder = makeGroups();

}  // namespace

std::span<const TransformID> allTransforms() noexcept { return allTransformsInOrder; }

const TransformRow& info(TransformID transform) noexcept {
    // Rows stand in declaration order (checked above), so the case is its index.
    const std::size_t index = catalogIndex(transform);
    // A value outside the enum, for example one cast from an arbitrary integer, gets the first
    // row, jsonPretty, instead of a read past the end. The function returns a reference and so has
    // no way to report "not found"; a caller with an unchecked number has to validate it
    // beforehand.
    return index < transformRows.size() ? transformRows[index] : transformRows[0];
}

// Searches by raw value, such as "jsonPretty", not by the command-line name "json-format". The
// text is passed on as it stands, without the lowercasing that transformFromCLIName() does.
std::optional<TransformID> transformFromRawValue(std::string_view text) noexcept {
    return enumFromRawValue(transformRows, text);
}

std::span<const std::string_view> transformGroups() noexcept { return groupsInOrder; }

// The returned span points into vectors that are built once and not changed afterwards, so callers
// may keep it while the program runs. Members come in table order: for "Lines" the list starts
// with sortLines and ends with prefixLines, linesNotInList and linesInList, which stand much
// further down the table.
std::span<const TransformID> transforms(std::string_view group) {
    // Built on the first call, because vectors that own memory cannot be kept as compile-time
    // constants. The language guarantees that concurrent first calls initialise it only once.
    static const std::array<std::vector<TransformID>, transformGroupCount> members = [] {
        std::array<std::vector<TransformID>, transformGroupCount> lists;
        for (const TransformRow& row : transformRows) {
            // The search cannot fail, since groupsInOrder was gathered from these same rows, so
            // the position is used as an index without a check.
            const auto at = std::find(groupsInOrder.begin(), groupsInOrder.end(), row.group);
            lists[static_cast<std::size_t>(at - groupsInOrder.begin())].push_back(row.value);
        }
        return lists;
    }();
    // The lists share their positions with groupsInOrder, so the place of the name is also the
    // place of its members: "Hash" is at position 2, and members[2] holds md5 to sha512. The name
    // must match exactly, case included.
    const auto at = std::find(groupsInOrder.begin(), groupsInOrder.end(), group);
    // The caller's name may be unknown, unlike those in the table, and the end position would
    // index past the last list. The answer is then an empty span.
    if (at == groupsInOrder.end()) return {};
    return members[static_cast<std::size_t>(at - groupsInOrder.begin())];
}

// Tries the command-line names first, ignoring ASCII case: "JSON-Format" is lowered to
// "json-format" and gives jsonPretty. ASCII folding is sufficient because the table's names
// consist of a to z, digits and hyphens.
std::optional<TransformID> transformFromCLIName(std::string_view name) {
    const std::string lowered = ASCII::lowercased(name);
    for (const TransformRow& row : transformRows)
        if (row.cliName == lowered) return row.value;
    // Reached only when no command-line name fits, so an exact name takes precedence over whatever
    // transformMatching() would find. It receives the text as typed, not the lowered copy.
    return transformMatching(name);
}

}  // namespace tinkerdesk
