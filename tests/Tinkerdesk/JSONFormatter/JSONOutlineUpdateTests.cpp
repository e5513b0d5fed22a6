// A new document under the same zoom root updates the outline's rows in
// place: after each edit the rows must read exactly as a model built afresh
// for the new document, with the view's expansion and selection following
// the rules a rebuild applies (by index path), and no reset.

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <optional>
#include <string>
#include <vector>

#include "JSONTreePaneTestSupport.h"

namespace tinkerdesk {
namespace {

using treetests::OutlineFixture;
using treetests::parsedJSON;

// Every row of a model at every depth, whether shown or not: its level, its
// cells and the roles the delegates and commands read.
void dumpRows(const JSONOutlineItemModel& items, const QModelIndex& parent, int level, QStringList& out) {
    for (int row = 0; row < items.rowCount(parent); ++row) {
        const QModelIndex key = items.index(row, JSONOutlineItemModel::keyColumn, parent);
        const QModelIndex value = key.siblingAtColumn(JSONOutlineItemModel::valueColumn);
        const QModelIndex type = key.siblingAtColumn(JSONOutlineItemModel::typeColumn);
        QString line = QString(2 * level, QLatin1Char(' ')) + key.data().toString() + QLatin1Char('|') +
                       value.data().toString() + QLatin1Char('|') + type.data().toString();
        line += QStringLiteral("|rows=%1 leaf=%2 kind=%3 named=%4 scalar=%5 level=%6")
                    .arg(items.rowCount(key))
                    .arg(items.flags(key).testFlag(Qt::ItemNeverHasChildren))
                    .arg(key.data(JSONOutlineItemModel::kindRole).toInt())
                    .arg(key.data(JSONOutlineItemModel::namedByKeyRole).toBool())
                    .arg(key.data(JSONOutlineItemModel::scalarRole).toBool())
                    .arg(items.level(key));
        QStringList path;
        for (const qint64 entry : key.data(JSONOutlineItemModel::pathRole).value<QList<qint64>>())
            path << QString::number(entry);
        line += QStringLiteral(" path=") + path.join(QLatin1Char('.'));
        if (items.parent(key) != parent) line += QStringLiteral(" (wrong parent)");
        out << line;
        dumpRows(items, key, level + 1, out);
    }
}

QStringList allRows(const JSONOutlineItemModel& items) {
    QStringList out;
    dumpRows(items, QModelIndex(), 0, out);
    return out;
}

// The rows a model built for text alone shows.
QStringList freshRows(std::string_view text, const JSONIndexPath& zoom = {}) {
    treetests::TreeFixture fresh;
    JSONOutlineItemModel items{fresh.tree};
    fresh.feed(text);
    if (!zoom.empty()) fresh.tree.zoomInto(zoom);
    items.reload();
    return allRows(items);
}

// The expanded rows of the view, walked from the top, shown or hidden.
void collectExpanded(const OutlineFixture& f, const QModelIndex& parent, std::vector<JSONIndexPath>& out) {
    for (int row = 0; row < f.items().rowCount(parent); ++row) {
        const QModelIndex child = f.items().index(row, 0, parent);
        if (f.view->isExpanded(child)) out.push_back(*f.items().path(child));
        collectExpanded(f, child, out);
    }
}

std::vector<JSONIndexPath> viewExpanded(const OutlineFixture& f) {
    std::vector<JSONIndexPath> out;
    collectExpanded(f, QModelIndex(), out);
    return out;
}

struct Edit {
    const char* name;
    const char* before;
    // After the first document's default expansion: rows opened, then rows
    // closed, then the row selected.
    std::vector<JSONIndexPath> open;
    std::vector<JSONIndexPath> close;
    std::optional<JSONIndexPath> select;
    const char* after;
    // The view's open rows after the edit (document order, hidden ones too)
    // and the selection.
    std::vector<JSONIndexPath> expanded;
    std::optional<JSONIndexPath> selected;
};

TEST(JSONOutlineUpdate, EditsUpdateTheRowsInPlaceAsAFreshModelReadsThem) {
    const Edit edits[] = {
        {"value change", R"({"a":{"x":1,"y":"s"},"b":[1,2]})", {}, {}, JSONIndexPath{0, 1},
         R"({"a":{"x":1,"y":"t"},"b":[1,2]})", {{0}, {1}}, JSONIndexPath{0, 1}},
        {"key rename", R"({"a":{"x":1},"b":2})", {}, {}, JSONIndexPath{0, 0}, R"({"z":{"x":1},"b":2})", {{0}},
         JSONIndexPath{0, 0}},
        {"insert at the start shifts by position", R"([{"k":1},{"k":2}])", {}, {}, JSONIndexPath{1, 0},
         R"([{"k":0},{"k":1},{"k":2}])", {{0}, {1}}, JSONIndexPath{1, 0}},
        {"insert at the end", R"({"a":[1,2]})", {}, {}, JSONIndexPath{0, 1}, R"({"a":[1,2,3],"b":{"c":1}})", {{0}},
         JSONIndexPath{0, 1}},
        {"remove drops the selection past the end", R"([[1],[2],[3]])", {}, {}, JSONIndexPath{2, 0},
         R"([[1],[3]])", {{0}, {1}}, std::nullopt},
        {"remove inside an open row", R"({"a":[1,2,3],"b":1})", {}, {}, JSONIndexPath{0, 0}, R"({"a":[1],"b":1})",
         {{0}}, JSONIndexPath{0, 0}},
        {"open container becomes a string", R"({"a":{"b":[1,2]},"c":1})", {}, {}, JSONIndexPath{1},
         R"({"a":"text","c":1})", {}, JSONIndexPath{1}},
        {"scalar becomes a container, shut", R"({"a":1,"b":[0]})", {}, {}, std::nullopt, R"({"a":{"x":2},"b":[0]})",
         {{1}}, std::nullopt},
        {"empty container gains children, shut", R"({"a":{},"b":1})", {}, {}, std::nullopt,
         R"({"a":{"x":1,"y":[2]},"b":1})", {}, std::nullopt},
        {"root object becomes an array", R"({"a":[1],"b":2})", {}, {}, JSONIndexPath{1}, R"([[1],2])", {{0}},
         JSONIndexPath{1}},
        {"hidden open row becomes a scalar", R"({"a":{"b":{"c":1}},"d":[1]})", {}, {{0}}, std::nullopt,
         R"({"a":{"b":"s"},"d":[1]})", {{1}}, std::nullopt},
        {"hidden open row stays open", R"({"a":{"b":{"c":1}},"d":[1]})", {}, {{0}}, std::nullopt,
         R"({"a":{"b":{"c":2,"e":3}},"d":[1]})", {{0, 0}, {1}}, std::nullopt},
        {"deep edit under open rows", R"({"a":{"b":{"c":{"d":[1,2]}}}})", {{0, 0, 0}, {0, 0, 0, 0}}, {},
         JSONIndexPath{0, 0, 0, 0, 1}, R"({"a":{"b":{"c":{"d":[1,2,3]}}}})", {{0}, {0, 0}, {0, 0, 0}, {0, 0, 0, 0}},
         JSONIndexPath{0, 0, 0, 0, 1}},
        {"everything removed", R"({"a":{"b":1},"c":[1]})", {}, {}, JSONIndexPath{0, 0}, R"({})", {}, std::nullopt},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        OutlineFixture f;
        QAbstractItemModelTester tester{&f.items(), QAbstractItemModelTester::FailureReportingMode::Fatal};
        f.feed(edit.before);
        for (const JSONIndexPath& path : edit.open) f.view->expand(f.row(path));
        for (const JSONIndexPath& path : edit.close) f.view->collapse(f.row(path));
        if (edit.select) f.click(*edit.select);
        ASSERT_EQ(f.tree.selectedPath(), edit.select);

        QSignalSpy resets(&f.items(), &QAbstractItemModel::modelAboutToBeReset);
        f.feed(edit.after);
        EXPECT_EQ(resets.count(), 0);
        EXPECT_EQ(allRows(f.items()), freshRows(edit.after));
        EXPECT_EQ(viewExpanded(f), edit.expanded);
        const JSONIndexPathSet kept(edit.expanded.begin(), edit.expanded.end());
        EXPECT_EQ(f.items().expanded(), kept);
        EXPECT_EQ(f.selectedPath(), edit.selected);
        EXPECT_EQ(f.tree.selectedPath(), edit.selected);
    }
}

TEST(JSONOutlineUpdate, AContainerThatCameBackIsShutAsAfterARebuild) {
    OutlineFixture f;
    QAbstractItemModelTester tester{&f.items(), QAbstractItemModelTester::FailureReportingMode::Fatal};
    f.feed(R"({"a":{"b":1},"c":2})");
    ASSERT_TRUE(f.expanded({0}));
    f.feed(R"({"a":5,"c":2})");
    f.feed(R"({"a":{"b":1},"c":2})");
    EXPECT_FALSE(f.expanded({0}));
    EXPECT_EQ(f.rows(), (QStringList{"a", "c"}));
    EXPECT_EQ(allRows(f.items()), freshRows(R"({"a":{"b":1},"c":2})"));
}

TEST(JSONOutlineUpdate, AnOpenContainerEmptiedAndRefilledIsOpen) {
    OutlineFixture f;
    QAbstractItemModelTester tester{&f.items(), QAbstractItemModelTester::FailureReportingMode::Fatal};
    f.feed(R"({"a":[1],"b":1})");
    ASSERT_TRUE(f.expanded({0}));
    f.feed(R"({"a":[],"b":1})");
    EXPECT_TRUE(f.items().expanded().contains({0}));  // still a container
    f.feed(R"({"a":[7,8],"b":1})");
    EXPECT_TRUE(f.expanded({0}));
    EXPECT_EQ(f.rows(), (QStringList{"a", "  [0]", "  [1]", "b"}));
    EXPECT_EQ(allRows(f.items()), freshRows(R"({"a":[7,8],"b":1})"));
}

TEST(JSONOutlineUpdate, OnlyTheRowsThatChangedAreReported) {
    OutlineFixture f;
    f.feed(R"({"a":[1,2,3,4,5,6],"b":{"c":"x"},"d":true})");
    QSignalSpy changes(&f.items(), &QAbstractItemModel::dataChanged);
    // a[2] and a[3] change, and b's nested string: the rows of b and of c
    // report; a's own row reports (its preview shows its elements).
    f.feed(R"({"a":[1,2,7,8,5,6],"b":{"c":"y"},"d":true})");
    QStringList reported;
    for (const QList<QVariant>& change : changes) {
        const auto from = change.at(0).value<QModelIndex>();
        const auto to = change.at(1).value<QModelIndex>();
        reported << QStringLiteral("%1:%2-%3").arg(f.items().level(from)).arg(from.row()).arg(to.row());
        EXPECT_EQ(from.parent(), to.parent());
        EXPECT_EQ(from.column(), JSONOutlineItemModel::keyColumn);
        EXPECT_EQ(to.column(), JSONOutlineItemModel::typeColumn);
    }
    reported.sort();
    EXPECT_EQ(reported, (QStringList{"0:0-1", "1:0-0", "1:2-3"}));

    // The same document again reports nothing.
    changes.clear();
    f.feed(R"({"a":[1,2,7,8,5,6],"b":{"c":"y"},"d":true})");
    EXPECT_EQ(changes.count(), 0);

    // A renamed key with the same value reports its row.
    f.feed(R"({"a":[1,2,7,8,5,6],"b":{"c":"y"},"e":true})");
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).value<QModelIndex>().row(), 2);
    EXPECT_EQ(changes.at(0).at(1).value<QModelIndex>().row(), 2);
}

TEST(JSONOutlineUpdate, AZoomedOutlineUpdatesInPlaceAndAChangeOfZoomResets) {
    OutlineFixture f;
    QAbstractItemModelTester tester{&f.items(), QAbstractItemModelTester::FailureReportingMode::Fatal};
    f.feed(R"({"top":{"a":[1],"b":{"c":2}},"other":[0,1]})");
    f.tree.zoomInto(JSONIndexPath{0});
    f.view->expand(f.row({0, 1}));
    f.click({0, 1, 0});
    QSignalSpy resets(&f.items(), &QAbstractItemModel::modelAboutToBeReset);

    // Edits inside and outside the zoom root.
    const char* edited = R"({"top":{"a":[1,2],"b":{"c":3},"n":null},"other":[0]})";
    f.feed(edited);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(f.tree.zoomPath(), (JSONIndexPath{0}));
    EXPECT_EQ(allRows(f.items()), freshRows(edited, {0}));
    EXPECT_EQ(f.rows(), (QStringList{"a", "  [0]", "  [1]", "b", "  c", "n"}));
    EXPECT_EQ(f.selectedPath(), (JSONIndexPath{0, 1, 0}));

    // The zoom root stops being a container: the model resets to the whole
    // document.
    f.feed(R"({"top":1,"other":[0]})");
    EXPECT_EQ(resets.count(), 1);
    EXPECT_TRUE(f.tree.zoomPath().empty());
    EXPECT_EQ(allRows(f.items()), freshRows(R"({"top":1,"other":[0]})"));
}

TEST(JSONOutlineUpdate, LayingOutALargeLevelBuildsNoNodePerRow) {
    std::string text = "[";
    for (int i = 0; i < 5000; ++i) text += (i ? ",{\"n\":" : "{\"n\":") + std::to_string(i) + "}";
    text += "]";
    OutlineFixture f;
    // Counted as large, as a document of megabytes is: no default expansion.
    f.feed(text, 200000);
    ASSERT_EQ(f.items().rowCount(), 5000);
    f.view->scrollToBottom();
    f.view->viewport()->repaint();
    // The rows on screen may have built a node each (painting reads only
    // through their parent); the level as a whole was never built.
    EXPECT_FALSE(f.items().rootNode()->isBuilt());
    int built = 0;
    for (int row = 0; row < 5000; ++row) built += f.items().rootNode()->builtChild(row) != nullptr;
    EXPECT_LT(built, 100);

    // A key typed into the middle element updates it in place.
    std::string edited = text;
    edited.replace(edited.find("\"n\":2500}"), 9, "\"n\":25000}");
    QSignalSpy changes(&f.items(), &QAbstractItemModel::dataChanged);
    f.feed(edited, 200000);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).value<QModelIndex>().row(), 2500);
    EXPECT_EQ(changes.at(0).at(1).value<QModelIndex>().row(), 2500);
    EXPECT_EQ(f.items().index(2500, JSONOutlineItemModel::valueColumn).data().toString(),
              QStringLiteral("{\"n\":25000}"));
}

}  // namespace
}  // namespace tinkerdesk
