// The main window's state across launches: the tool and the frame the front
// window had come back in the next launch's first window, placed on the
// available area of a screen; with nothing stored the first-tool rules
// decide as before.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTest>

#include <memory>

#include "Tinkerdesk/Shell/MainWindow.h"
#include "Tinkerdesk/Shell/TinkerdeskApp.h"
#include "Tinkerdesk/Shell/WindowRestoration.h"
#include "Tinkerdesk/Foundation/WindowRoute.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

std::unique_ptr<vantrell::VantrellDefaults> freshDefaults() {
    auto settings = std::make_unique<QSettings>(QStringLiteral("Vantrell"), QStringLiteral("WindowRestorationTests"));
    settings->clear();
    return std::make_unique<vantrell::VantrellDefaults>(std::move(settings));
}

// A frame inside the test screen's available area, not the default size.
QRect movedFrame() {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    return QRect(area.topLeft() + QPoint(15, 25), QSize(MainWindow::minimumWidth + 30, MainWindow::minimumHeight + 20));
}

TEST(WindowRestoration, TheNextLaunchOpensOnTheToolAndFrameTheWindowWasLeftWith) {
    // Closed (as quitting closes the windows), or torn down with the
    // application without a close.
    enum class Ending { closed, teardown };
    for (const Ending ending : {Ending::closed, Ending::teardown}) {
        SCOPED_TRACE(static_cast<int>(ending));
        auto defaults = freshDefaults();
        const QRect frame = movedFrame();
        {
            TinkerdeskApp app(*defaults);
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
            QTRY_VERIFY(window->route().isKey());
            switch (ending) {
            case Ending::closed: window->close(); break;
            case Ending::teardown: break;
            }
        }
        ASSERT_TRUE(WindowRestoration::load(*defaults).has_value());

        TinkerdeskApp relaunched(*defaults);
        qApp->setQuitOnLastWindowClosed(false);
        MainWindow* window = relaunched.openMainWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        EXPECT_EQ(window->route().selection(), Tool::wordCounter);
        EXPECT_EQ(window->geometry(), frame);
        // Only the launch's first window comes back; a further one opens
        // as new windows do.
        MainWindow* second = relaunched.openMainWindow();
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
        window->select(std::nullopt);
        window->close();
    }
    // A default tool would win if the rules ran; the stored Home wins.
    defaults->setValue(QStringLiteral("defaultTool"), QStringLiteral("jwt"));
    TinkerdeskApp relaunched(*defaults);
    qApp->setQuitOnLastWindowClosed(false);
    MainWindow* window = relaunched.openMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->storedTool(), QStringLiteral("home"));
    EXPECT_EQ(window->route().selection(), std::nullopt);
    window->close();
}

TEST(WindowRestoration, AStoredFrameIsPlacedOnTheAvailableAreaOfAScreen) {
    const QList<ScreenArea> screens = {{QStringLiteral("left"), QRect(0, 0, 1920, 1040)},
                                       {QStringLiteral("right"), QRect(1920, 30, 1280, 770)}};
    const QSize minimum(720, 460);
    struct Case {
        const char* what;
        QRect frame;
        QString screen;
        QRect placed;
    };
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
    record.frame = QRect(-6000, 9000, MainWindow::minimumWidth + 10, MainWindow::minimumHeight + 10);
    record.screen = QStringLiteral("a screen unplugged since");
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
    EXPECT_TRUE(area.contains(window->geometry().topLeft()));
    EXPECT_EQ(window->route().selection(), Tool::hash);
    window->close();
}

}  // namespace
}  // namespace tinkerdesk
