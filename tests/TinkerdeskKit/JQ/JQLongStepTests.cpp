#include <gtest/gtest.h>

#include <string>

#include "JQTestSupport.h"
#include "TinkerdeskKit/JQ/JQContext.h"
#include "TinkerdeskKit/JQ/JQValueSupport.h"
#include "TinkerdeskKit/Support/CancellationToken.h"

namespace tinkerdesk::test {
namespace {

// Builtins and operators that loop over a large value inside one evaluation
// step still look at the deadline: under a time limit of 0, each of these
// programs evaluates only a few nodes, so without its own checks the loop
// would run to the end and return a result.
std::string numberedObject(int count) {
    std::string text = "{";
    for (int k = 0; k < count; ++k) text += (k ? ",\"k" : "\"k") + std::to_string(k) + "\":" + std::to_string(k);
    return text + "}";
}

std::string repeatedArray(int count, const std::string& element) {
    std::string text = "[";
    for (int k = 0; k < count; ++k) text += (k ? "," : "") + element;
    return text + "]";
}

std::string numberedEntries(int count) {
    std::string text = "[";
    for (int k = 0; k < count; ++k)
        text += (k ? ",{\"key\":\"k" : "{\"key\":\"k") + std::to_string(k) + "\",\"value\":" + std::to_string(k) + "}";
    return text + "]";
}

TEST(JQLongSteps, LoopsOverLargeValuesMeetTheDeadline) {
    const std::string object = numberedObject(100'000);
    const std::string objects = [] {
        std::string text = "[";
        for (int k = 0; k < 20'000; ++k) text += (k ? ",{\"k" : "{\"k") + std::to_string(k) + "\":" + std::to_string(k) + "}";
        return text + "]";
    }();
    const std::string arrays = repeatedArray(2'000, "[1,2,3,4,5,6,7,8,9,10]");
    const std::string strings = repeatedArray(20'000, "\"abcdefgh\"");
    const std::string entries = numberedEntries(100'000);
    const std::string nested = "{\"a\":" + repeatedArray(5'000, numberedObject(20)) + "}";
    const struct {
        std::string_view program;
        const std::string& input;
    } cases[] = {
        {"add", objects},
        {"add", arrays},
        {"add", strings},
        {"add", object},
        {"[., .] | add", object},
        {"map_values(.)", object},
        {". + {x: 1}", object},
        {". * {x: 1}", object},
        {"{x: 1} + .", object},
        {"to_entries", object},
        {"from_entries", entries},
        {"keys", object},
        {"keys_unsorted", object},
        {"length", object},
        {". == (. + {})", object},
        {"has(\"x\")", object},
        {".x", object},
        {"join(\",\")", strings},
        {"\"ab\" * 1000000", object},
        {"tojson", nested},
        {"tostring", nested},
        {"\"\\(.)\"", nested},
        {"@json", nested},
        {"@text", nested},
    };
    JQLimits limits = testLimits();
    limits.timeLimit = 0;
    const std::string stopped = "error: The filter took longer than 0 s and was stopped";
    for (const auto& c : cases) EXPECT_EQ(jq(c.program, c.input, limits), stopped) << c.program;
}

// Work is counted apart from steps and looked at once per quantum; the
// value operations that take no context report to the run on their thread,
// and to nothing outside a run. A cancelled token makes each check fail
// without depending on the clock.
TEST(JQLongSteps, WorkIsCheckedOncePerQuantum) {
    CancellationToken token;
    token.cancel();
    JSONValue::Members members;
    for (int k = 0; k < 10'000; ++k) members.push_back({JSONText("k" + std::to_string(k)), JSONValue::number(k)});
    const JSONValue large = JSONValue::object(std::move(members));
    const JSONValue one = JSONValue::object({{JSONText("x"), JSONValue::number(std::int64_t{1})}});
    EXPECT_EQ(jqMergeObjects(large.members(), one.members(), false).childCount(), 10'001u);
    {
        JQContext context(testLimits(), &token);
        EXPECT_EQ(JQContext::onThisThread(), &context);
        EXPECT_NO_THROW(context.work(JQContext::workQuantum - 1));
        EXPECT_EQ(context.steps, 0);
        EXPECT_THROW(context.work(1), JQAbort);
        EXPECT_NO_THROW(context.work(JQContext::workQuantum - 1));
        EXPECT_THROW(jqMergeObjects(large.members(), one.members(), false), JQAbort);
        EXPECT_THROW(uniqueMembersKeepingLast(large.members()), JQAbort);
        EXPECT_EQ(jqMergeObjects(one.members(), one.members(), false).childCount(), 1u);
    }
    EXPECT_EQ(JQContext::onThisThread(), nullptr);
    EXPECT_EQ(uniqueMembersKeepingLast(large.members()).size(), 10'000u);
}

// Huge values are written in parts; the text is the writer's.
TEST(JQLongSteps, WritingInPartsGivesTheWritersText) {
    std::string wide = "[";
    for (int k = 0; k < 5'000; ++k) wide += (k ? "," : "") + std::string(k % 3 ? "[1,\"x\\n\",{}]" : "{\"k\\u00e9\":[],\"b\":null}");
    wide += "]";
    const std::string inputs[] = {
        wide,
        "{\"a\":" + wide + ",\"b\\\"\":[" + wide + "," + wide + "],\"c\":{\"d\":" + wide + "}}",
        repeatedArray(5'000, "1.50"),
        R"({"a":1,"a":[2,[3]],"é":{"x":[[]]}})",
    };
    for (const std::string& input : inputs) {
        std::string text;
        JSONTool::write(*JSONTool::parse(input), text, false, "");
        std::string quoted;
        JSONTool::write(JSONValue::string(text), quoted, false, "");
        for (const std::string_view program : {"tojson", "tostring", "\"\\(.)\"", "@json"})
            EXPECT_EQ(jq(program, input), quoted) << program << " on " << input.substr(0, 40);
    }
}

// Repeating the empty text is the empty text at once, however many times.
TEST(JQLongSteps, RepeatingTheEmptyTextIsImmediate) {
    JQLimits limits = testLimits();
    limits.timeLimit = 0;
    EXPECT_EQ(jq("\"\" * 1e9", "null", limits), "\"\"");
    EXPECT_EQ(jq("1e18 * \"\"", "null", limits), "\"\"");
}

TEST(JQLongSteps, RepetitionKeepsItsResultsAndCap) {
    expectCases({
        {"\"ab\" * 3", "null", "\"ababab\""},
        {"\"abc\" * 2.7", "null", "\"abcabc\""},
        {"\"ab\" * 0.5", "null", "\"ab\""},
        {"\"ab\" * 0", "null", "null"},
        {"\"ab\" * -1", "null", "null"},
        {"\"é\" * 5", "null", "\"ééééé\""},
        {"\"x\" * 1e9", "null", "error: A string grew too large"},
        {"\"\" * 1e300", "null", "\"\""},
    });
    EXPECT_EQ(jq("\"ab\" * 1000 | length"), "2000");
    EXPECT_EQ(jq("\"ab\" * 1025 | . == ([range(1025) | \"ab\"] | join(\"\"))"), "true");
}

// add builds its sum in one place; the sums are those of `+` applied from
// null in order, with the same errors and caps.
TEST(JQLongSteps, AddGivesWhatRepeatedAdditionGives) {
    const std::string_view inputs[] = {
        R"([{"a":1,"b":2},{"b":3,"c":4},{"a":5}])",
        R"([{"a":1,"a":2},{}])",
        R"([{"a":1},{"a":2,"a":3},{"b":{"x":1}},{"b":{"y":2}}])",
        R"([{"é":1},{"é":2},{"f":3}])",
        R"([[1],[2,3],null,[],[4]])",
        R"([[1],[2],"x"])",
        R"([[1],{"a":1}])",
        R"([{"a":1},[1]])",
        R"(["a","b",null,"c"])",
        R"(["a",["b"]])",
        R"([1,null,2.5])",
        R"([null,{"a":1},null,{"b":2}])",
        R"([null,[1],null,[2]])",
        R"([1,[2]])",
        R"([[],[]])",
        R"([{},{}])",
        R"(["",""])",
        R"({"x":[1],"y":[2]})",
        R"({"x":{"a":1},"y":{"a":2,"b":3}})",
        R"([null])",
        R"([])",
    };
    for (const std::string_view input : inputs)
        EXPECT_EQ(jq("add", input), jq("reduce .[] as $x (null; . + $x)", input)) << input;
    expectCases({
        // A lone object is the sum as it is, repeated keys and all.
        {"add", R"([{"a":1,"a":2}])", R"({"a":1,"a":2})"},
        {"add", R"([{"a":1,"a":2},{}])", R"({"a":2})"},
        {"add", R"([{"a":1,"b":2},{"b":3,"c":4},{"a":5}])", R"({"a":5,"b":3,"c":4})"},
        // Canonically equivalent keys are one key; the first spelling stays.
        {"add", R"([{"é":1},{"é":2}])", R"({"é":2})"},
        {"add", R"([[1],[2,3],null,[4]])", "[1,2,3,4]"},
        {"add", R"([[1],[2],"x"])", R"(error: array ([1,2]) and string ("x") cannot be added)"},
        {"add(.[].a)", R"([{"a":[1]},{"a":[2]}])", "[1,2]"},
        {"add(.[])", R"([{"a":1},{"b":2}])", R"({"a":1,"b":2})"},
    });
    JQLimits limits = testLimits();
    limits.maxCollected = 3;
    EXPECT_EQ(jq("add", "[[1,2],[3]]", limits), "[1,2,3]");
    EXPECT_EQ(jq("add", "[[1,2],[3,4]]", limits), "error: An array grew too large");
    limits = testLimits();
    limits.maxStringBytes = 3;
    EXPECT_EQ(jq("add", R"(["ab","c"])", limits), "\"abc\"");
    EXPECT_EQ(jq("add", R"(["ab","cd"])", limits), "error: A string grew too large");
}

// The large-object paths keep the results of the small ones.
TEST(JQLongSteps, ObjectOperationsKeepTheirResults) {
    expectCases({
        {". + {b: 1}", R"({"a":1,"a":2})", R"({"a":2,"b":1})"},
        {". + {a: 3}", R"({"a":1,"b":2})", R"({"a":3,"b":2})"},
        {". * {a: {c: 3}}", R"({"a":{"b":1,"c":2},"d":4})", R"({"a":{"b":1,"c":3},"d":4})"},
        {". + {\"é\": 2}", R"({"é":1})", R"({"é":2})"},
        {"map_values(. + 1)", R"({"a":1,"b":2})", R"({"a":2,"b":3})"},
        {"map_values(empty)", R"({"a":1,"b":2})", "{}"},
        {"map_values(if . == 1 then empty else . end)", R"({"a":1,"b":2,"c":1})", R"({"b":2})"},
        {"map_values(., 10)", R"({"a":1})", R"({"a":1})"},
        {"map_values(. + 1)", R"({"a":1,"a":2})", R"({"a":1,"a":3})"},
        {"map_values(error)", R"({"a":"x"})", "error: x"},
        {".[] |= [.]", R"({"a":1,"b":{"c":2}})", R"({"a":[1],"b":[{"c":2}]})"},
    });
    // Large objects take the same paths as small ones.
    const std::string object = numberedObject(1'000);
    EXPECT_EQ(jq("map_values(. * 2) | [.k0, .k999, length]", object), "[0,1998,1000]");
    EXPECT_EQ(jq(". + {k5: \"x\", z: 1} | [.k5, .z, length, (keys_unsorted | .[5], .[-1])]", object),
              R"(["x",1,1001,"k5","z"])");
    EXPECT_EQ(jq(". == (to_entries | from_entries)", object), "true");
    EXPECT_EQ(jq(". == (. + {k3: 4})", object), "false");
    EXPECT_EQ(jq("[., {k0: 1}] | add | .k0", object), "1");
}

}  // namespace
}  // namespace tinkerdesk::test
