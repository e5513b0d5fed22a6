/*
 * Runs short lists of text transforms through PipelineRunner and checks what is recorded about
 * them. Each step reads the text made by the one before it, the first reads the input, and a
 * failure, an oversized input or a cancellation ends the run early. PipelineRunner::run keeps each
 * step's output, while runForResult releases texts as soon as they have been read. In both, the
 * run's output() is the text a caller would show or print.
 */
#include "TinkerdeskKit/Transforms/PipelineRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TinkerdeskKit/JSON/ToolLimits.h"

namespace tinkerdesk {
namespace {

using T = TransformID;
// A fixed moment handed to the runner, so that no test reads the clock for it.
const std::chrono::system_clock::time_point epoch{};

// The first argument is whatever the transform needs: the prefix for prefixLines, the script's
// name for script.
PipelineStep step(TransformID transform, std::string argument = {}, std::string argument2 = {}) {
    return PipelineStep(UUID(), transform, std::move(argument), std::move(argument2));
}

// The defaults give a run with the live size limit and no way to cancel. The script runner is
// empty, so a script step fails here; the test that needs working scripts calls PipelineRunner
// directly.
PipelineRun run(const std::vector<PipelineStep>& steps, std::string_view input,
                std::int64_t limit = ToolLimits::liveInputBytes, const std::function<bool()>& isCancelled = {}) {
    return PipelineRunner::run(steps, input, epoch, limit, ScriptStepRunner{}, isCancelled);
}

TEST(PipelineRunner, NoStepsGiveTheInputWithoutAskingToCancel) {
    int asked = 0;
    // The comma expression counts the question and then answers no.
    const PipelineRun result = run({}, "abc", 10, [&] { return ++asked, false; });
    EXPECT_TRUE(result.steps.empty());
    EXPECT_EQ(result.output(), "abc");
    EXPECT_FALSE(result.failedStep);
    EXPECT_FALSE(result.cancelled);
    EXPECT_TRUE(result.isComplete());
    EXPECT_EQ(asked, 0);
}

// The texts are abc, ABC, its Base64 QUJD, and then the same with the prefix.
TEST(PipelineRunner, StepsRunInOrderAndKeepEveryOutput) {
    const PipelineRun result = run({step(T::upper), step(T::base64Encode), step(T::prefixLines, "> ")}, "abc");
    ASSERT_EQ(result.steps.size(), 3u);
    EXPECT_EQ(result.steps[0].output, "ABC");
    EXPECT_EQ(result.steps[1].output, "QUJD");
    EXPECT_EQ(result.steps[2].output, "> QUJD");
    for (const StepOutcome& outcome : result.steps) {
        EXPECT_FALSE(outcome.error);
        // Zero is allowed, because a step may finish within one tick of the clock.
        EXPECT_GE(outcome.milliseconds, 0.0);
    }
    EXPECT_EQ(result.output(), "> QUJD");
    EXPECT_TRUE(result.isComplete());
}

// The failing step has an outcome of its own, so there is one more outcome than the zero-based
// failedStep, and the steps after it have none. The run's output() is then the last text that was
// made, or the input when the first step fails.
TEST(PipelineRunner, FailureEndsTheRunAtItsStep) {
    int later = 0;
    const struct {
        std::vector<PipelineStep> steps;
        std::size_t outcomes;
        std::int64_t failedStep;
        std::string_view output;
    } cases[] = {
        {{step(T::jsonPretty), step(T::upper)}, 1, 0, "not json"},
        {{step(T::upper), step(T::jsonPretty), step(T::lower)}, 2, 1, "NOT JSON"},
        {{step(T::upper), step(T::script, "Shout")}, 2, 1, "NOT JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps.size());
        const PipelineRun result = run(c.steps, "not json", ToolLimits::liveInputBytes, [&] { return ++later, false; });
        ASSERT_EQ(result.steps.size(), c.outcomes);
        EXPECT_EQ(result.failedStep, c.failedStep);
        EXPECT_EQ(result.output(), c.output);
        // The last outcome is the failed one, since nothing runs after it. Its own output stays
        // empty, which is why output() can't simply be read from it.
        const StepOutcome& failed = result.steps.back();
        EXPECT_EQ(failed.output, "");
        ASSERT_TRUE(failed.error);
        EXPECT_FALSE(result.cancelled);
        EXPECT_FALSE(result.isComplete());
    }
    const PipelineRun script = run({step(T::script, "Shout")}, "x");
    ASSERT_EQ(script.steps.size(), 1u);
    EXPECT_EQ(script.steps[0].error, "User scripts aren't available here");
}

// The command line's run keeps only what the next step reads: every text
// before the last one made is let go, the input included, and a run that
// fails keeps no copy of it; the outcomes, errors and times stay.
TEST(PipelineRunner, ARunForTheResultKeepsOnlyTheLastText) {
    // With no steps the input is itself the result and is returned. When the first step fails
    // there is no text at all, so output() is empty, where run() would give the input back. When a
    // later step fails, the text before it is still the last one made and is kept: ABCDEF in the
    // third row.
    const struct {
        std::vector<PipelineStep> steps;
        std::int64_t limit;
        std::vector<std::string_view> outputs;  // one an outcome
        std::optional<std::int64_t> failedStep;
        std::string_view output;
    } cases[] = {
        {{}, 100, {}, std::nullopt, "abcdef"},
        {{step(T::upper), step(T::base64Encode), step(T::prefixLines, "> ")}, 100, {"", "", "> QUJDREVG"}, std::nullopt,
         "> QUJDREVG"},
        {{step(T::upper), step(T::jsonPretty), step(T::lower)}, 100, {"ABCDEF", ""}, 1, "ABCDEF"},
        {{step(T::jsonPretty)}, 100, {""}, 0, ""},
        // Over the limit before the first step: refused, and not copied.
        {{step(T::upper)}, 3, {""}, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps.size());
        PipelineRun result = PipelineRunner::runForResult(c.steps, "abcdef", epoch, c.limit);
        ASSERT_EQ(result.steps.size(), c.outputs.size());
        for (std::size_t i = 0; i < c.outputs.size(); ++i) {
            EXPECT_EQ(result.steps[i].output, c.outputs[i]) << i;
            if (c.outputs[i].empty()) {
                // An empty string can still hold its old buffer, so the capacity is compared with
                // that of a new string.
                EXPECT_EQ(result.steps[i].output.capacity(), std::string().capacity()) << i;
            }
        }
        EXPECT_EQ(result.failedStep, c.failedStep);
        if (c.failedStep) {
            EXPECT_TRUE(result.steps.back().error);
        }
        EXPECT_EQ(result.output(), c.output);
    }
    // A thousand steps hold two texts at a time: all but the last are empty.
    const std::vector<PipelineStep> thousand(1000, step(T::upper));
    // Long enough not to fit in the space a string keeps inside itself, so a buffer that was not
    // released would show in its capacity.
    const std::string input(10'000, 'a');
    PipelineRun long_ = PipelineRunner::runForResult(thousand, input, epoch, ToolLimits::liveInputBytes);
    ASSERT_EQ(long_.steps.size(), 1000u);
    std::size_t kept = 0;
    // Adds one for each outcome that still owns a buffer; only the last of the thousand may.
    for (const StepOutcome& outcome : long_.steps) kept += outcome.output.capacity() > std::string().capacity();
    EXPECT_EQ(kept, 1u);
    EXPECT_EQ(long_.output(), std::string(10'000, 'A'));
    // The screens' run keeps every step's output.
    EXPECT_EQ(run({step(T::upper), step(T::lower)}, "aB").steps[0].output, "AB");
}

TEST(PipelineRunner, EveryStepInputIsMeasuredAgainstTheLimit) {
    // "abcdef" is 6 bytes; Base64 makes it 8, which the limit of 6 refuses.
    const struct {
        // The limit applies to what a step reads, not to what it writes. Base64 turns 6 bytes into
        // 8, which passes when it is the last step but makes a following step fail with index 1.
        // Each é takes two bytes, so three of them are exactly 6 and one more letter is too much.
        std::vector<PipelineStep> steps;
        std::string_view input;
        std::int64_t limit;
        std::size_t outcomes;
        std::optional<std::int64_t> failedStep;
        std::string_view output;
    } cases[] = {
        {{step(T::upper)}, "abcdef", 6, 1, std::nullopt, "ABCDEF"},          // exactly the limit
        {{step(T::upper)}, "abcdefg", 6, 1, 0, "abcdefg"},                   // one byte more
        {{step(T::base64Encode)}, "abcdef", 6, 1, std::nullopt, "YWJjZGVm"},  // growth as the last step
        {{step(T::base64Encode), step(T::upper)}, "abcdef", 6, 2, 1, "YWJjZGVm"},
        // Sizes are UTF-8 bytes, not characters.
        {{step(T::upper)}, "\u00e9\u00e9\u00e9", 6, 1, std::nullopt, "\u00c9\u00c9\u00c9"},
        {{step(T::upper)}, "\u00e9\u00e9\u00e9x", 6, 1, 0, "\u00e9\u00e9\u00e9x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.input) + " / " + std::to_string(c.steps.size()));
        const PipelineRun result = run(c.steps, c.input, c.limit);
        ASSERT_EQ(result.steps.size(), c.outcomes);
        EXPECT_EQ(result.failedStep, c.failedStep);
        EXPECT_EQ(result.output(), c.output);
        if (c.failedStep) {
            const StepOutcome& refused = result.steps.back();
            // A refused step never starts, so its time is exactly zero and not merely small.
            EXPECT_EQ(refused.milliseconds, 0.0);
            EXPECT_EQ(refused.output, "");
            // Six or seven bytes round to 0.0 MB, so both numbers read alike in this test; the
            // next one uses sizes that tell them apart.
            EXPECT_EQ(refused.error, "Input is 0.0 MB \u2014 the limit for live conversion is 0.0 MB.");
        }
    }
}

// A megabyte is 1,000,000 bytes. An exact whole number has no decimals, as the limit of 2 shows;
// 2.5 and 2.000001 get one, and 12.345678 is written as 12.
TEST(PipelineRunner, SizeMessageWritesMegabytes) {
    const struct {
        std::size_t bytes;
        std::string_view message;
    } cases[] = {
        {2'500'000, "Input is 2.5 MB \u2014 the limit for live conversion is 2 MB."},
        {12'345'678, "Input is 12 MB \u2014 the limit for live conversion is 2 MB."},
        {2'000'001, "Input is 2.0 MB \u2014 the limit for live conversion is 2 MB."},  // not whole: one decimal
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        const PipelineRun result = run({step(T::upper)}, std::string(c.bytes, 'a'));
        ASSERT_EQ(result.steps.size(), 1u);
        EXPECT_EQ(result.steps[0].error, c.message);
        EXPECT_EQ(result.steps[0].milliseconds, 0.0);
        EXPECT_EQ(result.failedStep, 0);
        // The refused input comes back whole, not cut to the limit.
        EXPECT_EQ(result.output().size(), c.bytes);
    }
}

// A cancelled run holds only the steps that finished, and its output() is the text of the last of
// them, or the input when none ran. The step about to start gets no outcome, and failedStep stays
// empty, so callers must look at cancelled to tell this from a complete run.
TEST(PipelineRunner, CancellationStopsBetweenStepsAndIsNoFailure) {
    const std::vector<PipelineStep> steps = {step(T::upper), step(T::base64Encode), step(T::lower)};
    const struct {
        int answersNoFor;  // how many times isCancelled says no before it says yes
        std::size_t outcomes;
        std::string_view output;
    } cases[] = {
        {0, 0, "abc"},
        {1, 1, "ABC"},
        {2, 2, "QUJD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answersNoFor);
        int asked = 0;
        // The count goes up after the comparison: with answersNoFor at 1, the first call compares
        // 0 and says no, the second compares 1 and says yes.
        const PipelineRun result = run(steps, "abc", ToolLimits::liveInputBytes, [&] { return asked++ >= c.answersNoFor; });
        EXPECT_EQ(result.steps.size(), c.outcomes);
        EXPECT_EQ(result.output(), c.output);
        EXPECT_FALSE(result.failedStep);
        EXPECT_TRUE(result.cancelled);
        EXPECT_FALSE(result.isComplete());
        // The yes is the last question; the runner doesn't ask again once it has stopped.
        EXPECT_EQ(asked, c.answersNoFor + 1);
    }
    // Asked before every step, never after the last.
    int asked = 0;
    const PipelineRun done = run(steps, "abc", ToolLimits::liveInputBytes, [&] { return ++asked, false; });
    // One question for each of the three steps.
    EXPECT_EQ(asked, 3);
    EXPECT_FALSE(done.cancelled);
    EXPECT_EQ(done.output(), "qujd");
}

TEST(PipelineRunner, ScriptRunnerReachesEveryScriptStep) {
    std::vector<std::string> names;
    // The name arrives as a view, so it is copied into a string that outlives the call. Returning
    // input plus name makes the order visible: x becomes x1, then x12.
    const ScriptStepRunner script = [&](std::string_view name, std::string_view input)
        -> Expected<std::string, std::string> {
        names.emplace_back(name);
        return std::string(input) + std::string(name);
    };
    const PipelineRun result = PipelineRunner::run(std::vector<PipelineStep>{step(T::script, "1"), step(T::script, "2")},
                                                   "x", epoch, 100, script);
    EXPECT_EQ(result.output(), "x12");
    EXPECT_EQ(names, (std::vector<std::string>{"1", "2"}));
}

TEST(PipelineRunner, RunsCompareByWhatTheyHold) {
    EXPECT_EQ(run({}, "abc"), PipelineRun({}, "abc"));
    EXPECT_NE(run({}, "abc"), PipelineRun({}, "abd"));
    const PipelineRun failed = run({step(T::upper), step(T::jsonPretty)}, "x");
    // Built from the failed run's own steps, so the measured times are the same and can't upset
    // the comparison. The second argument is the run's output, "X", and not the input "x"; the
    // third is the failed index.
    PipelineRun rebuilt(failed.steps, "X", 1);
    EXPECT_EQ(failed, rebuilt);
    // Cancellation takes part in equality even when the steps, text and failure all match.
    rebuilt.cancelled = true;
    EXPECT_NE(failed, rebuilt);
}

// The empty run stands for no text and no steps, and it counts neither as failed nor as cancelled.
TEST(PipelineRunner, EmptyRun) {
    EXPECT_TRUE(PipelineRun::empty().steps.empty());
    EXPECT_EQ(PipelineRun::empty().output(), "");
    EXPECT_FALSE(PipelineRun::empty().failedStep);
    EXPECT_FALSE(PipelineRun::empty().cancelled);
}

}  // namespace
}  // namespace tinkerdesk
