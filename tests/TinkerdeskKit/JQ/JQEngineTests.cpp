/*
 * Checks complete runs, from compiling a filter to printing its results. JQ::evaluate works on a
 * compiled program, and JQ::run comes in two forms: one takes input text, returns formatted text
 * and throws JQError, the other takes a parsed value and returns an outcome holding either results
 * or an error. The remaining tests cover the output options and how runs end, by result cap,
 * depth, cancellation or deadline.
 */
#include <gtest/gtest.h>

#include <thread>

#include "JQTestSupport.h"
#include "TinkerdeskKit/JQ/JQValueSupport.h"
#include "TinkerdeskKit/Support/CancellationToken.h"

namespace tinkerdesk::test {
namespace {

// The two presets differ in the second number alone, the cap on results.
TEST(JQEngine, LimitConstants) {
    EXPECT_EQ(JQLimits::live, (JQLimits{2.0, 10'000, 2'000'000, 20'000'000}));
    EXPECT_EQ(JQLimits::pipeline, (JQLimits{2.0, 100'000, 2'000'000, 20'000'000}));
    EXPECT_EQ(JQ::unsupported.size(), 9u);
    EXPECT_EQ(JQ::unsupported.front(), "def (function definitions)");
    EXPECT_EQ(JQ::unsupported.back(), "?// alternatives");
}

// Reaching the cap is not an error: the first 10,000 values are kept and truncated is set. Exactly
// 10,000 results leave it unset, so the flag means that at least one more value was produced.
TEST(JQEngine, ResultCap) {
    const JQProgram program = JQ::compile("range(.)");
    const JQResult empty = JQ::evaluate(JQ::compile("empty"), JSONValue::null(), JQLimits::live);
    EXPECT_TRUE(empty.values.empty());
    EXPECT_FALSE(empty.truncated);
    const JQResult all = JQ::evaluate(program, JSONValue::number(std::int64_t{10'000}), JQLimits::live);
    EXPECT_EQ(all.values.size(), 10'000u);
    EXPECT_FALSE(all.truncated);
    const JQResult cut = JQ::evaluate(program, JSONValue::number(std::int64_t{10'001}), JQLimits::live);
    EXPECT_EQ(cut.values.size(), 10'000u);
    EXPECT_TRUE(cut.truncated);
    // The cap stops the run inside protected expressions too.
    const JQResult protectedCut = JQ::evaluate(JQ::compile("try range(.) catch 0, (range(.) // 1)"),
                                               JSONValue::number(std::int64_t{20'000}), JQLimits::live);
    // The try body alone would emit 20,000 values, so the cap is reached while it is still
    // running.
    EXPECT_EQ(protectedCut.values.size(), 10'000u);
    EXPECT_TRUE(protectedCut.truncated);
}

TEST(JQEngine, ResultDepth) {
    // 999 arrays around the number 1 make a depth of 1,000.
    const std::string deep = "reduce range(999) as $i (1; [.])";
    const std::string message = "error: A result is nested more than 1,000 levels deep";
    // The depth limit applies to results, not to values in between: here 1,001 levels are built,
    // but only a length is returned.
    EXPECT_EQ(jq(deep + " | [.] | .[0] | length"), "1");
    EXPECT_EQ(jq(deep + " | [.]"), message);
    // One result that is too deep fails the whole run, even though 1 and 2 came before it.
    EXPECT_EQ(jq("1, 2, (" + deep + " | [.])"), message);
    JQLimits limits = testLimits();
    limits.maxResults = 1;
    // With room for a single result, the deep one is still reported as an error and not treated as
    // a cut-off list.
    EXPECT_EQ(jq("(" + deep + " | [.]), 1", "null", limits), message);
    const JQResult kept = JQ::evaluate(JQ::compile(deep), JSONValue::null(), JQLimits::live);
    ASSERT_EQ(kept.values.size(), 1u);
    EXPECT_EQ(jqDepth(kept.values[0]), 1000);
}

// Results are separated by line breaks with none after the last, and join removes the separators
// as well.
TEST(JQEngine, Formatting) {
    const std::vector<JSONValue> ab = {JSONValue::string("a"), JSONValue::string("b")};
    JQOutputOptions raw;
    raw.raw = true;
    EXPECT_EQ(JQ::format(ab, raw), "a\nb");
    raw.join = true;
    EXPECT_EQ(JQ::format(ab, raw), "ab");
    EXPECT_EQ(JQ::format(ab, JQOutputOptions{}), "\"a\"\n\"b\"");
    EXPECT_EQ(JQ::format({}, JQOutputOptions{}), "");

    const JSONValue nested = *JSONTool::parse(R"({"b":[3,{"d":1,"c":2}],"a":1})");
    JQOutputOptions sorted;
    sorted.sortKeys = true;
    sorted.compact = true;
    // Sorting reaches objects inside arrays, while the array itself keeps its order: 3 stays in
    // front of the object.
    EXPECT_EQ(JQ::format({nested}, sorted), R"({"a":1,"b":[3,{"c":2,"d":1}]})");
    JQOutputOptions pretty;
    EXPECT_EQ(JQ::format({*JSONTool::parse(R"({"a":[1]})")}, pretty), "{\n  \"a\": [\n    1\n  ]\n}");
    pretty.indent = JSONIndent::tab;
    EXPECT_EQ(JQ::format({*JSONTool::parse(R"([1])")}, pretty), "[\n\t1\n]");
}

TEST(JQEngine, OutputFlags) {
    struct Row {
        std::string_view flags;
        JQOutputOptions expected;
    };
    // The expected options are listed as raw, compact, indent, sortKeys and join. Short letters
    // may be bundled, as in -rc, and -j turns on raw as well as join.
    const Row rows[] = {
        {"", JQOutputOptions{}},
        {"  \t ", JQOutputOptions{}},
        {"-rc --tab", JQOutputOptions{true, true, JSONIndent::tab, false, false}},
        {"-j", JQOutputOptions{true, false, JSONIndent::twoSpaces, false, true}},
        {"-S --raw-output", JQOutputOptions{true, false, JSONIndent::twoSpaces, true, false}},
        {"--compact-output --sort-keys --join-output", JQOutputOptions{true, true, JSONIndent::twoSpaces, true, true}},
    };
    for (const Row& row : rows) EXPECT_EQ(JQOutputOptions::parse(row.flags), row.expected) << row.flags;

    // In a bundle only the letter that is not known is named: -rx complains about -x, not about r.
    const std::pair<std::string_view, std::string_view> failures[] = {
        {"-n", "Unknown jq option -n"},
        {"-rx", "Unknown jq option -x"},
        {"--indent", "Unknown jq option --indent"},
        {"-", "Unknown jq option -"},
        {"raw", "Unknown jq option raw"},
    };
    for (const auto& [flags, message] : failures) {
        try {
            JQOutputOptions::parse(flags);
            // Reached only if parse accepts the flags. ADD_FAILURE records this and lets the
            // remaining rows run.
            ADD_FAILURE() << flags;
        } catch (const JQError& error) {
            EXPECT_EQ(error.message, message);
            EXPECT_FALSE(error.position.has_value());
        }
    }
}

TEST(JQEngine, TextEntry) {
    JQOutputOptions compact;
    compact.compact = true;
    EXPECT_EQ(JQ::run(".a[]", R"({"a":[1,"x"]})", compact, JQLimits::pipeline), "1\n\"x\"");
    compact.raw = true;
    EXPECT_EQ(JQ::run(".a[]", R"({"a":[1,"x"]})", compact, JQLimits::pipeline), "1\nx");

    // Turns the thrown error into text, so that each failure can be compared in one line.
    const auto failure = [](std::string_view program, std::string_view input) -> std::string {
        try {
            JQ::run(program, input, JQOutputOptions{}, JQLimits::pipeline);
            return "no error";
        } catch (const JQError& error) {
            return error.description();
        }
    };
    // The expected line and message are taken from the parser's own error, so this test checks how
    // they are put together and not the parser's wording.
    const JSONParseError parseError = JSONTool::parse("[1, 2").error();
    EXPECT_EQ(parseError.line, 1);
    EXPECT_EQ(failure(".", "[1, 2"), "Line 1, column " + std::to_string(parseError.column) + ": " + parseError.message);
    // One byte over 20,000,000. The input is nothing but spaces, so getting this message and not a
    // parse error shows that the size is checked first.
    EXPECT_EQ(failure(".", std::string(20'000'001, ' ')),
              "Input is 20 MB — the limit for live conversion is 20 MB.");
    EXPECT_EQ(failure(".[", "1"), JQ::compileAndEvaluate(".[", JSONValue::null(), JQLimits::pipeline).error().description());
    EXPECT_EQ(failure("error(\"x\")", "1"), "x");
}

// This form does not throw for a bad filter or a failing run: both come back in the outcome, and a
// syntax error also has a position.
TEST(JQEngine, WorkerThreadRuns) {
    const JQRunOutcome ok = JQ::run("[.[] * 2]", *JSONTool::parse("[1,2]"), JQLimits::live);
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ(joined(ok->values), "[2,4]");
    const JQRunOutcome syntax = JQ::run("1 +", JSONValue::null(), JQLimits::live);
    ASSERT_FALSE(syntax.has_value());
    EXPECT_TRUE(syntax.error().position.has_value());
    const JQRunOutcome runtime = JQ::run("{} | .[0]", JSONValue::null(), JQLimits::live);
    ASSERT_FALSE(runtime.has_value());
    EXPECT_EQ(runtime.error(), JQError("Cannot index object with number"));

    // Deep values built at run time compare and print on the worker's stack.
    const JQRunOutcome deep = JQ::run("reduce range(9000) as $i (0; [.]) | [. == ., . < .] | .[0]",
                                      JSONValue::null(), JQLimits::live);
    ASSERT_TRUE(deep.has_value()) << deep.error().message;
    // 9,000 levels are within the 10,000 a run may build, and since only a boolean is returned,
    // the limit of 1,000 on results does not matter.
    EXPECT_EQ(joined(deep->values), "true");
}

TEST(JQEngine, CancellingFromAnotherThread) {
    CancellationToken token;
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        token.cancel();
    });
    JQLimits limits = JQLimits::live;
    // The limit is far above the 50 ms delay, so that the cancellation and not the deadline ends
    // the run.
    limits.timeLimit = 30;
    const JQRunOutcome outcome = JQ::run("last(range(1e12))", JSONValue::null(), limits, &token);
    // Joining has to come before the assertions. A failed ASSERT returns from the test, and
    // destroying a thread that is still joinable terminates the program.
    canceller.join();
    ASSERT_FALSE(outcome.has_value());
    EXPECT_EQ(outcome.error().message, "Cancelled");
}

TEST(JQEngine, RunsStopAtTheirDeadline) {
    JQLimits limits = JQLimits::live;
    limits.timeLimit = 0.05;
    // Some of these loop forever or for a very long time, others spend their time inside a single
    // operation, so the deadline must be noticed there too. The last one looks for 1,000 zeros and
    // a 1 among 100,000 zeros: compared element by element, nearly every start matches 1,000 times
    // before it fails.
    for (const std::string_view program : {"last(range(1e12))", "reduce range(1e12) as $i (0; . + 1)",
                                           "until(false; .)", "[.[]?] | until(false; . + [1] | .[-1:])",
                                           "first(range(1e12) | select(. < 0))",
                                           "[range(200000)] | . - . | length",
                                           "[range(100000) | 0] | .[[range(1000) | 0] + [1]] | length"}) {
        const JQRunOutcome outcome = JQ::run(program, JSONValue::null(), limits);
        ASSERT_FALSE(outcome.has_value()) << program;
        EXPECT_EQ(outcome.error().message, "The filter took longer than 0.05 s and was stopped") << program;
    }
}

}  // namespace
}  // namespace tinkerdesk::test
