// The menu bar: the Tools menu's items, shortcuts and navigation, and the
// Help menu's scripts folder.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QUrl>

#include <filesystem>
#include <memory>

#include "../ModelTestSupport.h"
#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ShellSession.h"
#include "Tinkerdesk/ManageTools/ManageToolsView.h"
#include "Tinkerdesk/Core/ScriptsFolder.h"
#include "Tinkerdesk/Shell/AppMenus.h"
#include "Tinkerdesk/Shell/MainWindow.h"
#include "Tinkerdesk/Foundation/StoredValues.h"
#include "VantrellUI/VantrellAppIdentity.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellHelp.h"
#include "VantrellUI/VantrellTitles.h"
#include "VantrellUpdates/VantrellUpdater.h"

namespace tinkerdesk {
namespace {

// Builds the Tools and Help menus over an app model, triggers their actions and reads the effect
// from the model's session, the clipboard, the windows that open or a list of recorded calls.
// Links and folders go to an opener that the test supplies, so no browser or file manager starts.
// That opener, like the standard settings and the scripts folder, is shared by the whole process,
// so a test that changes one of them puts it back at its end. The last test needs no model: it
// covers the application's windows with commands and presses their keys.
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

TEST(ToolsMenu, NumbersTheFirstNineToolsAndListsEveryToolInItsCategory) {
    const OwnedAppModel owned = makeAppModel(AppModelEnvironment{});
    AppModel& model = *owned;
    QMenuBar bar;
    // The bar is the menu's parent, yet the test owns the menu. That works because the menu is
    // declared after the bar and so is destroyed first, which takes it off the bar's list of
    // children before the bar deletes them.
    std::unique_ptr<QMenu> menu(AppMenus::makeToolsMenu(model, &bar));
    QList<QAction*> numbered;
    QList<QMenu*> categories;
    for (QAction* action : menu->actions()) {
        // Sorts the entries: those with a submenu are categories, and those whose keys are "Ctrl+"
        // and one digit are numbered tools. "Ctrl+1" has six characters and ends in a digit;
        // "Ctrl+K" fails on its last character and "Ctrl+Shift+0" on its length.
        if (action->menu()) categories.push_back(action->menu());
        else if (const QString keys = action->shortcut().toString();
                 keys.size() == 6 && keys.startsWith(QStringLiteral("Ctrl+")) && keys.back().isDigit())
            numbered.push_back(action);
    }
    // Has to hold before front and back are read, which need a list that is not empty.
    ASSERT_EQ(numbered.size(), 9);
    EXPECT_EQ(numbered.front()->text(), QStringLiteral("JSON Formatter"));
    EXPECT_EQ(numbered.front()->shortcut(), QKeySequence(QStringLiteral("Ctrl+1")));
    EXPECT_EQ(numbered.back()->text(), QStringLiteral("Number Base"));
    EXPECT_EQ(numbered.back()->shortcut(), QKeySequence(QStringLiteral("Ctrl+9")));

    ASSERT_EQ(categories.size(), static_cast<qsizetype>(toolCategoryCount));
    int listed = 0;
    for (std::size_t i = 0; i < toolCategoryCount; ++i) {
        // The same index is used for the catalogue and the submenus, so the menu has to keep the
        // catalogue's order.
        const ToolCategory category = allToolCategories()[i];
        // Shown as the catalogue writes it: "Time & Numbers", never with
        // its "&" taken for a mnemonic.
        const QString shown = categories[static_cast<qsizetype>(i)]->title();
        EXPECT_EQ(vantrell::shownTitle(shown), qt(title(category)));
        // In a Qt menu text a single "&" marks the next character as a mnemonic and "&&" shows a
        // plain one. A title such as "Time & Numbers" therefore has to be escaped on its way into
        // the menu.
        EXPECT_TRUE(QKeySequence::mnemonic(shown).isEmpty()) << shown.toStdString();
        const auto members = tools(category);
        const QList<QAction*> items = categories[static_cast<qsizetype>(i)]->actions();
        // Guards the loop below, which reads the catalogue's members at the menu's index.
        ASSERT_EQ(items.size(), static_cast<qsizetype>(members.size()));
        for (qsizetype k = 0; k < items.size(); ++k) {
            // The first nine tools appear twice, at the top level and in their category. If both
            // entries had the keys, Qt would find them ambiguous and run neither.
            EXPECT_TRUE(items[k]->shortcut().isEmpty()) << "submenu items carry no shortcut";
            EXPECT_EQ(vantrell::shownTitle(items[k]->text()), qt(title(members[static_cast<std::size_t>(k)])));
            EXPECT_TRUE(QKeySequence::mnemonic(items[k]->text()).isEmpty()) << items[k]->text().toStdString();
            ++listed;
        }
    }
    // The checks inside the loop compare one category at a time and would not notice a tool that
    // belongs to none. The total does.
    EXPECT_EQ(listed, static_cast<int>(toolCount));

    bool detectAndReplace = false;
    for (QAction* action : menu->actions()) {
        EXPECT_TRUE(QKeySequence::mnemonic(action->text()).isEmpty()) << action->text().toStdString();
        detectAndReplace = detectAndReplace || vantrell::shownTitle(action->text()) == QStringLiteral("Detect & Replace Clipboard");
    }
    EXPECT_TRUE(detectAndReplace);

    // The ninth entry is Number Base. Triggering it has to set the selection and also publish a
    // navigation request for the same tool.
    numbered.back()->trigger();
    EXPECT_EQ(sessionOf(model).selection(), Tool::numberBase);
    ASSERT_TRUE(sessionOf(model).navigation().has_value());
    EXPECT_EQ(sessionOf(model).navigation()->tool, Tool::numberBase);
}

TEST(ToolsMenu, AllToolsPublishesANewRequestEveryTimeAndTheCommandBarItemOnlySets) {
    const OwnedAppModel owned = makeAppModel(AppModelEnvironment{});
    AppModel& model = *owned;
    QMenuBar bar;
    std::unique_ptr<QMenu> menu(AppMenus::makeToolsMenu(model, &bar));
    // The first two places in the menu are part of what is checked: the command bar, then all
    // tools.
    QAction* commandBar = menu->actions().at(0);
    QAction* home = menu->actions().at(1);
    EXPECT_EQ(commandBar->shortcut(), QKeySequence(QStringLiteral("Ctrl+K")));
    EXPECT_EQ(home->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+0")));
    home->trigger();
    // A copy, so the second trigger cannot change it and the two ids can be compared.
    const auto first = sessionOf(model).navigation();
    home->trigger();
    ASSERT_TRUE(first && sessionOf(model).navigation());
    // The target is the same both times, so the id alone tells a repeated request from one already
    // handled.
    EXPECT_NE(first->id, sessionOf(model).navigation()->id);
    // All tools is expressed as a request that is present but names no tool, and the selection is
    // emptied with it.
    EXPECT_EQ(sessionOf(model).navigation()->tool, std::nullopt);
    EXPECT_EQ(sessionOf(model).selection(), std::nullopt);
    // Triggered twice because a toggle would hide the bar again the second time.
    commandBar->trigger();
    commandBar->trigger();
    EXPECT_TRUE(sessionOf(model).commandBarVisible());
}

TEST(ToolsMenu, CheckClipboardForcesACheckAndManageToolsOpensItsWindow) {
    testing::ModelEnvironment env;
    // Automatic checks are off: only the forced one classifies.
    env.defaults->setValue(QStringLiteral("clipboardDetection"), false);
    // Made after the setting is written, so the model has automatic checks off from the start.
    OwnedAppModel model = env.makeOwnedModel();
    QMenuBar bar;
    std::unique_ptr<QMenu> menu(AppMenus::makeToolsMenu(*model, &bar));
    QAction* check = nullptr;
    QAction* manage = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text() == QStringLiteral("Check Clipboard")) check = action;
        if (action->text() == QStringLiteral("Manage Tools…")) manage = action;
    }
    ASSERT_NE(check, nullptr);
    ASSERT_NE(manage, nullptr);
    EXPECT_TRUE(check->isEnabled());
    EXPECT_EQ(check->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+K")));
    EXPECT_TRUE(manage->isEnabled());

    // With automatic checks off, this change alone leads to no detection; the trigger below has to
    // cause it.
    QGuiApplication::clipboard()->setText(QStringLiteral("{\"checked\": true, \"items\": [1, 2, 3]}"));
    check->trigger();
    // The result may come after the trigger has returned, so this runs the event loop until it
    // arrives or the wait times out.
    QTRY_VERIFY(!sessionOf(*model).detections().empty());
    EXPECT_EQ(sessionOf(*model).detections().front().tool, Tool::json);

    manage->trigger();
    QWidget* window = manageToolsWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    window->close();
    // The window may be deleted some time after it is closed, so its disappearance is waited for
    // too.
    QTRY_VERIFY(manageToolsWindow() == nullptr);
}

TEST(HelpMenu, OpensTheScriptsFolderOnlyWhenItExists) {
    QList<QUrl> opened;
    // The opener is kept for the whole process and refers to the local list, so it has to be
    // replaced before this function returns.
    vantrell::VantrellWorkspace::setOpener([&opened](const QUrl& url) { opened.push_back(url); });
    // Clears what an earlier test or run may have left, so that the first call really finds no
    // folder.
    std::filesystem::remove_all(effectiveScriptsFolder());
    EXPECT_FALSE(AppMenus::openScriptsFolder());
    EXPECT_TRUE(opened.isEmpty());
    std::filesystem::create_directories(effectiveScriptsFolder());
    EXPECT_TRUE(AppMenus::openScriptsFolder());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.front().isLocalFile());
    EXPECT_TRUE(opened.front().toLocalFile().endsWith(QStringLiteral("Tinkerdesk/scripts")));
    vantrell::VantrellWorkspace::setOpener({});
    std::filesystem::remove_all(effectiveScriptsFolder());
}

// The Help menu's web links: a browser that takes the address shows it; when
// nothing takes it, an alert shows the address with a Copy button.
TEST(HelpMenu, ALinkNoBrowserOpensShowsItsAddressToCopy) {
    // The same id and name are used below to list the links, so the titles looked for are those
    // the menu was built with.
    vantrell::VantrellAppIdentity::registerApp(QStringLiteral("tinkerdesk"), QStringLiteral("Tinkerdesk"));
    const OwnedAppModel owned = makeAppModel(AppModelEnvironment{});
    AppModel& model = *owned;
    MainWindowSetup setup;
    setup.shared = &model;
    MainWindow window(setup);
    // The window lives on the stack, and close is called on it at the end. With delete-on-close Qt
    // would try to delete an object that was never allocated with new.
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    AppMenus::install(window, model, AppMenuActions{});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QMenu* help = nullptr;
    for (QAction* action : window.menuBar()->actions())
        if (action->menu() && action->text() == QStringLiteral("&Help")) help = action->menu();
    ASSERT_NE(help, nullptr);
    const auto links = vantrell::VantrellHelpLink::all(QStringLiteral("tinkerdesk"), QStringLiteral("Tinkerdesk"));
    ASSERT_FALSE(links.empty());

    struct Case {
        bool browser;
        bool alert;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        for (const vantrell::VantrellHelpLink& link : links) {
            QList<QUrl> asked;
            // Returns whether the address was taken, which decides between the two cases: true
            // leaves no alert, false brings one up. The opener refers to this round's list and is
            // replaced in the next round.
            vantrell::VantrellWorkspace::setCheckedOpener([&asked, &c](const QUrl& url) {
                asked.push_back(url);
                return c.browser;
            });
            // Looked up by the link's title in its escaped form, since that is how the menu stores
            // it.
            QAction* item = nullptr;
            for (QAction* action : help->actions())
                if (action->text() == vantrell::literalTitle(link.title)) item = action;
            ASSERT_NE(item, nullptr) << link.title.toStdString();
            item->trigger();
            // Compares the whole list, so a link that was opened twice would fail as well.
            EXPECT_EQ(asked, QList<QUrl>{link.url});
            auto* alert = window.findChild<QMessageBox*>(QStringLiteral("addressAlert"));
            ASSERT_EQ(alert != nullptr, c.alert) << link.title.toStdString();
            if (!alert) continue;
            EXPECT_TRUE(alert->isVisible());
            EXPECT_EQ(alert->windowTitle(), AppMenus::addressAlertTitle);
            EXPECT_EQ(alert->informativeText(), link.url.toString());
            QAbstractButton* copy = nullptr;
            for (QAbstractButton* button : alert->buttons())
                if (button->text() == QStringLiteral("Copy")) copy = button;
            ASSERT_NE(copy, nullptr);
            // Emptied first, so that text from an earlier copy cannot pass for this one.
            QGuiApplication::clipboard()->clear();
            copy->click();
            EXPECT_EQ(QGuiApplication::clipboard()->text(), link.url.toString());
            // The alert is found by name among the window's children. If it stayed, the next
            // link's search could return this one with the wrong address.
            delete alert;
        }
    }
    vantrell::VantrellWorkspace::setCheckedOpener({});
    window.close();
}

// "Check for Updates…" sits before "About Tinkerdesk" and follows the shared
// updater, which in a build without a signing key never may check.
TEST(HelpMenu, CheckForUpdatesIsOffWhileTheUpdaterCannotCheck) {
    const OwnedAppModel owned = makeAppModel(AppModelEnvironment{});
    AppModel& model = *owned;
    MainWindowSetup setup;
    setup.shared = &model;
    MainWindow window(setup);
    AppMenus::install(window, model, AppMenuActions{});
    QMenu* help = nullptr;
    for (QAction* action : window.menuBar()->actions())
        if (action->menu() && action->text() == QStringLiteral("&Help")) help = action->menu();
    ASSERT_NE(help, nullptr);
    const QList<QAction*> items = help->actions();
    // Minus one means not found. The two assertions after the loop keep the index and its
    // successor within the list.
    qsizetype check = -1;
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items[i]->text() == QStringLiteral("Check for Updates\u2026")) check = i;
    ASSERT_GE(check, 0);
    ASSERT_LT(check + 1, items.size());
    EXPECT_EQ(items[check + 1]->text(), QStringLiteral("About Tinkerdesk"));
    const vantrell::updates::VantrellUpdater& updater = vantrell::updates::VantrellUpdater::shared();
    // Whether the updater may check depends on the build, so the rest is skipped where it may. The
    // item's presence and place have been checked by then in either case.
    if (updater.canCheckForUpdates()) GTEST_SKIP() << "this build's updater may check";
    EXPECT_FALSE(items[check]->isEnabled());
    EXPECT_TRUE(updater.disabledReason().has_value());
}

TEST(HelpMenu, AConfiguredScriptsFolderCountsOnlyWhileItExists) {
    vantrell::VantrellDefaults& defaults = vantrell::VantrellDefaults::standard();
    // The test does not create this folder: it compares paths, and expects the default to be named
    // even if nothing is there.
    const std::filesystem::path fallback = applicationSupportFolder() / "scripts";
    const std::filesystem::path configured = applicationSupportFolder() / "my scripts";
    std::filesystem::create_directories(configured);
    defaults.setValue(scriptsFolderKey, QString::fromStdString(configured.string()));
    EXPECT_EQ(effectiveScriptsFolder(), configured);
    std::filesystem::remove_all(configured);
    EXPECT_EQ(effectiveScriptsFolder(), fallback) << "a configured folder that is gone";
    defaults.setValue(scriptsFolderKey, QString());
    EXPECT_EQ(effectiveScriptsFolder(), fallback) << "an empty setting";
    // Removes the key instead of leaving it empty, because these are the standard settings that
    // other tests in the process read too.
    defaults.remove(scriptsFolderKey);
}

}  // namespace
}  // namespace tinkerdesk

namespace tinkerdesk {
namespace {

// A window without a menu bar (as the welcome window is) that comes to the
// front takes the application's keys; one with a menu bar keeps its own
// items alone on them, and a modal dialog gets none.
TEST(WindowCommands, EveryWindowTakesTheApplicationsKeysOnce) {
    // Keeps the commands in the order they ran, so a key that fires twice or runs the wrong
    // command shows up.
    std::vector<std::string> calls;
    AppMenuActions actions;
    actions.newWindow = [&] { calls.push_back("new"); };
    actions.quit = [&] { calls.push_back("quit"); };
    QObject owner;
    // Done before any window exists. The windows below are not registered anywhere; they get their
    // commands by coming to the front.
    AppMenus::coverApplicationWindows(owner, actions);
    // Waits until the window is really active and returns false if that does not happen, so the
    // keys below are not sent to a window still in the background.
    const auto front = [](QWidget& window) {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    };

    QWidget welcome;
    auto* field = new QLineEdit(&welcome);
    ASSERT_TRUE(front(welcome));
    // With the focus in a text field, the keys have to reach the window's commands even while the
    // user is typing.
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Q, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(calls, (std::vector<std::string>{"quit", "new"}));
    // Hiding and showing brings the window to the front a second time. If that added the commands
    // again, two actions would share Ctrl+Q, and Qt would find the keys ambiguous and run neither,
    // leaving the list empty.
    welcome.hide();
    ASSERT_TRUE(front(welcome));
    calls.clear();
    QTest::keyClick(field, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(calls, (std::vector<std::string>{"quit"})) << "covered once however often it comes back";

    QWidget withMenus;
    auto* bar = new QMenuBar(&withMenus);
    QAction* ownQuit = bar->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Quit"));
    // The same keys as the application's quit command. If the window were covered as well, the two
    // would clash and its own item would not run.
    ownQuit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    int ownQuits = 0;
    QObject::connect(ownQuit, &QAction::triggered, [&] { ++ownQuits; });
    ASSERT_TRUE(front(withMenus));
    calls.clear();
    QTest::keyClick(&withMenus, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(ownQuits, 1);
    EXPECT_TRUE(calls.empty());

    QWidget modal;
    // Set before the window is shown, since it must already be modal when it comes to the front.
    modal.setWindowModality(Qt::ApplicationModal);
    ASSERT_TRUE(front(modal));
    EXPECT_TRUE(modal.actions().isEmpty());
    modal.hide();
}

}  // namespace
}  // namespace tinkerdesk
