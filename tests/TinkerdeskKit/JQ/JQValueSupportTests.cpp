/*
 * Exercises the value helpers by direct calls, without running a jq program: ordering and sorting,
 * key lists, member updates and merges, number text, depth and error previews. Inputs are mostly
 * written as JSON text and results compared in compact form. Two rules recur throughout: values
 * that compare equal may be spelled differently, and a repeated key counts as one key with its
 * last value.
 */
#include "TinkerdeskKit/JQ/JQValueSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../JSONTestSupport.h"

using namespace tinkerdesk;
using test::json;

namespace {

// Numbers keep the spelling they were parsed with, so 1.0 and 1 stay distinguishable in the text
// although they compare equal.
std::string compact(const JSONValue& value) { return JSONTool::serialize(value, false); }

}  // namespace

TEST(JQValueSupport, TypeOrderComesFirst) {
    // Must stay in strictly ascending order, because the expected result comes from the positions
    // alone: false at 1 against 0 at 3 gives -1, and an entry against itself gives 0. The loops
    // check every pair in both directions.
    const char* ascending[] = {"null", "false", "true", "0", R"j("")j", "[]", "{}"};
    for (std::size_t i = 0; i < std::size(ascending); ++i) {
        for (std::size_t j = 0; j < std::size(ascending); ++j) {
            const int expected = i < j ? -1 : (i > j ? 1 : 0);
            EXPECT_EQ(jqCompare(json(ascending[i]), json(ascending[j])), expected) << ascending[i] << " " << ascending[j];
        }
    }
}

// Objects compare their sorted keys before any value, so {"a":1} sorts below {"b":0} despite the
// larger value, and values decide only when the keys agree. Numbers compare by value and not as
// text, which puts 2 below 10.
TEST(JQValueSupport, CompareWithinATypeAndEquality) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    const Case cases[] = {
        {"[]", "[0]", -1},
        {"[1, 2]", "[1, 3]", -1},
        {"[1, 2]", "[1]", 1},
        {"[[1], 2]", "[[1], 2]", 0},
        {R"j("a")j", R"j("b")j", -1},
        {R"j("b")j", R"j("ba")j", -1},
        {R"j("B")j", R"j("a")j", -1},
        // Code points, not UTF-16 units: U+E000 before U+10000.
        {"\"\xEE\x80\x80\"", "\"\xF0\x90\x80\x80\"", -1},
        {R"j({"a":1})j", R"j({"b":0})j", -1},
        {R"j({"a":1,"b":2})j", R"j({"a":1})j", 1},
        {R"j({"a":2})j", R"j({"a":1})j", 1},
        {R"j({"b":1,"a":2})j", R"j({"a":2,"b":1})j", 0},
        {R"j({"a":1,"a":2})j", R"j({"a":2})j", 0},
        {R"j({"a":{"x":[1.0]}})j", R"j({"a":{"x":[1]}})j", 0},
        {"1", "1.0", 0},
        {"100", "1e2", 0},
        {"-1", "0.5", -1},
        {"1e400", "1e300", 1},
        {"2", "10", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(jqCompare(json(c.a), json(c.b)), c.order) << c.a << " vs " << c.b;
        // Each row lists one direction and the swapped call must give the negated result, so order
        // has to be exactly -1, 0 or 1. Equality has to agree with an order of 0.
        EXPECT_EQ(jqCompare(json(c.b), json(c.a)), -c.order) << c.b << " vs " << c.a;
        EXPECT_EQ(jqEqual(json(c.a), json(c.b)), c.order == 0) << c.a << " vs " << c.b;
    }
    // An unreadable number text counts as 0.
    EXPECT_EQ(jqCompare(JSONValue::number("x"), JSONValue::number("0")), 0);
    EXPECT_EQ(jqCompareStrings("", "a"), -1);
    EXPECT_EQ(jqCompareStrings("abc", "abc"), 0);
}

TEST(JQValueSupport, SortIsStableAndTotal) {
    // The three spellings of one are scattered through the input, so the output text shows whether
    // their relative order survived.
    const JSONValue input = json(R"j([{}, "b", 1.0, null, [1], 1, true, "a", -2, false, [0], 1e0])j");
    const JSONValue::Elements values(input.elements().begin(), input.elements().end());
    // 1.0, 1 and 1e0 compare equal and keep their input order.
    EXPECT_EQ(compact(JSONValue::array(jqSorted(values))), R"j([null,false,true,-2,1.0,1,1e0,"a","b",[0],[1],{}])j");
    EXPECT_TRUE(jqSorted({}).empty());
}

TEST(JQValueSupport, Keys) {
    // "é" composed and decomposed are one key; the first spelling is kept.
    const JSONValue object = json("{\"b\":1,\"a\":2,\"b\":3,\"\xC3\xA9\":4,\"e\xCC\x81\":5,\"B\":6}");
    EXPECT_EQ(jqKeysInOrder(object.members()), (std::vector<std::string>{"b", "a", "\xC3\xA9", "B"}));
    // Sorted by code point, so "B" (66) comes before "a" (97) and "é" (233) comes last.
    EXPECT_EQ(jqSortedKeys(object.members()), (std::vector<std::string>{"B", "a", "b", "\xC3\xA9"}));
    EXPECT_TRUE(jqSortedKeys({}).empty());
}

TEST(JQValueSupport, UniqueMembersKeepFirstPositionAndLastValue) {
    const JSONValue::Members in{{"a", JSONValue::number("1")},
                                {"b", JSONValue::number("2")},
                                {"a", JSONValue::number("3")},
                                {"\xC3\xA9", JSONValue::number("4")},
                                {"e\xCC\x81", JSONValue::number("5")}};
    // The first "a" keeps its place but takes the later 3. In the same way the composed "é" keeps
    // its spelling and takes the 5 given under the decomposed one.
    const JSONValue::Members expected{{"a", JSONValue::number("3")},
                                      {"b", JSONValue::number("2")},
                                      {"\xC3\xA9", JSONValue::number("5")}};
    EXPECT_EQ(uniqueMembersKeepingLast(in), expected);
    EXPECT_TRUE(uniqueMembersKeepingLast({}).empty());
}

TEST(JQValueSupport, SetMemberChangesTheLastOccurrenceOrAppends) {
    const JSONValue object = json(R"j({"a":1,"a":2})j");
    JSONValue::Members members(object.members().begin(), object.members().end());
    // Only the second "a" changes; the earlier duplicate stays in the list with its 1, as nothing
    // is collapsed here.
    jqSetMember(members, "a", JSONValue::number("5"));
    EXPECT_EQ(compact(JSONValue::object(members)), R"j({"a":1,"a":5})j");
    jqSetMember(members, "b", JSONValue::number("6"));
    EXPECT_EQ(compact(JSONValue::object(members)), R"j({"a":1,"a":5,"b":6})j");
}

TEST(JQValueSupport, MergeObjects) {
    const JSONValue left = json(R"j({"a":{"x":1},"b":1})j");
    const JSONValue right = json(R"j({"a":{"y":2},"c":3})j");
    // The last argument selects a deep merge: with true the two "a" objects are combined, with
    // false the right one replaces the left. Keys from the left keep their position and new ones
    // follow.
    EXPECT_EQ(compact(jqMergeObjects(left.members(), right.members(), true)), R"j({"a":{"x":1,"y":2},"b":1,"c":3})j");
    EXPECT_EQ(compact(jqMergeObjects(left.members(), right.members(), false)), R"j({"a":{"y":2},"b":1,"c":3})j");
    // Duplicates on either side collapse first: first position, last value.
    const JSONValue repeated = json(R"j({"a":1,"b":2,"a":3})j");
    // The left side collapses to a 3, b 2 and the right to c 5, b 6; then b is overwritten in
    // place and c is appended.
    EXPECT_EQ(compact(jqMergeObjects(repeated.members(), json(R"j({"c":4,"c":5,"b":6})j").members(), false)),
              R"j({"a":3,"b":6,"c":5})j");
    // Deep merge replaces where only one side is an object.
    EXPECT_EQ(compact(jqMergeObjects(json(R"j({"a":{"x":1}})j").members(), json(R"j({"a":2})j").members(), true)),
              R"j({"a":2})j");
}

// Whole numbers are written in plain digits up to 17 of them, so 1e16 is spelled out and 1e17
// switches to an exponent. Small values switch between 0.0001 and 0.00001, with at least two
// exponent digits. Negative zero loses its sign and infinities become the largest finite double.
TEST(JQValueSupport, NumberText) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {3.0, "3"},
        {-0.0, "0"},
        {-42.0, "-42"},
        {1e16, "10000000000000000"},
        {99999999999999984.0, "99999999999999984"},
        {1e17, "1e+17"},
        {1.2345678901234568e+20, "1.2345678901234568e+20"},
        {0.5, "0.5"},
        {0.1 + 0.2, "0.30000000000000004"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {-2.5e-7, "-2.5e-07"},
        {123.456, "123.456"},
        {std::numeric_limits<double>::infinity(), "1.7976931348623157e+308"},
        {-std::numeric_limits<double>::infinity(), "-1.7976931348623157e+308"},
    };
    for (const Case& c : cases) EXPECT_EQ(compact(jqNumber(c.value)), c.text) << c.text;
    // NaN has no JSON number form, so it becomes null.
    EXPECT_TRUE(jqNumber(std::nan("")).isNull());

    EXPECT_EQ(jqNumberValue("1.5"), 1.5);
    EXPECT_EQ(jqNumberValue("-2E+2"), -200.0);
    EXPECT_TRUE(std::isinf(jqNumberValue("1e400")));
    // The whole text must be a number: surrounding white space or a trailing letter makes the
    // result 0, even where a prefix such as the 1 in "1x" could be read.
    for (const char* unreadable : {"", " 1", "\t1", "1 ", "abc", "1x"}) EXPECT_EQ(jqNumberValue(unreadable), 0.0) << unreadable;
}

// A scalar or empty container counts as one level, and each container around it adds one. In the
// last row the 3 sits inside three arrays, which makes 4.
TEST(JQValueSupport, Depth) {
    const std::pair<const char*, int> cases[] = {
        {"7", 1}, {"[]", 1}, {"{}", 1}, {"[[]]", 2}, {R"j({"a":{}})j", 2}, {R"j([1, [2, [3]], {"a": [[]]}])j", 4},
    };
    for (const auto& [text, depth] : cases) EXPECT_EQ(jqDepth(json(text)), depth) << text;

    // Measured without recursion, however deep.
    JSONValue deep = JSONValue::number("0");
    for (int k = 0; k < 200'000; ++k) deep = JSONValue::array({std::move(deep)});
    // The innermost number is one level and the 200,000 arrays around it add the rest.
    EXPECT_EQ(jqDepth(deep), 200'001);
}

// Long values are cut after 11 characters of their compact JSON, opening quote included, and end
// in "…" without a closing quote or bracket: "abcdefghijklmnop" keeps the quote and ten letters.
TEST(JQValueSupport, TypePreview) {
    const std::pair<const char*, const char*> cases[] = {
        {"42", "number (42)"},
        {"null", "null (null)"},
        {"true", "boolean (true)"},
        {R"j("abcdefghijklmnop")j", R"j(string ("abcdefghij…))j"},
        {R"j("short")j", R"j(string ("short"))j"},
        {R"j({"a":1,"b":2,"c":3})j", R"j(object ({"a":1,"b":…))j"},
        {"[1,2]", "array ([1,2])"},
    };
    for (const auto& [text, preview] : cases) EXPECT_EQ(jqTypePreview(json(text)), preview) << text;
    EXPECT_EQ(valueDescription(json("1")), "number (1)");
}
