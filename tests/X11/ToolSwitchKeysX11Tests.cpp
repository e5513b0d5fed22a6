// Switching tools from the keyboard on a real X server, with the keys pressed
// from outside by xdotool: Ctrl+/, a tool's title and Return typed while the
// window is busy open that tool with the focus in its first input, so the
// Ctrl+V that follows pastes there; a click on an empty input's hint focuses
// the input.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QTreeView>

#include <memory>

#include "../EventLoopWaits.h"
#include "../Tinkerdesk/ModelEnvironment.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Chrome/SampleLoading.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Shell/MainWindow.h"
#include "Tinkerdesk/Shell/Sidebar.h"
#include "Tinkerdesk/Shell/ToolDetailView.h"
#include "Tinkerdesk/Foundation/WindowRoute.h"

namespace tinkerdesk {
namespace {

// True only if xdotool ran, ended by itself within ten seconds and returned 0; a program that
// cannot start also gives false. The wait blocks the calling thread without running the
// application's event loop, so the window handles the keys or clicks sent here only once the
// caller waits in QTest::qWaitFor.
bool runXdotool(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// The input pane shown first in reading order: top to bottom, then left to right.
InputPane* firstShownInputPane(QWidget* screen) {
    // Stays null when no pane is visible, which the callers poll for while a screen is still being
    // built.
    InputPane* first = nullptr;
    QPoint firstPlace;
    for (InputPane* pane : screen->findChildren<InputPane*>()) {
        if (!pane->isVisible()) continue;
        // Panes can sit in different parents, so their positions are compared in the screen's own
        // coordinates.
        const QPoint place = pane->mapTo(screen, QPoint());
        // With panes at (300,40), (0,40) and (0,400), the second wins: it shares the smallest y
        // with the first and lies further left.
        if (!first || place.y() < firstPlace.y() || (place.y() == firstPlace.y() && place.x() < firstPlace.x())) {
            first = pane;
            firstPlace = place;
        }
    }
    return first;
}

const char* focusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->metaObject()->className() : "nothing";
}

// Holds a real main window that has the X input focus. Members are destroyed in reverse order, so
// the model and the environment, which the window is given as plain pointers, must stay declared
// before it.
class ToolSwitchKeysX11 : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip leaves SetUp here with no window made; the test body is not run, but TearDown
        // still is.
        if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "not on the xcb platform";
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            GTEST_SKIP() << "xdotool is missing (Debian package xdotool), so no key can be pressed from outside";
        shared = environment.makeOwnedModel();
        MainWindowSetup setup;
        setup.shared = shared.get();
        setup.states = shared.get();
        setup.seedTool = Tool::jsonStringify;
        setup.defaults = environment.defaults.get();
        window = std::make_unique<MainWindow>(setup);
        // The unique_ptr owns the window, so the close() in TearDown must not delete it as well.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->resize(1100, 700);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        id = QString::number(window->winId());
        ASSERT_TRUE(runXdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), id}));
        // The X server may have moved the focus before Qt has handled the event that says so; keys
        // are sent only after Qt too counts the window as active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void TearDown() override {
        if (window) window->close();
        window.reset();
        // Work still in the shared pool is waited out while the model and the environment exist,
        // as they are destroyed only after this.
        LiveComputePool::shared().waitForDone();
    }

    testing::ModelEnvironment environment;
    OwnedAppModel shared;
    std::unique_ptr<MainWindow> window;
    QString id;
};

TEST_F(ToolSwitchKeysX11, KeysTypedWhileTheWindowIsBusyOpenTheToolReadyForAPaste) {
    struct Case {
        // Passed to the shell as $1 and quoted there, so the spaces in "JSON Schema Validator"
        // stay within one argument.
        const char* typed;
        Tool expected;
        bool pane;  // the screen has an input pane, else only fields
    };
    const Case cases[] = {
        {"CSV Split", Tool::csvSplit, true},
        {"JSON Schema Validator", Tool::jsonSchemaValidate, true},
        {"Fake Data", Tool::fakeData, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each round starts from a tool that is none of the expected ones, so the wait on the
        // route cannot pass on the result of the round before.
        window->select(Tool::jsonStringify);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            InputPane* pane = firstShownInputPane(window->detail()->currentScreen());
            return pane && pane->editor();
        }));
        EditorTextView* before = firstShownInputPane(window->detail()->currentScreen())->editor();
        // The typing starts inside a text editor, so the shortcut has to win over an input that
        // takes keys itself.
        before->setFocus();
        // The keys go out while the GUI thread is held, as behind a long
        // recompute, and arrive in one go when it is free again.
        QProcess typing;
        // xdotool's "type" takes every argument after it as text, so the
        // keys are three runs of it.
        typing.start(QStringLiteral("sh"),
                     {QStringLiteral("-c"),
                      QStringLiteral("xdotool key ctrl+slash && xdotool type --delay 5 \"$1\" && xdotool key Return"),
                      QStringLiteral("sh"), QString::fromUtf8(c.typed)});
        ASSERT_TRUE(typing.waitForStarted(5000));
        // Neither the sleep nor waitForFinished runs the GUI event loop, so the keys pile up
        // unhandled. A wait through QTest::qWaitFor here would deliver them one by one and lose
        // the busy window the test is about.
        QThread::msleep(600);
        ASSERT_TRUE(typing.waitForFinished(10000));
        ASSERT_EQ(typing.exitCode(), 0);

        // This wait is the first to run the event loop again, so the whole queue of keys is
        // handled in it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->route().selection() == c.expected; }, 3000));
        ASSERT_EQ(window->route().selection(), c.expected)
            << "search \"" << window->sidebar()->searchText().toStdString() << "\", focus " << focusName()
            << ", input \"" << before->toPlainText().toStdString() << "\"";
        // Fetched only after the switch, since the screen shown before belonged to the other tool.
        QWidget* screen = window->detail()->currentScreen();
        if (!c.pane) {
            // A screen of fields: one of them takes the keys.
            EXPECT_TRUE(QTest::qWaitFor([&] {
                auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                return field && screen->isAncestorOf(field) && !field->isReadOnly();
            }, 3000)) << "the focus is on " << focusName();
            continue;
        }
        InputPane* pane = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            pane = firstShownInputPane(screen);
            return pane && pane->editor() && QApplication::focusWidget() == pane->editor();
        }, 3000)) << "the focus is on " << focusName();
        // The failed expectation above does not end the test; without the focus in the editor a
        // paste proves nothing, so the next case goes on.
        if (!pane || QApplication::focusWidget() != pane->editor()) continue;

        const QString pasted = QStringLiteral("name,count\nfig,3\n");
        QGuiApplication::clipboard()->setText(pasted);
        ASSERT_TRUE(runXdotool({QStringLiteral("key"), QStringLiteral("ctrl+v")}));
        // The comparison is exact, so it also fails if the editor held text before the paste or if
        // some of the typed title ended up in it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return pane->editor()->toPlainText() == pasted; }, 3000))
            << pane->editor()->toPlainText().toStdString();
    }
}

TEST_F(ToolSwitchKeysX11, AClickOnAnEmptyInputsHintFocusesTheInput) {
    InputPane* pane = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        pane = firstShownInputPane(window->detail()->currentScreen());
        return pane && pane->editor() && pane->emptyHint()->isVisible();
    }));
    QWidget* hint = pane->emptyHint();
    QLabel* label = nullptr;
    for (QLabel* candidate : hint->findChildren<QLabel*>())
        if (candidate->text() == QStringLiteral("Paste or drop input")) label = candidate;
    ASSERT_NE(label, nullptr);
    // Two places are clicked, one just inside the hint's corner and one on its label, as a child
    // widget could handle the click differently. Both are in window coordinates, which xdotool
    // expects with --window.
    const QPoint corner = hint->mapTo(window.get(), QPoint(4, 4));
    const QPoint onLabel = label->mapTo(window.get(), label->rect().center());
    for (const QPoint& point : {corner, onLabel}) {
        // The focus is moved away before each click; otherwise the second would pass on the focus
        // the first one had set.
        window->sidebar()->list()->setFocus();
        ASSERT_NE(QApplication::focusWidget(), pane->editor());
        ASSERT_TRUE(runXdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), id,
                                QString::number(point.x()), QString::number(point.y()), QStringLiteral("click"),
                                QStringLiteral("1")}));
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == pane->editor(); }, 3000))
            << "at " << point.x() << "," << point.y() << " the focus is on " << focusName();
    }
}

}  // namespace
}  // namespace tinkerdesk
