/*
 * Checks the sort and filter tool from its status texts through its state to the whole screen, and
 * checks for four CSV tools that they follow the parsed table's own header. Filter conditions and
 * sort keys live in the state as two lists whose items are found by id. The row widgets write
 * their edits back to those items, compute turns table and options into output with row labels,
 * and the view shows these in its grid and status line. When the input changes, the items follow
 * their columns by name or are dropped.
 */
#include "Tinkerdesk/CSVPack/CSVSortFilterToolState.h"
#include "Tinkerdesk/CSVPack/CSVSortFilterToolView.h"
#include "Tinkerdesk/CSVPack/CSVDedupeToolState.h"
#include "Tinkerdesk/CSVPack/CSVDedupeToolView.h"
#include "Tinkerdesk/CSVPack/CSVPivotToolState.h"
#include "Tinkerdesk/CSVPack/CSVPivotToolView.h"
#include "Tinkerdesk/CSVPack/CSVSplitToolState.h"
#include "Tinkerdesk/CSVPack/CSVSplitToolView.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "../../EventLoopWaits.h"
#include "../ModelEnvironment.h"
#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/CSVPack/CSVPackPanes.h"
#include "Tinkerdesk/CSVPack/CSVSortFilterRows.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "CSVToolScreenSupport.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "TinkerdeskKit/Catalog/CSVPackSamples.h"
#include "VantrellUI/VantrellSymbols.h"

namespace tinkerdesk {
namespace {

using Op = CSVFilterOperator;

using testing::EnglishLocale;

TEST(CSVSortFilterText, EditorDetailAndSummary) {
    EnglishLocale english;
    // A condition holds column, operator, value and id; a sort key holds column, ascending flag
    // and id. The three conditions differ in activity: "contains" with no value does nothing yet,
    // "contains a" is active, and "is empty" is active although it has no value.
    const CSVFilterCondition fresh(CSVFilterCondition::anyColumn, Op::contains, "", 2);
    const CSVFilterCondition typed(0, Op::contains, "a", 3);
    const CSVFilterCondition empty(1, Op::isEmpty, "", 4);
    const std::vector<CSVSortKey> oneSort{CSVSortKey(0, true, 5)};
    const std::vector<CSVSortKey> twoSorts{CSVSortKey(0, true, 5), CSVSortKey(1, false, 6)};

    struct Detail {
        std::vector<CSVFilterCondition> conditions;
        std::vector<CSVSortKey> sorts;
        const char* text;
    };
    // The editor detail counts every item in the lists, active or not. Just the word "filter"
    // takes a plural; "sort" stays as it is for any number.
    const Detail details[] = {
        {{fresh}, {}, "1 filter · 0 sort"},  // an inactive condition counts here
        {{fresh, typed}, oneSort, "2 filters · 1 sort"},
        {{}, twoSorts, "0 filters · 2 sort"},
    };
    for (const Detail& d : details) {
        SCOPED_TRACE(d.text);
        EXPECT_EQ(CSVSortFilterText::editorDetail(d.conditions, d.sorts), d.text);
    }
    // With both lists empty there is no detail at all, not a text with two zeros.
    EXPECT_FALSE(CSVSortFilterText::editorDetail({}, {}));
    const std::vector<CSVFilterCondition> many(1200, fresh);
    EXPECT_EQ(CSVSortFilterText::editorDetail(many, {}), "1200 filters · 0 sort") << "plain digits, no grouping";

    struct Summary {
        std::int64_t kept, inputRows;
        std::vector<CSVFilterCondition> conditions;
        std::vector<CSVSortKey> sorts;
        const char* text;
    };
    // The status summary, unlike the editor detail, counts active conditions: typed, empty and
    // fresh together give "2 filters". A part with nothing to count is left out, and "row" agrees
    // with the number of input rows, so 0 of 1 reads "row".
    const Summary summaries[] = {
        {12, 40, {}, {}, "12 of 40 rows"},
        {40, 40, {fresh}, {}, "40 of 40 rows"},  // the fresh condition is not active yet
        {3, 1200, {typed, empty, fresh}, oneSort, "3 of 1,200 rows · 2 filters · sorted by 1 column"},
        {0, 1, {typed}, {}, "0 of 1 row · 1 filter"},
        {1234, 1234, {}, twoSorts, "1,234 of 1,234 rows · sorted by 2 columns"},
    };
    // This table merely has to be non-empty for a summary to appear. Its single row does not enter
    // the numbers, which come from the result.
    const CSVPackTable parsed({"a", "b"}, {{"1", "2"}});
    for (const Summary& s : summaries) {
        SCOPED_TRACE(s.text);
        CSVSortFilterResult result;
        // The kept count is read from the size of the result's table, so that many blank rows are
        // made. The parentheses matter: they ask for a number of rows, not for a list with one
        // element.
        result.table = CSVPackTable({"a", "b"}, std::vector<CSVPackTable::Row>(static_cast<std::size_t>(s.kept)));
        result.inputRows = s.inputRows;
        EXPECT_EQ(CSVSortFilterText::statusOk(parsed, result, s.conditions, s.sorts), s.text);
    }
    // Without a parsed table there is no summary, even with an active filter and a sort in place.
    EXPECT_FALSE(CSVSortFilterText::statusOk(CSVPackTable(), CSVSortFilterResult(), {typed}, oneSort));
    EXPECT_EQ(CSVSortFilterText::trailing(parsed), "# = row in the input");
    EXPECT_FALSE(CSVSortFilterText::trailing(CSVPackTable()));
    EXPECT_EQ(CSVSortFilterText::sortLead(true), "Sort by");
    EXPECT_EQ(CSVSortFilterText::sortLead(false), "then by");
    for (Op op : allCSVFilterOperators)
        EXPECT_EQ(CSVSortFilterText::valuePlaceholder(op), op == Op::regex ? "Pattern" : "Value") << rawValue(op);
}

// Conditions and sort keys draw their ids from one counter that starts at 2 here: condition 2,
// sort 3, condition 4. An id therefore never names two items, even across the lists.
TEST(CSVSortFilterToolState, ListsKeepTheirIdsAndOrder) {
    CSVSortFilterToolState state;
    state.addCondition();
    ASSERT_EQ(state.conditions().size(), 1u);
    EXPECT_EQ(state.conditions()[0], CSVFilterCondition(CSVFilterCondition::anyColumn, Op::contains, "", 2));
    EXPECT_FALSE(state.conditions()[0].isActive());
    state.addSort();  // no header: column 0
    state.addCondition();
    EXPECT_EQ(state.sorts()[0], CSVSortKey(0, true, 3));
    EXPECT_EQ(state.conditions()[1].id, 4);

    // The item is found by its id, not its place: id 4 sits at index 1. An unknown id such as 99
    // changes nothing and adds nothing, which the list size after the removal confirms.
    state.setCondition(CSVFilterCondition(1, Op::regex, "^a", 4));
    state.setCondition(CSVFilterCondition(1, Op::equals, "x", 99));  // no such item
    EXPECT_EQ(state.conditions()[1], CSVFilterCondition(1, Op::regex, "^a", 4));
    // The argument is an id as well. Id 2 is the item at index 0, so the one with id 4 moves up to
    // that place and keeps its id.
    state.removeCondition(2);
    ASSERT_EQ(state.conditions().size(), 1u);
    EXPECT_EQ(state.conditions()[0].id, 4);

    state.clear();
    EXPECT_TRUE(state.isClear());
    state.addCondition();
    EXPECT_EQ(state.conditions()[0].id, 5) << "clearing does not reset the ids";
}

TEST(CSVSortFilterToolState, ComputeLabelsRowsAndReportsEngineErrors) {
    const auto table = std::make_shared<const CSVPackTable>(CSVPackTable({"n"}, {{"1"}, {"5"}, {"3"}, {"2"}}));
    // The filter drops the row with 1 and the descending sort puts the rest in the order 5, 3, 2.
    // Those are input rows 2, 3 and 4, which the labels below must say.
    CSVSortFilterOptions options({CSVFilterCondition(0, Op::greater, "1")}, true, false, {CSVSortKey(0, false)});
    CSVSortFilterToolState state;
    // Compute is static and touches no state; its outcome becomes visible through apply().
    state.apply(CSVSortFilterToolState::compute(table, options, CSVPackOutputDelimiter::same, CancellationToken()));
    EXPECT_EQ(state.output().csv, "n\n5\n3\n2");
    ASSERT_TRUE(state.rowLabels());
    EXPECT_EQ(*state.rowLabels(), (std::vector<std::int64_t>{2, 3, 4})) << "1-based rows of the input";
    EXPECT_EQ(state.output().table.get(), &state.result().table);

    // An unclosed group makes the pattern invalid. The message numbers conditions from 1, so the
    // one at index 0 is called "Condition 1".
    options.conditions = {CSVFilterCondition(0, Op::regex, "(")};
    state.apply(CSVSortFilterToolState::compute(table, options, CSVPackOutputDelimiter::same, CancellationToken()));
    EXPECT_EQ(state.output().error, "Condition 1: invalid regular expression “(”");
    EXPECT_TRUE(state.output().table->isEmpty());
    // The labels are still there but empty. Labels left over from the successful run would no
    // longer match the empty table.
    EXPECT_TRUE(state.rowLabels()->empty());

    // The options still carry the bad pattern, so an engine run would have to report it. No error
    // shows that the empty table was answered earlier.
    const auto none = CSVSortFilterToolState::compute(std::make_shared<const CSVPackTable>(), options,
                                                      CSVPackOutputDelimiter::same, CancellationToken());
    EXPECT_FALSE(none.output.error) << "an empty table does not reach the engine";
}

// A sort and filter screen with its result pane built at once, plus two helpers that reduce the
// lists to their column numbers, so a whole list can be compared in one line.
struct SortFilterScreen : testing::CSVToolScreen<CSVSortFilterToolView, CSVSortFilterToolState, Tool::csvSortFilter> {
    SortFilterScreen() {
        if (view) view->deferredResult()->makeReady();
    }
    // The order is that of the list. A condition on any column shows up as -1, the value of
    // CSVFilterCondition::anyColumn.
    std::vector<std::int64_t> conditionColumns() {
        std::vector<std::int64_t> columns;
        for (const auto& c : state().conditions()) columns.push_back(c.column);
        return columns;
    }
    std::vector<std::int64_t> sortColumns() {
        std::vector<std::int64_t> columns;
        for (const auto& k : state().sorts()) columns.push_back(k.column);
        return columns;
    }
};

using Columns = std::vector<std::int64_t>;

// Whether the header a screen's state last followed is the parsed table's
// own, and stays so after the input is emptied.
template <class View, class State, Tool tool>
void followsTheTablesOwnHeader(const char* name) {
    SCOPED_TRACE(name);
    testing::CSVToolScreen<View, State, tool> f;
    // A fatal failure leaves this helper but not the test that called it, so the remaining tools
    // are still checked. The trace above tells which tool failed.
    ASSERT_NE(f.view, nullptr);
    for (const char* input : {"a,b,c\n1,2,3\n", ""}) {
        f.type(input);
        f.settle();
        // The addresses must be equal, so a copy with the same names fails. The second input is
        // empty and checks that the state moves on to the new table's header and does not keep
        // pointing at the old one.
        EXPECT_EQ(&f.state().lastHeader(), &f.state().doc().table()->header) << "after \"" << input << '"';
    }
}

TEST(CSVPackScreens, TheHeaderAScreenFollowsIsTheTablesOwnNotACopy) {
    // A pasted one-line text reads as a header of millions of names; each
    // parse copied, compared and freed them on the GUI thread.
    followsTheTablesOwnHeader<CSVDedupeToolView, CSVDedupeToolState, Tool::csvDedupe>("dedupe");
    followsTheTablesOwnHeader<CSVSortFilterToolView, CSVSortFilterToolState, Tool::csvSortFilter>("sort and filter");
    followsTheTablesOwnHeader<CSVPivotToolView, CSVPivotToolState, Tool::csvPivot>("pivot");
    followsTheTablesOwnHeader<CSVSplitToolView, CSVSplitToolState, Tool::csvSplit>("split");
}

TEST(CSVSortFilterToolView, ConditionsAndKeysFollowTheirColumnsByName) {
    SortFilterScreen f;
    ASSERT_NE(f.view, nullptr);
    f.type("a,b,c\n1,2,3\n");
    for (int k = 0; k < 4; ++k) f.state().addSort();
    EXPECT_EQ(f.sortColumns(), (Columns{0, 1, 2, 0})) << "the first unused column, then 0";
    // The fourth key doubled column 0. Without it there is exactly one key for each of a, b and c,
    // and the expected lists below stay easy to follow.
    f.state().removeSort(f.state().sorts()[3].id);
    f.state().addCondition();
    f.state().addCondition();
    f.state().addCondition();
    // The first condition is left on any column, the second goes to b and the third to c. They are
    // addressed by id, so setting one does not disturb the others.
    f.state().setCondition(CSVFilterCondition(1, Op::equals, "2", f.state().conditions()[1].id));
    f.state().setCondition(CSVFilterCondition(2, Op::notEmpty, "", f.state().conditions()[2].id));
    const auto conditions = f.state().conditions();

    struct Step {
        const char* input;
        Columns conditionColumns;
        Columns sortColumns;
    };
    // The steps run in sequence on one screen. For "c,a,b" the condition on b goes from 1 to 2 and
    // the one on c from 2 to 0, while the keys on a, b and c become 1, 2 and 0. Names are compared
    // with their case, so "B" in the next header counts as a new column and the items on b are
    // removed.
    const Step steps[] = {
        {"a,b,c\n4,5,6\n", {-1, 1, 2}, {0, 1, 2}},        // same header: nothing moves
        {"a,b,c\n1,\"2\n", {-1, 1, 2}, {0, 1, 2}},        // a parse error keeps everything
        {"c,a,b\n3,1,2\n", {-1, 2, 0}, {1, 2, 0}},        // moved columns are followed
        {"c,a,B\n3,1,2\n", {-1, 0}, {1, 0}},              // a renamed column takes its items along
        {"", {-1}, {}},                                   // a cleared input keeps any-column conditions
        {"c,a,B\n3,1,2\n", {-1}, {}},                     // and the next table remaps nothing
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.input);
        f.type(step.input);
        EXPECT_EQ(f.conditionColumns(), step.conditionColumns);
        EXPECT_EQ(f.sortColumns(), step.sortColumns);
    }
    // The any-column condition has come through all the steps whole, its id, operator and value
    // included.
    EXPECT_EQ(f.state().conditions()[0], conditions[0]);

    // Duplicate names stay exactly where they are while the header stays.
    f.type("x,x,y\n1,2,3\n");
    f.state().addSort();
    f.state().addSort();
    EXPECT_EQ(f.sortColumns(), (Columns{0, 1}));
    // Looking up names alone could put both keys on the first x. An unchanged header must
    // therefore leave the column numbers untouched.
    f.type("x,x,y\n7,8,9\n");
    EXPECT_EQ(f.sortColumns(), (Columns{0, 1}));
}

TEST(CSVSortFilterToolView, TheRouterShowsItAndTheRowsEditTheirItems) {
    EnglishLocale english;
    SortFilterScreen f;
    ASSERT_NE(f.view, nullptr);
    EXPECT_FALSE(f.view->addFilterButton()->isEnabled()) << "no columns yet";
    EXPECT_FALSE(f.view->placeholderAddSort()->isEnabled());
    EXPECT_FALSE(f.view->clearButton()->isEnabled());
    EXPECT_EQ(f.view->currentEditor(), f.view->editorPlaceholder());
    EXPECT_EQ(f.view->editorPlaceholder()->title(), "Add a filter or a sort");
    EXPECT_FALSE(f.view->editorHeader()->detail());
    EXPECT_FALSE(f.view->statusLine()->values().trailing);

    // Dee has no value for n. That row is what "Isn't Empty" removes further down, making 4 of 5
    // rows.
    f.type("name,n\nAda,1\nBob,5\nCy,3\nDee,\nEd,9\n");
    f.settle();
    EXPECT_EQ(f.view->statusLine()->values().ok, "5 of 5 rows");
    EXPECT_EQ(f.view->statusLine()->values().trailing, "# = row in the input");
    // The new sort keys take the first unused columns, so the first row starts on name and the
    // second on n.
    f.view->placeholderAddFilter()->click();
    f.view->addSortButton()->click();
    f.view->addSortButton()->click();
    ASSERT_EQ(f.view->filterRows().size(), 1u);
    ASSERT_EQ(f.view->sortRows().size(), 2u);
    EXPECT_EQ(f.view->currentEditor()->isAncestorOf(f.view->filterRows()[0]), true);
    EXPECT_EQ(f.view->editorHeader()->detail(), "1 filter · 2 sort");

    // This pointer is used through all the edits below, so the view has to keep the row widget
    // while its condition merely changes. Building the rows anew on each edit would leave it
    // dangling.
    CSVFilterRow* filter = f.view->filterRows()[0];
    // The two leading entries shift the columns: picker index 2 is table column 0 and index 3 is
    // column 1. Sort rows have no such entries, so there the index is the column itself.
    ASSERT_EQ(filter->columnPicker()->count(), 4) << "Any Column, a divider, name, n";
    EXPECT_EQ(filter->columnPicker()->currentText(), "Any Column");
    EXPECT_EQ(filter->operatorPicker()->itemText(12), "Matches Regex");
    EXPECT_EQ(filter->valueField()->placeholderText(), "Value");
    filter->valueField()->setText("e");
    // Qt emits textEdited for typing but not for setText(), and likewise activated for a user's
    // choice but not for setCurrentIndex(). The test emits these signals itself so that the edits
    // reach the state.
    filter->valueField()->textEdited("e");
    EXPECT_EQ(f.state().conditions()[0].value, "e");
    filter->operatorPicker()->setCurrentIndex(12);
    filter->operatorPicker()->activated(12);
    EXPECT_EQ(filter->valueField()->placeholderText(), "Pattern");
    // "Is Empty" greys the value out and keeps it.
    filter->columnPicker()->setCurrentIndex(3);
    filter->columnPicker()->activated(3);
    filter->operatorPicker()->setCurrentIndex(10);
    filter->operatorPicker()->activated(10);
    EXPECT_EQ(f.state().conditions()[0], CSVFilterCondition(1, Op::isEmpty, "e", f.state().conditions()[0].id));
    EXPECT_FALSE(filter->valueField()->isEnabled());
    // The cast needs an opacity effect on the field in both states: enabling sets its opacity back
    // to 1.0 and does not take the effect away.
    EXPECT_DOUBLE_EQ(static_cast<QGraphicsOpacityEffect*>(filter->valueField()->graphicsEffect())->opacity(), 0.4);
    EXPECT_EQ(filter->valueField()->text(), "e");
    filter->operatorPicker()->setCurrentIndex(0);
    filter->operatorPicker()->activated(0);
    EXPECT_TRUE(filter->valueField()->isEnabled()) << "back to a value operator, with the old text";
    EXPECT_DOUBLE_EQ(static_cast<QGraphicsOpacityEffect*>(filter->valueField()->graphicsEffect())->opacity(), 1.0);
    EXPECT_EQ(filter->valueField()->text(), "e");
    // "Isn't Empty" with a descending sort on n: rows labelled by their input rows.
    filter->operatorPicker()->setCurrentIndex(11);
    filter->operatorPicker()->activated(11);
    f.view->sortRows()[0]->columnPicker()->setCurrentIndex(1);
    f.view->sortRows()[0]->columnPicker()->activated(1);
    f.view->sortRows()[0]->directionPicker()->setCurrentIndex(1);
    f.view->sortRows()[0]->directionPicker()->activated(1);
    f.settle();
    // Sorted by n downwards the values are 9, 5, 3 and 1, from input rows 5, 2, 3 and 1. The
    // labels show these original positions, not the places in the result.
    EXPECT_EQ(f.state().output().csv, "name,n\nEd,9\nBob,5\nCy,3\nAda,1");
    EXPECT_EQ(*f.view->resultPane()->grid()->tableModel()->labels(), (std::vector<std::int64_t>{5, 2, 3, 1}));
    // Column 0 of the grid's model holds the label, so the first cell reads "5" and not "Ed".
    EXPECT_EQ(f.view->resultPane()->grid()->tableModel()->data(f.view->resultPane()->grid()->tableModel()->index(0, 0),
                                                                Qt::DisplayRole),
              "5");
    // Both keys now point at n, yet the text says 2 columns: it counts sort keys, not distinct
    // columns.
    EXPECT_EQ(f.view->statusLine()->values().ok, "4 of 5 rows · 1 filter · sorted by 2 columns");

    // Only the first sort row reads "Sort by", whichever is first.
    EXPECT_EQ(f.view->sortRows()[0]->lead()->text(), "Sort by");
    EXPECT_EQ(f.view->sortRows()[1]->lead()->text(), "then by");
    f.view->sortRows()[0]->removeButton()->click();
    // The clicked button belongs to the row being removed, so the view gets up to a second to drop
    // it. The list is fetched again afterwards, as the old row may be gone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.view->sortRows().size() == 1u; }, 1000));
    ASSERT_EQ(f.view->sortRows().size(), 1u);
    EXPECT_EQ(f.view->sortRows()[0]->lead()->text(), "Sort by");

    // A bad pattern: its message replaces the summary.
    f.state().setCondition(CSVFilterCondition(0, Op::regex, "(", f.state().conditions()[0].id));
    f.settle();
    EXPECT_EQ(f.view->statusLine()->values().errorText, "Condition 1: invalid regular expression “(”");
    EXPECT_EQ(f.view->statusLine()->content().kind, StatusLineContent::Kind::error);

    // Escape clears both lists.
    f.screen->show();
    f.screen->activateWindow();
    // Key events reach Qt shortcuts in an active window, so the screen is shown and activated
    // before Escape is sent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.screen.get()));
    EXPECT_TRUE(f.view->clearButton()->isEnabled());
    // With the focus in the grid, no text field is there to take the key for itself.
    f.view->resultPane()->grid()->setFocus();
    QTest::keyClick(f.screen.get(), Qt::Key_Escape);
    EXPECT_TRUE(f.state().isClear());
    EXPECT_FALSE(f.view->clearButton()->isEnabled());
    EXPECT_EQ(f.view->currentEditor(), f.view->editorPlaceholder());
}

TEST(CSVSortFilterRows, AnEmptyHeaderLeavesOnlyAnyColumn) {
    CSVFilterCondition condition;
    // A row takes a getter, a setter, the column names and a remove callback, and holds no item of
    // its own. The condition is declared first because the lambdas refer to it and it must outlive
    // the row.
    CSVFilterRow filter([&] { return condition; }, [&](const CSVFilterCondition& c) { condition = c; }, {}, [] {});
    EXPECT_EQ(filter.columnPicker()->count(), 2) << "Any Column and the divider";
    EXPECT_EQ(filter.removeButton()->toolTip(), "Remove Filter");
    EXPECT_EQ(filter.removeButton()->accessibleName(), "Remove filter");
    CSVSortKey key;
    CSVSortRow sort([&] { return key; }, [&](const CSVSortKey& k) { key = k; }, {}, [] {});
    // A sort needs a real column, so without a header its picker has nothing to offer, while the
    // filter still has "Any Column".
    EXPECT_EQ(sort.columnPicker()->count(), 0);
    EXPECT_EQ(sort.removeButton()->toolTip(), "Remove Sort");
    EXPECT_EQ(sort.directionPicker()->itemText(1), "Descending");
    // The symbols are looked up by name, so a misspelt or missing one would show up here and not
    // as a blank icon on the screen.
    for (const char* symbol : {"minus.circle", "line.3.horizontal.decrease", "arrow.up.arrow.down"})
        EXPECT_TRUE(vantrell::VantrellSymbols::has(QString::fromLatin1(symbol))) << symbol;
}

TEST(CSVSortFilterToolView, SnapshotsInLightAndDark) {
    EnglishLocale english;
    SortFilterScreen f;
    ASSERT_NE(f.view, nullptr);
    f.type(CSVPackSamples::sales());
    f.state().addCondition();
    // Each new condition starts out on any column with an empty value, so it is replaced under its
    // own id to give the picture two active filters.
    f.state().setCondition(CSVFilterCondition(1, Op::notEquals, "Gizmo", f.state().conditions()[0].id));
    f.state().addCondition();
    f.state().setCondition(CSVFilterCondition(3, Op::greaterOrEqual, "70", f.state().conditions()[1].id));
    f.state().addSort();
    f.state().addSort();
    // The second key is moved to column 4 and turned descending, so the picture shows both
    // directions.
    f.state().setSort(CSVSortKey(4, false, f.state().sorts()[1].id));
    f.settle();
    const QString folder = testing::snapshotFolder();
    const QSize size(1100, 620);
    // The window gets the same fixed size that is passed to the renderer, so the layout and the
    // picture agree.
    f.screen->setFixedSize(size);
    f.screen->show();
    ASSERT_TRUE(waitUntilShown(f.screen.get()));
    testing::renderBothThemes(f.screen.get(), size, "csv-sort-filter", folder);
}

}  // namespace
}  // namespace tinkerdesk
