// The compact overlay on a real X server, with a small window manager of the
// test's own on a second connection: the overlay's window carries
// _NET_WM_DESKTOP for every workspace before it maps, asks the window manager
// for every workspace once it is mapped, and does both again at the next
// showing after the window manager dropped the property. Its controls take
// clicks made from outside, as the user's pointer makes them.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Integrations/CompactOverlayView.h"
#include "Tinkerdesk/Integrations/OverlayController.h"
#include "Tinkerdesk/Integrations/OverlayState.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Editor/CodeEditor.h"
#include "Tinkerdesk/Integrations/X11Workspaces.h"
#include "TinkerdeskKit/Transforms/TransformID.h"
#include "WindowManagerDouble.h"

namespace tinkerdesk {
namespace {

using testing::WindowManagerDouble;

std::size_t requestsFor(const WindowManagerDouble& manager, xcb_window_t window) {
    std::size_t count = 0;
    for (const WindowManagerDouble::Request& request : manager.requests)
        if (request.window == window && request.desktop == X11Workspaces::everyWorkspace) ++count;
    return count;
}

TEST(OverlayX11, TheOverlayIsOnEveryWorkspaceEachTimeItShows) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs the xcb platform";
    WindowManagerDouble manager;
    if (!manager.start()) GTEST_SKIP() << "another window manager runs on this server";
    QTimer pumping;
    QObject::connect(&pumping, &QTimer::timeout, [&] { manager.pump(); });
    pumping.start(5);

    OverlayController controller(sharedAppModel());
    controller.show();
    QWidget* window = controller.window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const auto native = xcb_window_t(window->winId());
    EXPECT_EQ(manager.desktop(native), X11Workspaces::everyWorkspace) << "set before the window mapped";
    EXPECT_TRUE(QTest::qWaitFor([&] { return requestsFor(manager, native) == 1; }))
        << "asked of the window manager once mapped";

    controller.toggle();
    ASSERT_FALSE(controller.isVisible());
    manager.dropDesktop(native);
    ASSERT_EQ(manager.desktop(native), std::nullopt);
    controller.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(manager.desktop(native), X11Workspaces::everyWorkspace) << "given again at the next showing";
    EXPECT_TRUE(QTest::qWaitFor([&] { return requestsFor(manager, native) == 2; }));
    controller.toggle();
}

// A click of the first button at the middle of the widget, from outside the
// process: the X server delivers it as the user's pointer would.
bool clickFromOutside(const QWidget* widget) {
    const QPoint at = widget->mapToGlobal(widget->rect().center());
    QProcess process;
    process.start(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                              QString::number(at.x()), QString::number(at.y()),
                                              QStringLiteral("click"), QStringLiteral("1")});
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool hasFocusWithin(const QWidget* window, const QWidget* part) {
    const QWidget* focus = window->focusWidget();
    return focus && (focus == part || part->isAncestorOf(focus));
}

TEST(OverlayX11, ClicksReachThePasteButtonTheCopyButtonAndTheEditor) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs the xcb platform";
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "xdotool is missing (Debian package xdotool), so no click can come from outside";
    OverlayController controller(sharedAppModel());
    controller.state().setInput(QString());
    // A transform whose output is its one-line input.
    controller.state().setChoice(OverlayChoice::ofTransform(TransformID::sortLines));
    controller.show();
    CompactOverlayView* window = controller.window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QAbstractButton* paste = nullptr;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->accessibleName() == OverlayText::pasteName) paste = button;
    ASSERT_NE(paste, nullptr);

    const QString clipboardText = QStringLiteral("aGVsbG8gb3ZlcmxheQ==");
    QGuiApplication::clipboard()->setText(clipboardText);
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), clipboardText);
    ASSERT_TRUE(clickFromOutside(paste));
    EXPECT_TRUE(QTest::qWaitFor([&] { return controller.state().input() == clipboardText; }))
        << "the Paste button took the click";

    // The output of the pasted input, then the copy button's click.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->copyButton()->copyText().isEmpty() && window->copyButton()->isEnabled(); }));
    const QString output = window->copyButton()->copyText();
    QGuiApplication::clipboard()->setText(QStringLiteral("before the copy"));
    ASSERT_TRUE(clickFromOutside(window->copyButton()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->copies() == 1; })) << "the copy button took the click";
    EXPECT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::clipboard()->text() == output; }));

    // A click in the input editor puts the focus there.
    window->picker()->setFocus(Qt::OtherFocusReason);
    ASSERT_FALSE(hasFocusWithin(window, window->inputEditor()));
    ASSERT_TRUE(clickFromOutside(window->inputEditor()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return hasFocusWithin(window, window->inputEditor()); }))
        << "the editor took the click";
    controller.toggle();
}

}  // namespace
}  // namespace tinkerdesk
