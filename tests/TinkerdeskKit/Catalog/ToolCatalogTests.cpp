#include "TinkerdeskKit/Catalog/ToolCatalog.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace tinkerdesk {
namespace {

using enum Tool;

// The sidebar's groups, each in catalogue order.
const std::map<ToolCategory, std::vector<Tool>>& expectedMembers() {
    static const std::map<ToolCategory, std::vector<Tool>> members{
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
    };
    return members;
}

TEST(ToolCategories, MembersAreExactlyTheSidebarGroups) {
    for (const ToolCategory category : allToolCategories()) {
        SCOPED_TRACE(rawValue(category));
        const std::span<const Tool> members = tools(category);
        EXPECT_EQ(std::vector<Tool>(members.begin(), members.end()), expectedMembers().at(category));
        for (const Tool tool : members) EXPECT_EQ(tinkerdesk::category(tool), category) << rawValue(tool);
    }
}

TEST(ToolCategories, EveryToolBelongsToExactlyOneCategory) {
    std::map<Tool, int> seen;
    for (const ToolCategory category : allToolCategories())
        for (const Tool tool : tools(category)) ++seen[tool];
    ASSERT_EQ(seen.size(), toolCount);
    for (const auto& [tool, count] : seen) EXPECT_EQ(count, 1) << rawValue(tool);
    for (const Tool tool : allTools()) {
        SCOPED_TRACE(rawValue(tool));
        const std::optional<ToolCategory> override = ToolCatalog::categoryOverride(tool);
        ASSERT_TRUE(override.has_value());
        EXPECT_EQ(*override, category(tool));
    }
}

TEST(ToolCategories, OverridesWinOverBaseCategories) {
    const struct {
        Tool tool;
        ToolCategory base;
        ToolCategory shown;
    } cases[] = {
        {json, ToolCategory::format, ToolCategory::format},
        {hash, ToolCategory::generate, ToolCategory::security},
        {timestamp, ToolCategory::convert, ToolCategory::numbers},
        {curl, ToolCategory::convert, ToolCategory::network},
        {jsonPath, ToolCategory::inspect, ToolCategory::data},
        {jsonPatch, ToolCategory::inspect, ToolCategory::data},
        {color, ToolCategory::convert, ToolCategory::web},
        {pipeline, ToolCategory::automate, ToolCategory::automate},
        {cron, ToolCategory::inspect, ToolCategory::numbers},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(rawValue(c.tool));
        EXPECT_EQ(baseCategory(c.tool), c.base);
        EXPECT_EQ(category(c.tool), c.shown);
    }
    // Sixteen of the core tools are shown away from their base category.
    int moved = 0;
    for (std::size_t i = 0; i < coreToolCount; ++i)
        if (baseCategory(allTools()[i]) != category(allTools()[i])) ++moved;
    EXPECT_EQ(moved, 16);
}

TEST(ToolCategories, OverridesMovePackToolsAwayFromTheirSpecCategory) {
    // The CSV pack's specs file their tools under the JSON group.
    for (const Tool tool : {csvColumns, csvDedupe, csvSortFilter}) {
        SCOPED_TRACE(rawValue(tool));
        EXPECT_EQ(baseCategory(tool), ToolCategory::data);
        EXPECT_EQ(category(tool), ToolCategory::csv);
    }
    EXPECT_EQ(baseCategory(linePrefix), ToolCategory::text);
    EXPECT_EQ(category(linePrefix), ToolCategory::lines);
    EXPECT_EQ(baseCategory(punycode), ToolCategory::encode);
    EXPECT_EQ(category(punycode), ToolCategory::network);
}

TEST(ToolCatalog, CatalogIndexIsTheCataloguePosition) {
    EXPECT_EQ(ToolCatalog::catalogIndex(json), 0u);
    EXPECT_EQ(ToolCatalog::catalogIndex(jsonPatch), 40u);
    EXPECT_EQ(ToolCatalog::catalogIndex(wordCounter), 41u);
    EXPECT_EQ(ToolCatalog::catalogIndex(licenseGen), 121u);
}

TEST(ToolCatalog, NewInThisVersionIsEveryPackTool) {
    const std::set<Tool> fresh = ToolCatalog::newInThisVersion();
    EXPECT_EQ(fresh.size(), 81u);
    for (const Tool tool : allTools()) {
        SCOPED_TRACE(rawValue(tool));
        const bool isPack = catalogIndex(tool) >= coreToolCount;
        EXPECT_EQ(fresh.contains(tool), isPack);
        EXPECT_EQ(ToolCatalog::isNewInThisVersion(tool), isPack);
    }
}

}  // namespace
}  // namespace tinkerdesk
