/*
 * Checks the JSONPath parser by feeding it expression strings and comparing the outcome with query
 * trees built by hand, or with an exact error message and position. Small builder functions stack
 * selectors into segments, segments into queries and filter expressions into queries, so an
 * expected tree reads much like the expression it stands for. Tests of valid input go through one
 * helper that reports a parse failure and hands back the tree, while tests of errors and limits
 * call the parser directly and look at the result. The last test covers the mapping between
 * comparison operators and their spellings. The tests share no mutable state, so their order
 * doesn't matter.
 */
#include "TinkerdeskKit/JSON/JSONPathParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/TinkerdeskKit/JSONTestSupport.h"

using namespace tinkerdesk;
using namespace tinkerdesk::test;

namespace {

// The leading flag tells the two segment kinds apart: false for a plain step such as .a or [0],
// true for a recursive one written with two dots.
PathSegment child(std::vector<PathSelector> selectors) { return PathSegment{false, std::move(selectors)}; }
PathSegment descendant(std::vector<PathSelector> selectors) { return PathSegment{true, std::move(selectors)}; }
// Here the flag records where the query starts: true for '$', false for '@'. Two queries with
// equal segments but different starts must not compare equal, as filters can hold both kinds.
JSONPathQuery root(std::vector<PathSegment> segments) { return JSONPathQuery{true, std::move(segments)}; }
JSONPathQuery current(std::vector<PathSegment> segments) { return JSONPathQuery{false, std::move(segments)}; }
// Builds the tree for @.name, the operand used throughout the filter cases.
JSONPathQuery currentMember(const std::string& name) { return current({child({PathSelector::name(name)})}); }
// Wraps a filter expression as the only selector of a single child segment, which is the tree for
// $[?expression].
JSONPathQuery filterQuery(FilterExpr expression) { return root({child({PathSelector::filter(std::move(expression))})}); }

// Uses EXPECT rather than ASSERT because a fatal assertion returns without a value and so can't be
// used in a function that returns one. After a failure the caller gets an empty query and carries
// on, with the test already marked as failed.
JSONPathQuery parsed(const std::string& expression) {
    auto result = JSONPathParser::parse(expression);
    // The error is read only when there is no value; on success the message falls back to an empty
    // string.
    EXPECT_TRUE(result.has_value()) << expression << ": " << (result ? "" : result.error().description());
    return result ? *result : JSONPathQuery{};
}

}  // namespace

TEST(JSONPathParser, SegmentsAndSelectors) {
    // Dotted digits are a name, so $.0 gives name "0", while bracketed digits are an index, and
    // leading zeros are dropped there: [007] gives 7. Slice parts that are left out stay nullopt
    // instead of being filled with defaults, so [:] and [::] give the same tree. The lowest 64-bit
    // value is accepted as an index; one below it appears among the errors.
    const std::pair<const char*, JSONPathQuery> cases[] = {
        {"$", root({})},
        {"  $\t\n", root({})},
        {"$.a", root({child({PathSelector::name("a")})})},
        {"$.0", root({child({PathSelector::name("0")})})},
        {"$.a-b", root({child({PathSelector::name("a-b")})})},
        {"$.a$b", root({child({PathSelector::name("a$b")})})},
        {"$._x.\xC3\xA9t\xC3\xA9", root({child({PathSelector::name("_x")}), child({PathSelector::name("\xC3\xA9t\xC3\xA9")})})},
        {"$.*", root({child({PathSelector::wildcard()})})},
        {"$[*]", root({child({PathSelector::wildcard()})})},
        {"$..*", root({descendant({PathSelector::wildcard()})})},
        {"$..a", root({descendant({PathSelector::name("a")})})},
        {"$..[0,'a']", root({descendant({PathSelector::index(0), PathSelector::name("a")})})},
        {"$[ 'b' , \"a\" ]", root({child({PathSelector::name("b"), PathSelector::name("a")})})},
        {"$[007]", root({child({PathSelector::index(7)})})},
        {"$[-1]", root({child({PathSelector::index(-1)})})},
        {"$[-9223372036854775808]", root({child({PathSelector::index(INT64_MIN)})})},
        {"$[:]", root({child({PathSelector::slice(std::nullopt, std::nullopt, std::nullopt)})})},
        {"$[::]", root({child({PathSelector::slice(std::nullopt, std::nullopt, std::nullopt)})})},
        {"$[::-1]", root({child({PathSelector::slice(std::nullopt, std::nullopt, -1)})})},
        {"$[1:4]", root({child({PathSelector::slice(1, 4, std::nullopt)})})},
        {"$[-2:]", root({child({PathSelector::slice(-2, std::nullopt, std::nullopt)})})},
        {"$[ 1 : 4 : 2 ]", root({child({PathSelector::slice(1, 4, 2)})})},
        {"$ .a\t[0]", root({child({PathSelector::name("a")}), child({PathSelector::index(0)})})},
    };
    for (const auto& [expression, expected] : cases) EXPECT_EQ(parsed(expression), expected) << expression;
}

TEST(JSONPathParser, EquivalentSpellings) {
    // The '$' may be left out when the text starts with '.' or '['. Parentheses leave no node in
    // the tree, and && binds tighter than ||, so a || b && c equals a || (b && c). Newlines are
    // allowed inside a filter, though a newline between segments is an error.
    const std::pair<const char*, const char*> cases[] = {
        {".a", "$.a"},
        {"['a']", "$['a']"},
        {"$['a']", "$.a"},
        {"$[?@.a]", "$[?(@.a)]"},
        {"$[?@.a]", "$[? @.a ]"},
        {"$[?@.a]", "$[?\n(\t@.a\r)\n]"},
        {"$[?@.a==1]", "$[?@.a == 1]"},
        {"$[?@.a || @.b && @.c]", "$[?@.a || (@.b && @.c)]"},
    };
    // Two failed parses would both yield the empty query and compare equal, so this check relies
    // on the helper's own expectation to catch a pair that doesn't parse.
    for (const auto& [a, b] : cases) EXPECT_EQ(parsed(a), parsed(b)) << a << " vs " << b;
}

TEST(JSONPathParser, QuotedNames) {
    // Doubled backslashes reach the parser as single ones, so it does the unescaping, not the
    // compiler. The pair D83D DE00 joins to 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600, stored as
    // four UTF-8 bytes. Names are std::string because one holds a zero byte, which would end a C
    // string. A raw tab inside quotes is kept as it is.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"$['a\\u00e9']", "a\xC3\xA9"},
        {"$['a\\u00E9']", "a\xC3\xA9"},
        {"$['\\uD83D\\uDE00']", "\xF0\x9F\x98\x80"},
        {"$['\\b\\f\\n\\r\\t\\/\\\\']", "\b\f\n\r\t/\\"},
        {"$['it\\'s']", "it's"},
        {"$[\"it's\"]", "it's"},
        {"$['say \"hi\"']", "say \"hi\""},
        {"$[\"say \\\"hi\\\"\"]", "say \"hi\""},
        {"$['tab\there']", "tab\there"},
        {"$['\\u0000']", std::string(1, '\0')},
        {"$['']", ""},
    };
    for (const auto& [expression, name] : cases) {
        EXPECT_EQ(parsed(expression), root({child({PathSelector::name(name)})})) << expression;
    }
}

TEST(JSONPathParser, Filters) {
    // Takes the number as source text, so the expected value is built from the same spelling as in
    // the expression, exponent included.
    const auto number = [](const char* text) { return FilterOperand::literal(JSONValue::number(text)); };
    const auto at = [](const char* name) { return FilterOperand::query(currentMember(name)); };
    // A query standing alone becomes an existence test, and a literal may sit on either side of an
    // operator. A chain of && is one flat list: three operands give a single allOf with three
    // entries, not nested pairs. When || and && mix, the allOf becomes an entry of the anyOf.
    // Negation applies to an existence test directly, or to a comparison in parentheses.
    const std::pair<const char*, JSONPathQuery> cases[] = {
        {"$[?@.a]", filterQuery(FilterExpr::exists(currentMember("a")))},
        {"$[?@]", filterQuery(FilterExpr::exists(current({})))},
        {"$[?$..x]", filterQuery(FilterExpr::exists(root({descendant({PathSelector::name("x")})})))},
        {"$[?@.a == 1e3]", filterQuery(FilterExpr::compare(at("a"), CompareOp::eq, number("1e3")))},
        {"$[?-0.5E+2 < @.a]", filterQuery(FilterExpr::compare(number("-0.5E+2"), CompareOp::lt, at("a")))},
        {"$[?@.a != 'x']",
         filterQuery(FilterExpr::compare(at("a"), CompareOp::ne, FilterOperand::literal(JSONValue::string("x"))))},
        {"$[?@.a >= true]",
         filterQuery(FilterExpr::compare(at("a"), CompareOp::ge, FilterOperand::literal(JSONValue::boolean(true))))},
        {"$[?@.a <= false]",
         filterQuery(FilterExpr::compare(at("a"), CompareOp::le, FilterOperand::literal(JSONValue::boolean(false))))},
        {"$[?@.a > null]",
         filterQuery(FilterExpr::compare(at("a"), CompareOp::gt, FilterOperand::literal(JSONValue::null())))},
        {"$[?@.a == $.b]",
         filterQuery(FilterExpr::compare(at("a"), CompareOp::eq,
                                         FilterOperand::query(root({child({PathSelector::name("b")})}))))},
        {"$[?!@.a]", filterQuery(FilterExpr::negation(FilterExpr::exists(currentMember("a"))))},
        {"$[?!(@.a == 1)]", filterQuery(FilterExpr::negation(FilterExpr::compare(at("a"), CompareOp::eq, number("1"))))},
        {"$[?@.a || @.b && @.c]",
         filterQuery(FilterExpr::anyOf({FilterExpr::exists(currentMember("a")),
                                        FilterExpr::allOf({FilterExpr::exists(currentMember("b")),
                                                           FilterExpr::exists(currentMember("c"))})}))},
        {"$[?@.a && @.b && @.c]",
         filterQuery(FilterExpr::allOf({FilterExpr::exists(currentMember("a")), FilterExpr::exists(currentMember("b")),
                                        FilterExpr::exists(currentMember("c"))}))},
        {"$[?@[?@.x]]",
         filterQuery(FilterExpr::exists(current({child({PathSelector::filter(FilterExpr::exists(currentMember("x")))})})))},
    };
    for (const auto& [expression, expected] : cases) EXPECT_EQ(parsed(expression), expected) << expression;
}

// Messages and positions are both compared exactly, so rewording a message or moving where an
// error is reported breaks these cases.
TEST(JSONPathParser, Errors) {
    struct Case {
        std::string expression;
        std::string message;
        // Counts from 1 in code points, not bytes. In $['é'] x the stray x is at 8, where a byte
        // count would give 9. An emoji also counts as one, so UTF-16 units would be wrong too.
        // Input that ends too early is often reported one past the last character, so the empty
        // expression gives 1.
        std::int64_t position;
    };
    const std::string badName = "Invalid member name; use ['\u2026'] for special characters";
    // Applies to a whole filter and to a single side of &&. The position is that of the literal
    // itself: 11 for null in $[?@.a && null].
    const std::string literalAlone = "A literal must be compared with something (e.g. @.price < 10)";
    const std::vector<Case> cases = {
        {"", "Empty expression", 1},
        {" \n\t", "Empty expression", 4},
        {"@.a", "A JSONPath expression starts with '$'", 1},
        {"a", "A JSONPath expression starts with '$'", 1},
        {"$x", "Unexpected 'x'", 2},
        {"$.a]", "Unexpected ']'", 4},
        {"$.a\n.b", "Unexpected '.'", 5},
        {"$.a\n[0]", "Unexpected '['", 5},
        {"$['\xC3\xA9'] x", "Unexpected 'x'", 8},
        {"$['\xF0\x9F\x98\x80']\xC3\xA9", "Unexpected '\xC3\xA9'", 7},
        {"$.", "Expected a member name after '.'", 3},
        {"$..", "Expected a member name after '.'", 4},
        {"$.-a", badName, 3},
        {"$.[0]", badName, 3},
        {"$..'a'", badName, 4},
        {"$[]", "Empty brackets", 3},
        {"$[ ]", "Empty brackets", 4},
        {"$[1,]", "Trailing ',' in brackets", 5},
        {"$[", "Unclosed '['", 2},
        {"$[1", "Unclosed '['", 2},
        {"$.a[1,", "Unclosed '['", 4},
        {"$['a'", "Unclosed '['", 2},
        {"$[?@.a", "Unclosed '['", 2},
        {"$[1 2]", "Expected ',' or ']'", 5},
        {"$[?@.a = 1]", "Expected ',' or ']'", 8},
        {"$[#]", "Unexpected '#' in brackets", 3},
        {"$[-]", "Expected digits after '-'", 4},
        {"$[1:-]", "Expected digits after '-'", 6},
        {"$[-", "Expected digits after '-'", 4},
        {"$[99999999999999999999]", "Index out of range", 3},
        {"$[-9223372036854775809]", "Index out of range", 3},
        {"$[1:99999999999999999999]", "Index out of range", 5},
        {"$['a", "Unterminated string", 3},
        {"$['a\\", "Unterminated string", 3},
        {"$[\"a'", "Unterminated string", 3},
        {"$['\\q']", "Invalid escape '\\q'", 4},
        {"$['x\\u12']", "Invalid \\u escape", 9},
        {"$['\\u12", "Invalid \\u escape", 8},
        {"$['\\uD800']", "Invalid code point", 10},
        {"$['\\uDC00']", "Invalid code point", 10},
        {"$['\\uD800\\n']", "Invalid code point", 10},
        {"$['\\uD800\\u0041']", "Invalid surrogate pair", 16},
        {"$['\\uD800\\uD800']", "Invalid surrogate pair", 16},
        {"$['\\uD800\\uZZZZ']", "Invalid \\u escape", 12},
        {"$[?", "Incomplete filter expression", 4},
        {"$[?@.a && ", "Incomplete filter expression", 11},
        {"$[?!", "Incomplete filter expression", 5},
        {"$[?1]", literalAlone, 4},
        {"$[?'a' && @.b]", literalAlone, 4},
        {"$[?@.a && null]", literalAlone, 11},
        {"$[?(@.a == 1]", "Expected ')'", 13},
        {"$[?(@.a", "Expected ')'", 4},
        {"$[?@.a ==", "Expected a value or @-query", 10},
        {"$[?@.a == ", "Expected a value or @-query", 11},
        {"$[?@.a == 01]", "Invalid number '01'", 11},
        {"$[?@.a == 1.]", "Invalid number '1.'", 11},
        {"$[?@.a == -]", "Invalid number '-'", 11},
        {"$[?@.a == 1e]", "Invalid number '1e'", 11},
        {"$[?@.a == 1.2.3]", "Invalid number '1.2.3'", 11},
        {"$[?@.a == trueish]", "Unexpected 't' in filter", 11},
        {"$[?@.a == null-x]", "Unexpected 'n' in filter", 11},
        {"$[?== 1]", "Missing left-hand side of comparison", 4},
        {"$[?@.a == <]", "Missing left-hand side of comparison", 11},
        {"$[?#]", "Unexpected '#' in filter", 4},
        {"$[?@.a && ]", "Unexpected ']' in filter", 11},
        {"$[?!=1]", "Unexpected '!' in filter", 4},
        {"$[?@.a == (1)]", "Unexpected '(' in filter", 11},
    };
    for (const Case& c : cases) {
        const auto result = JSONPathParser::parse(c.expression);
        // Fatal on purpose, since the next line reads the error, which exists only when parsing
        // failed. It also ends the test, so later rows are not run.
        ASSERT_FALSE(result.has_value()) << c.expression;
        // The extra parentheses keep the comma inside the braces from being taken as a separator
        // of macro arguments.
        EXPECT_EQ(result.error(), (JSONPathError{c.message, c.position})) << c.expression;
    }
}

TEST(JSONPathParser, FilterNestingIsBoundedAt64Levels) {
    struct Case {
        std::string expression;
        bool parses;
    };
    // An operand directly inside the filter is at level 1, and each '(' or '!' adds one. So 63 of
    // them put the operand at level 64, which still parses, and 64 put it at level 65, which
    // doesn't.
    const std::vector<Case> cases = {
        {"$[?" + repeated("(", 63) + "@.a" + repeated(")", 63) + "]", true},
        {"$[?" + repeated("(", 64) + "@.a" + repeated(")", 64) + "]", false},
        {"$[?" + repeated("!", 63) + "@.a]", true},
        {"$[?" + repeated("!", 64) + "@.a]", false},
        // Each filter inside a query operand is one level deeper.
        {"$" + repeated("[?@", 64) + repeated("]", 64), true},
        {"$" + repeated("[?@", 65) + repeated("]", 65), false},
    };
    for (const Case& c : cases) {
        const auto result = JSONPathParser::parse(c.expression);
        EXPECT_EQ(result.has_value(), c.parses) << c.expression;
        if (!result) {
            EXPECT_EQ(result.error().message, "Filter nested too deeply");
        }
    }
    const auto tooDeep = JSONPathParser::parse("$[?" + repeated("(", 64) + "@.a" + repeated(")", 64) + "]");
    ASSERT_FALSE(tooDeep.has_value());
    // The first '(' is at position 4, so 64 of them fill 4 to 67 and the '@' is at 68. The error
    // is thus raised on entering the operand, not at a parenthesis.
    EXPECT_EQ(tooDeep.error().position, 4 + 64);  // the innermost operand
}

TEST(JSONPathParser, DeepUnnestedInputDoesNotRecurse) {
    // Long flat inputs are loops, not recursion.
    EXPECT_TRUE(JSONPathParser::parse(repeated(".a", 20000)).has_value());
    // The 20,001 operands all sit at the same level, so a long chain must not count towards the
    // limit of 64.
    EXPECT_TRUE(JSONPathParser::parse("$[?" + repeated("@.a && ", 20000) + "@.b]").has_value());
    // Deep brackets end in the nesting limit, not in a crash.
    EXPECT_FALSE(JSONPathParser::parse(repeated("$[?(", 5000)).has_value());
}

TEST(JSONPathParser, ErrorDescription) {
    EXPECT_EQ((JSONPathError{"Unclosed '['", 2}).description(), "Unclosed '[' (at position 2)");
}

TEST(CompareOp, RawValuesRoundTrip) {
    const std::pair<CompareOp, const char*> cases[] = {
        {CompareOp::eq, "=="}, {CompareOp::ne, "!="}, {CompareOp::lt, "<"},
        {CompareOp::le, "<="}, {CompareOp::gt, ">"},  {CompareOp::ge, ">="},
    };
    // Checking both directions makes sure that no two operators share a spelling.
    for (const auto& [op, raw] : cases) {
        EXPECT_EQ(CompareOps::rawValue(op), raw);
        EXPECT_EQ(CompareOps::fromRawValue(raw), op);
    }
    // The whole string must match: a prefix, an extra character, swapped characters or a leading
    // space gives nullopt, with no trimming.
    for (const char* other : {"=", "!", "=<", "===", "", " =="}) EXPECT_EQ(CompareOps::fromRawValue(other), std::nullopt);
}
