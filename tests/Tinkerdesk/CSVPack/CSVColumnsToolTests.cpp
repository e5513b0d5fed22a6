#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/CSVPack/CSVColumnsToolState.h"
#include "Tinkerdesk/CSVPack/CSVColumnsToolView.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QListView>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTest>

#include <algorithm>
#include <functional>
#include <future>
#include <memory>

#include "../../EventLoopWaits.h"
#include "../../HeapInUse.h"
#include "../ModelEnvironment.h"
#include "Tinkerdesk/CSVPack/CSVPackPanes.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "CSVToolScreenSupport.h"
#include "Tinkerdesk/Shell/ToolRouter.h"

namespace tinkerdesk {
namespace {

using MoveTarget = CSVColumnsToolState::MoveTarget;

using testing::EnglishLocale;

std::vector<std::string> order(const CSVColumnsToolState& state) {
    std::vector<std::string> names;
    for (const auto& spec : state.specs()) names.push_back(spec.original);
    return names;
}

TEST(CSVColumnsText, NewNamesAndCounts) {
    EnglishLocale english;
    struct Case {
        const char* name;
        bool renamed;
    };
    for (const Case& c : {Case{"id", false}, Case{"key", true}, Case{"  \t", false}, Case{" id ", true}, Case{"", false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CSVColumnsText::carriesNewName(CSVColumnsSpec(0, "id", std::string(c.name))), c.renamed);
    }
    std::vector<CSVColumnsSpec> specs{{0, "a"}, {1, "b", std::nullopt, false}, {2, "c"}};
    EXPECT_EQ(CSVColumnsText::headerDetail(specs), "drag to reorder · 2 kept");
    EXPECT_FALSE(CSVColumnsText::headerDetail({}));
    EXPECT_FALSE(CSVColumnsText::keepAllDisabled(specs));
    EXPECT_TRUE(CSVColumnsText::keepAllDisabled({}));
    EXPECT_TRUE(CSVColumnsText::removeAllDisabled({{0, "a", std::nullopt, false}}));
    CSVPackTable table({"a", "b", "c"}, std::vector<CSVPackTable::Row>(1204, CSVPackTable::Row{"1", "2", "3"}));
    const auto output = CSVPackOutput::fromTable(CSVPackTable(table), CSVPackOutputDelimiter::same);
    EXPECT_EQ(CSVColumnsText::statusOk(table, specs, output), "Keeping 2 of 3 columns · 1,204 rows");
    EXPECT_FALSE(CSVColumnsText::statusOk(CSVPackTable(), specs, output));
}

TEST(CSVColumnsToolState, MovesAndDrops) {
    CSVColumnsToolState state;
    state.setSpecs({{0, "a"}, {1, "b"}, {2, "c"}});
    struct Case {
        const char* column;
        MoveTarget target;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {"a", MoveTarget::up, {"a", "b", "c"}},     {"c", MoveTarget::down, {"a", "b", "c"}},
        {"a", MoveTarget::down, {"b", "a", "c"}},   {"c", MoveTarget::top, {"c", "b", "a"}},
        {"c", MoveTarget::bottom, {"b", "a", "c"}}, {"x", MoveTarget::top, {"b", "a", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        state.move(c.column, c.target);
        EXPECT_EQ(order(state), c.order);
    }
    state.moveTo(0, 3);  // dropped below the last row
    EXPECT_EQ(order(state), (std::vector<std::string>{"a", "c", "b"}));
    state.moveTo(2, 0);
    EXPECT_EQ(order(state), (std::vector<std::string>{"b", "a", "c"}));
}

TEST(CSVColumnsToolState, AListHandedOutNeverChangesUnderItsHolder) {
    // The list view and a running compute hold the state's list rather than
    // a copy of tens of thousands of entries: every change makes a new list
    // and leaves the held one as it was; a change to what is already there
    // makes none, so nothing is recomputed or redrawn for it.
    CSVColumnsToolState state;
    state.setSpecs({{0, "a"}, {1, "b"}, {2, "c", std::string("k")}});
    const struct {
        const char* name;
        std::function<void()> change;
        bool changes;
    } cases[] = {
        {"untick", [&] { state.setIncluded(1, false); }, true},
        {"untick again", [&] { state.setIncluded(1, false); }, false},
        {"rename", [&] { state.setName(0, "id"); }, true},
        {"same name", [&] { state.setName(0, "id"); }, false},
        {"restore name", [&] { state.restoreName(2); }, true},
        {"keep all", [&] { state.keepAll(); }, true},
        {"keep all again", [&] { state.keepAll(); }, false},
        {"remove all", [&] { state.removeAll(); }, true},
        {"move", [&] { state.move("c", MoveTarget::top); }, true},
        {"move nowhere", [&] { state.move("c", MoveTarget::up); }, false},
        {"drop", [&] { state.moveTo(0, 3); }, true},
        {"same list", [&] { state.setSpecs(state.specs()); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto held = state.sharedSpecs();
        const std::vector<CSVColumnsSpec> before = *held;
        int changed = 0;
        const auto connection = QObject::connect(&state, &CSVColumnsToolState::changed, [&] { ++changed; });
        c.change();
        QObject::disconnect(connection);
        EXPECT_EQ(*held, before) << "the held list is untouched";
        EXPECT_EQ(changed, c.changes ? 1 : 0);
        EXPECT_EQ(state.sharedSpecs() != held, c.changes);
        EXPECT_EQ(state.specs() != before, c.changes);
    }
}

struct ColumnsScreen : testing::CSVToolScreen<CSVColumnsToolView, CSVColumnsToolState, Tool::csvColumns> {
    // Shown at a size that lists a page of names.
    bool shownWithItsList() {
        if (!view) return false;
        screen->resize(900, 600);
        screen->show();
        return waitUntilShown(screen.get());
    }
};

// A header of `columns` names, col0 onwards.
std::string headerOf(int columns) {
    std::string text;
    for (int c = 0; c < columns; ++c) text += (c ? ",col" : "col") + std::to_string(c);
    return text;
}

TEST(CSVColumnsToolView, AParseErrorKeepsTheUsersChoices) {
    ColumnsScreen f;
    ASSERT_NE(f.view, nullptr);
    f.type("id,name,email\n1,Ada,a@x\n");
    ASSERT_EQ(f.state().specs().size(), 3u);
    f.state().move("email", MoveTarget::top);
    f.state().setName(1, "key");
    f.state().setIncluded(2, false);
    const auto chosen = f.state().specs();

    // An unclosed quote typed mid-edit: no new header, nothing thrown away.
    f.type("id,name,email\n1,\"Ada,a@x\n");
    ASSERT_TRUE(f.state().doc().parsed().error);
    EXPECT_EQ(f.state().specs(), chosen);

    // The next table that parses is reconciled against the last good header.
    f.type("id,name,email,age\n1,Ada,a@x,36\n");
    ASSERT_EQ(f.state().specs().size(), 4u);
    EXPECT_EQ(order(f.state()), (std::vector<std::string>{"email", "id", "name", "age"}));
    EXPECT_EQ(f.state().specs()[1].name, "key");
    EXPECT_FALSE(f.state().specs()[2].included);

    // An input emptied on purpose empties the list.
    f.type("");
    EXPECT_TRUE(f.state().specs().empty());
}

TEST(CSVColumnsToolView, TheRouterShowsItAndTheResultFollowsTheList) {
    EnglishLocale english;
    ColumnsScreen f;
    ASSERT_NE(f.view, nullptr);
    EXPECT_FALSE(f.view->keepAllButton()->isEnabled());
    f.type("id,name\n1,Ada\n2,Bob\n");
    f.settle();
    EXPECT_EQ(f.view->columnModel()->rowCount(), 2);
    EXPECT_EQ(f.view->columnsHeader()->detail(), "drag to reorder · 2 kept");
    EXPECT_FALSE(f.view->resetButton()->isEnabled());

    f.view->columnModel()->setData(f.view->columnModel()->index(0), Qt::Unchecked, Qt::CheckStateRole);
    f.view->columnModel()->setData(f.view->columnModel()->index(1), "person", Qt::EditRole);
    f.settle();
    EXPECT_EQ(f.state().output().csv, "person\nAda\nBob");
    EXPECT_EQ(f.view->statusLine()->values().ok, "Keeping 1 of 2 columns · 2 rows");
    EXPECT_TRUE(f.view->resetButton()->isEnabled());

    QMenu* menu = f.view->contextMenuFor(1);
    ASSERT_EQ(menu->actions().size(), 6);
    EXPECT_EQ(menu->actions()[0]->text(), "Move to Top");
    EXPECT_TRUE(menu->actions()[5]->isEnabled()) << "the renamed column can get its name back";
    menu->actions()[5]->trigger();
    EXPECT_EQ(f.state().specs()[1].name, "name");
    EXPECT_FALSE(f.view->contextMenuFor(1)->actions()[5]->isEnabled());
}

// Counts the rows the column list asks to be measured.
class CountingDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        ++measured;
        return QStyledItemDelegate::sizeHint(option, index);
    }
    mutable int measured = 0;
};

TEST(CSVColumnsToolView, AWideHeaderIsListedWithoutMeasuringEveryName) {
    // Measuring each name shapes its text on the GUI thread; with tens of
    // thousands of columns that held every keystroke.
    ColumnsScreen f;
    ASSERT_NE(f.view, nullptr);
    QListView* list = nullptr;
    for (QListView* candidate : f.view->findChildren<QListView*>())
        if (candidate->model() == f.view->columnModel()) list = candidate;
    ASSERT_NE(list, nullptr);
    f.screen->resize(900, 600);
    f.screen->show();
    auto* counting = new CountingDelegate(list);
    list->setItemDelegate(counting);
    QString header;
    for (int c = 0; c < 3000; ++c) header += (c ? QStringLiteral(",col%1") : QStringLiteral("col%1")).arg(c);
    f.type((header + u'\n').toUtf8().constData());
    f.settle();
    QTRY_COMPARE(f.view->columnModel()->rowCount(), 3000);
    f.type((header + QStringLiteral("x\n")).toUtf8().constData());
    f.settle();
    QTRY_COMPARE(f.view->columnModel()->index(2999).data(CSVColumnsListModel::originalRole).toString(),
                 QStringLiteral("col2999x"));
    QTRY_VERIFY(list->visualRect(f.view->columnModel()->index(2999)).isValid());
    EXPECT_LT(counting->measured, 200) << "rows measured one by one";
}

TEST(CSVColumnsToolView, AWideListShowsItsNamesAndLetsItsLayoutGoWhenCleared) {
    ColumnsScreen f;
    ASSERT_TRUE(f.shownWithItsList());
    QListView* list = f.view->columnList();
    CSVColumnsListModel* model = f.view->columnModel();
    const auto laidOut = [&] {
        const QModelIndex last = model->index(model->rowCount() - 1);
        return QTest::qWaitFor([&] { return list->visualRect(last).isValid(); }, 20000);
    };
    const auto clear = [&] {
        f.type("");
        f.settle();
        deliverPostedEvents();
        waitForBackgroundReleases();
        EXPECT_EQ(model->rowCount(), 0);
        return testing::heapInUse();
    };
    // Pastes a header of that many names and checks the list shows them to
    // the last; gives the heap in use once it is cleared.
    const auto pasteAndClear = [&](int columns) -> std::optional<std::int64_t> {
        f.type(headerOf(columns) + "\n");
        f.settle();
        // The list holds the first names (and those of one more fetch when
        // its scroll bar was left at the end), more at each scroll to its end.
        EXPECT_LE(model->rowCount(), 2 * CSVColumnsListModel::rowsAFetch) << "the list took every name at once";
        if (!laidOut()) ADD_FAILURE() << "the list was never laid out";
        const int rowHeight = list->visualRect(model->index(0)).height();
        EXPECT_GT(rowHeight, 0);
        // Scrolled a row at a time, the scroll bar was sized from a copy of
        // every row's position, made on the GUI thread as the last batch was
        // laid out; by pixel it spans the list's height.
        const auto spansTheRows = [&] {
            return QTest::qWaitFor(
                [&] { return list->verticalScrollBar()->maximum() >= (model->rowCount() - 100) * rowHeight; }, 20000);
        };
        for (int fetch = 0; model->rowCount() < columns && fetch <= columns / CSVColumnsListModel::rowsAFetch; ++fetch) {
            if (!spansTheRows()) ADD_FAILURE() << "the fetched rows were never laid out";
            list->scrollToBottom();
        }
        EXPECT_EQ(model->rowCount(), columns);
        EXPECT_TRUE(spansTheRows());
        list->scrollToBottom();
        const QModelIndex bottom = list->indexAt(QPoint(4, list->viewport()->height() - rowHeight / 2));
        EXPECT_EQ(bottom.row(), columns - 1);
        EXPECT_EQ(bottom.data(Qt::DisplayRole).toString(), QStringLiteral("col%1").arg(columns - 1));
        return clear();
    };
    // A short table first, so what a first showing caches is not counted.
    f.type("a,b\n1,2\n");
    f.settle();
    ASSERT_TRUE(laidOut());
    clear();

    // A cleared list keeps no room for the positions of the widest one's
    // rows (two numbers a row and the room they grew into, about 13 bytes
    // a row in all): after twice the names, the heap left in use grows by
    // less than that for each further name.
    const int columns = 20000;
    const std::optional<std::int64_t> afterNarrow = pasteAndClear(columns);
    const std::optional<std::int64_t> afterWide = pasteAndClear(2 * columns);
    if (afterNarrow && afterWide) {
        EXPECT_LT(*afterWide - *afterNarrow, std::int64_t(columns) * 20) << "held by the cleared list";
    }

    // Rows still move by drag and drop, one at a time, down the list.
    EXPECT_EQ(list->dragDropMode(), QAbstractItemView::InternalMove);
    EXPECT_EQ(list->defaultDropAction(), Qt::MoveAction);
    EXPECT_TRUE(list->showDropIndicator());
    EXPECT_EQ(list->flow(), QListView::TopToBottom);
    EXPECT_FALSE(list->isWrapping());
    f.type("a,b,c\n1,2,3\n");
    f.settle();
    ASSERT_TRUE(laidOut());
    EXPECT_EQ(list->indexAt(list->visualRect(model->index(2)).center()).row(), 2);
    list->setCurrentIndex(model->index(1));
    EXPECT_EQ(list->selectionModel()->selectedIndexes(), QModelIndexList{model->index(1)});
}

TEST(CSVColumnsToolView, EndGoesToTheLastColumnNotTheLastFetched) {
    ColumnsScreen f;
    ASSERT_TRUE(f.shownWithItsList());
    QListView* list = f.view->columnList();
    CSVColumnsListModel* model = f.view->columnModel();
    const int columns = CSVColumnsListModel::rowsAFetch * 2 + 500;
    f.type(headerOf(columns) + "\n");
    f.settle();
    ASSERT_LT(model->rowCount(), columns) << "nothing left to fetch";
    list->setFocus();
    for (const auto modifier : {Qt::NoModifier, Qt::ControlModifier}) {
        list->setCurrentIndex(model->index(0));
        QTest::keyClick(list, Qt::Key_End, modifier);
        EXPECT_EQ(model->rowCount(), columns);
        EXPECT_EQ(list->currentIndex().data(Qt::DisplayRole).toString(), QStringLiteral("col%1").arg(columns - 1))
            << "modifier " << modifier;
    }
}

TEST(CSVColumnsToolView, ANewParseMatchesTheListAsAFullLookUpDoes) {
    // A parse under the header the list was matched with keeps the list
    // without looking the names up again; whatever came before it, the list
    // after a parse is the one matching it by name from scratch gives.
    ColumnsScreen f;
    f.type("a,b,c\n1,2,3\n");
    f.settle();
    const struct {
        const char* name;
        std::function<void()> before;
        const char* input;
    } cases[] = {
        {"choices, then a cell typed", [&] {
             f.state().setIncluded(1, false);
             f.state().setName(2, "k");
             f.state().move("c", MoveTarget::top);
         }, "a,b,c\n1,2,4\n"},
        {"dropped, then a row added", [&] { f.state().removeAll(); }, "a,b,c\n1,2,4\n5,6,7\n"},
        {"a list from outside, same header", [&] { f.state().setSpecs({{0, "x"}, {2, "a"}}); }, "a,b,c\n1,2,5\n"},
        {"a header renamed", [] {}, "a,B,c\n1,2,5\n"},
        {"reset over a repeated name", [&] {
             f.type("a,a,b\n1,1,1\n");
             f.settle();
             f.state().reset();
         }, "a,a,b\n1,1,2\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        const std::vector<CSVColumnsSpec> before = f.state().specs();
        f.type(c.input);
        f.settle();
        EXPECT_EQ(f.state().specs(), CSVColumnsTool::reconcile(before, *f.state().doc().table()));
    }
}

TEST(CSVColumnsToolState, AWideHeaderIsMatchedOnThePoolWithoutLosingAChangeMadeMeanwhile) {
    // A pasted one-line text reads as a header of millions of names; matched
    // on the GUI thread, each parse held the window for seconds.
    const std::size_t columns = CSVColumnsToolState::matchedApart + 10;
    const auto headerText = [&](const char* extra) {
        std::string text = extra;
        for (std::size_t c = 0; c < columns; ++c) text += (c ? ",col" : "col") + std::to_string(c);
        return QString::fromStdString(text + "\n");
    };
    CSVColumnsToolState state;
    const auto parse = [&](const QString& text, quint64 revision) {
        const auto before = state.doc().revision();
        state.doc().parse(text, revision);
        ASSERT_TRUE(QTest::qWaitFor([&] { return state.doc().revision() > before; }, 10000));
    };
    const auto matched = [&] {
        return QTest::qWaitFor([&] { return !state.matching(); }, 10000);
    };
    parse(headerText(""), 1);
    state.followParse();
    ASSERT_TRUE(matched());
    ASSERT_EQ(state.specs().size(), columns);
    EXPECT_EQ(state.counts(), CSVColumnsToolState::Counts::of(state.specs(), *state.doc().table()));

    // A new column in front; the pool is held while the state follows.
    parse(headerText("first,"), 2);
    LiveComputePool& pool = LiveComputePool::shared();
    std::promise<void> go;
    std::shared_future<void> held = go.get_future().share();
    for (int k = 0; k < pool.pool().maxThreadCount(); ++k) pool.pool().start([held] { held.wait(); });
    const auto listed = state.sharedSpecs();
    state.followParse();
    EXPECT_EQ(state.sharedSpecs(), listed) << "not matched on the GUI thread";
    EXPECT_TRUE(state.matching());
    state.setIncluded(3, false);
    state.setName(4, "renamed");
    const std::vector<CSVColumnsSpec> chosen = state.specs();
    go.set_value();
    ASSERT_TRUE(matched());
    EXPECT_EQ(state.specs(), CSVColumnsTool::reconcile(chosen, *state.doc().table()));
    ASSERT_EQ(state.specs().size(), columns + 1);
    EXPECT_FALSE(state.specs()[3].included) << "the change made meanwhile stays";
    EXPECT_EQ(state.specs()[4].name, "renamed");
    EXPECT_EQ(state.specs().back().original, "first");
    EXPECT_EQ(state.counts(), CSVColumnsToolState::Counts::of(state.specs(), *state.doc().table()));

    // Cleared with its text, the list keeps no room for the wide one: an
    // empty list with that room held megabytes as long as the screen lived.
    parse(QString(), 3);
    state.followParse();
    ASSERT_TRUE(matched());
    EXPECT_TRUE(state.specs().empty());
    EXPECT_LT(state.specs().capacity(), std::size_t(16));
}

TEST(CSVColumnsToolView, SnapshotsInLightAndDark) {
    EnglishLocale english;
    ColumnsScreen f;
    ASSERT_NE(f.view, nullptr);
    f.type("id,first_name,last_name,email,city\n1,Ada,Lovelace,ada@example.com,London\n"
           "2,Alan,Turing,alan@example.com,Wilmslow\n3,Grace,Hopper,grace@example.com,Arlington\n");
    f.state().setName(1, "given");
    f.state().setIncluded(3, false);
    f.settle();
    const QString folder = testing::snapshotFolder();
    const QSize size(1100, 620);
    f.screen->setFixedSize(size);
    f.screen->show();
    ASSERT_TRUE(waitUntilShown(f.screen.get()));
    tinkerdesk::testing::renderBothChecked(f.screen.get(), size, "csv-columns", folder);
    EXPECT_FALSE(QImage(folder + "/csv-columns-light.png").isNull());
}

}  // namespace
}  // namespace tinkerdesk
