/*
 * Checks the builtins that produce, read, write or delete paths, and those that traverse nested
 * values. Ordinary cases are table rows given to expectCases, while programs that nest or recurse
 * thousands of levels go through jqOnWorker, which turns a run's outcome into text of the same
 * form. Path filters are tested in three settings: as plain filters, inside path(...), and on the
 * left of an assignment or in del, where the paths they yield decide which places change.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "JQTestSupport.h"

namespace tinkerdesk::test {
namespace {

// Deep recursion needs the engine's own worker thread and its large stack.
std::string jqOnWorker(std::string_view program, std::string_view input) {
    // The parsed input is dereferenced without a check, so it must be valid JSON. An outcome holds
    // either the values or an error, so a run that fails late shows its error alone: recurse(. +
    // 1) emits thousands of numbers before it fails, and none of them appear.
    const JQRunOutcome outcome = JQ::run(program, *JSONTool::parse(input), testLimits());
    if (!outcome) return "error: " + outcome.error().description();
    return joined(outcome->values);
}

// paths leaves out the empty path of the input itself, so a scalar gives [], while path(..)
// includes it. leaf_paths goes by type and not by truth: null, false and "" are leaves, but an
// empty array or object is not. A condition with several true outputs repeats the path, as (true,
// true) does for [0].
TEST(JQBuiltinsPaths, EnumeratingPaths) {
    expectCases({
        {"[paths]", R"({"a":[1,{"b":2}]})", R"([["a"],["a",0],["a",1],["a",1,"b"]])"},
        {"[leaf_paths]", R"({"a":[1,{"b":2}]})", R"([["a",0],["a",1,"b"]])"},
        {"[paths(type == \"number\")]", R"({"a":[1,{"b":2}]})", R"([["a",0],["a",1,"b"]])"},
        {"[paths], [leaf_paths]", "1", "[] ; []"},
        {"[paths]", R"({"a":1,"b":2,"a":3})", R"([["a"],["b"]])"},
        {"[leaf_paths]", R"([null,false,"",[],{}])", "[[0],[1],[2]]"},
        {"[paths(true, true)]", "[7]", "[[0],[0]]"},
        {"[paths(error(\"f\"))]", "[1]", "error: f"},
        {"[path(..)]", R"({"a":[1]})", R"([[],["a"],["a",0]])"},
        {"[path(.a[].b)]", R"({"a":[{"b":1},{"b":2}]})", R"([["a",0,"b"],["a",1,"b"]])"},
        {"[path(.[1:2])]", "[1,2,3]", R"([[{"start":1,"end":2}]])"},
        {"path(1)", "null", "error: Invalid path expression"},
        {"path(length)", "[]", "error: Invalid path expression with result length"},
    });
}

// Reading is lenient and writing is strict. getpath gives null when the way is blocked, even by a
// number as in {"a":1} with ["a","b"], but setpath fails on a container of the wrong kind.
// Starting from null, setpath builds what the keys call for: "a" makes an object and 0 an array
// inside it. The empty path replaces the whole value.
TEST(JQBuiltinsPaths, GettingAndSettingPaths) {
    expectCases({
        {"getpath([\"a\",\"b\"])", R"({"a":1})", "null"},
        {"getpath([\"x\",0])", "null", "null"},
        {"[getpath([\"a\",\"b\"], [\"x\"], [])]", R"({"a":{"b":1}})", R"([1,null,{"a":{"b":1}}])"},
        {"getpath([1])", "[5,6]", "6"},
        {"getpath(\"a\")", "{}", "error: Path must be specified as an array"},
        {"getpath([\"a\"]) | error(\"x\")", R"({"a":1})", "error: x"},
        {"setpath([\"a\",0]; 1)", "null", R"({"a":[1]})"},
        {"setpath([]; 5)", "[1]", "5"},
        {"setpath([\"a\"]; 1, 2)", "{}", R"({"a":1} ; {"a":2})"},
        {"[setpath([\"a\"], [\"b\"]; 1)]", "{}", R"([{"a":1},{"b":1}])"},
        {"setpath(\"a\"; 1)", "{}", "error: Path must be specified as an array"},
        {"setpath([\"a\"]; 1)", "[1]", R"(error: Cannot index array with "a")"},
        {"setpath([-1]; 1)", "[]", "error: Out of bounds negative array index"},
    });
}

// Paths refer to the input as it was before the deletion, so their order doesn't matter: [[0],[1]]
// and [[1],[0]] both turn [1,2,3] into [3]. Removing one at a time from the front would shift the
// later elements and leave [2]. Deleting the empty path gives null, while an empty list of paths
// changes nothing.
TEST(JQBuiltinsPaths, DeletingPaths) {
    expectCases({
        {"delpaths([[0],[1]]), delpaths([[1],[0]])", "[1,2,3]", "[3] ; [3]"},
        {"delpaths([[\"a\",0],[\"b\"]])", R"({"a":[1,2],"b":3})", R"({"a":[2]})"},
        {"delpaths([[]])", R"({"a":1})", "null"},
        {"delpaths([])", "[1]", "[1]"},
        {"delpaths(1)", "[1]", "error: Paths must be specified as an array"},
        {"delpaths([1])", "[1]", "error: Path must be specified as an array"},
        {"delpaths([[\"a\"]])", "[1]", R"(error: Cannot delete field at object index of array ("a"))"},
        {"del(.a)", R"({"a":1,"b":2})", R"({"b":2})"},
        {"del(.[] | select(. > 1))", "[1,2,3,1]", "[1,1]"},
        {"del(.. | select(. == null))", R"([1,null,{"a":null,"b":[null]}])", R"([1,{"b":[]}])"},
        {"del(.[1:3])", "[1,2,3,4]", "[1,4]"},
        {"del(.)", "[1]", "null"},
        {"del(empty)", "[1]", "[1]"},
        {"del(.a)", "[1]", R"(error: Cannot index array with "a")"},
    });
}

// Negative indexes must be resolved against the untouched array before duplicates are dropped. In
// [1,2,3], -1 and 2 both mean index 2, so together with 0 two elements go and [2] is left.
TEST(JQBuiltinsPaths, EachAddressedPlaceIsDeletedOnce) {
    // The same place given twice, or once from each end, is removed once.
    expectCases({
        {"delpaths([[0],[0]])", "[1,2,3]", "[2,3]"},
        {"delpaths([[1],[-1]])", "[1,2]", "[1]"},
        {"del(.[0], .[0])", "[1,2,3]", "[2,3]"},
        {"del(.[1], .[-1])", "[1,2]", "[1]"},
        {"del(.[-1], .[0], .[2])", "[1,2,3]", "[2]"},
        {"del(.a, .a)", R"({"a":1,"b":2})", R"({"b":2})"},
        {"del(.x[0], .x[-2])", R"({"x":[1,2]})", R"({"x":[2]})"},
    });
}

// The result is built up from null, not cut down from the input. That is why .[1] pads the slot
// before it with null, why a missing key appears as null, and why .[-1] fails: there is no array
// yet to count back from. No paths at all leave the initial null.
TEST(JQBuiltinsPaths, Pick) {
    expectCases({
        {"pick(.a.b)", R"({"a":{"b":1,"c":2}})", R"({"a":{"b":1}})"},
        {"pick(.[1])", "[1,2,3]", "[null,2]"},
        {"pick(.a.c, .d)", R"({"a":{"b":1,"c":2},"d":3})", R"({"a":{"c":2},"d":3})"},
        {"pick(.b)", R"({"a":1})", R"({"b":null})"},
        {"pick(empty)", R"({"a":1})", "null"},
        {"pick(.[-1])", "[1,2]", "error: Out of bounds negative array index"},
        {"pick(.a.b)", R"({"a":1})", R"(error: Cannot index number with "b")"},
    });
}

// A child's outputs are spliced into its parent, so empty drops an array element or an object
// member. With .[] on [[1,2],3], the inner array becomes 1, 2 inside its parent, giving [1,2,3],
// which then yields three outputs. Repeated keys are merged, with the last value kept at the first
// one's position.
TEST(JQBuiltinsPaths, Walk) {
    expectCases({
        {"walk(if type == \"number\" then . + 1 else . end)", "[1,[2,[3]]]", "[2,[3,[4]]]"},
        {"walk(if . == 1 then empty else . end)", "[1,2]", "[2]"},
        {"walk(if . == 1 then empty else . end)", R"({"a":1,"b":2})", R"({"b":2})"},
        // Array elements keep every output, object members only the first.
        {"walk(if type == \"number\" then (., 10) else . end)", "[1]", "[1,10]"},
        {"walk(if type == \"number\" then (., 10) else . end)", R"({"a":1})", R"({"a":1})"},
        {"walk(.)", R"({"a":1,"b":2,"a":3})", R"({"a":3,"b":2})"},
        // Children are rebuilt before their parent is given to f.
        {"walk(if type == \"array\" then length else . end)", "[[1,2],[3]]", "2"},
        {"[walk(if type == \"array\" then .[] else . end)]", "[[1,2],3]", "[1,2,3]"},
        {"walk(if type == \"object\" then del(.x) else . end)", R"({"x":1,"y":{"x":2,"z":3}})",
         R"({"y":{"z":3}})"},
        {"walk(error(\"no\"))", "[1]", "error: no"},
        {"walk(1)", "null", "1"},
    });
}

TEST(JQBuiltinsPaths, TraversalsReachTheDeepestValues) {
    // The 9,999 arrays and the number at their centre make up the 10,000 levels.
    const std::string deepest = "reduce range(9999) as $i (1; [.])";  // 10,000 levels
    // Only the innermost number is collected, so the comparison doesn't depend on printing the
    // nested value.
    EXPECT_EQ(jqOnWorker(deepest + " | walk(if type == \"number\" then . + 1 else . end) | [.. | numbers]", "null"), "[2]");
    EXPECT_EQ(jqOnWorker(deepest + " | flatten", "null"), "[1]");
    // Wrapping every level once more would pass the nesting cap.
    EXPECT_EQ(jqOnWorker(deepest + " | walk(if type == \"array\" then [.] else . end)", "null"),
              "error: A value is nested more than 10,000 levels deep");
}

// The input is emitted before the condition is consulted: recurse(.[]; false, true) on [1] still
// gives [1], and only the child 1 is refused. A refused value ends its branch, as 16 does after 8
// in the doubling row. Outputs are produced on demand, or limit(3; ...) over an endless recursion
// would not finish.
TEST(JQBuiltinsPaths, Recurse) {
    expectCases({
        {"[recurse(if . < 4 then . + 1 else empty end)]", "2", "[2,3,4]"},
        {"[recurse(. * 2; . < 10)]", "1", "[1,2,4,8]"},
        {"[recurse]", R"({"a":[1]})", R"([{"a":[1]},[1],1])"},
        {"[recurse(.[]?)]", "[[1],2]", "[[[1],2],[1],1,2]"},
        {"[recurse(.a; . != null)]", R"({"a":{"a":null}})", R"([{"a":{"a":null}},{"a":null}])"},
        // Only the first output of the condition counts.
        {"[recurse(.[]; false, true)]", "[1]", "[[1]]"},
        {"[limit(3; recurse(. + 1))]", "0", "[0,1,2]"},
    });
}

TEST(JQBuiltinsPaths, RecurseStopsAtTenThousandLevels) {
    // The starting value is level 0, so 10,001 outputs reach level 10,000, the deepest allowed.
    // limit must stop there without asking for one more.
    EXPECT_EQ(jqOnWorker("last(limit(10001; recurse(. + 1)))", "0"), "10000");
    EXPECT_EQ(jqOnWorker("recurse(. + 1)", "0"), "error: recurse went deeper than 10,000 levels");
    // Ten thousand levels of a larger filter need no more stack than one.
    EXPECT_EQ(jqOnWorker("[limit(10001; recurse(if . >= 0 then (. + 1 | select(. > -1) | [.] | .[0] | {a: .} | .a "
                         "| try . catch 0 | (., .) | select(true)) else empty end))] | length",
                         "0"),
              "10001");
    // The first path is the empty one, so the 3,001st holds 3,000 keys.
    EXPECT_EQ(jqOnWorker("[limit(3001; path(recurse(if . == null then .a else .[\"a\"] end)))] | last | length",
                         "null"),
              "3000");
    // One output more than the limit(10001; ...) cases needs level 10,001, and the run fails
    // instead of returning a shortened array.
    EXPECT_EQ(jqOnWorker("[limit(10002; recurse(. + 1))] | length", "0"),
              "error: recurse went deeper than 10,000 levels");
    // try doesn't catch this error, or the text would begin with the emitted numbers. Comparing
    // six characters checks for the error prefix alone.
    EXPECT_EQ(jqOnWorker("try recurse(. + 1) catch 0", "0").substr(0, 6), "error:");
    // Neither the value nor the path changes here, so the limit has to count steps and not the
    // length of the path.
    EXPECT_EQ(jqOnWorker("[path(recurse(.))] | length", "null"), "error: recurse went deeper than 10,000 levels");
    // The deepest value a run may hold is followed to its bottom.
    EXPECT_EQ(jqOnWorker("reduce range(9999) as $i (0; [.]) | [recurse(.[0]?) | 1] | length", "null"), "10000");
}

// A fractional depth still opens a whole level: 0.5 turns [1,[2,[3]]] into [1,2,[3]], and only 0
// leaves the input alone. Empty arrays vanish when opened, so [[[]],[]] flattens to []. A negative
// depth is an error, not a request for full flattening.
TEST(JQBuiltinsPaths, Flatten) {
    expectCases({
        {"flatten(1)", "[1,[2,[3,[4]]]]", "[1,2,[3,[4]]]"},
        {"flatten", "[1,[2,[3,[4]]]]", "[1,2,3,4]"},
        {"flatten(0)", "[1,[2]]", "[1,[2]]"},
        {"flatten(0.5)", "[1,[2,[3]]]", "[1,2,[3]]"},
        {"flatten", "[[[]],[]]", "[]"},
        {"[flatten(0, 1)]", "[[[1]]]", "[[[[1]]],[[1]]]"},
        {"flatten(-1)", "[1]", "error: flatten depth must not be negative"},
        {"flatten(\"a\")", "[1]", R"(error: string ("a") flatten depth must not be a non-number)"},
        {"flatten", "{}", "error: object ({}) cannot be flattened, as it is not an array"},
        {"flatten(1)", R"("s")", R"(error: string ("s") cannot be flattened, as it is not an array)"},
    });
}

// Inside path(...) these builtins must pass on where a value came from, not just the value. limit
// takes the first output of its count: (1, 2) yields one path, not three. last without an argument
// is recorded as [-1], not resolved to a position, while last(f) gives f's final path. recurse
// with a condition is refused as a path expression, even on an empty array where there is nothing
// to visit.
TEST(JQBuiltinsPaths, PathModeBuiltins) {
    expectCases({
        {"path(first(.a,.b))", "null", R"(["a"])"},
        {"[path(limit(0; .a,.b))]", "null", "[]"},
        {"[path(limit(-1; .a,.b))]", "null", "[]"},
        {"[path(limit(1, 2; .a,.b,.c))]", "null", R"([["a"]])"},
        {"[path(limit(2; .a,.b,.c))]", "null", R"([["a"],["b"]])"},
        {"path(limit(\"x\"; .a))", "null", R"(error: string ("x") limit must be a number)"},
        {"[path(limit(empty; .a))]", "null", "[]"},
        {"path(last(.a,.b))", "null", R"(["b"])"},
        {"[path(last(empty))]", "null", "[]"},
        {"path(last), path(first)", "[1,2]", "[-1] ; [0]"},
        {"path(first)", R"({"a":1})", "error: Cannot index object with number"},
        {"[path(.[] | select(. == null))]", R"({"a":null,"b":1})", R"([["a"]])"},
        {"[path(.[] | numbers, strings)]", R"([1,"a",null])", "[[0],[1]]"},
        {"[path(.[] | values)]", "[1,null]", "[[0]]"},
        {"[path(recurse)]", R"({"a":[1]})", R"([[],["a"],["a",0]])"},
        {"[path(recurse(.[]?))]", R"({"a":[1]})", R"([[],["a"],["a",0]])"},
        {"path(recurse(.[]; true))", "[]", "error: Invalid path expression with result recurse"},
        {"[path(getpath([\"a\",\"b\"]))]", R"({"a":1})", R"([["a","b"]])"},
        {"[path(.x | getpath([0], [1]))]", "null", R"([["x",0],["x",1]])"},
        {"path(getpath(\"a\"))", "null", "error: Path must be specified as an array"},
        {"[path(empty)]", "null", "[]"},
        {"path(error(\"x\"))", "null", "error: x"},
        {"try path(error(\"x\")) catch .", "null", R"("x")"},
        {"[path(error(empty))]", "null", "[]"},
        {"path(.a | debug), path(.a | debug(\"m\"))", "null", R"(["a"] ; ["a"])"},
    });
}

// Assignments change just the places whose paths the left side yields and leave the rest in
// position. first(.[]) therefore writes one element, last writes through index -1, and deleting
// the first match in [1,2,2] keeps the second 2.
TEST(JQBuiltinsPaths, PathModeBuiltinsInAssignments) {
    expectCases({
        {"(.[] | select(. > 1)) |= 0", "[1,2,3]", "[1,0,0]"},
        {"(.[] | strings) |= . + \"!\"", R"([1,"a"])", R"([1,"a!"])"},
        {"first(.[]) = 9", "[1,2]", "[9,2]"},
        {"last = 9", "[1,2]", "[1,9]"},
        {"limit(2; .[]) += 10", "[1,2,3]", "[11,12,3]"},
        {"getpath([\"a\",\"b\"]) = 5", "{}", R"({"a":{"b":5}})"},
        {"(recurse(.[]?) | numbers) |= . * 2", "[1,[2]]", "[2,[4]]"},
        {"del(first(.[] | select(. == 2)))", "[1,2,2]", "[1,2]"},
        {"del(last(.[]))", "[1,2,3]", "[1,2]"},
    });
}

}  // namespace
}  // namespace tinkerdesk::test
