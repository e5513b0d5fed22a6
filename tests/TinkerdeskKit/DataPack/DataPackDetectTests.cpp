/*
 * Checks the guess at a direction from the text alone: forward, reverse, or no answer when the
 * text fits neither side of the tool. The first test runs through short inputs for the different
 * tools. The second uses inputs larger than fullParseBytes, for which the beginning decides and
 * the rest is not validated.
 */
#include "TinkerdeskKit/DataPack/DataPackDetect.h"

#include <gtest/gtest.h>

#include <string>

using namespace tinkerdesk;

namespace {

constexpr auto F = DataDirection::forward;
constexpr auto R = DataDirection::reverse;
constexpr std::optional<DataDirection> none = std::nullopt;

// The last element is added after the loop because JSON allows no comma before the closing
// bracket. The result is valid JSON of more than 300,000 bytes.
std::string bigJSONArray() {
    std::string out = "[\n";
    while (out.size() < 300'000) out += "  {\"a\": 1},\n";
    out += "  {\"a\": 1}\n]";
    return out;
}

}  // namespace

TEST(DataPackDetect, Directions) {
    struct Case {
        Tool tool;
        std::string input;
        std::optional<DataDirection> direction;
    };
    // The same kind of text means different things to different tools: a JSON array is the reverse
    // side for TOML and PHP but the forward side for TOON. "[server]" opens like an array but is
    // not valid JSON, so it is taken as TOML. "{oops" fails as JSON too and falls to the TOON
    // side. A Markdown table is found even below an introductory line.
    const Case cases[] = {
        {Tool::xmlJson, "<a/>", F}, {Tool::xmlJson, R"({"a":1})", R}, {Tool::xmlJson, "hello", none},
        {Tool::tomlJson, "[server]", F}, {Tool::tomlJson, "a = 1", F}, {Tool::tomlJson, R"({"a":1})", R},
        {Tool::tomlJson, "[1, 2]", R}, {Tool::iniJson, "hello", none},
        {Tool::plistJson, "YnBsaXN0MDDUAQ==", F}, {Tool::plistJson, "bplist00", F}, {Tool::plistJson, "<plist/>", F},
        {Tool::plistJson, R"({"a":1})", R}, {Tool::plistJson, "x", none},
        {Tool::phpJson, "[1, 2]", R}, {Tool::phpJson, "['a' => 1]", F}, {Tool::phpJson, "ARRAY(1)", F},
        {Tool::phpJson, "<?php return [];", F}, {Tool::phpJson, "$config = 1;", F}, {Tool::phpJson, "return 1;", F},
        {Tool::phpJson, "x", none},
        {Tool::phpSerialize, "a:1:{i:0;i:1;}", F}, {Tool::phpSerialize, "\"word\"", R},
        {Tool::phpSerialize, "[1]", R}, {Tool::phpSerialize, "hello", none},
        {Tool::jsonToon, "[1]", F}, {Tool::jsonToon, "a: 1", R}, {Tool::jsonToon, "{oops", R},
        {Tool::markdownTable, "| a |", R}, {Tool::markdownTable, "a,b\n1,2", F},
        {Tool::markdownTable, "Intro\na | b\n--- | ---\n1 | 2", R},
        {Tool::htmlMarkdown, "<p>x</p>", F}, {Tool::htmlMarkdown, "# Title", R},
        {Tool::jsonQuery, R"({"a":1})", F}, {Tool::jsonQuery, "a=1&b=2", R}, {Tool::jsonQuery, "hello", none},
        {Tool::json, "<a/>", none}, {Tool::xmlJson, " \n\t ", none}, {Tool::jsonToon, "", none},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DataPackDetect::direction(c.tool, c.input), c.direction) << rawValue(c.tool) << ": " << c.input;
}

TEST(DataPackDetect, LargeInputsAreJudgedByTheirStart) {
    const std::string big = bigJSONArray();
    // Makes sure that the sample is past the threshold; a smaller one would be parsed in full and
    // test something else.
    ASSERT_GT(big.size(), DataPackDetect::fullParseBytes);
    EXPECT_TRUE(DataPackDetect::looksLikeJSON(big, big.substr(0, 100)));
    EXPECT_EQ(DataPackDetect::direction(Tool::xmlJson, big), R);
    // Truncated: not valid JSON, but judged from the start only.
    EXPECT_EQ(DataPackDetect::direction(Tool::jsonToon, big.substr(0, big.size() - 3)), F);

    std::string ini = "[section]\n";
    while (ini.size() < 300'000) ini += "key = value\n";
    // An INI section also opens with a bracket, but its first line does not read as JSON.
    EXPECT_FALSE(DataPackDetect::looksLikeJSON(ini, ini.substr(0, 100)));
    EXPECT_EQ(DataPackDetect::direction(Tool::iniJson, ini), F);
    // Dropping ten characters removes "[section]" and its line feed. The new first line reads as
    // an array, and that is enough, although INI lines follow.
    std::string listLike = "[1, 2, 3]\n" + ini.substr(10);
    EXPECT_TRUE(DataPackDetect::looksLikeJSON(listLike, listLike.substr(0, 100)));
    std::string x = "[x]\n" + ini.substr(10);
    EXPECT_FALSE(DataPackDetect::looksLikeJSON(x, x.substr(0, 100)));
    std::string crlf = "[t]\r\n, more\n" + ini.substr(10);  // CR LF does not end the first line
    EXPECT_TRUE(DataPackDetect::looksLikeJSON(crlf, crlf.substr(0, 100)));
}
