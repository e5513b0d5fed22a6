/*
 * Checks the core language: generators, construction, error handling, reduce and foreach,
 * destructuring, conditions and recursive descent. The tests are tables of filter, input and
 * expected text, apart from the last, which lowers the string limit. The order of outputs is part
 * of what is compared, and an expected error stands alone even when the filter gave values before
 * it.
 */
#include <gtest/gtest.h>

#include "JQTestSupport.h"

namespace tinkerdesk::test {
namespace {

// In arithmetic the right operand is the outer loop, so 10 is paired with 1 and 2 before 20 is
// used. String interpolation and slice bounds also vary the first part fastest. Object
// construction is the other way round: the first key changes slowest.
TEST(JQEvaluator, OutputOrderOfGenerators) {
    expectCases({
        {"(1,2) + (10,20)", "null", "11 ; 12 ; 21 ; 22"},
        {"{a: (1,2), b: (3,4)}", "null", R"({"a":1,"b":3} ; {"a":1,"b":4} ; {"a":2,"b":3} ; {"a":2,"b":4})"},
        {R"~("\(1,2) \(3,4)")~", "null", R"("1 3" ; "2 3" ; "1 4" ; "2 4")"},
        {".[] | . * 2", "[1,2,3]", "2 ; 4 ; 6"},
        {"1, (2, 3), empty, 4", "null", "1 ; 2 ; 3 ; 4"},
        {".[1:3], .[-1]", "[1,2,3,4]", "[2,3] ; 4"},
        {".[(0,1):(2,3)]", "[1,2,3,4]", "[1,2] ; [2] ; [1,2,3] ; [2,3]"},
    });
}

// A repeated key takes the later value. A part without output removes the whole string, not just
// that part. The value quoted in a key error is cut to 11 characters and an ellipsis.
TEST(JQEvaluator, Construction) {
    expectCases({
        {"{a: .x, a: .y}", R"({"x":1,"y":2})", R"({"a":2})"},
        {"[.[] | select(. > 1)]", "[1,2,3]", "[2,3]"},
        {"[]", "null", "[]"},
        {"{}", "null", "{}"},
        {"[.[]?]", "3", "[]"},
        {"{(.k): 1}", R"({"k":"name"})", R"({"name":1})"},
        {"{(1): 2}", "null", "error: Object keys must be strings, not number (1)"},
        {"{(.): 2}", R"({"abcdefghijkl":1})", R"(error: Object keys must be strings, not object ({"abcdefghi…))"},
        {R"~("a\(1)b\("c")d\([1,{"x":null}])")~", "null", R"("a1bcd[1,{\"x\":null}]")"},
        {R"~("x\(empty)y")~", "null", ""},
    });
}

// The // operator passes on each left output that is neither null nor false and uses the right
// side only if there was none. An error on the left ends it quietly, keeping what came before. A
// try does not resume its body after an error, so with (1,2) | error(.) only 1 is caught.
TEST(JQEvaluator, ProtectedExpressions) {
    expectCases({
        {"(1, null, 2) // 3", "null", "1 ; 2"},
        {"(null, false) // 3", "null", "3"},
        {"error(0) // 3", "null", "3"},
        {"(1, error(0)) // 3", "null", "1"},
        {"empty // 3", "null", "3"},
        {"try error({\"a\":1}) catch .", "null", R"({"a":1})"},
        {".a?", "5", ""},
        {"try error(\"x\")", "null", ""},
        {"[.[] | try (if . == 2 then error(\"two\") else . end) catch \"caught \\(.)\"]", "[1,2,3]",
         R"([1,"caught two",3])"},
        {"[.[]?]", "{\"a\":1}", "[1]"},
        {"try ((1,2) | error(.)) catch .", "null", "1"},
        // An error after the protected part is not the protected part's.
        {"(try (1, 2)) | error(.)", "null", "error: 1 (not a string)"},
        {"(.a? // 1) | error(\"late\")", "5", "error: late"},
        {"try (try error(\"inner\") catch error(\"outer\")) catch .", "null", "\"outer\""},
        {"[(1,2) | try error(.) catch .]", "null", "[1,2]"},
    });
}

// An undefined variable ends the run where a thrown error would be caught by try or //. $ENV is an
// empty object here unless the filter binds the name itself.
TEST(JQEvaluator, FatalErrorsAreNotCaught) {
    expectCases({
        {"try $x catch 1", "null", "error: $x is not defined"},
        {"$x // 1", "null", "error: $x is not defined"},
        {"$__loc__", "null", R"({"file":"<filter>","line":1})"},
        {"$ENV", "null", "{}"},
        {"{} as $ENV | $ENV", "null", "{}"},
        {"1 as $ENV | $ENV", "null", "1"},
    });
}

// When an update has several outputs, the last becomes the new state; with none, reduce gives
// null. foreach emits every output: from 0, the element 1 gives 1 and 0, so the state is 0 again,
// and the element 2 gives 2 and 0. Each initial value gets a reduction of its own, hence 3 and 13.
TEST(JQEvaluator, ReduceAndForeach) {
    expectCases({
        {"reduce .[] as $x (0; . + $x)", "[1,2,3]", "6"},
        {"reduce .[] as $x (0; empty)", "[1,2,3]", "null"},
        {"reduce range(3) as $x (0, 10; . + $x)", "null", "3 ; 13"},
        {"reduce empty as $x (7; . + 1)", "null", "7"},
        {"reduce .[] as [$a, $b] (0; . + $a * $b)", "[[1,2],[3,4]]", "14"},
        {"reduce .[] as $x (0; ., 100)", "[1,2]", "100"},
        {"foreach (1,2,3) as $x (0; . + $x; [$x, .])", "null", "[1,1] ; [2,3] ; [3,6]"},
        {"foreach (1,2) as $x (0; . + $x)", "null", "1 ; 3"},
        {"foreach (1,2) as $x (0; empty; .)", "null", ""},
        {"[foreach (1,2) as $x (0; (. + $x), (. * 10))]", "null", "[1,0,2,0]"},
        {"reduce .[] as $x ({}; .[$x.k] += $x.v)", R"([{"k":"a","v":1},{"k":"b","v":2},{"k":"a","v":3}])",
         R"({"a":4,"b":2})"},
        {"reduce .[] as $x ([]; . + [$x * 2])", "[1,2,3]", "[2,4,6]"},
        {"reduce .[] as $x ({}; .[$x] = ($x | length))", R"(["ab","c"])", R"({"ab":2,"c":1})"},
    });
}

// Missing elements and keys bind null, but a value of the wrong type is an error. A key expression
// with two outputs uses only the first, so $x is 1. A binding ends with its parentheses, which
// leaves the second $x undefined.
TEST(JQEvaluator, Destructuring) {
    expectCases({
        {". as [$a, $b] | [$a, $b]", "[1]", "[1,null]"},
        {". as [$a] | $a", "\"s\"", "error: Cannot index string with number"},
        {". as {a: $x} | $x", "[1]", "error: Cannot index array with \"a\""},
        {". as {a: $x} | $x", "null", "null"},
        {". as {$a, b: [$c]} | [$a, $c]", R"({"a":1,"b":[2]})", "[1,2]"},
        {". as {(\"a\",\"b\"): $x} | $x", R"({"a":1,"b":2})", "1"},
        {". as {(1): $x} | $x", "{}", "error: Cannot index object with number"},
        {". as [$a, [$b]] | $b", "[1, 2]", "error: Cannot index number with number"},
        {"1 as $x | 2 as $x | $x", "null", "2"},
        {"(1 as $x | $x), $x", "null", "error: $x is not defined"},
        {".[] as $x | $x + 1", "[1,2]", "2 ; 3"},
    });
}

// Only null and false count as false; 0 and empty values are true. The logic operators skip the
// right side once the left decides, so (true, false) and (true, false) gives three outputs: two
// for true and one for false.
TEST(JQEvaluator, ConditionsAndLogic) {
    expectCases({
        {"if . then 1 else 2 end", "0", "1"},
        {"if . then 1 else 2 end", "null", "2"},
        {"if . == 1 then \"a\" elif . == 2 then \"b\" else \"c\" end", "2", "\"b\""},
        {"if false then 1 end", "5", "5"},
        {"if (true, false) then 1 else 2 end", "null", "1 ; 2"},
        {"(true, false) and (true, false)", "null", "true ; false ; false"},
        {"(false, true) or (true, false)", "null", "true ; false ; true"},
        {"[.[] | not]", "[null,false,0,\"\",[]]", "[true,true,false,false,false]"},
    });
}

// A value comes before its children. The repeated key a is visited once, with its last value 3 at
// its first place, so 3 precedes 2.
TEST(JQEvaluator, RecursiveDescent) {
    expectCases({
        {"[..]", R"({"a":[1]})", R"([{"a":[1]},[1],1])"},
        {"[..]", "3", "[3]"},
        {"[.. | numbers]", R"({"a":1,"b":{"c":2},"a":3})", "[3,2]"},
    });
}

TEST(JQEvaluator, StringGrowthCapIsFatal) {
    JQLimits limits = testLimits();
    limits.maxStringBytes = 6;
    EXPECT_EQ(jq(R"~("ab\(.)")~", "\"cdef\"", limits), "\"abcdef\"");
    // The result has 7 bytes against a limit of 6, but the leading ab is not counted, which leaves
    // at most 5.
    EXPECT_EQ(jq(R"~("ab\(.)x")~", "\"cdef\"", limits), "\"abcdefx\"");
    // Two copies of cdef need 8 bytes, and the catch is not given the error.
    EXPECT_EQ(jq(R"~(try "\(.)\(.)" catch "caught")~", "\"cdef\"", limits), "error: A string grew too large");
    // Literal text before the first interpolation is not counted.
    EXPECT_EQ(jq(R"~("abcdefgh\(.)")~", "\"c\"", limits), "\"abcdefghc\"");
}

}  // namespace
}  // namespace tinkerdesk::test
