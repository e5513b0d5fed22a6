// The built program, quit the ways a user quits it, comes back with the
// main windows it had open: each one's tool and frame, the front one in
// front. It runs with a home of its own on the test's display, once with no
// window manager and once under one that frames the windows (openbox), and
// is driven from outside: xdotool moves the windows and presses the keys, a
// later start hands a link over on the test's session bus. A frame read is
// the client's place on the screen and its size, inside any frame the
// manager draws.

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QMargins>
#include <QProcess>
#include <QRect>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>

#include "BuiltProgramHome.h"
#include "FramingWindowManager.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "TinkerdeskKit/Catalog/Tool.h"

namespace tinkerdesk {
namespace {

constexpr int waitMs = 20000;

using testing::xdotool;

// The client's place on the screen and its size. xdotool's own reading adds
// the frame's border to the place under a window manager that frames.
std::optional<QRect> clientFrame(xcb_connection_t* c, xcb_window_t window) {
    testing::Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr),
                                                       &std::free);
    if (!geometry) return std::nullopt;
    testing::Reply<xcb_translate_coordinates_reply_t> place(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, geometry->root, 0, 0), nullptr),
        &std::free);
    if (!place) return std::nullopt;
    return QRect(place->dst_x, place->dst_y, geometry->width, geometry->height);
}

// The border the window manager draws around the client (_NET_FRAME_EXTENTS:
// left, right, top, bottom); none without one.
QMargins frameExtents(xcb_connection_t* c, xcb_window_t window) {
    const xcb_atom_t extents = testing::internAtom(c, "_NET_FRAME_EXTENTS");
    testing::Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr),
        &std::free);
    if (!reply || xcb_get_property_value_length(reply.get()) != 16) return {};
    const auto* sides = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return QMargins(int(sides[0]), int(sides[2]), int(sides[1]), int(sides[3]));
}

enum class Desktop { bare, framing };

struct ShownWindow {
    QString id;
    QString title;
    QRect frame;
};

class QuitRestorationX11 : public ::testing::TestWithParam<Desktop> {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            GTEST_SKIP() << "xdotool is missing (Debian package xdotool), so the program cannot be driven from outside";
        if (!QDBusConnection::sessionBus().isConnected()) GTEST_SKIP() << "no session bus (run under dbus-run-session)";
        if (GetParam() == Desktop::framing) {
            manager_ = std::make_unique<testing::FramingWindowManager>();
            if (!manager_->missing.isEmpty()) GTEST_SKIP() << manager_->missing.toStdString();
        } else if (testing::windowManagerRuns()) {
            GTEST_SKIP() << "a window manager runs on this display, so no window shows without one";
        }
        connection_.reset(xcb_connect(nullptr, nullptr));
        ASSERT_FALSE(xcb_connection_has_error(connection_.get()));
        ASSERT_TRUE(home_.isValid());
        bool written = false;
        environment_ = testing::builtProgramHome(home_, written);
        ASSERT_TRUE(written);
    }

    void TearDown() override {
        if (program_ && program_->state() != QProcess::NotRunning) {
            program_->kill();
            program_->waitForFinished(10000);
        }
    }

    QString settingsFile() const { return testing::builtProgramSettingsFile(home_); }

    void start(const QStringList& arguments = {}) {
        program_ = std::make_unique<QProcess>();
        program_->setProcessEnvironment(environment_);
        program_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program_->start(QStringLiteral(TINKERDESK_APP_BINARY), arguments);
        ASSERT_TRUE(program_->waitForStarted(10000));
    }

    // A later start of the program, which hands its link to the running one.
    void handOver(const QString& link) {
        QProcess later;
        later.setProcessEnvironment(environment_);
        later.start(QStringLiteral(TINKERDESK_APP_BINARY), {link});
        ASSERT_TRUE(later.waitForFinished(waitMs));
        ASSERT_EQ(later.exitCode(), 0);
    }

    // The program's mapped windows; those not read whole are left out.
    QList<ShownWindow> windows() const {
        QList<ShownWindow> found;
        const auto ids = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                  QString::number(program_->processId()), QStringLiteral("--name"), QStringLiteral(".")});
        if (!ids) return found;
        for (const QString& id : ids->split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const auto title = xdotool({QStringLiteral("getwindowname"), id});
            const auto frame = clientFrame(connection_.get(), id.toUInt());
            if (!title || !frame) continue;
            found.push_back({id, *title, *frame});
        }
        return found;
    }

    // Waits until exactly `count` windows show.
    QList<ShownWindow> waitForWindows(int count) const {
        QList<ShownWindow> shown;
        (void)QTest::qWaitFor(
            [&] {
                shown = windows();
                return shown.size() == count;
            },
            waitMs);
        return shown;
    }

    // Waits until a window with that title shows (a window takes its tool's
    // title a moment after it maps); none when it does not come.
    std::optional<ShownWindow> waitForWindowTitled(const QString& title) const {
        std::optional<ShownWindow> found;
        (void)QTest::qWaitFor(
            [&] {
                found = windowTitled(title);
                return found.has_value();
            },
            waitMs);
        return found;
    }

    // The titles showing, for a failure's message.
    std::string titles() const {
        QStringList names;
        for (const ShownWindow& window : windows()) names << window.title;
        return names.join(QStringLiteral(" | ")).toStdString();
    }

    std::optional<ShownWindow> windowTitled(const QString& title) const {
        for (const ShownWindow& window : windows())
            if (window.title == title) return window;
        return std::nullopt;
    }

    // Moves and sizes a window from outside and waits until it reads so.
    bool place(const QString& title, const QRect& frame) const {
        const auto window = windowTitled(title);
        if (!window) return false;
        xdotool({QStringLiteral("windowsize"), window->id, QString::number(frame.width()), QString::number(frame.height())});
        xdotool({QStringLiteral("windowmove"), window->id, QString::number(frame.x()), QString::number(frame.y())});
        return QTest::qWaitFor(
            [&] {
                const auto now = windowTitled(title);
                return now && now->frame == frame;
            },
            waitMs);
    }

    // Presses keys in the window, as the user does with it focused.
    bool press(const QString& title, const QString& keys) const {
        const auto window = windowTitled(title);
        if (!window) return false;
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window->id});
        return xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys}).has_value();
    }

    bool endsCleanly() const {
        return program_->waitForFinished(waitMs) && program_->exitStatus() == QProcess::NormalExit &&
               program_->exitCode() == 0;
    }

    QString focusedTitle() const {
        const auto id = xdotool({QStringLiteral("getwindowfocus"), QStringLiteral("-f")});
        if (!id) return {};
        return xdotool({QStringLiteral("getwindowname"), *id}).value_or(QString());
    }

    // Stopped after the program (members go in reverse order).
    std::unique_ptr<testing::FramingWindowManager> manager_;
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection_{nullptr, &xcb_disconnect};
    QTemporaryDir home_;
    QProcessEnvironment environment_;
    std::unique_ptr<QProcess> program_;
};

// A window's title as the desktop shows it: the toolkit adds the
// application's name.
QString shownTitle(Tool tool) { return ToolRouter::title(tool) + QStringLiteral(" \u2014 Tinkerdesk"); }

const QString wordCounter = shownTitle(Tool::wordCounter);
const QString hash = shownTitle(Tool::hash);
const QRect wordCounterFrame(150, 60, 820, 540);
const QRect hashFrame(420, 210, 760, 500);

// Ctrl+Q, and the termination signal a desktop or a service manager sends:
// the window comes back on its tool, where it stood.
TEST_P(QuitRestorationX11, QuittingKeepsTheToolAndTheFrameOfTheWindow) {
    enum class Quit { controlQ, terminate };
    for (const Quit quit : {Quit::controlQ, Quit::terminate}) {
        SCOPED_TRACE(quit == Quit::controlQ ? "Ctrl+Q" : "SIGTERM");
        QFile::remove(settingsFile());
        QSettings(settingsFile(), QSettings::IniFormat).setValue(QStringLiteral("tinkerdesk.onboardingShown"), true);
        start({QStringLiteral("tinkerdesk://open/wordCounter")});
        ASSERT_TRUE(waitForWindowTitled(wordCounter)) << titles();
        ASSERT_TRUE(place(wordCounter, wordCounterFrame));
        switch (quit) {
        case Quit::controlQ: ASSERT_TRUE(press(wordCounter, QStringLiteral("ctrl+q"))); break;
        case Quit::terminate: program_->terminate(); break;
        }
        ASSERT_TRUE(endsCleanly());

        start();
        const auto back = waitForWindowTitled(wordCounter);
        ASSERT_TRUE(back) << titles();
        EXPECT_EQ(back->frame, wordCounterFrame);
        EXPECT_EQ(windows().size(), 1);
        ASSERT_TRUE(press(wordCounter, QStringLiteral("ctrl+q")));
        ASSERT_TRUE(endsCleanly());
    }
}

// Two windows open at Ctrl+Q both come back, the one last in front in
// front; one closed by hand before the quit stays closed.
TEST_P(QuitRestorationX11, EveryWindowOpenAtQuitComesBackInItsOrder) {
    start({QStringLiteral("tinkerdesk://open/wordCounter")});
    ASSERT_TRUE(waitForWindowTitled(wordCounter)) << titles();
    ASSERT_TRUE(place(wordCounter, wordCounterFrame));
    // A new window opens on the same tool; the link takes it (the front
    // window) to Hash.
    ASSERT_TRUE(press(wordCounter, QStringLiteral("ctrl+n")));
    ASSERT_EQ(waitForWindows(2).size(), 2);
    handOver(QStringLiteral("tinkerdesk://open/hash"));
    ASSERT_TRUE(waitForWindowTitled(hash)) << titles();
    ASSERT_TRUE(place(hash, hashFrame));
    ASSERT_TRUE(press(hash, QStringLiteral("ctrl+q")));
    ASSERT_TRUE(endsCleanly());

    start();
    const auto first = waitForWindowTitled(wordCounter), second = waitForWindowTitled(hash);
    ASSERT_TRUE(first && second) << titles();
    EXPECT_EQ(windows().size(), 2);
    EXPECT_EQ(first->frame, wordCounterFrame);
    EXPECT_EQ(second->frame, hashFrame);
    EXPECT_TRUE(QTest::qWaitFor([&] { return focusedTitle() == hash; }, waitMs)) << focusedTitle().toStdString();

    // Hash closed by hand, Word Counter open at the quit: only it comes back.
    ASSERT_TRUE(press(hash, QStringLiteral("ctrl+w")));
    ASSERT_EQ(waitForWindows(1).size(), 1);
    ASSERT_TRUE(press(wordCounter, QStringLiteral("ctrl+q")));
    ASSERT_TRUE(endsCleanly());
    start();
    const auto one = waitForWindowTitled(wordCounter);
    ASSERT_TRUE(one) << titles();
    EXPECT_EQ(one->frame, wordCounterFrame);
    EXPECT_EQ(windows().size(), 1);
    // Closed by hand as the last window, it ends the run and comes back.
    // With a tray on the bus (the tray tests leave theirs for the whole
    // run) the program stays in the tray instead, and its quit keeps the
    // window closed last.
    ASSERT_TRUE(place(wordCounter, hashFrame));
    ASSERT_TRUE(press(wordCounter, QStringLiteral("ctrl+w")));
    if (QDBusConnection::sessionBus().interface()->isServiceRegistered(QStringLiteral("org.kde.StatusNotifierWatcher"))) {
        ASSERT_TRUE(waitForWindows(0).isEmpty()) << titles();
        program_->terminate();
    }
    ASSERT_TRUE(endsCleanly());
    start();
    const auto last = waitForWindowTitled(wordCounter);
    ASSERT_TRUE(last) << titles();
    EXPECT_EQ(last->frame, hashFrame);
    EXPECT_EQ(windows().size(), 1);
    ASSERT_TRUE(press(wordCounter, QStringLiteral("ctrl+q")));
    ASSERT_TRUE(endsCleanly());
}

// A frame left on a larger screen than this one comes back whole on it:
// shrunk and moved so that the manager's frame, the title bar with it, is
// on the screen too, not only the client inside it.
TEST_P(QuitRestorationX11, AFrameLargerThanTheScreenComesBackWithItsTitleBarOnIt) {
    QSettings settings(settingsFile(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("mainWindow.restoration"),
                      QVariantMap{{QStringLiteral("selectedTool"), QStringLiteral("wordCounter")},
                                  {QStringLiteral("x"), 10},
                                  {QStringLiteral("y"), 40},
                                  {QStringLiteral("width"), 2400},
                                  {QStringLiteral("height"), 1600},
                                  {QStringLiteral("maximized"), false}});
    settings.sync();
    ASSERT_EQ(settings.status(), QSettings::NoError);
    const xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(connection_.get())).data;
    const QRect screen(0, 0, root->width_in_pixels, root->height_in_pixels);

    start();
    ASSERT_TRUE(waitForWindowTitled(wordCounter)) << titles();
    QRect framed;
    const bool inside = QTest::qWaitFor(
        [&] {
            const auto window = windowTitled(wordCounter);
            if (!window) return false;
            framed = window->frame.marginsAdded(frameExtents(connection_.get(), window->id.toUInt()));
            return screen.contains(framed);
        },
        waitMs);
    EXPECT_TRUE(inside) << "frame " << framed.x() << "," << framed.y() << " " << framed.width() << "x"
                        << framed.height();
    ASSERT_TRUE(press(wordCounter, QStringLiteral("ctrl+q")));
    ASSERT_TRUE(endsCleanly());
}

INSTANTIATE_TEST_SUITE_P(Desktops, QuitRestorationX11, ::testing::Values(Desktop::bare, Desktop::framing),
                         [](const ::testing::TestParamInfo<Desktop>& info) {
                             return info.param == Desktop::bare ? "NoWindowManager" : "Openbox";
                         });

}  // namespace
}  // namespace tinkerdesk
