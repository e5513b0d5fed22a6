// The JSON Lines tool's state and words: the summary, the failure text, the
// revealed issue, the pick rules across runs, the issue list's texts and the
// changed count.

#include <gtest/gtest.h>

#include "JSONPackTestSupport.h"
#include "Tinkerdesk/JSONPack/JSONPackLinesState.h"
#include "Tinkerdesk/Core/PackStates.h"

namespace tinkerdesk {
namespace {

using Mode = JSONPackLinesState::Mode;
using Output = JSONPackLinesState::Output;
using Result = JSONPackLinesState::Result;
namespace Text = JSONPackLinesText;

// Follows the JSON Lines state through runs on changing texts. The helper below computes from the
// current options and applies the output, and one state lives through a whole test, so a picked
// line can be tracked from one run to the next. Refused lines come back as a value with issues,
// while text of the wrong kind comes back as an error, and the tests keep the two apart. Words
// about a run are read from its output; those that depend on the pick need the state.
const QLocale english(QLocale::English, QLocale::UnitedStates);

// compute() is static and leaves the state alone; applyOutput() is the step that stores the result
// and lets the pick react to it. The output is returned too, for the texts that need nothing else.
Output run(JSONPackLinesState& state, const QString& text) {
    Output output = JSONPackLinesState::compute(state.inputs(fresh(text)));
    state.applyOutput(output);
    return output;
}

TEST(JSONPackLinesText, SummaryCountsRecordsSkippedAndBlankLines) {
    JSONPackLinesState state;
    EXPECT_EQ(Text::summary(run(state, QStringLiteral("{\"a\":1}\n{\"a\":2}\n{\"a\":3}")), english),
              QStringLiteral("3 records"));
    EXPECT_FALSE(Text::showsIssues(state));
    // The final line feed opens one more, empty line, which is counted as blank and not as a
    // record.
    EXPECT_EQ(Text::summary(run(state, QStringLiteral("{\"a\":1}\n{\"a\":2}\n{\"a\":3}\n")), english),
              QStringLiteral("3 records \u00B7 1 blank line"));

    state.setSkipInvalid(true);
    QString many;
    for (int i = 0; i < 1200; ++i) many += QStringLiteral("{\"i\":%1}\n").arg(i);
    many += QStringLiteral("{bad\n\n{\"last\":true}");
    // 1,201 good lines (the last has no line feed), one bad, one blank.
    EXPECT_EQ(Text::summary(run(state, many), english),
              QStringLiteral("1,201 records \u00B7 1 invalid line skipped \u00B7 1 blank line"));
    EXPECT_TRUE(Text::showsIssues(state));
    // Skipped lines are listed as issues but are no failure, so the run still has its summary.
    EXPECT_EQ(Text::failureText(state.output()), std::nullopt);
}

TEST(JSONPackLinesText, RefusedLinesNameTheFirstAndHintAtSkippingFromTwo) {
    JSONPackLinesState state;
    run(state, QStringLiteral("{\"a\":1}\n{\"a\" 2}\n{\"a\":3}"));
    ASSERT_TRUE(state.output().value.has_value());
    // The run has a value but no lines in it: one invalid line withholds the whole output unless
    // skipping is on.
    EXPECT_FALSE(state.output().value->lines.has_value());
    const QString one = Text::failureText(state.output()).value_or(QString());
    EXPECT_TRUE(one.startsWith(QStringLiteral("Line 2, col "))) << one.toStdString();
    EXPECT_FALSE(one.contains(QStringLiteral("invalid lines")));
    const auto revealed = Text::revealedIssue(state);
    ASSERT_TRUE(revealed.has_value());
    EXPECT_EQ(revealed->line, 2);
    EXPECT_EQ(Text::summary(state.output(), english), std::nullopt);
    // Without output there is nothing to swap into the input.
    EXPECT_TRUE(Text::swapDisabled(state.output(), false));

    run(state, QStringLiteral("x\n{}\ny"));
    const QString two = Text::failureText(state.output()).value_or(QString());
    EXPECT_TRUE(two.endsWith(QStringLiteral(" \u2014 2 invalid lines (Options \u203A Skip Invalid Lines)")))
        << two.toStdString();
}

TEST(JSONPackLinesText, IssueListTextsUsePlainDigits) {
    Result result;
    for (int line = 1; line <= 1000; ++line) result.issues.push_back({line, 3, "Unexpected"});
    // The total can exceed the number of listed issues. Here 1,000 are listed of 1,500, so the
    // detail names both; once the two agree, the number alone is enough.
    result.issueTotal = 1500;
    EXPECT_EQ(Text::issueDetail(result), QStringLiteral("first 1000 of 1500"));
    result.issues.resize(2);
    result.issueTotal = 2;
    EXPECT_EQ(Text::issueDetail(result), QStringLiteral("2"));
    EXPECT_EQ(Text::issueCopyText(result), QStringLiteral("Line 1, col 3: Unexpected\nLine 2, col 3: Unexpected"));
    EXPECT_EQ(Text::issueLocation(JSONLinesIssue{1234, 5, "m"}), QStringLiteral("Line 1234"));
    // The overload for one issue gives its column, while the one for a result gives the count.
    EXPECT_EQ(Text::issueDetail(JSONLinesIssue{1234, 5, "m"}), QStringLiteral("col 5"));
}

TEST(JSONPackLinesState, APickRevealsItsLineAndFollowsTheListedIssues) {
    JSONPackLinesState state;
    state.setSkipInvalid(true);
    const QString text = QStringLiteral("{}\nbad\n{}\nworse");
    run(state, text);
    EXPECT_EQ(Text::revealedIssue(state), std::nullopt);  // skipped lines are marked only when picked
    state.toggleSelection(4);
    ASSERT_TRUE(Text::revealedIssue(state).has_value());
    EXPECT_EQ(Text::revealedIssue(state)->line, 4);
    // Toggling the line already picked clears the pick.
    state.toggleSelection(4);
    EXPECT_EQ(state.selectedLine(), std::nullopt);
    EXPECT_EQ(Text::revealedIssue(state), std::nullopt);

    // Without skipping, clearing the pick marks the first invalid line again.
    state.setSkipInvalid(false);
    run(state, text);
    state.toggleSelection(4);
    EXPECT_EQ(Text::revealedIssue(state)->line, 4);
    state.toggleSelection(4);
    EXPECT_EQ(Text::revealedIssue(state)->line, 2);

    // A picked line that becomes valid drops the pick; one still listed keeps it.
    state.toggleSelection(4);
    run(state, QStringLiteral("{}\nbad\n{}\n{}"));
    EXPECT_EQ(state.selectedLine(), std::nullopt);
    state.toggleSelection(2);
    run(state, QStringLiteral("{}\nbad!\n{}\n{}"));
    EXPECT_EQ(state.selectedLine(), 2);
    // Blank text lists no issues, so no pick can remain.
    run(state, QStringLiteral("   "));
    EXPECT_EQ(state.selectedLine(), std::nullopt);
}

TEST(JSONPackLinesState, APrettyArrayInTheWrongDirectionIsAPlainError) {
    JSONPackLinesState state;
    // An array spread over several lines is reported as one error that names the other direction,
    // not as three broken lines.
    run(state, QStringLiteral("[\n  {\"a\": 1}\n]"));
    ASSERT_TRUE(state.output().error.has_value());
    EXPECT_EQ(Text::failureText(state.output()),
              QStringLiteral("This is a JSON array, not JSON Lines \u2014 switch to Array \u2192 Lines"));
    EXPECT_FALSE(Text::showsIssues(state));
    EXPECT_EQ(Text::outputText(state.output()), QString());

    // On one line it is one valid record.
    run(state, QStringLiteral("[{\"a\": 1}]"));
    EXPECT_EQ(Text::summary(state.output(), english), QStringLiteral("1 record"));
}

TEST(JSONPackLinesState, SwapConvertsTheArrayBackToLines) {
    PackToolState io;
    JSONPackLinesState state;
    io.setInput(QStringLiteral("{\"a\":1}\n{\"a\":2}"));
    run(state, io.input());
    // The swap needs the run before it: it moves the stored output into the tool's input and turns
    // the direction round, so the next run reads the array.
    state.swap(io);
    EXPECT_EQ(state.mode(), Mode::toLines);
    run(state, io.input());
    // The way back ends each record with a line feed, so the text gains one that the first input
    // did not have.
    EXPECT_EQ(Text::outputText(state.output()), QStringLiteral("{\"a\":1}\n{\"a\":2}\n"));
    EXPECT_EQ(Text::trailing(Mode::toLines), std::nullopt);
    EXPECT_EQ(Text::trailing(Mode::toArray), QStringLiteral("blank lines are skipped"));
}

TEST(JSONPackLinesText, ChangedCountAndKeyFieldWords) {
    JSONPackLinesState state;
    state.setKeys(QStringLiteral("id, name"));  // typing keys is not an option change
    EXPECT_EQ(Text::changedCount(state), 0);
    // Keep, pretty and not skipping are the defaults, so each of these three setters adds one to
    // the count.
    state.setKeyMode(JSONLinesKeyMode::drop);
    state.setPretty(false);
    state.setSkipInvalid(true);
    EXPECT_EQ(Text::changedCount(state), 3);
    EXPECT_EQ(Text::keysPlaceholder(JSONLinesKeyMode::keep), QStringLiteral("Keep keys: id, name"));
    EXPECT_EQ(Text::keysPlaceholder(JSONLinesKeyMode::drop), QStringLiteral("Drop keys: password"));
    // Keeping also sets the order of the keys, which is why this help mentions it and the one for
    // dropping does not.
    EXPECT_EQ(Text::keysHelp(JSONLinesKeyMode::keep),
              QStringLiteral("Comma-separated top-level keys to keep (in this order). Esc clears."));
    EXPECT_EQ(Text::keysHelp(JSONLinesKeyMode::drop),
              QStringLiteral("Comma-separated top-level keys to remove. Esc clears."));
    EXPECT_EQ(rawValue(Mode::toArray), "Lines \u2192 Array");
}

}  // namespace
}  // namespace tinkerdesk
