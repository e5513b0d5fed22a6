// The main window's state across launches: the tool and the frame the front
// window had come back in the next launch's first window, placed on the
// available area of a screen; with nothing stored the first-tool rules
// decide as before.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTest>

#include <memory>

#include "Tinkerdesk/Integrations/StatusItemController.h"
#include "Tinkerdesk/Integrations/TraySeam.h"
#include "Tinkerdesk/Shell/MainWindow.h"
#include "Tinkerdesk/Shell/TinkerdeskApp.h"
#include "Tinkerdesk/Shell/WindowRestoration.h"
#include "Tinkerdesk/Foundation/WindowRoute.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUpdates/VantrellUpdater.h"

namespace tinkerdesk {
namespace {

// Clears what the named settings hold, so a run does not see records left by an earlier test or an
// earlier run. The organization and application names are the same for each call, so a second call
// empties the store an earlier result still refers to; call it once per simulated history of
// launches.
std::unique_ptr<vantrell::VantrellDefaults> freshDefaults() {
    auto settings = std::make_unique<QSettings>(QStringLiteral("Vantrell"), QStringLiteral("WindowRestorationTests"));
    settings->clear();
    return std::make_unique<vantrell::VantrellDefaults>(std::move(settings));
}

// A frame inside the test screen's available area, not the default size.
QRect movedFrame() {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The size is a little above the window's minimum and the corner a little inside the area, so
    // that neither the size limit nor the placing on a screen has a reason to change the frame.
    // The tests compare geometry exactly and depend on that.
    return QRect(area.topLeft() + QPoint(15, 25), QSize(MainWindow::minimumWidth + 30, MainWindow::minimumHeight + 20));
}

TEST(WindowRestoration, TheNextLaunchOpensOnTheToolAndFrameTheWindowWasLeftWith) {
    // Closed (as quitting closes the windows), or torn down with the
    // application without a close.
    enum class Ending { closed, teardown };
    for (const Ending ending : {Ending::closed, Ending::teardown}) {
        // A failure names the pass by number: 0 is closed, 1 is teardown.
        SCOPED_TRACE(static_cast<int>(ending));
        // Declared outside the inner block because both application objects hold to the same
        // settings: the first launch writes, the second reads, and the store must outlive them.
        auto defaults = freshDefaults();
        const QRect frame = movedFrame();
        {
            TinkerdeskApp app(*defaults);
            // The test closes windows while the process's single QApplication goes on to later
            // launches and tests; closing the last window must not ask it to quit.
            qApp->setQuitOnLastWindowClosed(false);
            MainWindow* window = app.openMainWindow();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
            window->setGeometry(frame);
            window->select(Tool::wordCounter);
            // A window opened later, for another tool, was not the front one.
            MainWindow* other = app.openMainWindow(WindowSeed::independentWindow(Tool::base64));
            ASSERT_TRUE(QTest::qWaitForWindowExposed(other));
            other->close();
            window->activateWindow();
            // Activation arrives through the event loop, so the key state is waited for rather
            // than read at once. The launch must end with this window in front, not with the one
            // just closed.
            QTRY_VERIFY(window->route().isKey());
            switch (ending) {
            case Ending::closed: window->close(); break;
            // Nothing is closed here: the end of the block destroys the application object with
            // its window still open, and that path has to leave a record too.
            case Ending::teardown: break;
            }
        }
        // Checked before the relaunch, so that a record never written is told apart from one
        // written but not brought back.
        ASSERT_TRUE(WindowRestoration::load(*defaults).has_value());

        TinkerdeskApp relaunched(*defaults);
        qApp->setQuitOnLastWindowClosed(false);
        MainWindow* window = relaunched.openMainWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        EXPECT_EQ(window->route().selection(), Tool::wordCounter);
        // geometry() leaves out the window system's frame, as setGeometry() did above, so the two
        // rectangles are measured alike.
        EXPECT_EQ(window->geometry(), frame);
        // Only the launch's first window comes back; a further one opens
        // as new windows do.
        MainWindow* second = relaunched.openMainWindow();
        // An empty stored tool marks a window that remembers no earlier selection. The first
        // window already took the record, so this one must not repeat it.
        EXPECT_TRUE(second->storedTool().isEmpty());
        for (MainWindow* each : relaunched.mainWindows()) each->close();
    }
}

TEST(WindowRestoration, HomeComesBackAsHomeAndNothingStoredLeavesTheFirstToolRules) {
    auto defaults = freshDefaults();
    {
        TinkerdeskApp app(*defaults);
        qApp->setQuitOnLastWindowClosed(false);
        MainWindow* window = app.openMainWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // Nothing stored: no remembered selection, the default size.
        EXPECT_TRUE(window->storedTool().isEmpty());
        EXPECT_EQ(window->size(), QSize(MainWindow::defaultWidth, MainWindow::defaultHeight));
        window->select(Tool::json);
        // Home is the empty selection. Going through another tool first makes the case stricter: a
        // record that ignored the empty selection would still say json and fail below.
        window->select(std::nullopt);
        window->close();
    }
    // A default tool would win if the rules ran; the stored Home wins.
    defaults->setValue(QStringLiteral("defaultTool"), QStringLiteral("jwt"));
    TinkerdeskApp relaunched(*defaults);
    qApp->setQuitOnLastWindowClosed(false);
    MainWindow* window = relaunched.openMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // Both checks are needed. An empty selection alone could also come from a launch with nothing
    // remembered; the stored tool "home" shows that Home was brought back, since the first launch
    // above had an empty string here.
    EXPECT_EQ(window->storedTool(), QStringLiteral("home"));
    EXPECT_EQ(window->route().selection(), std::nullopt);
    window->close();
}

TEST(WindowRestoration, EveryWindowOpenAtQuitComesBackFromTheBackToTheFront) {
    auto defaults = freshDefaults();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The two frames differ in corner and in size, so records swapped between the windows would be
    // noticed. From the area's corner, the back one starts at (15, 25) and the front one at (30,
    // 60), 10 smaller each way yet still above the minimum size.
    const QRect backFrame = movedFrame();
    // Inside the test screen too (800 x 600 on the offscreen platform).
    const QRect frontFrame(area.topLeft() + QPoint(30, 60), backFrame.size() - QSize(10, 10));
    {
        TinkerdeskApp app(*defaults);
        qApp->setQuitOnLastWindowClosed(false);
        MainWindow* back = app.openMainWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(back));
        back->setGeometry(backFrame);
        back->select(Tool::wordCounter);
        MainWindow* front = app.openMainWindow(WindowSeed::independentWindow(Tool::base64));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(front));
        front->setGeometry(frontFrame);
        // The window was seeded with another tool; selecting a different one checks that the
        // record takes the current tool and not the seed.
        front->select(Tool::hash);
        // Closed by hand while the others stay open: not brought back.
        MainWindow* closed = app.openMainWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(closed));
        closed->select(Tool::jwt);
        closed->close();
        front->activateWindow();
        QTRY_VERIFY(front->route().isKey());
        app.quit();
        // The quit then closes the windows one after another, the front one
        // first; what it found open is what comes back.
        front->close();
        // By now the back window is the last one open. If these closes replaced what quit() took,
        // the record would shrink to fewer windows and the count of two below would fail.
        back->close();
    }
    const QList<WindowRestoration> stored = WindowRestoration::loadAll(*defaults);
    // Three windows were opened, but the one on jwt was closed before the quit. The assertion also
    // guards the indexing that follows.
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].selectedTool, QStringLiteral("wordCounter"));
    EXPECT_EQ(stored[1].selectedTool, QStringLiteral("hash"));
    // The front window is the record an earlier build reads.
    ASSERT_TRUE(WindowRestoration::load(*defaults).has_value());
    EXPECT_EQ(WindowRestoration::load(*defaults)->selectedTool, QStringLiteral("hash"));

    TinkerdeskApp relaunched(*defaults);
    qApp->setQuitOnLastWindowClosed(false);
    // One call brings back both windows and returns the front one, which is the last in
    // mainWindows().
    MainWindow* front = relaunched.openMainWindow();
    const QList<MainWindow*> windows = relaunched.mainWindows();
    ASSERT_EQ(windows.size(), 2);
    EXPECT_EQ(windows.back(), front);
    for (MainWindow* each : windows) ASSERT_TRUE(QTest::qWaitForWindowExposed(each));
    EXPECT_EQ(windows[0]->route().selection(), Tool::wordCounter);
    EXPECT_EQ(windows[0]->geometry(), backFrame);
    // The back window was opened without an independent seed, so it has no number, unlike the
    // front one.
    EXPECT_FALSE(windows[0]->number().has_value());
    EXPECT_EQ(front->route().selection(), Tool::hash);
    EXPECT_EQ(front->geometry(), frontFrame);
    // A window with tool states of its own comes back as one.
    EXPECT_TRUE(front->number().has_value());
    EXPECT_GT(front->keyOrder(), windows[0]->keyOrder());
    for (MainWindow* each : relaunched.mainWindows()) each->close();
}

// The tray's "Quit Tinkerdesk" takes the windows as Ctrl+Q does, before the
// quit closes them.
TEST(WindowRestoration, TheTraysQuitKeepsEveryWindowItFindsOpen) {
    auto defaults = freshDefaults();
    {
        TinkerdeskApp app(*defaults);
        qApp->setQuitOnLastWindowClosed(false);
        vantrell::updates::VantrellUpdater updater;
        // Locals are destroyed in reverse order, so the menu, the status item and the updater are
        // gone before the application object at the end of the block.
        StatusItemController statusItem(std::make_unique<TrayDouble>(true), StatusMenuActions{}, *defaults);
        app.remindOfUpdates(updater, statusItem);
        MainWindow* back = app.openMainWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(back));
        back->select(Tool::wordCounter);
        MainWindow* front = app.openMainWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(front));
        front->select(Tool::hash);
        // The action found below belongs to this menu, so the menu is kept until after the
        // trigger.
        const std::unique_ptr<QMenu> menu = statusItem.makeMenu();
        QAction* quit = nullptr;
        for (QAction* action : menu->actions())
            if (action->text() == QStringLiteral("Quit Tinkerdesk")) quit = action;
        // The pointer stays null when no item has that exact text; stopping here avoids triggering
        // through null.
        ASSERT_NE(quit, nullptr);
        // Triggered while both windows are open; the closes after it stand for the quit's own and
        // must not alter what was taken.
        quit->trigger();
        front->close();
        back->close();
    }
    QStringList tools;
    for (const WindowRestoration& record : WindowRestoration::loadAll(*defaults)) tools << record.selectedTool;
    EXPECT_EQ(tools, QStringList({QStringLiteral("wordCounter"), QStringLiteral("hash")}));
}

TEST(WindowRestoration, TheStoredRecordReadsAsTheWindowsItHolds) {
    // Numbers and the flag are given as text, so the cases also require the reader to turn text
    // into values.
    const QVariantMap word = {{QStringLiteral("selectedTool"), QStringLiteral("wordCounter")},
                              {QStringLiteral("x"), QStringLiteral("150")},
                              {QStringLiteral("y"), QStringLiteral("60")},
                              {QStringLiteral("width"), QStringLiteral("1300")},
                              {QStringLiteral("height"), QStringLiteral("820")},
                              {QStringLiteral("maximized"), QStringLiteral("false")},
                              {QStringLiteral("screen"), QStringLiteral("left")}};
    QVariantMap hashBehind = word;
    hashBehind.insert(QStringLiteral("selectedTool"), QStringLiteral("hash"));
    // The x is not a number and the other keys are absent.
    const QVariantMap unreadable = {{QStringLiteral("x"), QStringLiteral("ten")}};
    struct Case {
        const char* what;
        QVariant stored;
        QStringList tools;
    };
    const Case cases[] = {
        {"nothing stored", QVariant(), {}},
        {"one window, as an earlier build wrote it", word, {QStringLiteral("wordCounter")}},
        {"a window behind the front one",
         [&] {
             // A copy of the record, so that the shared one stays without a "behind" list for the
             // other cases. The front window is the outer map and the ones behind are nested in
             // it, yet reading gives those behind first: hash, then wordCounter.
             QVariantMap front = word;
             front.insert(QStringLiteral("behind"), QVariantList{hashBehind});
             return front;
         }(),
         {QStringLiteral("hash"), QStringLiteral("wordCounter")}},
        {"a window behind that does not read is left out",
         [&] {
             QVariantMap front = word;
             // Of three records, two come back: a bad one behind costs only itself.
             front.insert(QStringLiteral("behind"), QVariantList{unreadable, hashBehind});
             return front;
         }(),
         {QStringLiteral("hash"), QStringLiteral("wordCounter")}},
        {"a front window that does not read: none", [&] {
             // The opposite of the case above: when the outer record does not read, the good hash
             // record nested in it is dropped as well.
             QVariantMap front = unreadable;
             front.insert(QStringLiteral("behind"), QVariantList{hashBehind});
             return front;
         }(), {}},
        {"not a record", QStringLiteral("wordCounter"), {}},
    };
    for (const Case& test : cases) {
        auto defaults = freshDefaults();
        // An invalid variant stands for a key that was never written. The other values go straight
        // under the key, past saveAll, so that malformed shapes can be tried.
        if (test.stored.isValid()) defaults->setValue(WindowRestoration::defaultsKey, test.stored);
        QStringList tools;
        for (const WindowRestoration& record : WindowRestoration::loadAll(*defaults)) tools << record.selectedTool;
        EXPECT_EQ(tools, test.tools) << test.what;
    }
    // What is written reads back the same, the front window last.
    auto defaults = freshDefaults();
    WindowRestoration back, front;
    back.selectedTool = QStringLiteral("jwt");
    back.frame = QRect(10, 20, 800, 500);
    back.independent = true;
    front.selectedTool = QStringLiteral("home");
    front.frame = QRect(30, 40, 900, 600);
    front.maximized = true;
    front.screen = QStringLiteral("right");
    // Position in the list is what makes a window the front one; the last entry is the front. The
    // two records differ in flags, tool, frame and screen, so a mix-up shows in the checks below.
    WindowRestoration::saveAll(*defaults, {back, front});
    const QList<WindowRestoration> read = WindowRestoration::loadAll(*defaults);
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[0].selectedTool, back.selectedTool);
    EXPECT_EQ(read[0].frame, back.frame);
    EXPECT_TRUE(read[0].independent);
    EXPECT_EQ(read[1].frame, front.frame);
    EXPECT_TRUE(read[1].maximized);
    EXPECT_EQ(read[1].screen, front.screen);
    EXPECT_FALSE(read[1].independent);
}

TEST(WindowRestoration, AStoredFrameIsPlacedOnTheAvailableAreaOfAScreen) {
    // The areas lie side by side: left spans x 0 to 1920 and y 0 to 1040, right spans x 1920 to
    // 3200 and y 30 to 800, its top 30 being taken by a panel.
    const QList<ScreenArea> screens = {{QStringLiteral("left"), QRect(0, 0, 1920, 1040)},
                                       {QStringLiteral("right"), QRect(1920, 30, 1280, 770)}};
    const QSize minimum(720, 460);
    struct Case {
        const char* what;
        QRect frame;
        QString screen;
        QRect placed;
    };
    // A frame is moved just far enough to fit. For (5000, 4000) sized 1300 x 820 on left, x
    // becomes 1920 - 1300 = 620 and y becomes 1040 - 820 = 220. With no screen named and no
    // overlap, the first is used: 1920 - 800 = 1120 and 1040 - 500 = 540. A frame larger than its
    // area is cut first, 1600 x 1000 to 1280 x 770, and then starts at the area's corner.
    const Case cases[] = {
        {"inside its screen: unchanged", QRect(150, 60, 1300, 820), "left", QRect(150, 60, 1300, 820)},
        {"off every screen, right and below: moved in", QRect(5000, 4000, 1300, 820), "left",
         QRect(620, 220, 1300, 820)},
        {"off every screen, left and above", QRect(-3000, -900, 800, 500), "left", QRect(0, 0, 800, 500)},
        {"its screen gone: the screen it overlaps most", QRect(2000, 100, 800, 500), "gone",
         QRect(2000, 100, 800, 500)},
        {"its screen gone and off every screen: the one nearest in overlap (none: the first)",
         QRect(9000, 9000, 800, 500), "", QRect(1120, 540, 800, 500)},
        {"on the named screen but larger than its area: shrunk", QRect(1900, 0, 1600, 1000), "right",
         QRect(1920, 30, 1280, 770)},
        {"below the panel of its screen", QRect(1950, 0, 800, 500), "right", QRect(1950, 30, 800, 500)},
    };
    for (const Case& test : cases)
        EXPECT_EQ(restoredFrame(test.frame, test.screen, screens, minimum), test.placed) << test.what;
    // The least size wins over a screen smaller than it; the corner stays on it.
    EXPECT_EQ(restoredFrame(QRect(10, 10, 900, 600), QString(), {{QStringLiteral("small"), QRect(0, 0, 640, 400)}},
                            minimum),
              QRect(0, 0, 720, 460));
}

TEST(WindowRestoration, AWindowRestoredFromAFrameOffScreenLandsOnTheScreen) {
    auto defaults = freshDefaults();
    WindowRestoration record;
    record.selectedTool = QStringLiteral("hash");
    // Far to the left and far below, with a size just above the minimum, so the position is what
    // needs correcting.
    record.frame = QRect(-6000, 9000, MainWindow::minimumWidth + 10, MainWindow::minimumHeight + 10);
    record.screen = QStringLiteral("a screen unplugged since");
    // Stored before the application object exists, as a record from an earlier launch would be.
    record.save(*defaults);
    TinkerdeskApp app(*defaults);
    qApp->setQuitOnLastWindowClosed(false);
    MainWindow* window = app.openMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const QRect area = window->screen()->availableGeometry();
    EXPECT_TRUE(area.intersects(window->geometry())) << "placed at " << window->geometry().x() << ","
                                                     << window->geometry().y();
    // At the area's left edge, give or take the window's own frame.
    EXPECT_LT(window->geometry().left() - area.left(), 40) << "moved onto the area from far left";
    // Together with the check above, this puts the left edge from 0 to 39 pixels inside the area.
    // Exact equality is not asked for, because the window's own frame may shift the geometry.
    EXPECT_TRUE(area.contains(window->geometry().topLeft()));
    EXPECT_EQ(window->route().selection(), Tool::hash);
    window->close();
}

}  // namespace
}  // namespace tinkerdesk
