// The Settings window: its tabs, made on first selection, its width and
// height, on a short screen too, and the one window of the process that
// File ▸ Settings… opens.

#include "Tinkerdesk/Settings/SettingsView.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Settings/AdvancedSettingsView.h"
#include "Tinkerdesk/Settings/GeneralSettingsView.h"
#include "Tinkerdesk/Shell/AppMenus.h"
#include "Tinkerdesk/Shell/MainWindow.h"
#include "VantrellUI/VantrellSymbols.h"

namespace tinkerdesk {
namespace {

// A page of a given minimum height that counts how often it was made.
SettingsTab countedTab(const QString& title, int height, int& made) {
    return {title, QStringLiteral("gearshape"), [height, &made] {
                auto* page = new QWidget;
                page->setMinimumHeight(height);
                ++made;
                return page;
            }};
}

TEST(SettingsWindow, TheApplicationsTabsComeInOrderWithKnownSymbols) {
    const std::vector<SettingsTab> tabs = SettingsView::standardTabs();
    const QStringList titles = {QStringLiteral("General"), QStringLiteral("Editor"), QStringLiteral("Shortcuts"),
                                QStringLiteral("History"), QStringLiteral("Integrations"), QStringLiteral("Advanced")};
    const QStringList symbols = {QStringLiteral("gearshape"), QStringLiteral("textformat.size"),
                                 QStringLiteral("keyboard"), QStringLiteral("clock.arrow.circlepath"),
                                 QStringLiteral("puzzlepiece.extension"), QStringLiteral("gearshape.2")};
    ASSERT_EQ(tabs.size(), static_cast<std::size_t>(titles.size()));
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        EXPECT_EQ(tabs[i].title, titles[static_cast<qsizetype>(i)]);
        EXPECT_EQ(tabs[i].symbol, symbols[static_cast<qsizetype>(i)]);
        EXPECT_TRUE(vantrell::VantrellSymbols::has(tabs[i].symbol)) << tabs[i].symbol.toStdString();
    }
    // The tabs that are part of the application show; the others are left out.
    SettingsView window(tabs);
    QStringList shown;
    for (int i = 0; i < window.tabs()->count(); ++i) shown.push_back(window.tabs()->tabText(i));
    QStringList expected;
    for (const SettingsTab& tab : tabs)
        if (tab.make) expected.push_back(tab.title);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(shown.front(), QStringLiteral("General"));
    EXPECT_EQ(shown.back(), QStringLiteral("Advanced"));
    EXPECT_NE(qobject_cast<GeneralSettingsView*>(window.content(0)), nullptr);
    EXPECT_NE(qobject_cast<AdvancedSettingsView*>(window.content(window.tabs()->count() - 1)), nullptr);
}

TEST(SettingsWindow, ATabIsMadeWhenFirstSelectedAndTheHeightFollowsIt) {
    int tall = 0;
    int short_ = 0;
    SettingsView window({countedTab(QStringLiteral("Tall"), 480, tall), countedTab(QStringLiteral("Short"), 300, short_),
                         SettingsTab{QStringLiteral("Missing"), QStringLiteral("gearshape"), {}}});
    ASSERT_EQ(window.tabs()->count(), 2);
    EXPECT_EQ(tall, 1);
    EXPECT_EQ(short_, 0);
    EXPECT_EQ(window.madeContent(1), nullptr);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.width(), SettingsView::windowWidth);
    const int tallHeight = window.height();
    EXPECT_GE(tallHeight, 480);

    window.tabs()->setCurrentIndex(1);
    QTRY_VERIFY(window.height() < tallHeight);
    EXPECT_EQ(short_, 1);
    EXPECT_GE(window.height(), 300);
    EXPECT_EQ(window.width(), SettingsView::windowWidth);

    window.tabs()->setCurrentIndex(0);
    window.tabs()->setCurrentIndex(1);
    EXPECT_EQ(tall, 1);
    EXPECT_EQ(short_, 1);
    QTRY_COMPARE(window.height(), window.minimumSizeHint().height());
}

// A tab's minimum height is a floor: rows that need more get it, never
// squeezed into the minimum.
TEST(SettingsWindow, ATabTallerThanItsMinimumIsShownWhole) {
    SettingsView window({SettingsTab{QStringLiteral("Rows"), QStringLiteral("gearshape"), [] {
        auto* page = new QWidget;
        page->setMinimumHeight(100);
        auto* rows = new QVBoxLayout(page);
        for (int i = 0; i < 4; ++i) {
            auto* row = new QWidget(page);
            row->setFixedHeight(120);
            rows->addWidget(row);
        }
        return page;
    }}});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QWidget* content = window.content(0);
    ASSERT_NE(content, nullptr);
    EXPECT_GE(content->height(), 4 * 120);
    for (QWidget* row : content->findChildren<QWidget*>()) EXPECT_EQ(row->height(), 120);
}

// A tab whose content grows while it is shown (the Shortcuts tab's conflict
// warning) makes the window taller, and shrinks it again, rather than
// scrolling.
TEST(SettingsWindow, AShownTabThatGrowsGrowsTheWindow) {
    QWidget* warning = nullptr;
    SettingsView window({SettingsTab{QStringLiteral("Rows"), QStringLiteral("gearshape"), [&warning] {
        auto* page = new QWidget;
        auto* rows = new QVBoxLayout(page);
        auto* row = new QWidget(page);
        row->setFixedHeight(120);
        rows->addWidget(row);
        warning = new QWidget(page);
        warning->setFixedHeight(90);
        warning->hide();
        rows->addWidget(warning);
        return page;
    }}});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_NE(warning, nullptr);
    const int before = window.height();
    auto* page = qobject_cast<QScrollArea*>(window.tabs()->widget(0));
    ASSERT_NE(page, nullptr);

    warning->show();
    QTRY_VERIFY(window.height() >= before + 90);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->verticalScrollBar()->maximum(), 0);
    EXPECT_GE(warning->mapTo(&window, QPoint(0, warning->height())).y(), 0);
    EXPECT_LE(warning->mapTo(&window, QPoint(0, warning->height())).y(), window.height());

    warning->hide();
    QTRY_COMPARE(window.height(), before);
}

// The tab keys turn the tabs wherever the focus is, a combo box included,
// forwards and back, round the ends.
TEST(SettingsWindow, TabKeysTurnTheTabsFromAComboBox) {
    const auto comboTab = [](const QString& title) {
        return SettingsTab{title, QStringLiteral("gearshape"), [] {
                               auto* page = new QWidget;
                               auto* rows = new QVBoxLayout(page);
                               auto* combo = new QComboBox(page);
                               combo->addItems({QStringLiteral("One"), QStringLiteral("Two")});
                               rows->addWidget(combo);
                               return page;
                           }};
    };
    struct Case {
        const char* name;
        int from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int to;
    };
    const Case cases[] = {
        {"Ctrl+Tab", 0, Qt::Key_Tab, Qt::ControlModifier, 1},
        {"Ctrl+Tab at the end", 2, Qt::Key_Tab, Qt::ControlModifier, 0},
        {"Ctrl+Shift+Tab", 1, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 0},
        {"Ctrl+Shift+Tab at the start", 0, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 2},
        {"Ctrl+Page Down", 1, Qt::Key_PageDown, Qt::ControlModifier, 2},
        {"Ctrl+Page Up", 1, Qt::Key_PageUp, Qt::ControlModifier, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsView window({comboTab(QStringLiteral("A")), comboTab(QStringLiteral("B")), comboTab(QStringLiteral("C"))});
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        window.tabs()->setCurrentIndex(c.from);
        auto* combo = window.content(c.from)->findChild<QComboBox*>();
        ASSERT_NE(combo, nullptr);
        combo->setFocus();
        QTRY_VERIFY(combo->hasFocus());
        QTest::keyClick(combo, c.key, c.modifiers);
        EXPECT_EQ(window.tabs()->currentIndex(), c.to);
        // The combo box kept its choice: the keys were not typed into it.
        EXPECT_EQ(combo->currentIndex(), 0);
    }
}

TEST(SettingsWindow, EscapeClosesIt) {
    int made = 0;
    SettingsView window({countedTab(QStringLiteral("One"), 200, made)});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

TEST(SettingsWindow, ItsHeightKeepsWithinTheScreen) {
    struct Case {
        int wanted;
        std::optional<int> available;
        int height;
    };
    const Case cases[] = {
        {796, std::nullopt, 796},  // no bound
        {796, 1080, 796},          // room to spare
        {796, 836, 796},           // just fits with the frame
        {796, 835, 795},           // one pixel short
        {796, 768, 728},           // a 1366 × 768 laptop
        {796, 600, 560},           //
        {300, 600, 300},           // a short tab on a short screen
        {796, 100, SettingsView::shortestHeight},
        {200, 100, 200},  // the floor never makes a window taller
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.wanted << " in " << c.available.value_or(-1));
        EXPECT_EQ(settingsWindowHeight(c.wanted, c.available), c.height);
    }
}

// A tab of `rows` rows of 80 px, each a check box.
SettingsTab rowsTab(const QString& title, int rows) {
    return {title, QStringLiteral("gearshape"), [rows] {
                auto* page = new QWidget;
                auto* layout = new QVBoxLayout(page);
                for (int i = 0; i < rows; ++i) {
                    auto* row = new QCheckBox(QStringLiteral("Row %1").arg(i), page);
                    row->setObjectName(QStringLiteral("row%1").arg(i));
                    row->setFixedHeight(80);
                    layout->addWidget(row);
                }
                return page;
            }};
}

QScrollArea* pageArea(SettingsView& window, int index) {
    return qobject_cast<QScrollArea*>(window.tabs()->widget(index));
}

// Whether the widget shows whole inside its page's visible part.
bool showsWhole(QScrollArea* area, QWidget* widget) {
    const QRect shown(widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size());
    return area->viewport()->rect().contains(shown);
}

// On a screen too short for the selected tab the window is cut to the
// screen and the tab scrolls to its last row; with room to spare the
// window is as tall as without a bound and nothing scrolls.
TEST(SettingsWindow, OnAShortScreenTheTabScrolls) {
    struct Case {
        const char* name;
        std::optional<int> available;
        int tab;
        bool scrolls;
    };
    const Case cases[] = {
        {"tall tab, no bound", std::nullopt, 0, false},
        {"tall tab, tall screen", 1200, 0, false},
        {"tall tab, 768 px", 768, 0, true},
        {"tall tab, 600 px", 600, 0, true},
        {"short tab, 600 px", 600, 1, false},
        {"short tab, 768 px", 768, 1, false},
    };
    int unboundHeights[2] = {0, 0};
    {
        SettingsView unbound({rowsTab(QStringLiteral("Tall"), 10), rowsTab(QStringLiteral("Short"), 3)});
        unbound.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&unbound));
        unboundHeights[0] = unbound.height();
        unbound.tabs()->setCurrentIndex(1);
        unboundHeights[1] = unbound.height();
    }
    ASSERT_GT(unboundHeights[0], 10 * 80);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsView window({rowsTab(QStringLiteral("Tall"), 10), rowsTab(QStringLiteral("Short"), 3)});
        window.setAvailableHeight(c.available);
        window.tabs()->setCurrentIndex(c.tab);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_EQ(window.width(), SettingsView::windowWidth);
        QScrollArea* area = pageArea(window, c.tab);
        ASSERT_NE(area, nullptr);
        QWidget* content = window.content(c.tab);
        ASSERT_NE(content, nullptr);
        const int rows = c.tab == 0 ? 10 : 3;
        auto* last = content->findChild<QCheckBox*>(QStringLiteral("row%1").arg(rows - 1));
        ASSERT_NE(last, nullptr);
        QTRY_COMPARE(area->verticalScrollBar()->isVisible(), c.scrolls);
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
        if (!c.scrolls) {
            EXPECT_EQ(window.height(), unboundHeights[c.tab]);
            EXPECT_TRUE(showsWhole(area, last));
            continue;
        }
        EXPECT_EQ(window.height(), *c.available - SettingsView::frameAllowance);
        EXPECT_FALSE(showsWhole(area, last));
        // Every row keeps its height, and the last scrolls into view.
        for (QCheckBox* row : content->findChildren<QCheckBox*>()) EXPECT_EQ(row->height(), 80);
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        EXPECT_TRUE(showsWhole(area, last));
    }
}

// Moving the focus to a row below the fold brings it into view.
TEST(SettingsWindow, TheFocusScrollsTheTabOnAShortScreen) {
    SettingsView window({rowsTab(QStringLiteral("Tall"), 10)});
    window.setAvailableHeight(600);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QScrollArea* area = pageArea(window, 0);
    ASSERT_NE(area, nullptr);
    auto* first = window.content(0)->findChild<QCheckBox*>(QStringLiteral("row0"));
    auto* last = window.content(0)->findChild<QCheckBox*>(QStringLiteral("row9"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    first->setFocus();
    QTRY_VERIFY(first->hasFocus());
    for (int i = 0; i < 9; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(last->hasFocus());
    EXPECT_TRUE(showsWhole(area, last));
    // Back to the top, the first row shows again.
    for (int i = 0; i < 9; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(first->hasFocus());
    EXPECT_TRUE(showsWhole(area, first));
}

// The process's window keeps within the screen it is on; one made on its
// own has no bound until given one, and a bound given later applies at once.
TEST(SettingsWindow, TheProcessWindowTakesItsScreensHeight) {
    SettingsView& shared = SettingsView::shared();
    ASSERT_NE(shared.screen(), nullptr);
    EXPECT_EQ(shared.availableHeight(), shared.screen()->availableGeometry().height());
    EXPECT_LE(shared.height(), shared.screen()->availableGeometry().height() - SettingsView::frameAllowance);

    SettingsView window({rowsTab(QStringLiteral("Tall"), 10)});
    EXPECT_EQ(window.availableHeight(), std::nullopt);
    const int whole = window.height();
    window.setAvailableHeight(500);
    EXPECT_EQ(window.height(), 460);
    window.setAvailableHeight(std::nullopt);
    EXPECT_EQ(window.height(), whole);
}

TEST(SettingsWindow, TheFileMenuItemOpensTheOneWindow) {
    OwnedAppModel model = makeAppModel(AppModelEnvironment{});
    MainWindowSetup setup;
    setup.shared = model.get();
    MainWindow window(setup);
    AppMenus::install(window, *model, AppMenuActions{});
    QAction* item = nullptr;
    for (QAction* menu : window.menuBar()->actions())
        if (menu->menu() && menu->text() == QStringLiteral("&File"))
            for (QAction* action : menu->menu()->actions())
                if (action->text() == QStringLiteral("Settings…")) item = action;
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Comma));

    item->trigger();
    ASSERT_TRUE(SettingsView::hasShared());
    SettingsView* first = &SettingsView::shared();
    EXPECT_TRUE(first->isVisible());
    first->tabs()->setCurrentIndex(1);
    first->close();
    item->trigger();
    EXPECT_EQ(&SettingsView::shared(), first);
    EXPECT_TRUE(first->isVisible());
    // Opened again on the tab it showed.
    EXPECT_EQ(first->tabs()->currentIndex(), 1);
    first->close();
}

}  // namespace
}  // namespace tinkerdesk
