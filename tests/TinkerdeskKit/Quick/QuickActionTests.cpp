#include "TinkerdeskKit/Quick/QuickAction.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tinkerdesk {
namespace {

using A = QuickAction;

struct Row {
    A action;
    std::string title;
    std::optional<Tool> tool;
};

TEST(QuickAction, TitlesAndToolsInPanelOrder) {
    const std::vector<Row> rows = {
        {A::autoDetect, "Auto-detect", std::nullopt},
        {A::jsonPretty, "Format JSON", Tool::json},
        {A::jsonMinify, "Minify JSON", Tool::json},
        {A::base64Encode, "Base64 Encode", Tool::base64},
        {A::base64Decode, "Base64 Decode", Tool::base64},
        {A::urlEncode, "URL Encode", Tool::url},
        {A::urlDecode, "URL Decode", Tool::url},
        {A::htmlEncode, "HTML Encode", Tool::html},
        {A::htmlDecode, "HTML Decode", Tool::html},
        {A::sha256, "SHA-256", Tool::hash},
        {A::md5, "MD5", Tool::hash},
        {A::camel, "camelCase", Tool::textCase},
        {A::snake, "snake_case", Tool::textCase},
        {A::kebab, "kebab-case", Tool::textCase},
        {A::constant, "CONSTANT_CASE", Tool::textCase},
        {A::title, "Title Case", Tool::textCase},
        {A::upper, "UPPERCASE", Tool::textCase},
        {A::lower, "lowercase", Tool::textCase},
        {A::sortLines, "Sort Lines", Tool::lines},
        {A::dedupeLines, "Remove Duplicate Lines", Tool::lines},
        {A::reverseLines, "Reverse Lines", Tool::lines},
        {A::trimLines, "Trim Lines", Tool::lines},
        {A::yamlToJSON, "YAML → JSON", Tool::yaml},
        {A::jsonToYAML, "JSON → YAML", Tool::yaml},
        {A::jsonToSwift, "JSON → Swift Types", Tool::jsonTypes},
        {A::jsonToTypeScript, "JSON → TypeScript Types", Tool::jsonTypes},
    };
    ASSERT_EQ(allQuickActions().size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].title);
        EXPECT_EQ(allQuickActions()[i], rows[i].action);
        EXPECT_EQ(rawValue(rows[i].action), rows[i].title);
        EXPECT_EQ(id(rows[i].action), rows[i].title);
        EXPECT_EQ(tool(rows[i].action), rows[i].tool);
        EXPECT_EQ(quickActionFromRawValue(rows[i].title), rows[i].action);
    }
}

TEST(QuickAction, OnlyExactTitlesNameAnAction) {
    for (const std::string text : {"jsonPretty", "format json", "Format JSON ", "auto", "", "YAML -> JSON"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(quickActionFromRawValue(text), std::nullopt);
    }
}

}  // namespace
}  // namespace tinkerdesk
