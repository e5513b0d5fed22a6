/*
 * Checks sorting, grouping, extremes, reversal, transposition and containment. Most cases are rows
 * for expectCases, and the last two tests call jq directly with tight limits on time and on
 * collected values. Sorting, grouping and picking extremes rest on one order of values, in which 1
 * and 1.0 are equal but keep their own spelling, so the output shows which of two equal elements
 * was kept or came first.
 */
#include <gtest/gtest.h>

#include <string>

#include "JQTestSupport.h"

namespace tinkerdesk::test {
namespace {

// The order is null, false, true, numbers, strings, arrays, objects. Arrays compare element by
// element, and a prefix goes first. Objects compare their sorted keys before their values, so
// {"a":2} precedes {"a":1,"b":0}. Strings go by character code and not by alphabet, which puts B
// before a and é last.
TEST(JQBuiltinsSorting, SortFollowsTheOrderOfValues) {
    expectCases({
        {"sort", R"([3,null,"a",[1],{"a":1},true,false,1])", R"([null,false,true,1,3,"a",[1],{"a":1}])"},
        {"sort", "{}", "error: object ({}) cannot be sorted, as it is not an array"},
        {"sort", "[1.0,1]", "[1.0,1]"},
        {"sort", "[1,1.0]", "[1,1.0]"},
        {"sort", "[10,9,1e1,-1,0.5]", "[-1,0.5,9,10,1e1]"},
        {"sort", R"(["b","B","a","\u00e9","ab"])", "[\"B\",\"a\",\"ab\",\"b\",\"\u00e9\"]"},
        {"sort", "[[2],[1,5],[1],[]]", "[[],[1],[1,5],[2]]"},
        {"sort", R"([{"b":1},{"a":2},{"a":1,"b":0},{"a":1}])", R"([{"a":1},{"a":2},{"a":1,"b":0},{"b":1}])"},
        {"sort", "[]", "[]"},
    });
}

// All outputs of the filter form one key, compared like an array: (.a, .b) sorts by a, then by b.
// With empty the keys are all equal, so stability keeps the input order. The filter isn't run on
// an empty array, so its error never appears.
TEST(JQBuiltinsSorting, SortByIsStableAndKeysHoldEveryOutput) {
    expectCases({
        {"sort_by(.a)", R"([{"a":2,"i":0},{"a":1,"i":1},{"a":2,"i":2}])",
         R"([{"a":1,"i":1},{"a":2,"i":0},{"a":2,"i":2}])"},
        {"sort_by(.a, .b)", R"([{"a":1,"b":2},{"a":1,"b":1},{"a":0,"b":3}])",
         R"([{"a":0,"b":3},{"a":1,"b":1},{"a":1,"b":2}])"},
        // Keys of different lengths: a key that is a prefix of another goes first.
        {"sort_by(.[])", "[[1,2],[1],[0,5],[]]", "[[],[0,5],[1],[1,2]]"},
        {"sort_by(empty)", "[3,1,2]", "[3,1,2]"},
        {"sort_by(-.)", "[1,3,2]", "[3,2,1]"},
        {"sort_by(.n)", R"([{"n":"b"},{"n":null},{"n":2},{"n":[0]}])", R"([{"n":null},{"n":2},{"n":"b"},{"n":[0]}])"},
        {"sort_by(.a)", "{}", "error: object ({}) cannot be sorted, as it is not an array"},
        {"sort_by(.a)", "[1]", "error: Cannot index number with \"a\""},
        {"sort_by(error(\"k\"))", "[]", "[]"},
    });
}

// Groups come out in key order, and their members in input order. unique_by keeps the first member
// of each group: by length, ["ab","c","de"] gives "c" and then "ab". 0, -0 and 0.0 form one group,
// and objects are equal whatever the order of their keys. On a wrong type, unique reports a failed
// sort where unique_by reports a failed grouping.
TEST(JQBuiltinsSorting, GroupingAndUniqueness) {
    expectCases({
        {"group_by(.a)", R"([{"a":1},{"a":2},{"a":1}])", R"([[{"a":1},{"a":1}],[{"a":2}]])"},
        {"group_by(.a) | map(length)", R"([{"a":"x"},{"a":"y"},{"a":"x"},{}])", "[1,2,1]"},
        {"group_by(.)", "[1,1.0,2,1e0]", "[[1,1.0,1e0],[2]]"},
        {"group_by(.)", R"([0,"0",-0,null,false,"0",0.0,true,null])", R"([[null,null],[false],[true],[0,-0,0.0],["0","0"]])"},
        {"group_by(.)", "[]", "[]"},
        {"group_by(.a)", "1", "error: number (1) cannot be grouped, as it is not an array"},
        {"unique_by(length)", R"(["ab","c","de"])", R"(["c","ab"])"},
        {"unique_by(.a)", R"([{"a":1,"i":0},{"a":1,"i":1},{"a":0,"i":2}])", R"([{"a":0,"i":2},{"a":1,"i":0}])"},
        {"unique_by(.)", "\"s\"", "error: string (\"s\") cannot be grouped, as it is not an array"},
        {"unique", R"([1,2,1.0,"a"])", R"([1,2,"a"])"},
        {"unique", "[1.0,1]", "[1.0]"},
        {"unique", R"([{"a":1,"b":2},{"b":2,"a":1},[],null,null])", R"([null,[],{"a":1,"b":2}])"},
        {"unique", "null", "error: null (null) cannot be sorted, as it is not an array"},
    });
}

// Ties are settled in opposite ways: a minimum is the first of the equal elements and a maximum
// the last, so [1,2,2.0] has the maximum 2.0. An empty array gives null. The _by forms have an
// error text of their own.
TEST(JQBuiltinsSorting, Extremes) {
    expectCases({
        {"min", "[]", "null"},
        {"max", "[]", "null"},
        {"min", "[2,1,1.0]", "1"},
        {"max", "[1,2,2.0]", "2.0"},
        {"min, max", R"([{"a":1},"z",null,[2]])", R"(null ; {"a":1})"},
        {"min", "{}", "error: object ({}) cannot be minimised, as it is not an array"},
        {"max", "\"x\"", "error: string (\"x\") cannot be maximised, as it is not an array"},
        {"min_by(.a)", R"([{"a":1,"i":0},{"a":0,"i":1},{"a":0,"i":2}])", R"({"a":0,"i":1})"},
        {"max_by(.a)", R"([{"a":1,"i":0},{"a":1,"i":1},{"a":0,"i":2}])", R"({"a":1,"i":1})"},
        {"min_by(.a), max_by(.a)", "[]", "null ; null"},
        {"max_by(.[])", "[[1,2],[1],[0,9]]", "[1,2]"},
        {"min_by(.a)", "{}", "error: object ({}) cannot be iterated over, as it is not an array"},
        {"max_by(.a)", "[1,2]", "error: Cannot index number with \"a\""},
    });
}

// Strings reverse by character and not by byte, so é and the emoji stay whole. null reverses to an
// empty array, not to null. transpose takes its width from the longest row and fills gaps with
// null, and a null row counts as an empty one: [[1],null] gives [[1,null]].
TEST(JQBuiltinsSorting, ReverseAndTranspose) {
    expectCases({
        {"reverse", "\"abc\"", "\"cba\""},
        {"reverse", "\"a\u00e9\U0001F600\"", "\"\U0001F600\u00e9a\""},
        {"reverse", "\"\"", "\"\""},
        {"reverse", "null", "[]"},
        {"reverse", "[1,[2],3]", "[3,[2],1]"},
        {"reverse", "[]", "[]"},
        {"reverse", "5", "error: Cannot reverse number (5)"},
        {"reverse", "{\"a\":1}", "error: Cannot reverse object ({\"a\":1})"},
        {"transpose", "[[1,2],[3]]", "[[1,3],[2,null]]"},
        {"transpose", "[[1],null]", "[[1,null]]"},
        {"transpose", "[[],null]", "[]"},
        {"transpose", "[]", "[]"},
        {"transpose", "[[1,2],[3,4],[5,6]]", "[[1,3,5],[2,4,6]]"},
        {"transpose", "[1]", "error: Cannot index number with number"},
        {"transpose", "[[1],\"ab\"]", "error: Cannot index string with number"},
        {"transpose", "{}", "error: object ({}) cannot be transposed, as it is not an array"},
    });
}

// Each sought element needs some element that contains it, and one may serve several times, so [1]
// contains [1,1,1]. Strings inside arrays and objects also match by substring. For a repeated key
// the last value counts. inside swaps the two sides, which is why its message names the argument
// first. A type mismatch further down gives false instead of an error.
TEST(JQBuiltinsSorting, Containment) {
    expectCases({
        {"contains(\"bar\"), contains(\"\")", "\"foobar\"", "true ; true"},
        {"contains(\"baz\")", "\"foobar\"", "false"},
        {"contains([[3]])", "[1,[2,3]]", "true"},
        {"contains([[4]])", "[1,[2,3]]", "false"},
        {"contains([])", "[]", "true"},
        {"contains([1,1,1])", "[1]", "true"},
        {"contains({\"a\":[2]})", R"({"a":[1,2],"b":1})", "true"},
        {"contains({\"c\":null})", R"({"a":[1,2],"b":1})", "false"},
        {"contains({})", "{\"a\":1}", "true"},
        {"contains({\"a\":2})", R"({"a":1,"a":2})", "true"},
        {"contains({\"a\":1})", R"({"a":1,"a":2})", "false"},
        {"contains({\"a\":1,\"a\":2})", R"({"a":2})", "true"},
        {"contains(\"1\")", "1", "error: number (1) and string (\"1\") cannot have their containment checked"},
        // Only the two values themselves must be of one type.
        {"contains([\"1\"])", "[1]", "false"},
        {"contains({\"a\":\"x\"})", "{\"a\":1}", "false"},
        {"contains([1])", "\"1\"", "error: string (\"1\") and array ([1]) cannot have their containment checked"},
        {"contains(false)", "true", "false"},
        {"contains(1.0), contains(2)", "1", "true ; false"},
        {"contains(null)", "null", "true"},
        {"[contains(\"a\", \"z\")]", "\"abc\"", "[true,false]"},
        {"inside(\"foobar\")", "\"bar\"", "true"},
        {"inside([1,2])", "[3]", "false"},
        {"inside(\"x\")", "1", "error: string (\"x\") and number (1) cannot have their containment checked"},
        {"[contains(empty)]", "1", "[]"},
    });
}

// An e with a combining accent is a single character, so "cafe" isn't found in it but "caf" is.
// \r\n is a single character too, so a lone \n is found only when another follows the pair. The
// Kelvin sign is canonically equal to K.
TEST(JQBuiltinsSorting, TextContainmentIsByWholeCharactersUnderCanonicalEquivalence) {
    expectCases({
        {"contains(\"cafe\u0301\")", "\"un caf\u00e9\"", "true"},
        {"contains(\"caf\u00e9\")", "\"un cafe\u0301\"", "true"},
        {"contains(\"cafe\")", "\"un cafe\u0301\"", "false"},
        {"contains(\"\u0301\")", "\"cafe\u0301\"", "false"},
        {"contains(\"caf\")", "\"cafe\u0301\"", "true"},
        {"contains(\"\\n\")", "\"a\\r\\nb\"", "false"},
        {"contains(\"\\r\\n\")", "\"a\\r\\nb\"", "true"},
        {"contains(\"\\n\")", "\"a\\r\\n\\nb\"", "true"},
        {"contains(\"K\")", "\"\u212A\"", "true"},
    });
}

// Each comparison counts as a step of the run, so a sort or a containment
// test of many elements ends at the deadline like any other long loop.
TEST(JQBuiltinsSorting, LongSortsAndContainmentTestsMeetTheDeadline) {
    // Numbers, few of them distinct, and one-element arrays, all distinct.
    std::string numbers = "[", arrays = "[";
    for (int k = 0; k < 2000; ++k) {
        // Seven distinct values, so most elements tie with many others.
        numbers += (k ? "," : "") + std::to_string(k % 7);
        // 7919 has no common factor with 2000, so the products modulo 2000 take each value from 0
        // to 1999 once, out of order: 0, 1919, 1838 and so on.
        arrays += (k ? ",[" : "[") + std::to_string((k * 7919) % 2000) + "]";
    }
    numbers += "]";
    arrays += "]";
    JQLimits limits = testLimits();
    // A limit of 0 has passed at the first look at the clock, so a program that ran to its end
    // here would never have looked.
    limits.timeLimit = 0;
    const std::string stopped = "error: The filter took longer than 0 s and was stopped";
    // -1 is in neither input, so contains can't finish early on a match.
    for (const std::string_view program :
         {"sort", "unique", "sort_by(.)", "group_by(.)", "unique_by(.)", "min_by(.)", "max", "contains([-1])"}) {
        EXPECT_EQ(jq(program, numbers, limits), stopped) << program;
        EXPECT_EQ(jq(program, arrays, limits), stopped) << program;
    }
}

TEST(JQBuiltinsSorting, CollectionsAreCapped) {
    JQLimits limits = testLimits();
    // Small enough for a few short rows to go over it.
    limits.maxCollected = 20;
    // A full matrix transposes whatever its size; padding short rows may
    // not multiply a small input.
    EXPECT_EQ(jq("[range(6) | [range(5)]] | transpose | length", "null", limits), "5");
    // Eleven real values would grow to 33 cells, 22 of them padding.
    EXPECT_EQ(jq("[[range(11)], null, null] | transpose", "null", limits), "error: Too many values (over 20)");
    // An array longer than the cap still has one key per element.
    std::string thirty = "[";
    for (int k = 0; k < 30; ++k) thirty += (k ? "," : "") + std::to_string(k);
    thirty += "]";
    // Thirty elements with one key each pass a cap of 20. Negated keys sort downwards, so 29 comes
    // first.
    EXPECT_EQ(jq("sort_by(-.) | .[0]", thirty, limits), "29");
    // Each element has 11 keys, which is under the cap, but the two together make 22, so the count
    // runs across the whole array.
    EXPECT_EQ(jq("[1,2] | sort_by(range(11))", "null", limits), "error: Too many values (over 20)");
}

}  // namespace
}  // namespace tinkerdesk::test
