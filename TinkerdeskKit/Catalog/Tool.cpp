/*
 * Holds the tables behind the tool and category vocabularies and answers value-to-name and
 * name-to-value questions from them. Tool rows are indexed directly by enumeration value, while a
 * second copy, sorted by identifier, serves the reverse lookup. The lists handed out by allTools
 * and allToolCategories are derived from the same rows, so names and order are written once here.
 * The tables are constexpr, so nothing is built at run time and the returned spans stay valid for
 * the whole program. Static assertions stop the build if the tool rows leave declaration order or
 * an identifier repeats.
 */
#include "TinkerdeskKit/Catalog/Tool.h"

#include <algorithm>

#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

namespace {

// The row position must equal the enumerator's number, because rawValue indexes this table without
// searching. A new tool therefore needs its enumerator, its row at the same place and a higher
// toolCount together. Renaming an identifier here would cut off stored data that still uses the
// old spelling.
constexpr std::array<EnumRow<Tool>, toolCount> toolRows{{
    {Tool::json, "json"}, {Tool::base64, "base64"}, {Tool::url, "url"}, {Tool::jwt, "jwt"},
    {Tool::hash, "hash"}, {Tool::uuid, "uuid"}, {Tool::timestamp, "timestamp"}, {Tool::regex, "regex"},
    {Tool::numberBase, "numberBase"}, {Tool::jsonTypes, "jsonTypes"}, {Tool::jsonPath, "jsonPath"}, {Tool::yaml, "yaml"},
    {Tool::diff, "diff"}, {Tool::listCompare, "listCompare"}, {Tool::html, "html"}, {Tool::color, "color"},
    {Tool::textCase, "textCase"}, {Tool::lines, "lines"}, {Tool::cron, "cron"}, {Tool::lorem, "lorem"},
    {Tool::qrCode, "qrCode"}, {Tool::sql, "sql"}, {Tool::xml, "xml"}, {Tool::web, "web"},
    {Tool::csv, "csv"}, {Tool::jsonTable, "jsonTable"}, {Tool::curl, "curl"}, {Tool::markdown, "markdown"},
    {Tool::stringInspector, "stringInspector"}, {Tool::escape, "escape"}, {Tool::certificate, "certificate"}, {Tool::permissions, "permissions"},
    {Tool::hex, "hex"}, {Tool::base64Image, "base64Image"}, {Tool::password, "password"}, {Tool::gzip, "gzip"},
    {Tool::pipeline, "pipeline"}, {Tool::scripts, "scripts"}, {Tool::htmlPreview, "htmlPreview"}, {Tool::markupToCode, "markupToCode"},
    {Tool::jsonPatch, "jsonPatch"}, {Tool::wordCounter, "wordCounter"}, {Tool::findReplace, "findReplace"}, {Tool::linePrefix, "linePrefix"},
    {Tool::splitJoin, "splitJoin"}, {Tool::whitespace, "whitespace"}, {Tool::lineFilter, "lineFilter"}, {Tool::wordFrequency, "wordFrequency"},
    {Tool::reverseText, "reverseText"}, {Tool::shuffleLines, "shuffleLines"}, {Tool::textBinary, "textBinary"}, {Tool::slugify, "slugify"},
    {Tool::stripChars, "stripChars"}, {Tool::ciphers, "ciphers"}, {Tool::morse, "morse"}, {Tool::textWrap, "textWrap"},
    {Tool::xmlJson, "xmlJson"}, {Tool::tomlJson, "tomlJson"}, {Tool::plistJson, "plistJson"}, {Tool::iniJson, "iniJson"},
    {Tool::phpJson, "phpJson"}, {Tool::phpSerialize, "phpSerialize"}, {Tool::jsonToon, "jsonToon"}, {Tool::markdownTable, "markdownTable"},
    {Tool::htmlMarkdown, "htmlMarkdown"}, {Tool::jsonQuery, "jsonQuery"}, {Tool::jsonFlatten, "jsonFlatten"}, {Tool::jsonMerge, "jsonMerge"},
    {Tool::jsonSchema, "jsonSchema"}, {Tool::jsonSchemaValidate, "jsonSchemaValidate"}, {Tool::jsonStringify, "jsonStringify"}, {Tool::jsonMock, "jsonMock"},
    {Tool::jsonLines, "jsonLines"}, {Tool::fakeData, "fakeData"}, {Tool::csvColumns, "csvColumns"}, {Tool::csvDedupe, "csvDedupe"},
    {Tool::csvMerge, "csvMerge"}, {Tool::csvSplit, "csvSplit"}, {Tool::csvStats, "csvStats"}, {Tool::csvToSQL, "csvToSQL"},
    {Tool::csvValidate, "csvValidate"}, {Tool::csvPivot, "csvPivot"}, {Tool::csvSortFilter, "csvSortFilter"}, {Tool::cssGradient, "cssGradient"},
    {Tool::boxShadow, "boxShadow"}, {Tool::flexbox, "flexbox"}, {Tool::cssGrid, "cssGrid"}, {Tool::cubicBezier, "cubicBezier"},
    {Tool::cssUnits, "cssUnits"}, {Tool::metaTags, "metaTags"}, {Tool::jsonLD, "jsonLD"}, {Tool::scssFormat, "scssFormat"},
    {Tool::colorShades, "colorShades"}, {Tool::imageConvert, "imageConvert"}, {Tool::imageResize, "imageResize"}, {Tool::imageCompress, "imageCompress"},
    {Tool::exif, "exif"}, {Tool::imagePalette, "imagePalette"}, {Tool::appIcon, "appIcon"}, {Tool::svgRaster, "svgRaster"},
    {Tool::placeholderImage, "placeholderImage"}, {Tool::bcrypt, "bcrypt"}, {Tool::totp, "totp"}, {Tool::keyPair, "keyPair"},
    {Tool::aes, "aes"}, {Tool::baseN, "baseN"}, {Tool::punycode, "punycode"}, {Tool::cidr, "cidr"},
    {Tool::userAgent, "userAgent"}, {Tool::httpStatus, "httpStatus"}, {Tool::mimeTypes, "mimeTypes"}, {Tool::timezone, "timezone"},
    {Tool::dateCalc, "dateCalc"}, {Tool::duration, "duration"}, {Tool::dataSize, "dataSize"}, {Tool::romanNumerals, "romanNumerals"},
    {Tool::numberWords, "numberWords"}, {Tool::semver, "semver"}, {Tool::randomPicker, "randomPicker"}, {Tool::asciiTable, "asciiTable"},
    {Tool::gitignore, "gitignore"}, {Tool::licenseGen, "licenseGen"},
}};

// Adds a symbol name to the value and raw value that a tool row holds. The enum helpers take these
// rows as well, and symbol() reads the extra field from the entry they find.
struct CategoryRow {
    ToolCategory value;
    std::string_view rawValue;
    std::string_view symbol;
};

// The second column is the stored and displayed name and often differs from the enumerator: data
// is "JSON", numbers is "Time & Numbers" and web is "CSS & Design". Rewording a title thus also
// changes what toolCategoryFromRawValue accepts.
constexpr std::array<CategoryRow, toolCategoryCount> categoryRows{{
    {ToolCategory::format, "Format", "text.alignleft"},
    {ToolCategory::data, "JSON", "curlybraces"},
    {ToolCategory::csv, "CSV", "tablecells"},
    {ToolCategory::convert, "Convert", "arrow.triangle.2.circlepath"},
    {ToolCategory::encode, "Encode", "lock.rectangle"},
    {ToolCategory::text, "Text", "character.cursor.ibeam"},
    {ToolCategory::lines, "Lines", "list.bullet"},
    {ToolCategory::inspect, "Inspect", "magnifyingglass"},
    {ToolCategory::numbers, "Time & Numbers", "clock.arrow.circlepath"},
    {ToolCategory::generate, "Generate", "sparkles"},
    {ToolCategory::security, "Security", "lock.shield"},
    {ToolCategory::network, "Web & Network", "network"},
    {ToolCategory::web, "CSS & Design", "paintbrush"},
    {ToolCategory::image, "Images", "photo"},
    {ToolCategory::automate, "Automate", "point.3.connected.trianglepath.dotted"},
}};

// Copies just the values out of the rows, since allTools must hand out a contiguous span of Tool
// and the rows interleave values with names.
constexpr auto makeTools() {
    std::array<Tool, toolCount> tools{};
    for (std::size_t i = 0; i < toolCount; ++i) tools[i] = toolRows[i].value;
    return tools;
}
constexpr auto makeCategories() {
    std::array<ToolCategory, toolCategoryCount> categories{};
    for (std::size_t i = 0; i < toolCategoryCount; ++i) categories[i] = categoryRows[i].value;
    return categories;
}
constexpr std::array<Tool, toolCount> toolsInOrder = makeTools();
constexpr std::array<ToolCategory, toolCategoryCount> categoriesInOrder = makeCategories();

// Guards the direct indexing in rawValue. It also catches a forgotten row: a missing last
// initializer leaves a zeroed row whose value is json, and 0 differs from the expected 121.
static_assert([] {
    for (std::size_t i = 0; i < toolCount; ++i)
        if (static_cast<std::size_t>(toolRows[i].value) != i) return false;
    return true;
}(), "tool rows follow the declaration order");

// Links, stored layouts and every search result name tools by identifier, so
// the reverse lookup is a binary search over the identifiers sorted once at
// compile time instead of a walk over 122 rows.
constexpr auto makeToolsByIdentifier() {
    // Sorts a copy, because toolRows itself has to stay in declaration order for rawValue.
    std::array<EnumRow<Tool>, toolCount> sorted = toolRows;
    // The order is by character code, so capitals come before lower-case letters: "jsonLD" sorts
    // ahead of "jsonLines". The search in toolFromRawValue must compare in the same way or it
    // would miss rows.
    std::sort(sorted.begin(), sorted.end(),
              [](const EnumRow<Tool>& a, const EnumRow<Tool>& b) { return a.rawValue < b.rawValue; });
    return sorted;
}
constexpr std::array<EnumRow<Tool>, toolCount> toolsByIdentifier = makeToolsByIdentifier();

// Equal identifiers end up side by side after sorting, so comparing neighbours is enough to find a
// repeat. With two equal rows, toolFromRawValue could return only the first of them.
static_assert(std::adjacent_find(toolsByIdentifier.begin(), toolsByIdentifier.end(),
                                 [](const EnumRow<Tool>& a, const EnumRow<Tool>& b) {
                                     return a.rawValue == b.rawValue;
                                 }) == toolsByIdentifier.end(),
              "tool identifiers are unique");

}  // namespace

std::string_view rawValue(Tool tool) noexcept {
    const auto index = static_cast<std::size_t>(tool);
    // A Tool cast from a number of 122 or more yields an empty view instead of a read past the
    // table.
    return index < toolCount ? toolRows[index].rawValue : std::string_view{};
}

std::optional<Tool> toolFromRawValue(std::string_view text) noexcept {
    // Finds the first identifier that is not less than the text, in about seven comparisons for
    // 122 rows.
    const auto* row = std::lower_bound(toolsByIdentifier.begin(), toolsByIdentifier.end(), text,
                                       [](const EnumRow<Tool>& r, std::string_view t) { return r.rawValue < t; });
    // The found row is only the place where the text would stand, so it still has to match
    // exactly. "jsom" lands on "json" and is refused, while "zip" sorts after the last row,
    // "yaml", and gives end, which must be tested before the row is read.
    if (row == toolsByIdentifier.end() || row->rawValue != text) return std::nullopt;
    return row->value;
}
std::span<const Tool> allTools() noexcept { return toolsInOrder; }

std::string_view rawValue(ToolCategory category) noexcept { return enumRawValue(categoryRows, category); }
// Takes the title, not the enumerator's name: "JSON" gives ToolCategory::data, whereas "data" is
// no category title.
std::optional<ToolCategory> toolCategoryFromRawValue(std::string_view text) noexcept {
    return enumFromRawValue(categoryRows, text);
}
std::span<const ToolCategory> allToolCategories() noexcept { return categoriesInOrder; }
std::string_view symbol(ToolCategory category) noexcept { return enumEntry(categoryRows, category).symbol; }

}  // namespace tinkerdesk
