#pragma once
// openbox, a window manager that frames the windows it manages, on the test's
// display for one test: the tests of where windows go read it as a user's
// desktop has it, the client inside a frame.

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

#include "WindowManagerDouble.h"

namespace tinkerdesk::testing {

// Whether a window manager announces itself on the root window
// (_NET_SUPPORTING_WM_CHECK), as openbox does once it manages the screen.
// The property outlives a manager that has ended, so the window it names
// must still be there.
inline bool windowManagerRuns() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    bool found = false;
    if (!xcb_connection_has_error(c)) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        const xcb_atom_t check = internAtom(c, "_NET_SUPPORTING_WM_CHECK");
        Reply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(c, xcb_get_property(c, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr), &std::free);
        if (reply && xcb_get_property_value_length(reply.get()) == 4) {
            const xcb_window_t named = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
            Reply<xcb_get_geometry_reply_t> alive(xcb_get_geometry_reply(c, xcb_get_geometry(c, named), nullptr),
                                                  &std::free);
            found = alive != nullptr;
        }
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

}  // namespace tinkerdesk::testing
