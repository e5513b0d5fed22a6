/*
 * Checks what the catalogue says about its tools (titles, symbols, subtitles, keywords, shortcut
 * numbers, categories, intent phrases) and the text filter that searches it. Tables pin exact
 * values for chosen tools, while loops over allTools() hold the rules for the whole catalogue, so
 * a tool added there is checked without a new row. The filter tests compare toolsFiltered() with
 * matches() and with the order of allTools(). The tests share no mutable state and can run in any
 * order.
 */
#include "TinkerdeskKit/Catalog/Tool.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk {
namespace {

using enum Tool;

// Linear search, so callers can ask whether a filter result holds a tool without caring where it
// stands.
bool contains(const std::vector<Tool>& tools, Tool tool) {
    return std::find(tools.begin(), tools.end(), tool) != tools.end();
}

TEST(ToolPresentation, CoreToolRows) {
    const struct {
        Tool tool;
        std::string_view title;
        std::string_view symbol;
        std::string_view subtitle;
        std::string_view firstKeyword;
    } rows[] = {
        {json, "JSON Formatter", "curlybraces", "Format, minify and validate JSON", "json"},
        {uuid, "UUID / ULID", "barcode", "Generate UUIDs and ULIDs", "uuid"},
        {jsonTypes, "JSON → Types", "curlybraces.square", "Generate Swift Codable structs and TypeScript interfaces",
         "json"},
        {yaml, "YAML ↔ JSON", "doc.plaintext", "Convert between YAML and JSON", "yaml"},
        {html, "HTML Entities", "chevron.left.forwardslash.chevron.right", "Encode and decode HTML entities", "html"},
        {curl, "cURL → Code", "terminal", "Turn a curl command into URLSession, fetch or requests code", "curl"},
        {hex, "Hex ↔ ASCII", "01.square", "Convert text to hex bytes and back, with a hexdump", "hex"},
        {gzip, "GZIP", "archivebox", "Compress and decompress gzip / zlib data", "gzip"},
        {scripts, "User Scripts", "applescript", "Run your own JavaScript transforms", "script"},
        {jsonPatch, "JSON Compare", "plusminus", "Structural JSON diff, JSON Patch and Merge Patch", "json"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(rawValue(row.tool));
        EXPECT_EQ(title(row.tool), row.title);
        EXPECT_EQ(symbol(row.tool), row.symbol);
        EXPECT_EQ(subtitle(row.tool), row.subtitle);
        // Only the first keyword is pinned, so reordering a tool's keywords can fail here while
        // appending one does not.
        EXPECT_EQ(keywords(row.tool).front(), row.firstKeyword);
    }
    const std::span<const std::string> words = keywords(stringInspector);
    EXPECT_EQ(words.size(), 9u);
    EXPECT_EQ(words.back(), "zero-width");
    EXPECT_EQ(keywords(base64Image)[2], "data uri");
}

TEST(ToolPresentation, EveryToolIsFullyPresented) {
    std::set<std::string_view> titles;
    for (const Tool tool : allTools()) {
        SCOPED_TRACE(rawValue(tool));
        EXPECT_FALSE(title(tool).empty());
        // insert() reports false in its second member when the title is already in the set, so two
        // tools sharing a title fail here.
        EXPECT_TRUE(titles.insert(title(tool)).second);
        EXPECT_FALSE(subtitle(tool).empty());
        EXPECT_FALSE(symbol(tool).empty());
        EXPECT_FALSE(keywords(tool).empty());
        // Keywords must be stored in lower case already. ResultsKeepCatalogueOrder searches them
        // for "yaml" without converting them first.
        for (const std::string& keyword : keywords(tool)) EXPECT_EQ(keyword, Unicode::lowercased(keyword));
    }
    // The core tools are the first coreToolCount entries of allTools(). The limit of 3 to 9
    // keywords holds for them alone; later entries only need a non-empty list.
    for (std::size_t i = 0; i < coreToolCount; ++i) {
        const std::size_t count = keywords(allTools()[i]).size();
        EXPECT_TRUE(count >= 3 && count <= 9) << rawValue(allTools()[i]);
    }
}

TEST(ToolPresentation, ShortcutNumbers) {
    // Shortcuts run from 1 to 9. Zero, negative numbers and anything from 10 up must give nullopt
    // instead of indexing the catalogue. The 122 row equals the catalogue's size, so a lookup
    // bounded by the number of tools instead of by nine would wrongly find the last one.
    const struct {
        int number;
        std::optional<Tool> tool;
    } cases[] = {{1, json}, {2, base64}, {5, hash}, {9, numberBase}, {0, std::nullopt}, {10, std::nullopt},
                 {-1, std::nullopt}, {122, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(toolForShortcut(c.number), c.tool);
        // The way back can only be checked where a tool was expected; it shows that both functions
        // agree on the same number.
        if (c.tool) {
            EXPECT_EQ(shortcutNumber(*c.tool), c.number);
        }
    }
    EXPECT_EQ(shortcutNumber(jsonTypes), std::nullopt);
    EXPECT_EQ(shortcutNumber(licenseGen), std::nullopt);
}

TEST(ToolPresentation, CategoryMembersFollowCatalogueOrder) {
    const std::span<const Tool> data = tools(ToolCategory::data);
    // Stops the test before begin() + 4 could run past the end of a shorter list. Only the first
    // four members are pinned, so the category may grow behind them.
    ASSERT_GE(data.size(), 4u);
    EXPECT_EQ(std::vector<Tool>(data.begin(), data.begin() + 4),
              (std::vector<Tool>{jsonTypes, jsonPath, jsonTable, jsonPatch}));
    const std::span<const Tool> automate = tools(ToolCategory::automate);
    EXPECT_EQ(std::vector<Tool>(automate.begin(), automate.end()), (std::vector<Tool>{pipeline, scripts}));
    // A tool can have a category that differs from its base category: hash is listed under
    // security but based in generate, so the two functions are not interchangeable.
    EXPECT_EQ(category(hash), ToolCategory::security);
    EXPECT_EQ(baseCategory(hash), ToolCategory::generate);
}

TEST(ToolFilter, BlankQueriesListEveryTool) {
    // The last query wraps a no-break space in plain ones. Trimming must treat U+00A0 as blank
    // too, or the filter would search for that character instead of listing everything.
    for (const std::string_view query : {"", "   ", "\t", " \u00A0 "}) {
        SCOPED_TRACE(std::string(query));
        const std::vector<Tool> all = toolsFiltered(query);
        EXPECT_EQ(all, std::vector<Tool>(allTools().begin(), allTools().end()));
    }
}

TEST(ToolFilter, QueriesMatchTitleSubtitleOrKeyword) {
    const struct {
        std::string_view query;
        Tool tool;
        bool matches;
    } cases[] = {
        {"  YAML  ", yaml, true},          // trimmed and lower-cased, found in the title
        {"k8s", yaml, true},               // only a keyword says so
        {"sha2", hash, true},              // the keyword "sha256" begins with it
        {"epoch times", timestamp, true},  // inside the subtitle
        {"formatter", json, true},
        {"→ types", jsonTypes, true},
        {"DATA URI", base64Image, true},
        {"zero-w", stringInspector, true},
        {"yaml\n", yaml, false},  // a line break is kept, and no text holds one
        {"jsno", json, false},    // no fuzzy matching here
        {"k8s", json, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.query) + " / " + std::string(rawValue(c.tool)));
        // Each row goes through both entry points, the single-tool test and the list filter, so
        // the two cannot drift apart unnoticed.
        EXPECT_EQ(matches(c.tool, c.query), c.matches);
        EXPECT_EQ(contains(toolsFiltered(c.query), c.tool), c.matches);
    }
    // Compares the whole list, which shows that the keyword "k8s" belongs to yaml alone.
    EXPECT_EQ(toolsFiltered("k8s"), std::vector<Tool>{yaml});
    EXPECT_TRUE(toolsFiltered("yaml\n").empty());
}

TEST(ToolFilter, ResultsKeepCatalogueOrder) {
    const std::vector<Tool> found = toolsFiltered(" YAML ");
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front(), yaml);
    // Sorting compares the enumerators themselves, so this relies on Tool being declared in
    // catalogue order.
    EXPECT_TRUE(std::is_sorted(found.begin(), found.end()));
    for (const Tool tool : found) {
        SCOPED_TRACE(rawValue(tool));
        // Repeats the search by hand over title, subtitle and keywords, so that a tool listed
        // without any mention of the word is caught. Titles and subtitles are written in mixed
        // case and need lower-casing first.
        const bool mentioned = Unicode::lowercased(title(tool)).find("yaml") != std::string::npos ||
                               Unicode::lowercased(subtitle(tool)).find("yaml") != std::string::npos ||
                               std::any_of(keywords(tool).begin(), keywords(tool).end(), [](const std::string& k) {
                                   return k.find("yaml") != std::string::npos;
                               });
        EXPECT_TRUE(mentioned);
    }
}

TEST(ToolIntentPhrases, CoreAndPackTools) {
    const struct {
        Tool tool;
        std::size_t count;
        std::string_view first;
    } cases[] = {{json, 6, "prettify json"}, {jwt, 9, "decode token"}, {qrCode, 3, "qr code"},
                 {jsonPatch, 6, "json patch"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(rawValue(c.tool));
        // A wrong count ends the test here, before front() could be called on an empty list.
        ASSERT_EQ(intentPhrases(c.tool).size(), c.count);
        EXPECT_EQ(intentPhrases(c.tool).front(), c.first);
    }
    for (const Tool tool : allTools()) {
        SCOPED_TRACE(rawValue(tool));
        EXPECT_FALSE(intentPhrases(tool).empty());
        // Phrases follow the same lower-case rule as keywords.
        for (const std::string& phrase : intentPhrases(tool)) EXPECT_EQ(phrase, Unicode::lowercased(phrase));
    }
}

}  // namespace
}  // namespace tinkerdesk
