/*
 * Checks the item model that turns a JSON tree into rows, both by asking it directly and by
 * driving a real QTreeView. In the fixture the tree model calls the driver, the driver asks the
 * item model for a plan, and the view opens and selects the rows that the plan names. The view's
 * expanded and collapsed signals go back to the item model, so its set of open paths follows what
 * the view does. Rows are named throughout by paths of child positions counted from the document
 * root, even while the outline is zoomed into a part of it.
 */
#include "Tinkerdesk/JSONFormatter/JSONOutlineItemModel.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QTest>
#include <QTreeView>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "JSONTreePaneTestSupport.h"

namespace tinkerdesk {
namespace {

using treetests::parsedJSON;

// What the outline's coordinator does with the plans, over a real tree view.
class ViewDriver final : public QObject, public JSONOutlineDriver {
public:
    // The view gets its model and its connections first, and the tree learns of the driver last,
    // so a call from the tree finds everything in place.
    ViewDriver(JSONTreeModel& tree, JSONOutlineItemModel& items) : tree_(tree), items_(items) {
        view.setModel(&items);
        connect(&view, &QTreeView::expanded, this, [this](const QModelIndex& index) { items_.noteExpanded(index); });
        connect(&view, &QTreeView::collapsed, this, [this](const QModelIndex& index) { items_.noteCollapsed(index); });
        tree.setDriver(this);
    }

    // The order matters: items_.reload() brings the rows up to date, then the rows are opened, and
    // the selection comes last because its target may lie below them. Opening a row also fires
    // expanded, which reports the path back to the model.
    void reload() override {
        const JSONOutlineItemModel::ReloadPlan plan = items_.reload();
        for (const JSONIndexPath& path : plan.expand) view.expand(items_.index(path));
        if (plan.selection) apply(*plan.selection);
    }
    void refreshVisibleRows() override { view.viewport()->update(); }
    void reveal(const JSONIndexPath& path) override {
        // The empty path stands for the document root, which has no row, so there is nothing to
        // scroll to or select.
        if (path.empty()) view.clearSelection();
        else apply(items_.revealPlan(path));
    }
    void expandAll() override { view.expandAll(); }
    void collapseAll() override { view.collapseAll(); }
    void focusOutline() override {}

    // Lists only rows that can be reached through open parents. A row that is open below a shut
    // one is missing here, though items.expanded() still holds it; the tests use that difference.
    std::vector<JSONIndexPath> expandedRows() {
        std::vector<JSONIndexPath> rows;
        collect(QModelIndex(), rows);
        return rows;
    }
    // Reads the current index and not the selection. QTreeView keeps the current index through
    // clearSelection(), so the two can differ after an empty path is revealed.
    std::optional<JSONIndexPath> selected() const {
        const QModelIndex current = view.currentIndex();
        return current.isValid() ? items_.path(current) : std::nullopt;
    }

    QTreeView view;

private:
    // Ancestors are opened before the target becomes current. A plan without a target still opens
    // the rows it reached and leaves the current row alone.
    void apply(const JSONOutlineItemModel::RevealPlan& plan) {
        for (const JSONIndexPath& path : plan.expand) view.expand(items_.index(path));
        if (plan.target) view.setCurrentIndex(items_.index(*plan.target));
    }
    void collect(const QModelIndex& parent, std::vector<JSONIndexPath>& rows) {
        for (int row = 0; row < items_.rowCount(parent); ++row) {
            const QModelIndex child = items_.index(row, 0, parent);
            // A shut row ends the walk for its whole subtree.
            if (!view.isExpanded(child)) continue;
            // The row is added before its children, so the result is in reading order, such as
            // {0}, {0, 0}, {1}, {1, 1}. The path can be dereferenced because the child index comes
            // from a row that exists.
            rows.push_back(*items_.path(child));
            collect(child, rows);
        }
    }

    JSONTreeModel& tree_;
    JSONOutlineItemModel& items_;
};

// Member order counts: the items need the tree from the base, the tester watches the items from
// before the driver's view attaches, and the view is destroyed before the model it shows. In Fatal
// mode a breach of Qt's model rules stops the run at once.
struct Fixture : treetests::TreeFixture {
    JSONOutlineItemModel items{tree};
    QAbstractItemModelTester tester{&items, QAbstractItemModelTester::FailureReportingMode::Fatal};
    ViewDriver driver{tree, items};
};

// The first document of the default expansion: a opens b, b's child c is on
// the third level and stays shut; d opens its inner array.
constexpr const char* nestedDocument = R"({"a":{"b":{"c":{"e":1}}},"d":[1,[2]]})";

TEST(JSONOutlineItemModel, RowsShowKeysValuesAndTypesWithTheirRoles) {
    Fixture f;
    // The number is written as -1.5e2 to show that the value column keeps the source text and does
    // not turn it into -150.
    f.feed(R"({"name":"Ada","tags":[true,null],"n":-1.5e2,"o":{}})");
    ASSERT_EQ(f.items.rowCount(), 4);
    ASSERT_EQ(f.items.columnCount(), 3);
    struct Case {
        JSONIndexPath path;
        const char* key;
        const char* value;
        const char* type;
        JSONValueKind kind;
        bool namedByKey;
    };
    const Case cases[] = {
        {{0}, "name", "\"Ada\"", "String", JSONValueKind::string, true},
        {{1}, "tags", "[true,null]", "Array · 2", JSONValueKind::array, true},
        {{1, 0}, "[0]", "true", "Boolean", JSONValueKind::boolean, false},
        {{1, 1}, "[1]", "null", "Null", JSONValueKind::null, false},
        {{2}, "n", "-1.5e2", "Number", JSONValueKind::number, true},
        {{3}, "o", "{}", "Object · 0", JSONValueKind::object, true},
    };
    for (const Case& c : cases) {
        const QModelIndex key = f.items.index(c.path, JSONOutlineItemModel::keyColumn);
        ASSERT_TRUE(key.isValid()) << c.key;
        EXPECT_EQ(key.data().toString(), QString::fromUtf8(c.key));
        EXPECT_EQ(f.items.index(c.path, JSONOutlineItemModel::valueColumn).data().toString(), QString::fromUtf8(c.value));
        EXPECT_EQ(f.items.index(c.path, JSONOutlineItemModel::typeColumn).data().toString(), QString::fromUtf8(c.type));
        EXPECT_EQ(key.data(JSONOutlineItemModel::kindRole).toInt(), static_cast<int>(c.kind));
        EXPECT_EQ(key.data(JSONOutlineItemModel::namedByKeyRole).toBool(), c.namedByKey);
        // Every kind but object and array counts as scalar.
        EXPECT_EQ(key.data(JSONOutlineItemModel::scalarRole).toBool(),
                  c.kind != JSONValueKind::object && c.kind != JSONValueKind::array);
    }
    const QModelIndex tags = f.items.index(JSONIndexPath{1});
    EXPECT_EQ(tags.data(JSONOutlineItemModel::childCountRole).toLongLong(), 2);
    // The path travels through QVariant as a list of qint64, so a reader of the role has to ask
    // for exactly that type.
    EXPECT_EQ(tags.data(JSONOutlineItemModel::pathRole).value<QList<qint64>>(), (QList<qint64>{1}));
    EXPECT_EQ(tags.data(Qt::AccessibleTextRole).toString(), QStringLiteral("key tags, array, 2 items, level 0"));
    EXPECT_EQ(f.items.index(JSONIndexPath{1, 0}).data(Qt::AccessibleTextRole).toString(),
              QStringLiteral("item 0, boolean, true, level 1"));
    EXPECT_FALSE(f.items.hasChildren(f.items.index(JSONIndexPath{3})));  // an empty object cannot open
    EXPECT_TRUE(f.items.flags(f.items.index(JSONIndexPath{0})).testFlag(Qt::ItemNeverHasChildren));
    const QString titles[] = {QStringLiteral("Key"), QStringLiteral("Value"), QStringLiteral("Type")};
    for (int column = 0; column < 3; ++column) EXPECT_EQ(f.items.headerData(column, Qt::Horizontal).toString(), titles[column]);
    EXPECT_STREQ(JSONOutlineItemModel::columnSpec(2).identifier, "json.type");
}

TEST(JSONOutlineItemModel, HitsAreMarkedFromTheTreeModel) {
    Fixture f;
    f.feed(R"({"alpha":1,"beta":[ "Alphabet" ]})");
    // The query is in capitals while the document has alpha and Alphabet, so both hits depend on
    // folding case. The search does not finish at once, hence the wait on searching() before any
    // role is read.
    f.tree.setQuery(QStringLiteral("ALPHA"));
    QTRY_VERIFY(!f.tree.searching());
    EXPECT_TRUE(f.items.index(JSONIndexPath{0}).data(JSONOutlineItemModel::hitRole).toBool());
    // The array's preview contains Alphabet, but its key does not match, so the hit belongs to the
    // element alone.
    EXPECT_FALSE(f.items.index(JSONIndexPath{1}).data(JSONOutlineItemModel::hitRole).toBool());
    EXPECT_TRUE(f.items.index(JSONIndexPath{1, 0}).data(JSONOutlineItemModel::hitRole).toBool());

    const auto highlight = [&](const JSONIndexPath& path, int column) {
        return f.items.index(path, column).data(JSONOutlineItemModel::highlightRole).value<QList<int>>();
    };
    EXPECT_EQ(highlight({0}, JSONOutlineItemModel::keyColumn), (QList<int>{0, 5}));
    EXPECT_EQ(highlight({0}, JSONOutlineItemModel::valueColumn), QList<int>());
    // The displayed value is a quoted string, so A stands at position 1 and the five letters of
    // the query give {1, 5}.
    EXPECT_EQ(highlight({1, 0}, JSONOutlineItemModel::valueColumn), (QList<int>{1, 5}));  // after the quote
    EXPECT_EQ(highlight({1}, JSONOutlineItemModel::valueColumn), QList<int>());  // not a hit
    EXPECT_EQ(highlight({1, 0}, JSONOutlineItemModel::typeColumn), QList<int>());
}

// Ranges are start and length pairs in UTF-16 units. The emoji takes two units and the space one,
// so café starts at 3. Matches do not overlap: after the first aa in aaa a single letter is left,
// which gives only {0, 2}. Blanks around the query are dropped, and a query of blanks matches
// nothing.
TEST(JSONOutlineItemModel, HighlightRangesFoldCaseAndDiacriticsInUtf16) {
    struct Case {
        QString text;
        QString query;
        QList<int> ranges;
    };
    const Case cases[] = {
        {QStringLiteral("AB Ab áb"), QStringLiteral("ab"), {0, 2, 3, 2, 6, 2}},
        {QStringLiteral("AB"), QStringLiteral("  "), {}},
        {QStringLiteral("aaa"), QStringLiteral(" aa\n"), {0, 2}},
        {QString::fromUtf8("\xF0\x9F\x98\x80 caf\xC3\xA9"), QStringLiteral("CAFE"), {3, 4}},
        {QString::fromUtf8("cafe\xCC\x81!"), QStringLiteral("caf\u00e9"), {0, 5}},  // the combining accent goes along
        {QStringLiteral("none"), QStringLiteral("x"), {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JSONOutlineItemModel::highlightRanges(c.text, c.query), c.ranges) << c.text.toStdString();
    }
}

TEST(JSONOutlineItemModel, PathsAndIndexesRoundTripInsideTheZoom) {
    Fixture f;
    f.feed(R"({"a":[{"x":1},{"y":[2,3]}],"b":"s"})");
    const std::vector<JSONIndexPath> all = {{0}, {0, 0}, {0, 0, 0}, {0, 1}, {0, 1, 0}, {0, 1, 0, 1}, {1}};
    for (const JSONIndexPath& path : all) {
        const QModelIndex index = f.items.index(path, JSONOutlineItemModel::valueColumn);
        ASSERT_TRUE(index.isValid()) << ::testing::PrintToString(path);
        EXPECT_EQ(f.items.path(index), path);
        EXPECT_EQ(index.row(), path.back());
        // Without a zoom the level is the path length minus one, so {0, 1, 0, 1} is on level 3.
        EXPECT_EQ(f.items.level(index), static_cast<int>(path.size()) - 1);
    }
    EXPECT_FALSE(f.items.index(JSONIndexPath{}).isValid());
    EXPECT_FALSE(f.items.index(JSONIndexPath{2}).isValid());
    EXPECT_FALSE(f.items.index(JSONIndexPath{1, 0}).isValid());  // into a string
    EXPECT_FALSE(f.items.path(QModelIndex()).has_value());

    f.tree.zoomInto(JSONIndexPath{0, 1});
    // The zoomed object holds only y, which becomes the single top row.
    EXPECT_EQ(f.items.rowCount(), 1);
    EXPECT_EQ(f.items.displayRoot()->path(), (JSONIndexPath{0, 1}));
    EXPECT_FALSE(f.items.index(JSONIndexPath{0, 1}).isValid());  // the zoom root is no row
    EXPECT_FALSE(f.items.index(JSONIndexPath{0, 0}).isValid());  // outside the zoom
    const QModelIndex inner = f.items.index(JSONIndexPath{0, 1, 0, 1});
    ASSERT_TRUE(inner.isValid());
    // Paths still count from the document root while levels count from the zoom: four steps, less
    // two for the zoom root, less one, is 1.
    EXPECT_EQ(f.items.level(inner), 1);
    EXPECT_EQ(f.items.path(f.items.parent(inner)), (JSONIndexPath{0, 1, 0}));
    // The parent of inner is a top row now, so its own parent is the invalid index and not the
    // zoom root.
    EXPECT_FALSE(f.items.parent(f.items.parent(inner)).isValid());
}

TEST(JSONOutlineItemModel, LevelsAreBuiltOnlyWhenTheirRowsAreAskedFor) {
    // The parts are put together by hand, because the tester and the view in Fixture would ask for
    // rows and nodes themselves and spoil the checks on what has been built.
    LiveComputePool pool;
    JSONTreeModel tree{pool, std::chrono::milliseconds(0)};
    JSONOutlineItemModel items{tree};
    const JSONValue value = parsedJSON(R"([[[[[1]]]],[2]])");
    tree.update(value, 200000, false);  // too large for the default expansion
    // No driver is set on this tree, so nothing else would call reload() after the update.
    items.reload();
    EXPECT_FALSE(items.rootNode()->isBuilt());
    EXPECT_EQ(items.rowCount(), 2);  // counted from the value
    EXPECT_FALSE(items.rootNode()->isBuilt());
    // A row is a position under its parent's node: laying out a level
    // builds no node, and a row's node is built alone when asked for.
    const QModelIndex first = items.index(0, 0);
    EXPECT_FALSE(items.rootNode()->hasBuiltChildren());
    EXPECT_EQ(items.rowCount(first), 1);
    // builtNode() only looks, while node() below builds the node on first use. Swapping the two
    // would make the null check fail.
    EXPECT_EQ(items.builtNode(first), nullptr);
    const JSONTreeNode* node = items.node(first);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(items.builtNode(first), node);
    // Building the first row's node leaves its sibling unbuilt and does not mark the root's level
    // as built.
    EXPECT_EQ(items.rootNode()->builtChild(1), nullptr);
    EXPECT_FALSE(items.rootNode()->isBuilt());
    EXPECT_FALSE(node->isBuilt());
    // Two indexes are equal only if their internal ids agree too, so a row must give the same id
    // before and after its node is built.
    EXPECT_EQ(items.index(0, 0), first);
    EXPECT_EQ(items.node(items.index(0, 0)), node);  // the same node on every request
    // Lets work queued on the pool finish before the tree and the items go out of scope.
    pool.waitForDone();
}

TEST(JSONOutlineItemModel, ANewDocumentOpensTwoLevelsOfContainers) {
    Fixture f;
    f.feed(nestedDocument);
    // The number at {1, 0} is missing because a scalar cannot open, while its neighbour {1, 1} is
    // an array on the second level.
    EXPECT_EQ(f.driver.expandedRows(), (std::vector<JSONIndexPath>{{0}, {0, 0}, {1}, {1, 1}}));
    EXPECT_FALSE(f.driver.view.isExpanded(f.items.index(JSONIndexPath{0, 0, 0})));  // c is shown shut
    const JSONIndexPathSet expected = {{0}, {0, 0}, {1}, {1, 1}};
    EXPECT_EQ(f.items.expanded(), expected);
}

TEST(JSONOutlineItemModel, LargeDocumentsOpenNothing) {
    const JSONValue value = parsedJSON(nestedDocument);
    const JSONTreeNode root(std::nullopt, value, {});
    EXPECT_FALSE(JSONOutlineItemModel::defaultExpansion(root, JSONOutlineItemModel::defaultExpansionNodeLimit).empty());
    // The node count is an argument and is not taken from the value, so a small document can play
    // a large one. The limit itself still opens rows; one more opens none.
    EXPECT_TRUE(JSONOutlineItemModel::defaultExpansion(root, JSONOutlineItemModel::defaultExpansionNodeLimit + 1).empty());
}

TEST(JSONOutlineItemModel, ExpansionSurvivesAReloadWhereverItsPathsStillNameContainers) {
    Fixture f;
    f.feed(R"({"a":{"b":{"c":{}}},"d":[[1],[2]],"e":{"f":1}})");
    // Shutting d takes {1} out of the set but leaves {1, 0} and {1, 1} in it, so opening d again
    // would show them open.
    f.driver.view.collapse(f.items.index(JSONIndexPath{1}));  // its open children stay open, hidden
    const JSONIndexPathSet before = {{0}, {0, 0}, {1, 0}, {1, 1}, {2}};
    ASSERT_EQ(f.items.expanded(), before);

    // The second document: b became a string (so b and c vanish), d lost an
    // element, e is unchanged; no default expansion this time.
    f.feed(R"({"a":{"b":"text"},"d":[[1]],"e":{"f":1}})");
    // With the default expansion d would be opened again and {1} would be in the set, which would
    // hide whether the old state was restored.
    ASSERT_FALSE(f.tree.wantsDefaultExpansion());
    // {0, 0} goes because b is now a string, and {1, 1} goes because d has one element left. {1,
    // 0} still names an array and stays, even below the shut d.
    const JSONIndexPathSet kept = {{0}, {1, 0}, {2}};
    EXPECT_EQ(f.items.expanded(), kept);
    EXPECT_EQ(f.driver.expandedRows(), (std::vector<JSONIndexPath>{{0}, {2}}));  // d stays shut

    // A plain reload (a zoom) keeps the nodes and the expansion.
    const JSONTreeNode* root = f.items.rootNode();
    f.tree.zoomInto(JSONIndexPath{1});
    EXPECT_EQ(f.items.rootNode(), root);
    // Inside d its element {1, 0} is a top row, so the open state that was hidden under the shut d
    // shows now.
    EXPECT_EQ(f.driver.expandedRows(), (std::vector<JSONIndexPath>{{1, 0}}));
    EXPECT_EQ(f.items.expanded(), kept);  // paths outside the zoom are kept
    f.tree.zoomOut();
    EXPECT_EQ(f.driver.expandedRows(), (std::vector<JSONIndexPath>{{0}, {2}}));

    // Emptying the model forgets everything.
    f.tree.update(std::nullopt, 0, false);
    EXPECT_TRUE(f.items.expanded().empty());
    EXPECT_EQ(f.items.rowCount(), 0);
}

TEST(JSONOutlineItemModel, RestoringFiltersSortsAndSkipsPathsOutsideTheZoom) {
    const JSONValue value = parsedJSON(R"([{"a":[1]},[[0]],"s"])");
    const JSONTreeNode root(std::nullopt, value, {});
    // Three of these paths must be dropped: {2} is a string, {5} is past the three elements, and
    // {0, 0, 0} is the number 1. The input order does not matter, since the set is sorted on the
    // way out.
    const JSONIndexPathSet expanded = {{1, 0}, {0, 0}, {0}, {1}, {2}, {5}, {0, 0, 0}};
    const JSONOutlineItemModel::Restored all = JSONOutlineItemModel::restoreExpansion(expanded, value, {}, root);
    EXPECT_EQ(all.kept, (JSONIndexPathSet{{1, 0}, {0, 0}, {0}, {1}}));
    // Shorter paths come first, so a parent is open before its children are. The view can then
    // follow the list from front to back.
    EXPECT_EQ(all.expand, (std::vector<JSONIndexPath>{{0}, {1}, {0, 0}, {1, 0}}));
    const JSONOutlineItemModel::Restored zoomed =
        JSONOutlineItemModel::restoreExpansion(expanded, value, {1}, *root.node({1}));
    EXPECT_EQ(zoomed.kept, all.kept);
    // Under the zoom at {1} only paths below it are opened. {1} itself is left out as it has no
    // row, yet kept still holds it for zooming out.
    EXPECT_EQ(zoomed.expand, (std::vector<JSONIndexPath>{{1, 0}}));
}

TEST(JSONOutlineItemModel, RevealWalksFromTheZoomRoot) {
    Fixture f;
    f.feed(R"({"a":[1,2,3],"b":[{"x":[0,1,2,3]},{"y":2}]})");
    f.tree.zoomInto(JSONIndexPath{1});
    struct Case {
        JSONIndexPath path;
        std::vector<JSONIndexPath> expand;
        bool reached;
    };
    // The plan lists the containers above the target, from the outermost in, and never the zoom
    // root. For {1, 0, 0, 3} these are {1, 0} and {1, 0, 0}. A path that breaks off keeps what was
    // passed before the break: nothing for {1, 5, 0}, since 5 is missing at the first step.
    const Case cases[] = {
        {{1}, {}, false},                 // the zoom root is no row
        {{0, 2}, {}, false},              // outside the zoom
        {{1, 0, 0}, {{1, 0}}, true},
        {{1, 0, 0, 3}, {{1, 0}, {1, 0, 0}}, true},
        {{1, 0, 0, 9}, {{1, 0}, {1, 0, 0}}, false},  // the walk stops at 9
        {{1, 5, 0}, {}, false},
    };
    for (const Case& c : cases) {
        const JSONOutlineItemModel::RevealPlan plan = f.items.revealPlan(c.path);
        EXPECT_EQ(plan.expand, c.expand) << ::testing::PrintToString(c.path);
        EXPECT_EQ(plan.target.has_value(), c.reached) << ::testing::PrintToString(c.path);
    }
    // Runs the same plan through the tree and the driver, to show that the view ends on the target
    // with its parent open.
    f.tree.selectAndReveal(JSONIndexPath{1, 0, 0, 3});
    EXPECT_EQ(f.driver.selected(), (JSONIndexPath{1, 0, 0, 3}));
    EXPECT_TRUE(f.driver.view.isExpanded(f.items.index(JSONIndexPath{1, 0, 0})));
}

TEST(JSONOutlineItemModel, ASelectionIsRestoredByPathAfterARebuild) {
    Fixture f;
    f.feed(R"({"a":{"b":{"c":{"d":1}}}})");
    f.tree.selectAndReveal(JSONIndexPath{0, 0, 0, 0});
    // The keys c and d become z and q, but the positions stay the same. The selection goes by
    // position, so {0, 0, 0, 0} now names q.
    f.feed(R"({"a":{"b":{"z":{"q":2}}}})");
    EXPECT_EQ(f.tree.selectedPath(), (JSONIndexPath{0, 0, 0, 0}));
    EXPECT_EQ(f.driver.selected(), (JSONIndexPath{0, 0, 0, 0}));
    EXPECT_EQ(f.items.index(JSONIndexPath{0, 0, 0, 0}).data().toString(), QStringLiteral("q"));
}

TEST(JSONOutlineItemModel, ScalarDocumentsAndNoDocumentShowNoRows) {
    Fixture f;
    EXPECT_EQ(f.items.rowCount(), 0);
    f.feed("42");
    EXPECT_EQ(f.items.rowCount(), 0);
    // A scalar document has a root node but no rows, since rows are the children of the root.
    EXPECT_NE(f.items.rootNode(), nullptr);
    EXPECT_TRUE(f.items.expanded().empty());
    // The empty path names the root, which has no row, so no row may become current.
    f.tree.selectAndReveal(JSONIndexPath{});
    EXPECT_FALSE(f.driver.selected().has_value());
}

}  // namespace
}  // namespace tinkerdesk
