/*
 * Checks the comparison engine and the state object around it. The engine is a static function of
 * two texts and four options, so most cases call it directly through a small helper, without a
 * state. The state tests cover what counts as an input, what a swap moves, and when a change is
 * announced. The last test measures on which thread a large replaced output is freed.
 */
#include "Tinkerdesk/ListCompare/ListCompareState.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "../../HeapInUse.h"

namespace tinkerdesk {
namespace {

using Op = ListCompareOperation;

// Runs the engine to its end with a token that is never cancelled. The option flags are, in order:
// ignore case, trim, ignore empty lines, sort. The default argument equals the options a new state
// starts with.
ListCompareOutput run(const QString& left, const QString& right, ListCompareOptions options = {false, true, true, false}) {
    return ListCompareState::compute({left, right, options}, CancellationToken::never());
}

// Gives a missing entry a text of its own, so that a result never joined cannot pass for one that
// is joined but empty.
QString text(const ListCompareOutput& output, Op operation) {
    const auto found = output.texts.find(operation);
    return found == output.texts.end() ? QStringLiteral("<none>") : found->second;
}

TEST(ListCompareState, StartsEmptyWithTheDefaultOptions) {
    ListCompareState state;
    EXPECT_TRUE(state.isEmpty());
    EXPECT_EQ(state.options(), (ListCompareOptions{false, true, true, false}));
    EXPECT_EQ(state.operation(), Op::onlyA);
    EXPECT_EQ(state.output(), ListCompareOutput::empty());
    EXPECT_TRUE(ListCompareOutput::empty().texts.empty());
    // With no entry for the chosen operation in the map, the shown text falls back to an empty
    // string.
    EXPECT_EQ(state.shownText(), QString());
    state.setRight(QStringLiteral("x"));
    EXPECT_FALSE(state.isEmpty());
}

TEST(ListCompareState, ComputesTheFourResults) {
    // The expected texts are in the order only A, only B, both, union, followed by the distinct
    // item counts of A and B. Without sorting, the union lists A's items first and then those only
    // in B: a, b, c against b, c, d gives a, b, c, d. A line end at the end of a list adds no
    // item, so "a\nb\n" counts 2 even when empty lines are kept.
    const struct {
        const char* name;
        QString left;
        QString right;
        ListCompareOptions options;
        QString onlyA, onlyB, both, all;
        std::int64_t uniqueA, uniqueB;
    } cases[] = {
        {"three and three", QStringLiteral("a\nb\nc"), QStringLiteral("b\nc\nd"), {false, true, true, false},
         QStringLiteral("a"), QStringLiteral("d"), QStringLiteral("b\nc"), QStringLiteral("a\nb\nc\nd"), 3, 3},
        {"case kept apart", QStringLiteral("Apple"), QStringLiteral("apple"), {false, true, true, false},
         QStringLiteral("Apple"), QStringLiteral("apple"), QString(), QStringLiteral("Apple\napple"), 1, 1},
        {"case ignored, A's spelling shown", QStringLiteral("Apple"), QStringLiteral("apple"), {true, true, true, false},
         QString(), QString(), QStringLiteral("Apple"), QStringLiteral("Apple"), 1, 1},
        {"repeats counted once", QStringLiteral("x\nx\nX"), QString(), {true, true, true, false},
         QStringLiteral("x"), QString(), QString(), QStringLiteral("x"), 1, 0},
        {"CR LF equals LF", QStringLiteral("a\r\nb\r\n"), QStringLiteral("a\nb\n"), {false, false, false, false},
         QString(), QString(), QStringLiteral("a\nb"), QStringLiteral("a\nb"), 2, 2},
        {"CR-only lists split into lines", QStringLiteral("a\rb\rc\r"), QStringLiteral("c\rd"), {false, true, true, false},
         QStringLiteral("a\nb"), QStringLiteral("d"), QStringLiteral("c"), QStringLiteral("a\nb\nc\nd"), 3, 2},
        {"trimmed item equals the bare one", QStringLiteral(" q "), QStringLiteral("q"), {false, true, true, false},
         QString(), QString(), QStringLiteral("q"), QStringLiteral("q"), 1, 1},
        {"untrimmed item differs", QStringLiteral(" q "), QStringLiteral("q"), {false, false, true, false},
         QStringLiteral(" q "), QStringLiteral("q"), QString(), QStringLiteral(" q \nq"), 1, 1},
        {"a line of spaces is empty even untrimmed", QStringLiteral("   \nq"), QStringLiteral("q"),
         {false, false, true, false}, QString(), QString(), QStringLiteral("q"), QStringLiteral("q"), 1, 1},
        {"an empty line kept is one item", QStringLiteral("\nq"), QStringLiteral("q"), {false, true, false, false},
         QString(), QString(), QStringLiteral("q"), QStringLiteral("\nq"), 2, 1},
        {"sorted", QStringLiteral("pear\napple\nfig"), QStringLiteral("fig\nbanana"), {false, true, true, true},
         QStringLiteral("apple\npear"), QStringLiteral("banana"), QStringLiteral("fig"),
         QStringLiteral("apple\nbanana\nfig\npear"), 3, 2},
    };
    for (const auto& c : cases) {
        const ListCompareOutput output = run(c.left, c.right, c.options);
        EXPECT_EQ(text(output, Op::onlyA), c.onlyA) << c.name;
        EXPECT_EQ(text(output, Op::onlyB), c.onlyB) << c.name;
        EXPECT_EQ(text(output, Op::both), c.both) << c.name;
        EXPECT_EQ(text(output, Op::union_), c.all) << c.name;
        EXPECT_EQ(output.result.uniqueA, c.uniqueA) << c.name;
        EXPECT_EQ(output.result.uniqueB, c.uniqueB) << c.name;
    }
    // The empty line kept as the only item of "Only in A" joins to an empty text.
    const ListCompareOutput emptyItem = run(QStringLiteral("\nq"), QStringLiteral("q"), {false, true, false, false});
    // The item count is what tells one empty item from no item at all, since both would join to
    // the same empty text.
    EXPECT_EQ(emptyItem.result.onlyA.size(), 1U);
    EXPECT_EQ(text(emptyItem, Op::onlyA), QString());
}

TEST(ListCompareState, ACancelledRunJoinsNoText) {
    CancellationToken token;
    // Cancelled before the engine starts, so the outcome does not depend on timing. The map must
    // have no entries, not entries with empty texts.
    token.cancel();
    const ListCompareOutput output =
        ListCompareState::compute({QStringLiteral("a\nb"), QStringLiteral("b"), {}}, token);
    EXPECT_TRUE(output.texts.empty());
}

TEST(ListCompareState, TheShownResultIsNoPartOfTheSnapshot) {
    ListCompareState state;
    state.setLeft(QStringLiteral("a"));
    // The inputs hold what the engine depends on. The operation only picks one of the results
    // already computed, so changing it must leave them equal, while sorting changes the results
    // and must make them differ.
    const ListCompareState::Inputs before = state.inputs();
    QSignalSpy changed(&state, &ListCompareState::changed);
    state.setOperation(Op::union_);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(state.inputs(), before);
    state.setOperation(Op::union_);
    EXPECT_EQ(changed.count(), 1) << "the same value announces nothing";
    state.setSort(true);
    EXPECT_NE(state.inputs(), before);
}

// The line ends must move unchanged, CR LF included, and the options and the chosen result stay
// where they are. The size of 7 is 3 bytes for "c\r\n" plus 4 for "a\nb\n".
TEST(ListCompareState, SwapExchangesTheTextsExactly) {
    ListCompareState state;
    state.setLeft(QStringLiteral("a\nb\n"));
    state.setRight(QStringLiteral("c\r\n"));
    state.setCaseInsensitive(true);
    state.setOperation(Op::both);
    state.swapLists();
    EXPECT_EQ(state.left(), QStringLiteral("c\r\n"));
    EXPECT_EQ(state.right(), QStringLiteral("a\nb\n"));
    EXPECT_TRUE(state.caseInsensitive());
    EXPECT_EQ(state.operation(), Op::both);
    EXPECT_EQ(state.inputSize(), 7U);
}

TEST(ListCompareState, AReplacedOutputIsFreedOffTheGUIThread) {
    // A list of 40,000 items only in A: its items and the texts of "Only in
    // A" and "All", megabytes in all, go with the output the clear brings.
    QString left;
    for (int k = 0; k < 40'000; ++k) left += QStringLiteral("list item number %1\n").arg(k);
    ListCompareState state;
    state.setOutput(run(left, QString()));
    // Makes sure there is something large to free; with an empty output the bound on bytes freed
    // at once would hold without proving anything.
    ASSERT_EQ(state.output().result.items(Op::onlyA).size(), std::size_t(40'000));
    const auto freed = testing::freedBy([&] { state.setOutput(run(QString(), QString())); });
    EXPECT_EQ(state.shownText(), QString());
    // The measurement needs a readable heap count; the check of the shown text above runs either
    // way.
    if (!freed) GTEST_SKIP() << testing::heapInUseUnknown;
    EXPECT_LT(freed->atOnce, 200'000) << "bytes freed on the GUI thread";
    // Each of the two texts has 40,000 lines of about 23 UTF-16 units, some 1.8 MB, so together
    // they pass this bound even without the items.
    EXPECT_GT(freed->later, 2'000'000) << "bytes freed on the release thread";
}

}  // namespace
}  // namespace tinkerdesk
