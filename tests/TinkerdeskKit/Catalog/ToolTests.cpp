/*
 * Pins the identity of tools and categories: their order, their raw values, and how both are
 * written to and read from JSON. Tools are known by an identifier such as "json", categories by
 * their visible title such as "Time & Numbers", and lookups in both directions must agree. The
 * decoding tests then sort bad input into text that is not JSON, JSON of the wrong type, and
 * strings outside the vocabulary.
 */
#include "TinkerdeskKit/Catalog/Tool.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "TinkerdeskKit/Catalog/ToolCoding.h"

namespace tinkerdesk {
namespace {

TEST(Tool, CatalogueOrderAndIdentifiers) {
    const std::span<const Tool> tools = allTools();
    // Stops here on a wrong size, since the fixed indexes below reach up to 121. Adding a tool
    // means raising this number.
    ASSERT_EQ(tools.size(), 122u);
    EXPECT_EQ(tools[0], Tool::json);
    EXPECT_EQ(tools[1], Tool::base64);
    EXPECT_EQ(tools[2], Tool::url);
    EXPECT_EQ(tools[119], Tool::asciiTable);
    EXPECT_EQ(tools[120], Tool::gitignore);
    EXPECT_EQ(tools[121], Tool::licenseGen);
    std::set<std::string_view> identifiers;
    // Shows that index, tool and identifier map one to one: Tool::url sits at 2, catalogIndex()
    // must return 2 for it, and its raw value must lead back to the same tool. The set catches an
    // identifier used twice.
    for (std::size_t i = 0; i < tools.size(); ++i) {
        const std::string_view identifier = rawValue(tools[i]);
        SCOPED_TRACE(identifier);
        EXPECT_EQ(catalogIndex(tools[i]), i);
        EXPECT_EQ(toolFromRawValue(identifier), tools[i]);
        EXPECT_TRUE(identifiers.insert(identifier).second);
    }
}

TEST(Tool, IdentifiersAreExactAndCaseSensitive) {
    // Lookup takes the whole text as it stands, with no trimming, case folding or prefix match.
    // The last row passes its length explicitly to keep the trailing NUL; built from the literal
    // alone the view would end after four characters and be found as "json".
    const struct {
        std::string_view text;
        std::optional<Tool> tool;
    } cases[] = {
        {"jsonSchemaValidate", Tool::jsonSchemaValidate},
        {"placeholderImage", Tool::placeholderImage},
        {"json", Tool::json},
        {"licenseGen", Tool::licenseGen},
        {"JSON", std::nullopt},
        {"Json", std::nullopt},
        {"jsonschemavalidate", std::nullopt},
        {"json ", std::nullopt},
        {" json", std::nullopt},
        {"jso", std::nullopt},
        {"jsonx", std::nullopt},
        {"", std::nullopt},
        {"Regex Tester", std::nullopt},
        {"zzz", std::nullopt},
        {std::string_view("json\0", 5), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(toolFromRawValue(c.text), c.tool);
    }
}

TEST(ToolCategory, TitlesAreRawValuesAndIdentifiers) {
    const struct {
        ToolCategory category;
        std::string_view title;
        std::string_view symbol;
    } rows[] = {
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
    };
    const std::span<const ToolCategory> categories = allToolCategories();
    // The loop indexes rows with the position in the catalogue, so both must have the same length.
    // The rows therefore also fix the order of the categories.
    ASSERT_EQ(categories.size(), std::size(rows));
    for (std::size_t i = 0; i < categories.size(); ++i) {
        SCOPED_TRACE(rows[i].title);
        EXPECT_EQ(categories[i], rows[i].category);
        EXPECT_EQ(rawValue(rows[i].category), rows[i].title);
        EXPECT_EQ(title(rows[i].category), rows[i].title);
        EXPECT_EQ(symbol(rows[i].category), rows[i].symbol);
        EXPECT_EQ(toolCategoryFromRawValue(rows[i].title), rows[i].category);
    }
    // Code names the case, users and the stored form see the title.
    EXPECT_EQ(toolCategoryFromRawValue("data"), std::nullopt);
    // The title is "JSON", so this also shows that category lookup is case-sensitive.
    EXPECT_EQ(toolCategoryFromRawValue("json"), std::nullopt);
    // The ampersand must be a plain one; HTML entities in the text are not resolved.
    EXPECT_EQ(toolCategoryFromRawValue("Time &amp; Numbers"), std::nullopt);
    EXPECT_EQ(toolCategoryFromRawValue(""), std::nullopt);
}

TEST(ToolCoding, EncodesAsOneJSONString) {
    EXPECT_EQ(encodeJSON(Tool::jsonLD), "\"jsonLD\"");
    // The ampersand is written as it is, without an escape sequence.
    EXPECT_EQ(encodeJSON(ToolCategory::numbers), "\"Time & Numbers\"");
    // Goes round twice for each tool, once through JSON text and once through a JSON value. The
    // category loop below does the same.
    for (const Tool tool : allTools()) {
        const auto decoded = decodeTool(encodeJSON(tool));
        ASSERT_TRUE(decoded) << rawValue(tool);
        EXPECT_EQ(*decoded, tool);
        EXPECT_EQ(toolFromJSON(toJSON(tool)).value(), tool);
    }
    for (const ToolCategory category : allToolCategories()) {
        const auto decoded = decodeToolCategory(encodeJSON(category));
        ASSERT_TRUE(decoded) << rawValue(category);
        EXPECT_EQ(*decoded, category);
        EXPECT_EQ(toolCategoryFromJSON(toJSON(category)).value(), category);
    }
}

TEST(ToolCoding, DecodingRefusesTextsOutsideTheVocabulary) {
    using Kind = CatalogDecodingError::Kind;
    // The three kinds mirror three stages. The bare word json does not parse, 3 parses but is no
    // string, and "JSON" is a string but no tool identifier. Spaces around the string are fine, as
    // the cron row shows. In rows that expect a tool the error is a mere filler and is not
    // compared.
    const struct {
        std::string_view json;
        std::optional<Tool> tool;
        Kind error;
    } toolCases[] = {
        {R"("placeholderImage")", Tool::placeholderImage, {}},
        {R"(  "cron"  )", Tool::cron, {}},
        {R"("Regex Tester")", std::nullopt, Kind::dataCorrupted},  // a title, not an identifier
        {R"("JSON")", std::nullopt, Kind::dataCorrupted},
        {R"("")", std::nullopt, Kind::dataCorrupted},
        {R"(3)", std::nullopt, Kind::typeMismatch},
        {R"(["json"])", std::nullopt, Kind::typeMismatch},
        {R"(null)", std::nullopt, Kind::typeMismatch},
        {R"(json)", std::nullopt, Kind::notJSON},
        {R"("json)", std::nullopt, Kind::notJSON},
    };
    for (const auto& c : toolCases) {
        SCOPED_TRACE(std::string(c.json));
        const auto decoded = decodeTool(c.json);
        if (c.tool) {
            ASSERT_TRUE(decoded);
            EXPECT_EQ(*decoded, *c.tool);
        } else {
            ASSERT_FALSE(decoded);
            EXPECT_EQ(decoded.error().kind, c.error);
            // The wording of the message is left open; it only has to be there.
            EXPECT_FALSE(decoded.error().message.empty());
        }
    }
    // The same text that decodeTool() refused above is valid here, because "JSON" is a category's
    // title. The next lines show the reverse: the case name data is not accepted.
    EXPECT_EQ(decodeToolCategory(R"("JSON")").value(), ToolCategory::data);
    ASSERT_FALSE(decodeToolCategory(R"("data")"));
    EXPECT_EQ(decodeToolCategory(R"("data")").error().kind, Kind::dataCorrupted);
    EXPECT_EQ(decodeToolCategory(R"(true)").error().kind, Kind::typeMismatch);
}

}  // namespace
}  // namespace tinkerdesk
