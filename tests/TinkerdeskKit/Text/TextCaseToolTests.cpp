/*
 * Checks how text is split into words and how those words are joined again in ten naming styles.
 * Splitting comes first: words() finds the boundaries, and convert() changes the case of each word
 * and puts the style's separator between them, so a changed boundary rule alters the conversions
 * too. convertLines() applies this line by line and keeps the line structure. Its last test builds
 * a long text together with its expected result, using convert() as the reference.
 */
#include "TinkerdeskKit/Text/TextCaseTool.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace tinkerdesk {
namespace {

using Words = std::vector<std::string>;

struct WordsCase {
    std::string text;
    Words words;
};

TEST(TextCaseToolWords, SplitsIdentifiersAndPhrases) {
    // A capital after a lower-case letter starts a word. In a run of capitals the last one belongs
    // to the word after it, so XMLParser splits before the P and ABc gives A and Bc. Digits stay
    // with the letters before them, and a capital after a digit starts a word when lower case
    // follows: V1Beta splits, A1B2 doesn't. A small letter after digits never splits, as in
    // abc123def. Characters that are neither letters nor numbers separate words and are dropped,
    // so text made of them gives an empty list.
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

TEST(TextCaseToolWords, SeparatorWithCaseCountsAsTheNextCluster) {
    // "." with U+0345 is one cased, lower-case cluster though not a letter: the
    // acronym before it still ends before its last capital.
    EXPECT_EQ(TextCaseTool::words("ABC.\u0345"), (Words{"AB", "C"}));
}

TEST(TextCase, RawValuesAreTitlesAndReadExactly) {
    // The sizes must match before the loop uses one index for both lists. The order is checked as
    // well, because titles are paired with allTextCases by position.
    ASSERT_EQ(allTextCases.size(), 10u);
    const std::vector<std::string_view> titles = {"camelCase",  "PascalCase", "snake_case",    "kebab-case",
                                                  "CONSTANT_CASE", "Title Case", "Sentence case", "dot.case",
                                                  "lower case", "UPPER CASE"};
    for (std::size_t i = 0; i < allTextCases.size(); ++i) {
        EXPECT_EQ(rawValue(allTextCases[i]), titles[i]);
        EXPECT_EQ(textCaseFromRawValue(titles[i]), allTextCases[i]);
    }
    // Names are matched exactly, so the wrong case gives nullopt and not a near match.
    EXPECT_EQ(textCaseFromRawValue("camelcase"), std::nullopt);
    EXPECT_EQ(textCaseFromRawValue(""), std::nullopt);
}

struct ConvertCase {
    std::string text;
    TextCase textCase;
    std::string expected;
};

TEST(TextCaseToolConvert, RejoinsWordsInEachStyle) {
    // Words are lowered before the style is applied, so an acronym loses its capitals:
    // XMLParserError becomes xmlParserError in camel case and "Xml parser error" as a sentence.
    // Upper-casing can lengthen a word, as ß becomes SS, so the result may not have the input's
    // length. Text without words gives an empty string in any style.
    const std::vector<ConvertCase> cases = {
        {"XMLParserError", TextCase::camel, "xmlParserError"},
        {"XMLParserError", TextCase::pascal, "XmlParserError"},
        {"XMLParserError", TextCase::snake, "xml_parser_error"},
        {"XMLParserError", TextCase::kebab, "xml-parser-error"},
        {"XMLParserError", TextCase::constant, "XML_PARSER_ERROR"},
        {"XMLParserError", TextCase::title, "Xml Parser Error"},
        {"XMLParserError", TextCase::sentence, "Xml parser error"},
        {"XMLParserError", TextCase::dot, "xml.parser.error"},
        {"XMLParserError", TextCase::lower, "xml parser error"},
        {"XMLParserError", TextCase::upper, "XML PARSER ERROR"},
        {"  hello   world  ", TextCase::kebab, "hello-world"},
        {"stra\u00DFe", TextCase::upper, "STRASSE"},
        {"\u00DFtraße weg", TextCase::pascal, "SStraßeWeg"},  // the first cluster may grow
        {"\u00DFtraße", TextCase::sentence, "SStraße"},
        {"user_id", TextCase::camel, "userId"},
        {"getHTTPResponseCode", TextCase::snake, "get_http_response_code"},
        {"version2Update", TextCase::constant, "VERSION2_UPDATE"},
        {"\u00E9t\u00E9 fran\u00E7ais", TextCase::title, "\u00C9t\u00E9 Fran\u00E7ais"},
        {"", TextCase::camel, ""},
        {"!!! ...", TextCase::sentence, ""},
        {"--", TextCase::upper, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextCaseTool::convert(c.text, c.textCase), c.expected) << c.text << " → " << rawValue(c.textCase);
}

TEST(TextCaseToolConvertLines, ConvertsEachLineAndKeepsEmptyOnes) {
    // Lines end at LF, and the output uses LF alone even where the input had CR LF. A final line
    // break is kept and none is added.
    EXPECT_EQ(TextCaseTool::convertLines("foo bar\n\nbaz qux", TextCase::camel), "fooBar\n\nbazQux");
    EXPECT_EQ(TextCaseTool::convertLines("foo bar\n", TextCase::camel), "fooBar\n");
    EXPECT_EQ(TextCaseTool::convertLines("foo bar\r\nbaz qux\r\n", TextCase::snake), "foo_bar\nbaz_qux\n");
    EXPECT_EQ(TextCaseTool::convertLines("foo\rbar", TextCase::kebab), "foo-bar");  // a lone CR separates words
    // Just the CR next to the LF belongs to the line break. The one before it is a separator
    // within the line and vanishes, leaving "A".
    EXPECT_EQ(TextCaseTool::convertLines("a\r\r\nb", TextCase::upper), "A\nB");
    EXPECT_EQ(TextCaseTool::convertLines("", TextCase::camel), "");
    EXPECT_EQ(TextCaseTool::convertLines("\n\n", TextCase::camel), "\n\n");
    // A line without words becomes empty but keeps its place, so input and output have the same
    // number of lines.
    EXPECT_EQ(TextCaseTool::convertLines("...\nx y", TextCase::pascal), "\nXY");
}

// A long text is converted in pieces cut after line feeds; joined, they must
// read exactly as the lines converted one by one, CR LF and empty lines too.
TEST(TextCaseToolConvertLines, LongTextsConvertLikeTheirLines) {
    // The mix is chosen for its line ends: an empty line, one whose "\r" turns into CR LF once
    // "\n" is added, one without words, and one with ß, which grows when upper-cased but not here
    // inside a word.
    const std::vector<std::string> lines = {"getHTTPResponse code", "", "stra\u00DFe Weg\r", "...", "x2Y z"};
    std::string text;
    std::string expected;
    for (std::size_t k = 0; text.size() < 1'500'000; ++k) {
        const std::string& line = lines[k % lines.size()];
        text += line + "\n";
        // The CR is part of the line break, so it is taken off before the line is converted alone,
        // and the expected text gets a plain LF. The empty check must come first, since back() on
        // an empty view is undefined.
        std::string_view content = line;
        if (!content.empty() && content.back() == '\r') content.remove_suffix(1);
        expected += TextCaseTool::convert(content, TextCase::sentence) + "\n";
    }
    // The last line has no line feed, so the final piece ends without one and the result must not
    // gain one.
    text += "last Line";
    expected += "Last line";
    EXPECT_EQ(TextCaseTool::convertLines(text, TextCase::sentence), expected);
}

}  // namespace
}  // namespace tinkerdesk
