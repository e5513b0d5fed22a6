// The outline and its coordinator: default expansion, expansion kept across
// document generations, zoom roots, selection both ways, reveal, expand and
// collapse all, double clicks, and the driver registration.

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <functional>

#include "../../EventLoopWaits.h"
#include "JSONTreePaneTestSupport.h"

namespace tinkerdesk {
namespace {

using treetests::OutlineFixture;

// Five containers on three levels: a is {0}, b {0,0}, c {0,0,0}, d {1} and the inner array {1,1}.
// Paths count members by position from the document root, so {1,1,0} is the number 2. The row
// lists and set sizes below depend on this shape.
constexpr const char* nested = R"({"a":{"b":{"c":{"e":1}}},"d":[1,[2]]})";

TEST(JSONOutlineView, BuildsThreeColumnsAndRegistersItsCoordinator) {
    OutlineFixture f;
    EXPECT_EQ(f.tree.driver(), f.view->coordinator());
    EXPECT_EQ(f.view->accessibleName(), QStringLiteral("JSON tree"));
    EXPECT_EQ(f.view->indentation(), JSONOutlineView::indentationPerLevel);
    EXPECT_EQ(f.view->selectionMode(), QAbstractItemView::SingleSelection);
    const QStringList titles = {QStringLiteral("Key"), QStringLiteral("Value"), QStringLiteral("Type")};
    for (int column = 0; column < 3; ++column) {
        EXPECT_EQ(f.items().headerData(column, Qt::Horizontal).toString(), titles[column]);
    }
    // The starting widths of Key and Type; their sum is the 310 taken off the viewport width for
    // Value.
    EXPECT_EQ(f.view->header()->sectionSize(0), 200);
    EXPECT_EQ(f.view->header()->sectionSize(2), 110);
    // The Value column takes what the other two leave.
    EXPECT_EQ(f.view->header()->sectionSize(1), f.view->viewport()->width() - 310);

    // Each column stays between its own limits when the user drags it.
    struct Case {
        int column;
        int dragged;
        int size;
    };
    // Type is held between 70 and 180, while Key and Value stop at 80 on the way down. Value has
    // no upper limit at 900, so that drag goes through as asked. The cases share one header and
    // run in order, each starting from the widths the last one left.
    for (const Case c : {Case{2, 400, 180}, Case{2, 10, 70}, Case{0, 10, 80}, Case{1, 10, 80}, Case{1, 900, 900}}) {
        f.view->header()->resizeSection(c.column, c.dragged);
        EXPECT_EQ(f.view->header()->sectionSize(c.column), c.size) << c.column << " dragged to " << c.dragged;
    }
}

// The vertical scroller narrows the viewport without resizing the view: the
// Value column gives up that width, so Type stays whole and no horizontal
// scroller appears.
TEST(JSONOutlineView, ColumnsFitTheViewportWhenTheVerticalScrollerAppears) {
    OutlineFixture f;
    // Compares the sum exactly, so both a gap at the right edge and an overflow fail.
    const auto fits = [&] {
        const QHeaderView* columns = f.view->header();
        return columns->sectionSize(0) + columns->sectionSize(1) + columns->sectionSize(2) == f.view->viewport()->width();
    };
    f.feed(nested);
    QApplication::processEvents();
    EXPECT_FALSE(f.view->verticalScrollBar()->isVisible());
    EXPECT_TRUE(fits());

    // Two hundred strings make far more rows than the seven nested shows, enough to need the
    // scroller.
    std::string many = "[";
    for (int i = 0; i < 200; ++i) many += (i ? ",\"" : "\"") + std::to_string(i) + "\"";
    many += "]";
    f.feed(many);
    // The scroller appears only once the event loop has run the layout, hence the wait; the
    // further round of events lets the columns settle before they are measured.
    QTRY_VERIFY(f.view->verticalScrollBar()->isVisible());
    QApplication::processEvents();
    EXPECT_TRUE(fits()) << f.view->header()->sectionSize(1) << " in " << f.view->viewport()->width();
    EXPECT_EQ(f.view->header()->sectionSize(2), 110);
    EXPECT_FALSE(f.view->horizontalScrollBar()->isVisible());
}

TEST(JSONOutlineView, ForgetsItselfAsDriverWhenDestroyed) {
    auto f = std::make_unique<OutlineFixture>(false);
    ASSERT_NE(f->tree.driver(), nullptr);
    // Takes the view and its coordinator down while the tree lives on. A driver pointer left set
    // would dangle when the next feed reaches the tree.
    f->window.reset();
    EXPECT_EQ(f->tree.driver(), nullptr);
    // The model keeps working without an outline.
    f->feed(nested);
    EXPECT_TRUE(f->tree.root().has_value());
}

TEST(JSONOutlineView, FirstDocumentOpensTwoLevelsOfContainers) {
    OutlineFixture f;
    f.feed(nested);
    EXPECT_EQ(f.rows(), (QStringList{"a", "  b", "    c", "d", "  [0]", "  [1]", "    [0]"}));
    // a and d are the first level, b and the inner array the second. The open state and the
    // model's own set of paths must agree, because a later reload restores from the set.
    for (const JSONIndexPath& open : {JSONIndexPath{0}, JSONIndexPath{0, 0}, JSONIndexPath{1}, JSONIndexPath{1, 1}}) {
        EXPECT_TRUE(f.expanded(open));
        EXPECT_TRUE(f.items().expanded().contains(open));
    }
    EXPECT_FALSE(f.expanded({0, 0, 0}));  // c is on the third level
    // The exact size also rules out extra paths that the loop above would not notice.
    EXPECT_EQ(f.items().expanded().size(), 4u);
}

TEST(JSONOutlineView, DefaultExpansionStopsAboveSixtyThousandNodes) {
    struct Case {
        std::int64_t nodeCount;
        QStringList rows;
    };
    // The limit is inclusive: 60000 nodes still open two levels, 60001 open none. The count is
    // handed to feed beside the text, so a tiny document can stand for a large one.
    for (const Case& c : {Case{60001, {"a", "d"}}, Case{60000, {"a", "  b", "    c", "d", "  [0]", "  [1]", "    [0]"}}}) {
        OutlineFixture f(false);
        f.feed(nested, c.nodeCount);
        EXPECT_EQ(f.rows(), c.rows) << c.nodeCount;
    }
}

TEST(JSONOutlineView, NewGenerationRestoresExpansionWhereContainersRemain) {
    OutlineFixture f;
    f.feed(R"({"a":{"x":{"y":1}},"b":[1,2],"c":{"k":{"z":[3]}}})");
    f.view->collapse(f.row({1}));
    // z is on the third level, which default expansion leaves shut, so finding it open later shows
    // that the path was carried over and not opened afresh.
    f.view->expand(f.row({2, 0, 0}));
    ASSERT_FALSE(f.items().expanded().contains({1}));

    // The edit turns a into a string and adds a member; b stays closed, c's
    // three levels stay open.
    f.feed(R"({"a":"gone","b":[1,2,3],"c":{"k":{"z":[3,4]}},"n":{"m":{}}})");
    EXPECT_FALSE(f.items().expanded().contains({0}));
    // x went away with its parent, so its path has to leave the set too and not only the path of
    // a.
    EXPECT_FALSE(f.items().expanded().contains({0, 0}));
    EXPECT_FALSE(f.expanded({1}));
    EXPECT_TRUE(f.expanded({2}));
    EXPECT_TRUE(f.expanded({2, 0}));
    EXPECT_TRUE(f.expanded({2, 0, 0}));
    // No default expansion for the new member: it is not a new document.
    EXPECT_FALSE(f.expanded({3}));
}

TEST(JSONOutlineView, ZoomedOutlineShowsTheZoomRootsChildrenAndSelectsOnlyInside) {
    OutlineFixture f;
    f.feed(R"([{"p":1},[{"q":[0,1,2,3]},5],{"r":2}])");
    f.tree.zoomInto(JSONIndexPath{1});
    EXPECT_EQ(f.items().rowCount(), 2);
    EXPECT_EQ(f.rows().first(), QStringLiteral("[0]"));

    struct Case {
        JSONIndexPath path;
        std::optional<JSONIndexPath> selected;
    };
    // In order: the zoom root itself, which has no row of its own; a path outside it; an index
    // past the single member q; element 3 of q, the one that resolves; and an index past the
    // root's two children. Paths still start at the document root, not at the zoom root.
    for (const Case& c : {Case{{1}, std::nullopt}, Case{{0, 2}, std::nullopt}, Case{{1, 0, 3}, std::nullopt},
                          Case{{1, 0, 0, 3}, JSONIndexPath{1, 0, 0, 3}}, Case{{1, 9}, std::nullopt}}) {
        // Without this, a selection left from the case before could pass for the result of this
        // one.
        f.view->clearSelection();
        f.view->coordinator()->select(c.path, false);
        EXPECT_EQ(f.selectedPath(), c.selected) << ::testing::PrintToString(c.path);
    }
    // The walk opened the rows on the way, but not the target.
    EXPECT_TRUE(f.expanded({1, 0}));
    EXPECT_TRUE(f.expanded({1, 0, 0}));
}

TEST(JSONOutlineView, SelectionReachesTheModelButNotDuringReloads) {
    OutlineFixture f;
    f.feed(nested);
    QSignalSpy changes(&f.tree, &JSONTreeModel::changed);
    f.click({1, 1, 0});
    EXPECT_EQ(f.tree.selectedPath(), (JSONIndexPath{1, 1, 0}));

    // A zoom reloads; the reload's own deselecting and reselecting report
    // nothing, and the selection comes back by path.
    f.tree.zoomInto(JSONIndexPath{1});
    EXPECT_EQ(f.tree.selectedPath(), (JSONIndexPath{1, 1, 0}));
    EXPECT_EQ(f.selectedPath(), (JSONIndexPath{1, 1, 0}));
    f.tree.zoomOut();
    EXPECT_EQ(f.selectedPath(), (JSONIndexPath{1, 1, 0}));

    // Outside a reload a deselection in the view counts as the user's, so it has to clear the
    // tree's path as well.
    f.view->clearSelection();
    EXPECT_EQ(f.tree.selectedPath(), std::nullopt);
}

TEST(JSONOutlineView, ARebuildKeepsTheScrollPositionWhateverIsSelected) {
    OutlineFixture f;
    // Yields 201 objects of which only the last depends on the argument, so the row count, and
    // with it the scroll range, stays the same between feeds.
    const auto document = [](int last) {
        std::string text = "[";
        for (int i = 0; i < 200; ++i) text += (i ? "," : "") + std::string(R"({"v":)") + std::to_string(i) + "}";
        return text + R"(,{"v":)" + std::to_string(last) + "}]";
    };
    f.feed(document(0));
    QScrollBar* scroll = f.view->verticalScrollBar();
    QTRY_VERIFY(scroll->maximum() > 0);
    for (const std::optional<JSONIndexPath>& selection :
         {std::optional<JSONIndexPath>(), std::optional<JSONIndexPath>(JSONIndexPath{1, 0})}) {
        // Row {1,0} lies near the top. Selecting it there and then scrolling halfway leaves it off
        // screen, so a rebuild that scrolled to the selection would change the value.
        scroll->setValue(0);
        if (selection) f.click(*selection);
        scroll->setValue(scroll->maximum() / 2);
        const int before = scroll->value();
        ASSERT_GT(before, 0);
        // Every edit of the input is a new generation.
        f.feed(document(before));
        // Runs queued work first, so that a scroll posted by the rebuild is caught too.
        deliverPostedEvents();
        EXPECT_EQ(f.selectedPath(), selection);
        EXPECT_EQ(scroll->value(), before) << (selection ? "with" : "without") << " a selection";
    }
}

TEST(JSONOutlineView, RevealSelectsAndScrollsOrClearsForTheRoot) {
    OutlineFixture f;
    std::string big = R"({"list":[)";
    for (int i = 0; i < 300; ++i) big += (i ? "," : "") + std::to_string(i);
    big += R"(],"end":{"x":true}})";
    f.feed(big);
    // With the list shut, the target has no visible row: the reveal must open the parent before it
    // can scroll to element 250.
    f.view->collapse(f.row({0}));
    f.tree.selectAndReveal({0, 250});
    EXPECT_EQ(f.selectedPath(), (JSONIndexPath{0, 250}));
    EXPECT_TRUE(f.expanded({0}));
    EXPECT_TRUE(f.view->viewport()->rect().intersects(f.view->visualRect(f.row({0, 250}))));
    EXPECT_EQ(f.window->focusWidget(), f.view);

    // The empty path is the document root, which has no row, so the selection is cleared and the
    // first row comes into view.
    f.view->coordinator()->reveal({});
    EXPECT_EQ(f.selectedPath(), std::nullopt);
    EXPECT_TRUE(f.view->viewport()->rect().intersects(f.view->visualRect(f.row({0}))));
}

TEST(JSONOutlineView, ScalarDocumentHasNoRows) {
    OutlineFixture f;
    f.feed("42");
    EXPECT_EQ(f.items().rowCount(), 0);
    EXPECT_TRUE(f.items().expanded().empty());
    // There is no first row to scroll to here, and the call must still leave the selection empty.
    f.view->coordinator()->reveal({});
    EXPECT_EQ(f.selectedPath(), std::nullopt);
}

TEST(JSONOutlineView, ExpandAndCollapseAllKeepTheExpandedPaths) {
    OutlineFixture f;
    f.feed(nested);
    f.view->coordinator()->expandAll();
    EXPECT_TRUE(f.expanded({0, 0, 0}));
    EXPECT_TRUE(f.items().expanded().contains({0, 0, 0}));
    // The four containers open by default plus c.
    EXPECT_EQ(f.items().expanded().size(), 5u);

    f.view->coordinator()->collapseAll();
    EXPECT_EQ(f.rows(), (QStringList{"a", "d"}));
    EXPECT_TRUE(f.items().expanded().empty());
    // Nothing reopens at the next reload.
    f.feed(R"({"a":{"b":{"c":{"e":2}}},"d":[1,[2]]})");
    // Default expansion belongs to the first document only, so an empty set stays empty after the
    // edit to e.
    EXPECT_EQ(f.rows(), (QStringList{"a", "d"}));
}

TEST(JSONOutlineView, ACollapseThatHidesTheSelectionSelectsTheCollapsedRow) {
    struct Case {
        const char* name;
        JSONIndexPath selected;
        std::function<void(OutlineFixture&)> collapse;
        JSONIndexPath expected;
    };
    // The selection moves to the nearest row still showing. Collapsing d takes {1,1,0} to {1}, but
    // collapsing only d's children leaves d open, so the same selection stops at {1,1}. A
    // selection that stays visible, as in the second case, does not move.
    const Case cases[] = {
        {"ancestor", {1, 1, 0}, [](OutlineFixture& f) { f.view->collapse(f.row({1})); }, {1}},
        {"elsewhere", {0}, [](OutlineFixture& f) { f.view->collapse(f.row({1})); }, {0}},
        {"collapse all", {0, 0}, [](OutlineFixture& f) { f.view->coordinator()->collapseAll(); }, {0}},
        {"children of the node", {1, 1, 0}, [](OutlineFixture& f) { f.view->coordinator()->collapseChildren({1}); },
         {1, 1}},
    };
    for (const Case& c : cases) {
        OutlineFixture f(false);
        f.feed(nested);
        f.click(c.selected);
        c.collapse(f);
        EXPECT_EQ(f.selectedPath(), c.expected) << c.name;
        EXPECT_EQ(f.tree.selectedPath(), c.expected) << c.name;
    }
}

TEST(JSONOutlineView, DoubleClickTogglesOnlyContainerRows) {
    OutlineFixture f;
    f.feed(R"({"obj":{"inner":{"z":1}},"empty":[],"n":3})");
    const auto doubleClick = [&](const JSONIndexPath& path) {
        // Aims at the Value cell, away from the first column where the tree draws its expand
        // arrows, so the double click itself must do the toggling.
        const QRect cell = f.view->visualRect(f.items().index(path, JSONOutlineItemModel::valueColumn));
        QTest::mouseDClick(f.view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    };
    ASSERT_TRUE(f.expanded({0}));
    ASSERT_TRUE(f.expanded({0, 0}));
    doubleClick({0});
    EXPECT_FALSE(f.expanded({0}));
    doubleClick({0});
    EXPECT_TRUE(f.expanded({0}));
    EXPECT_TRUE(f.expanded({0, 0}));  // descendants keep their state

    const QStringList before = f.rows();
    doubleClick({1});
    doubleClick({2});
    EXPECT_EQ(f.rows(), before);
    // An empty array shows the same rows open or shut, so the comparison of rows cannot tell; only
    // this check does.
    EXPECT_FALSE(f.expanded({1}));
}

}  // namespace
}  // namespace tinkerdesk
