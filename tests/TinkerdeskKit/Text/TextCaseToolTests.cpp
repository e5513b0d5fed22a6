#include "TinkerdeskKit/Text/TextCaseTool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tinkerdesk {
namespace {

using Words = std::vector<std::string>;

struct WordsCase {
    std::string text;
    Words words;
};

TEST(TextCaseToolWords, SplitsIdentifiersAndPhrases) {
    const std::vector<WordsCase> cases = {
        {"fooBar", {"foo", "Bar"}},
        {"XMLParser", {"XML", "Parser"}},
        {"XMLParserError", {"XML", "Parser", "Error"}},
        {"JSON", {"JSON"}},
        {"getJSONValue2Key", {"get", "JSON", "Value2", "Key"}},
        {"iOS17Update", {"i", "OS17", "Update"}},
        {"version2Update", {"version2", "Update"}},
        {"V1Beta", {"V1", "Beta"}},
        {"A1B2", {"A1B2"}},
        {"abc123def", {"abc123def"}},
        {"snake_case-and kebab.case", {"snake", "case", "and", "kebab", "case"}},
        {"  hello   world  ", {"hello", "world"}},
        {"CONSTANT_CASE_NAME", {"CONSTANT", "CASE", "NAME"}},
        {"Title Case Words", {"Title", "Case", "Words"}},
        {"ABc", {"A", "Bc"}},
        {"aB", {"a", "B"}},
        {"stra\xC3\x9F" "e", {"stra\xC3\x9F" "e"}},
        {"\xC3\x89t\xC3\xA9" "Fran\xC3\xA7" "ais", {"\xC3\x89t\xC3\xA9", "Fran\xC3\xA7" "ais"}},
        {"cafe\xCC\x81" "Noir", {"cafe\xCC\x81", "Noir"}},            // accents stay with their letters
        {"\xE6\x97\xA5\xE6\x9C\xAC" "Go", {"\xE6\x97\xA5\xE6\x9C\xAC", "Go"}},  // uncased letters end a word before a capital
        {"\xE6\x97\xA5" "go", {"\xE6\x97\xA5" "go"}},
        {"price\xC2\xBDOff", {"price\xC2\xBD", "Off"}},               // ½ is a number
        {"hello\xF0\x9F\x98\x80world", {"hello", "world"}},           // emoji separate
        {"\xE2\x85\xAB" "Chapter", {"\xE2\x85\xAB", "Chapter"}},      // Ⅻ: an upper-case numeral
        {"", {}},
        {"!!! --- ...", {}},
        {"a", {"a"}},
        {"line\r\nbreak", {"line", "break"}},
    };
    for (const auto& c : cases) EXPECT_EQ(TextCaseTool::words(c.text), c.words) << c.text;
}

}  // namespace
}  // namespace tinkerdesk
