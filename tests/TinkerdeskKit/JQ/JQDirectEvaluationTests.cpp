// Expressions with one output made of `.`, literals, variables, indexing and
// the operators are evaluated as values where `.[] |= f`, map, select and the
// right side of a pipe apply them to many inputs. first(f) is the same filter
// evaluated as a generator, so each row must come out the same both ways.

#include <gtest/gtest.h>

#include <string>

#include "JQTestSupport.h"
#include "TinkerdeskKit/JQ/JQEvaluator.h"
#include "TinkerdeskKit/JQ/JQParser.h"

namespace tinkerdesk::test {
namespace {

struct DirectCase {
    std::string_view f;
    std::string_view input;  // an array; f is applied to each element
    std::string_view mapped;  // map(f) on input
};

const DirectCase directCases[] = {
    {". + 1", "[1,2.5,-3,null]", "[2,3.5,-2,1]"},
    {". + 1", "[99999999,-100000000,1e17,123456789012345]", "[100000000,-99999999,1e+17,123456789012346]"},
    {"1 + .", "[0.5,-0]", "[1.5,1]"},
    {". - 1", "[0,1e2,1.5]", "[-1,99,0.5]"},
    {". * 2", "[3,\"ab\",0.25]", R"([6,"abab",0.5])"},
    {". / 4", "[2,8]", "[0.5,2]"},
    {". % 3", "[5,-5,5.9]", "[2,-2,2]"},
    {".a", R"([{"a":1},{"a":2,"a":3},{},null])", "[1,3,null,null]"},
    {".a.b", R"([{"a":{"b":"x"}},{"a":null}])", R"(["x",null])"},
    {".[1]", "[[1,2],[3],null]", "[2,null,null]"},
    {".[-1] + .[0]", "[[1,2],[5]]", "[3,10]"},
    {".age > 30", R"([{"age":31},{"age":30},{}])", "[true,false,false]"},
    {". == 1", "[1,1.0,\"1\"]", "[true,true,false]"},
    {".a and .b", R"([{"a":1,"b":null},{"a":true,"b":0},{"a":false}])", "[false,true,false]"},
    {".a or .b", R"([{"a":null,"b":null},{"a":null,"b":2},{"a":1}])", "[false,true,true]"},
    {"$__loc__.line + .", "[1]", "[2]"},
    {". + [1]", "[[0],[]]", "[[0,1],[1]]"},
    {". + {b:2}", R"([{"a":1}])", R"([{"a":1,"b":2}])"},
    // Errors: the first one met, with the right operand read before the left.
    {".a + .b", "[5]", R"(error: Cannot index number with "b")"},
    {".a + 1", R"([{"a":"x"}])", R"(error: string ("x") and number (1) cannot be added)"},
    {"1 + .", "[[]]", "error: number (1) and array ([]) cannot be added"},
    {". / 0", "[1]", "error: number (1) and number (0) cannot be divided because the divisor is zero"},
    {".[0]", R"([{"a":1}])", "error: Cannot index object with number"},
};

std::string firstForm(std::string_view f) { return "first(" + std::string(f) + ")"; }

TEST(JQDirectEvaluation, MapUpdateSelectAndPipeAgreeWithTheGeneratorForm) {
    for (const DirectCase& c : directCases) {
        const std::string f(c.f);
        const std::string input(c.input);
        EXPECT_EQ(jq("map(" + f + ")", input), c.mapped) << f << " on " << input;
        EXPECT_EQ(jq("map(" + firstForm(f) + ")", input), c.mapped) << f << " on " << input;
        EXPECT_EQ(jq(".[] |= " + f, input), jq(".[] |= " + firstForm(f), input)) << f << " on " << input;
        // The update of a value the run owns (after a pipe) changes it in place.
        EXPECT_EQ(jq(". | .[] |= " + f, input), jq(".[] |= " + firstForm(f), input)) << f << " on " << input;
        EXPECT_EQ(jq("[.[] | " + f + "]", input), c.mapped) << f << " on " << input;
        EXPECT_EQ(jq("map(select(" + f + "))", input), jq("map(select(" + firstForm(f) + "))", input))
            << f << " on " << input;
    }
}

TEST(JQDirectEvaluation, VariablesAreReadFromTheirScope) {
    expectCases({
        {"2 as $k | map(. * $k)", "[1,2]", "[2,4]"},
        {". as $all | map(. + ($all | length))", "[1,2]", "[3,4]"},
        {"map($ENV)", "[1]", "[{}]"},
        {"map($missing)", "[1]", "error: $missing is not defined"},
        {"[.[] | $missing]", "[]", "[]"},
    });
}

TEST(JQDirectEvaluation, OnlyOneOutputShapesAreDirect) {
    const auto direct = [](std::string_view program) {
        JQParser parser(program);
        return JQ::isDirect(*parser.parseProgram());
    };
    for (const char* yes : {".", "1", "$x", ".a", ".a.b[0]", ". + 1", ".a > 30 and .b", "(.a + 1) * 2"})
        EXPECT_TRUE(direct(yes)) << yes;
    for (const char* no : {".[]", "1, 2", "select(.)", "[.]", ".a?", "length", ".a | .b", "if . then 1 else 2 end"})
        EXPECT_FALSE(direct(no)) << no;
}

}  // namespace
}  // namespace tinkerdesk::test
