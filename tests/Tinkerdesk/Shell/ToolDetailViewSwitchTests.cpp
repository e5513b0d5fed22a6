// What a tool switch leaves behind and puts off: the screen it leaves, and
// what the shown screen builds later, stay right for what the window shows.

#include <gtest/gtest.h>

#include <QEvent>
#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QLineEdit>
#include <QPointer>
#include <QResizeEvent>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "../ModelEnvironment.h"
#include "Tinkerdesk/Base64/Base64State.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Home/HomeGridView.h"
#include "Tinkerdesk/Home/HomeView.h"
#include "Tinkerdesk/Shell/ToolDetailView.h"

namespace tinkerdesk {
namespace {

ToolScreenContext contextOf(AppModel& model) {
    ToolScreenContext context;
    context.states = &model;
    return context;
}

// A detail view over a model of its own, shown in a window of its own.
struct ShownDetailView {
    explicit ShownDetailView(int capacity) : model(environment.makeOwnedModel()), view(contextOf(*model), capacity) {
        view.resize(900, 700);
        view.QWidget::show();
    }
    testing::ModelEnvironment environment;
    const OwnedAppModel model;
    ToolDetailView view;
};

Base64State& base64Of(AppModel& model) { return stateOf<Base64State>(model, Tool::base64); }

// Runs the event loop (a real one, where deferred deletions happen) until
// the widget is painted, or a second has passed; calls atPaint at the paint.
bool runUntilPainted(QWidget* widget, const std::function<void()>& atPaint) {
    struct Watcher final : QObject {
        std::function<void()> then;
        QEventLoop* loop = nullptr;
        bool painted = false;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint && !painted) {
                painted = true;
                then();
                loop->quit();
            }
            return false;
        }
    };
    QEventLoop loop;
    Watcher watcher;
    watcher.then = atPaint;
    watcher.loop = &loop;
    widget->installEventFilter(&watcher);
    QTimer::singleShot(1000, &loop, &QEventLoop::quit);
    loop.exec();
    widget->removeEventFilter(&watcher);
    return watcher.painted;
}

// The screen a switch leaves is out of sight at once but deleted only after
// the frame that shows the next one; the tool's state outlives it, so the
// next visit shows what the last one left. Plain routing and a kept screen
// that falls out of the recency list alike.
TEST(ToolDetailViewSwitch, ALeftScreenIsDeletedAfterTheNextFrameAndItsStateStays) {
    for (const int capacity : {0, 1}) {
        SCOPED_TRACE(capacity);
        ShownDetailView fixture(capacity);
        ToolDetailView& view = fixture.view;
        const OwnedAppModel& model = fixture.model;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.setTool(Tool::base64);
        base64Of(*model).setInput(QStringLiteral("kept across the switch"));
        QPointer<QWidget> left = view.currentScreen();
        ASSERT_TRUE(left);

        view.setTool(Tool::json);
        if (capacity > 0) view.setTool(Tool::url);  // base64 falls out of the list
        QWidget* shown = view.currentScreen();
        ASSERT_NE(shown, left.data());
        EXPECT_FALSE(left->isVisible()) << "gone from sight at once";
        EXPECT_EQ(view.mountedScreens().size(), capacity == 0 ? 1 : 2);

        bool aliveAtPaint = false;
        ASSERT_TRUE(runUntilPainted(shown, [&] { aliveAtPaint = !left.isNull(); }));
        EXPECT_TRUE(aliveAtPaint) << "not deleted before the next screen's frame";
        QTRY_VERIFY(left.isNull());
        EXPECT_EQ(view.currentScreen(), shown);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_TRUE(shown->isEnabled());

        view.setTool(Tool::base64);
        EXPECT_EQ(base64Of(*model).input(), QStringLiteral("kept across the switch"));
        EXPECT_TRUE(view.currentScreen()->isVisible());
    }
}

// Counts the enabled-state changes an object is told of.
struct EnabledChanges final : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::EnabledChange) ++count;
        return false;
    }
};

// The home grid hidden while a tool shows keeps its enabled state: enabling
// it again on the way home walked every card. Back home it takes the focus
// and keys as before; a kept tool screen out of sight is still inert.
TEST(ToolDetailViewSwitch, TheHiddenHomeGridStaysEnabledAndIsReachableBackHome) {
    for (const int capacity : {0, 2}) {
        SCOPED_TRACE(capacity);
        ShownDetailView fixture(capacity);
        ToolDetailView& view = fixture.view;
        view.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
        view.setTool(std::nullopt);
        const QPointer<HomeView> home = qobject_cast<HomeView*>(view.currentScreen());
        ASSERT_TRUE(home);
        EnabledChanges changes;
        home->gridView()->installEventFilter(&changes);

        view.setTool(Tool::json);
        QWidget* json = view.currentScreen();
        EXPECT_FALSE(home->isVisible());
        view.setTool(std::nullopt);
        EXPECT_EQ(changes.count, 0) << "the grid was disabled and enabled again";
        ASSERT_EQ(view.currentScreen(), home.data());
        EXPECT_TRUE(home->isVisible());
        EXPECT_TRUE(home->gridView()->isEnabled());
        home->gridView()->setFocus(Qt::OtherFocusReason);
        EXPECT_TRUE(home->gridView()->hasFocus()) << "the grid takes the focus again";
        const auto first = home->focused();
        QTest::keyClick(home->gridView(), Qt::Key_Right);
        EXPECT_NE(home->focused(), first) << "and the keys";
        if (capacity > 0) {
            EXPECT_FALSE(json->isEnabled()) << "a hidden tool screen is inert";
        }
        home->gridView()->removeEventFilter(&changes);
    }
}

// A burst of switches faster than the deletion: every screen it left goes,
// the last one shown stays and is the only one left.
TEST(ToolDetailViewSwitch, ABurstOfSwitchesLeavesOnlyTheLastScreen) {
    ShownDetailView fixture(0);
    ToolDetailView& view = fixture.view;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    std::vector<QPointer<QWidget>> left;
    for (const Tool tool : {Tool::json, Tool::base64, Tool::url, Tool::hash}) {
        view.setTool(tool);
        left.emplace_back(view.currentScreen());
    }
    const QPointer<QWidget> last = left.back();
    left.pop_back();
    QTRY_VERIFY(std::all_of(left.begin(), left.end(), [](const QPointer<QWidget>& screen) { return screen.isNull(); }));
    ASSERT_TRUE(last);
    EXPECT_EQ(view.currentScreen(), last.data());
    EXPECT_TRUE(last->isVisible());
}

// A widget of the screen that Tab stops at, as shown now.
QWidget* tabStopIn(QWidget* screen) {
    for (QWidget* widget : screen->findChildren<QWidget*>()) {
        if ((widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !widget->focusProxy() && widget->isVisible() &&
            widget->isEnabled())
            return widget;
    }
    return nullptr;
}

// Focus in the screen a switch leaves moves once, straight into the screen
// shown: never by way of a widget outside the screens (here a field above
// them, as the sidebar's is) that would only give it up again. A return
// puts it back on the widget the screen had focused.
TEST(ToolDetailViewSwitch, FocusLeftInAScreenMovesOnceIntoTheShownOne) {
    testing::ModelEnvironment environment;
    const OwnedAppModel model = environment.makeOwnedModel();
    // Before the window: its deletion moves the focus too.
    std::vector<QWidget*> focusedOnes;
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* field = new QLineEdit(&window);
    auto* view = new ToolDetailView(contextOf(*model), 2, &window);
    column->addWidget(field);
    column->addWidget(view, 1);
    window.resize(900, 700);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QObject::connect(qApp, &QApplication::focusChanged, &window,
                     [&focusedOnes](QWidget*, QWidget* now) { focusedOnes.push_back(now); });
    view->setTool(Tool::base64);
    QWidget* base64 = view->currentScreen();
    QWidget* start = tabStopIn(base64);
    ASSERT_NE(start, nullptr);
    start->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), start);

    focusedOnes.clear();
    view->setTool(Tool::json);
    QWidget* json = view->currentScreen();
    ASSERT_EQ(focusedOnes.size(), 1u);
    EXPECT_TRUE(json->isAncestorOf(focusedOnes.front()));
    EXPECT_EQ(QApplication::focusWidget(), focusedOnes.front());

    focusedOnes.clear();
    view->setTool(Tool::base64);
    ASSERT_EQ(view->currentScreen(), base64);
    EXPECT_EQ(focusedOnes, std::vector<QWidget*>{start});
    EXPECT_EQ(QApplication::focusWidget(), start);
    EXPECT_FALSE(field->hasFocus());
}

// Enter and leave events, as each widget is told of them.
struct CrossingsSeen final : QObject {
    std::vector<std::pair<QPointer<QObject>, QEvent::Type>> seen;
    int count(const QObject* widget, QEvent::Type type) const {
        return static_cast<int>(std::count_if(seen.begin(), seen.end(), [&](const auto& crossing) {
            return crossing.first == widget && crossing.second == type;
        }));
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) seen.emplace_back(watched, event->type());
        return false;
    }
};

// A switch under a still pointer hands it from the widget under it in the
// screen left to the one under it in the screen shown: one leave and one
// enter, nothing for the view around both, and hover shows on the new
// widget without a move. Between tools and to and from home, with plain
// routing and kept screens.
TEST(ToolDetailViewSwitch, APointerOverTheViewMovesIntoTheShownScreen) {
    struct Case {
        int capacity;
        std::optional<Tool> from;
        std::optional<Tool> to;
    };
    const QPoint pointerBefore = QCursor::pos();
    for (const Case& c : {Case{0, Tool::base64, Tool::json}, Case{0, std::nullopt, Tool::json},
                          Case{0, Tool::json, std::nullopt}, Case{2, Tool::base64, Tool::url}}) {
        SCOPED_TRACE(::testing::Message() << "capacity " << c.capacity << ", from "
                                          << (c.from ? rawValue(*c.from) : "home") << " to "
                                          << (c.to ? rawValue(*c.to) : "home"));
        ShownDetailView fixture(c.capacity);
        ToolDetailView& view = fixture.view;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.setTool(c.from);
        QCoreApplication::sendPostedEvents();
        const QPoint centre = view.mapToGlobal(view.rect().center());
        QTest::mouseMove(&view, view.rect().center());
        QPointer<QWidget> under = QApplication::widgetAt(centre);
        ASSERT_TRUE(under);
        ASSERT_TRUE(view.currentScreen()->isAncestorOf(under) || under == view.currentScreen());
        ASSERT_TRUE(QTest::qWaitFor([&] { return under->underMouse(); }));

        CrossingsSeen crossings;
        qApp->installEventFilter(&crossings);
        view.setTool(c.to);
        qApp->removeEventFilter(&crossings);

        QWidget* shown = view.currentScreen();
        QWidget* now = QApplication::widgetAt(centre);
        ASSERT_TRUE(now);
        EXPECT_TRUE(shown == now || shown->isAncestorOf(now));
        if (under) {
            EXPECT_EQ(crossings.count(under, QEvent::Leave), 1);
            EXPECT_FALSE(under->underMouse());
        }
        EXPECT_EQ(crossings.count(now, QEvent::Enter), 1);
        EXPECT_EQ(crossings.count(now, QEvent::Leave), 0);
        EXPECT_TRUE(now->underMouse());
        EXPECT_EQ(crossings.count(&view, QEvent::Enter) + crossings.count(&view, QEvent::Leave), 0);
    }
    QCursor::setPos(pointerBefore);
}

// The sizes a widget is given, in order.
struct ResizesSeen final : QObject {
    std::vector<QSize> sizes;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) sizes.push_back(static_cast<QResizeEvent*>(event)->size());
        return false;
    }
};

// A screen a switch builds is laid out once, at the room the view gives it:
// never first at the size a new child starts at and then again at its own.
// Both ways a screen comes into sight: by the stack, or first by the focus
// that the screen left had, and both with plain routing and kept screens.
TEST(ToolDetailViewSwitch, AScreenIsFirstLaidOutAtTheRoomItFills) {
    struct Case {
        int capacity;
        bool focusInLeftScreen;
    };
    for (const Case& c : {Case{0, false}, Case{0, true}, Case{2, false}, Case{2, true}}) {
        SCOPED_TRACE(::testing::Message() << "capacity " << c.capacity << ", focus " << c.focusInLeftScreen);
        testing::ModelEnvironment environment;
        const OwnedAppModel model = environment.makeOwnedModel();
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        auto* view = new ToolDetailView(contextOf(*model), c.capacity, &window);
        column->addWidget(view);
        window.resize(900, 700);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        std::vector<std::unique_ptr<ResizesSeen>> seen;
        QObject::connect(view, &ToolDetailView::screenMounted, &window, [&seen](QWidget* screen) {
            seen.push_back(std::make_unique<ResizesSeen>());
            screen->installEventFilter(seen.back().get());
        });

        view->setTool(Tool::base64);
        QWidget* start = tabStopIn(view->currentScreen());
        ASSERT_NE(start, nullptr);
        if (c.focusInLeftScreen) start->setFocus(Qt::OtherFocusReason);
        view->setTool(Tool::json);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();

        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen.back()->sizes, std::vector<QSize>{QSize(900, 700)});
    }
}

}  // namespace
}  // namespace tinkerdesk
