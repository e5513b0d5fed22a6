/*
 * Checks the text generated for launchers and shells: quoted arguments, file name slugs, links,
 * the Alfred item list and workflow, and Raycast scripts. Tools and recipes go in as plain values
 * and strings come out, so nothing is installed or run. Short results are compared inline, and
 * long ones with fixture files read by golden(). A change to the generated text therefore needs
 * the matching fixture changed as well.
 */
#include "TinkerdeskKit/CLI/IntegrationKit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

namespace tinkerdesk {
namespace {

// An empty text still becomes a pair of quotes, so it stays an argument instead of vanishing.
// Dollar signs, backticks and line feeds need no escape, because the shell leaves them alone
// inside single quotes.
TEST(IntegrationKitTests, ShellQuote) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "''"},
        {"/usr/libexec/tinkerdesk/tinkerdesk", "'/usr/libexec/tinkerdesk/tinkerdesk'"},
        {"Ann's tools", "'Ann'\\''s tools'"},
        {"''", "''\\'''\\'''"},
        {"$HOME `x` \"y\"\n", "'$HOME `x` \"y\"\n'"},
    };
    for (const auto& [text, quoted] : cases) EXPECT_EQ(IntegrationKit::shellQuote(text), quoted) << text;
}

TEST(IntegrationKitTests, Slug) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Clean up: Log lines!", "clean-up-log-lines"},
        {"jsonTable", "jsontable"},
        {"!!! ???", "recipe"},
        {"", "recipe"},
        {"  Caf\u00E9 au lait ", "caf-au-lait"},
        {"\u00C9t\u00E9 2026", "t-2026"},
        {"A--B", "a-b"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(IntegrationKit::slug(text), expected) << text;
}

// A question mark in a recipe name is encoded, or it would begin the query before "?show=1". A
// slash stays as it is.
TEST(IntegrationKitTests, Links) {
    EXPECT_EQ(IntegrationKit::toolURL(Tool::jsonTable), "tinkerdesk://open/jsonTable");
    EXPECT_EQ(IntegrationKit::recipeShowURL("Clean it up"), "tinkerdesk://recipe/Clean%20it%20up?show=1");
    EXPECT_EQ(IntegrationKit::recipeShowURL("a/b?"), "tinkerdesk://recipe/a/b%3F?show=1");
}

// Tools come before recipes, and the keys of each item are in alphabetical order. The first recipe
// name holds quotes, a line feed and a slash, which are encoded by URL rules in "arg" and by JSON
// rules elsewhere. Its identifier is given in lower case and comes out in upper case. A recipe
// without steps keeps the subtitle prefix with nothing after it.
TEST(IntegrationKitTests, AlfredItems) {
    EXPECT_EQ(IntegrationKit::alfredItemsJSON({}, {}), R"({"items":[]})");
    const std::vector<Tool> tools = {Tool::json};
    const std::vector<Recipe> recipes = {
        Recipe(*UUID::parse("aaaaaaaa-0000-4000-8000-000000000001"), "Say \"hi\"\n/now",
               {PipelineStep(UUID(), TransformID::trimLines), PipelineStep(UUID(), TransformID::upper)},
               std::chrono::system_clock::time_point()),
        Recipe(*UUID::parse("BBBBBBBB-0000-4000-8000-000000000002"), "Empty", {}, std::chrono::system_clock::time_point()),
    };
    EXPECT_EQ(IntegrationKit::alfredItemsJSON(tools, recipes),
              R"({"items":[)"
              R"({"arg":"tinkerdesk://open/json","autocomplete":"JSON Formatter","match":"JSON Formatter json Format",)"
              R"("subtitle":"Format, minify and validate JSON","title":"JSON Formatter","uid":"tool.json"},)"
              R"({"arg":"tinkerdesk://recipe/Say%20%22hi%22%0A/now?show=1","autocomplete":"Say \"hi\"\n/now",)"
              R"("match":"Say \"hi\"\n/now recipe","subtitle":"Recipe · Trim Lines → UPPERCASE",)"
              R"("title":"Say \"hi\"\n/now","uid":"recipe.AAAAAAAA-0000-4000-8000-000000000001"},)"
              R"({"arg":"tinkerdesk://recipe/Empty?show=1","autocomplete":"Empty","match":"Empty recipe",)"
              R"("subtitle":"Recipe · ","title":"Empty","uid":"recipe.BBBBBBBB-0000-4000-8000-000000000002"}]})");
}

}  // namespace
}  // namespace tinkerdesk

namespace tinkerdesk {
namespace {

// Reads a fixture byte for byte; binary mode prevents any line ending translation. A file that
// cannot be opened gives an empty string, so a wrong name shows up as a text mismatch and not as a
// read error.
std::string golden(const std::string& name) {
    std::ifstream file(std::string(TINKERDESK_FIXTURES) + "/cli/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The single step and the fresh identifiers are fillers: the tests that use this look at the name.
Recipe named(std::string name) {
    return Recipe(UUID(), std::move(name), {PipelineStep(UUID(), TransformID::upper)},
                  std::chrono::system_clock::time_point());
}

// The ampersand, angle brackets and quotes would break the property list if they were copied as
// they are, so path and version both carry such characters.
TEST(IntegrationKitFileTests, AlfredWorkflowPlist) {
    EXPECT_EQ(IntegrationKit::alfredWorkflowPlist("/opt/R&D/libexec/tinkerdesk/tinkerdesk", "1.2 <beta> \"x\""),
              golden("alfred-info.plist"));
}

TEST(IntegrationKitFileTests, RaycastScripts) {
    EXPECT_TRUE(IntegrationKit::raycastScripts({}, {}, "/usr/libexec/tinkerdesk/tinkerdesk").empty());
    const std::vector<Tool> tools = {Tool::jsonTable};
    // Three names share the slug "log-cleanup", so the later two get "-2" and "-3" in list order
    // and no file overwrites another. The arrows leave no usable character and fall back to
    // "recipe".
    const std::vector<Recipe> recipes = {named("Ann's\nclean-up"), named("Log Cleanup"), named("log-cleanup!"),
                                         named("LOG cleanup"), named("\u2192\u2192\u2192")};
    const std::vector<IntegrationKit::GeneratedFile> files =
        IntegrationKit::raycastScripts(tools, recipes, "/usr/libexec/tinkerdesk/tinkerdesk");
    std::vector<std::string> names;
    for (const auto& file : files) {
        names.push_back(file.name);
        EXPECT_TRUE(file.executable);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"tinkerdesk-jsontable.sh", "tinkerdesk-recipe-ann-s-clean-up.sh",
                                               "tinkerdesk-recipe-log-cleanup.sh", "tinkerdesk-recipe-log-cleanup-2.sh",
                                               "tinkerdesk-recipe-log-cleanup-3.sh", "tinkerdesk-recipe-recipe.sh"}));
    // Tool scripts come first, so index 1 is the first recipe, whose name holds both a quote and a
    // line feed.
    EXPECT_EQ(files[0].contents, golden("raycast-tool.sh"));
    EXPECT_EQ(files[1].contents, golden("raycast-recipe.sh"));
}

// An empty path means the script looks the program up when it runs. Quoting the empty path like
// any other would give cli='', which names no program, so the loop also checks that this text is
// absent.
TEST(IntegrationKitFileTests, WithoutAPathTheProgramIsFoundByName) {
    const std::vector<Recipe> recipes = {named("Trim")};
    // The workflow carries the script as XML text.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {IntegrationKit::raycastScripts({}, recipes, "")[0].contents, "cli=\"$(command -v tinkerdesk)\"\n"},
        {IntegrationKit::alfredWorkflowPlist("", "1.0"), "cli=&quot;$(command -v tinkerdesk)&quot;\n"},
    };
    for (const auto& [text, lookup] : cases) {
        EXPECT_NE(text.find(lookup), std::string::npos) << text;
        EXPECT_EQ(text.find("cli=''"), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace tinkerdesk
