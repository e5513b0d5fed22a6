/*
 * Checks the YAML that YAMLTool writes for a JSON value: the layout at several indent widths, the
 * choice between plain, quoted and block strings, and the conversion in both directions through
 * run. Inputs are written as JSON text and turned into values by json, and layout rows then go
 * through yaml to emitLines. One test parses the written text again and compares both values as
 * compact JSON, so the writer has to avoid whatever the parser would read differently. The last
 * test uses values nested too deeply to be read back and compares text alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "TinkerdeskKit/YAML/YAMLTool.h"

using namespace tinkerdesk;

namespace {

// ASSERT macros need a function returning void, so a parse failure is recorded with EXPECT and a
// default value is returned in place of dereferencing the failed result.
JSONValue json(std::string_view text) {
    auto value = JSONParser::parse(text);
    EXPECT_TRUE(value) << text;
    return value ? *value : JSONValue();
}

std::string yaml(std::string_view jsonText, int width = 2) { return YAMLTool::emitLines(json(jsonText), width); }

}  // namespace

TEST(YAMLWriter, Layout) {
    // The width applies below a key, while an item nested behind a dash lines up with the text
    // after "- ", two columns in, which is why widths 2 and 4 give the same second layout. Strings
    // with newlines use |-, | or |+ for no, one or several final newlines. They fall back to
    // quotes when a block would be ambiguous: a lone newline, a leading space, or a row of spaces.
    const struct {
        const char* json;
        int width;
        const char* yaml;
    } cases[] = {
        {R"({"name":"x","tags":["a","b"],"empty":[],"obj":{}})", 2, "name: x\ntags:\n  - a\n  - b\nempty: []\nobj: {}\n"},
        {R"([[1,2],{"a":1,"b":2}])", 2, "- - 1\n  - 2\n- a: 1\n  b: 2\n"},
        {R"([[1,2],{"a":1,"b":2}])", 4, "- - 1\n  - 2\n- a: 1\n  b: 2\n"},
        {R"({"k":[{"a":1}]})", 4, "k:\n    - a: 1\n"},
        {R"({"t":"line1\nline2"})", 2, "t: |-\n  line1\n  line2\n"},
        {R"({"t":"line1\nline2\n"})", 2, "t: |\n  line1\n  line2\n"},
        {R"({"t":"a\n\n"})", 2, "t: |+\n  a\n\n"},
        {R"("a\nb")", 2, "|-\n  a\n  b\n"},
        {R"({"t":"\n"})", 2, "t: \"\\n\"\n"},
        {R"({"t":" lead\nx"})", 2, "t: \" lead\\nx\"\n"},
        {R"({"t":"x\n  \ny"})", 2, "t: \"x\\n  \\ny\"\n"},
        {R"(["a\nb"])", 3, "- |-\n   a\n   b\n"},
        {"42", 2, "42\n"},
        {"{}", 2, "{}\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(yaml(c.json, c.width), c.yaml) << c.json << " width " << c.width;
}

TEST(YAMLWriter, QuotingRules) {
    // Stricter than the parser needs: yes and .inf are read as strings even when plain, but are
    // still refused here. A leading "..." is unsafe alone or before a space or tab, and harmless
    // when glued to more text.
    for (const char* text : {"", "true", "null", "~", "12", "0x1F", "yes", "<<", ".inf", "- x", "a: b", "a #b", "x:",
                             " lead", "...", "... x", "...\tx"})
        EXPECT_FALSE(YAMLTool::isPlainSafe(text)) << text;
    for (const char* text : {"hello world", "a:b", "a#b", "12:30", "...x", "x..."})
        EXPECT_TRUE(YAMLTool::isPlainSafe(text)) << text;
    EXPECT_EQ(YAMLTool::quoted("a\tb"), "\"a\\tb\"");
    EXPECT_EQ(YAMLTool::quoted("\x01"), "\"\\x01\"");
    EXPECT_EQ(YAMLTool::quoted("\xC2\x85"), "\"\\x85\"");
    EXPECT_EQ(YAMLTool::quoted("\xE2\x80\xA8"), "\"\\u2028\"");
    EXPECT_EQ(YAMLTool::quoted("q\"\\"), "\"q\\\"\\\\\"");
}

TEST(YAMLWriter, ReadsBackTheSameValue) {
    const char* documents[] = {
        R"({"s":[" lead","trail ","a\u0001b","tab\tx","cr\r\nlf","x\n\n\ny\n\n","#h","&a","*b","!t","|p",">f","%d","@a","`b","'q","\"d",": c","- d","12","1e3","-1.5","0x1F","0o7","true","False","NULL","~","yes","<<",".nan","...","... x","---","--- x","\ufeffbom","\u2028","é",""]})",
        R"({"...":1,"... k":{"---":[]},"":"","a: b":null,"k\nl":"v"})",
        R"([[[]],[{}],[[{"a":[1,{"b":"c\nd"}]}]]])",
        R"("...")",
        R"("... x")",
    };
    for (const char* text : documents) {
        const JSONValue value = json(text);
        for (int width : {1, 2, 4, 8}) {
            const std::string written = YAMLTool::emitLines(value, width);
            const auto back = YAMLTool::parse(written);
            // Fatal, since the next line dereferences the result. The written text is printed to
            // show what could not be read.
            ASSERT_TRUE(back) << written << "\n" << back.error().description();
            EXPECT_EQ(JSONTool::serialize(*back, false), JSONTool::serialize(value, false)) << written;
        }
    }
}

TEST(YAMLWriter, EmitYAMLClampsTheIndentWidthIntoOneToEight) {
    const JSONValue value = json(R"({"a":{"b":[1,{"c":"d"}]}})");
    struct Case {
        int asked;
        int used;
    };
    // Each width asked for must match emitLines at the clamped width, which leaves emitLines to
    // take the width as given. 0 is used as 1 and 9 as 8.
    for (const Case c : {Case{-3, 1}, Case{0, 1}, Case{1, 1}, Case{4, 4}, Case{8, 8}, Case{9, 8}, Case{100, 8}})
        EXPECT_EQ(YAMLTool::emitYAML(value, c.asked), YAMLTool::emitLines(value, c.used)) << c.asked;
    // A literal result as well, because the loop compares two outputs of the same writer. At width
    // 3 b starts after 3 spaces and its items after 6.
    EXPECT_EQ(YAMLTool::emitYAML(value, 3), "a:\n   b:\n      - 1\n      - c: d\n");
}

TEST(YAMLTool, Run) {
    const auto run = [](std::string_view text, YAMLDirection direction, int yamlIndent = 2,
                        std::int64_t limit = 2'000'000) {
        return YAMLTool::run(text, direction, JSONIndent::twoSpaces, yamlIndent, limit);
    };
    EXPECT_EQ(run(" \n \n", YAMLDirection::yamlToJSON), TextOutcome::empty());
    // Four bytes against a limit of 3: the size message is returned even though the text is valid
    // YAML.
    EXPECT_EQ(run("a: 1", YAMLDirection::yamlToJSON, 2, 3).error, ToolLimits::tooLargeMessage("a: 1", 3));
    EXPECT_EQ(run("a: [1, 2", YAMLDirection::yamlToJSON).error, "Line 1: Unclosed '[' — missing ']'");
    const auto broken = run("{\"a\"}", YAMLDirection::jsonToYAML);
    ASSERT_TRUE(broken.error);
    EXPECT_EQ(broken.error->rfind("Line 1, column", 0), 0u) << *broken.error;
    EXPECT_EQ(run("a: [1, {b: x}]", YAMLDirection::yamlToJSON).output,
              "{\n  \"a\": [\n    1,\n    {\n      \"b\": \"x\"\n    }\n  ]\n}");
    // Called directly because the helper above fixes the JSON indent at two spaces.
    EXPECT_EQ(YAMLTool::run("a: 1", YAMLDirection::yamlToJSON, JSONIndent::tab, 2, 100).output, "{\n\t\"a\": 1\n}");
    // run clamps the YAML indent as well: 0 gives one space here and 20 gives eight below.
    EXPECT_EQ(run("{\"a\":{\"b\":1}}", YAMLDirection::jsonToYAML, 0).output, "a:\n b: 1\n");
    EXPECT_EQ(run("{\"a\":{\"b\":1}}", YAMLDirection::jsonToYAML, 20).output, "a:\n        b: 1\n");
    EXPECT_EQ(rawValue(YAMLDirection::yamlToJSON), "YAML → JSON");
    EXPECT_EQ(yamlDirection("JSON → YAML"), YAMLDirection::jsonToYAML);
}

TEST(YAMLWriter, DeepValuesDoNotUseTheCallStack) {
    // 200,000 arrays, each holding the next, around 1: one line of dashes.
    constexpr int depth = 200'000;
    JSONValue deep = JSONValue::number("1");
    for (int i = 0; i < depth; ++i) deep = JSONValue::array({deep});
    std::string expected;
    // Each array opens on the same row as its parent, so a level adds two characters and no
    // indentation, 400,002 characters in all with the final row.
    for (int i = 0; i < depth; ++i) expected += "- ";
    expected += "1\n";
    EXPECT_EQ(YAMLTool::emitLines(deep, 2), expected);

    // Mappings and sequences alternating, deeper than any reader allows.
    JSONValue mixed = JSONValue::string("x");
    // Even steps wrap in a mapping and odd steps in an array with a trailing null. The last step,
    // 1,999, is odd, so the outermost value is an array and the text starts with a dash.
    for (int i = 0; i < 2'000; ++i) mixed = i % 2 ? JSONValue::array({mixed, JSONValue::null()}) : JSONValue::object({{"k", mixed}});
    const std::string written = YAMLTool::emitLines(mixed, 2);
    EXPECT_TRUE(written.starts_with("- k:\n    - k:\n"));
    // The nulls close the arrays from the inside out, so the last two rows belong to the two
    // outermost arrays.
    EXPECT_TRUE(written.ends_with("- null\n- null\n"));
}
