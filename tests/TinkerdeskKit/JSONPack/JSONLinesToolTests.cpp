/*
 * Checks the conversion from JSON Lines to a JSON array and back, along with the key lists and key
 * filters that both directions take. The helpers lines and linesError run linesToArray, record a
 * gtest failure if the outcome is not the expected one, and then hand back a default value so the
 * test can go on. An error is a variant: JSONPackError turns down the input as a whole, while
 * JSONLinesFailure carries issues found line by line. Expected parser messages come from
 * JSONParser at run time, so rewording one there does not break these tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSONPack/JSONLinesTool.h"
#include "tests/TinkerdeskKit/JSONTestSupport.h"

namespace tinkerdesk {
namespace {

using test::compact;
using test::json;

// The values are the key text, the key mode, pretty output and skipping of invalid lines. An empty
// key text turns filtering off, so the mode has no effect here.
const JSONLinesOptions plain{"", JSONLinesKeyMode::keep, false, false};
const JSONLinesOptions skipping{"", JSONLinesKeyMode::keep, false, true};

JSONLinesResult lines(std::string_view text, const JSONLinesOptions& options = plain) {
    auto result = JSONLinesTool::linesToArray(text, options);
    // EXPECT rather than ASSERT, because gtest's fatal assertions contain a plain return and can't
    // be used in a function that returns a value.
    EXPECT_TRUE(result.has_value()) << text;
    return result ? *result : JSONLinesResult{};
}

JSONLinesError linesError(std::string_view text, const JSONLinesOptions& options = plain) {
    auto result = JSONLinesTool::linesToArray(text, options);
    EXPECT_FALSE(result.has_value()) << text;
    return result ? JSONLinesError() : result.error();
}

// The parser's own message and column for a line on its own.
JSONParseError strictError(std::string_view line) {
    // The parser sees this line alone, so its column counts from the start of the line and can be
    // compared directly with the column of an issue.
    JSONParser parser(line);
    auto parsed = parser.parseDocument();
    EXPECT_FALSE(parsed.has_value()) << line;
    return parsed ? JSONParseError{} : parsed.error();
}

TEST(JSONLinesToolTests, KeyModeRawValues) {
    EXPECT_EQ(rawValue(JSONLinesKeyMode::keep), "Keep Keys");
    EXPECT_EQ(rawValue(JSONLinesKeyMode::drop), "Drop Keys");
    EXPECT_EQ(jsonLinesKeyMode("Drop Keys"), JSONLinesKeyMode::drop);
    // The lookup takes the exact raw value only; a case name such as drop gives nullopt.
    EXPECT_EQ(jsonLinesKeyMode("drop"), std::nullopt);
}

TEST(JSONLinesToolTests, LinesToArray) {
    struct Case {
        std::string text;
        std::string output;
        std::int64_t records;
        std::int64_t blankLines;
    };
    // The second text splits at each \n into four pieces: a record, a lone \r, a record and the
    // empty piece after the last newline. That makes 2 records and 2 blank lines.
    const std::vector<Case> cases = {
        {"{\"a\": 1}\n\n{\"a\": 2}", R"([{"a":1},{"a":2}])", 2, 1},
        {"{\"a\": 1}\r\n\r\n{\"a\": 2}\r\n", R"([{"a":1},{"a":2}])", 2, 2},  // and the empty last line
        {"1\n \t \n2", "[1,2]", 2, 1},
        {"\xEF\xBB\xBF\n3", "[3]", 1, 1},  // the mark alone on line 1 is blank
        {"1\n\xEF\xBB\xBF" "2", "[1,2]", 2, 0},  // the parser skips it on later lines
        {"  {\"a\": [1]}  ", R"([{"a":[1]}])", 1, 0},
        {"[1, 2]", "[[1,2]]", 1, 0},  // an array on one line is one record
    };
    for (const Case& c : cases) {
        const JSONLinesResult r = lines(c.text);
        EXPECT_EQ(r.output, c.output) << c.text;
        EXPECT_EQ(r.records, c.records) << c.text;
        EXPECT_EQ(r.blankLines, c.blankLines) << c.text;
        EXPECT_TRUE(r.issues.empty());
        EXPECT_EQ(r.issueTotal, 0);
    }
    // A lone carriage return does not end a line.
    const auto loneCR = linesError("1\r2");
    ASSERT_TRUE(std::holds_alternative<JSONLinesFailure>(loneCR));
    EXPECT_EQ(std::get<JSONLinesFailure>(loneCR).issues.at(0).line, 1);

    const JSONLinesResult pretty = lines("{\"a\": 1}\n[]", JSONLinesOptions{"", JSONLinesKeyMode::keep, true, false});
    // Pretty output indents by two spaces per level, but an empty array stays on one line as [].
    EXPECT_EQ(pretty.output, "[\n  {\n    \"a\": 1\n  },\n  []\n]");
}

TEST(JSONLinesToolTests, EveryLineIsParsedStrictly) {
    // The first text has two values on one line. The comment, trailing comma, single quotes and
    // bare key refused here are accepted by arrayToLines, which reads its input leniently.
    for (const char* line : {"{\"a\": 1} {\"b\": 2}", "// note", "{\"a\": 1,}", "{'a': 1}", "{a: 1}", "NaN"}) {
        const JSONLinesError error = linesError(line);
        // This must stop the test, since std::get throws when the variant holds the other
        // alternative.
        ASSERT_TRUE(std::holds_alternative<JSONLinesFailure>(error)) << line;
        const JSONLinesFailure& failure = std::get<JSONLinesFailure>(error);
        ASSERT_EQ(failure.issues.size(), 1u);
        const JSONParseError parser = strictError(line);
        // The issue keeps the bare parser message, while the summary error repeats the line number
        // in its text as well as in its position.
        EXPECT_EQ(failure.issues[0], (JSONLinesIssue{1, parser.column, parser.message})) << line;
        EXPECT_EQ(failure.error, JSONPackError("Line 1 \u2014 " + parser.message, 1, parser.column)) << line;
    }
}

TEST(JSONLinesToolTests, InvalidLinesFailOrAreSkipped) {
    const std::string text = "{\"a\": 1}\nx\ny";
    const JSONParseError x = strictError("x");
    const std::vector<JSONLinesIssue> issues = {{2, x.column, x.message}, {3, strictError("y").column, strictError("y").message}};

    const JSONLinesError error = linesError(text);
    ASSERT_TRUE(std::holds_alternative<JSONLinesFailure>(error));
    const JSONLinesFailure& failure = std::get<JSONLinesFailure>(error);
    EXPECT_EQ(failure.issues, issues);
    EXPECT_EQ(failure.issueTotal, 2);
    // The summary describes the first bad line. The count in brackets appears because there are
    // two; a single bad line, as in the test above, gets none.
    EXPECT_EQ(failure.error, JSONPackError("Line 2 \u2014 " + x.message + " (2 invalid lines)", 2, x.column));
    EXPECT_EQ(failure.error.description(),
              "Ln 2, Col " + std::to_string(x.column) + ": Line 2 \u2014 " + x.message + " (2 invalid lines)");

    // Skipping changes only the outcome: the valid record is returned and the same issues come
    // with it instead of an error.
    const JSONLinesResult skipped = lines(text, skipping);
    EXPECT_EQ(skipped.output, R"([{"a":1}])");
    EXPECT_EQ(skipped.records, 1);
    EXPECT_EQ(skipped.issues, issues);
    EXPECT_EQ(skipped.issueTotal, 2);
}

TEST(JSONLinesToolTests, IssueListIsCappedButCountedExactly) {
    std::string text;
    for (int i = 0; i < 1'500; ++i) text += "bad\n";
    text += "1";
    const JSONLinesResult r = lines(text, skipping);
    EXPECT_EQ(r.issues.size(), 1000u);
    EXPECT_EQ(r.issues.back().line, 1000);
    EXPECT_EQ(r.issueTotal, 1500);
    EXPECT_EQ(r.output, "[1]");
}

TEST(JSONLinesToolTests, InputErrors) {
    const std::string arrayMessage = "This is a JSON array, not JSON Lines \u2014 switch to Array \u2192 Lines";
    // Skipping must not hide these errors. Read line by line, the first text has one valid record,
    // 2, so dropping the other lines would quietly return [2].
    for (const JSONLinesOptions& options : {plain, skipping}) {
        EXPECT_EQ(linesError("[\n  1,\n  2\n]", options), JSONLinesError(JSONPackError(arrayMessage)));
        // Unlike the parsing of single lines, the array check puts up with leading blank lines, a
        // comment and a trailing comma.
        EXPECT_EQ(linesError("  \n [\n  1, // lenient\n]", options), JSONLinesError(JSONPackError(arrayMessage)));
        EXPECT_EQ(linesError("\n \n  ", options), JSONLinesError(JSONPackError("Input is empty")));
    }
    // An unfinished array is not an array: its lines are reported instead.
    EXPECT_TRUE(std::holds_alternative<JSONLinesFailure>(linesError("[\n1,")));

    const std::string large(24'000'001, ' ');
    const JSONLinesError tooLarge = linesError(large);
    ASSERT_TRUE(std::holds_alternative<JSONPackError>(tooLarge));
    EXPECT_EQ(std::get<JSONPackError>(tooLarge).message.rfind("Input is ", 0), 0u);
}

TEST(JSONLinesToolTests, KeyListsAndFilters) {
    EXPECT_EQ(JSONLinesTool::keyList("id, name"), (std::vector<std::string>{"id", "name"}));
    EXPECT_EQ(JSONLinesTool::keyList("a,,b"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(JSONLinesTool::keyList(" a,  b "), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(JSONLinesTool::keyList("a\tb\nc"), (std::vector<std::string>{"a", "b", "c"}));
    // A newline separates names, but not as part of \r\n: that pair, like a lone \r, stays inside
    // the name.
    EXPECT_EQ(JSONLinesTool::keyList("a\r\nb"), (std::vector<std::string>{"a\r\nb"}));
    EXPECT_EQ(JSONLinesTool::keyList("a\rb,a"), (std::vector<std::string>{"a\rb", "a"}));
    EXPECT_TRUE(JSONLinesTool::keyList(" ,\t").empty());

    struct Case {
        const char* record;
        JSONLinesKeyMode mode;
        const char* result;
    };
    const std::vector<std::string> names = {"id", "name"};
    // Keep follows the order of the names, not of the record, so name,id,z becomes id,name. Of a
    // repeated key, keep takes the first member and drop removes both. Arrays and scalars pass
    // through unchanged.
    const std::vector<Case> cases = {
        {R"({"name":"x","id":1,"z":0})", JSONLinesKeyMode::keep, R"({"id":1,"name":"x"})"},
        {R"({"name":"x","id":1,"z":0})", JSONLinesKeyMode::drop, R"({"z":0})"},
        {R"({"z":0})", JSONLinesKeyMode::keep, "{}"},
        {R"({"id":1,"id":2,"q":3})", JSONLinesKeyMode::keep, R"({"id":1})"},
        {R"({"id":1,"id":2,"q":3})", JSONLinesKeyMode::drop, R"({"q":3})"},
        {"[1,2]", JSONLinesKeyMode::keep, "[1,2]"},
        {"5", JSONLinesKeyMode::keep, "5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(compact(JSONLinesTool::filterKeys(json(c.record), names, c.mode)), c.result) << c.record;
    // An empty list of names means no filter. Without that rule, keep would reduce the record to
    // {}.
    EXPECT_EQ(compact(JSONLinesTool::filterKeys(json(R"({"z":0})"), {}, JSONLinesKeyMode::keep)), R"({"z":0})");

    const JSONLinesResult kept =
        lines("{\"name\":\"x\",\"id\":1,\"z\":0}\n[1]", JSONLinesOptions{"id, name", JSONLinesKeyMode::keep, false, false});
    EXPECT_EQ(kept.output, R"([{"id":1,"name":"x"},[1]])");
}

TEST(JSONLinesToolTests, ArrayToLines) {
    struct Case {
        std::string text;
        std::string output;
        std::int64_t records;
    };
    // A single top-level array is unpacked into its elements. When the text holds several
    // documents, each is one record, so [1, 2] and [3] stay whole and count as 2.
    const std::vector<Case> cases = {
        {R"([{"a": 1}, [2], "s"])", "{\"a\":1}\n[2]\n\"s\"\n", 3},
        {"[]", "", 0},
        {"{\"a\": 1, \"b\": [1, 2]}", "{\"a\":1,\"b\":[1,2]}\n", 1},
        {"{\"a\":1}\n{\"a\":2}\n{\"a\":3}", "{\"a\":1}\n{\"a\":2}\n{\"a\":3}\n", 3},
        {"[1, 2]\n---\n[3]", "[1,2]\n[3]\n", 2},
        {"// lenient\n[{a: 'x',},]", "{\"a\":\"x\"}\n", 1},
    };
    for (const Case& c : cases) {
        auto r = JSONLinesTool::arrayToLines(c.text, plain);
        ASSERT_TRUE(r.has_value()) << c.text << ": " << r.error();
        // Each record ends with a newline, the last one included, and an empty array gives empty
        // text. Blank lines and issues stay zero in this direction.
        EXPECT_EQ(*r, (JSONLinesResult{c.output, c.records, 0, {}, 0})) << c.text;
    }

    // Pretty output is on here but the records remain compact, since a line break inside one would
    // split it. A record that loses its only key stays as {}.
    auto dropped = JSONLinesTool::arrayToLines(R"([{"a":1,"b":2},{"b":3}])",
                                               JSONLinesOptions{"b", JSONLinesKeyMode::drop, true, true});
    EXPECT_EQ(dropped->output, "{\"a\":1}\n{}\n");

    auto blank = JSONLinesTool::arrayToLines(" \n\n", plain);
    EXPECT_EQ(blank.error(), JSONPackError("Input is empty"));
    auto broken = JSONLinesTool::arrayToLines("[1,\n 2,\n ]]", plain);
    ASSERT_FALSE(broken.has_value());
    EXPECT_TRUE(broken.error().isLocated());
}

}  // namespace
}  // namespace tinkerdesk
