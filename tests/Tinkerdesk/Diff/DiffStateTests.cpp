#include "Tinkerdesk/Diff/DiffState.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "../../EventLoopWaits.h"
#include "Tinkerdesk/LiveCompute/CancellableCompute.h"

namespace tinkerdesk {
namespace {

static_assert(CancellableLiveTool<DiffState>, "the diff state is a cancellable live tool");

DiffResult computeNow(const DiffState& state) {
    const CancellationToken token;
    return DiffState::compute(state.inputs(), token);
}

void settle() {
    LiveComputePool::shared().waitForDone();
    deliverPostedEvents();
}

TEST(DiffState, ANewStateStartsEmptyIgnoringLineEndings) {
    DiffState state;
    EXPECT_TRUE(state.left().isEmpty());
    EXPECT_TRUE(state.right().isEmpty());
    EXPECT_TRUE(state.ignoreLineEndings());
    EXPECT_FALSE(state.ignoreWhitespace());
    EXPECT_FALSE(state.ignoreCase());
    EXPECT_EQ(state.granularity(), DiffGranularity::character);
    EXPECT_EQ(state.layout(), DiffLayout::unified);
    EXPECT_EQ(state.leftLabel(), QStringLiteral("Original"));
    EXPECT_EQ(state.rightLabel(), QStringLiteral("Changed"));
    EXPECT_EQ(state.output(), DiffResult::empty());

    state.setLeft(QStringLiteral("one\ntwo\n"));
    state.setRight(QStringLiteral("one\r\ntwo\r\n"));
    EXPECT_TRUE(computeNow(state).isIdentical()) << "CRLF and LF compare alike by default";
    state.setIgnoreLineEndings(false);
    EXPECT_FALSE(computeNow(state).isIdentical());
}

TEST(DiffState, OnlyTextsAndOptionsKeyTheSnapshot) {
    using Edit = std::function<void(DiffState&)>;
    const struct {
        const char* what;
        Edit edit;
        bool recomputes;
    } cases[] = {
        {"left", [](DiffState& s) { s.setLeft(QStringLiteral("x")); }, true},
        {"right", [](DiffState& s) { s.setRight(QStringLiteral("x")); }, true},
        {"whitespace", [](DiffState& s) { s.setIgnoreWhitespace(true); }, true},
        {"case", [](DiffState& s) { s.setIgnoreCase(true); }, true},
        {"line endings", [](DiffState& s) { s.setIgnoreLineEndings(false); }, true},
        {"granularity", [](DiffState& s) { s.setGranularity(DiffGranularity::word); }, true},
        {"layout", [](DiffState& s) { s.setLayout(DiffLayout::sideBySide); }, false},
        {"left label", [](DiffState& s) { s.setLeftLabel(QStringLiteral("Before")); }, false},
        {"right label", [](DiffState& s) { s.setRightLabel(QStringLiteral("After")); }, false},
    };
    for (const auto& c : cases) {
        DiffState state;
        state.setLeft(QStringLiteral("a\nb\n"));
        state.setRight(QStringLiteral("a\nc\n"));
        auto* helper = cancellableCompute(state, &state);
        settle();
        const quint64 before = helper->task().generation();
        c.edit(state);
        settle();
        EXPECT_EQ(helper->task().generation() != before, c.recomputes) << c.what;
    }
}

TEST(DiffState, TheSizeMeasureAddsBothSides) {
    DiffState state;
    state.setLeft(QString(16000, QLatin1Char('a')));
    state.setRight(QString(16000, QLatin1Char('b')));
    EXPECT_EQ(state.inputSize(), 32000u);
    EXPECT_FALSE(liveComputeWaits(state.inputSize()));
    state.setRight(QString(16001, QLatin1Char('b')));
    EXPECT_TRUE(liveComputeWaits(state.inputSize()));
}

TEST(DiffState, SwappingExchangesTextsAndNames) {
    DiffState state;
    state.setLeft(QStringLiteral("old"));
    state.setRight(QStringLiteral("new"));
    state.setLeftLabel(QStringLiteral("Before"));
    state.setIgnoreCase(true);
    state.swapSides();
    EXPECT_EQ(state.left(), QStringLiteral("new"));
    EXPECT_EQ(state.right(), QStringLiteral("old"));
    EXPECT_EQ(state.leftLabel(), QStringLiteral("Changed"));
    EXPECT_EQ(state.rightLabel(), QStringLiteral("Before"));
    EXPECT_TRUE(state.ignoreCase());
}

TEST(DiffState, ACancelledComparisonGivesTheEmptyResult) {
    DiffState state;
    state.setLeft(QStringLiteral("a\n"));
    state.setRight(QStringLiteral("b\n"));
    CancellationToken token;
    token.cancel();
    EXPECT_TRUE(DiffState::compute(state.inputs(), token).lines.empty());
}

TEST(DiffState, LayoutsReadBackFromTheirRawValuesOnly) {
    for (DiffLayout layout : allDiffLayouts) EXPECT_EQ(diffLayout(rawValue(layout)), layout);
    EXPECT_EQ(title(DiffLayout::sideBySide), "Side by Side");
    EXPECT_FALSE(diffLayout("Unified"));
}

}  // namespace
}  // namespace tinkerdesk
