// The screen capture hides the application's windows and gives them back
// where they stood, under a window manager that frames them (openbox): the
// frame's place, not the client's inside it, is what comes back, so a window
// does not creep down by its title bar at every capture.

#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <optional>

#include "Tinkerdesk/QR/QRScreenCapture.h"
#include "FramingWindowManager.h"
#include "WindowManagerDouble.h"

namespace tinkerdesk {
namespace {

TEST(ScreenCaptureWindows, HidingAndRestoringKeepsTheFrameWhereItStood) {
    testing::FramingWindowManager manager;
    if (!manager.missing.isEmpty()) GTEST_SKIP() << manager.missing.toStdString();

    QWidget window;
    window.setWindowTitle(QStringLiteral("Capture"));
    // The main window's default size, most of the test screen.
    window.resize(1100, 720);
    // Placed by the window manager, as the main window is at its first start.
    window.show();
    // A window mapped while the window manager was still taking the screen
    // over may stay unmanaged: it is mapped again.
    if (!QTest::qWaitForWindowExposed(&window, 3000)) {
        window.hide();
        window.show();
    }
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 10000));
    // The frame is known once the window manager has reparented the window.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.frameGeometry().size() != window.geometry().size(); }, 10000))
        << "openbox drew no frame";
    // Then moved by the user through the window manager, away from any
    // place it would choose (openbox centres a window mapped without a
    // place, or puts it where it fits): the toolkit never placed it itself.
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "xdotool is missing (Debian package xdotool), so the window cannot be moved from outside";
    const QPoint placed = window.pos();
    QProcess mover;
    mover.start(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), QString::number(window.winId()),
                                            QString::number(placed.x() + 137), QString::number(placed.y() + 91)});
    ASSERT_TRUE(mover.waitForFinished(10000) && mover.exitCode() == 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.pos() != placed; }, 10000)) << "openbox did not move the window";
    const QPoint frame = window.pos();
    const QRect client = window.geometry();

    // Hidden and given back at once, and through the X11 capture that the
    // user leaves with Escape on its frozen screen (by then the toolkit has
    // seen the window unframed), each more than once.
    enum class Way { hideAndRestore, captureLeftWithEscape };
    const Way ways[] = {Way::hideAndRestore, Way::hideAndRestore, Way::hideAndRestore, Way::captureLeftWithEscape,
                        Way::captureLeftWithEscape};
    int round = 0;
    for (const Way way : ways) {
        SCOPED_TRACE(++round);
        if (way == Way::hideAndRestore) {
            const auto hidden = ScreenCaptureWindows::hideAll();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 5000));
            ScreenCaptureWindows::restore(hidden);
        } else {
            X11ScreenCapture capture;
            std::optional<ScreenCaptureOutcome::Kind> outcome;
            capture.capture([&](ScreenCaptureOutcome result) { outcome = result.kind; });
            CaptureOverlay* overlay = nullptr;
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    for (QWidget* widget : QApplication::topLevelWidgets())
                        if (auto* shown = qobject_cast<CaptureOverlay*>(widget); shown && shown->isVisible())
                            overlay = shown;
                    return overlay != nullptr;
                },
                10000));
            EXPECT_FALSE(window.isVisible());
            QTest::keyClick(overlay, Qt::Key_Escape);
            ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 5000));
            EXPECT_EQ(*outcome, ScreenCaptureOutcome::Kind::cancelled);
        }
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 10000));
        // The window manager places the mapped window a moment later. The
        // frame is read from the platform window: the widget's own frame
        // margins are refreshed only when it next moves.
        const auto framePosition = [&] { return window.windowHandle()->framePosition(); };
        (void)QTest::qWaitFor([&] { return framePosition() == frame && window.geometry() == client; }, 3000);
        EXPECT_EQ(framePosition(), frame);
        EXPECT_EQ(window.geometry(), client);
    }
}

}  // namespace
}  // namespace tinkerdesk
