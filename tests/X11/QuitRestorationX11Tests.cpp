// The built program, quit the ways a user quits it, comes back with the
// main windows it had open: each one's tool and frame, the front one in
// front. It runs with a home of its own on the test's display, with no
// window manager (the frames read are the windows' own), and is driven
// from outside: xdotool moves the windows and presses the keys, a later
// start hands a link over on the test's session bus.

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDir>
#include <QProcess>
#include <QRect>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <optional>

#include "Tinkerdesk/Shell/ToolRouter.h"
#include "TinkerdeskKit/Catalog/Tool.h"

namespace tinkerdesk {
namespace {

constexpr int waitMs = 20000;

std::optional<QString> xdotool(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

struct ShownWindow {
    QString id;
    QString title;
    QRect frame;
};

class QuitRestorationX11 : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            GTEST_SKIP() << "xdotool is missing (Debian package xdotool), so the program cannot be driven from outside";
        if (!QDBusConnection::sessionBus().isConnected()) GTEST_SKIP() << "no session bus (run under dbus-run-session)";
        ASSERT_TRUE(home_.isValid());
        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.insert(QStringLiteral("HOME"), home_.path());
        environment_.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral("config")));
        environment_.insert(QStringLiteral("XDG_DATA_HOME"), home_.filePath(QStringLiteral("data")));
        environment_.insert(QStringLiteral("XDG_CACHE_HOME"), home_.filePath(QStringLiteral("cache")));
        // The welcome window of a first launch would be one more window.
        QSettings settings(settingsFile(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("tinkerdesk.onboardingShown"), true);
        settings.sync();
        ASSERT_EQ(settings.status(), QSettings::NoError);
    }

    void TearDown() override {
        if (program_ && program_->state() != QProcess::NotRunning) {
            program_->kill();
            program_->waitForFinished(10000);
        }
    }

    QString settingsFile() const { return home_.filePath(QStringLiteral("config/Vantrell/Tinkerdesk.conf")); }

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
            const auto shape = xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id});
            if (!title || !shape) continue;
            QRect frame;
            for (const QString& line : shape->split(QLatin1Char('\n'))) {
                const QString value = line.section(QLatin1Char('='), 1);
                if (line.startsWith(QLatin1String("X="))) frame.moveLeft(value.toInt());
                if (line.startsWith(QLatin1String("Y="))) frame.moveTop(value.toInt());
                if (line.startsWith(QLatin1String("WIDTH="))) frame.setWidth(value.toInt());
                if (line.startsWith(QLatin1String("HEIGHT="))) frame.setHeight(value.toInt());
            }
            found.push_back({id, *title, frame});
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
TEST_F(QuitRestorationX11, QuittingKeepsTheToolAndTheFrameOfTheWindow) {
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
TEST_F(QuitRestorationX11, EveryWindowOpenAtQuitComesBackInItsOrder) {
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
    ASSERT_TRUE(place(wordCounter, hashFrame));
    ASSERT_TRUE(press(wordCounter, QStringLiteral("ctrl+w")));
    ASSERT_TRUE(endsCleanly());
    start();
    const auto last = waitForWindowTitled(wordCounter);
    ASSERT_TRUE(last) << titles();
    EXPECT_EQ(last->frame, hashFrame);
    EXPECT_EQ(windows().size(), 1);
    ASSERT_TRUE(press(wordCounter, QStringLiteral("ctrl+q")));
    ASSERT_TRUE(endsCleanly());
}

}  // namespace
}  // namespace tinkerdesk
