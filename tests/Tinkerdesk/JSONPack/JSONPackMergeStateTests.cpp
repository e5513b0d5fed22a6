// The merge tool's state and words: the summary, the pane an error is marked
// in, the conflict list's texts, the empty panel, the swap and the count.

#include <gtest/gtest.h>

#include "JSONPackTestSupport.h"
#include "Tinkerdesk/JSONPack/JSONPackMergeState.h"
#include "Tinkerdesk/Core/PackStates.h"

namespace tinkerdesk {
namespace {

using Output = JSONPackMergeState::Output;
namespace Text = JSONPackMergeText;

// Fixed so that the grouping of digits in the summaries doesn't depend on the machine's settings.
const QLocale english(QLocale::English, QLocale::UnitedStates);

// Calls the computation directly, without a screen, an event loop or the pool. The state only
// supplies the options and doesn't receive the result.
Output merge(const JSONPackMergeState& state, const QString& base, const QString& overlay) {
    return JSONPackMergeState::compute(state.inputs(fresh(base), fresh(overlay)));
}

TEST(JSONPackMergeText, SummaryCountsDocumentsAndOverwrittenValues) {
    JSONPackMergeState state;
    // Only a is in both documents; b is kept from the base. One conflict also checks the singular
    // "value".
    const Output one = merge(state, QStringLiteral(R"({"a":1,"b":1})"), QStringLiteral(R"({"a":2})"));
    EXPECT_EQ(Text::summary(one, english), QStringLiteral("Merged 2 documents \u00B7 1 value overwritten"));
    ASSERT_TRUE(Text::showsConflicts(one));
    EXPECT_EQ(Text::documentText(one.value->conflicts[0]), QStringLiteral("doc 2"));

    // No common key: the merge succeeds with an empty conflict list, and the title differs from
    // that of an outcome with no result yet.
    const Output none = merge(state, QStringLiteral(R"({"a":1})"), QStringLiteral(R"({"b":2})"));
    EXPECT_EQ(Text::summary(none, english), QStringLiteral("Merged 2 documents \u00B7 0 values overwritten"));
    EXPECT_FALSE(Text::showsConflicts(none));
    EXPECT_EQ(Text::emptyTitle(none), QStringLiteral("Nothing was overwritten"));
    EXPECT_EQ(Text::emptyTitle(Output{}), QStringLiteral("Overwritten values appear here"));

    // The base can hold several documents by itself, separated by --- lines, so the empty overlay
    // is no error here. The last value of a comes from the third.
    const Output three = merge(state, QStringLiteral("{\"a\":1}\n---\n{\"a\":2}\n---\n{\"a\":3}"), QString());
    ASSERT_TRUE(three.value.has_value());
    EXPECT_EQ(three.value->documentCount, 3);
    EXPECT_EQ(Text::documentText(three.value->conflicts.back()), QStringLiteral("doc 3"));

    // Built by hand, as a result whose list is shorter than its total: 1000 conflicts are kept of
    // 1234. The summary uses the total, grouped as 1,234, while the detail gives both numbers
    // without grouping.
    JSONMergeResult many;
    many.documentCount = 2;
    many.conflictTotal = 1234;
    many.conflicts.resize(1000);
    EXPECT_EQ(Text::summary(Output{many, std::nullopt}, english),
              QStringLiteral("Merged 2 documents \u00B7 1,234 values overwritten"));
    EXPECT_EQ(Text::conflictDetail(many), QStringLiteral("first 1000 of 1234"));
}

TEST(JSONPackMergeText, ErrorsAreMarkedInThePaneTheyCameFrom) {
    JSONPackMergeState state;
    const Output overlay = merge(state, QStringLiteral("{}"), QStringLiteral("{\n\n  \"a\": }"));
    ASSERT_TRUE(overlay.error.has_value());
    EXPECT_EQ(Text::baseError(overlay), std::nullopt);
    ASSERT_TRUE(Text::overlayError(overlay).has_value());
    EXPECT_EQ(Text::overlayError(overlay)->line, 3);
    // statusValues reads the outcome from the state, so it has to be stored there first.
    state.setOutput(overlay);
    const StatusLineValues status = Text::statusValues(state, english);
    // The error reaches the status line as finished text, which names the overlay, and the
    // separate error value stays empty.
    EXPECT_EQ(status.error, std::nullopt);
    ASSERT_TRUE(status.errorText.has_value());
    EXPECT_TRUE(status.errorText->startsWith(QStringLiteral("Ln 3, Col "))) << status.errorText->toStdString();
    EXPECT_TRUE(status.errorText->contains(QStringLiteral(": Overlay")));

    const Output base = merge(state, QStringLiteral("{\"a\" 1}"), QStringLiteral("{}"));
    ASSERT_TRUE(Text::baseError(base).has_value());
    EXPECT_EQ(Text::overlayError(base), std::nullopt);

    // With a single document nothing is wrong in either text, so the message goes without a mark
    // in any pane.
    const Output single = merge(state, QStringLiteral("{\"a\":1}"), QString());
    ASSERT_TRUE(single.error.has_value());
    EXPECT_EQ(single.error->message,
              "Add a second document: paste it in Overlay, or separate documents with a --- line");
    EXPECT_EQ(Text::baseError(single), std::nullopt);
    EXPECT_EQ(Text::overlayError(single), std::nullopt);

    // A blank base is no error, whatever the overlay holds.
    EXPECT_TRUE(merge(state, QStringLiteral(" \n"), QStringLiteral("{\"a\":1}")).isEmpty());
}

TEST(JSONPackMergeText, ARootConflictShowsASlash) {
    // A conflict at the root has an empty path, which would leave the row blank; it's shown as
    // "/". The last two values are the old and the new one.
    const JSONMergeConflict root{0, "", 2, "1", "2"};
    EXPECT_EQ(Text::shownPath(root), QStringLiteral("/"));
    EXPECT_EQ(Text::conflictHelp(root), QStringLiteral("/: 1 \u2192 2 (document 2)"));
    EXPECT_EQ(Text::conflictAccessibleLabel(root), QStringLiteral("/ changed from 1 to 2 by document 2"));
    JSONMergeResult result;
    result.conflicts = {root, JSONMergeConflict{1, "/a/b", 3, "\"x\"", "(removed)"}};
    result.conflictTotal = 2;
    // One line per conflict, with no newline at the end. The document number appears in the help
    // text but not in what is copied.
    EXPECT_EQ(Text::conflictCopyText(result), QStringLiteral("/: 1 \u2192 2\n/a/b: \"x\" \u2192 (removed)"));
    EXPECT_EQ(Text::conflictDetail(result), QStringLiteral("2"));
}

TEST(JSONPackMergeState, SwapExchangesTheTextsAndNeedsOneOfThem) {
    PackToolState io;
    EXPECT_TRUE(Text::swapDisabled(io.input(), io.secondary()));
    io.setSecondary(QStringLiteral(" "));
    EXPECT_FALSE(Text::swapDisabled(io.input(), io.secondary()));  // as typed, not trimmed
    io.setInput(QStringLiteral("{\"a\":1}"));
    // The swap works on the shared texts, not on a merge state, and moves the blank overlay into
    // the base as it is.
    JSONPackMergeState::swap(io);
    EXPECT_EQ(io.input(), QStringLiteral(" "));
    EXPECT_EQ(io.secondary(), QStringLiteral("{\"a\":1}"));
}

TEST(JSONPackMergeText, ChangedCountLeavesTheArrayStrategyOut) {
    JSONPackMergeState state;
    // A strategy other than the default still counts as 0. The two switches set below count one
    // each.
    state.setArrays(JSONMergeArrayStrategy::unique);
    EXPECT_EQ(Text::changedCount(state), 0);
    state.setNullDeletes(true);
    state.setSortKeys(true);
    EXPECT_EQ(Text::changedCount(state), 2);
    const QString labels[] = {QStringLiteral("Replace"), QStringLiteral("Concatenate"), QStringLiteral("Merge by Index"),
                              QStringLiteral("Unique")};
    // The labels are matched by position, so their order has to follow that of the strategies, and
    // a new strategy needs a label here too or labels[i] would read past the end.
    for (std::size_t i = 0; i < allJSONMergeArrayStrategies.size(); ++i)
        EXPECT_EQ(Text::arraysLabel(allJSONMergeArrayStrategies[i]), labels[i]);
}

TEST(JSONPackMergeState, ANewOutcomeKeepsThePickedConflict) {
    JSONPackMergeState state;
    state.setSelectedConflict(0);
    // The empty outcome has no conflict 0, yet the pick stays. The index can therefore point past
    // the current list, and code that uses it has to allow for that.
    state.setOutput(Output{});
    EXPECT_EQ(state.selectedConflict(), 0);
}

}  // namespace
}  // namespace tinkerdesk
