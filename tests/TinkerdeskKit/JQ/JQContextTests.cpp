/*
 * Checks the limits and signals that a run carries in its JQContext: cancellation, time, collected
 * values, value size and nesting depth. Most tests run whole filters through jq with one limit
 * lowered and compare the text, while others build a context directly to read its messages, its
 * thrown value or its nesting check. Limit errors end the run even inside a try, unlike values
 * thrown by error.
 */
#include <gtest/gtest.h>

#include "JQTestSupport.h"
#include "TinkerdeskKit/JQ/JQContext.h"
#include "TinkerdeskKit/JQ/JQEvaluator.h"
#include "TinkerdeskKit/Support/CancellationToken.h"

namespace tinkerdesk::test {
namespace {

// The token is cancelled before the run starts, yet a short filter still finishes, because the
// token is looked at only once in 256 steps. range(300) is long enough to reach such a check, and
// try cannot hold back the result.
TEST(JQContext, CancellationIsNoticedEvery256Steps) {
    CancellationToken token;
    token.cancel();
    // Four nodes per element of a three-element input: well under 256 steps.
    EXPECT_EQ(jq("[.[] | . + 1]", "[1,2,3]", testLimits(), &token), "[2,3,4]");
    EXPECT_EQ(jq("[range(300)] | length", "null", testLimits(), &token), "error: Cancelled");
    EXPECT_EQ(jq("try ([range(300)] | length) catch 0", "null", testLimits(), &token), "error: Cancelled");
}

// The clock is read at intervals too, so even a limit of zero or below lets a short filter finish.
TEST(JQContext, TimeLimit) {
    JQLimits limits = testLimits();
    limits.timeLimit = 0;
    EXPECT_EQ(jq("1 + 1", "null", limits), "2");
    EXPECT_EQ(jq("[range(300)] | length", "null", limits), "error: The filter took longer than 0 s and was stopped");
    limits.timeLimit = -3;
    // The input is 39 arrays inside one another, and .. gives one value for each, which is still
    // too few steps to notice the negative limit.
    EXPECT_EQ(jq("[..] | length", "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]", limits), "39");

    JQContext halfSecond(JQLimits{0.5, 10, 10, 10}, nullptr);
    EXPECT_EQ(halfSecond.timeLimitMessage(), "The filter took longer than 0.5 s and was stopped");
    JQContext twoSeconds(JQLimits::live, nullptr);
    EXPECT_EQ(twoSeconds.timeLimitMessage(), "The filter took longer than 2 s and was stopped");
}

// A collection may hold exactly the cap: three values pass with a cap of 3, and the fourth ends
// the run.
TEST(JQContext, CollectionCap) {
    JQLimits limits = testLimits();
    limits.maxCollected = 3;
    EXPECT_EQ(jq("[.[]]", "[1,2,3]", limits), "[1,2,3]");
    EXPECT_EQ(jq("[.[]]", "[1,2,3,4]", limits), "error: Too many values (over 3)");
    limits.maxCollected = 2'000'000;
    EXPECT_EQ(JQ::tooManyValuesMessage(2'000'000), "Too many values (over 2,000,000)");
    EXPECT_EQ(JQ::tooManyPathsMessage(2'000'000), "Too many paths (over 2,000,000)");
}

// firstOutput reports success or failure in its status and puts the value in out, so an absent
// value with a good status means that the filter had no output.
TEST(JQContext, FirstOutput) {
    const auto first = [](std::string_view program) -> std::string {
        JQContext context(testLimits(), nullptr);
        const JQProgram compiled = JQ::compile(program);
        std::optional<JSONValue> out;
        const JQStatus status = JQ::firstOutput(*compiled.root, JSONValue::null(), nullptr, context, out);
        // The status does not carry the thrown value. It has to be read from the context that was
        // used for the run.
        if (!status.isOK()) return "error: " + JQ::thrownMessage(context.thrownValue);
        return out ? joined({*out}) : "none";
    };
    EXPECT_EQ(first("empty"), "none");
    // The run stops after the first value, so the error behind the comma is never raised.
    EXPECT_EQ(first("1, error(0)"), "1");
    EXPECT_EQ(first("error(\"x\"), 1"), "error: x");
}

// A thrown string is the message itself, and other values are shown as JSON with a note. The long
// row keeps 60 characters of JSON before the ellipsis: a bracket, a quote and 58 of the 100
// letters.
TEST(JQContext, ThrownMessages) {
    expectCases({
        {"error", "{\"a\":1}", "error: {\"a\":1} (not a string)"},
        {"error(\"boom\")", "null", "error: boom"},
        {"error(null)", "null", "error: null (not a string)"},
        {"(try (1, 2)) | error(.)", "null", "error: 1 (not a string)"},
        // A large value is quoted as an excerpt of its JSON text.
        {"error", "[\"" + std::string(100, 'x') + "\"]", "error: [\"" + std::string(58, 'x') + "\u2026 (not a string)"},
    });
}

TEST(JQContext, ValuesMadeOfSharedPartsAreCapped) {
    // Each step doubles the value without copying anything: the sizes
    // counted with every reference soon pass any limit.
    expectCases({
        {"reduce range(60) as $i (0; [., .])", "null", "error: A value grew too large"},
        {"reduce range(60) as $i (0; {a: ., b: .})", "null", "error: A value grew too large"},
        {"try (reduce range(60) as $i (0; [., .])) catch 0", "null", "error: A value grew too large"},
        {"reduce range(10) as $i (0; [., .]) | length", "null", "2"},
    });
    JQLimits limits = testLimits();
    limits.maxCollected = 100;  // values of up to 1,000 nodes
    // An array of 90 numbers counts as 91 nodes, so a pair of them is 2 * 91 + 1 = 183. Three
    // pairs in an array make 550, but six make 1,099, over the 1,000 allowed.
    EXPECT_EQ(jq("[range(90)] | [., .] | length", "null", limits), "2");
    EXPECT_EQ(jq("[range(90)] | [[., .], [., .], [., .]] | length", "null", limits), "3");
    EXPECT_EQ(jq("[range(90)] | [[[., .], [., .], [., .], [., .], [., .], [., .]]] | length", "null", limits),
              "error: A value grew too large");
    // Seven pairs come to 1,282 nodes, yet collecting them works as long as only the length is
    // printed. Printing the array itself is refused.
    EXPECT_EQ(jq("[range(90)] as $a | [range(7) | [$a, $a]] | length", "null", limits), "7");
    EXPECT_EQ(jq("[range(90)] as $a | [range(7) | [$a, $a]]", "null", limits), "error: The results are too large to print");
    // An input larger than the cap may still be passed through and wrapped.
    std::string big = "[0";
    for (int i = 0; i < 2000; ++i) big += ",0";
    big += "]";
    EXPECT_EQ(jq(".", big, limits).size(), big.size());
    EXPECT_EQ(jq("[.] | .[0] | length", big, limits), "2001");
}

// Each wrapped() adds one downstream level and unwrapped() removes one. A stop answers to its
// number only at level zero, and an ok status is not changed by wrapping.
TEST(JQContext, StatusSignals) {
    const JQStatus stop = JQStatus::stop(7);
    EXPECT_TRUE(stop.isStop(7));
    EXPECT_FALSE(stop.isStop(8));
    EXPECT_FALSE(stop.wrapped().isStop(7));
    EXPECT_TRUE(stop.wrapped().isDownstream());
    EXPECT_EQ(stop.wrapped().wrapped().unwrapped().downstreamDepth(), 1u);
    EXPECT_TRUE(stop.wrapped().unwrapped().isStop(7));
    EXPECT_TRUE(JQStatus::ok().wrapped().isOK());
    EXPECT_FALSE(JQStatus::thrown().wrapped().isThrown());
}

// The innermost value counts as a level, so 9,999 arrays around null are exactly 10,000 deep and
// pass, and one more fails.
TEST(JQContext, ValuesNestedAtRunTimeAreCapped) {
    const std::string message = "error: A value is nested more than 10,000 levels deep";
    expectCases({
        {"reduce range(9999) as $i (null; [.]) | length", "null", "1"},
        {"reduce range(10000) as $i (null; [.]) | length", "null", message},
        {"reduce range(1000000) as $i (null; [.])", "null", message},
        {"reduce range(1000000) as $i (null; {a: .})", "null", message},
        {"try (reduce range(20000) as $i (null; [.])) catch 0", "null", message},
        {"reduce range(20000) as $i (null; .a = .)", "null", message},
        {"reduce range(20000) as $i (0; . as $x | [0] | .[0] |= $x)", "null", message},
        {"reduce range(20000) as $i (0; [.] | map(.))", "null", message},
        {"last(foreach range(20000) as $i (0; [.]))", "null", message},
    });
    // A caller's value may be deeper than anything a run may build: reading
    // it works, and letting it go does not recurse.
    {
        JSONValue deep = JSONValue::number(std::int64_t{1});
        for (int i = 0; i < 1'000'000; ++i) deep = JSONValue::array({deep});
        const JQResult result = JQ::evaluate(JQ::compile("length, (.[0] | length)"), deep, testLimits());
        EXPECT_EQ(joined(result.values), "1 ; 1");
    }
    JQContext context(testLimits(), nullptr);
    JSONValue value = JSONValue::number(std::int64_t{1});
    // The number is level 1 and the loop adds jqMaxBuiltDepth - 1 arrays, which puts the value
    // exactly at the limit.
    for (int i = 1; i < jqMaxBuiltDepth; ++i) value = JSONValue::array({value});
    EXPECT_NO_THROW(context.checkNesting(value));
    // The second argument stands for levels around the value, so 1 is enough to go over.
    EXPECT_THROW(context.checkNesting(value, 1), JQAbort);
    // Once measured, a deep value is not walked again.
    EXPECT_THROW(context.checkNesting(JSONValue::array({value})), JQAbort);
}

}  // namespace
}  // namespace tinkerdesk::test
