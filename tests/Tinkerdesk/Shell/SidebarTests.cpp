// The sidebar over a model and a route of its own, offscreen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

#include <functional>
#include <map>
#include <optional>
#include <vector>
#include <memory>

#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/SidebarLayoutStore.h"
#include "Tinkerdesk/Foundation/NewBadgeStore.h"
#include "Tinkerdesk/Chrome/NativeSearchField.h"
#include "Tinkerdesk/Chrome/ReadableColor.h"
#include "Tinkerdesk/Shell/Sidebar.h"
#include "Tinkerdesk/Shell/SidebarRow.h"
#include "Tinkerdesk/Foundation/WindowRoute.h"
#include "VantrellUI/KeptText.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace tinkerdesk {
namespace {

const QString collapsedKey = QStringLiteral("sidebar.collapsedGroups");

class SidebarTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto settings = std::make_unique<QSettings>(QStringLiteral("Vantrell"), QStringLiteral("SidebarTests"));
        settings->clear();
        defaults = std::make_unique<vantrell::VantrellDefaults>(std::move(settings));
        model = makeAppModel(AppModelEnvironment{});
        sidebarLayoutOf(*model).setLayout(SidebarLayout::defaultLayout());
        sidebar = std::make_unique<Sidebar>(*model, route, *defaults);
        sidebar->resize(260, 700);
    }

    // Section titles and their row counts, in list order; the home row reads "home".
    std::vector<std::pair<QString, int>> sections() const {
        std::vector<std::pair<QString, int>> result;
        QStandardItemModel* items = sidebar->items();
        for (int row = 0; row < items->rowCount(); ++row) {
            const QModelIndex index = items->index(row, 0);
            const auto kind = static_cast<Sidebar::RowKind>(index.data(Sidebar::KindRole).toInt());
            if (kind == Sidebar::RowKind::home) {
                result.emplace_back(QStringLiteral("home"), 0);
                continue;
            }
            result.emplace_back(index.data(Qt::DisplayRole).toString(), items->rowCount(index));
        }
        return result;
    }

    QModelIndex section(const QString& title) const {
        QStandardItemModel* items = sidebar->items();
        for (int row = 0; row < items->rowCount(); ++row)
            if (items->index(row, 0).data(Qt::DisplayRole).toString() == title) return items->index(row, 0);
        return {};
    }

    // The list's rows as the shown sidebar's window holds them.
    QImage listOnScreen() const {
        QCoreApplication::processEvents();
        QWidget* viewport = sidebar->list()->viewport();
        const QPoint at = viewport->mapTo(sidebar.get(), QPoint());
        return sidebar->screen()
            ->grabWindow(sidebar->winId(), at.x(), at.y(), viewport->width(), viewport->height())
            .toImage();
    }

    // Shown, the pointer away from it, and scrolled once (which makes the
    // list paint its own flat background).
    void showScrolled() {
        sidebar->resize(260, 420);
        sidebar->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sidebar.get()));
        QCursor::setPos(away());
        route.request(Tool::jwt);
        QTRY_VERIFY(sidebar->list()->verticalScrollBar()->value() > 0);
    }
    QPoint away() const { return sidebar->mapToGlobal(QPoint(sidebar->width() + 40, sidebar->height() + 40)); }

    WindowRoute route;
    std::unique_ptr<vantrell::VantrellDefaults> defaults;
    OwnedAppModel model;
    std::unique_ptr<Sidebar> sidebar;
};

TEST_F(SidebarTest, ListsEveryToolOnceInItsCategoryBelowTheHomeRow) {
    const auto list = sections();
    ASSERT_EQ(list.size(), 1 + toolCategoryCount);
    EXPECT_EQ(list.front().first, QStringLiteral("home"));
    int tools = 0;
    for (std::size_t i = 0; i < toolCategoryCount; ++i) {
        const ToolCategory category = allToolCategories()[i];
        EXPECT_EQ(list[i + 1].first.toStdString(), std::string(title(category)));
        EXPECT_EQ(list[i + 1].second, static_cast<int>(tinkerdesk::tools(category).size()));
        tools += list[i + 1].second;
    }
    EXPECT_EQ(tools, static_cast<int>(toolCount));
    EXPECT_EQ(sidebar->searchField()->placeholderText(), QStringLiteral("Search 122 Tools"));
}

TEST_F(SidebarTest, ChoosingARowSelectsInTheRoute) {
    const QModelIndex json = sidebar->items()->index(0, 0, section(QStringLiteral("Format")));
    ASSERT_EQ(json.data(Qt::DisplayRole).toString(), QStringLiteral("JSON Formatter"));
    sidebar->list()->selectionModel()->setCurrentIndex(json, QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(route.selection(), Tool::json);
    sidebar->list()->selectionModel()->setCurrentIndex(sidebar->items()->index(0, 0), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(route.selection(), std::nullopt);
}

TEST_F(SidebarTest, CollapsingAGroupIsStoredForEveryWindowInCatalogueOrder) {
    sidebar->setGroupCollapsed(ToolCategory::lines, true);
    sidebar->setGroupCollapsed(ToolCategory::data, true);
    EXPECT_EQ(defaults->string(collapsedKey), QStringLiteral("JSON,Lines"));
    EXPECT_FALSE(sidebar->list()->isExpanded(section(QStringLiteral("JSON"))));
    EXPECT_TRUE(sidebar->list()->isExpanded(section(QStringLiteral("CSV"))));

    // A second sidebar over the same settings shows the same groups closed.
    WindowRoute otherRoute;
    Sidebar other(*model, otherRoute, *defaults);
    EXPECT_TRUE(other.isCollapsed(ToolCategory::data));

    sidebar->setAllGroupsCollapsed(true);
    EXPECT_EQ(defaults->string(collapsedKey)->split(QLatin1Char(',')).size(), 15);
    EXPECT_TRUE(defaults->string(collapsedKey)->contains(QStringLiteral("Time & Numbers")));
    sidebar->setAllGroupsCollapsed(false);
    EXPECT_EQ(defaults->string(collapsedKey), QString());
}

TEST_F(SidebarTest, ClickingAGroupHeaderTogglesIt) {
    const QModelIndex csv = section(QStringLiteral("CSV"));
    const QRect header = sidebar->list()->visualRect(csv);
    sidebar->show();
    QTest::mouseClick(sidebar->list()->viewport(), Qt::LeftButton, {}, header.center());
    EXPECT_TRUE(sidebar->isCollapsed(ToolCategory::csv));
}

// A right click opens the row's menu and leaves the window's tool alone; a
// left click on the same row still chooses it.
TEST_F(SidebarTest, ARightClickOnlyOpensTheRowMenu) {
    sidebar->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sidebar.get()));
    const QModelIndex base64 = sidebar->items()->index(1, 0, section(QStringLiteral("Format")));
    ASSERT_TRUE(base64.isValid());
    const QPoint at = sidebar->list()->visualRect(base64).center();
    QSignalSpy chosen(&route, &WindowRoute::selectionChanged);

    // The press, then the menu request the window sends with it.
    QTest::mouseClick(sidebar->list()->viewport(), Qt::RightButton, {}, at);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, sidebar->list()->viewport()->mapToGlobal(at));
    QApplication::sendEvent(sidebar->list()->viewport(), &request);
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_EQ(route.selection(), std::nullopt);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->actions().front()->text(), QStringLiteral("Open in New Window"));
    menu->close();

    QTest::mouseClick(sidebar->list()->viewport(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(route.selection().has_value());
    EXPECT_EQ(route.selection(), toolFromRawValue(base64.data(Sidebar::ToolRole).toString().toStdString()));
}

TEST_F(SidebarTest, ASelectionMadeElsewhereOpensItsGroupUnlessTheToolIsPinned) {
    sidebar->setGroupCollapsed(ToolCategory::encode, true);
    route.setSelection(Tool::base64);
    EXPECT_FALSE(sidebar->isCollapsed(ToolCategory::encode));

    SidebarLayout layout = sidebarLayoutOf(*model).layout();
    layout.togglePin(Tool::url);
    sidebarLayoutOf(*model).setLayout(layout);
    sidebar->setGroupCollapsed(ToolCategory::encode, true);
    route.setSelection(Tool::url);
    EXPECT_TRUE(sidebar->isCollapsed(ToolCategory::encode));
    ASSERT_FALSE(sections().empty());
    EXPECT_EQ(sections()[1], (std::pair<QString, int>(QStringLiteral("Pinned"), 1)));
}

TEST_F(SidebarTest, SearchTurnsTheListIntoResults) {
    sidebar->setSearchText(QStringLiteral("base64"));
    ASSERT_TRUE(sidebar->isFiltering());
    const auto list = sections();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.front().first, QStringLiteral("Results"));
    ASSERT_FALSE(sidebar->results().empty());
    EXPECT_EQ(sidebar->results().front(), Tool::base64);

    // Return picks the first result and empties the field.
    sidebar->submitSearch();
    EXPECT_EQ(route.selection(), Tool::base64);
    EXPECT_EQ(sidebar->searchText(), QString());
    EXPECT_EQ(sections().size(), 1 + toolCategoryCount);
}

// Return on a tool's whole title opens that tool, whether another ranks
// first or the window already shows one of the results.
TEST_F(SidebarTest, ReturnOnAToolsTitleOpensThatTool) {
    struct Case {
        const char* query;
        std::optional<Tool> shown;
        Tool expected;
    };
    const Case cases[] = {
        {"Fake Data", std::nullopt, Tool::fakeData},
        {"Fake Data", Tool::jsonMock, Tool::fakeData},
        {"fake data ", Tool::jsonMock, Tool::fakeData},
        {"JSON Schema Validator", Tool::jsonSchema, Tool::jsonSchemaValidate},
        {"JSON Schema Generator", Tool::jsonSchemaValidate, Tool::jsonSchema},
        {"Mock JSON", Tool::fakeData, Tool::jsonMock},
        {"CSV Split", Tool::csvMerge, Tool::csvSplit},
        // No whole title: the shown tool stays when it is a result.
        {"schema", Tool::jsonSchemaValidate, Tool::jsonSchemaValidate},
    };
    for (const Case& c : cases) {
        route.setSelection(c.shown);
        sidebar->setSearchText(QString::fromUtf8(c.query));
        sidebar->submitSearch();
        EXPECT_EQ(route.selection(), c.expected) << c.query;
        EXPECT_EQ(sidebar->searchText(), QString()) << c.query;
    }
}

// Return ranks what the field holds when it is pressed, even when the list
// was last ranked for other text.
TEST_F(SidebarTest, ReturnRanksTheTextTheFieldHolds) {
    sidebar->setSearchText(QStringLiteral("json"));
    sidebar->searchField()->setText(QStringLiteral("CSV Split"));
    QTest::keyClick(sidebar->searchField(), Qt::Key_Return);
    EXPECT_EQ(route.selection(), Tool::csvSplit);
    EXPECT_EQ(sidebar->searchText(), QString());
}

TEST_F(SidebarTest, SpacesOnlyDoNotFilterAndReturnThenDoesNothing) {
    sidebar->setSearchText(QStringLiteral("   "));
    EXPECT_FALSE(sidebar->isFiltering());
    EXPECT_EQ(sections().size(), 1 + toolCategoryCount);
    sidebar->submitSearch();
    EXPECT_EQ(route.selection(), std::nullopt);
    EXPECT_EQ(sidebar->searchText(), QStringLiteral("   "));
}

TEST_F(SidebarTest, ASearchWithoutResultsSaysSo) {
    sidebar->show();
    sidebar->setSearchText(QStringLiteral("zqxjvwk"));
    EXPECT_TRUE(sidebar->results().empty());
    EXPECT_TRUE(sections().empty());
    const auto labels = sidebar->findChildren<QLabel*>();
    const bool shown = std::any_of(labels.begin(), labels.end(), [](QLabel* label) {
        return label->isVisible() && label->text() == QStringLiteral("No Matching Tools");
    });
    EXPECT_TRUE(shown);
}

TEST_F(SidebarTest, ArrowKeysWalkTheOpenGroupsWithoutWrapping) {
    sidebar->moveSelection(1);
    EXPECT_EQ(route.selection(), Tool::json) << "down from home: the first tool of the first open group";
    sidebar->moveSelection(-1);
    EXPECT_EQ(route.selection(), Tool::json) << "no wrap-around at the top";
    route.setSelection(std::nullopt);
    sidebar->moveSelection(-1);
    EXPECT_EQ(route.selection(), sidebar->navigableTools().back());

    sidebar->setAllGroupsCollapsed(true);
    route.setSelection(std::nullopt);
    EXPECT_TRUE(sidebar->navigableTools().empty());
    sidebar->moveSelection(1);
    EXPECT_EQ(route.selection(), std::nullopt);
}

// Where a list row is: its section's title and its place in the section.
using RowPlace = std::pair<QString, int>;

// A layout of the list the arrow keys walk: what is pinned, which tools
// were used often enough to be "Frequently Used", the collapsed groups and
// the search text.
struct WalkLayout {
    const char* name;
    std::vector<Tool> pinned;
    std::vector<Tool> frequent;
    QString collapsed;
    QString search;
};

// The arrow keys reached through the search field and through the list itself.
enum class WalkKeys { field, list };

class SidebarWalkTest : public SidebarTest,
                        public ::testing::WithParamInterface<std::tuple<WalkLayout, WalkKeys>> {
protected:
    void arrange(const WalkLayout& walk) {
        SidebarLayout layout = SidebarLayout::defaultLayout();
        for (Tool tool : walk.pinned) layout.togglePin(tool);
        // Each frequent tool more used than the next, so they list in this order.
        const auto now = SidebarClock::now();
        int uses = 3 + static_cast<int>(walk.frequent.size());
        for (Tool tool : walk.frequent) {
            for (int use = 0; use < uses; ++use) layout.recordUse(tool, now);
            --uses;
        }
        sidebarLayoutOf(*model).setLayout(layout);
        sidebar->refreshFrequent();
        ASSERT_EQ(sidebar->frequent(), walk.frequent);
        defaults->setValue(collapsedKey, walk.collapsed);
        sidebar->setSearchText(walk.search);
    }

    // Every tool row the list shows, in order, and the tool it stands for.
    std::vector<std::pair<RowPlace, Tool>> visibleRows() const {
        std::vector<std::pair<RowPlace, Tool>> rows;
        QStandardItemModel* items = sidebar->items();
        for (int row = 0; row < items->rowCount(); ++row) {
            const QModelIndex section = items->index(row, 0);
            if (!sidebar->list()->isExpanded(section)) continue;
            for (int child = 0; child < items->rowCount(section); ++child) {
                const QModelIndex index = items->index(child, 0, section);
                const auto tool = toolFromRawValue(index.data(Sidebar::ToolRole).toString().toStdString());
                if (tool) rows.push_back({{section.data(Qt::DisplayRole).toString(), child}, *tool});
            }
        }
        return rows;
    }

    std::optional<RowPlace> selectedRow() const {
        const QModelIndexList selected = sidebar->list()->selectionModel()->selectedIndexes();
        if (selected.size() != 1 || !selected.front().parent().isValid()) return std::nullopt;
        return RowPlace(selected.front().parent().data(Qt::DisplayRole).toString(), selected.front().row());
    }

    void press(Qt::Key key, WalkKeys keys) {
        QWidget* target = keys == WalkKeys::field ? static_cast<QWidget*>(sidebar->searchField())
                                                  : static_cast<QWidget*>(sidebar->list());
        QTest::keyClick(target, key);
    }
};

// Down from the home row visits every shown row once, in list order, and
// stays on the last; Up walks back to the first. A tool listed twice is
// visited at each of its places.
TEST_P(SidebarWalkTest, TheArrowKeysWalkEveryShownRowInOrder) {
    const auto& [walk, keys] = GetParam();
    sidebar->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sidebar.get()));
    arrange(walk);
    const auto rows = visibleRows();
    ASSERT_FALSE(rows.empty());
    route.setSelection(std::nullopt);
    sidebar->list()->setFocus();

    for (std::size_t step = 0; step < rows.size() + 2; ++step) {
        press(Qt::Key_Down, keys);
        const auto& expected = rows[std::min(step, rows.size() - 1)];
        ASSERT_EQ(selectedRow(), expected.first) << "Down #" << step + 1;
        ASSERT_EQ(route.selection(), expected.second) << "Down #" << step + 1;
    }
    for (std::size_t step = 0; step < rows.size() + 2; ++step) {
        press(Qt::Key_Up, keys);
        const std::size_t at = rows.size() - 1 - std::min(step + 1, rows.size() - 1);
        ASSERT_EQ(selectedRow(), rows[at].first) << "Up #" << step + 1;
        ASSERT_EQ(route.selection(), rows[at].second) << "Up #" << step + 1;
    }
}

const WalkLayout walkLayouts[] = {
    {"Groups", {}, {}, QString(), QString()},
    {"Pinned", {Tool::hash, Tool::json}, {}, QString(), QString()},
    {"Frequent", {}, {Tool::json, Tool::jsonFlatten}, QString(), QString()},
    {"PinnedAndFrequent", {Tool::jsonFlatten}, {Tool::sql, Tool::json, Tool::csvSplit}, QString(), QString()},
    {"CollapsedGroups", {Tool::hash}, {Tool::json, Tool::jsonFlatten}, QStringLiteral("Format,CSV,Text"), QString()},
    {"OnlyPinnedAndFrequentOpen", {Tool::hash}, {Tool::json, Tool::jsonFlatten},
     QStringLiteral("Format,JSON,CSV,Convert,Encode,Text,Lines,Inspect,Time & Numbers,Generate,Security,"
                    "Web & Network,CSS & Design,Images,Automate"),
     QString()},
    {"SearchResults", {Tool::json}, {Tool::jsonFlatten}, QStringLiteral("JSON"), QStringLiteral("json")},
};

INSTANTIATE_TEST_SUITE_P(Layouts, SidebarWalkTest,
                         ::testing::Combine(::testing::ValuesIn(walkLayouts),
                                            ::testing::Values(WalkKeys::field, WalkKeys::list)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == WalkKeys::field ? "_Field" : "_List");
                         });

TEST_F(SidebarTest, TheRowMenuPinsAndHides) {
    std::unique_ptr<QMenu> menu(sidebar->makeRowMenu(Tool::hash, nullptr));
    QStringList titles;
    for (QAction* action : menu->actions())
        if (!action->isSeparator()) titles << action->text();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Open in New Window"), QStringLiteral("Pin to Top"),
                                   QStringLiteral("Hide Hash Generator"), QStringLiteral("Copy Link"),
                                   QStringLiteral("Manage Tools…")}));
    menu->actions()[2]->trigger();
    EXPECT_TRUE(sidebarLayoutOf(*model).layout().isPinned(Tool::hash));
    std::unique_ptr<QMenu> again(sidebar->makeRowMenu(Tool::hash, nullptr));
    EXPECT_EQ(again->actions()[2]->text(), QStringLiteral("Unpin"));
    again->actions()[3]->trigger();
    EXPECT_FALSE(sidebarLayoutOf(*model).layout().isPinned(Tool::hash));
    EXPECT_TRUE(sidebarLayoutOf(*model).layout().hidden.contains(Tool::hash));
    EXPECT_EQ(sidebar->searchField()->placeholderText(), QStringLiteral("Search 121 Tools"));
}

int rowsMarkedNew(const QStandardItemModel& items) {
    int count = 0;
    for (int row = 0; row < items.rowCount(); ++row) {
        const QModelIndex section = items.index(row, 0);
        for (int child = 0; child < items.rowCount(section); ++child)
            count += items.index(child, 0, section).data(Sidebar::NewRole).toBool() ? 1 : 0;
    }
    return count;
}

TEST_F(SidebarTest, MarkingNewToolsAsSeenRemovesEveryBadge) {
    NewBadgeStore& store = NewBadgeStore::shared();
    const NewToolBadges saved = store.badges();
    store.setBadges(NewToolBadges(true, {}));
    if (store.badges().unseen().empty()) GTEST_SKIP() << "no tool is new in this version";
    sidebar->refresh();
    EXPECT_GT(rowsMarkedNew(*sidebar->items()), 0);
    std::unique_ptr<QMenu> menu(sidebar->makeGroupMenu(nullptr));
    QAction* seen = menu->actions().back();
    ASSERT_EQ(seen->text(), QStringLiteral("Mark New Tools as Seen"));
    seen->trigger();
    EXPECT_FALSE(store.badges().enabled);
    QTRY_COMPARE(rowsMarkedNew(*sidebar->items()), 0);
    std::unique_ptr<QMenu> after(sidebar->makeGroupMenu(nullptr));
    EXPECT_EQ(after->actions().size(), 2) << "only Collapse All Groups and Expand All Groups";
    store.setBadges(saved);
    store.save();
}

// The most common colour of the image's pixels in the rectangle, leaving
// out one colour when given.
QRgb commonestIn(const QImage& image, const QRect& rect, std::optional<QRgb> leaving = std::nullopt) {
    std::map<QRgb, int> counts;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixel(x, y) != leaving) ++counts[image.pixel(x, y)];
    if (counts.empty()) return leaving.value_or(0);
    return std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
               return a.second < b.second;
           })->first;
}

double strongestIn(const QImage& image, const QRect& rect, QRgb against) {
    double best = 1;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            best = std::max(best, ReadableColor::contrast(image.pixelColor(x, y), QColor(against)));
    return best;
}

// The section headers and the "New" badge are text: 4.5:1 against what
// they are drawn on, in both themes (the tertiary headers stood near 2:1,
// the accent on its own tint at 1.95:1).
TEST_F(SidebarTest, SectionHeadersAndNewBadgesReadInBothThemes) {
    NewBadgeStore& store = NewBadgeStore::shared();
    const NewToolBadges saved = store.badges();
    store.setBadges(NewToolBadges(true, {}));
    const bool anyNew = !store.badges().unseen().empty();
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        sidebar->setPalette(vantrell::VantrellThemeStore::qtPalette(vantrell::VantrellThemeCache::current(), dark));
        sidebar->refresh();
        sidebar->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sidebar.get()));
        QCoreApplication::processEvents();
        QTreeView* list = sidebar->list();
        QWidget* viewport = list->viewport();
        const auto shown = [&] {
            return sidebar->grab(QRect(viewport->mapTo(sidebar.get(), QPoint()), viewport->size()))
                .toImage()
                .convertToFormat(QImage::Format_RGB32)
                .scaled(viewport->size());
        };
        QStandardItemModel* items = sidebar->items();
        std::vector<QModelIndex> newTools;
        int headers = 0;
        const QImage image = shown();
        for (int row = 0; row < items->rowCount(); ++row) {
            const QModelIndex section = items->index(row, 0);
            if (static_cast<Sidebar::RowKind>(section.data(Sidebar::KindRole).toInt()) != Sidebar::RowKind::section)
                continue;
            for (int child = 0; child < items->rowCount(section); ++child) {
                const QModelIndex tool = items->index(child, 0, section);
                if (tool.data(Sidebar::NewRole).toBool() && !list->selectionModel()->isSelected(tool))
                    newTools.push_back(tool);
            }
            const QRect header = list->visualRect(section).intersected(image.rect());
            if (header.isEmpty()) continue;
            ++headers;
            const QRgb ground = commonestIn(image, header);
            EXPECT_GE(strongestIn(image, header, ground), 4.5) << section.data().toString().toStdString();
        }
        EXPECT_GT(headers, 0);
        if (anyNew) {
            EXPECT_FALSE(newTools.empty());
        }
        // Each badge is brought into view, wherever the list stands.
        for (const QModelIndex& tool : newTools) {
            list->scrollTo(tool, QAbstractItemView::PositionAtCenter);
            QCoreApplication::processEvents();
            const QImage scrolled = shown();
            const QRect rect = list->visualRect(tool).intersected(scrolled.rect());
            ASSERT_GE(rect.height(), 10) << tool.data().toString().toStdString();
            // The badge is the right end of the row: its fill is the
            // commonest colour there apart from the row's ground.
            const QRect end(rect.right() - rect.width() / 4, rect.top(), rect.width() / 4, rect.height());
            const QRgb rowGround = commonestIn(scrolled, rect);
            const QRgb fill = commonestIn(scrolled, end, rowGround);
            EXPECT_GE(strongestIn(scrolled, end, fill), 4.5) << tool.data().toString().toStdString();
        }
        list->scrollToTop();
    }
    store.setBadges(saved);
    store.save();
}

TEST_F(SidebarTest, DraggingRowsReordersPinsAndGroupsThroughTheLayout) {
    SidebarLayout layout = sidebarLayoutOf(*model).layout();
    layout.togglePin(Tool::json);
    layout.togglePin(Tool::hash);
    sidebarLayoutOf(*model).setLayout(layout);
    sidebar->moveRows(section(QStringLiteral("Pinned")), {1}, 0);
    EXPECT_EQ(sidebarLayoutOf(*model).layout().pinned, (std::vector<Tool>{Tool::hash, Tool::json}));

    const std::vector<Tool> before = sidebarLayoutOf(*model).layout().tools(ToolCategory::encode);
    sidebar->moveRows(section(QStringLiteral("Encode")), {0}, static_cast<int>(before.size()));
    const std::vector<Tool> after = sidebarLayoutOf(*model).layout().tools(ToolCategory::encode);
    EXPECT_EQ(after.back(), before.front());
    const QModelIndex encode = section(QStringLiteral("Encode"));
    EXPECT_EQ(sidebar->items()->index(sidebar->items()->rowCount(encode) - 1, 0, encode).data(Qt::DisplayRole).toString(),
              QString::fromUtf8(std::string(title(before.front())).c_str()));
}

// The rows' titles are cut to their room once and drawn from the lines the
// process keeps: the list drawn again, as the scrolling of most switches
// makes it, cuts none, shapes no new line and looks the same; a narrower
// sidebar, or a new application font, cuts them again, to look as a new
// sidebar would.
TEST_F(SidebarTest, RowTitlesAreCutOncePerRoomAndFont) {
    auto drawn = [](Sidebar& drawnSidebar) { return drawnSidebar.list()->viewport()->grab().toImage(); };
    // The rows only: the lists' own heights may differ by a scroll bar's room.
    auto expectSameRows = [](const QImage& a, const QImage& b) {
        const QRect rows(0, 0, std::min(a.width(), b.width()), std::min(a.height(), b.height()));
        EXPECT_EQ(a.copy(rows), b.copy(rows));
    };
    vantrell::KeptText::forget();
    const QImage wide = drawn(*sidebar);
    const int cut = sidebar->titleFits();
    const int kept = vantrell::KeptText::keptCount();
    ASSERT_GT(cut, 0);
    ASSERT_GT(kept, 0);
    EXPECT_EQ(drawn(*sidebar), wide);
    EXPECT_EQ(sidebar->titleFits(), cut) << "unchanged rows need no new cut";
    EXPECT_EQ(vantrell::KeptText::keptCount(), kept) << "unchanged rows are drawn from the lines already shaped";
    // With the store emptied, the same rows shape their lines into it anew:
    // they are the store's.
    vantrell::KeptText::forget();
    EXPECT_EQ(drawn(*sidebar), wide);
    EXPECT_GT(vantrell::KeptText::keptCount(), 0) << "the rows' lines come from the store";
    const int shaped = vantrell::KeptText::keptCount();

    sidebar->resize(120, 700);
    const QImage narrow = drawn(*sidebar);
    const int narrowCut = sidebar->titleFits();
    EXPECT_GT(narrowCut, cut) << "the titles cut again to the narrower room";
    EXPECT_GT(vantrell::KeptText::keptCount(), shaped) << "and the cut titles shaped again";
    {
        Sidebar fresh(*model, route, *defaults);
        fresh.resize(120, 700);
        expectSameRows(narrow, drawn(fresh));
    }

    // Another family, present on this machine or not: the font differs.
    const QFont applicationFont = QGuiApplication::font();
    QFont other = applicationFont;
    other.setFamilies({QStringLiteral("Tinkerdesk Test Sans"), applicationFont.family()});
    QGuiApplication::setFont(other);
    const QImage refont = drawn(*sidebar);
    EXPECT_GT(sidebar->titleFits(), narrowCut) << "the titles cut again in the new font";
    {
        Sidebar fresh(*model, route, *defaults);
        fresh.resize(120, 700);
        expectSameRows(refont, drawn(fresh));
    }
    QGuiApplication::setFont(applicationFont);
}

// The titles and headers drawn from the lines the process keeps look
// exactly as drawText draws them, in a room that holds the titles whole and
// one that cuts them, in both directions; drawn again from the store, still.
TEST_F(SidebarTest, TitlesFromKeptLinesLookAsQtDrawsThem) {
    struct Case {
        const char* name;
        int width;
        Qt::LayoutDirection direction;
    };
    const Case cases[] = {
        {"wide, left to right", 260, Qt::LeftToRight},
        {"narrow, left to right", 120, Qt::LeftToRight},
        {"wide, right to left", 260, Qt::RightToLeft},
        {"narrow, right to left", 120, Qt::RightToLeft},
    };
    const Qt::LayoutDirection applicationDirection = QGuiApplication::layoutDirection();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows of a sidebar of its own for each way, so that no row
        // image or cut made one way is put back the other; drawn twice, the
        // second time as the list stands once laid out. The application's
        // direction is the one a row's painter takes.
        auto rows = [&](bool keeping) {
            QGuiApplication::setLayoutDirection(c.direction);
            vantrell::KeptText::setKeeping(keeping);
            Sidebar shown(*model, route, *defaults);
            shown.setKeepsRowImages(false);
            shown.resize(c.width, 700);
            std::vector<QImage> images;
            for (int time = 0; time < 2; ++time) images.push_back(shown.list()->viewport()->grab().toImage());
            vantrell::KeptText::setKeeping(true);
            QGuiApplication::setLayoutDirection(applicationDirection);
            return images;
        };
        const std::vector<QImage> straight = rows(false);
        vantrell::KeptText::forget();
        const std::vector<QImage> kept = rows(true);
        EXPECT_TRUE(kept[0] == straight[0]);
        EXPECT_TRUE(kept[1] == straight[1]) << "drawn again from the store";
    }
}

// A switch that scrolls the list moves the hover to the row now under a
// pointer resting on the list; with the pointer elsewhere no row lights.
TEST_F(SidebarTest, AScrollMovesTheHoverToTheRowUnderThePointer) {
    sidebar->resize(260, 420);
    sidebar->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sidebar.get()));
    QTreeView* list = sidebar->list();
    QWidget* viewport = list->viewport();
    QScrollBar* bar = list->verticalScrollBar();
    const QPoint resting(viewport->width() / 2, viewport->height() / 2);
    QCursor::setPos(viewport->mapToGlobal(resting));
    QTRY_VERIFY(viewport->underMouse());
    QSignalSpy entered(list, &QAbstractItemView::entered);
    const QModelIndex before = list->indexAt(resting);

    route.request(Tool::jwt);
    QTRY_VERIFY(bar->value() > 0);
    const QModelIndex under = list->indexAt(resting);
    ASSERT_NE(under, before) << "the list scrolled under the pointer";
    QTRY_VERIFY(!entered.isEmpty() && entered.last().at(0).toModelIndex() == under);

    QCursor::setPos(sidebar->mapToGlobal(QPoint(sidebar->width() + 40, sidebar->height() + 40)));
    QTRY_VERIFY(!viewport->underMouse());
    entered.clear();
    route.request(std::nullopt);
    QTRY_COMPARE(bar->value(), 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(entered.isEmpty()) << "no row lit under a pointer away from the list";
}

// A tool switch scrolls the list by a row or so: the rows already drawn
// move and only the uncovered ones are drawn, and the list on screen looks
// exactly as one drawn whole at that place.
TEST_F(SidebarTest, AShortScrollDrawsOnlyTheUncoveredRows) {
    auto onScreen = [](Sidebar& shown) {
        QCoreApplication::processEvents();
        QWidget* viewport = shown.list()->viewport();
        return shown.screen()
            ->grabWindow(shown.winId(), viewport->mapTo(&shown, QPoint()).x(), viewport->mapTo(&shown, QPoint()).y(),
                         viewport->width(), viewport->height())
            .toImage();
    };
    // The list's edge, left of every row, shows what the sidebar shows
    // around it.
    auto expectEdgeAsAround = [&] {
        const QImage shown = onScreen(*sidebar);
        const QColor around = sidebar->screen()->grabWindow(sidebar->winId(), 0, 0, 1, 1).toImage().pixelColor(0, 0);
        int otherwise = 0;
        for (int y = 0; y < shown.height(); ++y) otherwise += shown.pixelColor(0, y) != around;
        EXPECT_EQ(otherwise, 0);
    };
    sidebar->resize(260, 420);
    sidebar->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sidebar.get()));
    QScrollBar* bar = sidebar->list()->verticalScrollBar();
    route.request(Tool::jwt);
    QTRY_VERIFY(bar->value() > 0);
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(step);
        const int top = bar->value();
        // Whatever is pending drawn first.
        sidebar->list()->viewport()->repaint();
        const int drawn = sidebar->rowsPainted();
        // Down the list until it scrolls.
        for (int press = 0; press < 40 && bar->value() == top; ++press) sidebar->moveSelection(1);
        ASSERT_NE(bar->value(), top);
        QTRY_VERIFY(sidebar->rowsPainted() > drawn);
        QCoreApplication::processEvents();
        EXPECT_LE(sidebar->rowsPainted() - drawn, 6) << "the uncovered rows and the two whose selection changed";

        Sidebar fresh(*model, route, *defaults);
        fresh.resize(sidebar->size());
        fresh.setPalette(sidebar->palette());
        fresh.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh));
        fresh.list()->verticalScrollBar()->setValue(bar->value());
        fresh.list()->viewport()->repaint();
        // Whatever either list still has pending (a loaded machine delays
        // it past one turn) is drawn before the two must agree.
        QTRY_VERIFY_WITH_TIMEOUT(onScreen(*sidebar) == onScreen(fresh), 5000);
        expectEdgeAsAround();
        // A new colour behind the list, as a theme brings, shows there too.
        if (step == 1) {
            QPalette palette = sidebar->palette();
            palette.setColor(QPalette::Window, QColor(0x20, 0x40, 0x60));
            sidebar->setPalette(palette);
            expectEdgeAsAround();
        }
    }
}

// A switch that scrolls the list far draws a page of rows; each is drawn
// from the image kept of it, which must look exactly as the row drawn
// straight onto the list, in every state a row shows: selected, under the
// pointer, a group open or closed, a search's bold letters. A row drawn
// again unchanged makes no new image.
TEST_F(SidebarTest, RowsFromKeptImagesLookAsRowsDrawnStraight) {
    showScrolled();
    if (HasFatalFailure()) return;
    QTreeView* list = sidebar->list();
    QWidget* viewport = list->viewport();

    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    const std::vector<Case> cases = {
        {"a tool selected", [] {}},
        {"the selection a row further down", [this] { sidebar->moveSelection(1); }},
        {"the home row selected at the top", [this] { route.request(std::nullopt); }},
        {"a group closed", [this] {
             route.request(Tool::hash);
             sidebar->setGroupCollapsed(category(Tool::jwt), true);
         }},
        {"a row under the pointer", [&] {
             const QModelIndex under = list->indexAt(QPoint(viewport->width() / 2, viewport->height() / 2));
             ASSERT_EQ(static_cast<Sidebar::RowKind>(under.data(Sidebar::KindRole).toInt()), Sidebar::RowKind::tool);
             QCursor::setPos(viewport->mapToGlobal(list->visualRect(under).center()));
             QTRY_VERIFY(viewport->underMouse());
         }},
        {"a search's matched letters", [&] {
             QCursor::setPos(away());
             QTRY_VERIFY(!viewport->underMouse());
             sidebar->setSearchText(QStringLiteral("jso"));
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        test.arrange();
        if (::testing::Test::HasFatalFailure()) return;
        // The list laid out again (a search's shorter list drops the
        // scroll bar) before it is drawn.
        QCoreApplication::processEvents();
        viewport->repaint();
        const int made = sidebar->rowImagesMade();
        const int drawn = sidebar->rowsPainted();
        viewport->repaint();
        EXPECT_GT(sidebar->rowsPainted(), drawn);
        EXPECT_EQ(sidebar->rowImagesMade(), made) << "unchanged rows come from their kept images";
        const QImage kept = listOnScreen();

        sidebar->setKeepsRowImages(false);
        viewport->repaint();
        const QImage straight = listOnScreen();
        sidebar->setKeepsRowImages(true);
        EXPECT_TRUE(kept == straight);
    }
    EXPECT_GT(sidebar->rowImagesMade(), 0);
}

// A row's icon, badge and marks sit where they sit further down the list
// while the row slides under the top edge, drawn straight or from its kept
// image (made wherever the row was first drawn).
TEST_F(SidebarTest, ARowHalfUnderTheTopEdgeLooksAsItDoesFurtherDown) {
    showScrolled();
    if (HasFatalFailure()) return;
    QTreeView* list = sidebar->list();
    QWidget* viewport = list->viewport();
    QScrollBar* bar = list->verticalScrollBar();
    const QPersistentModelIndex row = list->indexAt(QPoint(viewport->width() / 2, viewport->height() / 2));
    ASSERT_EQ(static_cast<Sidebar::RowKind>(row.data(Sidebar::KindRole).toInt()), Sidebar::RowKind::tool);
    ASSERT_FALSE(list->selectionModel()->isSelected(row));
    const int height = list->visualRect(row).height();
    // The lines of the row that show while its top is 20 pixels above the
    // list's edge: more than half of it hidden, the icon's foot showing.
    const int hidden = 20;
    ASSERT_LT(hidden, height);
    auto showingLines = [&](int top) {
        bar->setValue(bar->value() + list->visualRect(row).top() - top);
        viewport->repaint();
        const QImage shown = listOnScreen();
        EXPECT_EQ(list->visualRect(row).top(), top);
        return shown.copy(QRect(0, top + hidden, shown.width(), height - hidden));
    };
    for (const bool keeps : {false, true}) {
        SCOPED_TRACE(keeps ? "from kept images" : "drawn straight");
        sidebar->setKeepsRowImages(keeps);
        const QImage further = showingLines(3 * height);
        const QImage underTheEdge = showingLines(-hidden);
        EXPECT_TRUE(underTheEdge == further);
        // And back down: an image made under the edge looks right there.
        sidebar->setKeepsRowImages(keeps);
        showingLines(-hidden);
        EXPECT_TRUE(showingLines(3 * height) == further);
    }
}

// The sidebar's list of its symbols names every symbol its rows and
// headers draw: with those drawn ahead, walking tools across the groups
// (each row drawn selected and then not, a group closed and opened, the
// home row) draws none. A change of appearance or theme makes a new list in
// the new colours, which again covers what the rows then draw.
TEST_F(SidebarTest, TheSymbolsListNamesEverySymbolTheRowsDraw) {
    showScrolled();
    if (HasFatalFailure()) return;
    QWidget* viewport = sidebar->list()->viewport();
    // Rows from kept images draw no symbol; these are drawn straight.
    sidebar->setKeepsRowImages(false);
    const auto symbolsDrawnWalking = [&] {
        const int before = vantrell::VantrellSymbols::renderedPixmaps();
        for (const Tool tool : {Tool::json, Tool::hash, Tool::color, Tool::regex, Tool::jwt, Tool::cron}) {
            route.request(tool);
            viewport->repaint();
        }
        sidebar->setGroupCollapsed(category(Tool::jwt), true);
        viewport->repaint();
        sidebar->setGroupCollapsed(category(Tool::jwt), false);
        route.request(std::nullopt);
        viewport->repaint();
        return vantrell::VantrellSymbols::renderedPixmaps() - before;
    };
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"as made", [] {}},
        {"in the dark",
         [this] {
             sidebar->setPalette(
                 vantrell::VantrellThemeStore::qtPalette(vantrell::VantrellThemeCache::current(), true));
         }},
        {"under another theme",
         [this] {
             sidebar->setProperty(vantrell::VantrellEnvironment::themeIDProperty, QStringLiteral("nord"));
         }},
    };
    QList<vantrell::VantrellSymbols::Request> previous;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        const QList<vantrell::VantrellSymbols::Request> symbols = sidebar->rowSymbols();
        EXPECT_FALSE(symbols == previous);
        // Only what the list names is kept.
        vantrell::VantrellSymbols::clearDrawnSymbols();
        QObject owner;
        vantrell::VantrellSymbols::prepare(&owner, symbols);
        QTRY_COMPARE_WITH_TIMEOUT(vantrell::VantrellSymbols::preparationsUnderWay(), 0, 10000);
        EXPECT_EQ(symbolsDrawnWalking(), 0);
        previous = symbols;
    }
}

}  // namespace
}  // namespace tinkerdesk
