// The command bar offscreen: its keys, clicks, the count, the focus it gives
// back, the main window's Ctrl+K request, and its pictures in both themes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

#include "../ModelTestSupport.h"
#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/RecipeBook.h"
#include "Tinkerdesk/Core/ShellSession.h"
#include "Tinkerdesk/Core/SidebarLayoutStore.h"
#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/CommandBar/CommandBarOverlay.h"
#include "Tinkerdesk/CommandBar/CommandBarText.h"
#include "Tinkerdesk/Shell/MainWindow.h"

namespace tinkerdesk {
namespace {

const SidebarClock::time_point now{std::chrono::seconds(1'767'225'600)};
const QString jwt = QStringLiteral(
    "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9.eyJzdWIiOiIxMjM0NTY3ODkwIn0.dozjgNryP4J3jVmNHl0w5N_XgL0n3I9PlFUP0THsR8U");

// A window with a text field that has the focus, and a bar over it whose
// effects are recorded.
struct Fixture {
    testing::ModelEnvironment environment;
    OwnedAppModel model = environment.makeOwnedModel();
    std::unique_ptr<QWidget> host = std::make_unique<QWidget>();
    QLineEdit* before = new QLineEdit(host.get());
    CommandBarServices services;
    std::vector<std::string> calls;
    QPointer<CommandBarOverlay> bar;

    explicit Fixture(bool withField = true) {
        if (!withField) {
            delete before;
            before = nullptr;
        }
        host->resize(900, 600);
        if (before) (new QVBoxLayout(host.get()))->addWidget(before);
        host->show();
        host->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(host.get()));
        if (before) before->setFocus();
        services.checkClipboard = [this](bool) { calls.push_back("check"); };
        bar = new CommandBarOverlay(host.get(), context());
    }

    CommandBarOverlay::Context context() {
        CommandBarOverlay::Context c;
        c.layout = &sidebarLayoutOf(*model);
        c.recipes = &recipeBookOf(*model);
        c.services = &services;
        c.window.selectTool = [this](Tool tool) { calls.push_back("select " + std::string(rawValue(tool))); };
        c.window.openInNewWindow = [this](Tool tool) { calls.push_back("window " + std::string(rawValue(tool))); };
        c.window.openWithInput = [this](Tool tool, const QString&) {
            calls.push_back("open " + std::string(rawValue(tool)));
        };
        c.now = [] { return now; };
        c.homeFolder = "/home/ann";
        return c;
    }

    void type(const QString& text) { QTest::keyClicks(bar->field(), text); }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(bar->field(), key, modifiers);
    }
    QRect rowRect(int row) const { return bar->list()->visualRect(bar->list()->model()->index(row, 0)); }
};

TEST(CommandBarOverlay, OpensOverItsWindowWithTheFocusInTheField) {
    Fixture f;
    EXPECT_EQ(f.bar->parentWidget(), f.host.get());
    EXPECT_FALSE(f.bar->isWindow());
    EXPECT_EQ(f.bar->geometry(), f.host->rect());
    EXPECT_EQ(QApplication::focusWidget(), f.bar->field());
    EXPECT_EQ(f.bar->panel()->width(), CommandBarOverlay::panelWidth);
    EXPECT_EQ(f.bar->panel()->y(), CommandBarOverlay::panelTop);
    EXPECT_EQ(f.bar->field()->placeholderText(), QStringLiteral("Search Tools, Actions and Recipes"));
    // Eight tools, then the actions whose services exist.
    EXPECT_EQ(f.bar->results().size(), 8u + 5u);
    EXPECT_EQ(f.bar->countLabel()->text(), QStringLiteral("13 results"));
    f.host->resize(1000, 700);
    EXPECT_EQ(f.bar->geometry(), f.host->rect());
    EXPECT_EQ(f.bar->panel()->x(), (1000 - CommandBarOverlay::panelWidth) / 2);
}

TEST(CommandBarOverlay, ArrowsStayWithinTheListAndTypingGoesBackToTheFirstRow) {
    Fixture f;
    const int last = static_cast<int>(f.bar->results().size()) - 1;
    f.key(Qt::Key_Up);
    EXPECT_EQ(f.bar->highlighted(), 0);
    for (int i = 0; i < last + 3; ++i) f.key(Qt::Key_Down);
    EXPECT_EQ(f.bar->highlighted(), last);
    f.key(Qt::Key_Up);
    EXPECT_EQ(f.bar->highlighted(), last - 1);
    f.type(QStringLiteral("j"));
    EXPECT_EQ(f.bar->highlighted(), 0);
    EXPECT_FALSE(f.bar->isDismissed());
}

TEST(CommandBarOverlay, NoMatchesLeavesTheBarOpenOnReturn) {
    Fixture f;
    f.type(QStringLiteral("qqqzzzxxxjjj"));
    ASSERT_TRUE(f.bar->results().empty());
    EXPECT_EQ(f.bar->countLabel()->text(), QStringLiteral("0 results"));
    EXPECT_TRUE(f.bar->emptyLabel()->isVisibleTo(f.bar));
    EXPECT_FALSE(f.bar->list()->isVisibleTo(f.bar));
    f.key(Qt::Key_Down);
    EXPECT_EQ(f.bar->highlighted(), 0);
    f.key(Qt::Key_Return);
    EXPECT_FALSE(f.bar->isDismissed());
    EXPECT_TRUE(f.calls.empty());
}

TEST(CommandBarOverlay, ReturnClosesTheBarThenRunsTheRowAndTheFocusGoesBack) {
    const struct {
        Qt::KeyboardModifiers modifiers;
        std::string call;
    } rows[] = {
        {Qt::NoModifier, "select json"},
        {Qt::ControlModifier, "select json"},
        {Qt::AltModifier, "window json"},
    };
    for (const auto& row : rows) {
        Fixture f;
        f.type(QStringLiteral("json formatter"));
        ASSERT_FALSE(f.bar->results().empty());
        ASSERT_EQ(f.bar->results().front().id, "t.json");
        // The bar is gone by the time the row's effect runs.
        bool closedFirst = false;
        QObject::connect(f.bar, &CommandBarOverlay::closed, [&] { closedFirst = f.calls.empty(); });
        f.key(Qt::Key_Return, row.modifiers);
        EXPECT_EQ(f.calls, (std::vector<std::string>{row.call}));
        EXPECT_TRUE(closedFirst);
        EXPECT_EQ(QApplication::focusWidget(), f.before);
        QTRY_VERIFY(f.bar.isNull());
    }
}

TEST(CommandBarOverlay, EscapeAndTheBackdropCloseWithoutRunning) {
    for (bool escape : {true, false}) {
        Fixture f;
        if (escape) f.key(Qt::Key_Escape);
        else QTest::mouseClick(f.bar, Qt::LeftButton, {}, QPoint(10, f.host->height() - 10));
        EXPECT_TRUE(f.bar->isDismissed());
        EXPECT_TRUE(f.calls.empty());
        EXPECT_EQ(QApplication::focusWidget(), f.before);
        QTRY_VERIFY(f.bar.isNull());
    }
}

TEST(CommandBarOverlay, AClickRunsTheRowAndAMiddleOrAltClickOpensANewWindow) {
    const struct {
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        std::string call;
    } rows[] = {
        {Qt::LeftButton, Qt::NoModifier, "select "},
        {Qt::LeftButton, Qt::AltModifier, "window "},
        {Qt::MiddleButton, Qt::NoModifier, "window "},
    };
    for (const auto& row : rows) {
        Fixture f;
        const auto* second = std::get_if<Tool>(&f.bar->results()[1].kind);
        ASSERT_NE(second, nullptr);
        const std::string call = row.call + std::string(rawValue(*second));
        QTest::mouseClick(f.bar->list()->viewport(), row.button, row.modifiers, f.rowRect(1).center());
        EXPECT_EQ(f.calls, (std::vector<std::string>{call}));
        EXPECT_TRUE(f.bar->isDismissed());
    }
}

TEST(CommandBarOverlay, TheDataMatchRowOpensItsTool) {
    Fixture f;
    f.bar->field()->setText(jwt);
    ASSERT_EQ(f.bar->results().front().id, "d.jwt");
    f.key(Qt::Key_Return);
    EXPECT_EQ(f.calls, (std::vector<std::string>{"open jwt", "select jwt"}));
}

// Each change of results, typed a key at a time with the window's layout
// run in between, gives a list as tall as its rows (up to the cap), starting
// right under the search row and scrolled to its top, in a panel that fits it.
TEST(CommandBarOverlay, TheListFitsItsRowsAfterEveryChange) {
    Fixture f;
    ASSERT_TRUE(waitUntilShown(f.host.get()));
    QListView* list = f.bar->list();
    const auto settle = [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    };
    settle();
    const int top = list->mapTo(f.bar->panel(), QPoint(0, 0)).y();
    const int rowStep = list->sizeHintForRow(0);
    ASSERT_GT(rowStep, 0);
    const QStringList steps{QStringLiteral("uuid"), QString(), QStringLiteral("u"), QStringLiteral("uu"),
                            QStringLiteral("uui"), QString(), QStringLiteral("uuid")};
    for (const QString& text : steps) {
        SCOPED_TRACE(text.toStdString());
        if (!text.isEmpty() && text.size() > 1 && f.bar->field()->text() == text.left(text.size() - 1))
            f.type(text.right(1));
        else
            f.bar->field()->setText(text);
        settle();
        const int count = static_cast<int>(f.bar->results().size());
        ASSERT_GT(count, 0);
        const int rowsHeight = std::min(CommandBarOverlay::listMaximumHeight - 16, count * rowStep);
        EXPECT_EQ(list->height(), rowsHeight);
        EXPECT_EQ(list->mapTo(f.bar->panel(), QPoint(0, 0)).y(), top);
        EXPECT_EQ(list->verticalScrollBar()->value(), 0);
        EXPECT_EQ(f.rowRect(0).top(), 0);
        EXPECT_EQ(f.bar->panel()->height(), f.bar->panel()->sizeHint().height());
    }
}

TEST(CommandBarText, CountsAndFooter) {
    const struct {
        qsizetype count;
        const char* text;
    } rows[] = {{0, "0 results"}, {1, "1 result"}, {2, "2 results"}, {30, "30 results"}};
    for (const auto& row : rows) EXPECT_EQ(CommandBarText::countText(row.count), QString::fromUtf8(row.text));
    QStringList footer;
    for (const auto& hint : CommandBarText::footerHints()) footer << hint.keys + QLatin1Char(' ') + hint.label;
    EXPECT_EQ(footer, (QStringList{QStringLiteral("\u2191\u2193 move"), QStringLiteral("Return run"),
                                   QStringLiteral("Alt+Return new window"), QStringLiteral("Esc close")}));
}

TEST(CommandBarOverlay, TheMainWindowShowsANewBarForEachRequest) {
    testing::ModelEnvironment environment;
    OwnedAppModel shared = environment.makeOwnedModel();
    MainWindowSetup setup;
    setup.shared = shared.get();
    setup.defaults = environment.defaults.get();
    auto window = std::make_unique<MainWindow>(setup);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_EQ(window->commandBar(), nullptr);
    sessionOf(*shared).setCommandBarVisible(true);
    QPointer<CommandBarOverlay> first = window->commandBar();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(window->showsCommandBar());
    // A second request while it is up keeps that bar.
    first->field()->setText(QStringLiteral("json"));
    sessionOf(*shared).setCommandBarVisible(true);
    EXPECT_EQ(window->commandBar(), first.data());
    EXPECT_EQ(first->field()->text(), QStringLiteral("json"));
    QTest::keyClick(first->field(), Qt::Key_Escape);
    EXPECT_FALSE(window->showsCommandBar());
    QTRY_VERIFY(first.isNull());
    sessionOf(*shared).setCommandBarVisible(true);
    ASSERT_NE(window->commandBar(), nullptr);
    EXPECT_TRUE(window->commandBar()->field()->text().isEmpty());
}

// The search symbol is drawn in the theme's colour: in light and in dark.
TEST(CommandBarOverlay, SnapshotsInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    const QSize size(900, 620);
    for (bool typed : {false, true}) {
        Fixture f(false);
        f.host->setFixedSize(size);
        if (typed) f.bar->field()->setText(QStringLiteral("decode ") + jwt);
        ASSERT_TRUE(waitUntilShown(f.host.get()));
        tinkerdesk::testing::renderBothChecked(
            f.host.get(), size, typed ? QStringLiteral("command-bar-data-match") : QStringLiteral("command-bar-empty"),
            folder);
    }
}

}  // namespace
}  // namespace tinkerdesk
