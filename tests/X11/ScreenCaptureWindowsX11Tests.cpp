// The screen capture hides the application's windows and gives them back
// where they stood, under a window manager that frames them (openbox): the
// frame's place, not the client's inside it, is what comes back, so a window
// does not creep down by its title bar at every capture.

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

#include <memory>

#include "Tinkerdesk/QR/QRScreenCapture.h"
#include "WindowManagerDouble.h"

namespace tinkerdesk {
namespace {

// Whether a window manager announces itself on the root window
// (_NET_SUPPORTING_WM_CHECK), as openbox does once it manages the screen.
bool windowManagerRuns() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    bool found = false;
    if (!xcb_connection_has_error(c)) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        const xcb_atom_t check = testing::internAtom(c, "_NET_SUPPORTING_WM_CHECK");
        testing::Reply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(c, xcb_get_property(c, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr), &std::free);
        found = reply && xcb_get_property_value_length(reply.get()) == 4;
    }
    xcb_disconnect(c);
    return found;
}

// openbox on the test's display for one test, stopped after it.
struct FramingWindowManager {
    std::unique_ptr<QProcess> process;
    QString missing;

    FramingWindowManager() {
        // One started around the tests serves as well.
        if (windowManagerRuns()) return;
        const QString program = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (program.isEmpty()) {
            missing = QStringLiteral("openbox is not installed (Debian package openbox)");
            return;
        }
        process = std::make_unique<QProcess>();
        process->setProgram(program);
        process->setArguments({QStringLiteral("--sm-disable")});
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->start();
        if (!process->waitForStarted(10000) || !QTest::qWaitFor([] { return windowManagerRuns(); }, 10000))
            missing = QStringLiteral("openbox did not start on this display");
    }
    ~FramingWindowManager() {
        if (!process || process->state() == QProcess::NotRunning) return;
        process->terminate();
        if (!process->waitForFinished(5000)) process->kill();
        process->waitForFinished(5000);
        (void)QTest::qWaitFor([] { return !windowManagerRuns(); }, 5000);
    }
};

TEST(ScreenCaptureWindows, HidingAndRestoringKeepsTheFrameWhereItStood) {
    FramingWindowManager manager;
    if (!manager.missing.isEmpty()) GTEST_SKIP() << manager.missing.toStdString();

    QWidget window;
    window.setWindowTitle(QStringLiteral("Capture"));
    window.resize(320, 200);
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
    const QPoint frame = window.pos();
    const QRect client = window.geometry();

    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        const auto hidden = ScreenCaptureWindows::hideAll();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 5000));
        ScreenCaptureWindows::restore(hidden);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 10000));
        // The window manager places the mapped window a moment later.
        (void)QTest::qWaitFor([&] { return window.pos() == frame && window.geometry() == client; }, 3000);
        EXPECT_EQ(window.pos(), frame);
        EXPECT_EQ(window.geometry(), client);
    }
}

}  // namespace
}  // namespace tinkerdesk
