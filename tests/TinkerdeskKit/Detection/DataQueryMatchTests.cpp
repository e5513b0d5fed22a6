#include "TinkerdeskKit/Detection/DataQueryMatch.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tinkerdesk {
namespace {

const std::chrono::system_clock::time_point now{std::chrono::seconds(1'767'225'600)};

const std::string jwt =
    "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9.eyJzdWIiOiIxMjM0NTY3ODkwIn0.dozjgNryP4J3jVmNHl0w5N_XgL0n3I9PlFUP0THsR8U";

TEST(ToolSearchDataMatch, TitlesAndTools) {
    const struct {
        std::string query;
        std::optional<Tool> tool;
        std::string title;
    } rows[] = {
        {"hello world", std::nullopt, ""},
        {"  " + jwt + "\n", Tool::jwt, "Decode eyJhbGciOiJIUzI1NiIsInR5cCI… with JWT Decoder"},
        {"https://example.com/?q=12345", Tool::url, "Decode https://example.com/?q=12345 with URL Encoder"},
        {"{\n  \"a\": 1\n}", Tool::json, "Format {… with JSON Formatter"},
        {"*/5 * * * *", Tool::cron, "Explain */5 * * * * with Cron Explainer"},
        {"decode " + jwt, Tool::jwt, "Decode eyJhbGciOiJIUzI1NiIsInR5cCI… with JWT Decoder"},
        // 755 alone is only a weak guess (0.3): the other words must point to the same tool.
        {"chmod 755 calculator", Tool::permissions, "Convert 755 with Unix Permissions"},
        {"lorem 755 ipsum", std::nullopt, ""},
        {"a + b", std::nullopt, ""},
        {"x", std::nullopt, ""},
        {"id,name\n1,Ann\n2,Bob", std::nullopt, ""},  // CSV never makes a data match
        {"[1, 2]" + std::string(32'000, ' ') + "x", std::nullopt, ""},
    };
    for (const auto& row : rows) {
        auto match = ToolSearch::dataMatch(row.query, now);
        ASSERT_EQ(match.has_value(), row.tool.has_value()) << row.query.substr(0, 60) << " → "
                                                           << (match ? match->title : "none");
        if (!match) continue;
        EXPECT_EQ(match->tool(), *row.tool) << row.query.substr(0, 60);
        EXPECT_EQ(match->title, row.title);
    }
}

TEST(ToolSearchDataMatch, Verbs) {
    using K = DetectionKind;
    const struct {
        K kind;
        std::string_view verb;
    } rows[] = {
        {K::certificate, "Decode"}, {K::binaryText, "Decode"}, {K::json, "Format"},   {K::sql, "Format"},
        {K::cron, "Explain"},       {K::bcrypt, "Verify"},     {K::jsonLD, "Inspect"}, {K::boxShadow, "Edit"},
        {K::curl, "Convert"},       {K::svg, "Convert"},       {K::plainNumber, "Convert"},
    };
    for (const auto& row : rows) EXPECT_EQ(ToolSearch::dataMatchVerb(row.kind), row.verb) << rawValue(row.kind);
}

}  // namespace
}  // namespace tinkerdesk
