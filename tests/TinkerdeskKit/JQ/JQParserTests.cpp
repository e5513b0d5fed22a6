/*
 * Checks the parser from both sides: the tree it builds for a valid filter, and the exact message
 * and position it reports for an invalid one. Trees are compared as text, so a case is just a
 * filter beside its expected rendering, and small helpers generate the long or deeply nested
 * inputs that no one would write by hand. The limit tests work right at the edges, 64 levels of
 * nesting and 10,000 scalars of length, with inputs on both sides of each. The last test covers
 * the mapping between operators and their spelling, in both directions.
 */
#include "TinkerdeskKit/JQ/JQParser.h"

#include <gtest/gtest.h>

#include <string>

#include "JQTreeText.h"

using namespace tinkerdesk;

namespace {

// A failed parse becomes text as well, so a shape case that does not parse shows its message and
// position in the comparison instead of reading a tree that is not there.
std::string tree(std::string_view filter) {
    const auto parsed = JQParser::parse(filter);
    if (!parsed) return "error: " + parsed.error().description();
    return test::treeText(*parsed);
}

std::string repeated(std::string_view piece, int count) {
    std::string out;
    for (int k = 0; k < count; ++k) out += piece;
    return out;
}

// "…" wrapped count times in the interpolation of a string: "\("\(…)")".
std::string nestedInterpolations(int count, std::string_view innermost) {
    std::string out(innermost);
    // Each round puts three scalars before the text (quote, backslash, parenthesis) and two after
    // it. With count 2 and "1" the result is "\("\(1)")", where the 1 stands at position 3 * 2 + 1
    // = 7; the nesting tests compute their positions this way.
    for (int k = 0; k < count; ++k) out = "\"\\(" + out + ")\"";
    return out;
}

// The expected tree is in the notation of test::treeText, where an absent part, such as an open
// slice bound or a missing else, is written as none.
struct ShapeCase {
    std::string_view filter;
    std::string_view tree;
};

// The filter is only a view. Cases built from repeated() or nestedInterpolations() point into
// temporary strings, which live until the end of the full expression, so such a list has to be
// passed straight to expectErrors and not kept in a variable first.
struct ErrorCase {
    std::string_view filter;
    std::string_view message;
    // Counted from 1 in scalars. An error at the end of the filter points one past its last
    // scalar, so "1 +" with its three scalars reports 4.
    int position;
};

void expectErrors(const std::vector<ErrorCase>& cases) {
    for (const ErrorCase& c : cases) {
        const auto parsed = JQParser::parse(c.filter);
        // The tree is rendered only when the assertion fails, which is just when there is one to
        // read. A failure returns from this helper alone: the remaining cases of the list are
        // skipped, but the calling test goes on.
        ASSERT_FALSE(parsed.has_value()) << c.filter << " parsed as " << test::treeText(*parsed);
        EXPECT_EQ(parsed.error(), JQError(std::string(c.message), c.position)) << c.filter;
    }
}

}  // namespace

TEST(JQParser, TermsAndPostfix) {
    // Postfixes wrap what stands before them, so the last one written is the outermost node: in
    // .a.b[0]? the optional encloses all three lookups. A plain key in brackets gives the same
    // tree as .a, whereas a quoted key after a dot stays a string node, with or without
    // interpolations.
    const ShapeCase cases[] = {
        {"", "identity"},
        {"  # nothing but a comment", "identity"},
        {".", "identity"},
        {"..", "recurseAll"},
        {".a.b[0]?", R"j(optional(index(index(index(identity, "a"), "b"), 0)))j"},
        {".a", R"j(index(identity, "a"))j"},
        {R"j(.["a"])j", R"j(index(identity, "a"))j"},
        {R"j(."a")j", R"j(index(identity, string("a")))j"},
        {R"j(.a."b\(1)")j", R"j(index(index(identity, "a"), string("b", \(1))))j"},
        {".[]", "iterate(identity)"},
        {".[]?", "optional(iterate(identity))"},
        {".a.[0]", R"j(index(index(identity, "a"), 0))j"},
        {".[1:2]", "slice(identity, 1, 2)"},
        {".[:2]", "slice(identity, none, 2)"},
        {".[1:]", "slice(identity, 1, none)"},
        {"$x", "$x"},
        {"1.50", "1.50"},
        {".5", "0.5"},
        {"true, false, null", "comma(comma(true, false), null)"},
        {R"j("plain")j", R"j("plain")j"},
        {R"j("a\(.b)c")j", R"j(string("a", \(index(identity, "b")), "c"))j"},
        {"@base64", "format(base64)"},
        {R"j(@base64 "x")j", R"j(string(@base64, "x"))j"},
        {R"j(@csv "\(.a)")j", R"j(string(@csv, \(index(identity, "a"))))j"},
        {"(1)", "1"},
        {"[]", "array()"},
        {"[1, 2]", "array(comma(1, 2))"},
        {"try .a", R"j(try(index(identity, "a"), none))j"},
        {"try .a catch .b", R"j(try(index(identity, "a"), index(identity, "b")))j"},
        {"length", "length"},
        {"map(.a)", R"j(map(index(identity, "a")))j"},
        {"range(1; 2)", "range(1; 2)"},
    };
    for (const ShapeCase& c : cases) EXPECT_EQ(tree(c.filter), c.tree) << c.filter;
}

TEST(JQParser, OperatorsAndPrecedence) {
    // Arithmetic leans left, and the grouping matters: 1 - 2 - 3 is (1 - 2) - 3 = -4, not 1 - (2 -
    // 3) = 2, and 1 + 2 * 3 % 4 is 1 + (6 % 4) = 3. Pipes, // and assignments lean right. Each //
    // or assignment takes the rest up to the next comma or pipe as its right side, which is why .a
    // // .b = .c assigns to .b alone.
    const ShapeCase cases[] = {
        {"1, 2 | 3, 4", "pipe(comma(1, 2), comma(3, 4))"},
        {"1 | 2 | 3", "pipe(1, pipe(2, 3))"},
        {".a // .b // .c", R"j(alternative(index(identity, "a"), alternative(index(identity, "b"), index(identity, "c"))))j"},
        {"1 - 2 - 3", "binary(-, binary(-, 1, 2), 3)"},
        {"1 + 2 * 3 % 4", "binary(+, 1, binary(%, binary(*, 2, 3), 4))"},
        {"1 / 2 + 3", "binary(+, binary(/, 1, 2), 3)"},
        {"-1", "negate(1)"},
        {"- -1", "negate(negate(1))"},
        {"-.a", R"j(negate(index(identity, "a")))j"},
        {".a or .b and .c", R"j(or(index(identity, "a"), and(index(identity, "b"), index(identity, "c"))))j"},
        {".a and .b or .c", R"j(or(and(index(identity, "a"), index(identity, "b")), index(identity, "c")))j"},
        {"(1 < 2) < 3", "binary(<, binary(<, 1, 2), 3)"},
        {"1 == 2 and 3 != 4", "and(binary(==, 1, 2), binary(!=, 3, 4))"},
        {"1 <= 2, 3 >= 4, 5 > 6", "comma(comma(binary(<=, 1, 2), binary(>=, 3, 4)), binary(>, 5, 6))"},
        {".a = .b // .c", R"j(assign(=, index(identity, "a"), alternative(index(identity, "b"), index(identity, "c"))))j"},
        {".a // .b = .c", R"j(alternative(index(identity, "a"), assign(=, index(identity, "b"), index(identity, "c"))))j"},
        {".a = .b = .c", R"j(assign(=, index(identity, "a"), assign(=, index(identity, "b"), index(identity, "c"))))j"},
        {".a |= . + 1", R"j(assign(|=, index(identity, "a"), binary(+, identity, 1)))j"},
        {".a += 1, .b -= 1", R"j(comma(assign(+=, index(identity, "a"), 1), assign(-=, index(identity, "b"), 1)))j"},
        {".a *= 2 | .b /= 2 | .c %= 2 | .d //= 0",
         R"j(pipe(assign(*=, index(identity, "a"), 2), pipe(assign(/=, index(identity, "b"), 2), )j"
         R"j(pipe(assign(%=, index(identity, "c"), 2), assign(//=, index(identity, "d"), 0)))))j"},
    };
    for (const ShapeCase& c : cases) EXPECT_EQ(tree(c.filter), c.tree) << c.filter;
}

TEST(JQParser, BindingsFoldsAndConditionals) {
    // The body of an as binding reaches over the pipes that follow, so $x is still bound in the
    // last stage of ". as $x | .a | .b". In an object pattern, {$a: [$b]} turns into two entries
    // for the key "a": one binds the whole value, the other takes it apart.
    const ShapeCase cases[] = {
        {".[] as $x | $x", "bind(iterate(identity), $x, $x)"},
        {". as $x | .a | .b", R"j(bind(identity, $x, pipe(index(identity, "a"), index(identity, "b"))))j"},
        {"(1 + 2) as $x | $x", "bind(binary(+, 1, 2), $x, $x)"},
        {". as [$a, $b] | $a", "bind(identity, [$a, $b], $a)"},
        {". as {a: $x, \"b\": [$y], $c, (.k): $d} | $x",
         R"j(bind(identity, {"a": $x, string("b"): [$y], "c": $c, index(identity, "k"): $d}, $x))j"},
        {". as {$a: [$b]} | $b", R"j(bind(identity, {"a": $a, "a": [$b]}, $b))j"},
        {"reduce .[] as $x (0; . + $x)", "reduce(iterate(identity), $x, 0, binary(+, identity, $x))"},
        {"foreach .[] as $x (0; . + $x)", "foreach(iterate(identity), $x, 0, binary(+, identity, $x), none)"},
        {"foreach .[] as $x (0; . + $x; [$x, .])",
         "foreach(iterate(identity), $x, 0, binary(+, identity, $x), array(comma($x, identity)))"},
        {"if . then 1 end", "if(identity then 1, else none)"},
        {"if . then 1 elif . then 2 else 3 end", "if(identity then 1, identity then 2, else 3)"},
        {"if . then 1 else 2 end | 3", "pipe(if(identity then 1, else 2), 3)"},
    };
    for (const ShapeCase& c : cases) EXPECT_EQ(tree(c.filter), c.tree) << c.filter;
}

TEST(JQParser, Objects) {
    // A key without a value is shorthand for looking that key up in the input, while {$x} takes
    // the value of the variable under its name. Words such as if and then are ordinary names in
    // key position. A value may be a whole pipe or binding and ends at the next comma or brace, so
    // {a: 1 | 2} has one entry.
    const ShapeCase cases[] = {
        {"{}", "object()"},
        {"{a: 1, b}", R"j(object("a": 1, "b": index(identity, "b")))j"},
        {"{a: 1 | 2}", R"j(object("a": pipe(1, 2)))j"},
        {"{a: 1, b: 2, c: 3}", R"j(object("a": 1, "b": 2, "c": 3))j"},
        {"{(.k): 1}", R"j(object(index(identity, "k"): 1))j"},
        {"{$x}", R"j(object("x": $x))j"},
        {"{$x: 1}", R"j(object("x": 1))j"},
        {R"j({"a b"})j", R"j(object("a b": index(identity, "a b")))j"},
        {R"j({"a\(1)": 2})j", R"j(object(string("a", \(1)): 2))j"},
        {R"j({@base64 "k": 1})j", R"j(object(string(@base64, "k"): 1))j"},
        {R"j({@anything "k"})j", R"j(object(string(@anything, "k"): index(identity, string(@anything, "k"))))j"},
        {"{if: 1, then}", R"j(object("if": 1, "then": index(identity, "then")))j"},
        {"{a: .b as $v | $v}", R"j(object("a": bind(index(identity, "b"), $v, $v)))j"},
    };
    for (const ShapeCase& c : cases) EXPECT_EQ(tree(c.filter), c.tree) << c.filter;
}

// Number literals keep what was written when it is JSON number text; the
// rest (leading zeros, a dot before the exponent) become their value, so a
// literal never prints as something that is not JSON.
TEST(JQParser, NumberLiteralsAreJSON) {
    // Two steps are involved. The lexer has already completed "1." to 1.0, which is valid JSON and
    // is kept as text, but it passes 1.e3 on unchanged, and that is what becomes the value 1000
    // here.
    const ShapeCase cases[] = {
        {"1.e3", "1000"}, {"012", "12"}, {"00.5", "0.5"}, {"1.", "1.0"}, {"2E+10", "2E+10"}, {"0", "0"},
    };
    for (const ShapeCase& c : cases) EXPECT_EQ(tree(c.filter), c.tree) << c.filter;
}

TEST(JQParser, Errors) {
    // For an unclosed bracket the message names where it was opened, while the position is where
    // the closing one was expected: ".[1" opens at 2 and fails at 4. Function errors point at the
    // name instead, and the note about the number of arguments appears only for a name that exists
    // with another count.
    expectErrors({
        {"1)", "Unmatched “)”", 2},
        {"1]", "Unmatched “]”", 2},
        {". }", "Unmatched “}”", 3},
        {"1 2", "Unexpected token, found 2", 3},
        {".a $x", "Unexpected token, found “$x”", 4},
        {"1 +", "Unexpected end of the filter", 4},
        {"then", "Unexpected “then”", 1},
        {"1 + end", "Unexpected “end”", 5},
        {"length()", "Unexpected “)”", 8},
        {"def f: 1; f", "Function definitions (def) aren't supported", 1},
        {"1 + def", "Function definitions (def) aren't supported", 5},
        {"label $out | 1", "label/break aren't supported", 1},
        {"import \"a\" as a; .", "Modules aren't supported", 1},
        {"include \"a\"; .", "Modules aren't supported", 1},
        {"a::b", "Modules aren't supported", 1},
        {"1 + 2 as $x | $x", "“as” must follow a simple term; add parentheses", 7},
        {"1, . as $x | $x", "“as” must follow a simple term; add parentheses", 6},
        {".[] as [$a, $b] ?// $c | $a", "Destructuring alternatives (?//) aren't supported", 17},
        {"1 < 2 < 3", "Comparisons can't be chained; add parentheses", 7},
        {"1 == 2 != 3", "Comparisons can't be chained; add parentheses", 8},
        {".a . b", "Expected a key after “.”", 6},
        {"1 .", "Expected a key after “.”", 4},
        {"[1", "Expected “]” to close the “[” at position 1, found the end of the filter", 3},
        {".[1", "Expected “]” to close the “[” at position 2, found the end of the filter", 4},
        {".a[1 2]", "Expected “]” to close the “[” at position 3, found 2", 6},
        {"(1", "Expected “)” to close the “(” at position 1, found the end of the filter", 3},
        {"@nope", "Unknown format @nope", 1},
        {"@nope \"x\"", "Unknown format @nope", 1},
        {"foo(1)", "foo/1 isn't a known function", 1},
        {"foo", "foo/0 isn't a known function", 1},
        {"1 + length(1)", "length/1 isn't a known function (wrong number of arguments)", 5},
        {"map", "map/0 isn't a known function (wrong number of arguments)", 1},
        {"{a: 1,}", "Expected an object key, found “}”", 7},
        {"{.a}", "Expected an object key, found “.a”", 2},
        {"{1: 2}", "Object keys must be strings; use \"1\"", 2},
        {"{@base64: 1}", "Expected a string after @base64 in an object key", 9},
        {"{(.k)}", "Expected “:” after the computed key", 6},
        {"{a b}", "Expected “,” or “}” in the object started at position 1, found “b”", 4},
        {"[{a: 1 2}]", "Expected “,” or “}” in the object started at position 2, found 2", 8},
        {"{(1: 2}", "Expected “)” to close the computed key, found “:”", 4},
        {". as {1: $x} | $x", "Expected a key in the object pattern, found 1", 7},
        {". as {.a: $x} | $x", "Expected a key in the object pattern, found “.a”", 7},
        {". as {} | 1", "Expected a key in the object pattern, found “}”", 7},
        {". as x | 1", "Expected $name, [ or { after “as”, found “x”", 6},
        {". as [] | 1", "Expected $name, [ or { after “as”, found “]”", 7},
        {". as [$a, 1] | 1", "Expected $name, [ or { after “as”, found 1", 11},
        {"reduce . as 1 (0; 1)", "Expected $name, [ or { after “as”, found 1", 13},
        {". as $x", "Expected “|” after the “as” binding, found the end of the filter", 8},
        {".[1:2", "Expected “]” to close the slice, found the end of the filter", 6},
        {".[:2", "Expected “]” to close the slice, found the end of the filter", 5},
        {"map(1; 2", "Expected “)” to close the arguments of map, found the end of the filter", 9},
        {"reduce .[] (0; 1)", "Expected “as” after the reduce source, found “(”", 12},
        {"foreach .[] as $x 0", "Expected “(” after the foreach variable, found 0", 19},
        {"reduce .[] as $x (0)", "Expected “;” after the reduce initial value, found “)”", 20},
        {"reduce .[] as $x (0; . + $x; .)", "Expected “)” to close reduce, found “;”", 28},
        {"foreach .[] as $x (0; 1; 2; 3)", "Expected “)” to close foreach, found “;”", 27},
        {"if .", "Expected “then” after the if condition, found the end of the filter", 5},
        {"if . then 1 elif . 2 end", "Expected “then” after the elif condition, found 2", 20},
        {"if . then 1", "Expected “end” to close if, found the end of the filter", 12},
        {". as {a} | .", "Expected “:” after the key in the object pattern, found “}”", 8},
        {". as {$a $b} | .", "Expected “}” to close the object pattern, found “$b”", 10},
        {". as [$a $b] | .", "Expected “]” to close the array pattern, found “$b”", 10},
    });
}

TEST(JQParser, NestingLimit) {
    // Each parenthesis costs one pipe level and the top-level pipe one more:
    // 63 fit in the limit of 64, and 64 are refused at the innermost term.
    EXPECT_EQ(tree(repeated("(", 63) + "1" + repeated(")", 63)), "1");
    // The 64 parentheses fill positions 1 to 64, so the refused term is the 1 at position 65.
    expectErrors({{repeated("(", 64) + "1" + repeated(")", 64), "Filter nested too deeply", 65}});

    // Interpolations count against the same limit: 63 strings each holding
    // the next are fine; at 64 the innermost body's parser starts at depth 64.
    EXPECT_TRUE(JQParser::parse(nestedInterpolations(63, "1")).has_value());
    // Three scalars open each string, so the innermost 1 stands at 3 * 64 + 1 = 193.
    expectErrors({{nestedInterpolations(64, "1"), "Filter nested too deeply", 3 * 64 + 1}});
    // A lexer that is itself 64 levels deep refuses the next interpolation at
    // the first scalar of its body.
    expectErrors({{nestedInterpolations(65, "1"), "Filter nested too deeply", 3 * 65 + 1}});
}

// Every recursive rule counts a level, so no filter under the length limit
// can recurse deeply, whatever it repeats.
TEST(JQParser, HostileRepetitionStopsAtTheNestingLimit) {
    // Each filter has to stay below 10,000 scalars, or the length check would answer first; the
    // longest, 1500 times ".a // " and a 1, has 9,001. Many of them never close what they open, so
    // the expected message also shows that the limit is met before the end of the text is reached.
    const std::string cases[] = {
        repeated("[", 4000),
        repeated("{a:", 3000),
        repeated("- ", 4000) + "1",
        repeated("try ", 2000) + "1",
        repeated("if ", 3000),
        repeated("reduce ", 1000),
        repeated(".a = ", 1500) + "1",
        repeated(".a // ", 1500) + "1",
        repeated("1 | ", 2000) + "1",
        ". as " + repeated("[", 4000),
        repeated("map(", 2000),
        repeated(".[", 4000),
        nestedInterpolations(1600, "1"),
    };
    for (const std::string& filter : cases) {
        const auto parsed = JQParser::parse(filter);
        ASSERT_FALSE(parsed.has_value()) << filter.substr(0, 20);
        // Only the message is compared, because the place where the limit is hit differs from
        // construct to construct. The filter is cut to 20 bytes to keep failure output readable.
        EXPECT_EQ(parsed.error().message, "Filter nested too deeply") << filter.substr(0, 20);
    }
    // Chains of operators that fold into loops are not nesting; their trees,
    // as deep as the length limit allows, are built and dropped.
    for (const std::string& chain : {repeated("1+", 4'999) + "1", repeated(".a", 5'000), repeated("1,", 4'999) + "1",
                                     "." + repeated("[]", 4'999), repeated("1 and ", 1'666) + "1"})
        EXPECT_TRUE(JQParser::parse(chain).has_value()) << chain.substr(0, 20);
}

TEST(JQParser, LengthLimit) {
    // Scalars count, not bytes: 10,000 emoji are within the limit (and then
    // refused by the lexer), 10,001 are not.
    const std::string emoji = "\xF0\x9F\x98\x80";
    // This is 40,000 bytes of text, so a limit on bytes would refuse it. An error about the first
    // character shows that the length check let the filter through to the lexer.
    expectErrors({{repeated(emoji, 10'000), "Unexpected character “" + emoji + "”", 1}});
    const auto tooLong = JQParser::parse(repeated(emoji, 10'001));
    ASSERT_FALSE(tooLong.has_value());
    // The message is spelled out here to pin its wording, and the error carries no position
    // because it concerns the filter as a whole.
    EXPECT_EQ(tooLong.error(), JQError("The filter is too long (over 10,000 characters)"));

    // The dot and 9,999 spaces make exactly 10,000 scalars, the longest filter accepted. White
    // space counts towards the limit although it yields no token, so one more space is refused.
    EXPECT_EQ(tree("." + std::string(9'999, ' ')), "identity");
    EXPECT_EQ(JQParser::parse("." + std::string(10'000, ' ')).error(), JQError(JQParser::tooLongMessage()));
}

TEST(JQNode, OperatorRawValues) {
    // A new operator has to be added to these tables by hand, since nothing here walks through the
    // enumerators.
    const std::pair<JQBinaryOp, std::string_view> binary[] = {
        {JQBinaryOp::add, "+"},        {JQBinaryOp::subtract, "-"},  {JQBinaryOp::multiply, "*"},
        {JQBinaryOp::divide, "/"},     {JQBinaryOp::modulo, "%"},    {JQBinaryOp::equal, "=="},
        {JQBinaryOp::notEqual, "!="},  {JQBinaryOp::less, "<"},      {JQBinaryOp::lessEqual, "<="},
        {JQBinaryOp::greater, ">"},    {JQBinaryOp::greaterEqual, ">="},
    };
    for (const auto& [op, text] : binary) {
        EXPECT_EQ(rawValue(op), text);
        EXPECT_EQ(jqBinaryOpFromRawValue(text), op);
        // This ties the test to the order of the enumerators: arithmetic first, then equal and the
        // other comparisons. With that order modulo gives false and equal gives true; an
        // arithmetic operator added after equal would break the rule.
        EXPECT_EQ(isComparison(op), op >= JQBinaryOp::equal) << text;
    }
    const std::pair<JQAssignOp, std::string_view> assign[] = {
        {JQAssignOp::set, "="},       {JQAssignOp::update, "|="},   {JQAssignOp::add, "+="},
        {JQAssignOp::subtract, "-="}, {JQAssignOp::multiply, "*="}, {JQAssignOp::divide, "/="},
        {JQAssignOp::modulo, "%="},   {JQAssignOp::alternative, "//="},
    };
    for (const auto& [op, text] : assign) {
        EXPECT_EQ(rawValue(op), text);
        EXPECT_EQ(jqAssignOpFromRawValue(text), op);
    }
    // The two sets of spellings do not overlap here: a single = is only an assignment and == only
    // a comparison, so each lookup gives nothing for the other's text.
    EXPECT_EQ(jqBinaryOpFromRawValue("="), std::nullopt);
    EXPECT_EQ(jqAssignOpFromRawValue("=="), std::nullopt);
    EXPECT_EQ(jqAssignOpFromRawValue(""), std::nullopt);
}
