/*
 * Fixes the results of jq's operators on values by running tables of small programs and comparing
 * exact text, so number spelling and error wording count as well as the value. Rows whose program
 * carries its own operands use null as input. The last two tests leave the tables: one lowers the
 * limits to find the exact point where concatenation fails, the other calls JQ::doubleValue and
 * JQ::arrayIndex directly.
 */
#include <gtest/gtest.h>

#include "JQTestSupport.h"
#include "TinkerdeskKit/JQ/JQContext.h"
#include "TinkerdeskKit/JQ/JQValueOps.h"

namespace tinkerdesk::test {
namespace {

// null is neutral on either side. Objects merge one level deep, so the right-hand "a" replaces the
// left one whole and keeps its position. A sum that overflows is written as the largest finite
// double, 1.7976931348623157e+308.
TEST(JQValueOps, Addition) {
    expectCases({
        {"null + 1", "null", "1"},
        {"1 + null", "null", "1"},
        {"null + null", "null", "null"},
        {"{} + null", "null", "{}"},
        {"1 + []", "null", "error: number (1) and array ([]) cannot be added"},
        {"1.5 + 1.5", "null", "3"},
        {"0.5 + 0.25", "null", "0.75"},
        {"1e17 + 0", "null", "1e+17"},
        {"0.1 + 0.2", "null", "0.30000000000000004"},
        {"1e308 + 1e308", "null", "1.7976931348623157e+308"},
        {"100000000000000 + 1", "null", "100000000000001"},
        {"\"ab\" + \"cd\"", "null", "\"abcd\""},
        {"[1] + [2,3]", "null", "[1,2,3]"},
        {"{\"a\":{\"b\":1}} + {\"a\":{\"c\":2}}", "null", R"({"a":{"c":2}})"},
        {"{\"a\":1,\"b\":2} + {\"a\":3,\"c\":4}", "null", R"({"a":3,"b":2,"c":4})"},
        {"\"a\" + 1", "null", "error: string (\"a\") and number (1) cannot be added"},
    });
}

TEST(JQValueOps, SubtractionMultiplicationDivisionModulo) {
    // Repeating a string gives null for a count of 0 or less, one copy for 0.5 and two for 2.7.
    // Objects multiply by deep merge, in contrast to addition. Array subtraction compares by
    // value, so [1] removes both 1 and 1.0.
    expectCases({
        {"[1,2,3,2] - [2]", "null", "[1,3]"},
        {"[1,1.0,2] - [1]", "null", "[2]"},
        {"5 - 7", "null", "-2"},
        {"\"a\" - \"a\"", "null", "error: string (\"a\") and string (\"a\") cannot be subtracted"},
        {"\"ab\" * 3", "null", "\"ababab\""},
        {"3 * \"ab\"", "null", "\"ababab\""},
        {"\"ab\" * 0", "null", "null"},
        {"\"ab\" * -1", "null", "null"},
        {"\"ab\" * 0.5", "null", "\"ab\""},
        {"\"ab\" * 2.7", "null", "\"abab\""},
        {"{\"a\":{\"b\":1}} * {\"a\":{\"c\":2}}", "null", R"({"a":{"b":1,"c":2}})"},
        {"[] * 2", "null", "error: array ([]) and number (2) cannot be multiplied"},
        {"2.5 * 4", "null", "10"},
        {"1 / 0", "null", "error: number (1) and number (0) cannot be divided because the divisor is zero"},
        {"1 / 4", "null", "0.25"},
        {"\"a,b,,c,\" / \",\"", "null", R"(["a","b","","c",""])"},
        {"\"\" / \",\"", "null", "[]"},
        {"\"ab\" / \"\"", "null", R"(["a","b"])"},
        {"[] / 1", "null", "error: array ([]) and number (1) cannot be divided"},
        {"5 % 3", "null", "2"},
        {"-5 % 3", "null", "-2"},
        {"5 % -3", "null", "2"},
        {"5.9 % 2", "null", "1"},
        {"1e19 % 3", "null", "null"},
        {"1 % 0.5", "null", "error: number (1) and number (0.5) cannot be divided because the divisor is zero"},
        {"\"a\" % 1", "null", "error: string (\"a\") and number (1) cannot be divided"},
    });
}

// Negation keeps the number's spelling: 1.50 becomes -1.50, with its trailing zero. Zero never
// gets a sign, whether the input is 0 or -0.
TEST(JQValueOps, Negation) {
    expectCases({
        {"-.", "1.50", "-1.50"},
        {"-.", "-5", "5"},
        {"-.", "0", "0"},
        {"-.", "-0", "0"},
        {"-.", "\"a\"", "error: string (\"a\") cannot be negated"},
    });
}

// A fractional index is cut, so 1.7 reads element 1, but a slice rounds its start down and its end
// up: 1.2:2.5 covers 1 to 3 and gives [1,2]. String slices count characters, not UTF-8 bytes.
TEST(JQValueOps, IndexingAndSlicing) {
    // Indexing an array by an array returns the positions where it occurs, overlaps included:
    // [1,1] is found in [1,1,1] at 0 and 1. With duplicate keys, both .a and .[] see only the last
    // value.
    expectCases({
        {".[1.7]", "[10,20,30]", "20"},
        {".[-1]", "[10,20,30]", "30"},
        {".[5], .[1e15], .[-4]", "[10,20,30]", "null ; null ; null"},
        {".[1.2:2.5]", "[0,1,2,3]", "[1,2]"},
        {".[-2:]", "[0,1,2,3]", "[2,3]"},
        {".[3:1]", "[0,1,2,3]", "[]"},
        {".[:1e300]", "[0,1]", "[0,1]"},
        {".[1:3]", "\"aéb😀c\"", "\"éb\""},
        {".[2:]", "\"aé😀\"", "\"😀\""},
        {".[\"a\":]", "[1]", "error: Start and end indices of an array slice must be numbers"},
        {".[1:]", "{}", "error: Cannot index object with object"},
        {".[1:]", "null", "null"},
        {".[[1,2]]", "[1,2,1,2]", "[0,2]"},
        {".[[1,1]]", "[1,1,1]", "[0,1]"},
        {".[[]]", "[1,2]", "[]"},
        {".a", "{\"a\":1,\"a\":2}", "2"},
        {"[.[]]", "{\"a\":1,\"a\":2}", "[2]"},
        {".a", "null", "null"},
        {".[0]", "null", "null"},
        {".a", "[1]", "error: Cannot index array with \"a\""},
        {".[0]", "{}", "error: Cannot index object with number"},
        {".[null]", "null", "null"},
        {".[true]", "[1]", "error: Cannot index array with boolean"},
        {".[{\"start\":1,\"end\":2}]", "[0,1,2]", "[1]"},
        {".[]", "3", "error: Cannot iterate over number (3)"},
        {".[]", "null", "error: Cannot iterate over null (null)"},
    });
}

TEST(JQValueOps, Comparisons) {
    expectCases({
        {"1 == 1.0", "null", "true"},
        {"100 == 1e2", "null", "true"},
        {"[] < {}", "null", "true"},
        {"null < false", "null", "true"},
        {"\"B\" < \"a\"", "null", "true"},
        {"[1,2] < [1,3], [1,2] > [1]", "null", "true ; true"},
        {"{\"b\":1,\"a\":2} == {\"a\":2,\"b\":1}", "null", "true"},
        {"1 != 2, 2 <= 2, 3 >= 4", "null", "true ; true ; false"},
    });
}

TEST(JQValueOps, ConcatenationCaps) {
    JQLimits limits = testLimits();
    limits.maxStringBytes = 4;
    EXPECT_EQ(jq(".[0] + .[1]", R"(["ab","cd"])", limits), "\"abcd\"");
    // The fifth byte exceeds the cap of 4, and try does not catch it, since catch would have given
    // 0.
    EXPECT_EQ(jq("try (.[0] + .[1] + \"e\") catch 0", R"(["ab","cd"])", limits), "error: A string grew too large");
    EXPECT_EQ(jq(". * 5", "\"a\"", limits), "error: A string grew too large");
    limits.maxCollected = 3;
    // Three elements still fit the cap of 3; the next line needs four.
    EXPECT_EQ(jq(". + [1]", "[1,2]", limits), "[1,2,1]");
    EXPECT_EQ(jq(". + [1,2]", "[1,2]", limits), "error: An array grew too large");
}

TEST(JQValueOps, NumberReading) {
    EXPECT_EQ(JQ::doubleValue(JSONValue::number("12")), 12.0);
    EXPECT_EQ(JQ::doubleValue(JSONValue::number("-0.5e1")), -5.0);
    EXPECT_EQ(JQ::doubleValue(JSONValue::number("1e400")), std::numeric_limits<double>::infinity());
    EXPECT_EQ(JQ::doubleValue(JSONValue::number("1e-400")), 0.0);
    // Only number values are read; a string gives 0 even when its text is numeric.
    EXPECT_EQ(JQ::doubleValue(JSONValue::string("12")), 0.0);
    EXPECT_EQ(JQ::arrayIndex("-1", 3), std::optional<std::size_t>(2));
    // Negative indexes count from the end: -1 + 3 is 2, while -4 + 3 is still below zero and gives
    // no index.
    EXPECT_EQ(JQ::arrayIndex("-4", 3), std::nullopt);
    EXPECT_EQ(JQ::arrayIndex("1e400", 3), std::nullopt);
    EXPECT_EQ(JQ::arrayIndex("2.9", 3), std::optional<std::size_t>(2));
}

}  // namespace
}  // namespace tinkerdesk::test
