// Where a CSV screen's result goes once its input is cleared: the result's
// CSV text (megabytes of UTF-16 for a pasted table) and its row labels are
// held by the state and the result pane at once, and freeing them on the GUI
// thread held the clear's frame for milliseconds. Whichever lets go last,
// they must be freed on the release thread. The table itself is held by the
// test throughout, so only what the result adds to it is counted.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "CSVToolScreenSupport.h"
#include "Tinkerdesk/CSVPack/CSVDedupeToolState.h"
#include "Tinkerdesk/CSVPack/CSVMergeToolState.h"
#include "Tinkerdesk/CSVPack/CSVPackDocument.h"
#include "Tinkerdesk/CSVPack/CSVPackPanes.h"
#include "Tinkerdesk/CSVPack/CSVPivotToolState.h"
#include "Tinkerdesk/CSVPack/CSVSortFilterToolState.h"
#include "Tinkerdesk/CSVPack/CSVValidateToolState.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"

namespace tinkerdesk {
namespace {

// About a megabyte of CSV: two megabytes as the result's text.
std::shared_ptr<const CSVPackTable> largeTable() {
    std::string csv = "id,name,city\n";
    for (int k = 0; k < 40'000; ++k) csv += std::to_string(k) + ",name " + std::to_string(k) + ",a city\n";
    return CSVPackParsed::parse(std::make_shared<const std::string>(std::move(csv)), {}).table;
}

// A state given a result over table, then the empty result of a cleared input.
template <class State>
std::optional<testing::Freed> clearedState(const std::shared_ptr<const CSVPackTable>& table) {
    State state;
    typename State::Computed computed;
    computed.output = CSVPackOutput::fromTable(table, CSVPackOutputDelimiter::same);
    state.apply(std::move(computed));
    EXPECT_FALSE(state.output().csv.isEmpty());
    auto freed = testing::freedBy([&] { state.apply({}); });
    EXPECT_TRUE(state.output().csv.isEmpty());
    return freed;
}

TEST(CSVClearedOutput, AClearedResultsTextAndLabelsAreFreedOffTheGUIThread) {
    const auto table = largeTable();
    ASSERT_EQ(table->rowCount(), 40'000);
    const struct {
        const char* name;
        std::function<std::optional<testing::Freed>()> clear;
    } cases[] = {
        {"validate", [&] { return clearedState<CSVValidateToolState>(table); }},
        {"dedupe", [&] { return clearedState<CSVDedupeToolState>(table); }},
        {"pivot", [&] { return clearedState<CSVPivotToolState>(table); }},
        {"merge", [&] { return clearedState<CSVMergeToolState>(table); }},
        {"sort and filter, with its row labels",
         [&] {
             // The labels are a source line number per row, made with the result.
             CSVSortFilterToolState state;
             auto computed =
                 CSVSortFilterToolState::compute(table, {}, CSVPackOutputDelimiter::same, CancellationToken());
             EXPECT_EQ(computed.labels ? computed.labels->size() : 0, std::size_t(40'000));
             state.apply(std::move(computed));
             return testing::freedBy([&] { state.apply({}); });
         }},
        {"the result pane",
         [&] {
             CSVPackResultPane pane("Result", "columns", "Paste, open or drop a CSV file", "tablecells",
                                    Tool::csvColumns);
             pane.setOutput(CSVPackOutput::fromTable(table, CSVPackOutputDelimiter::same));
             auto freed = testing::freedBy([&] { pane.setOutput(CSVPackOutput::empty()); });
             EXPECT_EQ(pane.currentContent(), pane.messageState()) << "the empty state is shown";
             return freed;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto freed = c.clear();
        if (!freed) GTEST_SKIP() << testing::heapInUseUnknown;
        EXPECT_LT(freed->atOnce, 200'000) << "bytes freed on the GUI thread";
        EXPECT_GT(freed->later, 1'000'000) << "bytes freed on the release thread";
    }
}

}  // namespace
}  // namespace tinkerdesk
