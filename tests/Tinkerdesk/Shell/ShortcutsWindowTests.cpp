// The Keyboard Shortcuts reference: its rows agree with the menus and the
// recorded hot keys, and it opens as a sheet only where a sheet fits.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Integrations/GlobalShortcuts.h"
#include "Tinkerdesk/Integrations/ShortcutBackend.h"
#include "Tinkerdesk/Onboarding/OnboardingWindowController.h"
#include "Tinkerdesk/Shell/AppMenus.h"
#include "Tinkerdesk/Shell/MainWindow.h"
#include "Tinkerdesk/Shell/ShortcutsWindow.h"
#include "TinkerdeskKit/Catalog/Tool.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

// This is the process-wide store, so what one test records is still there for the next. Tests
// therefore set the shortcuts they check before reading them.
vantrell::VantrellDefaults& defaults() { return vantrell::VantrellDefaults::standard(); }

// Returns the first row with this description, skipping headers, or null when there is none. The
// pointer aims into the caller's vector, so it is good only while that vector lives.
const ShortcutEntry* row(const std::vector<ShortcutEntry>& entries, const QString& description) {
    for (const ShortcutEntry& entry : entries)
        if (!entry.isHeader() && entry.description == description) return &entry;
    return nullptr;
}

TEST(ShortcutsContent, NumberedToolsAndRecordedHotKeys) {
    GlobalShortcuts registry(nullptr, QStringLiteral("none here"), defaults());
    // One hot key is cleared and the other put back to its default, so the table has to show both
    // an unset and a set one, whatever the store held before.
    registry.setShortcut(QStringLiteral("quickPanel"), std::nullopt);
    registry.resetToDefault(QStringLiteral("instantReplace"));
    const std::vector<ShortcutEntry> entries = ShortcutsContent::entries(nullptr, defaults());

    std::vector<QString> sections;
    for (const ShortcutEntry& entry : entries)
        if (entry.isHeader()) sections.push_back(entry.section);
    EXPECT_EQ(sections, (std::vector<QString>{QStringLiteral("Tools"), QStringLiteral("Clipboard"),
                                              QStringLiteral("Quick Panel"), QStringLiteral("In Tools"),
                                              QStringLiteral("Editor")}));

    // One row per numbered tool, in catalogue order, right after the header.
    int numbered = 0;
    // The header sits at index 0 and the counter goes up before it is used as an index, so the
    // first numbered tool is read from entries.at(1). Tools without a number are skipped before
    // the count and take up no index.
    for (Tool tool : allTools()) {
        const auto number = shortcutNumber(tool);
        if (!number) continue;
        ++numbered;
        const ShortcutEntry& entry = entries.at(static_cast<size_t>(numbered));
        EXPECT_EQ(entry.description.toStdString(), std::string(title(tool)));
        EXPECT_EQ(entry.keys, QStringLiteral("Ctrl+%1").arg(*number));
        EXPECT_EQ(entry.accessibleDescription(), entry.description + QStringLiteral(": Control-%1").arg(*number));
    }
    // Without this count the loop would also pass if no tool had a number.
    EXPECT_EQ(numbered, 9);

    const ShortcutEntry* quickPanel = row(entries, QStringLiteral("Quick Panel (from any app; change in Settings)"));
    ASSERT_NE(quickPanel, nullptr);
    EXPECT_EQ(quickPanel->keys, QStringLiteral("Not set"));
    EXPECT_EQ(quickPanel->accessibleDescription(),
              QStringLiteral("Quick Panel (from any app; change in Settings): Not set"));
    const ShortcutEntry* replace = row(entries, QStringLiteral("Detect & replace the clipboard (from any app)"));
    ASSERT_NE(replace, nullptr);
    EXPECT_EQ(replace->keys, QStringLiteral("Ctrl+Alt+Shift+B"));

    // The spoken form names keys in words: the comma key is read as "comma", a range of keys is
    // joined by "to" and alternatives by a comma. "Type letters" is no key and is read as it
    // stands.
    const std::pair<const char*, const char*> fixed[] = {
        {"All tools", "All tools: Control-Shift-0"},
        {"Open a detected-tool chip", "Open a detected-tool chip: Control-Alt-1 to Control-Alt-3"},
        {"Type-ahead: pick a transform or recipe", "Type-ahead: pick a transform or recipe: Type letters"},
        {"Bigger / smaller text", "Bigger / smaller text: Control-Plus, Control-Minus"},
        {"Settings", "Settings: Control-comma"},
        {"Next / previous control (Tab types a tab)",
         "Next / previous control (Tab types a tab): Control-Tab, Control-Shift-Tab"},
    };
    for (const auto& [description, spoken] : fixed) {
        const ShortcutEntry* entry = row(entries, QString::fromUtf8(description));
        ASSERT_NE(entry, nullptr) << description;
        EXPECT_EQ(entry->accessibleDescription(), QString::fromUtf8(spoken));
    }

    // A shortcut recorded later shows in the next table built.
    registry.resetToDefault(QStringLiteral("quickPanel"));
    // The table built earlier is a snapshot, so a new one is asked for. That temporary vector
    // lasts to the end of the full expression, long enough for the row's keys to be compared.
    EXPECT_EQ(row(ShortcutsContent::entries(nullptr, defaults()),
                  QStringLiteral("Quick Panel (from any app; change in Settings)"))
                  ->keys,
              QStringLiteral("Ctrl+Alt+B"));
}

// Every key the menus bind is read from the menu action, so a changed
// binding shows in the table.
TEST(ShortcutsContent, KeysComeFromTheMenus) {
    // The window is handed a plain pointer to the model, so the model is declared first and
    // destroyed last.
    OwnedAppModel model = makeAppModel(AppModelEnvironment{});
    MainWindowSetup setup;
    setup.shared = model.get();
    MainWindow window(setup);
    AppMenus::install(window, *model, AppMenuActions{});
    // Only actions that already have a shortcut take a new one, and each takes the next function
    // key: the first gets Ctrl+Alt+Shift+F1, the second Ctrl+Alt+Shift+F2. Qt numbers F1 to F35 in
    // a row, which leaves room for 35 bound actions.
    int next = 0;
    const Qt::KeyboardModifiers held = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
    for (QAction* action : window.findChildren<QAction*>())
        if (!action->shortcut().isEmpty())
            action->setShortcut(QKeySequence(QKeyCombination(held, static_cast<Qt::Key>(Qt::Key_F1 + next++))));
    // Passing the window is what makes the table follow its actions; with a null window, as in the
    // test above, the rows still carry keys.
    const std::vector<ShortcutEntry> entries = ShortcutsContent::entries(&window, defaults());
    const char* followed[] = {
        "All tools",         "Command bar: tools, actions, recipes", "Search tools in the sidebar",
        "Check clipboard",   "Compact overlay",                      "New window",
        "Actual size",       "Toggle line wrap",                     "Toggle line numbers",
        "Settings",          "Bigger / smaller text",
    };
    for (const char* description : followed) {
        const ShortcutEntry* entry = row(entries, QString::fromUtf8(description));
        ASSERT_NE(entry, nullptr) << description;
        // Only the prefix is compared, because which function key an action got depends on the
        // order findChildren returned them. For a row with two keys this covers the first.
        EXPECT_TRUE(entry->keys.startsWith(QStringLiteral("Ctrl+Alt+Shift+F"))) << description << ": "
                                                                                  << entry->keys.toStdString();
    }
    // Index 1 is the first numbered tool, right after the "Tools" header, so the tool rows are
    // shown to follow the menus too.
    EXPECT_TRUE(entries.at(1).keys.startsWith(QStringLiteral("Ctrl+Alt+Shift+F"))) << entries.at(1).keys.toStdString();
}

TEST(ShortcutsWindow, OpensAsASheetOnlyWhereOneFits) {
    QWidget hidden;
    QWidget shown;
    shown.show();
    QWidget withSheet;
    withSheet.show();
    // A visible window-modal child is what rules its host out for a second sheet. Declared after
    // its parent, it is destroyed first, so the parent never tries to delete an object on the
    // stack.
    QDialog sheet(&withSheet);
    sheet.setWindowModality(Qt::WindowModal);
    sheet.show();
    QWidget panel(nullptr, Qt::Tool);
    panel.show();
    struct Case {
        const char* name;
        const QWidget* host;
        ShortcutsWindow::Presentation expected;
    };
    const Case cases[] = {
        {"no window", nullptr, ShortcutsWindow::Presentation::window},
        {"hidden", &hidden, ShortcutsWindow::Presentation::window},
        {"visible", &shown, ShortcutsWindow::Presentation::sheet},
        {"has a sheet", &withSheet, ShortcutsWindow::Presentation::window},
        {"panel", &panel, ShortcutsWindow::Presentation::window},
    };
    for (const Case& test : cases) EXPECT_EQ(ShortcutsWindow::presentation(test.host), test.expected) << test.name;
}

QPushButton* doneButton(QDialog* dialog) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Done")) return button;
    return nullptr;
}

TEST(ShortcutsWindow, ASheetOnTheActiveWindowEndsWithDoneAndTheNextOpenBuildsAnew) {
    QWidget host;
    host.setObjectName(QStringLiteral("main"));
    host.resize(600, 400);
    host.show();
    host.activateWindow();
    // show() takes no host and has to find one itself, and activation arrives from the window
    // system some time after the request, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));

    QDialog* sheet = ShortcutsWindow::show();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->parentWidget(), &host);
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Keyboard Shortcuts"));
    // Asked again while it shows: the same one.
    EXPECT_EQ(ShortcutsWindow::show(), sheet);

    QPushButton* done = doneButton(sheet);
    ASSERT_NE(done, nullptr);
    EXPECT_TRUE(done->isDefault());
    // The raw pointer can't tell whether the dialog was deleted; this one turns null when it is.
    QPointer<QDialog> ended(sheet);
    done->click();
    EXPECT_EQ(ShortcutsWindow::current(), nullptr);
    // The dialog can still be read here because Done only schedules its deletion, although
    // current() has already let go of it.
    EXPECT_FALSE(sheet->isVisible());
    // No event loop runs between these lines, so the scheduled deletion is carried out by hand.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ended.isNull());

    QDialog* next = ShortcutsWindow::show();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->parentWidget(), &host);
    // The sheet is a child of the host on the stack, so it is ended before the host goes out of
    // scope.
    ShortcutsWindow::close();
}

TEST(ShortcutsWindow, WithoutAWindowItStandsAloneAndAClosedOneIsReplaced) {
    // Windows left showing by other tests could be taken as a host, so all of them are hidden
    // first.
    for (QWidget* widget : QApplication::topLevelWidgets()) widget->hide();
    QDialog* window = ShortcutsWindow::show();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->parentWidget(), nullptr);
    EXPECT_EQ(window->windowModality(), Qt::NonModal);
    EXPECT_GE(window->width(), 460);

    // The close button hides it but the reference stays; the next open
    // replaces it with a new window and deletes the old one.
    QPointer<QDialog> closed(window);
    window->close();
    // Unlike a click on Done, closing the window leaves current() pointing at it.
    EXPECT_EQ(ShortcutsWindow::current(), window);
    QDialog* replacement = ShortcutsWindow::show();
    // Already null with no posted events sent in between, so the old window is gone by the time
    // show() returns. Comparing addresses would prove little, as a new dialog may be given the old
    // one's memory.
    EXPECT_TRUE(closed.isNull());
    EXPECT_NE(replacement, nullptr);
    EXPECT_TRUE(replacement->isVisible());
    ShortcutsWindow::close();
}

}  // namespace
}  // namespace tinkerdesk

namespace tinkerdesk {
namespace {

// The two Help items open their windows.
TEST(HelpMenuWindows, WelcomeAndKeyboardShortcutsOpenTheirWindows) {
    OwnedAppModel model = makeAppModel(AppModelEnvironment{});
    MainWindowSetup setup;
    setup.shared = model.get();
    MainWindow window(setup);
    AppMenus::install(window, *model, AppMenuActions{});
    QMenu* help = nullptr;
    // Menus are found by their text as set, with the ampersand that marks the mnemonic, so "Help"
    // alone would not match.
    for (QAction* action : window.menuBar()->actions())
        if (action->menu() && action->text() == QStringLiteral("&Help")) help = action->menu();
    ASSERT_NE(help, nullptr);
    QAction* welcome = nullptr;
    QAction* shortcuts = nullptr;
    for (QAction* action : help->actions()) {
        if (action->text() == QStringLiteral("Welcome to Tinkerdesk")) welcome = action;
        if (action->text() == QStringLiteral("Keyboard Shortcuts")) shortcuts = action;
    }
    ASSERT_NE(welcome, nullptr);
    ASSERT_NE(shortcuts, nullptr);
    EXPECT_TRUE(welcome->isEnabled());
    EXPECT_TRUE(shortcuts->isEnabled());

    welcome->trigger();
    QDialog* onboarding = OnboardingWindowController::shared().window();
    ASSERT_NE(onboarding, nullptr);
    EXPECT_TRUE(onboarding->isVisible());
    // The controller is shared by the whole process, so its window is closed before the second
    // item is tried.
    onboarding->close();

    shortcuts->trigger();
    ASSERT_NE(ShortcutsWindow::current(), nullptr);
    EXPECT_TRUE(ShortcutsWindow::current()->isVisible());
    ShortcutsWindow::close();
}

}  // namespace
}  // namespace tinkerdesk
