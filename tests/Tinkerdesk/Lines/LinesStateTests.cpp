/*
 * Runs the line operations through LinesState and checks the output text, its counts, the status
 * line and when the result can be applied. The tests set the operation or seed first, then call a
 * helper that sets the input, computes from a snapshot of the inputs and stores the output back in
 * the state. LinesText is then asked what the screen would show for that state. Everything happens
 * synchronously, so no event loop or timer is involved.
 */
#include "Tinkerdesk/Lines/LinesState.h"

#include <gtest/gtest.h>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"

namespace tinkerdesk {
namespace {

static_assert(LiveTool<LinesState>, "the lines state is a live tool");

// The output belongs to the inputs as they are at this moment; changing the operation or the seed
// afterwards has no effect on it until this runs again.
void run(LinesState& state, const QString& input) {
    state.setInput(input);
    state.setOutput(LinesState::compute(state.inputs()));
}

TEST(LinesState, OutcomesAndStatistics) {
    const struct {
        const char* what;
        const char* input;
        LineOperation operation;
        const char* text;
        std::int64_t inputLines;
        std::int64_t outputLines;
        bool unchanged;
    } cases[] = {
        {"sorted lines stay", "a\nb\nc", LineOperation::sortAscending, "a\nb\nc", 3, 3, true},
        {"reversing two lines", "a\nb", LineOperation::reverse, "b\na", 2, 2, false},
        {"removing the empty middle line", "a\n\nb", LineOperation::removeEmpty, "a\nb", 3, 2, false},
        {"a trailing break is no extra line", "b\na\n", LineOperation::sortAscending, "a\nb", 2, 2, false},
    };
    for (const auto& c : cases) {
        LinesState state;
        state.setOperation(c.operation);
        run(state, QString::fromUtf8(c.input));
        EXPECT_EQ(state.output().text, c.text) << c.what;
        EXPECT_EQ(state.output().stats.lines, c.inputLines) << c.what;
        EXPECT_EQ(state.output().outputLines, c.outputLines) << c.what;
        EXPECT_EQ(state.output().unchanged, c.unchanged) << c.what;
        // A result equal to its input leaves nothing to apply, so the flag and the button's state
        // must be opposites here.
        EXPECT_EQ(LinesText::applyEnabled(state, false), !c.unchanged) << c.what;
    }
}

TEST(LinesState, TheSeedDecidesTheShuffle) {
    QString input;
    // Forty different lines have so many orders that two seeds giving the same one is practically
    // ruled out.
    for (int i = 0; i < 40; ++i) input += QString::number(i) + QLatin1Char('\n');
    LinesState state;
    state.setOperation(LineOperation::shuffle);
    state.setShuffleSeed(42);
    run(state, input);
    const std::string first = state.output().text;
    // Computing for another input in between shows that the order comes from the seed and not from
    // the previous output.
    run(state, input + QStringLiteral("x"));
    run(state, input);
    EXPECT_EQ(state.output().text, first) << "an unchanged seed keeps the order";
    const LinesState::Inputs before = state.inputs();
    state.setShuffleSeed(43);
    // The seed is part of the inputs, so changing it alone makes them unequal although the text is
    // the same.
    EXPECT_NE(state.inputs(), before);
    run(state, input);
    EXPECT_NE(state.output().text, first);

    LinesState other;
    EXPECT_NE(other.shuffleSeed(), LinesState().shuffleSeed()) << "each state draws its own seed";
}

TEST(LinesState, AnInputOneByteOverTheLimitIsRefused) {
    LinesState state;
    // Each 'a' is one byte in UTF-8, so the number of characters is also the number of bytes.
    run(state, QString(ToolLimits::liveInputBytes + 1, QLatin1Char('a')));
    EXPECT_TRUE(state.output().text.empty());
    EXPECT_EQ(state.output().stats, LinesOutput::empty().stats);
    EXPECT_EQ(state.output().outputLines, 0);
    // Asserted and not merely expected, because the error is dereferenced below.
    ASSERT_TRUE(state.output().error);
    const StatusLineValues values = LinesText::statusValues(state);
    EXPECT_EQ(values.errorText, QString::fromStdString(*state.output().error));
    EXPECT_FALSE(values.ok);
    EXPECT_FALSE(values.trailing);
}

TEST(LinesState, StatusLineDescribesTheInput) {
    LinesState state;
    EXPECT_EQ(LinesText::statusValues(state), StatusLineValues{});
    EXPECT_FALSE(LinesText::applyEnabled(state, false));
    state.setOperation(LineOperation::removeEmpty);
    // The empty line counts as a distinct line, so "one two" and "" make 2 unique. The bytes are
    // the input's: 7 + 1 + 1 + 7 = 16.
    run(state, QStringLiteral("one two\n\none two"));
    const StatusLineValues values = LinesText::statusValues(state);
    EXPECT_EQ(values.ok, QString::fromUtf8("3 lines \u00B7 2 non-empty \u00B7 2 unique \u00B7 4 words"));
    EXPECT_EQ(values.trailing, QString::fromUtf8("output 2 lines \u00B7 16 bytes in"));
    // The output does differ from the input here, so it is the second argument alone that disables
    // applying.
    EXPECT_FALSE(LinesText::applyEnabled(state, true));

    state.applyToInput();
    EXPECT_EQ(state.input(), QStringLiteral("one two\none two"));
}

// Counts of one read in the singular, of two in the plural.
TEST(LinesState, StatusLineCountsOneInTheSingular) {
    const struct {
        const char* input;
        const char* ok;
        const char* trailing;
    } cases[] = {
        {"word", "1 line \u00B7 1 non-empty \u00B7 1 unique \u00B7 1 word", "output 1 line \u00B7 4 bytes in"},
        {"a b\nc", "2 lines \u00B7 2 non-empty \u00B7 2 unique \u00B7 3 words", "output 2 lines \u00B7 5 bytes in"},
    };
    for (const auto& c : cases) {
        LinesState state;
        // Neither input has an empty line, so this operation keeps them whole and the output's
        // line count equals the input's.
        state.setOperation(LineOperation::removeEmpty);
        run(state, QString::fromUtf8(c.input));
        const StatusLineValues values = LinesText::statusValues(state);
        EXPECT_EQ(values.ok, QString::fromUtf8(c.ok)) << c.input;
        EXPECT_EQ(values.trailing, QString::fromUtf8(c.trailing)) << c.input;
    }
}

TEST(LinesState, ToolbarControlsFollowTheOperation) {
    for (LineOperation operation : allLineOperations) {
        // These four compare lines by their text, so letter case can change their result. An
        // operation added to the list is expected to show neither control until it is named here.
        const bool byText = operation == LineOperation::sortAscending || operation == LineOperation::sortDescending ||
                            operation == LineOperation::sortNatural || operation == LineOperation::dedupe;
        EXPECT_EQ(LinesText::showsCaseSensitive(operation), byText) << rawValue(operation);
        EXPECT_EQ(LinesText::showsReshuffle(operation), operation == LineOperation::shuffle) << rawValue(operation);
    }
}

}  // namespace
}  // namespace tinkerdesk
