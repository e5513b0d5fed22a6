// Plain-language phrases of what a user wants when reaching for a tool. Tool
// search indexes them as synonyms and the semantic index embeds the first
// four, so each list starts with the phrases that say the most.

#include <array>
#include <string>
#include <vector>

#include "TinkerdeskKit/Catalog/Tool.h"

namespace tinkerdesk {

namespace {

// Pairs a core tool with its phrases as views of string literals, which lets the whole table be
// constexpr. The array has a fixed size of nine, already filled by the jwt and timestamp rows, so
// a tenth phrase does not compile until the size is raised.
struct PhraseRow {
    Tool tool;
    std::array<std::string_view, 9> phrases;  // the unused tail stays empty
};

// Rows stand in catalogue order, one for each core tool, because intentPhrases finds a row by the
// tool's number. Order inside a row matters too: moving a phrase into or out of the first four
// places changes what the semantic index embeds. Pack tools have no row here, as their phrases
// come from their pack spec.
constexpr std::array<PhraseRow, coreToolCount> phraseRows{{
    {Tool::json, {"prettify json", "pretty print json", "indent json", "json lint", "json viewer", "validate json"}},
    {Tool::base64, {"base 64", "btoa", "atob", "decode text", "encode text"}},
    {Tool::url, {"percent encoding", "querystring", "query parameters", "url params", "encode url", "decode url"}},
    {Tool::jwt, {"decode token", "access token", "id token", "bearer token", "jwt debugger", "jws", "oauth", "oidc", "token claims"}},
    {Tool::hash, {"md5sum", "sha256sum", "hash text", "file checksum"}},
    {Tool::uuid, {"make uuid", "generate uuid", "unique id", "unique identifier", "random id", "uuidv4", "uuidv7", "decode uuid"}},
    {Tool::timestamp, {"what time", "unix time", "epoch converter", "seconds", "milliseconds", "utc", "timezone", "rfc3339", "now"}},
    {Tool::regex, {"regular expression", "test pattern", "match text", "capture group", "grep"}},
    {Tool::numberBase, {"radix", "convert number", "bits", "binary number", "hex number", "decimal to hex"}},
    {Tool::jsonTypes, {"generate types", "json to swift", "json to typescript", "decodable", "type definitions", "dto"}},
    {Tool::jsonPath, {"query json", "extract field", "select field", "jq filter"}},
    {Tool::yaml, {"yaml to json", "json to yaml", "docker compose", "helm values"}},
    {Tool::diff, {"compare text", "compare texts", "side by side", "what changed", "text difference"}},
    {Tool::listCompare, {"compare lists", "list difference", "missing items", "common lines", "set difference", "intersection", "union"}},
    {Tool::html, {"html escape", "ampersand", "nbsp", "character reference"}},
    {Tool::color, {"hex color", "rgba", "palette", "color picker", "convert color"}},
    {Tool::textCase, {"capitalize", "uppercase", "lowercase", "camelcase", "snake case", "slug", "change case"}},
    {Tool::lines, {"sort lines", "remove duplicates", "unique lines", "alphabetize lines", "line count", "remove empty lines"}},
    {Tool::cron, {"crontab", "schedule", "every minute", "explain cron", "next run"}},
    {Tool::lorem, {"placeholder text", "dummy text", "filler text", "sample text"}},
    {Tool::qrCode, {"qr code", "make qr", "scan code"}},
    {Tool::sql, {"pretty sql", "beautify sql", "format query", "beautify query", "postgresql", "select statement"}},
    {Tool::xml, {"pretty xml", "format xml", "indent xml"}},
    {Tool::web, {"css formatter", "javascript formatter", "html formatter", "stylesheet", "minifier"}},
    {Tool::csv, {"comma separated", "csv to json", "json to csv", "tab separated"}},
    {Tool::jsonTable, {"table view", "array of objects", "json to table"}},
    {Tool::curl, {"http request", "convert curl", "api call", "postman", "curl to swift", "curl to python"}},
    {Tool::markdown, {"preview markdown", "render markdown", "markdown to html", "readme"}},
    {Tool::stringInspector, {"character count", "count characters", "emoji", "byte count", "zero width", "invisible characters", "string length"}},
    {Tool::escape, {"escape string", "unescape string", "json string", "escape quotes"}},
    {Tool::certificate, {"ssl certificate", "tls certificate", "certificate chain", "expiry", "expiration", "decode certificate"}},
    {Tool::permissions, {"file mode", "file permissions", "chmod calculator"}},
    {Tool::hex, {"hex to text", "text to hex", "hex dump"}},
    {Tool::base64Image, {"data uri", "embed image", "base64 to image", "image to base64"}},
    {Tool::password, {"generate password", "secure password", "random string", "api key", "secret key"}},
    {Tool::gzip, {"compress text", "decompress", "gunzip"}},
    {Tool::pipeline, {"recipe", "workflow", "chain tools", "automation", "batch"}},
    {Tool::scripts, {"custom transform", "user script", "javascript transform", "extension"}},
    {Tool::htmlPreview, {"preview html", "render html", "view html page", "html viewer"}},
    {Tool::markupToCode, {"html to jsx", "svg to css", "convert html to react", "jsx converter", "svg background"}},
    {Tool::jsonPatch, {"json patch", "json diff", "compare json", "rfc 6902", "merge patch", "structural diff"}},
}};

// Without this check a misplaced row would silently give one tool the phrases of another. A
// missing row is caught as well: the last slot would be zeroed and name json, whose number 0 is
// not the expected 40.
static_assert([] {
    for (std::size_t i = 0; i < coreToolCount; ++i)
        if (static_cast<std::size_t>(phraseRows[i].tool) != i) return false;
    return true;
}(), "phrase rows follow the catalogue order");

// Turns the constexpr views into owned strings, since intentPhrases returns a span of std::string
// for core and pack tools alike. The table is a function-local static, so it is built once, on
// first use, even when several threads ask together, and spans into it stay valid between calls.
const std::array<std::vector<std::string>, coreToolCount>& corePhrases() {
    static const std::array<std::vector<std::string>, coreToolCount> table = [] {
        std::array<std::vector<std::string>, coreToolCount> built;
        for (std::size_t i = 0; i < coreToolCount; ++i)
            for (const std::string_view phrase : phraseRows[i].phrases)
                if (!phrase.empty()) built[i].emplace_back(phrase);
        return built;
    }();
    return table;
}

}  // namespace

// Picks the source by catalogue position and returns a view without copying any phrase.
std::span<const std::string> intentPhrases(Tool tool) {
    const auto index = static_cast<std::size_t>(tool);
    // jsonPatch, at position 40, is the last tool served from the table; wordCounter, at 41, goes
    // on to the pack spec. The test also keeps the index inside the array.
    if (index < coreToolCount) return corePhrases()[index];
    // The span looks into the spec's own vector, so it is valid only as long as that spec exists
    // and its phrases are not changed.
    if (const ToolPackSpec* spec = packSpec(tool)) return spec->phrases;
    // A tool with neither a row nor a spec gets an empty span, so callers can loop over the result
    // without a check.
    return {};
}

}  // namespace tinkerdesk
