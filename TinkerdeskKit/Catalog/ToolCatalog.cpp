/*
 * Keeps one list of tools per category and inverts the lists into a table indexed by catalogue
 * position, so finding a tool's category takes a single array read. The lists are the source to
 * edit; categoryOverrides derives its table from them on the first call and returns the same one
 * afterwards. The set of new tools is separate from the categories and comes from the pack
 * registry.
 */
#include "TinkerdeskKit/Catalog/ToolCatalog.h"

#include <vector>

namespace tinkerdesk::ToolCatalog {

namespace {

using enum Tool;

// A vector holds the tools because the lists differ in length, from two for automate to twelve for
// convert.
struct CategoryList {
    ToolCategory category;
    std::vector<Tool> tools;
};

// One list per category, in category order. Order within a list does not
// matter: each category shows its tools in catalogue order.
const std::array<CategoryList, toolCategoryCount>& categoryLists() {
    static const std::array<CategoryList, toolCategoryCount> lists{{
        {ToolCategory::format, {json, sql, xml, web, markdown, htmlPreview, scssFormat}},
        {ToolCategory::data,
         {jsonTypes, jsonPath, jsonTable, jsonPatch, jsonFlatten, jsonMerge, jsonSchema, jsonSchemaValidate,
          jsonStringify, jsonLines}},
        {ToolCategory::csv,
         {Tool::csv, csvColumns, csvDedupe, csvMerge, csvSplit, csvStats, csvToSQL, csvValidate, csvPivot,
          csvSortFilter}},
        {ToolCategory::convert,
         {yaml, markupToCode, xmlJson, tomlJson, plistJson, iniJson, phpJson, phpSerialize, jsonToon, markdownTable,
          htmlMarkdown, jsonQuery}},
        {ToolCategory::encode, {base64, url, html, escape, hex, base64Image, gzip, textBinary, morse, baseN}},
        {ToolCategory::text,
         {textCase, wordCounter, findReplace, whitespace, wordFrequency, reverseText, slugify, stripChars, ciphers,
          asciiTable}},
        {ToolCategory::lines, {Tool::lines, linePrefix, splitJoin, lineFilter, shuffleLines, textWrap}},
        {ToolCategory::inspect, {jwt, regex, diff, listCompare, stringInspector, permissions, semver}},
        {ToolCategory::numbers,
         {timestamp, numberBase, cron, timezone, dateCalc, duration, dataSize, romanNumerals, numberWords}},
        {ToolCategory::generate, {uuid, lorem, qrCode, jsonMock, fakeData, randomPicker, gitignore, licenseGen}},
        {ToolCategory::security, {hash, certificate, password, bcrypt, totp, keyPair, aes}},
        {ToolCategory::network, {curl, metaTags, jsonLD, punycode, cidr, userAgent, httpStatus, mimeTypes}},
        {ToolCategory::web, {color, cssGradient, boxShadow, flexbox, cssGrid, cubicBezier, cssUnits, colorShades}},
        {ToolCategory::image,
         {imageConvert, imageResize, imageCompress, exif, imagePalette, appIcon, svgRaster, placeholderImage}},
        {ToolCategory::automate, {pipeline, scripts}},
    }};
    return lists;
}

}  // namespace

const std::array<std::optional<ToolCategory>, toolCount>& categoryOverrides() {
    static const std::array<std::optional<ToolCategory>, toolCount> table = [] {
        std::array<std::optional<ToolCategory>, toolCount> built{};
        // Each tool's number picks its slot: base64 is 1, so slot 1 becomes encode. A tool left
        // out of every list would keep an empty slot, and one named in two lists would take the
        // category of the later list, so each tool belongs in exactly one.
        for (const CategoryList& list : categoryLists())
            for (const Tool tool : list.tools) built[static_cast<std::size_t>(tool)] = list.category;
        return built;
    }();
    return table;
}

// Builds a new set on each call, ordered by enumeration value and so in catalogue order. For a
// single tool, isNewInThisVersion avoids that work.
std::set<Tool> newInThisVersion() {
    const std::span<const Tool> packTools = ToolPacks::tools();
    return std::set<Tool>(packTools.begin(), packTools.end());
}

bool isNewInThisVersion(Tool tool) { return isPackTool(tool); }

}  // namespace tinkerdesk::ToolCatalog
