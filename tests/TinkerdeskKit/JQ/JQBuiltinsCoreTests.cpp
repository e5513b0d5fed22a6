/*
 * Checks the core builtins by running small programs and comparing their printed outputs or error
 * texts, grouped by family. Many rows put an error behind a value that already settles the result,
 * which shows that evaluation stops early. The last test calls the C++ helpers directly, with a
 * context that holds the value of a failed call until it is taken out.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "JQTestSupport.h"
#include "TinkerdeskKit/JQ/JQBuiltins.h"
#include "TinkerdeskKit/JQ/JQContext.h"
#include "TinkerdeskKit/JQ/JQValueSupport.h"

namespace tinkerdesk::test {
namespace {

TEST(JQBuiltinsCore, TypesLengthsAndKeys) {
    // "héllo" has 5 characters but 6 UTF-8 bytes, because é takes two. The length of a number is
    // its absolute value. Repeated object keys collapse to one entry with the last value. keys
    // sorts by code, so "B" comes before "a", while keys_unsorted keeps the input order. values
    // drops null but keeps false.
    expectCases({
        {"length, utf8bytelength", "\"héllo\"", "5 ; 6"},
        {"length", "-2.5", "2.5"},
        {"length", "null", "0"},
        {"length", "false", "error: boolean (false) has no length"},
        {"length", R"({"a":1,"a":2})", "1"},
        {"keys", R"({"a":1,"a":2})", R"(["a"])"},
        {"to_entries", R"({"a":1,"a":2})", R"([{"key":"a","value":2}])"},
        {"keys", R"(["x","y"])", "[0,1]"},
        {"keys", "\"s\"", "error: string (\"s\") has no keys"},
        {"keys, keys_unsorted", R"({"b":1,"a":2,"B":3})", R"(["B","a","b"] ; ["b","a","B"])"},
        {"utf8bytelength", "[1]", "error: array ([1]) only strings have UTF-8 byte length"},
        {"[.[] | type]", R"([{},[],"",0,true,null])", R"(["object","array","string","number","boolean","null"])"},
        {"[.[] | values]", "[1,null,false]", "[1,false]"},
        {"[.[] | nulls], [.[] | booleans], [.[] | scalars], [.[] | iterables]", R"([1,null,true,[],{}])",
         "[null] ; [true] ; [1,null,true] ; [[],{}]"},
        {"[.[] | numbers, strings, arrays, objects]", R"([1,"a",[],{}])", R"([1,"a",[],{}])"},
        {"toarray", "1", "[1]"},
        {"toarray", "[1]", "[1]"},
        {"not", "0", "false"},
    });
}

TEST(JQBuiltinsCore, Has) {
    // A fractional index is cut to a whole one, so 1.5 asks for index 1 of two elements. Negative
    // indices don't count from the end here. A key of the wrong type for its container is an
    // error, not false; in takes the key as input and the container as argument.
    expectCases({
        {"has(0)", "[]", "false"},
        {"has(-1)", "[1]", "false"},
        {"has(1.5)", "[1,2]", "true"},
        {"has(\"a\")", "[1]", "error: Cannot check whether array has a string key"},
        {"has(\"a\")", R"({"a":null})", "true"},
        {"in({\"a\":1})", "\"a\"", "true"},
        {"in({\"a\":1})", "0", "error: Cannot check whether object has a number key"},
        {"[.[] | in([5,6])]", "[0,2]", "[true,false]"},
    });
}

TEST(JQBuiltinsCore, Entries) {
    // A null key falls through to the next spelling, so "k" supplies "x", but false is kept and
    // becomes the text "false". Likewise a false value wins over "v". With no key at all the name
    // is "null". A repeated key keeps its first position and takes the last value: é stays ahead
    // of b but ends as 2.
    expectCases({
        {"from_entries", R"([{"k":"a","v":1},{"name":"b","value":2}])", R"({"a":1,"b":2})"},
        {"from_entries", R"([{"key":false,"value":1}])", R"({"false":1})"},
        {"from_entries", R"([{"key":null,"k":"x"}])", R"({"x":null})"},
        {"from_entries", "[{}]", R"({"null":null})"},
        {"from_entries", "[[1]]", "error: Cannot index array with \"key\""},
        {"from_entries", R"([{"key":[1]}])", "error: Cannot use array ([1]) as object key"},
        {"from_entries", R"([{"key":"a","value":1},{"key":"a","value":2}])", R"({"a":2})"},
        {"from_entries", R"([{"key":"é","value":1},{"key":"b"},{"key":"é","value":2}])", R"({"é":2,"b":null})"},
        {"from_entries", R"([{"key":1,"value":false,"v":3}])", R"({"1":false})"},
        {"from_entries", R"({"x":{"key":"a","value":1}})", R"({"a":1})"},
        {"from_entries", "3", "error: Cannot iterate over number (3)"},
        {"with_entries(.value += 1)", R"({"a":1,"b":2})", R"({"a":2,"b":3})"},
        {"with_entries(select(.key != \"a\"))", R"({"a":1,"b":2})", R"({"b":2})"},
        {"to_entries", "[]", "error: array ([]) has no keys"},
    });
}

TEST(JQBuiltinsCore, MappingAndSelection) {
    // select emits its input once for each true output of the condition, hence [7,7]. map collects
    // every output in an array, even for an object, whereas map_values keeps the container's
    // shape, uses only the first output and drops an element that has none.
    expectCases({
        {"[.[] | select(. > 1)]", "[1,2,3]", "[2,3]"},
        {"[select(true, true)]", "7", "[7,7]"},
        {"map(.)", R"({"a":1,"a":2,"b":3})", "[2,3]"},
        {"map(., .)", "[1,2]", "[1,1,2,2]"},
        {"map(.)", "1", "error: Cannot iterate over number (1)"},
        {"map_values(. + 1)", R"({"a":1,"b":2})", R"({"a":2,"b":3})"},
        {"map_values(empty)", "[1,2]", "[]"},
        {"map_values(., 5)", "[1]", "[1]"},
    });
}

TEST(JQBuiltinsCore, SumsAndQuantifiers) {
    // null is neutral in a sum, so it can stand between strings, and summing nothing gives null.
    // On no elements any is false and all is true. any stops at the first true and all at the
    // first false, so the error after a deciding value is never raised; an error met before a
    // decision still surfaces.
    expectCases({
        {"add", "[1,2,3]", "6"},
        {"add", R"(["a","b"])", "\"ab\""},
        {"add", "[]", "null"},
        {"add", "null", "null"},
        {"add", R"([null,"a",null,"b"])", "\"ab\""},
        {"add", R"(["a",1])", "error: string (\"a\") and number (1) cannot be added"},
        {"add", R"([[1],[2],null,[3]])", "[1,2,3]"},
        {"add", R"({"a":1,"b":2})", "3"},
        {"add(.[])", "[1,2]", "3"},
        {"add(empty)", "null", "null"},
        {"any, all", "[]", "false ; true"},
        {"any, all", "[false, 1]", "true ; false"},
        {"any(. > 2), all(. > 0)", "[1,2,3]", "true ; true"},
        {"any(1, error(\"x\"); . == 1)", "null", "true"},
        {"all(false, error(\"x\"); .)", "null", "false"},
        {"any(error(\"x\"))", "[1]", "error: x"},
        {"isempty(empty), isempty(1, error(\"x\"))", "null", "true ; false"},
    });
}

TEST(JQBuiltinsCore, Ranges) {
    // The upper bound is exclusive, so range(2.5) includes 2. A zero step yields nothing instead
    // of looping forever. Near 1e17 neighbouring doubles are 16 apart, so a smaller step there
    // could not advance. The 0.8999999999999999 is ordinary binary rounding.
    expectCases({
        {"[range(5)]", "null", "[0,1,2,3,4]"},
        {"[range(0; 1; 0.3)]", "null", "[0,0.3,0.6,0.8999999999999999]"},
        {"[range(3; 0; -1)]", "null", "[3,2,1]"},
        {"[range(1; 3; 0)]", "null", "[]"},
        {"[range(-1)]", "null", "[]"},
        {"range(\"a\")", "null", "error: string (\"a\") Range bounds must be numeric"},
        {"[range(1e17; 1e17 + 16; 16)]", "null", "[1e+17]"},
        {"[range(2.5)]", "null", "[0,1,2]"},
    });
}

TEST(JQBuiltinsCore, TakingOutputs) {
    // limit must stop without asking for one output more, or the error in third place would be
    // raised after 1 and 2. Several counts each restart the source: limit(1,2; 10,20) gives 10,
    // then 10 and 20. nth cuts 1.9 to 1 and yields nothing past the end. Without a generator,
    // first and last read the input, so an empty array gives null, while first(empty) gives no
    // output.
    expectCases({
        {"[limit(3; range(10))]", "null", "[0,1,2]"},
        {"[limit(0; 1,2)], [limit(-1; 1,2)]", "null", "[] ; []"},
        {"limit(\"x\"; 1)", "null", "error: string (\"x\") limit must be a number"},
        {"[limit(1,2; 10,20)]", "null", "[10,10,20]"},
        {"[limit(2; 1, 2, error(\"x\"))]", "null", "[1,2]"},
        {"nth(1; 10,20,30)", "null", "20"},
        {"nth(5; 1,2)", "null", ""},
        {"nth(-1; 1)", "null", "error: Out of bounds negative array index"},
        {"nth(1.9; 10,20,30)", "null", "20"},
        {"nth(\"a\"; 1)", "null", "error: string (\"a\") nth index must be a number"},
        {"nth(1)", "[4,5]", "5"},
        {"first(empty), last(empty)", "null", ""},
        {"first", "[]", "null"},
        {"first, last", "[1,2,3]", "1 ; 3"},
        {"first, last", "null", "null ; null"},
        {"first", "{}", "error: Cannot index object with number"},
        {"first(range(10;20)), last(range(10;20))", "null", "10 ; 19"},
        {"first(1, error(\"x\"))", "null", "1"},
    });
}

TEST(JQBuiltinsCore, Loops) {
    // until doubles 1 up to 128, the first value above 100. while goes depth first through each
    // output of the update: 0 leads to 1, then 2, whose successors 3 and 12 both fail the
    // condition, as do 11 and 10. A condition or update without outputs ends that path quietly.
    expectCases({
        {"[.[] | until(. > 100; . * 2)]", "[1]", "[128]"},
        {"[while(. < 20; . * 3)]", "1", "[1,3,9]"},
        {"[while(. < 3; . + 1, . + 10)]", "0", "[0,1,2]"},
        {"until(empty; .)", "1", ""},
        {"[while(true; empty)]", "1", "[1]"},
    });
}

TEST(JQBuiltinsCore, MembershipErrorsAndIdentities) {
    // Numbers compare by value, so 2.0 matches 2. The two-argument IN is true as soon as one
    // source output is among the candidates. catch receives the thrown value itself, which may be
    // an object or array and not just a message. env yields an empty object, and debug passes its
    // input through unchanged.
    expectCases({
        {"IN(1, 2)", "2", "true"},
        {"IN(2.0)", "2", "true"},
        {"IN(.[]; 2, 3)", "[1,3]", "true"},
        {"IN(.[]; 5)", "[1,3]", "false"},
        {"IN(1, error(\"x\"))", "1", "true"},
        {"error(empty)", "null", ""},
        {"error(\"boom\")", "null", "error: boom"},
        {"try error({\"a\":1}) catch .", "null", R"({"a":1})"},
        {"try error catch .", "[1]", "[1]"},
        {"debug, debug(\"x\")", "5", "5 ; 5"},
        {"env", "null", "{}"},
    });
}

TEST(JQBuiltinsCore, SharedChecks) {
    JQContext context(testLimits(), nullptr);
    // Takes the thrown value out of the shared context, so each failing call must be wrapped at
    // once, before the next one uses the context.
    const auto message = [&](JQStatus status) {
        EXPECT_TRUE(status.isThrown());
        return JQ::thrownMessage(context.takeThrown());
    };
    JSONValue::ElementSpan elements;
    EXPECT_EQ(message(JQ::expectArray(*JSONTool::parse(R"({"a":1})"), "sorted", context, elements)),
              R"(object ({"a":1}) cannot be sorted, as it is not an array)");
    std::vector<JSONValue> values;
    EXPECT_EQ(message(JQ::iterateValues(JSONValue::string("abc"), context, values)),
              R"(Cannot iterate over string ("abc"))");
    double number;
    EXPECT_EQ(message(JQ::expectNumber(JSONValue::string("1"), "must be a number", context, number)),
              R"(string ("1") must be a number)");
    std::string_view text;
    EXPECT_EQ(message(JQ::expectString(JSONValue::number("1"), "is no string", context, text)),
              "number (1) is no string");
    JSONValue out;
    EXPECT_EQ(message(JQ::applyMath(JSONValue::string("a"), "floor", std::floor, context, out)),
              R"(string ("a") number required for floor)");
    EXPECT_TRUE(JQ::applyMath(JSONValue::number("2.5"), "floor", std::floor, context, out).isOK());
    EXPECT_EQ(joined({out}), "2");
    // The square root of -1 is not a number, and it comes back as null with an OK status, not as
    // an error.
    EXPECT_TRUE(JQ::applyMath(JSONValue::number("-1"), "sqrt", std::sqrt, context, out).isOK());
    EXPECT_TRUE(out.isNull());
    // Descriptions shorten long values: ten of the 16 letters remain, and the ellipsis replaces
    // the rest along with the closing quote.
    EXPECT_EQ(valueDescription(JSONValue::string("abcdefghijklmnop")), "string (\"abcdefghij…)");

    EXPECT_TRUE(JQ::typeMatches("scalars", JSONValue::null()));
    EXPECT_FALSE(JQ::typeMatches("values", JSONValue::null()));
    EXPECT_TRUE(JQ::typeMatches("iterables", JSONValue::array()));
    // An unknown type name matches nothing and isn't an error.
    EXPECT_FALSE(JQ::typeMatches("things", JSONValue::array()));

    using Pieces = std::vector<std::string_view>;
    // Adjacent and trailing separators produce empty pieces, but an empty text gives no pieces at
    // all. An empty separator splits into visible characters, so "e" with its combining accent
    // stays whole.
    EXPECT_EQ(JQ::splitString("a,b,,c,", ","), (Pieces{"a", "b", "", "c", ""}));
    EXPECT_EQ(JQ::splitString("", ","), Pieces{});
    EXPECT_EQ(JQ::splitString("ab", ""), (Pieces{"a", "b"}));
    EXPECT_EQ(JQ::splitString("e\u0301x", ""), (Pieces{"e\u0301", "x"}));
    EXPECT_EQ(JQ::splitString("a::b", "::"), (Pieces{"a", "b"}));
}

}  // namespace
}  // namespace tinkerdesk::test
