// The home grid screen over a model and badge store of the test's own: its
// sections (clipboard, pinned, categories), search and no results, the
// all-hidden state and its reset, opening from the clipboard section, the
// keys and the focus ring, pinning from a card, and its pictures in light
// and dark.

#include <gtest/gtest.h>

#include <QAbstractAnimation>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "../../EventLoopWaits.h"
#include "../ModelTestSupport.h"
#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ShellSession.h"
#include "Tinkerdesk/Core/SidebarLayoutStore.h"
#include "Tinkerdesk/ToolInputRegistry.h"
#include "../ScreenSnapshotSupport.h"
#include "CardPictureSupport.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Home/AllHiddenState.h"
#include "Tinkerdesk/Home/HomeCardStyling.h"
#include "Tinkerdesk/Home/HomeGridModel.h"
#include "Tinkerdesk/Home/HomeGridView.h"
#include "Tinkerdesk/Home/HomeToolCard.h"
#include "Tinkerdesk/Home/HomeView.h"
#include "Tinkerdesk/Foundation/NewBadgeStore.h"
#include "Tinkerdesk/Chrome/NativeSearchField.h"
#include "Tinkerdesk/Foundation/WindowRoute.h"
#include "TinkerdeskKit/Catalog/NewToolBadges.h"
#include "VantrellUI/VantrellAccessibility.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace tinkerdesk {
namespace {

using Position = HomeGrid::Position;

// The reason and the text are compared word for word further down: the reason comes back as the
// clipboard card's subtitle, in its tooltip and in its accessible description, and the text as the
// tool's input. Change either here and those checks must follow.
Detection jwtMatch() {
    return {DetectionKind::jwt, Tool::jwt, 0.95, "Three dot-separated Base64URL parts",
            "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.c2ln"};
}
// A second recogniser of the same clipboard, there to be hidden: the browsing test expects the
// grid to leave it out of the clipboard section although the session holds the match.
Detection jsonMatch() { return {DetectionKind::json, Tool::json, 0.7, "Starts with {", "{\"a\": 1}"}; }

// Collects the ids in display order, so a test can compare the order of the sections as well as
// their presence in one step.
std::vector<std::string> sectionIDs(const HomeGrid& grid) {
    std::vector<std::string> ids;
    for (const auto& section : grid.sections) ids.push_back(section.id);
    return ids;
}

// Each test gets its own model, settings and badge store, with the view on top. The view works on
// references to the model and the store, so both have to outlive it. The members are declared in
// that order, and TearDown drops the view before anything else goes.
class HomeViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before any test moves the pointer, so TearDown can restore the position from before
        // the test.
        cursor = QCursor::pos();
        model = environment.makeOwnedModel();
        // The store opens on the environment's settings, and the view needs the store and the
        // model, which fixes the order of these steps.
        badges = std::make_unique<NewBadgeStore>(*environment.defaults);
        makeView();
    }

    // The pointer goes back where it was: a later test's window shown under
    // it would otherwise be hovered.
    void TearDown() override {
        // The view's callback writes to selected, which is declared after view and would be
        // destroyed before it. Dropping the view here means the callback cannot outlive the
        // vector.
        view.reset();
        QCursor::setPos(cursor);
    }

    void makeView() {
        // Assigning straight to the pointer would build the new view while the old one still
        // listened to the same model. Resetting first keeps it to one view at a time. The tools
        // recorded in selected are kept.
        view.reset();
        view = std::make_unique<HomeView>(*model, *badges, SelectToolAction(nullptr, [this](std::optional<Tool> tool) {
                                              selected.push_back(tool);
                                          }));
    }

    // The size is set before the view is shown, so the first layout already has it; the default
    // width gives three columns. The ASSERT leaves only this helper when it fails, and the calling
    // test runs on.
    void show(QSize size = QSize(1000, 640)) {
        view->resize(size);
        view->show();
        ASSERT_TRUE(waitUntilShown(view.get()));
    }

    // Edits a copy and hands it back in one call, so several edits reach the view as one change;
    // the test that counts grid builds relies on this. The parameter is a plain function pointer,
    // so only lambdas without captures fit. A test that needs a local value must set the layout
    // itself.
    void setLayout(void (*change)(SidebarLayout&)) {
        SidebarLayout layout = sidebarLayoutOf(*model).layout();
        change(layout);
        sidebarLayoutOf(*model).setLayout(std::move(layout));
    }

    // In the coordinates of the grid's viewport, which is where the mouse events must be sent. The
    // centre lies clear of the pin button, so a plain click there opens the card.
    QPoint cardCentre(Position position) const { return view->gridView()->cardRect(position).center().toPoint(); }

    testing::ModelEnvironment environment;
    OwnedAppModel model;
    std::unique_ptr<NewBadgeStore> badges;
    std::unique_ptr<HomeView> view;
    // Each call of the select action in order. Still empty at the end of a step means that nothing
    // was opened in this window.
    std::vector<std::optional<Tool>> selected;
    QPoint cursor;
};

TEST_F(HomeViewTest, BrowsingShowsTheClipboardThenPinnedThenEachCategory) {
    // Two tools recognise the clipboard; one of them is hidden.
    setLayout([](SidebarLayout& layout) {
        layout.setHidden(Tool::json, true);
        layout.togglePin(Tool::yaml);
    });
    // Both matches go in although json is hidden, so the filtering has to happen where the grid is
    // built.
    sessionOf(*model).setClipboardMatches({jwtMatch(), jsonMatch()});
    const HomeGrid& grid = view->grid();
    // Stops here on a shorter grid, because the indices and the ids.begin() + 2 below need the
    // clipboard and pinned sections to be there.
    ASSERT_GE(grid.sections.size(), 3u);
    EXPECT_EQ(grid.sections[0].id, "clipboard");
    EXPECT_EQ(grid.sections[0].tools, std::vector<Tool>{Tool::jwt});
    EXPECT_EQ(grid.sections[1].id, "pinned");
    EXPECT_EQ(grid.sections[1].tools, std::vector<Tool>{Tool::yaml});
    const std::vector<std::string> ids = sectionIDs(grid);
    const std::vector<std::string> categories(ids.begin() + 2, ids.end());
    std::vector<std::string> expected;
    // All categories are expected, in catalogue order. A category with no visible tool drops out
    // of the grid, so this holds as long as hiding json leaves its category with another tool.
    for (const ToolCategory category : allToolCategories()) expected.emplace_back(rawValue(category));
    EXPECT_EQ(categories, expected);
    // One less for the hidden json. The jwt and yaml cards that appear a second time, in the
    // clipboard and pinned sections, do not raise the count.
    EXPECT_EQ(view->countLabel()->text(), QStringLiteral("%1 tools, all on this computer").arg(allTools().size() - 1));

    // The clipboard card shows the reason; the same tool in its category
    // keeps its subtitle but still carries the match.
    const HomeToolCard* clip = view->gridModel()->card(Position{0, 0});
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->showsReason);
    EXPECT_EQ(clip->subtitle(), QStringLiteral("Three dot-separated Base64URL parts"));
    const auto inspect = std::find(expected.begin(), expected.end(), std::string(rawValue(category(Tool::jwt))));
    // The categories start after two other sections, hence the 2. If jwt's category were third in
    // the list, its index would be 2 and its section 2 + 2 = 4.
    const int section = 2 + static_cast<int>(inspect - expected.begin());
    const auto& tools = grid.sections[static_cast<std::size_t>(section)].tools;
    const int item = static_cast<int>(std::find(tools.begin(), tools.end(), Tool::jwt) - tools.begin());
    const HomeToolCard* same = view->gridModel()->card(Position{section, item});
    ASSERT_NE(same, nullptr);
    EXPECT_FALSE(same->showsReason);
    EXPECT_TRUE(same->match.has_value());
    EXPECT_EQ(same->subtitle(), QStringLiteral("Inspect JSON Web Token header and claims"));
    // The tooltip gives the reason that this card's subtitle leaves out, so the match can still be
    // explained from the category section.
    EXPECT_EQ(same->toolTip(), QStringLiteral("Matches the clipboard: Three dot-separated Base64URL parts (Ctrl+4)"));

    // A single space leaves the clipboard out, yet is no search.
    view->setQuery(QStringLiteral(" "));
    EXPECT_EQ(view->grid().sections.front().id, "pinned");
    // A search would leave a single results section. More than two sections show that the pinned
    // tools and the categories are still being browsed.
    EXPECT_GT(view->grid().sections.size(), 2u);
}

TEST_F(HomeViewTest, TheBrowsingGridIsBuiltAgainOnlyWhenItsInputsChange) {
    // The counters are static and run on through all tests of the process, so the test compares
    // against their values after SetUp and not against fixed numbers.
    const int builds = HomeCaches::gridBuilds();
    const int counts = HomeCaches::countBuilds();
    // The use counts are no part of the grid.
    SidebarLayout layout = sidebarLayoutOf(*model).layout();
    layout.recordUse(Tool::jwt, SidebarClock::now());
    sidebarLayoutOf(*model).setLayout(layout);
    // A second view over unchanged inputs must find the grid already built, so the kept grid has
    // to outlive the view that first asked for it.
    makeView();
    EXPECT_EQ(HomeCaches::gridBuilds(), builds);
    EXPECT_EQ(HomeCaches::countBuilds(), counts);
    // A pin adds or changes a section but hides nothing, so the grid is built once more and the
    // tool count is left as it was.
    setLayout([](SidebarLayout& l) { l.togglePin(Tool::jwt); });
    EXPECT_EQ(HomeCaches::gridBuilds(), builds + 1);
    EXPECT_EQ(HomeCaches::countBuilds(), counts);
    // Hiding changes both. The grid's figure is a running total, one build for the pin and one for
    // this; the count is built for the first time since the start of the test.
    setLayout([](SidebarLayout& l) { l.setHidden(Tool::yaml, true); });
    EXPECT_EQ(HomeCaches::gridBuilds(), builds + 2);
    EXPECT_EQ(HomeCaches::countBuilds(), counts + 1);
}

TEST_F(HomeViewTest, SearchingShowsResultsOrTheNoResultsStateAndClearSearchBringsTheGridBack) {
    show();
    sessionOf(*model).setClipboardMatches({jwtMatch()});
    view->setQuery(QStringLiteral("jwt"));
    // The clipboard match set above gets no section of its own while a search is on: results stand
    // alone.
    ASSERT_EQ(view->grid().sections.size(), 1u);
    EXPECT_EQ(view->grid().sections[0].id, "results");
    EXPECT_EQ(view->grid().sections[0].tools.front(), Tool::jwt);
    EXPECT_EQ(view->focused(), (Position{0, 0}));

    view->setQuery(QStringLiteral("zzqqxxvv"));
    EXPECT_TRUE(view->grid().sections.empty());
    EXPECT_TRUE(view->noResultsState()->isVisible());
    EXPECT_FALSE(view->gridView()->isVisible());
    EXPECT_FALSE(view->allHiddenState()->isVisible());
    EXPECT_EQ(view->noResultsState()->title(), QStringLiteral("No tools match \u201Czzqqxxvv\u201D"));
    // With no card there is nothing to focus, so the position is empty. It must not stay at the
    // {0, 0} of the search before.
    EXPECT_EQ(view->focused(), std::nullopt);

    // Takes whichever push button it finds inside the state, so the text is checked before the
    // click.
    auto* clear = view->noResultsState()->findChild<QPushButton*>();
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->text(), QStringLiteral("Clear Search"));
    // click() runs its handlers before it returns, so the checks that follow need no waiting.
    clear->click();
    EXPECT_EQ(view->query(), QString());
    EXPECT_EQ(view->searchField()->text(), QString());
    EXPECT_EQ(view->grid().sections.front().id, "clipboard");
    EXPECT_EQ(view->focused(), (Position{0, 0}));
    EXPECT_TRUE(view->gridView()->isVisible());

    // A huge paste is cut by the search, not refused, and its one long word
    // does not widen the screen past the narrowest window's detail column.
    view->setQuery(QString(100000, QLatin1Char('j')));
    EXPECT_TRUE(view->noResultsState()->isVisible());
    // The title quotes the query, here 100000 letters, so it has to be shortened before it is
    // shown.
    EXPECT_LT(view->noResultsState()->title().size(), 300);
    EXPECT_LE(view->minimumSizeHint().width(), 519);
}

TEST_F(HomeViewTest, EveryToolHiddenShowsTheAllHiddenStateUntilASearchOrAReset) {
    show();
    setLayout([](SidebarLayout& layout) {
        // Each field that the reset restores gets a value of its own first: a pin, an order,
        // hidden tools and the frequently used switch. The recorded use is there for the opposite
        // reason, as the reset has to keep it.
        layout.togglePin(Tool::jwt);
        layout.order = {Tool::yaml};
        for (const Tool tool : allTools()) layout.setHidden(tool, true);
        layout.showFrequentlyUsed = false;
        layout.recordUse(Tool::json, SidebarClock::now());
    });
    // jwt is pinned as well as hidden, and hidden wins: not even a pinned section is left.
    EXPECT_TRUE(view->grid().sections.empty());
    EXPECT_TRUE(view->allHiddenState()->isVisible());
    EXPECT_EQ(view->countLabel()->text(), QStringLiteral("0 tools, all on this computer"));

    // The same letter finds results when tools are visible, as the typing test shows. Here it
    // finds none, so a search does not bring hidden tools back.
    view->setQuery(QStringLiteral("j"));
    EXPECT_FALSE(view->allHiddenState()->isVisible());
    EXPECT_TRUE(view->noResultsState()->isVisible());
    view->setQuery(QString());
    ASSERT_TRUE(view->allHiddenState()->isVisible());

    QSignalSpy manage(view.get(), &HomeView::manageToolsRequested);
    view->allHiddenState()->manageButton()->click();
    // The button only sends a signal and changes nothing in the layout, which is why the state is
    // still on show afterwards.
    EXPECT_EQ(manage.count(), 1);
    EXPECT_TRUE(view->allHiddenState()->isVisible());

    view->allHiddenState()->resetButton()->click();
    const SidebarLayout& layout = sidebarLayoutOf(*model).layout();
    EXPECT_TRUE(layout.hidden.empty());
    EXPECT_TRUE(layout.pinned.empty());
    EXPECT_TRUE(layout.order.empty());
    EXPECT_TRUE(layout.showFrequentlyUsed);
    EXPECT_EQ(layout.usage.at(Tool::json).count, 1);
    EXPECT_FALSE(view->allHiddenState()->isVisible());
    EXPECT_TRUE(view->gridView()->isVisible());
    // Stored before the click returned.
    const auto stored = environment.defaults->string(QString::fromUtf8(SidebarLayout::defaultsKey.data()));
    ASSERT_TRUE(stored.has_value());
    // Decoding the stored text and comparing field by field shows that what a later start would
    // read equals the layout in memory, the kept use count included.
    const auto decoded = decodeSidebarLayout(stored->toStdString());
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded.value().hidden, layout.hidden);
    EXPECT_EQ(decoded.value().pinned, layout.pinned);
    EXPECT_EQ(decoded.value().order, layout.order);
    EXPECT_TRUE(decoded.value().showFrequentlyUsed);
    EXPECT_EQ(decoded.value().usage.at(Tool::json).count, 1);
}

TEST_F(HomeViewTest, OpeningAClipboardCardAppliesTheDetectionAndKeepsTheSection) {
    // Setting detections also fills the clipboard matches, as the next line asserts. The two then
    // part: opening the card uses up the detections, while the matches stay and keep the section
    // on screen.
    sessionOf(*model).setDetections({jwtMatch()});
    ASSERT_EQ(sessionOf(*model).clipboardMatches().size(), 1u);
    view->openCard(Position{0, 0});
    EXPECT_EQ(selected, (std::vector<std::optional<Tool>>{Tool::jwt}));
    // The text arrives as the tool's input, which is what separates this from a plain selection.
    EXPECT_EQ(ToolInputRegistry::read(*model, Tool::jwt), QString::fromStdString(jwtMatch().text));
    EXPECT_TRUE(sessionOf(*model).detections().empty());
    EXPECT_EQ(sessionOf(*model).clipboardMatches().size(), 1u);
    EXPECT_EQ(view->grid().sections.front().id, "clipboard");
    EXPECT_EQ(view->focused(), (Position{0, 0}));
}

TEST_F(HomeViewTest, OpeningFromACategoryOnlySelects) {
    sessionOf(*model).setDetections({jwtMatch()});
    const HomeGrid& grid = view->grid();
    // Section 0 is the clipboard's, where opening would apply the detection, so the search for jwt
    // starts at 1. It stops at the first hit to open one card; if there were no hit, selected
    // would stay empty and fail the check below.
    for (std::size_t s = 1; s < grid.sections.size(); ++s) {
        const auto& tools = grid.sections[s].tools;
        const auto it = std::find(tools.begin(), tools.end(), Tool::jwt);
        if (it == tools.end()) continue;
        view->openCard(Position{static_cast<int>(s), static_cast<int>(it - tools.begin())});
        break;
    }
    EXPECT_EQ(selected, (std::vector<std::optional<Tool>>{Tool::jwt}));
    // The detection is still waiting and the input does not hold the clipboard's text: the card
    // carries the match for display, but opening it from a category does not use it.
    EXPECT_EQ(sessionOf(*model).detections().size(), 1u);
    EXPECT_NE(ToolInputRegistry::read(*model, Tool::jwt), QString::fromStdString(jwtMatch().text));
}

TEST_F(HomeViewTest, TheColumnsFollowTheWidth) {
    // The widths go down in two steps and then jump up, so one view has to lose columns and gain
    // them again.
    const struct {
        int width;
        int columns;
    } cases[] = {{1000, 3}, {700, 2}, {500, 1}, {1400, 5}};
    show();
    for (const auto& c : cases) {
        view->resize(c.width, 640);
        // Compared with retries, since the new size may reach the grid's layout only after events
        // have run.
        QTRY_COMPARE(view->columns(), c.columns);
    }
}

TEST_F(HomeViewTest, ArrowsMoveTheFocusRingAndRepaintTwoCards) {
    setLayout([](SidebarLayout& layout) {
        // Two pins in a grid three columns wide leave the pinned row short, so moves past its end
        // and between rows of different length can be tried.
        layout.togglePin(Tool::jwt);
        layout.togglePin(Tool::yaml);
    });
    show();
    view->gridView()->setFocus();
    QTRY_VERIFY(view->isGridFocused());
    // The positions in the table are worked out for three columns. In a single column, for
    // example, Down from {0, 1} would land on {1, 0} and not on {1, 1}.
    ASSERT_EQ(view->columns(), 3);
    EXPECT_TRUE(view->gridModel()->card(Position{0, 0})->isFocused);

    const struct {
        Qt::Key key;
        Position expected;
    } moves[] = {
        {Qt::Key_Right, {0, 1}},  // along the pinned row
        {Qt::Key_Right, {1, 0}},  // past its end into the next section
        {Qt::Key_Left, {0, 1}},   // and back
        {Qt::Key_Down, {1, 1}},   // the next section's first row, same column
        {Qt::Key_Up, {0, 1}},
    };
    for (const auto& m : moves) {
        QTest::keyClick(view->gridView(), m.key);
        EXPECT_EQ(view->focused(), m.expected) << m.key;
        // One card loses the ring and one gains it. A higher number would mean that a key press
        // repaints cards whose look has not changed.
        EXPECT_EQ(view->lastRepaintedCards(), 2) << m.key;
        EXPECT_TRUE(view->gridModel()->card(m.expected)->isFocused);
        // The model reports the same state a second way, through its role, and the two must agree.
        EXPECT_TRUE(view->gridModel()->data(view->gridModel()->indexOf(m.expected), HomeGridModel::SelectedRole).toBool());
    }
    // Left on the very first card stays put.
    view->setQuery(QString());
    // The table ends on {0, 1}, so the first press can reach {0, 0} and the later ones run against
    // the start of the grid.
    QTest::keyClick(view->gridView(), Qt::Key_Left);
    QTest::keyClick(view->gridView(), Qt::Key_Left);
    QTest::keyClick(view->gridView(), Qt::Key_Left);
    EXPECT_EQ(view->focused(), (Position{0, 0}));
}

TEST_F(HomeViewTest, ReturnOpensAltReturnOpensANewWindowAndOtherKeysPassOn) {
    setLayout([](SidebarLayout& layout) { layout.togglePin(Tool::yaml); });
    show();
    view->gridView()->setFocus();
    QTRY_VERIFY(view->isGridFocused());
    QSignalSpy newWindow(view.get(), &HomeView::openInNewWindowRequested);

    QTest::keyClick(view->gridView(), Qt::Key_Return, Qt::AltModifier);
    ASSERT_EQ(newWindow.count(), 1);
    // yaml is the single pinned tool, so it is the card at {0, 0} on which the focus starts.
    EXPECT_EQ(newWindow[0][0].value<Tool>(), Tool::yaml);
    EXPECT_TRUE(selected.empty());

    // Space opens the focused card in this window, through the select action, without adding to
    // the signal's count.
    QTest::keyClick(view->gridView(), Qt::Key_Space);
    EXPECT_EQ(selected, (std::vector<std::optional<Tool>>{Tool::yaml}));

    // Escape with nothing searched is the window's.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // handleGridKey is called directly to see its answer: false means the grid has not used the
    // key and leaves it to others.
    EXPECT_FALSE(view->handleGridKey(&escape));
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    EXPECT_FALSE(view->handleGridKey(&tab));
    // The event carries the text "j", so the Ctrl modifier alone has to keep it from starting a
    // search. The empty query below confirms that it does.
    QKeyEvent command(QEvent::KeyPress, Qt::Key_J, Qt::ControlModifier, QStringLiteral("j"));
    EXPECT_FALSE(view->handleGridKey(&command));
    EXPECT_EQ(view->query(), QString());
}

TEST_F(HomeViewTest, TypingInTheGridSearchesAndEscapeClears) {
    show();
    view->gridView()->setFocus();
    QTRY_VERIFY(view->isGridFocused());
    QTest::keyClicks(view->gridView(), QStringLiteral("J"));
    EXPECT_EQ(view->query(), QStringLiteral("J"));
    EXPECT_EQ(view->searchField()->text(), QStringLiteral("J"));
    EXPECT_EQ(view->grid().sections.front().id, "results");
    // The first letter typed in the grid starts the search and moves the focus to the field, so
    // the rest of a word lands there.
    QTRY_VERIFY(view->searchField()->hasFocus());

    // Return in the field opens the first result.
    QTest::keyClick(view->searchField(), Qt::Key_W);
    // With the J from before, the query becomes Jwt, provided that the field took the focus with
    // the cursor behind the J and did not select it. A selected J would be replaced by the w.
    QTest::keyClick(view->searchField(), Qt::Key_T);
    QTest::keyClick(view->searchField(), Qt::Key_Return);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0], Tool::jwt);

    // Down in the field focuses the first card, with its ring.
    view->searchField()->setFocus();
    QTest::keyClick(view->searchField(), Qt::Key_Down);
    QTRY_VERIFY(view->isGridFocused());
    EXPECT_EQ(view->focused(), (Position{0, 0}));
    EXPECT_TRUE(view->gridModel()->card(Position{0, 0})->isFocused);

    // With a query present Escape is the grid's own: it clears the search and leaves the focus on
    // the cards. Without one it is passed on, as the test before shows.
    QTest::keyClick(view->gridView(), Qt::Key_Escape);
    EXPECT_EQ(view->query(), QString());
    EXPECT_TRUE(view->isGridFocused());
}

TEST_F(HomeViewTest, ThePinButtonPinsWithoutOpeningAndTheMenuNamesTheActions) {
    show();
    const Position first{0, 0};
    // Read before the click, because pinning puts a new section in front and {0, 0} then means a
    // different card.
    const Tool tool = *view->grid().tool(first);
    const QRectF card = view->gridView()->cardRect(first);
    const QPoint pin = HomeCardMetrics::pinRect(card).center().toPoint();
    QTest::mouseMove(view->gridView()->viewport(), pin);
    QTest::mouseClick(view->gridView()->viewport(), Qt::LeftButton, Qt::NoModifier, pin);
    EXPECT_TRUE(selected.empty());
    ASSERT_TRUE(sidebarLayoutOf(*model).layout().isPinned(tool));
    EXPECT_EQ(view->grid().sections.front().id, "pinned");
    // The pin is in the settings as soon as the click has been handled, not at some later save.
    EXPECT_TRUE(environment.defaults->string(QString::fromUtf8(SidebarLayout::defaultsKey.data())).has_value());

    // The caller owns the menu that makeCardMenu returns, hence the unique_ptr. Its actions are
    // triggered directly, so the menu need not be opened.
    std::unique_ptr<QMenu> menu(view->makeCardMenu(first));
    QStringList texts;
    for (QAction* action : menu->actions()) texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Open"), QStringLiteral("Open in New Window"), QStringLiteral("-"),
                                  QStringLiteral("Unpin")}));
    menu->actions().back()->trigger();
    EXPECT_FALSE(sidebarLayoutOf(*model).layout().isPinned(tool));
    // The menu is made afresh, since its last entry is worded for the tool's state at the time.
    // The pinned section is gone again, so {0, 0} is back on the first category's first card.
    menu.reset(view->makeCardMenu(first));
    EXPECT_EQ(menu->actions().back()->text(), QStringLiteral("Pin to Top"));

    // A click elsewhere on the card opens it; Alt+click and the middle
    // button open it in a new window.
    QSignalSpy newWindow(view.get(), &HomeView::openInNewWindowRequested);
    QTest::mouseClick(view->gridView()->viewport(), Qt::MiddleButton, Qt::NoModifier, cardCentre(first));
    QTest::mouseClick(view->gridView()->viewport(), Qt::LeftButton, Qt::AltModifier, cardCentre(first));
    EXPECT_EQ(newWindow.count(), 2);
    // Both ways of opening a new window bypass the select action; the plain left click below is
    // the first to add to selected.
    EXPECT_TRUE(selected.empty());
    QTest::mouseClick(view->gridView()->viewport(), Qt::LeftButton, Qt::NoModifier, cardCentre(first));
    EXPECT_EQ(selected, (std::vector<std::optional<Tool>>{view->grid().tool(first)}));
}

TEST_F(HomeViewTest, ALostSectionPullsTheFocusBackIntoTheGrid) {
    setLayout([](SidebarLayout& layout) {
        layout.togglePin(Tool::jwt);
        layout.togglePin(Tool::yaml);
        layout.togglePin(Tool::json);
    });
    show();
    view->gridView()->setFocus();
    QTRY_VERIFY(view->isGridFocused());
    QTest::keyClick(view->gridView(), Qt::Key_Right);
    QTest::keyClick(view->gridView(), Qt::Key_Right);
    // Two steps right reach the third pin. That position stops existing once the section shrinks
    // to one card.
    EXPECT_EQ(view->focused(), (Position{0, 2}));
    setLayout([](SidebarLayout& layout) {
        for (const Tool tool : allTools())
            if (tool != Tool::jwt) layout.setHidden(tool, true);
    });
    // What is left is the pinned section and jwt's own category, each holding jwt; the emptied
    // categories are gone.
    ASSERT_EQ(view->grid().sections.size(), 2u);
    // The pinned section is now {jwt}: the item is pulled back to its last card.
    EXPECT_EQ(view->focused(), (Position{0, 0}));
}

TEST_F(HomeViewTest, TheWindowsFocusRequestPutsTheFocusInTheGrid) {
    WindowRoute route;
    // Set before the view exists: a new view has to honour a request that is already waiting as
    // well as later changes of the token.
    route.setHomeFocusToken(1);
    view = std::make_unique<HomeView>(*model, *badges, SelectToolAction(), &route);
    show();
    QTRY_VERIFY(view->isGridFocused());
    view->searchField()->setFocus();
    QTRY_VERIFY(!view->isGridFocused());
    // The value has to change for a second request, so the token moves on from 1 to 2.
    route.setHomeFocusToken(2);
    QTRY_VERIFY(view->isGridFocused());
    // 0 asks for nothing.
    view->searchField()->setFocus();
    QTRY_VERIFY(!view->isGridFocused());
    route.setHomeFocusToken(0);
    EXPECT_FALSE(view->isGridFocused());
}

// The ring leaves the focused card with the focus, whether the grid stays on
// show (a turn later) or is hidden in the same turn, as a switch to a tool
// hides it (by the time it is shown again).
TEST_F(HomeViewTest, TheRingLeavesTheCardsWithTheFocus) {
    // Declared before release below, and locals go in reverse order. The view is therefore
    // detached before the window deletes its children, also when an ASSERT leaves the test early.
    // Without this the window and the fixture would both delete it.
    QWidget window;
    auto* elsewhere = new QLineEdit(&window);
    auto* column = new QVBoxLayout(&window);
    column->addWidget(elsewhere);
    column->addWidget(view.get());
    // The window deletes its children; the fixture deletes the view.
    const std::unique_ptr<QWidget, void (*)(QWidget*)> release(view.get(), [](QWidget* v) { v->setParent(nullptr); });
    window.resize(1000, 700);
    window.show();
    ASSERT_TRUE(waitUntilShown(&window));
    // A widget gets the keyboard focus only in an active window, and the checks below depend on
    // the focus really moving.
    window.activateWindow();
    for (const bool hiddenAtOnce : {false, true}) {
        SCOPED_TRACE(hiddenAtOnce ? "hidden in the same turn" : "still on show");
        view->gridView()->setFocus();
        QTRY_VERIFY(view->isGridFocused());
        ASSERT_TRUE(view->gridModel()->card(Position{0, 0})->isFocused);
        elsewhere->setFocus();
        if (hiddenAtOnce) {
            // No events run between the focus leaving and the hiding, so anything put off to a
            // later turn finds the view already hidden. The ring must still be gone when the view
            // returns, which is why that check does not wait.
            view->hide();
            QCoreApplication::processEvents();
            view->show();
            EXPECT_FALSE(view->gridModel()->card(Position{0, 0})->isFocused);
        } else {
            QTRY_VERIFY(!view->gridModel()->card(Position{0, 0})->isFocused);
        }
        EXPECT_FALSE(view->isGridFocused());
    }
}

TEST_F(HomeViewTest, TheFocusedCardIsScrolledIntoViewBelowThePinnedHeader) {
    // Low enough that twelve steps down have to scroll, and two columns wide.
    show(QSize(700, 420));
    view->gridView()->setFocus();
    QTRY_VERIFY(view->isGridFocused());
    // Unscrolled, the first header stands in its own place, so no section counts as sticky.
    EXPECT_EQ(view->gridView()->stickySection(), std::nullopt);
    for (int i = 0; i < 12; ++i) QTest::keyClick(view->gridView(), Qt::Key_Down);
    const auto focused = view->focused();
    ASSERT_TRUE(focused.has_value());
    EXPECT_GT(focused->section, 0);
    const QRectF card = view->gridView()->cardRect(*focused);
    const QRect viewport = view->gridView()->viewport()->rect();
    // Card rectangles are in viewport coordinates, so a top smaller than the header's height would
    // mean that the card lies partly under the pinned header.
    EXPECT_GE(card.top(), HomeCardDelegate::headerHeight());
    // QRect::bottom() is one less than top plus height, unlike QRectF's. In a viewport 400 high it
    // gives 399, while a card that ends exactly at the edge gives 400.
    EXPECT_LE(card.bottom(), viewport.bottom() + 1);
    // Scrolled into a section: its header stays at the top.
    QScrollBar* bar = view->gridView()->verticalScrollBar();
    // The rectangle already includes the scrolling, so the bar's value is added to get back to a
    // position in the content. With the bar at 300 and the card's top at -120 the new value is 300
    // - 120 + 5 = 185, five pixels past the top of the section's first card.
    bar->setValue(bar->value() + static_cast<int>(view->gridView()->cardRect(Position{1, 0}).top()) + 5);
    EXPECT_EQ(view->gridView()->stickySection(), 1);
    // Clicking under the pinned header finds no card.
    EXPECT_EQ(view->gridView()->cardAt(QPoint(40, 4)), std::nullopt);
}

TEST_F(HomeViewTest, AssistiveTechnologyReadsEachCardAndRunsItsActions) {
    sessionOf(*model).setClipboardMatches({jwtMatch()});
    show();
    view->gridView()->setFocus();
    QTRY_VERIFY(view->isGridFocused());
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(view->gridView());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->role(), QAccessible::List);
    int cards = 0;
    for (const auto& section : view->grid().sections) cards += static_cast<int>(section.tools.size());
    // The children are the cards of all sections in one flat list; headers are not among them.
    EXPECT_EQ(grid->childCount(), cards);
    QAccessibleInterface* first = grid->child(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(QAccessible::Name), QStringLiteral("JWT Decoder, matches clipboard (strong match: JWT)"));
    EXPECT_EQ(first->text(QAccessible::Description), QStringLiteral("Three dot-separated Base64URL parts. Ctrl+4"));
    // The focused card is the one reported as selected, so a reader can follow the ring.
    EXPECT_TRUE(first->state().selected);
    EXPECT_FALSE(grid->child(1)->state().selected);
    EXPECT_EQ(grid->indexOfChild(grid->child(3)), 3);
    QAccessibleActionInterface* actions = first->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->actionNames(), (QStringList{QAccessibleActionInterface::pressAction(),
                                                   QStringLiteral("Pin to Top"), QStringLiteral("Open in New Window")}));
    actions->doAction(QStringLiteral("Pin to Top"));
    EXPECT_TRUE(sidebarLayoutOf(*model).layout().isPinned(Tool::jwt));
    // The grid was rebuilt: the elements are asked for afresh.
    first = grid->child(0);
    ASSERT_NE(first, nullptr);
    first->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(selected, (std::vector<std::optional<Tool>>{Tool::jwt}));
}

// The grid draws its cards from pictures kept per look; whatever changes a
// card's look draws it afresh. After each change the kept grid must look
// like the grid drawn in place, with no picture, and unchanged cards drawn
// again must need no new picture.
TEST_F(HomeViewTest, CardPicturesFollowEveryChangeOfLook) {
    // These settings and the application's font belong to the whole process. Whatever a case
    // changes in them is put back at the end of its round, or later tests would draw differently.
    vantrell::VantrellDefaults& standard = vantrell::VantrellDefaults::standard();
    const QFont applicationFont = QGuiApplication::font();
    // The grid's viewport once nothing moves any more (a hover's lift);
    // off whole pixels by a hair, too little to change a pixel, every card
    // is drawn in place.
    auto drawn = [](HomeView& shown, qreal offset = 0) {
        QWidget* viewport = shown.gridView()->viewport();
        QImage image(viewport->size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels. Without the fill, two pictures of the same grid
        // could differ wherever nothing is painted.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.translate(offset, offset);
        viewport->render(&painter);
        // The painter has to let go of the image before it is returned.
        painter.end();
        return image;
    };
    // Settled once no animation of the grid runs (a card's lift) and what
    // its last steps posted has been delivered.
    auto settled = [&drawn](HomeView& shown) {
        const auto moving = [&shown] {
            const QList<QAbstractAnimation*> animations = shown.gridView()->findChildren<QAbstractAnimation*>();
            return std::any_of(animations.begin(), animations.end(), [](const QAbstractAnimation* animation) {
                return animation->state() == QAbstractAnimation::Running;
            });
        };
        // EXPECT and not ASSERT, because the lambda returns an image and ASSERT works only where
        // nothing is returned.
        EXPECT_TRUE(QTest::qWaitFor([&moving] { return !moving(); })) << "the grid's animations end";
        deliverPostedEvents();
        return drawn(shown);
    };
    const SidebarLayout layout = sidebarLayoutOf(*model).layout();
    QString otherFamily;
    const QString family = QFontInfo(applicationFont).family();
    // Accepts a family only if a font asked for by that name resolves to the same name. A name
    // that is replaced by another font might draw the same letters, and the case would show no
    // change.
    for (const QString& candidate : QFontDatabase::families())
        if (QFontInfo(QFont(candidate)).family() == candidate && candidate != family) {
            otherFamily = candidate;
            break;
        }
    struct Case {
        const char* name;
        // What changes everywhere (the model, the settings, the font).
        std::function<void()> shared;
        // What changes on a view: its own state, applied alike to the fresh one.
        std::function<void(HomeView&)> local;
    };
    const Case cases[] = {
        {"dark theme", nullptr,
         [](HomeView& shown) {
             shown.setPalette(vantrell::VantrellThemeStore::qtPalette(vantrell::VantrellThemeCache::current(), true));
         }},
        // Any other family on this machine; with only one the case is left out.
        {"another font family",
         otherFamily.isEmpty() ? std::function<void()>() :
                                 [&otherFamily] {
                                     // Starts from the application's font so that only the family
                                     // differs, not the size or weight.
                                     QFont other = QGuiApplication::font();
                                     other.setFamilies({otherFamily});
                                     QGuiApplication::setFont(other);
                                 },
         nullptr},
        {"more contrast",
         [] {
             namespace Accessibility = vantrell::VantrellAccessibility;
             vantrell::VantrellDefaults::standard().setValue(Accessibility::increaseContrastKey, true);
         },
         nullptr},
        {"a wider window", nullptr, [](HomeView& shown) { shown.resize(1180, 640); }},
        {"the focus ring", nullptr,
         [](HomeView& shown) {
             shown.gridView()->setFocus();
             QTRY_VERIFY(shown.isGridFocused());
             QTest::keyClick(shown.gridView(), Qt::Key_Right);
         }},
        {"a hovered card", nullptr,
         [](HomeView& shown) {
             QWidget* viewport = shown.gridView()->viewport();
             const QPoint hoverPoint = shown.gridView()->cardRect(Position{0, 1}).center().toPoint();
             // The event is built and sent by hand, so the hover does not depend on where the real
             // pointer is.
             QMouseEvent move(QEvent::MouseMove, hoverPoint, viewport->mapToGlobal(hoverPoint), Qt::NoButton,
                              Qt::NoButton, Qt::NoModifier);
             QCoreApplication::sendEvent(viewport, &move);
             ASSERT_EQ(shown.gridView()->hovered(), (Position{0, 1}));
             // Waits for the full lift, within rounding, as a picture taken halfway would depend
             // on the timing.
             QTRY_VERIFY(std::abs(shown.gridView()->liftScale(Position{0, 1}) - CardHoverLift::liftedScale) < 1e-6);
         }},
        {"a clipboard match",
         [this] { sessionOf(*model).setClipboardMatches({jwtMatch()}); }, nullptr},
        {"a pinned tool",
         [this] { setLayout([](SidebarLayout& layout) { layout.togglePin(Tool::yaml); }); },
         nullptr},
    };
    for (const Case& change : cases) {
        SCOPED_TRACE(change.name);
        if (!change.shared && !change.local) continue;
        // Each case starts on a new view, which also drops what the case before changed on its own
        // view: palette, size, focus and hover.
        makeView();
        show();
        const QImage before = settled(*view);
        const int pictures = view->gridView()->cardDelegate()->cardPictureBuilds();
        // Shows that pictures are in use at all; otherwise the equal counts below would prove
        // nothing.
        ASSERT_GT(pictures, 0);
        EXPECT_EQ(settled(*view), before);
        EXPECT_EQ(view->gridView()->cardDelegate()->cardPictureBuilds(), pictures) << "unchanged cards are copied";

        if (change.shared) change.shared();
        if (change.local) change.local(*view);
        const QImage kept = settled(*view);
        EXPECT_NE(kept, before) << "the change shows";
        // Only the plates' antialiased edges may differ, by rounding.
        EXPECT_LE(testing::largestChannelDifference(kept, drawn(*view, 1e-4)), 2) << "looks as drawn in place";
        // All four are restored whichever case has run, so the cases stay independent of their
        // order.
        QGuiApplication::setFont(applicationFont);
        standard.remove(vantrell::VantrellAccessibility::increaseContrastKey);
        sessionOf(*model).setClipboardMatches({});
        sidebarLayoutOf(*model).setLayout(layout);
    }
}

// The snapshot host centres a widget at its size hint; a screen fills it.
class HomeSnapshotTest : public HomeViewTest {
protected:
    void snapshot(const QString& name) {
        const QSize size(860, 560);
        // The fixed size equals the size of the picture, so the host's centring leaves no margin
        // around the screen.
        view->setFixedSize(size);
        const QString folder = testing::snapshotFolder();
        testing::renderBothChecked(view.get(), size, name, folder);
    }
};

TEST_F(HomeSnapshotTest, HomeWithClipboardPinnedAndCategoriesAFocusRingAndANewBadge) {
    // The same value goes to the store two lines down, so the first unseen tool here is one that
    // the store reports as new.
    const std::vector<Tool> fresh = NewToolBadges(true, {}).unseen();
    ASSERT_FALSE(fresh.empty());
    badges->setBadges(NewToolBadges(true, {}));
    setLayout([](SidebarLayout& layout) { layout.togglePin(Tool::yaml); });
    sessionOf(*model).setClipboardMatches({jwtMatch()});
    // The first new tool pinned as well, so its badge is on screen.
    const Tool badged = fresh.front();
    SidebarLayout layout = sidebarLayoutOf(*model).layout();
    // togglePin would take the pin away if the badged tool were yaml, which is already pinned,
    // hence the check. The layout is set by hand because the change needs the local badged, which
    // the fixture's helper cannot take.
    if (!layout.isPinned(badged)) layout.togglePin(badged);
    sidebarLayoutOf(*model).setLayout(layout);
    show(QSize(860, 560));
    view->gridView()->setFocus();
    QTRY_VERIFY(view->isGridFocused());
    QTest::keyClick(view->gridView(), Qt::Key_Right);
    QTRY_VERIFY(badges->isNew(badged));
    // The clipboard section holds one card, so a single step right leaves it and lands on the
    // first pinned card. That puts the ring in the picture on a card other than the first.
    ASSERT_TRUE(view->gridModel()->card(Position{1, 0})->isFocused);
    snapshot(QStringLiteral("home-grid"));
    // Checked again after the pictures: rendering both looks must not take the focus or the ring
    // from the grid.
    EXPECT_TRUE(view->isGridFocused());
    EXPECT_TRUE(view->gridModel()->card(Position{1, 0})->isFocused);
}

TEST_F(HomeSnapshotTest, AllHiddenAndNoResults) {
    setLayout([](SidebarLayout& layout) {
        for (const Tool tool : allTools()) layout.setHidden(tool, true);
    });
    show(QSize(860, 560));
    snapshot(QStringLiteral("home-all-hidden"));
    // The query looks like markup, so the picture shows whether the title prints it as typed or
    // formats it.
    view->setQuery(QStringLiteral("<b>nothing like this</b>"));
    snapshot(QStringLiteral("home-no-results"));
}

}  // namespace
}  // namespace tinkerdesk
