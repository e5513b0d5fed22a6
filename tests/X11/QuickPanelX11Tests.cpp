// The quick panel on a real X server: every showing puts the window at the
// centre, a third down, of the screen the pointer is on, as the X server
// sees it, whether the card shrinks or grows from one showing to the next
// (a small clipboard and one of a megabyte in turn), with no window manager
// and with one that answers each mapping with the screen's corner.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "../EventLoopWaits.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/QuickPanel/QuickPanelController.h"
#include "Tinkerdesk/QuickPanel/QuickPanelWindow.h"
#include "WindowManagerDouble.h"

namespace tinkerdesk {
namespace {

using testing::Reply;
using testing::WindowManagerDouble;

xcb_connection_t* connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The window's rectangle in root coordinates, as the server has it.
QRect serverGeometry(xcb_connection_t* c, xcb_window_t window) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr),
                                             &std::free);
    Reply<xcb_translate_coordinates_reply_t> origin(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr), &std::free);
    if (!geometry || !origin) return {};
    return {origin->dst_x, origin->dst_y, geometry->width, geometry->height};
}

// Lines of text, `bytes` long in all.
QString linesOfLength(qsizetype bytes) {
    QString text;
    text.reserve(bytes);
    for (int i = 0; text.size() < bytes; ++i) text += QStringLiteral("line %1\n").arg(i);
    text.truncate(bytes);
    return text;
}

TEST(QuickPanelX11, EveryShowingIsCentredAThirdDownWhateverItsSizeAndTheWindowManagerSay) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs the xcb platform";
    xcb_connection_t* x = connection();
    ASSERT_NE(x, nullptr);
    QuickPanelController& controller = QuickPanelController::shared();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QCursor::setPos(available.center());
    const QString clipboards[] = {QStringLiteral("{\"id\":7,\"on\":true}"), linesOfLength(1'000'000)};

    struct Case {
        const char* what;
        bool windowManager;
    };
    for (const Case c : {Case{"no window manager", false}, Case{"a window manager that maps in the corner", true}}) {
        SCOPED_TRACE(c.what);
        std::optional<WindowManagerDouble> manager;
        QTimer pumping;
        if (c.windowManager) {
            manager.emplace();
            if (!manager->start()) GTEST_SKIP() << "another window manager runs on this server";
            manager->cornerOnMap = true;
            QObject::connect(&pumping, &QTimer::timeout, [&] { manager->pump(); });
            pumping.start(5);
        }
        for (int showing = 0; showing < 10; ++showing) {
            SCOPED_TRACE(showing % 2 ? "a clipboard of a megabyte" : "a small clipboard");
            SCOPED_TRACE(showing);
            QGuiApplication::clipboard()->setText(clipboards[showing % 2]);
            QSignalSpy presented(&controller, &QuickPanelController::presented);
            controller.show();
            ASSERT_TRUE(presented.wait(30'000));
            QuickPanelWindow* panel = controller.panel();
            ASSERT_TRUE(waitUntilShown(panel));
            const auto placed = [&] { return QRect(QuickPanelPlacement::topLeft(available, panel->size()), panel->size()); };
            const auto native = xcb_window_t(panel->winId());
            // The window manager's answers and the window's own corrections
            // go back and forth through the server.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return panel->geometry() == placed() && serverGeometry(x, native) == placed(); }, 2000));
            ASSERT_EQ(panel->geometry(), placed());
            ASSERT_EQ(serverGeometry(x, native), placed());
            controller.hide();
            deliverPostedEvents();
        }
        if (manager) manager->pump();
    }
}

}  // namespace
}  // namespace tinkerdesk
