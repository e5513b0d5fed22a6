// The Manage Tools window: its words, the row list of each category (visible
// tools in sidebar order, then the hidden ones in catalogue order), every
// edit as one layout operation stored at once, drags within one category
// (hidden rows fixed, other categories refused), the clicks on a row's check
// box and pin, and snapshots with hidden and pinned rows.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <cstdlib>
#include <set>

#include "../ModelTestSupport.h"
#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/SidebarLayoutStore.h"
#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/ManageTools/ManageToolsModel.h"
#include "Tinkerdesk/ManageTools/ManageToolsText.h"
#include "Tinkerdesk/ManageTools/ManageToolsView.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace tinkerdesk {
namespace {

using ManageToolsText::rows;

// The layout as stored under "sidebarLayout.v1".
SidebarLayout stored(const testing::ModelEnvironment& env) {
    // Reads the saved bytes and not the live model, so a caller sees whether an edit really
    // reached the defaults.
    const QByteArray bytes = env.defaults->value(QString::fromUtf8(SidebarLayout::defaultsKey)).toByteArray();
    // The view borrows the memory of the byte array, which therefore has to stay alive and
    // unchanged until decoding is done.
    auto decoded = decodeSidebarLayout(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    EXPECT_TRUE(decoded.has_value()) << bytes.toStdString();
    // After a failed decode the expectation above has already recorded the failure; returning a
    // default layout lets the test go on without reading an empty result.
    return decoded ? decoded.value() : SidebarLayout{};
}

// Copies the tools into a vector, which the tests can compare with row lists and rearrange into
// expected orders.
std::vector<Tool> catalogue(ToolCategory category) {
    const auto list = tools(category);
    return {list.begin(), list.end()};
}

TEST(ManageToolsText, Words) {
    EXPECT_EQ(ManageToolsText::countDetail(118, 122), QStringLiteral("118 of 122 visible"));
    EXPECT_EQ(ManageToolsText::countDetail(0, 122), QStringLiteral("0 of 122 visible"));
    EXPECT_EQ(ManageToolsText::showLabel(Tool::json), QStringLiteral("Show JSON Formatter"));
    EXPECT_EQ(ManageToolsText::pinHelp(true), QStringLiteral("Unpin"));
    EXPECT_EQ(ManageToolsText::pinHelp(false), QStringLiteral("Pin to top"));
    EXPECT_EQ(ManageToolsText::pinLabel(Tool::hash, true), QStringLiteral("Unpin Hash Generator"));
    EXPECT_EQ(ManageToolsText::pinLabel(Tool::hash, false), QStringLiteral("Pin Hash Generator"));
    // The symbols for both pin states are looked up by name, so a misspelt or removed name fails
    // here.
    EXPECT_TRUE(vantrell::VantrellSymbols::has(ManageToolsText::pinSymbol(true)));
    EXPECT_TRUE(vantrell::VantrellSymbols::has(ManageToolsText::pinSymbol(false)));
    EXPECT_EQ(ManageToolsText::help, QStringLiteral("Drag to reorder."));
}

TEST(ManageToolsText, RowsListEveryToolOnceWithTheHiddenOnesLastInCatalogueOrder) {
    const ToolCategory category = allToolCategories().front();
    const std::vector<Tool> original = catalogue(category);
    // The cases below edit positions 0, 1, 2 and the last one. Four tools keep the last position
    // distinct from the other three.
    ASSERT_GE(original.size(), 4U);
    const struct {
        const char* name;
        std::function<void(SidebarLayout&)> arrange;
        std::vector<Tool> expected;
    } cases[] = {
        {"fresh", [](SidebarLayout&) {}, original},
        {"hidden go last, in catalogue order",
         [&](SidebarLayout& layout) {
             // Position 2 is hidden before position 0 on purpose. For tools A B C D the result
             // must be B D A C; a list in order of hiding would end in C A.
             layout.setHidden(original[2], true);
             layout.setHidden(original[0], true);
         },
         [&] {
             std::vector<Tool> list;
             for (std::size_t i = 0; i < original.size(); ++i)
                 if (i != 0 && i != 2) list.push_back(original[i]);
             list.push_back(original[0]);
             list.push_back(original[2]);
             return list;
         }()},
        {"custom order, then hidden",
         [&](SidebarLayout& layout) {
             // Moves the last tool to the front, then hides the second of the catalogue. A B C D
             // becomes D A B C, and then D A C B.
             layout.move(category, {static_cast<int>(original.size()) - 1}, 0);
             layout.setHidden(original[1], true);
         },
         [&] {
             std::vector<Tool> list{original.back()};
             // The bound i + 1 leaves out the last tool, which already stands at the front of the
             // list.
             for (std::size_t i = 0; i + 1 < original.size(); ++i)
                 if (i != 1) list.push_back(original[i]);
             list.push_back(original[1]);
             return list;
         }()},
        {"pinning changes nothing here",
         [&](SidebarLayout& layout) { layout.togglePin(original[1]); }, original},
    };
    for (const auto& c : cases) {
        // A new layout for each case keeps the edits of one case out of the next.
        SidebarLayout layout;
        c.arrange(layout);
        EXPECT_EQ(rows(layout, category), c.expected) << c.name;
    }

    // Over all categories every tool is listed exactly once.
    SidebarLayout layout;
    // Hiding two tools makes sure that the hidden tail of a list is counted too.
    layout.setHidden(Tool::json, true);
    layout.setHidden(Tool::hash, true);
    std::set<Tool> listed;
    std::size_t count = 0;
    for (ToolCategory each : allToolCategories()) {
        for (Tool tool : rows(layout, each)) {
            listed.insert(tool);
            ++count;
        }
    }
    // The two numbers catch different mistakes. If one tool were listed twice and another left
    // out, the count would still match, but the set would be one short.
    EXPECT_EQ(count, toolCount);
    EXPECT_EQ(listed.size(), toolCount);
}

// --- The model's edits

struct ModelFixture : ::testing::Test {
    // The order of these members matters: the environment makes the app, and the app supplies the
    // layout store the model is built on. They are destroyed in reverse, so the model goes before
    // the store it was given.
    testing::ModelEnvironment env;
    OwnedAppModel app = env.makeOwnedModel();
    ManageToolsModel model{sidebarLayoutOf(*app)};
    const ToolCategory category = allToolCategories().front();
    const std::vector<Tool> original = catalogue(category);

    // Looks the index up anew on every call, because hiding or moving a tool changes its row and
    // an index kept from before the edit could point at another tool.
    QModelIndex row(Tool tool) const { return model.index(tool); }
    // A Qt model hands ownership of the mime data to the caller, so it is wrapped at once.
    std::unique_ptr<QMimeData> drag(Tool tool) const { return std::unique_ptr<QMimeData>(model.mimeData({row(tool)})); }
};

// Edits go in through the model and are read back from the defaults with no event processing in
// between, so an edit that was saved later would fail these checks.
TEST_F(ModelFixture, EachEditIsOneLayoutOperationStoredAtOnce) {
    ASSERT_EQ(model.rowCount(), static_cast<int>(allToolCategories().size()));
    const Tool tool = original[1];
    EXPECT_EQ(row(tool).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_FALSE(row(tool).data(ManageToolsModel::PinnedRole).toBool());

    // Pin, then hide: hiding unpins; showing again does not pin again.
    EXPECT_TRUE(model.setData(row(tool), true, ManageToolsModel::PinnedRole));
    EXPECT_EQ(stored(env).pinned, std::vector<Tool>{tool});
    EXPECT_TRUE(model.setData(row(tool), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(stored(env).hidden, std::set<Tool>{tool});
    EXPECT_TRUE(stored(env).pinned.empty());
    EXPECT_EQ(model.rows(category).back(), tool) << "a hidden row moves to its section's tail";
    EXPECT_EQ(row(tool).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_TRUE(model.setData(row(tool), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(stored(env).hidden.empty());
    EXPECT_FALSE(row(tool).data(ManageToolsModel::PinnedRole).toBool());
    // The tool returns to its old position, not to the end of the visible rows: hiding does not
    // lose its place in the order.
    EXPECT_EQ(model.rows(category), original);

    // A hidden tool can be pinned here and stays hidden.
    model.setShown(tool, false);
    // The order of these two calls matters. Hiding clears a pin, as shown above, so the pin has to
    // come after the hiding for the tool to carry both marks.
    model.togglePin(tool);
    EXPECT_EQ(stored(env).pinned, std::vector<Tool>{tool});
    EXPECT_EQ(stored(env).hidden, std::set<Tool>{tool});

    model.setShowFrequentlyUsed(false);
    EXPECT_FALSE(stored(env).showFrequentlyUsed);
    // Compares whole layouts, so a field that was changed in memory but not saved is caught as
    // well.
    EXPECT_EQ(stored(env), sidebarLayoutOf(*app).layout());
}

TEST_F(ModelFixture, HidingAWholeCategoryKeepsItsSectionWithEveryRow) {
    for (Tool tool : original) model.setShown(tool, false);
    const QModelIndex section = model.index(category);
    // The section must not shrink or vanish when nothing in it is visible, since its rows are
    // where the tools can be shown again. The assertion also keeps the loop below from passing
    // over an empty section.
    ASSERT_EQ(model.rowCount(section), static_cast<int>(original.size()));
    for (int i = 0; i < model.rowCount(section); ++i) {
        const QModelIndex index = model.index(i, 0, section);
        EXPECT_TRUE(index.data(ManageToolsModel::HiddenRole).toBool());
        EXPECT_FALSE(model.flags(index).testFlag(Qt::ItemIsDragEnabled)) << "hidden rows do not drag";
    }
    // Visible tools are counted across the categories, so the difference must be exactly the size
    // of the hidden one.
    EXPECT_EQ(sidebarLayoutOf(*app).layout().visibleTools().size(), toolCount - original.size());
}

TEST_F(ModelFixture, DragsReorderWithinTheirCategoryOnly) {
    ASSERT_GE(original.size(), 4U);
    const int count = static_cast<int>(original.size());
    const Tool last = original.back();
    model.setShown(last, false);  // the section's one hidden row
    // The catalogue order without its last tool, which has just been hidden. The expected orders
    // below are built from this list, and the hidden tool is appended when they are compared.
    const std::vector<Tool> visible(original.begin(), original.end() - 1);
    // The visible list with the tool at `from` moved before position `to`
    // of the list without it.
    const auto moved = [&](std::size_t from, std::size_t to) {
        std::vector<Tool> list = visible;
        const Tool tool = list[from];
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
        // The target is limited to the shortened list. With three visible tools, moving 0 to 3
        // first leaves two entries, so 3 becomes 2 and the tool is appended.
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(to, list.size())), tool);
        return list;
    };
    // The indexes used in the table are made once, while the rows stand in catalogue order. Each
    // pass restores that order before it uses them, so the index of a row again points at the tool
    // it was made for.
    const QModelIndex section = model.index(category);
    const struct {
        const char* name;
        Tool dragged;
        int row;             // the gap of the drop; -1 for a drop on an item
        QModelIndex parent;  // the section, or a row for a drop on it
        bool accepted;
        std::vector<Tool> expected;  // the visible rows afterwards
    } cases[] = {
        {"to the top", visible[2], 0, section, true, moved(2, 0)},
        {"below the hidden rows: the last visible", visible[0], count, section, true, moved(0, visible.size())},
        {"on the section itself: the end", visible[0], -1, section, true, moved(0, visible.size())},
        {"on a row: before it", visible[2], -1, model.index(visible[1]), true, moved(2, 1)},
        {"a hidden row changes nothing", last, 0, section, true, visible},
        {"into another category", visible[0], 0, model.index(allToolCategories()[1]), false, visible},
        {"between categories", visible[0], 1, QModelIndex(), false, visible},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to the catalogue order, the last tool still hidden.
        SidebarLayout layout = sidebarLayoutOf(*app).layout();
        // Clears the custom order and nothing else; the hidden set is kept, so the section still
        // has its hidden tail. Without this step each case would start from the result of the
        // previous drop.
        layout.order.clear();
        sidebarLayoutOf(*app).setLayout(layout);
        // Made after the reset, so that the index behind the drag belongs to the restored order.
        std::unique_ptr<QMimeData> data = drag(c.dragged);
        ASSERT_NE(data, nullptr);
        // The query and the drop must give the same answer, as a view uses the first to decide
        // whether to offer the second. Accepted does not mean changed: a dragged hidden row is
        // accepted and the order stays as it was.
        EXPECT_EQ(model.canDropMimeData(data.get(), Qt::MoveAction, c.row, 0, c.parent), c.accepted);
        EXPECT_EQ(model.dropMimeData(data.get(), Qt::MoveAction, c.row, 0, c.parent), c.accepted);
        std::vector<Tool> expected = c.expected;
        expected.push_back(last);  // the hidden row stays at the tail
        EXPECT_EQ(model.rows(category), expected);
        // Builds the rows from the saved layout, so the model and the stored order are checked
        // separately against one expectation.
        EXPECT_EQ(ManageToolsText::rows(stored(env), category), expected) << "stored at once";
    }
    // Other categories keep their order.
    for (ToolCategory other : allToolCategories())
        if (other != category) {
            // This covers the second category too, which one of the cases above used as its
            // refused target.
            EXPECT_EQ(model.rows(other), catalogue(other));
        }
}

TEST_F(ModelFixture, AMoveKeepsTheSelectedRowOnItsTool) {
    QTreeView view;
    view.setModel(&model);
    // Expanded sections and the current row are view state that a model reset would throw away.
    // The checks at the end therefore need the move to be announced as moved rows.
    view.expandAll();
    view.setCurrentIndex(row(original[0]));
    // The target is a gap counted before the tool is taken out. For four rows, gap 4 lies after
    // the last one, and the tool ends in row 3.
    model.move(category, {0}, static_cast<int>(original.size()));
    EXPECT_EQ(model.tool(view.currentIndex()), original[0]);
    EXPECT_EQ(view.currentIndex().row(), static_cast<int>(original.size()) - 1);
    EXPECT_TRUE(view.isExpanded(model.index(category)));
}

TEST_F(ModelFixture, ResetRestoresTheCatalogueAndKeepsTheUseCounts) {
    // Recorded before the reset so that there is a use count to keep. The edits that follow touch
    // the pins, the hidden set, the order and the switch, giving the reset something to undo in
    // each.
    sidebarLayoutOf(*app).recordToolUse(Tool::hash);
    model.togglePin(original[0]);
    model.setShown(original[1], false);
    model.move(category, {2}, 0);
    model.setShowFrequentlyUsed(false);
    model.resetLayout();
    const SidebarLayout layout = stored(env);
    EXPECT_TRUE(layout.pinned.empty());
    EXPECT_TRUE(layout.hidden.empty());
    EXPECT_TRUE(layout.order.empty());
    EXPECT_TRUE(layout.showFrequentlyUsed);
    // Asserted before the lookup below, because at() throws when the key is missing.
    ASSERT_EQ(layout.usage.count(Tool::hash), 1U);
    EXPECT_EQ(layout.usage.at(Tool::hash).count, 1);
    EXPECT_EQ(model.rows(category), original);
}

TEST_F(ModelFixture, EditsMadeElsewhereShowAtOnce) {
    SidebarLayout layout = sidebarLayoutOf(*app).layout();
    layout.setHidden(original[0], true);
    // The change goes to the store and bypasses the model, which has to follow the store on its
    // own. No events are processed before the checks, so it has to follow within the call.
    sidebarLayoutOf(*app).setLayout(layout);
    EXPECT_TRUE(row(original[0]).data(ManageToolsModel::HiddenRole).toBool());
    EXPECT_EQ(model.rows(category).back(), original[0]);
}

// --- The window

struct ViewFixture : ::testing::Test {
    // Declared in order of dependence, as in the model fixture: the view is built on the layout
    // store of the app above it.
    testing::ModelEnvironment env;
    OwnedAppModel app = env.makeOwnedModel();
    ManageToolsView view{sidebarLayoutOf(*app)};
    const std::vector<Tool> original = catalogue(allToolCategories().front());

    // The tests that click or grab pixels call this first, because row rectangles and mouse
    // positions need a list that is laid out and on screen.
    void show() {
        view.resize(ManageToolsView::defaultWidth, ManageToolsView::defaultHeight);
        view.show();
        ASSERT_TRUE(waitUntilShown(&view));
    }
    QPoint centreOf(const QRect& part) const { return part.center(); }
};

TEST_F(ViewFixture, AFreshLayoutShowsEveryToolVisibleAndUnpinned) {
    EXPECT_EQ(view.header()->title(), QStringLiteral("Manage Tools"));
    // The total is written out as a number, so adding or removing a tool means updating the header
    // texts in these tests.
    EXPECT_EQ(view.header()->detail(), QStringLiteral("122 of 122 visible"));
    EXPECT_TRUE(view.frequentlyUsedToggle()->isChecked());
    for (int s = 0; s < view.model()->rowCount(); ++s) {
        const QModelIndex section = view.model()->index(s, 0);
        EXPECT_TRUE(view.list()->isExpanded(section));
        for (int r = 0; r < view.model()->rowCount(section); ++r) {
            const QModelIndex index = view.model()->index(r, 0, section);
            EXPECT_FALSE(index.data(ManageToolsModel::HiddenRole).toBool());
            EXPECT_FALSE(index.data(ManageToolsModel::PinnedRole).toBool());
        }
    }
}

TEST_F(ViewFixture, TheRowsPartsTakeTheirClicksAndTheHeaderFollows) {
    show();
    QTreeView* list = view.list();
    const Tool tool = original[1];
    // The rectangle is in viewport coordinates, which is why the clicks below go to the viewport
    // and not to the list.
    const QRect rect = list->visualRect(view.model()->index(tool));
    ASSERT_TRUE(rect.isValid());

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, ManageToolsDelegate::pinRect(rect).center());
    EXPECT_TRUE(sidebarLayoutOf(*app).layout().isPinned(tool));
    // The same rectangle still fits, since pinning leaves the row in place. Hiding then sends the
    // row to the tail of its section, so the next click works out a new rectangle.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, ManageToolsDelegate::checkRect(rect).center());
    EXPECT_TRUE(sidebarLayoutOf(*app).layout().hidden.count(tool));
    // The click on the check box also removed the pin set by the click before it.
    EXPECT_FALSE(sidebarLayoutOf(*app).layout().isPinned(tool));
    EXPECT_EQ(view.header()->detail(), QStringLiteral("121 of 122 visible"));
    // A click on the title only selects.
    const QRect moved = list->visualRect(view.model()->index(original[0]));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, ManageToolsDelegate::textRect(moved).center());
    // The click has also made this row the current one, which the press of Space below depends on.
    EXPECT_EQ(view.model()->tool(list->currentIndex()), original[0]);
    EXPECT_FALSE(sidebarLayoutOf(*app).layout().hidden.count(original[0]));
    // Space toggles the current row's check box.
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_TRUE(sidebarLayoutOf(*app).layout().hidden.count(original[0]));
    EXPECT_EQ(view.header()->detail(), QStringLiteral("120 of 122 visible"));

    view.frequentlyUsedToggle()->click();
    EXPECT_FALSE(sidebarLayoutOf(*app).layout().showFrequentlyUsed);
    view.resetButton()->click();
    EXPECT_TRUE(sidebarLayoutOf(*app).layout().hidden.empty());
    // The toggle was clicked off just before, so it must follow the reset in the store and not
    // keep its own state.
    EXPECT_TRUE(view.frequentlyUsedToggle()->isChecked());
    EXPECT_EQ(view.header()->detail(), QStringLiteral("122 of 122 visible"));
}

// A pinned tool's pin is drawn in the product's accent, the colour the
// History list pins in, in light and in dark.
TEST_F(ViewFixture, APinIsDrawnInTheAccentTheHistoryPinsIn) {
    show();
    QTreeView* list = view.list();
    const Tool tool = original[1];
    const QRect rect = list->visualRect(view.model()->index(tool));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, ManageToolsDelegate::pinRect(rect).center());
    ASSERT_TRUE(sidebarLayoutOf(*app).layout().isPinned(tool));
    for (const bool dark : {false, true}) {
        // Switches just this view between the light and the dark palette, so one window serves
        // both passes.
        view.setPalette(vantrell::VantrellThemeStore::qtPalette(vantrell::VantrellThemeCache::current(), dark));
        // Lets the pending events of the palette change run before the list is grabbed.
        QCoreApplication::processEvents();
        const QColor accent = ChromeStyle::accentColor(dark);
        const QImage image = list->viewport()->grab().toImage();
        // Worked out again in each pass, so the pin is searched where the row lies after the
        // palette change.
        const QRect pin = ManageToolsDelegate::pinRect(list->visualRect(view.model()->index(tool)));
        int near = 0;
        for (int y = pin.top(); y <= pin.bottom(); ++y)
            for (int x = pin.left(); x <= pin.right(); ++x) {
                // The rectangle is in logical pixels and the grabbed image in device pixels. At a
                // ratio of 2 the point (10, 5) is read at (20, 10).
                const QColor c = image.pixelColor(QPoint(x, y) * image.devicePixelRatio());
                // The differences of the three channels are added up and may reach 6: a pixel off
                // by 2 in each still counts, one off by 7 in a single channel does not.
                if (std::abs(c.red() - accent.red()) + std::abs(c.green() - accent.green()) +
                        std::abs(c.blue() - accent.blue()) <= 6)
                    ++near;
            }
        // Needs at least nine matching pixels, so a stray blended edge pixel is not taken for a
        // pin drawn in the accent.
        EXPECT_GT(near, 8) << (dark ? "dark" : "light") << ": no pixel of " << accent.name().toStdString();
    }
}

TEST(ManageToolsWindow, IsOneWindowOfItsSizeAndTitle) {
    QWidget* first = showManageTools();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Manage Tools"));
    EXPECT_EQ(first->objectName(), QStringLiteral("manage-tools"));
    EXPECT_EQ(first->size(), QSize(520, 640));
    EXPECT_EQ(showManageTools(), first) << "brought forward, not made again";
    EXPECT_EQ(manageToolsWindow(), first);
    first->close();
    // Retries while events are processed, so the window may go away some time after close() has
    // returned.
    QTRY_VERIFY(manageToolsWindow() == nullptr);
}

TEST(ManageToolsWindow, SnapshotsWithHiddenAndPinnedRows) {
    const QString folder = testing::snapshotFolder();
    testing::ModelEnvironment env;
    OwnedAppModel app = env.makeOwnedModel();
    SidebarLayout layout = sidebarLayoutOf(*app).layout();
    const auto first = tools(allToolCategories().front());
    // Three neighbouring rows cover the looks in one picture: the first and third are pinned,
    // while the second is hidden and so drawn at the end of its section.
    layout.togglePin(first[0]);
    layout.togglePin(first[2]);
    layout.setHidden(first[1], true);
    sidebarLayoutOf(*app).setLayout(layout);
    // Built after the layout is set, so the picture shows what the view reads from the store at
    // the start.
    ManageToolsView view(sidebarLayoutOf(*app));
    view.resize(ManageToolsView::defaultWidth, ManageToolsView::defaultHeight);
    testing::renderBothChecked(&view, QSize(ManageToolsView::defaultWidth, ManageToolsView::defaultHeight),
                               QStringLiteral("manage-tools"), folder);
}

}  // namespace
}  // namespace tinkerdesk
