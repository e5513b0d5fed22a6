/*
 * Checks the words and small decisions the diff view takes from a state: titles, summary, change
 * counter, scroll position, row labels and which content to show. The compare helper fills the
 * state's output synchronously, and the functions under test then read the state or that output.
 * Selection is passed in as an optional index, so a stale index or none at all can be tried
 * without a view.
 */
#include "Tinkerdesk/Diff/DiffText.h"

#include <gtest/gtest.h>

#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "TinkerdeskKit/Text/DiffTool.h"

namespace tinkerdesk {
namespace {

using namespace DiffText;

// Compares the state's texts at once, as the live helper would.
void compare(DiffState& state, const QString& left, const QString& right) {
    // Options have to be set before this helper is called, since the snapshot carries them along
    // with the texts. Without setOutput the state would keep its previous output and the functions
    // under test would describe that.
    state.setLeft(left);
    state.setRight(right);
    const CancellationToken token;
    state.setOutput(DiffState::compute(state.inputs(), token));
}

// Five separate one-line changes between unchanged lines.
QString fiveChangesLeft() { return QStringLiteral("a\n1\nb\n2\nc\n3\nd\n4\ne\n5\nf\n"); }
// Both sides keep the six lines a to f, and each of the five lines between them is replaced. That
// gives five removed, five added and six unchanged lines, 16 in the unified list.
QString fiveChangesRight() { return QStringLiteral("a\nX\nb\nX\nc\nX\nd\nX\ne\nX\nf\n"); }

// A name of nothing but spaces falls back to the title passed in, while a leading line break is
// kept, so this is narrower than trimming all white space.
TEST(DiffText, PaneTitlesTrimSpacesAndTabsOnly) {
    const struct {
        QString name;
        QString expected;
    } cases[] = {
        {QStringLiteral("Before"), QStringLiteral("Before")},
        {QStringLiteral("  Before\t"), QStringLiteral("Before")},
        {QStringLiteral("   "), QStringLiteral("Original")},
        {QStringLiteral(""), QStringLiteral("Original")},
        {QStringLiteral("\nname"), QStringLiteral("\nname")},
    };
    for (const auto& c : cases) EXPECT_EQ(paneTitle(c.name, QStringLiteral("Original")), c.expected) << c.name.toStdString();
}

// The counter counts blocks, not lines: three adjacent added lines read "+3" but "1 change". It
// also has a singular and a plural form.
TEST(DiffText, SummaryAndCounterFollowTheResult) {
    const struct {
        const char* what;
        QString left;
        QString right;
        std::optional<QString> summary;
        std::optional<QString> counter;
        ResultContent content;
    } cases[] = {
        {"both empty", "", "", std::nullopt, std::nullopt, ResultContent::pasteBoth},
        {"added", "", "a\nb\nc\n", QString::fromUtf8("+3 \u22120 \u00B7 0 unchanged"), QStringLiteral("1 change"),
         ResultContent::unified},
        {"removed", "a\nb\nc\n", "", QString::fromUtf8("+0 \u22123 \u00B7 0 unchanged"), QStringLiteral("1 change"),
         ResultContent::unified},
        {"equal", "a\nb\n", "a\nb\n", QStringLiteral("Identical"), std::nullopt, ResultContent::identical},
        {"five changes", fiveChangesLeft(), fiveChangesRight(), QString::fromUtf8("+5 \u22125 \u00B7 6 unchanged"),
         QStringLiteral("5 changes"), ResultContent::unified},
    };
    for (const auto& c : cases) {
        DiffState state;
        compare(state, c.left, c.right);
        EXPECT_EQ(summaryText(state), c.summary) << c.what;
        EXPECT_EQ(changeCounter(state.output(), std::nullopt), c.counter) << c.what;
        EXPECT_EQ(resultContent(state, false), c.content) << c.what;
        // Stepping and copying are expected exactly when a counter is shown, so the counter's
        // presence serves as the expected value for both.
        EXPECT_EQ(navigationEnabled(state.output()), c.counter.has_value()) << c.what;
        EXPECT_EQ(copyEnabled(state.output(), false), c.counter.has_value()) << c.what;
    }
    DiffState empty;
    EXPECT_EQ(navigationValue(empty.output(), std::nullopt), QStringLiteral("No changes"));
    EXPECT_FALSE(swapEnabled(empty));
}

TEST(DiffText, ATooLargeSideShowsTheEngineMessage) {
    DiffState state;
    // Each ASCII letter is one byte in UTF-8, so this side is one byte over the limit.
    compare(state, QString(DiffTool::maxInputBytes + 1, QLatin1Char('a')), QStringLiteral("b"));
    EXPECT_EQ(resultContent(state, false), ResultContent::tooLarge);
    EXPECT_EQ(hint(ResultContent::tooLarge)->text, QStringLiteral("Too large to compare"));
    const StatusLineValues values = statusValues(state);
    EXPECT_FALSE(values.ok);
    ASSERT_TRUE(values.errorText);
    // The engine's message is UTF-8 in a std::string and is converted for the comparison; the
    // status line shows it unchanged.
    EXPECT_EQ(*values.errorText, LiveUTF8::qt(*state.output().error));
    EXPECT_FALSE(changeCounter(state.output(), std::nullopt));
    EXPECT_FALSE(copyEnabled(state.output(), false));
}

// The text is set but compare() is not called, so the output is still the empty one. The second
// argument alone then decides between a blank area and the identical notice.
TEST(DiffText, ALargeRunWithoutLinesYetStaysBlank) {
    DiffState state;
    state.setLeft(QStringLiteral("a"));
    EXPECT_EQ(resultContent(state, true), ResultContent::blank);
    EXPECT_EQ(resultContent(state, false), ResultContent::identical);
}

// What counts is a difference from the defaults, not an option being on: ignoring line endings
// starts on, so turning it off gives 1. With the other three changed as well the count is 4.
TEST(DiffText, OptionsTitleCountsTheChangedOptions) {
    DiffState state;
    EXPECT_EQ(optionsTitle(state), QStringLiteral("Options"));
    state.setIgnoreLineEndings(false);
    EXPECT_EQ(optionsTitle(state), QStringLiteral("Options (1)"));
    state.setIgnoreCase(true);
    state.setIgnoreWhitespace(true);
    state.setGranularity(DiffGranularity::word);
    EXPECT_EQ(optionsTitle(state), QStringLiteral("Options (4)"));
}

// Steps wrap at both ends: of 5 changes, forward from 4 gives 0 and back from 0 gives 4. No
// selection, or a stale index such as 7, starts at the first change going forward and at the last
// going back. With no changes there is no step.
TEST(DiffText, ChangeSteps) {
    const struct {
        std::optional<int> current;
        int count;
        int step;
        std::optional<int> expected;
    } cases[] = {
        {std::nullopt, 5, +1, 0}, {0, 5, +1, 1},           {std::nullopt, 5, -1, 4}, {4, 5, +1, 0},
        {0, 5, -1, 4},            {7, 5, +1, 0},           {7, 5, -1, 4},            {std::nullopt, 0, +1, std::nullopt},
    };
    for (const auto& c : cases) {
        // A missing selection is printed as -1 in the failure message.
        EXPECT_EQ(stepChange(c.current, c.count, c.step), c.expected)
            << c.current.value_or(-1) << " of " << c.count << " by " << c.step;
    }
}

TEST(DiffText, TheCounterAndScrollTargetFollowTheSelection) {
    DiffState state;
    compare(state, fiveChangesLeft(), fiveChangesRight());
    const DiffResult& result = state.output();
    ASSERT_EQ(result.hunks.size(), 5u);
    // Indexes count from 0 and the text from 1, so index 1 reads "2 of 5". The valid indexes here
    // are 0 to 4, which makes 5 the first stale one.
    EXPECT_EQ(changeCounter(result, 1), QStringLiteral("2 of 5"));
    EXPECT_EQ(changeCounter(result, 5), QStringLiteral("5 changes")) << "a stale index counts as no selection";

    // The first change starts at line 1: two rows above it is below 0.
    EXPECT_EQ(result.hunks[0].lines.lowerBound, 1);
    EXPECT_EQ(scrollTarget(result, 0, DiffLayout::unified), 0);
    EXPECT_EQ(scrollTarget(result, 2, DiffLayout::unified), result.hunks[2].lines.lowerBound - 2);
    EXPECT_EQ(scrollTarget(result, 2, DiffLayout::sideBySide), result.hunks[2].rows.lowerBound - 2);
    EXPECT_EQ(scrollTarget(result, std::nullopt, DiffLayout::unified), std::nullopt);

    const DiffHunk* hunk = currentHunk(result, 2);
    ASSERT_NE(hunk, nullptr);
    EXPECT_TRUE(isCurrentLine(hunk, hunk->lines.lowerBound));
    EXPECT_FALSE(isCurrentLine(hunk, hunk->lines.upperBound));
    EXPECT_TRUE(isCurrentRow(hunk, hunk->rows.lowerBound));
    EXPECT_FALSE(isCurrentRow(nullptr, 0));
}

TEST(DiffText, RowLabels) {
    DiffLine added{7, DiffLine::Kind::added, "let x = 2", std::nullopt, 7,
                   std::vector<DiffSegment>{{"let x = ", false}, {"2", true}}, false};
    DiffLine removed{3, DiffLine::Kind::removed, "gone", 4, std::nullopt, std::nullopt, true};
    DiffLine same{0, DiffLine::Kind::same, "kept", 2, 3, std::nullopt, false};
    DiffLine sameSegments{0, DiffLine::Kind::same, "kept", 2, 3, std::vector<DiffSegment>{{"kept", true}}, false};
    // The cases hold references to the lines above, which have to stay alive for as long as the
    // array is used.
    const struct {
        const DiffLine& line;
        const char* expected;
    } cases[] = {
        {added, "Added line 7: let x = 2. Changed: 2"},
        {removed, "Removed line 4: gone. No newline at end of file"},
        {same, "Unchanged line 3: kept"},
        {sameSegments, "Unchanged line 3: kept"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rowAccessibilityLabel(c.line, LiveUTF8::qt(c.line.text)), QString::fromUtf8(c.expected));
    }
    EXPECT_EQ(marker(DiffLine::Kind::removed), QString::fromUtf8("\u2212"));
    EXPECT_EQ(marker(DiffLine::Kind::same), QStringLiteral(" "));
    // The second argument is true for the left cell. A removed line shows its notice even when it
    // is false, and only an unchanged line, which fills both cells, depends on it.
    EXPECT_TRUE(cellShowsNoNewline(removed, false));
    DiffLine lastSame = same;
    lastSame.noNewlineAtEnd = true;
    EXPECT_TRUE(cellShowsNoNewline(lastSame, true));
    EXPECT_FALSE(cellShowsNoNewline(lastSame, false)) << "an unchanged last line is flagged once, on the left";
}

// Ignoring case merges the two texts into one unchanged line, yet each cell has to show what its
// own side contains. The last argument picks the old side when true.
TEST(DiffText, CellsShowEachSidesOwnTextWhenCaseIsIgnored) {
    DiffState state;
    state.setIgnoreCase(true);
    compare(state, QStringLiteral("Hello\n"), QStringLiteral("hello\n"));
    const DiffResult& result = state.output();
    ASSERT_EQ(result.lines.size(), 1u);
    EXPECT_EQ(cellText(result, result.lines[0], true), QStringLiteral("Hello"));
    EXPECT_EQ(cellText(result, result.lines[0], false), QStringLiteral("hello"));
}

TEST(DiffText, PaneNameWords) {
    // The rename label puts the pane's title in lower case inside the sentence, while the field
    // label begins with it and keeps its capital.
    EXPECT_EQ(renameAccessibleLabel(QStringLiteral("Original")), QStringLiteral("Rename original pane"));
    EXPECT_EQ(nameFieldAccessibleLabel(QStringLiteral("Changed")), QStringLiteral("Changed pane name"));
    EXPECT_EQ(copyTitle(true), QStringLiteral("Copied"));
    EXPECT_EQ(copyAccessibleLabel(false), QStringLiteral("Copy unified diff"));
}

TEST(DiffText, TheCopiedDiffFallsBackForABlankName) {
    DiffState state;
    state.setLeftLabel(QStringLiteral("   "));
    compare(state, QStringLiteral("a\n"), QStringLiteral("b\n"));
    EXPECT_EQ(paneTitle(state.leftLabel(), DiffState::defaultLeftLabel), QStringLiteral("Original"));
    // The label is passed on as typed, three spaces, without going through paneTitle. The fallback
    // in the diff header is therefore unifiedDiff's own, in lower case, unlike the "Original" of
    // the pane.
    const std::string diff = state.output().unifiedDiff(LiveUTF8::utf8(state.leftLabel()),
                                                        LiveUTF8::utf8(state.rightLabel()), copyContext);
    EXPECT_NE(diff.find("--- original"), std::string::npos) << diff;
}

}  // namespace
}  // namespace tinkerdesk
