/*
 * Checks the wording derived from a list comparison state: tab titles, the options title, the hint
 * over the output, the status line and the accessible label. These are free functions of the
 * state, so no widget is built. A helper computes the output in place, which the titles and the
 * status need for their counts.
 */
#include "Tinkerdesk/ListCompare/ListCompareText.h"

#include <gtest/gtest.h>

namespace tinkerdesk {
namespace {

namespace Text = ListCompareText;
using Op = ListCompareOperation;

// A state holding the lists and their computed output.
void fill(ListCompareState& state, const QString& left, const QString& right) {
    state.setLeft(left);
    state.setRight(right);
    // Computed from the state's own inputs, after both texts are set, so that the output matches
    // them. Nothing recomputes it here when a text changes later.
    state.setOutput(ListCompareState::compute(state.inputs(), CancellationToken::never()));
}

TEST(ListCompareText, TabTitlesCountOnlyOnceAListHoldsText) {
    ListCompareState state;
    const QStringList bare = {QStringLiteral("Only in A"), QStringLiteral("Only in B"), QStringLiteral("In both"),
                              QStringLiteral("Union")};
    // Relies on the operations array having the same order as the titles listed above.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Text::tabTitle(allListCompareOperations[static_cast<std::size_t>(k)], state), bare[k]);
    fill(state, QStringLiteral("a\nb\nc"), QStringLiteral("b\nc\nd"));
    const QStringList counted = {QString::fromUtf8("Only in A \u00B7 1"), QString::fromUtf8("Only in B \u00B7 1"),
                                 QString::fromUtf8("In both \u00B7 2"), QString::fromUtf8("Union \u00B7 4")};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(Text::tabTitle(allListCompareOperations[static_cast<std::size_t>(k)], state), counted[k]);
    // Clearing both lists drops the counts at once, before any new output.
    state.setLeft(QString());
    // The output still holds the earlier counts at this point, so the bare title must come from
    // the lists being empty.
    state.setRight(QString());
    EXPECT_EQ(Text::tabTitle(Op::both, state), QStringLiteral("In both"));
}

// The defaults are off, on, on, off. A switched-off default counts as much as a switched-on extra:
// on, off, off, on differs in all four places and gives 4.
TEST(ListCompareText, OptionsTitleCountsOptionsAwayFromTheirDefaults) {
    const struct {
        bool caseInsensitive, trim, ignoreEmpty, sort;
        const char* title;
    } cases[] = {
        {false, true, true, false, "Options"},
        {true, true, true, false, "Options (1)"},
        {false, false, true, true, "Options (2)"},
        {true, false, false, true, "Options (4)"},
    };
    for (const auto& c : cases) {
        ListCompareState state;
        state.setCaseInsensitive(c.caseInsensitive);
        state.setTrim(c.trim);
        state.setIgnoreEmpty(c.ignoreEmpty);
        state.setSort(c.sort);
        EXPECT_EQ(Text::optionsTitle(state), QString::fromUtf8(c.title));
    }
}

TEST(ListCompareText, HintsAndStatus) {
    ListCompareState state;
    EXPECT_EQ(Text::outputHint(state),
              (Text::Hint{QStringLiteral("Paste a list into A and B"), QStringLiteral("list.bullet.indent")}));
    EXPECT_EQ(Text::statusValues(state), StatusLineValues{});
    EXPECT_FALSE(Text::swapEnabled(state));

    fill(state, QStringLiteral("a\nb\nc"), QStringLiteral("b\nc\nd"));
    EXPECT_EQ(Text::outputHint(state), std::nullopt);
    EXPECT_EQ(Text::statusValues(state).ok, QString::fromUtf8("A: 3 unique \u00B7 B: 3 unique"));
    EXPECT_TRUE(Text::swapEnabled(state));

    // A has items but the chosen result has none, so the hint changes from asking for input to
    // reporting no items, and the status keeps its counts.
    fill(state, QStringLiteral("a\nb\nc"), QString());
    state.setOperation(Op::both);
    EXPECT_EQ(Text::outputHint(state), (Text::Hint{QStringLiteral("No items"), QStringLiteral("circle.slash")}));
    EXPECT_EQ(Text::statusValues(state).ok, QString::fromUtf8("A: 3 unique \u00B7 B: 0 unique"));
    EXPECT_EQ(Text::outputAccessibleLabel(Op::onlyB), QStringLiteral("Only in B result"));
}

}  // namespace
}  // namespace tinkerdesk
