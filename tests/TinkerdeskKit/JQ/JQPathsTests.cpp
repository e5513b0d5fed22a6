/*
 * Pins down how path expressions are collected, assigned through and deleted, by comparing result
 * text. Whole programs go through expectCases or jq, while three local helpers call
 * JQ::collectPaths, JQ::delpaths and JQ::setpath directly on parsed values. Each helper makes its
 * own JQContext and, when the status is not OK, reads the message from that context's thrownValue,
 * so results and failures are both compared as one string. The last two tests change the limits to
 * show where they cut in.
 */
#include <gtest/gtest.h>

#include "JQTestSupport.h"
#include "TinkerdeskKit/JQ/JQContext.h"
#include "TinkerdeskKit/JQ/JQPaths.h"

namespace tinkerdesk::test {
namespace {

// Plain = runs once for each right-hand value, each time from the original input: (.a, .b) = (1,
// 2) on {} gives {"a":1,"b":1} and then {"a":2,"b":2}. |= uses only the first result of its right
// side, so (., 10) leaves [1,2] as it was, and with no result it removes the place. Removal must
// not shift the places still to visit: .[] |= empty turns [1,2,3] into [], where deleting one by
// one would leave [2].
TEST(JQPaths, Assignment) {
    // In the row with four updates joined by commas, each reads the input's 3, giving 2, 6, 1.5
    // and 1. A slice may be replaced by an array of another length: .[1:3] on [1,2,3,4] drops 2
    // and 3 for "x".
    expectCases({
        {".a = 1", "null", R"({"a":1})"},
        {".[2] = 1", "null", "[null,null,1]"},
        {".[-1] = 1", "[]", "error: Out of bounds negative array index"},
        {".[-1] = 9", "[1,2]", "[1,9]"},
        {".[1e8] = 1", "[]", "error: Array index too large"},
        {"(.a, .b) = (1, 2)", "{}", R"({"a":1,"b":1} ; {"a":2,"b":2})"},
        {".a |= empty", R"({"a":1,"b":2})", R"({"b":2})"},
        {".[] |= empty", "[1,2,3]", "[]"},
        {".[] |= (., 10)", "[1,2]", "[1,2]"},
        {".[] |= . + 1", "[1,2,3]", "[2,3,4]"},
        {".a += 1", "{}", R"({"a":1})"},
        {".a //= 5", R"({"a":false})", R"({"a":5})"},
        {".a //= 5", R"({"a":0})", R"({"a":0})"},
        {".a += .b", R"({"a":1,"b":2})", R"({"a":3,"b":2})"},
        {".[] += 10", "[1,2]", "[11,12]"},
        {".a -= 1, .a *= 2, .a /= 2, .a %= 2", R"({"a":3})", R"({"a":2} ; {"a":6} ; {"a":1.5} ; {"a":1})"},
        {".a.b.c = 1", "{}", R"({"a":{"b":{"c":1}}})"},
        {".a[1].b = 1", "null", R"({"a":[null,{"b":1}]})"},
        {".[1:3] = [\"x\"]", "[1,2,3,4]", R"([1,"x",4])"},
        {".[1:3] = 5", "[1,2,3,4]", "error: A slice of an array can only be assigned another array"},
        {".[1:] |= map(. * 10)", "[1,2,3]", "[1,20,30]"},
        {".a = 1", "[]", "error: Cannot index array with \"a\""},
        {".[0] = 1", "{}", "error: Cannot index object with number"},
        {".a |= . + 1", R"({"a":1,"a":5})", R"({"a":1,"a":6})"},
        {".[] |= (. as $x | {v: $x})", "[1]", R"([{"v":1}])"},
        {"(.a | .b) |= 3", R"({"a":{"b":1}})", R"({"a":{"b":3}})"},
        {".a = (1, error(\"x\"))", "{}", R"(error: x)"},
        {"(.a, .b.c) = 1", R"({"b":5})", "error: Cannot index number with \"c\""},
        {"(1) = 2", "null", "error: Invalid path expression"},
        {"(.a + 1) |= 2", "{}", "error: Invalid path expression"},
        {"(.a // .b) |= 9", R"({"a":null,"b":1})", R"({"a":null,"b":9})"},
        {"(if .a then .a else .b end) |= 9", R"({"a":1})", R"({"a":9})"},
        {"(.[]? ) |= 1", "3", "3"},
        {"(. as $k | .a) |= 2", "{}", R"({"a":2})"},
        {"(..) |= (if type == \"number\" then . + 1 else . end)", R"({"a":[1,{"b":2}]})", R"({"a":[2,{"b":3}]})"},
        {"(null) |= 5", "[1]", "5"},
    });
}

TEST(JQPaths, PathsOfExpressions) {
    // Paths and the components inside them are both joined by " ; ", and an empty path adds no
    // text. For .. on {"a":[1]} the paths [], ["a"] and ["a",0] therefore read as an empty piece,
    // "a", "a" and 0.
    const auto paths = [](std::string_view program, std::string_view input) {
        const JSONValue value = *JSONTool::parse(input);
        JQContext context(testLimits(), nullptr);
        JQPathList list;
        const JQProgram compiled = JQ::compile(program);
        const JQStatus status = JQ::collectPaths(*compiled.root, value, nullptr, context, list);
        if (!status.isOK()) return "error: " + JQ::thrownMessage(context.thrownValue);
        std::string out;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i > 0) out += " ; ";
            const JQPathView path = list[i];
            out += joined(std::vector<JSONValue>(path.begin(), path.end()));
        }
        return out;
    };
    EXPECT_EQ(paths("..", R"({"a":[1]})"), R"( ; "a" ; "a" ; 0)");
    EXPECT_EQ(paths("1", "null"), "error: Invalid path expression");
    EXPECT_EQ(paths("null", "{}"), "");
    EXPECT_EQ(paths(".a | null", "{}"), "");
    // A slice is a single component, an object holding start and end.
    EXPECT_EQ(paths(".a[1:2]", "{}"), R"("a" ; {"start":1,"end":2})");
    EXPECT_EQ(paths(".[]", R"({"b":1,"a":2,"b":3})"), R"("b" ; "a")");
    // Collecting paths of .[] accepts null, though running .[] for its values on null is an error.
    EXPECT_EQ(paths(".[]", "null"), "");
    EXPECT_EQ(paths(".[]", "true"), "error: Cannot iterate over boolean (true)");
    EXPECT_EQ(paths(".a?.b", "[1]"), "");
}

// Runs JQ::delpaths on the paths given as a JSON array of arrays.
std::string deleted(std::string_view input, std::string_view pathsJSON) {
    JSONValue value = *JSONTool::parse(input);
    const JSONValue pathValues = *JSONTool::parse(pathsJSON);
    // The views are built from the elements of pathValues, so pathValues has to stay in scope
    // until delpaths returns.
    std::vector<JQPathView> paths;
    for (const JSONValue& path : pathValues.elements()) paths.push_back(path.elements());
    JQContext context(testLimits(), nullptr);
    const JQStatus status = JQ::delpaths(value, paths, context);
    if (!status.isOK()) return "error: " + JQ::thrownMessage(context.thrownValue);
    return joined({value});
}

// All paths refer to the array as it was before any deletion, so [0] and [1] leave [3] in either
// order; removing them in turn would leave [2]. A key deletes all its duplicates, the empty path
// turns the whole value into null, and a place that does not exist changes nothing.
TEST(JQPaths, DeletingPaths) {
    EXPECT_EQ(deleted("[1,2,3]", "[[0],[1]]"), "[3]");
    EXPECT_EQ(deleted("[1,2,3]", "[[1],[0]]"), "[3]");
    EXPECT_EQ(deleted("[1]", R"([["a"]])"), R"(error: Cannot delete field at object index of array ("a"))");
    EXPECT_EQ(deleted(R"({"a":1,"b":2,"a":3})", R"([["a"]])"), R"({"b":2})");
    EXPECT_EQ(deleted(R"({"a":[1,2,3]})", R"([["a",0],["a",2]])"), R"({"a":[2]})");
    EXPECT_EQ(deleted("[1,2,3,4]", R"([[{"start":1,"end":3}]])"), "[1,4]");
    EXPECT_EQ(deleted(R"({"a":1})", "[[]]"), "null");
    EXPECT_EQ(deleted(R"({"a":null})", R"([["a","b"]])"), R"({"a":null})");
    EXPECT_EQ(deleted("[1,2]", "[[5]]"), "[1,2]");
    EXPECT_EQ(deleted(R"({"a":1})", "[[0]]"), "error: Cannot delete field at number index of object");
}

TEST(JQPaths, EachAddressedPlaceIsDeletedOnce) {
    // The same place given twice, or once from each end, is one place.
    EXPECT_EQ(deleted("[1,2,3]", "[[0],[0]]"), "[2,3]");
    // With two elements, -1 resolves to index 1, so both paths name the 2.
    EXPECT_EQ(deleted("[1,2]", "[[1],[-1]]"), "[1]");
    EXPECT_EQ(deleted("[1,2,3]", "[[-1],[0]]"), "[2]");
    // 1.5 is cut to index 1 before places are compared.
    EXPECT_EQ(deleted("[1,2,3]", "[[1.5],[1]]"), "[1,3]");
    EXPECT_EQ(deleted(R"({"a":[1,2]})", R"([["a",-1],["a",1],["a",0]])"), R"({"a":[]})");
}

TEST(JQPaths, SettingPaths) {
    // setpath changes target in place, so target is printed afterwards.
    const auto set = [](std::string_view input, std::string_view path, std::string_view value) {
        JSONValue target = *JSONTool::parse(input);
        const JSONValue components = *JSONTool::parse(path);
        JQContext context(testLimits(), nullptr);
        const JQStatus status = JQ::setpath(target, components.elements(), *JSONTool::parse(value), context);
        if (!status.isOK()) return "error: " + JQ::thrownMessage(context.thrownValue);
        return joined({target});
    };
    EXPECT_EQ(set("{}", "[0]", "1"), "error: Cannot update field at number index of object");
    EXPECT_EQ(set("1", R"([{"start":0}])", "[]"), "error: Cannot update field at object index of number");
    EXPECT_EQ(set("[]", "[true]", "1"), "error: Cannot update field at boolean index of array");
    EXPECT_EQ(set("\"s\"", R"(["a"])", "1"), "error: Cannot index string with \"a\"");
    EXPECT_EQ(set(R"({"a":1,"a":2})", R"(["a"])", "3"), R"({"a":1,"a":3})");
    EXPECT_EQ(set("null", R"([{"start":null,"end":null}])", "[1,2]"), "[1,2]");
    // Components apply in turn: start -2 selects [2,3], index 0 inside it is the 2, and the
    // changed slice goes back as [1,9,3].
    EXPECT_EQ(set("[1,2,3]", R"([{"start":-2}, 0])", "9"), "[1,9,3]");
    EXPECT_EQ(set("[1,2,3]", "[1.9]", "9"), "[1,9,3]");
    EXPECT_EQ(set("[1]", "[]", "7"), "7");
}

TEST(JQPaths, IndexPaddingCountsAgainstTheCollectionCap) {
    JQLimits limits = testLimits();
    limits.maxCollected = 10'000'000;
    // Index 9999999 needs 10,000,000 elements, exactly the cap, so the cap is inclusive.
    EXPECT_EQ(jq(".[9999999] = 0 | length", "[]", limits), "10000000");
    EXPECT_EQ(jq(".[10000000] = 0", "[]", limits), "error: Array index too large");
    // The index itself is accepted here; it is the padding that exceeds the live cap, hence a
    // different message from the row above.
    EXPECT_EQ(jq(".[9999999] = 0", "[]", JQLimits::live), "error: An array grew too large");
    EXPECT_EQ(jq("try (.[5] = 0) catch \"caught\" | length", "[]", JQLimits::live), "6");
}

TEST(JQPaths, TooManyPaths) {
    JQLimits limits = testLimits();
    limits.maxCollected = 3;
    EXPECT_EQ(jq(".[] |= 1", "[0,0,0]", limits), "[1,1,1]");
    // Four paths exceed the cap of 3, and the failure ends the run: catch does not turn it into 0.
    EXPECT_EQ(jq("try (.[] |= 1) catch 0", "[0,0,0,0]", limits), "error: Too many paths (over 3)");
}

}  // namespace
}  // namespace tinkerdesk::test
