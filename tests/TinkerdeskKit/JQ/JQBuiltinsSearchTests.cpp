/*
 * Checks the builtins that test for, trim off or locate one value inside another, with table rows
 * passed to expectCases. The rows settle which unit is used: affixes are compared by Unicode
 * scalar, positions in strings are byte offsets in UTF-8, and positions in arrays are element
 * indexes.
 */
#include <gtest/gtest.h>

#include "JQTestSupport.h"

namespace tinkerdesk::test {
namespace {

// Types are checked for each output of the argument, so startswith(empty) on a number gives no
// output instead of an error.
TEST(JQBuiltinsSearch, PrefixAndSuffixTests) {
    expectCases({
        {"startswith(\"foo\")", R"("foobar")", "true"},
        {"endswith(\"bar\"), endswith(\"foo\")", R"("foobar")", "true ; false"},
        {"endswith(\"\"), startswith(\"\")", R"("foobar")", "true ; true"},
        {"startswith(\"foobarx\")", R"("foobar")", "false"},
        {"[startswith(\"a\", \"b\")]", R"("abc")", "[true,false]"},
        {"[startswith(empty)]", "1", "[]"},
        // Scalars, not characters: a precomposed é is not e plus a mark.
        {"startswith(\"e\")", R"("\u00e9")", "false"},
        {"startswith(\"e\")", R"("e\u0301")", "true"},
        {"startswith(\"a\")", "1", "error: startswith() requires string inputs"},
        {"endswith(1)", R"("a")", "error: endswith() requires string inputs"},
        {"try startswith(null) catch .", R"("a")", R"("startswith() requires string inputs")"},
    });
}

// Trimming doesn't fail: when the affix is absent, or either side isn't a string, the input comes
// back unchanged.
TEST(JQBuiltinsSearch, TrimmingAffixes) {
    expectCases({
        {"ltrimstr(\"foo\")", R"("foobar")", R"("bar")"},
        {"rtrimstr(\"bar\")", R"("foobar")", R"("foo")"},
        {"ltrimstr(\"bar\"), rtrimstr(\"foo\")", R"("foobar")", R"("foobar" ; "foobar")"},
        {"ltrimstr(1)", R"("foo")", R"("foo")"},
        {"ltrimstr(\"a\")", "1", "1"},
        {"rtrimstr(\"\")", R"("x")", R"("x")"},
        {"rtrimstr(\"xab\")", R"("ab")", R"("ab")"},
        {"ltrimstr(\"ab\"), rtrimstr(\"ab\")", R"("ab")", R"("" ; "")"},
        // Trimming may part a combining mark from its letter.
        {"ltrimstr(\"e\")", R"("e\u0301x")", "\"\u0301x\""},
        {"[ltrimstr(\"a\", \"ab\")]", R"("abc")", R"(["bc","c"])"},
    });
}

// Matches may overlap, so "aa" is found in "aaa" at 0 and 1. An empty needle has no position.
// Since é takes two bytes, the a after it is at 2, and the second € is at 4, after three bytes and
// an x.
TEST(JQBuiltinsSearch, PositionsInStrings) {
    expectCases({
        {"indices(\", \")", R"("a,b, cd, efg")", "[3,7]"},
        {"index(\", \"), rindex(\", \")", R"("a,b, cd, efg")", "3 ; 7"},
        {"indices(\"aa\")", R"("aaa")", "[0,1]"},
        {"indices(\"aba\")", R"("ababa")", "[0,2]"},
        {"indices(\"\")", R"("aaa")", "[]"},
        {"index(\"\"), rindex(\"\")", R"("aaa")", "null ; null"},
        {"indices(\"x\")", R"("aaa")", "[]"},
        {"indices(\"aaaa\")", R"("aaa")", "[]"},
        // Byte offsets of the UTF-8 form.
        {"index(\"a\")", R"("éa")", "2"},
        {"indices(\"€\")", R"("€x€")", "[0,4]"},
    });
}

// An array argument is sought as a run of neighbouring elements, so [1,2] is found at 1 and 5,
// while other values are compared with single elements. Numbers match by value, 1 with 1.0.
TEST(JQBuiltinsSearch, PositionsInArrays) {
    expectCases({
        {"indices([1,2])", "[0,1,2,1,3,1,2]", "[1,5]"},
        {"indices(1)", "[0,1,2,1]", "[1,3]"},
        {"indices([1,1])", "[1,1,1]", "[0,1]"},
        {"index([]), indices([])", "[1,2]", "null ; []"},
        {"index(1), rindex(1)", "[1,2,1.0]", "0 ; 2"},
        {"indices({\"a\":1})", R"([{"a":1},2,{"a":1.0}])", "[0,2]"},
        {"indices(\"a\")", R"(["a","b","a"])", "[0,2]"},
        {"indices(true)", "[false,true]", "[1]"},
        {"index(3)", "[1,2]", "null"},
    });
}

// null on either side gives null, even for indices, which otherwise gives an array. The message
// names the sought type first, then the input's.
TEST(JQBuiltinsSearch, NullsAndMismatchedTypes) {
    expectCases({
        {"index(\"a\"), indices(\"a\"), rindex(\"a\")", "null", "null ; null ; null"},
        {"index(null), indices(null)", R"("abc")", "null ; null"},
        {"index(\"a\")", R"({"a":1})", "error: Cannot determine the index of string in object"},
        {"indices([1])", R"("abc")", "error: Cannot determine the index of array in string"},
        {"indices(1)", R"("abc")", "error: Cannot determine the index of number in string"},
        {"rindex(1)", "5", "error: Cannot determine the index of number in number"},
        {"[indices(\"a\", [1])]", R"(["a",1])", "[[0],[1]]"},
    });
}

}  // namespace
}  // namespace tinkerdesk::test
