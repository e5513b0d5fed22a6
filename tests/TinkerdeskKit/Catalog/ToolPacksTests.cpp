/*
 * Checks the registry of pack tools from both sides: against the eight pack catalogues that supply
 * the specs, and against the lookup functions, such as title() and keywords(), that must repeat
 * what a spec says. A pack catalogue returns an optional spec by value, while packSpec() returns a
 * pointer that is null for core tools. The later tests dereference that pointer unchecked because
 * they loop over ToolPacks::tools() only.
 */
#include "TinkerdeskKit/Catalog/Tool.h"

#include <gtest/gtest.h>

#include <set>

namespace tinkerdesk {
namespace {

using enum Tool;

TEST(ToolPacks, RegistryHoldsTheEightyOnePackTools) {
    const std::span<const Tool> packTools = ToolPacks::tools();
    ASSERT_EQ(packTools.size(), 81u);
    EXPECT_EQ(packTools.front(), wordCounter);
    EXPECT_EQ(packTools.back(), licenseGen);
    // The registry must be the tail of the catalogue in the same order: its entry 0 is
    // allTools()[coreToolCount], which is wordCounter.
    for (std::size_t i = 0; i < packTools.size(); ++i) EXPECT_EQ(packTools[i], allTools()[coreToolCount + i]);
    EXPECT_FALSE(isPackTool(jsonPatch));
    EXPECT_TRUE(isPackTool(wordCounter));
    for (std::size_t i = 0; i < coreToolCount; ++i) {
        // Null is the regular answer for a core tool, so code that may be handed any tool has to
        // test the pointer first.
        EXPECT_EQ(packSpec(allTools()[i]), nullptr) << rawValue(allTools()[i]);
        EXPECT_FALSE(isPackTool(allTools()[i]));
    }
}

TEST(ToolPacks, EachPackAnswersForItsOwnToolsOnly) {
    using Catalogue = std::optional<ToolPackSpec> (*)(Tool);
    // A row gives a pack's first and last tool, both included. A tool added at the edge of a pack
    // means moving that end.
    const struct {
        const char* pack;
        Catalogue catalogue;
        Tool first;
        Tool last;
    } packs[] = {
        {"Text", ToolPacks::textPackSpec, wordCounter, textWrap},
        {"Data", ToolPacks::dataSpec, xmlJson, jsonQuery},
        {"JSON", ToolPacks::jsonPackSpec, jsonFlatten, fakeData},
        {"CSV", ToolPacks::csvSpec, csvColumns, csvSortFilter},
        {"Web", ToolPacks::webSpec, cssGradient, colorShades},
        {"Image", ToolPacks::imageSpec, imageConvert, placeholderImage},
        {"Security", ToolPacks::securitySpec, bcrypt, mimeTypes},
        {"Misc", ToolPacks::miscSpec, timezone, licenseGen},
    };
    for (const auto& pack : packs) {
        SCOPED_TRACE(pack.pack);
        for (const Tool tool : allTools()) {
            // Comparing indexes works because each pack's tools stand next to one another in the
            // catalogue.
            const bool own = catalogIndex(tool) >= catalogIndex(pack.first) && catalogIndex(tool) <= catalogIndex(pack.last);
            const std::optional<ToolPackSpec> spec = pack.catalogue(tool);
            EXPECT_EQ(spec.has_value(), own) << rawValue(tool);
            // The registry keeps exactly what the pack said.
            if (spec) {
                // Compares the contents of the two specs. For a tool that a pack answers for,
                // packSpec() must not be null.
                EXPECT_EQ(*packSpec(tool), *spec) << rawValue(tool);
            }
        }
    }
}

TEST(ToolPacks, PackSamplesFollowWhetherTheToolTakesInput) {
    // These 13 tools have neither input nor sample, which leaves 68 of the 81 with one. A new pack
    // tool that takes no input has to be added here.
    const std::set<Tool> withoutInput{fakeData,         imageConvert, imageResize, imageCompress, exif,
                                      imagePalette,     appIcon,      placeholderImage, keyPair,  randomPicker,
                                      asciiTable,       gitignore,    licenseGen};
    const std::set<Tool> withSecondary{findReplace, jsonMerge, jsonSchemaValidate, csvMerge,
                                       bcrypt,      aes,       dateCalc,           semver};
    for (const Tool tool : ToolPacks::tools()) {
        SCOPED_TRACE(rawValue(tool));
        const ToolPackSpec& spec = *packSpec(tool);
        const std::optional<ToolSample> toolSample = sample(tool);
        // Two optionals are equal when both are empty or both hold equal samples, so this covers
        // the tools without a sample too.
        EXPECT_EQ(toolSample, spec.sample);
        EXPECT_EQ(spec.hasInput, !withoutInput.contains(tool));
        EXPECT_EQ(toolSample.has_value(), spec.hasInput);
        // The remaining checks read the sample, so tools without one stop here.
        if (!toolSample) continue;
        EXPECT_FALSE(toolSample->input.empty());
        EXPECT_FALSE(toolSample->encoded);
        EXPECT_EQ(toolSample->secondary.has_value(), withSecondary.contains(tool));
    }
}

TEST(ToolPacks, PackToolsPresentThemselvesThroughTheirSpec) {
    for (const Tool tool : ToolPacks::tools()) {
        SCOPED_TRACE(rawValue(tool));
        const ToolPackSpec& spec = *packSpec(tool);
        EXPECT_EQ(title(tool), spec.title);
        EXPECT_EQ(subtitle(tool), spec.subtitle);
        EXPECT_EQ(symbol(tool), spec.symbol);
        // Compared with the base category, because an override may show the tool in a different
        // group.
        EXPECT_EQ(baseCategory(tool), spec.category);
        // keywords() and intentPhrases() hand out spans, which have no ==, so they are copied into
        // vectors to compare words and order.
        const std::span<const std::string> words = keywords(tool);
        EXPECT_EQ(std::vector<std::string>(words.begin(), words.end()), spec.keywords);
        const std::span<const std::string> phrases = intentPhrases(tool);
        EXPECT_EQ(std::vector<std::string>(phrases.begin(), phrases.end()), spec.phrases);
    }
    // The loop above only shows that title() and the spec agree, and would accept a misspelling
    // present in both. These literals fix the wording itself, including the arrows.
    const struct {
        Tool tool;
        std::string_view title;
    } titles[] = {
        {csvToSQL, "CSV → SQL"},          {jsonToon, "JSON ↔ TOON"},   {iniJson, "INI / .env ↔ JSON"},
        {baseN, "Base32 / 58 / 85"},      {cubicBezier, "Easing Editor"}, {jsonLD, "Schema Markup"},
        {gitignore, "gitignore Generator"}, {svgRaster, "SVG → PNG"},
    };
    for (const auto& t : titles) EXPECT_EQ(title(t.tool), t.title) << rawValue(t.tool);
}

}  // namespace
}  // namespace tinkerdesk
