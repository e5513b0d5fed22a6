// The shell's small widgets: the window anchor and pass-through views, the
// search field's keys and focus requests, the title label, and the
// application's windows.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

#include "../../EventLoopWaits.h"
#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ShellSession.h"
#include "Tinkerdesk/Shell/MainWindow.h"
#include "Tinkerdesk/Chrome/NativeSearchField.h"
#include "Tinkerdesk/Shell/ShellChrome.h"
#include "Tinkerdesk/Shell/Sidebar.h"
#include "Tinkerdesk/Shell/TinkerdeskApp.h"
#include "Tinkerdesk/Shell/WindowAnchor.h"
#include "Tinkerdesk/Foundation/WindowRoute.h"
#include "VantrellUI/VantrellAbout.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellHelp.h"

namespace tinkerdesk {
namespace {

// The area spans the window's left half, x 0 to 199. The inside widget lies at x 10 to 59 and the
// outside one starts at x 250, so the two answers differ by geometry alone.
TEST(WindowAnchor, ReadsAsGoneWithItsViewAndCoversOnlyWhatItOverlaps) {
    QWidget window;
    window.resize(400, 300);
    auto* area = new QWidget(&window);
    area->setGeometry(0, 0, 200, 300);
    auto* inside = new QWidget(area);
    inside->setGeometry(10, 10, 50, 20);
    auto* outside = new QWidget(&window);
    outside->setGeometry(250, 10, 50, 20);
    WindowAnchor anchor;
    // The view gets no geometry here, yet it is expected to fill its parent once the window is
    // shown.
    auto* view = new WindowAnchorView(anchor, area);
    window.show();
    EXPECT_EQ(anchor.view(), view);
    EXPECT_EQ(view->geometry(), area->rect());
    EXPECT_TRUE(anchor.covers(inside));
    EXPECT_FALSE(anchor.covers(outside));
    // A widget in another top-level window must count as not covered, whatever its own coordinates
    // are.
    QWidget elsewhere;
    elsewhere.show();
    EXPECT_FALSE(anchor.covers(&elsewhere));
    // Deleting the view directly also takes it out of its parent's children, so the area does not
    // delete it again. The anchor outlives it and has to answer null, and false even for the
    // widget it covered a moment ago.
    delete view;
    EXPECT_EQ(anchor.view(), nullptr);
    EXPECT_FALSE(anchor.covers(inside));
}

// Both children fill the window and the front one is raised, so childAt would return the front one
// at (50, 50) if it took part in mouse handling.
TEST(WindowAnchor, PassThroughViewsLetClicksReachWhatIsBehind) {
    QWidget window;
    window.resize(200, 200);
    auto* behind = new QWidget(&window);
    behind->setGeometry(window.rect());
    auto* front = new PassthroughView(&window);
    front->setGeometry(window.rect());
    front->raise();
    window.show();
    EXPECT_EQ(window.childAt(QPoint(50, 50)), behind);
}

// Puts the search field and a plain line edit into one active window, so a test can hold the focus
// elsewhere before it asks the field for it.
class SearchFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        field = new NativeSearchField(QStringLiteral("Search 3 Tools"), QStringLiteral("Search tools"),
                                      QStringLiteral("Search Tools (Ctrl+/)"), &window);
        other = new QLineEdit(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(other);
        window.show();
        // hasFocus() is true only in the active window, so the focus checks depend on this
        // activation and the wait after it.
        window.activateWindow();
        (void)QTest::qWaitForWindowActive(&window);
    }

    // Owns both line edits as their parent and deletes them when the fixture goes, so no tear-down
    // is needed.
    QWidget window;
    NativeSearchField* field = nullptr;
    QLineEdit* other = nullptr;
};

// Escape acts by content: with "ab" in the field it empties the text and keeps the focus, and on
// the empty field it gives the focus up.
TEST_F(SearchFieldTest, EscapeClearsFirstAndThenLeaves) {
    field->setFocus();
    QSignalSpy edits(field, &NativeSearchField::boundTextEdited);
    QTest::keyClicks(field, QStringLiteral("ab"));
    EXPECT_EQ(edits.count(), 2) << "every keystroke goes out";
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(field->text(), QString());
    // The clearing is announced by the same signal as typing, with an empty text as its argument.
    EXPECT_EQ(edits.last().first().toString(), QString());
    EXPECT_TRUE(field->hasFocus());
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(field->hasFocus());
}

TEST_F(SearchFieldTest, ReturnSubmitsAndLeavesArrowsMove) {
    field->setFocus();
    QSignalSpy submitted(field, &NativeSearchField::submitted);
    QSignalSpy moves(field, &NativeSearchField::moveRequested);
    QTest::keyClicks(field, QStringLiteral("json"));
    // In the middle of the four letters, a caret jump to either end would show.
    field->setCursorPosition(2);
    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_EQ(field->cursorPosition(), 2) << "the arrows never move the caret";
    // Stops the test here when a move is absent, because the next lines index both entries.
    ASSERT_EQ(moves.count(), 2);
    // The argument is a step: 1 for Down, -1 for Up.
    EXPECT_EQ(moves[0].first().toInt(), 1);
    EXPECT_EQ(moves[1].first().toInt(), -1);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(submitted.count(), 1);
    EXPECT_FALSE(field->hasFocus());
}

// A focus request is a number compared with the last one seen: 3 after an initial 3 does nothing,
// while 4 moves the focus.
TEST_F(SearchFieldTest, ARaisedRequestFocusesOnceWithTheCaretAtTheEnd) {
    field->setInitialFocusRequest(3);
    other->setFocus();
    field->setFocusRequest(3);
    processEventsFor(20);  // time for a wrong focus to arrive
    EXPECT_FALSE(field->hasFocus()) << "the value it was made with is only recorded";
    field->setBoundText(QStringLiteral("hash"));
    // Starts the caret at 0, so the 4 expected below, the length of "hash", has to come from the
    // focus request.
    field->setCursorPosition(0);
    field->setFocusRequest(4);
    QTRY_VERIFY(field->hasFocus());
    EXPECT_EQ(field->cursorPosition(), 4);
    // An equal text leaves the caret where it is.
    field->setCursorPosition(1);
    // A plain setText would put the caret at the end, so a caret still at 1 shows that the equal
    // text was not written again.
    field->setBoundText(QStringLiteral("hash"));
    EXPECT_EQ(field->cursorPosition(), 1);
}

TEST(ToolTitleLabel, IgnoresUnchangedTextsAndDrawsTitleTwoSpacesSubtitle) {
    ToolTitleLabel label;
    label.set(QStringLiteral("Base64"), QString());
    EXPECT_EQ(label.drawnText(), QStringLiteral("Base64  ")) << "an empty subtitle still leaves two spaces";
    EXPECT_EQ(label.toolTip(), QStringLiteral("Base64 — "));
    EXPECT_EQ(label.accessibleName(), QStringLiteral("Base64"));
    // A marker: had the repeated set() done its work again, the tooltip would be back to the title
    // and dash.
    label.setToolTip(QStringLiteral("kept"));
    label.set(QStringLiteral("Base64"), QString());
    EXPECT_EQ(label.toolTip(), QStringLiteral("kept"));
    EXPECT_EQ(label.sizeHint(), QSize(220, 24));
    EXPECT_TRUE(label.drawsActive()) << "a label without a window draws as active";
}

TEST(TinkerdeskApp, OneAboutWindowAndIndependentWindowsNumberedFromTwo) {
    vantrell::VantrellDefaults& defaults = vantrell::VantrellDefaults::standard();
    TinkerdeskApp app(defaults);
    // Without this, closing the last visible window could ask the application to quit in the
    // middle of the test.
    qApp->setQuitOnLastWindowClosed(false);
    QWidget* about = app.showAbout();
    EXPECT_EQ(app.showAbout(), about);
    EXPECT_EQ(about->windowTitle(), QStringLiteral("About Tinkerdesk"));
    // A dialog: closable, nothing to minimise or maximise.
    EXPECT_TRUE(about->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(about->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    // Escape closes it, as it does a dialog.
    about->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(about));
    QTest::keyClick(about, Qt::Key_Escape);
    EXPECT_FALSE(about->isVisible());
    // The closed window goes away through the event loop, so this polls. The old pointer is not
    // used after it; the next showAbout() supplies a new one.
    QTRY_VERIFY(app.aboutWindow() == nullptr);
    about = app.showAbout();
    EXPECT_TRUE(about->isVisible());

    // The plain window uses the shared model and has no suffix. Each independent window has a
    // model apart from the shared one and takes the lowest free number from 2: here 2 and 3, then
    // 2 again once it is free, then 4.
    MainWindow* plain = app.openMainWindow();
    MainWindow* second = app.openMainWindow(WindowSeed::independentWindow(Tool::base64));
    MainWindow* third = app.openMainWindow(WindowSeed::independentWindow(Tool::url));
    EXPECT_EQ(plain->titleSuffix(), QString());
    EXPECT_EQ(&plain->states(), &sharedAppModel());
    EXPECT_EQ(second->titleSuffix(), QStringLiteral(" \u00B7 2"));
    EXPECT_EQ(third->titleSuffix(), QStringLiteral(" \u00B7 3"));
    EXPECT_NE(&second->states(), &sharedAppModel());
    EXPECT_EQ(second->route().selection(), Tool::base64);

    // A closed window's number is taken by the next one.
    second->close();
    // Waits until the closed window has left the list, since its number is to be reused by the
    // window opened next.
    QTRY_COMPARE(app.mainWindows().size(), 2);
    MainWindow* again = app.openMainWindow(WindowSeed::independentWindow(Tool::jwt));
    EXPECT_EQ(again->titleSuffix(), QStringLiteral(" \u00B7 2"));

    // "Open in New Window" of a sidebar row opens an independent window.
    emit plain->sidebar()->openInNewWindowRequested(Tool::hash);
    ASSERT_EQ(app.mainWindows().size(), 4);
    EXPECT_EQ(app.mainWindows().back()->route().selection(), Tool::hash);
    EXPECT_EQ(app.mainWindows().back()->titleSuffix(), QStringLiteral(" \u00B7 4"));
    for (MainWindow* window : app.mainWindows()) window->close();
    QTRY_VERIFY(app.mainWindows().isEmpty());
    // The shared model's session must count no window once the last one has closed.
    EXPECT_EQ(sessionOf(sharedAppModel()).mainWindowCount(), 0);
}

// The About window's links, like the Help menu's: a browser that takes the
// address shows it; when nothing takes it, an alert over the window shows
// the address with a Copy button.
TEST(TinkerdeskApp, AboutLinksNoBrowserOpensShowTheirAddressToCopy) {
    vantrell::VantrellDefaults& defaults = vantrell::VantrellDefaults::standard();
    TinkerdeskApp app(defaults);
    qApp->setQuitOnLastWindowClosed(false);
    QWidget* about = app.showAbout();
    auto* view = about->findChild<vantrell::VantrellAboutView*>();
    ASSERT_NE(view, nullptr);
    const QList<QWidget*> links = view->links();
    ASSERT_FALSE(links.isEmpty());
    // Runs through the links twice: first with an opener that accepts the address and expects no
    // alert, then with one that refuses it and expects the alert.
    for (const bool browser : {true, false}) {
        for (QWidget* widget : links) {
            auto* link = qobject_cast<QAbstractButton*>(widget);
            ASSERT_NE(link, nullptr);
            QList<QUrl> asked;
            // The opener is set for the whole process and refers to this pass's list, so each pass
            // installs its own.
            vantrell::VantrellWorkspace::setCheckedOpener([&asked, browser](const QUrl& url) {
                asked.push_back(url);
                return browser;
            });
            link->click();
            ASSERT_EQ(asked.size(), 1) << link->text().toStdString();
            auto* alert = about->findChild<QMessageBox*>(QStringLiteral("addressAlert"));
            ASSERT_EQ(alert != nullptr, !browser) << link->text().toStdString();
            if (!alert) continue;
            EXPECT_TRUE(alert->isVisible());
            EXPECT_EQ(alert->informativeText(), asked.front().toString());
            QAbstractButton* copy = nullptr;
            for (QAbstractButton* button : alert->buttons())
                if (button->text() == QStringLiteral("Copy")) copy = button;
            ASSERT_NE(copy, nullptr);
            // Empties the clipboard so that an address copied for an earlier link cannot satisfy
            // the check below.
            QGuiApplication::clipboard()->clear();
            copy->click();
            EXPECT_EQ(QGuiApplication::clipboard()->text(), asked.front().toString());
            // The alert is looked up by name under the About window, so this one must be gone
            // before the next link is clicked, or the search could find it again.
            delete alert;
        }
    }
    // Drops the last opener, whose captured list went out of scope with the loop.
    vantrell::VantrellWorkspace::setCheckedOpener({});
    about->close();
    QTRY_VERIFY(app.aboutWindow() == nullptr);
}

// A launch-argument mode is a second process beside the one the user works
// in: it must not take the desktop's keys from it.
TEST(TinkerdeskApp, RequestedModesLeaveTheDesktopsKeysAlone) {
    vantrell::VantrellDefaults& defaults = vantrell::VantrellDefaults::standard();
    struct Row {
        const char* key;
        QVariant value;
    };
    const Row modes[] = {
        {"VantrellSnapshots", QStringLiteral("pictures")},
        {"TinkerdeskStartupReport", QStringLiteral("YES")},
        {"TinkerdeskSwitchBenchmark", QStringLiteral("YES")},
    };
    // The baseline: with none of the three keys set, the shortcuts are bound, so each false below
    // is due to the one key just set.
    EXPECT_TRUE(TinkerdeskApp::bindsGlobalShortcuts(defaults)) << "a plain start binds them";
    for (const Row& mode : modes) {
        const QString key = QString::fromLatin1(mode.key);
        defaults.setValue(key, mode.value);
        EXPECT_FALSE(TinkerdeskApp::bindsGlobalShortcuts(defaults)) << mode.key;
        // Removing the key lets the next mode be tested alone and leaves the shared defaults as
        // they were for other tests.
        defaults.remove(key);
        EXPECT_TRUE(TinkerdeskApp::bindsGlobalShortcuts(defaults)) << mode.key << " no longer asked for";
    }
}

}  // namespace
}  // namespace tinkerdesk
