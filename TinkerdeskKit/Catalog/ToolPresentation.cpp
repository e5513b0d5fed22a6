// How tools present themselves: the fixed tables of the core tools, pack
// tools read through their spec, category resolution, shortcut numbers and
// the simple list filter.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Catalog/ToolCatalog.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk {

namespace {

// The views point at string literals, which live as long as the program, so the table can be
// constexpr and the accessors below can hand the same views out without copying.
struct CoreRow {
    Tool tool;
    std::string_view title;
    std::string_view subtitle;
    std::string_view symbol;
    // The category before the catalogue overrides.
    ToolCategory baseCategory;
    // Lower-case search words; the unused tail stays empty.
    std::array<std::string_view, 9> keywords;
};

// A row's position is its tool's enumerator value, which lets coreRow index the table instead of
// searching it. A new row therefore has to go in at the place its enumerator holds. The keyword
// array takes nine words at most, and the jsonTypes row fills it; a tenth word would not compile.
constexpr std::array<CoreRow, coreToolCount> coreRows{{
    {Tool::json, "JSON Formatter", "Format, minify and validate JSON", "curlybraces", ToolCategory::format,
     {"json", "format", "pretty", "minify", "validate", "beautify"}},
    {Tool::base64, "Base64", "Encode and decode Base64 text", "doc.text", ToolCategory::encode,
     {"base64", "encode", "decode", "b64"}},
    {Tool::url, "URL Encoder", "Percent-encode text and inspect query strings", "link", ToolCategory::encode,
     {"url", "uri", "percent", "query", "encode", "decode"}},
    {Tool::jwt, "JWT Decoder", "Inspect JSON Web Token header and claims", "key", ToolCategory::inspect,
     {"jwt", "token", "bearer", "claims", "auth"}},
    {Tool::hash, "Hash Generator", "MD5, SHA-1, SHA-256, SHA-512", "number", ToolCategory::generate,
     {"hash", "md5", "sha", "sha1", "sha256", "sha512", "digest", "checksum"}},
    {Tool::uuid, "UUID / ULID", "Generate UUIDs and ULIDs", "barcode", ToolCategory::generate,
     {"uuid", "guid", "ulid", "id", "generate"}},
    {Tool::timestamp, "Unix Timestamp", "Convert epoch times and dates", "clock", ToolCategory::convert,
     {"unix", "epoch", "time", "date", "timestamp", "iso8601"}},
    {Tool::regex, "Regex Tester", "Test regular expressions with live matches", "text.magnifyingglass", ToolCategory::inspect,
     {"regex", "regexp", "regular", "expression", "match", "pattern"}},
    {Tool::numberBase, "Number Base", "Binary, octal, decimal, hex", "function", ToolCategory::convert,
     {"number", "base", "binary", "hex", "octal", "decimal", "radix"}},
    {Tool::jsonTypes, "JSON → Types", "Generate Swift Codable structs and TypeScript interfaces", "curlybraces.square", ToolCategory::convert,
     {"json", "types", "swift", "typescript", "codable", "struct", "interface", "model", "quicktype"}},
    {Tool::jsonPath, "JSONPath", "Query JSON with JSONPath expressions and filters", "arrow.triangle.branch", ToolCategory::inspect,
     {"jsonpath", "json", "query", "path", "filter", "select", "jq", "xpath"}},
    {Tool::yaml, "YAML ↔ JSON", "Convert between YAML and JSON", "doc.plaintext", ToolCategory::convert,
     {"yaml", "yml", "json", "convert", "config", "kubernetes", "k8s"}},
    {Tool::diff, "Text Diff", "Compare two texts: line and character changes, side by side", "arrow.left.arrow.right", ToolCategory::inspect,
     {"diff", "compare", "text"}},
    {Tool::listCompare, "List Compare", "Set operations on two lists: only in A, only in B, both, union", "list.bullet.indent", ToolCategory::inspect,
     {"list", "compare", "set", "intersection", "union", "difference", "missing", "common"}},
    {Tool::html, "HTML Entities", "Encode and decode HTML entities", "chevron.left.forwardslash.chevron.right", ToolCategory::encode,
     {"html", "entity", "entities", "escape", "unescape", "xml", "amp"}},
    {Tool::color, "Color Converter", "HEX, RGB, HSL and HSB with a live swatch", "paintpalette", ToolCategory::convert,
     {"color", "colour", "hex", "rgb", "hsl", "hsb", "hsv", "css", "swatch"}},
    {Tool::textCase, "String Case", "camelCase, snake_case, kebab-case and more", "textformat", ToolCategory::convert,
     {"case", "camel", "pascal", "snake", "kebab", "constant", "title", "upper", "lower"}},
    {Tool::lines, "Line Tools", "Sort, dedupe, reverse, trim and count lines", "list.bullet", ToolCategory::convert,
     {"lines", "sort", "dedupe", "unique", "reverse", "trim", "count", "shuffle"}},
    {Tool::cron, "Cron Explainer", "Explain cron schedules and preview next runs", "calendar.badge.clock", ToolCategory::inspect,
     {"cron", "crontab", "schedule", "job"}},
    {Tool::lorem, "Lorem Ipsum", "Generate placeholder text", "text.alignleft", ToolCategory::generate,
     {"lorem", "ipsum", "placeholder", "dummy", "filler"}},
    {Tool::qrCode, "QR Code", "Generate QR codes and export PNG", "qrcode", ToolCategory::generate,
     {"qr", "qrcode", "barcode", "code"}},
    {Tool::sql, "SQL Formatter", "Format and minify SQL queries", "cylinder.split.1x2", ToolCategory::format,
     {"sql", "query", "database", "postgres", "mysql", "sqlite", "format"}},
    {Tool::xml, "XML Formatter", "Pretty-print, minify and validate XML", "chevron.left.slash.chevron.right", ToolCategory::format,
     {"xml", "plist", "svg", "soap", "rss", "format", "minify"}},
    {Tool::web, "HTML / CSS / JS", "Beautify and minify markup, stylesheets and scripts", "globe", ToolCategory::format,
     {"html", "css", "javascript", "js", "beautify", "minify", "uglify", "prettier"}},
    {Tool::csv, "CSV ↔ JSON", "Convert CSV to JSON and back, with a table preview", "tablecells", ToolCategory::convert,
     {"csv", "tsv", "comma", "spreadsheet", "excel", "table", "json"}},
    {Tool::jsonTable, "JSON Table", "View a JSON array of objects as a table", "tablecells.badge.ellipsis", ToolCategory::convert,
     {"json", "table", "array", "grid", "rows", "columns"}},
    {Tool::curl, "cURL → Code", "Turn a curl command into URLSession, fetch or requests code", "terminal", ToolCategory::convert,
     {"curl", "http", "request", "urlsession", "fetch", "python", "requests", "api"}},
    {Tool::markdown, "Markdown Preview", "Render Markdown and export HTML", "doc.richtext", ToolCategory::format,
     {"markdown", "md", "preview", "render", "readme"}},
    {Tool::stringInspector, "String Inspector", "Code points, UTF-8 bytes, graphemes and invisibles", "character.magnify", ToolCategory::inspect,
     {"string", "inspect", "unicode", "codepoint", "utf8", "utf16", "grapheme", "invisible", "zero-width"}},
    {Tool::escape, "Escape / Unescape", "Backslash, Unicode, shell, SQL and CSV escaping", "text.quote", ToolCategory::encode,
     {"escape", "unescape", "backslash", "quote", "string", "literal", "shell"}},
    {Tool::certificate, "Certificate Decoder", "Decode X.509 PEM/DER: subject, issuer, expiry, SANs, fingerprints", "checkmark.seal", ToolCategory::inspect,
     {"certificate", "cert", "x509", "pem", "der", "ssl", "tls", "san", "fingerprint"}},
    {Tool::permissions, "Unix Permissions", "chmod calculator: rwx, octal and umask", "lock.shield", ToolCategory::inspect,
     {"chmod", "permissions", "umask", "rwx", "octal", "unix", "mode"}},
    {Tool::hex, "Hex ↔ ASCII", "Convert text to hex bytes and back, with a hexdump", "01.square", ToolCategory::convert,
     {"hex", "ascii", "bytes", "hexdump", "xxd", "binary"}},
    {Tool::base64Image, "Base64 Image", "Preview Base64 and data: URI images", "photo", ToolCategory::encode,
     {"base64", "image", "data uri", "png", "jpeg", "picture"}},
    {Tool::password, "Password Generator", "Random passwords, passphrases and tokens", "key.horizontal", ToolCategory::generate,
     {"password", "passphrase", "random", "string", "token", "secret", "generate"}},
    {Tool::gzip, "GZIP", "Compress and decompress gzip / zlib data", "archivebox", ToolCategory::encode,
     {"gzip", "gunzip", "zlib", "deflate", "compress", "decompress", "inflate"}},
    {Tool::pipeline, "Pipelines", "Chain tools into reusable recipes", "point.3.connected.trianglepath.dotted", ToolCategory::automate,
     {"pipeline", "recipe", "chain", "workflow", "steps"}},
    {Tool::scripts, "User Scripts", "Run your own JavaScript transforms", "applescript", ToolCategory::automate,
     {"script", "javascript", "js", "boop", "custom", "plugin"}},
    {Tool::htmlPreview, "HTML Preview", "Render HTML offline, with scripts and network off", "safari", ToolCategory::format,
     {"html", "preview", "render", "browser", "webview", "page"}},
    {Tool::markupToCode, "Markup → Code", "Turn HTML into JSX and SVG into CSS data URIs", "atom", ToolCategory::convert,
     {"jsx", "react", "tsx", "svg", "css", "data uri", "background", "html"}},
    {Tool::jsonPatch, "JSON Compare", "Structural JSON diff, JSON Patch and Merge Patch", "plusminus", ToolCategory::inspect,
     {"json", "patch", "diff", "compare", "rfc6902", "merge", "rfc7386", "pointer"}},
}};

// This stops the build when two rows are swapped. It also catches a missing row: the array then
// ends in a value-initialised row whose tool has value 0, which does not equal its index.
static_assert([] {
    for (std::size_t i = 0; i < coreToolCount; ++i)
        if (static_cast<std::size_t>(coreRows[i].tool) != i) return false;
    return true;
}(), "core rows follow the catalogue order");

// What a tool shows when no table and no pack spec describes it; no shipped
// tool lacks both, but the lookups must stay total.
constexpr std::string_view fallbackSymbol = "arrow.triangle.2.circlepath";

// Finds a core tool's row by direct indexing and gives null for any tool past the core range. The
// accessors below use that null as their sign to try the pack spec next.
const CoreRow* coreRow(Tool tool) {
    const auto index = static_cast<std::size_t>(tool);
    return index < coreToolCount ? &coreRows[index] : nullptr;
}

// Holds the core keywords again as std::string, because keywords returns a span of strings and the
// constexpr rows only have views. The table is filled once, on first use, and not changed
// afterwards, so spans into it stay valid.
const std::array<std::vector<std::string>, coreToolCount>& coreKeywords() {
    static const std::array<std::vector<std::string>, coreToolCount> table = [] {
        std::array<std::vector<std::string>, coreToolCount> built;
        // Empty slots are padding and are left out: the base64 row lists four words, so its vector
        // has four entries, not nine.
        for (std::size_t i = 0; i < coreToolCount; ++i)
            for (const std::string_view keyword : coreRows[i].keywords)
                if (!keyword.empty()) built[i].emplace_back(keyword);
        return built;
    }();
    return table;
}

// Converts without a range check. Callers that use the result as an array index must know that the
// tool is in range or test it first, as category does.
std::size_t indexOf(Tool tool) { return static_cast<std::size_t>(tool); }

// Settles one category per tool: the catalogue's override if there is one, else the base category.
// The initialiser must call baseCategory and never category, because category reads this very
// table, and re-entering a static while it is being initialised is undefined behaviour.
const std::array<ToolCategory, toolCount>& resolvedCategories() {
    static const std::array<ToolCategory, toolCount> table = [] {
        std::array<ToolCategory, toolCount> built{};
        // The argument of value_or is evaluated even when an override exists, so baseCategory runs
        // for every tool in the list. For a tool outside the core table it asks packSpec, which
        // builds the pack registry if nothing has done so yet.
        for (const Tool tool : allTools())
            built[indexOf(tool)] = ToolCatalog::categoryOverride(tool).value_or(baseCategory(tool));
        return built;
    }();
    return table;
}

// Turns the tool-to-category mapping round, so that listing a category needs no scan. Building it
// calls category, which first builds resolvedCategories; that dependency must stay one-way.
const std::array<std::vector<Tool>, toolCategoryCount>& categoryMembers() {
    static const std::array<std::vector<Tool>, toolCategoryCount> table = [] {
        std::array<std::vector<Tool>, toolCategoryCount> built;
        // Tools are appended in the order of allTools, so each category keeps catalogue order. The
        // index is not checked here, so every resolved category has to be below toolCategoryCount.
        for (const Tool tool : allTools()) built[static_cast<std::size_t>(category(tool))].push_back(tool);
        return built;
    }();
    return table;
}

// Lower-cased titles and subtitles, made once, so that filtering as the user
// types does no case mapping over the catalogue.
struct LoweredTexts {
    std::string title;
    std::string subtitle;
};

// Titles and subtitles get the same lower-casing and NFC step as the query in preparedQuery. The
// two must stay alike, since the search compares bytes: an "é" stored as one code point would not
// be found by a query holding "e" plus a combining accent.
const std::array<LoweredTexts, toolCount>& loweredTexts() {
    static const std::array<LoweredTexts, toolCount> table = [] {
        std::array<LoweredTexts, toolCount> built;
        for (const Tool tool : allTools())
            built[indexOf(tool)] = {Unicode::nfc(Unicode::lowercased(title(tool))),
                                    Unicode::nfc(Unicode::lowercased(subtitle(tool)))};
        return built;
    }();
    return table;
}

// The query as matches compares it; empty when it matches everything.
std::string preparedQuery(std::string_view search) {
    // Trimming comes first, so that blanks around a word do not become part of the substring
    // searched for: "  JSON " is compared as "json".
    return Unicode::nfc(Unicode::lowercased(Unicode::trimmedHorizontal(search)));
}

// Expects a query that has been through preparedQuery; a raw "JSON" would miss the lower-cased
// texts. The whole query is one substring, not a set of words: for Tool::json, "json format" is
// found in the title, while "format json" is found nowhere.
bool matchesPrepared(Tool tool, const std::string& query) {
    if (query.empty()) return true;
    // The lookup is unchecked, so a non-empty query needs a tool below toolCount.
    const LoweredTexts& lowered = loweredTexts()[indexOf(tool)];
    if (lowered.title.find(query) != std::string::npos) return true;
    if (lowered.subtitle.find(query) != std::string::npos) return true;
    // Keywords are compared as stored, without lower-casing, so core rows and pack specs alike
    // must supply them in lower case. A capital letter in a keyword could not be matched. The
    // phrases that pack rows carry are not searched here.
    for (const std::string& keyword : keywords(tool))
        if (keyword.find(query) != std::string::npos) return true;
    return false;
}

}  // namespace

// The core table is asked first, then the pack spec, and the raw value is the last resort.
// Subtitle, symbol, keywords and baseCategory follow the same order with fallbacks of their own.
std::string_view title(Tool tool) {
    if (const CoreRow* row = coreRow(tool)) return row->title;
    if (const ToolPackSpec* spec = packSpec(tool)) return spec->title;
    return rawValue(tool);
}

// A tool that neither source describes gets an empty view, so callers need no separate check for a
// missing subtitle.
std::string_view subtitle(Tool tool) {
    if (const CoreRow* row = coreRow(tool)) return row->subtitle;
    if (const ToolPackSpec* spec = packSpec(tool)) return spec->subtitle;
    return {};
}

std::string_view symbol(Tool tool) {
    if (const CoreRow* row = coreRow(tool)) return row->symbol;
    if (const ToolPackSpec* spec = packSpec(tool)) return spec->symbol;
    return fallbackSymbol;
}

// The span refers to vectors in static tables, either the core keywords or the pack registry, so
// it does not dangle once the call returns.
std::span<const std::string> keywords(Tool tool) {
    // The row itself is not used; the test only proves that the index is inside the core table.
    if (coreRow(tool)) return coreKeywords()[indexOf(tool)];
    if (const ToolPackSpec* spec = packSpec(tool)) return spec->keywords;
    return {};
}

// Ignores catalogue overrides, so it can differ from category. It runs while resolvedCategories is
// being built and must not depend on that table.
ToolCategory baseCategory(Tool tool) {
    if (const CoreRow* row = coreRow(tool)) return row->baseCategory;
    if (const ToolPackSpec* spec = packSpec(tool)) return spec->category;
    return ToolCategory::inspect;
}

// Reads the resolved table for a tool in range. A value at or past toolCount falls to
// baseCategory, whose lookups both reject it, and comes out as inspect.
ToolCategory category(Tool tool) {
    const std::size_t index = indexOf(tool);
    return index < toolCount ? resolvedCategories()[index] : baseCategory(tool);
}

// A category value out of range gives an empty span instead of an index past the table.
std::span<const Tool> tools(ToolCategory category) {
    const auto index = static_cast<std::size_t>(category);
    if (index >= toolCategoryCount) return {};
    return categoryMembers()[index];
}

// The first nine tools in enumerator order get the numbers 1 to 9: json has index 0 and gets 1,
// numberBase has index 8 and gets 9, and jsonTypes at index 9 gets none. Reordering the
// enumerators changes the shortcuts.
std::optional<int> shortcutNumber(Tool tool) noexcept {
    const std::size_t index = indexOf(tool);
    if (index >= 9) return std::nullopt;
    return static_cast<int>(index) + 1;
}

// The inverse of shortcutNumber, provided that allTools lists the tools by enumerator value: 4
// leads to index 3, the JWT decoder.
std::optional<Tool> toolForShortcut(int number) noexcept {
    // The test has to come before the subtraction and cast, since 0 would turn into a huge
    // unsigned index.
    if (number < 1 || number > 9) return std::nullopt;
    return allTools()[static_cast<std::size_t>(number - 1)];
}

// Prepares the query on each call. To test the whole catalogue, toolsFiltered does that work once.
bool matches(Tool tool, std::string_view search) { return matchesPrepared(tool, preparedQuery(search)); }

// Results keep the order of allTools and are not ranked by how well they match. An empty query
// returns the full list.
std::vector<Tool> toolsFiltered(std::string_view query) {
    const std::string prepared = preparedQuery(query);
    std::vector<Tool> result;
    for (const Tool tool : allTools())
        if (matchesPrepared(tool, prepared)) result.push_back(tool);
    return result;
}

}  // namespace tinkerdesk
