/*
 * Checks the pivot tool at three levels: the wording of its status text, the static compute step
 * that turns a parsed table and options into output, and a whole screen fed with typed CSV. On the
 * screen a new input is parsed, the options are carried over to the new header by column name or
 * replaced by a suggestion, and the engine then fills the result grid and the status line. The
 * screen tests read computed output after settle(), since a suggestion or a result may still be on
 * its way when type() returns.
 */
#include "Tinkerdesk/CSVPack/CSVPivotToolState.h"
#include "Tinkerdesk/CSVPack/CSVPivotToolView.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLocale>
#include <QTest>

#include <memory>

#include "../../EventLoopWaits.h"
#include "../ModelEnvironment.h"
#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/CSVPack/CSVPackControls.h"
#include "Tinkerdesk/CSVPack/CSVPackPanes.h"
#include "Tinkerdesk/CSVPack/CSVPackScreens.h"
#include "Tinkerdesk/CSVPack/CSVSortFilterToolView.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "CSVToolScreenSupport.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "TinkerdeskKit/Catalog/CSVPackSamples.h"

namespace tinkerdesk {
namespace {

using Fields = std::vector<std::int64_t>;

using testing::EnglishLocale;

// The expected strings hold grouped digits such as 1,234, so the English locale is set up before
// any text is built. Singular and plural are chosen for each number on its own, and 0 takes the
// plural.
TEST(CSVPivotText, Summaries) {
    EnglishLocale english;
    struct Case {
        std::int64_t rowGroups, columnGroups, skipped;
        bool hasColumnField;
        const char* text;
    };
    const Case cases[] = {
        {1, 0, 0, false, "1 group"},
        {0, 0, 0, false, "0 groups"},
        {12, 4, 0, true, "12 groups × 4"},
        {3, 0, 1, false, "3 groups · 1 non-numeric value ignored"},
        {1, 0, 1, false, "1 group · 1 non-numeric value ignored"},
        {5, 1000, 0, true, "5 groups × 1,000"},
        {1234, 1, 2, true, "1,234 groups × 1 · 2 non-numeric values ignored"},
        // Column groups are only spoken of with a column field.
        {2, 3, 0, false, "2 groups"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The table inside the result stays empty here: the summary is built from the three counts
        // and the flag, not from counted rows.
        CSVPivotResult result;
        result.rowGroups = c.rowGroups;
        result.columnGroups = c.columnGroups;
        result.skippedValues = c.skipped;
        EXPECT_EQ(CSVPivotText::summary(result, c.hasColumnField), c.text);
    }
    // The summary needs a table in the output, not rows in it. The empty output and the message
    // output both give no text, while a table with the header "a" and no rows gives "1 group", a
    // number that comes from rowGroups.
    CSVPivotResult one;
    one.rowGroups = 1;
    EXPECT_FALSE(CSVPivotText::statusOk(CSVPackOutput::empty(), one, false)) << "no summary without a table";
    EXPECT_FALSE(CSVPivotText::statusOk(CSVPackOutput::fromMessage("Choose a value field to sum"), one, false));
    EXPECT_EQ(CSVPivotText::statusOk(CSVPackOutput::fromTable(CSVPackTable({"a"}, {}), CSVPackOutputDelimiter::same),
                                     one, false),
              "1 group");
    // The list is compared as a whole, so the order of allCSVPivotAggregates counts as well as the
    // wording. The router test below relies on it too when it expects "Sum" as the first of five
    // picker entries.
    QStringList titles;
    for (CSVPivotAggregate aggregate : allCSVPivotAggregates) titles << CSVPivotText::aggregateTitle(aggregate);
    EXPECT_EQ(titles, (QStringList{"Sum", "Count", "Average", "Min", "Max"}));
}

TEST(CSVPivotToolState, ComputeLeavesAnEmptyTableAloneAndReportsEngineErrors) {
    // A default table has neither header nor rows. Compute answers it with empty text and no
    // error, so a screen without input shows no complaint about missing fields.
    const auto empty = CSVPivotToolState::compute(std::make_shared<const CSVPackTable>(), CSVPivotOptions(),
                                                  CSVPackOutputDelimiter::same, CancellationToken());
    EXPECT_EQ(empty.output.csv, "");
    EXPECT_FALSE(empty.output.error);

    // The "x" is deliberate: the average below fails before values matter, but the sum must skip
    // this one cell and count it.
    const auto table = std::make_shared<const CSVPackTable>(CSVPackTable({"k", "v"}, {{"a", "1"}, {"a", "x"}}));
    // The arguments are row fields, column field, value field, aggregate, totals and group
    // sorting. Leaving the value field out while asking for an average is what makes the engine
    // refuse.
    const CSVPivotOptions average({0}, std::nullopt, std::nullopt, CSVPivotAggregate::average, false, false);
    const auto failed = CSVPivotToolState::compute(table, average, CSVPackOutputDelimiter::same, CancellationToken());
    EXPECT_EQ(failed.output.error, "Choose a value field to average");
    // After a failure the output still points to a table, an empty one, so it can be read without
    // a null check. The result itself is absent, which is how a failure differs from a pivot with
    // no groups.
    EXPECT_TRUE(failed.output.table->isEmpty());
    EXPECT_FALSE(failed.result);

    const CSVPivotOptions sum({0}, std::nullopt, 1, CSVPivotAggregate::sum, false, false);
    const auto summed = CSVPivotToolState::compute(table, sum, CSVPackOutputDelimiter::semicolon, CancellationToken());
    ASSERT_TRUE(summed.result);
    EXPECT_EQ(summed.result->skippedValues, 1);
    // Addresses are compared, not contents, so an output holding an equal copy of the table would
    // fail here.
    EXPECT_EQ(summed.output.table.get(), &summed.result->table) << "the output shares the result's table";
    EXPECT_TRUE(summed.output.csv.contains(u';'));
}

TEST(CSVPackScreens, FactoryBuildsPivotAndSortFilterOverTheirOwnStates) {
    PackStates states;
    std::unique_ptr<QWidget> pivot(csvPackView(Tool::csvPivot, states));
    std::unique_ptr<QWidget> sortFilter(csvPackView(Tool::csvSortFilter, states));
    auto* pivotView = qobject_cast<CSVPivotToolView*>(pivot.get());
    auto* sortFilterView = qobject_cast<CSVSortFilterToolView*>(sortFilter.get());
    ASSERT_NE(pivotView, nullptr);
    ASSERT_NE(sortFilterView, nullptr);
    // Deferral is a process-wide switch, so the panes are expected to be missing just when it is
    // on. The makeReady() calls below must leave both panes built in either case.
    if (FirstFrameSwitches::process().toolScreenDeferral) {
        EXPECT_EQ(pivotView->resultPane(), nullptr) << "the result grid waits for the first frame";
        EXPECT_EQ(sortFilterView->resultPane(), nullptr);
    }
    pivotView->deferredResult()->makeReady();
    sortFilterView->deferredResult()->makeReady();
    EXPECT_NE(pivotView->resultPane(), nullptr);
    EXPECT_NE(sortFilterView->resultPane(), nullptr);
    EXPECT_TRUE(isCSVPackScreenTool(Tool::csvPivot));
    EXPECT_TRUE(isCSVPackScreenTool(Tool::csvSortFilter));
    // The key joins the tool's name and the class name without a namespace, although Qt's
    // className() includes the namespace of a class that lives in one.
    EXPECT_EQ(PackStates::customKey(Tool::csvPivot, CSVPivotToolState::staticMetaObject.className()),
              "csvPivot.CSVPivotToolState");
    auto& state = states.custom<CSVPivotToolState>(Tool::csvPivot);
    std::unique_ptr<QWidget> again(csvPackView(Tool::csvPivot, states));
    // Comparing addresses shows that the state was found again and not rebuilt. Three screens have
    // been made by now, but for two tools, hence the count of 2 below.
    EXPECT_EQ(&states.custom<CSVPivotToolState>(Tool::csvPivot), &state) << "a second screen shares the state";
    EXPECT_EQ(states.customCount(), 2u);
    // The screens are deleted first and the shared pool is then drained while states still exists,
    // so work the screens started has ended before the states are destroyed at the end of the
    // scope.
    pivot.reset();
    sortFilter.reset();
    again.reset();
    LiveComputePool::shared().waitForDone();
}

// A pivot screen whose result pane exists from the start, so tests can use resultPane() without
// waiting for a first frame.
struct PivotScreen : testing::CSVToolScreen<CSVPivotToolView, CSVPivotToolState, Tool::csvPivot> {
    PivotScreen() {
        // A fatal assertion cannot stand in a constructor, so a missing view is passed over here
        // and caught by the ASSERT_NE that each test makes straight after construction.
        if (view) view->deferredResult()->makeReady();
    }
};

TEST(CSVPivotToolView, ChoicesFollowTheHeaderByName) {
    PivotScreen f;
    ASSERT_NE(f.view, nullptr);
    f.type("region,product,quarter,units\nNorth,Widget,Q1,120\n");
    // The first table takes the suggestion; totals and group sorting stay on.
    EXPECT_EQ(f.state().options(), CSVPivotOptions({0}, std::nullopt, 3, CSVPivotAggregate::sum, true, true));

    // Product is put before region on purpose: the order of the row fields must survive a remap,
    // not just their membership. Here {1, 0} becomes {3, 2} once product is column 3 and region
    // column 2.
    f.state().setRowFields({1, 0});
    f.state().setColumnField(2);
    f.state().setAggregate(CSVPivotAggregate::average);
    f.state().setTotals(false);

    // The steps build on one another: each input is matched against the header and options that
    // the step before it left behind, so they cannot be reordered or run alone.
    struct Step {
        const char* input;
        CSVPivotOptions expected;
    };
    const Step steps[] = {
        // Moved columns follow their names; the renamed column field becomes none.
        {"units,qtr,region,product\n120,Q1,North,Widget\n",
         CSVPivotOptions({3, 2}, std::nullopt, 0, CSVPivotAggregate::average, false, true)},
        // One row field left: it stays, nothing is suggested.
        {"region,qtr,units\nNorth,Q1,120\n",
         CSVPivotOptions({0}, std::nullopt, 2, CSVPivotAggregate::average, false, true)},
        // No row field survives: the suggestion comes back, totals stay off.
        {"team,score\nA,3\n", CSVPivotOptions({0}, std::nullopt, 1, CSVPivotAggregate::sum, false, true)},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.input);
        f.type(step.input);
        EXPECT_EQ(f.state().options(), step.expected);
        EXPECT_EQ(f.state().lastHeader(), f.state().doc().table()->header);
    }

    // Row fields emptied on purpose stay empty; the other fields still follow.
    f.state().setRowFields({});
    // Score moves from column 1 to column 0 and the value field goes with it. The empty row list
    // must not be mistaken for row fields that were lost, which would bring the suggestion back.
    f.type("score,team\n3,A\n");
    EXPECT_EQ(f.state().options(), CSVPivotOptions({}, std::nullopt, 0, CSVPivotAggregate::sum, false, true));
}

TEST(CSVPivotToolView, AParseErrorKeepsTheChoicesAndAClearedInputSuggestsAgain) {
    PivotScreen f;
    ASSERT_NE(f.view, nullptr);
    f.type("region,product,units\nNorth,Widget,120\n");
    // These choices differ from the suggestion, so the test would notice if the broken input reset
    // them.
    f.state().setRowFields({1});
    f.state().setColumnField(0);
    const CSVPivotOptions chosen = f.state().options();
    const auto header = f.state().lastHeader();

    // An unclosed quote typed mid-edit is no new header.
    f.type("region,product,units\nNorth,\"Widget,120\n");
    ASSERT_TRUE(f.state().doc().parsed().error);
    EXPECT_EQ(f.state().options(), chosen);
    EXPECT_EQ(f.state().lastHeader(), header);

    // The next good table is reconciled against the last good header.
    f.type("product,region,units\nWidget,North,120\n");
    // Product was column 1 and is now 0, region went from 0 to 1. Had the broken input been
    // recorded as a header, there would be nothing right to match these names against.
    EXPECT_EQ(f.state().options().rowFields, Fields{0});
    EXPECT_EQ(f.state().options().columnField, 1);

    // An input emptied on purpose keeps the choices but forgets the header,
    // so the next table starts from the suggestion.
    f.type("");
    EXPECT_EQ(f.state().options().rowFields, Fields{0});
    EXPECT_TRUE(f.state().lastHeader().empty());
    f.type("product,region,units\nWidget,North,120\n");
    // This is the same header as before the clearing, so a remap would have kept column field 1.
    // Its absence proves that the suggestion was used.
    EXPECT_EQ(f.state().options(), CSVPivotOptions({0}, std::nullopt, 2, CSVPivotAggregate::sum, true, true));
}

TEST(CSVPivotToolView, ALargeTableGetsItsSuggestionOffTheGUIThread) {
    PivotScreen f;
    ASSERT_NE(f.view, nullptr);
    f.state().setTotals(false);
    std::string text = "team,score\n";
    // With two columns, this many rows puts the cell count just above the limit for an immediate
    // suggestion.
    const auto rows = CSVPivotToolState::immediateSuggestionCells / 2 + 1;
    for (std::int64_t r = 0; r < rows; ++r) text += r % 2 ? "A,1\n" : "B,2\n";
    f.type(text);
    // The check is conditional because the suggestion may already have landed by this point.
    if (f.state().awaitingSuggestion()) {
        EXPECT_TRUE(f.view->working()) << "the engine waits for the suggestion";
    }
    f.settle();
    EXPECT_FALSE(f.state().awaitingSuggestion());
    EXPECT_EQ(f.state().options(), CSVPivotOptions({0}, std::nullopt, 1, CSVPivotAggregate::sum, false, true));
    // Odd rows are "A,1" and even rows "B,2". With 5 rows, A has 2 of them and sums to 2, B has 3
    // and sums to 6. B comes first in the input, so A leading the output also shows the group
    // sorting.
    EXPECT_EQ(f.state().output().csv.toStdString(),
              "team,Sum of score\nA," + std::to_string(rows / 2) + "\nB," + std::to_string((rows + 1) / 2 * 2));
}

TEST(CSVPivotToolState, AWideHeaderGetsItsSuggestionOffTheGUIThread) {
    // A pasted one-line text reads as a header of as many names as it has
    // fields and no row: the suggestion looks at every column.
    const auto wide = CSVPivotToolState::immediateSuggestionCells + 1;
    const struct {
        const char* name;
        std::int64_t columns;
        int rows;
        bool waits;
    } cases[] = {
        {"a header of a few names", 3, 0, false},
        {"a header of more names than are suggested for at once", wide, 0, true},
        {"a small table", 3, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text;
        for (std::int64_t k = 0; k < c.columns; ++k) text += (k ? ",c" : "c") + std::to_string(k);
        for (int r = 0; r < c.rows; ++r) text += "\nx,1,2";
        // No screen is involved, so the test does the steps itself: parse, wait until the revision
        // shows that a table has arrived, then call followParse().
        CSVPivotToolState state;
        state.doc().parse(QString::fromStdString(text), 1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return state.doc().revision() > 0; }, 10000));
        state.followParse();
        // Read at once, before the event loop turns again: the wait on the next line would let a
        // pending suggestion land.
        EXPECT_EQ(state.awaitingSuggestion(), c.waits);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !state.awaitingSuggestion(); }, 10000));
        EXPECT_EQ(state.options().rowFields, Fields{0}) << "the same suggestion either way";
    }
}

TEST(CSVPivotToolView, TheRouterShowsItWithTheResultAndItsErrors) {
    EnglishLocale english;
    PivotScreen f;
    ASSERT_NE(f.view, nullptr);
    EXPECT_EQ(f.view->resultPane()->messageState()->title(), "Paste, open or drop a CSV file");
    EXPECT_EQ(f.view->resultPane()->messageState()->symbol(), "rotate.right");
    EXPECT_FALSE(f.view->statusLine()->values().ok);
    ASSERT_EQ(f.view->aggregatePicker()->count(), 5);
    EXPECT_EQ(f.view->aggregatePicker()->itemText(0), "Sum");

    f.type("team,score\nA,3\nB,4\nA,x\n");
    // Value field and aggregate are set explicitly, so the expected texts do not depend on what is
    // suggested for a column that contains an "x".
    f.state().setValueField(1);
    f.state().setAggregate(CSVPivotAggregate::sum);
    f.settle();
    EXPECT_EQ(f.view->rowsMenu()->text(), "Rows: team");
    EXPECT_EQ(f.view->valuePicker()->currentText(), "score");
    EXPECT_EQ(f.view->columnPicker()->currentText(), "None");
    EXPECT_EQ(f.view->statusLine()->values().ok, "2 groups · 1 non-numeric value ignored");
    EXPECT_EQ(f.view->statusLine()->values().trailing, f.state().doc().formatSummary());
    EXPECT_EQ(f.view->resultPane()->currentContent(), f.view->resultPane()->grid());

    // The value field back to "Rows" with an aggregate that needs numbers.
    f.view->valuePicker()->setCurrentIndex(0);
    // Qt emits activated for a user's choice, not for setCurrentIndex(), so the test emits it by
    // hand to reach the view's handler.
    f.view->valuePicker()->activated(0);
    f.state().setAggregate(CSVPivotAggregate::max);
    f.settle();
    EXPECT_EQ(f.view->statusLine()->values().errorText, "Choose a value field to max");
    EXPECT_FALSE(f.view->statusLine()->values().ok);

    // Counting needs no value field, so the error goes away. A gets 2 because rows are counted,
    // the one with "x" included, and nothing is reported as ignored.
    f.state().setAggregate(CSVPivotAggregate::count);
    f.state().setTotals(false);
    f.settle();
    EXPECT_EQ(f.state().output().csv, "team,Count\nA,2\nB,1");
    EXPECT_EQ(f.view->statusLine()->values().ok, "2 groups");
}

TEST(CSVPivotToolView, SnapshotsInLightAndDark) {
    EnglishLocale english;
    PivotScreen f;
    ASSERT_NE(f.view, nullptr);
    f.type(CSVPackSamples::sales());
    f.state().setColumnField(2);
    // The result has to be in the grid before the window is shown and drawn, or the pictures would
    // catch a half-filled screen.
    f.settle();
    const QString folder = testing::snapshotFolder();
    const QSize size(1100, 620);
    f.screen->setFixedSize(size);
    f.screen->show();
    ASSERT_TRUE(waitUntilShown(f.screen.get()));
    testing::renderBothThemes(f.screen.get(), size, "csv-pivot", folder);
}

}  // namespace
}  // namespace tinkerdesk
