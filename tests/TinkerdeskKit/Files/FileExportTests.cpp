/*
 * Checks which extension and file name an export suggests. The extension comes from the first
 * source that has one: a listed word in the title, then the language, then the tool, and txt when
 * none of them decides. The file name reuses that choice.
 */
#include "TinkerdeskKit/Files/FileExport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tinkerdesk {
namespace {

TEST(FileExport, SuggestedExtension) {
    struct Case {
        std::string_view title;
        SyntaxLanguage language;
        std::optional<Tool> tool;
        std::string_view extension;
    };
    // With several listed words the last one counts, so "YAML to JSON" gives json and the reverse
    // gives yaml. "JSON to Base64" gives txt although both the word JSON and the language point to
    // json: Base64 is a listed word too, and it comes last.
    const std::vector<Case> cases = {
        {"JSON Formatter", SyntaxLanguage::yaml, std::nullopt, "json"},    // the title wins over the language
        {"YAML to JSON", SyntaxLanguage::plain, std::nullopt, "json"},     // the last listed word
        {"JSON to YAML", SyntaxLanguage::plain, std::nullopt, "yaml"},
        {"JSON to Base64", SyntaxLanguage::json, std::nullopt, "txt"},
        {"Text to hex", SyntaxLanguage::json, std::nullopt, "txt"},
        {"cURL→fetch", SyntaxLanguage::plain, std::nullopt, "js"},         // any non-word character splits
        {"Swift Codable", SyntaxLanguage::plain, std::nullopt, "swift"},
        {"Go structs", SyntaxLanguage::plain, std::nullopt, "go"},
        {"Output", SyntaxLanguage::python, std::nullopt, "py"},
        {"Output", SyntaxLanguage::markdown, Tool::csv, "md"},             // the language wins over the tool
        {"Output", SyntaxLanguage::plain, Tool::jsonTypes, "swift"},
        {"Output", SyntaxLanguage::plain, Tool::jsonLines, "jsonl"},
        {"Output", SyntaxLanguage::plain, Tool::hash, "txt"},
        {"Output", SyntaxLanguage::plain, std::nullopt, "txt"},
        {"c++ json", SyntaxLanguage::plain, std::nullopt, "json"},
        {"json c++", SyntaxLanguage::plain, std::nullopt, "json"},         // "c++" is one word, not listed
        {"JSON2", SyntaxLanguage::plain, std::nullopt, "txt"},             // digits belong to the word
        {"", SyntaxLanguage::css, std::nullopt, "css"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileExport::suggestedExtension(c.title, c.language, c.tool), c.extension) << c.title;
}

// The final argument picks the stem, input for true and output for false. Of the title, nothing
// but its extension word has an effect: "My Notes" has none and becomes output.txt.
TEST(FileExport, SuggestedFilenameNamesInputOrOutputOnly) {
    EXPECT_EQ(FileExport::suggestedFilename("YAML to JSON", SyntaxLanguage::plain, std::nullopt, false), "output.json");
    EXPECT_EQ(FileExport::suggestedFilename("YAML to JSON", SyntaxLanguage::plain, std::nullopt, true), "input.json");
    EXPECT_EQ(FileExport::suggestedFilename("My Notes", SyntaxLanguage::plain, std::nullopt, false), "output.txt");
}

}  // namespace
}  // namespace tinkerdesk
