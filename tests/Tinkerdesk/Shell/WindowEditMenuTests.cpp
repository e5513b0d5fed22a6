// The Edit menu of a main window over its one-line fields, with each tool's
// screen in it: the sidebar's search field and every option field of the
// screen (plain, inside a spin box or an editable combo box). Undo, Cut,
// Copy, Paste and Select All follow the focused field and act on it, as they
// do on the editors.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <memory>
#include <ostream>
#include <string>

#include "EveryScreenParam.h"
#include "../ModelEnvironment.h"
#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Shell/AppMenus.h"
#include "Tinkerdesk/Shell/MainWindow.h"
#include "Tinkerdesk/Chrome/NativeSearchField.h"
#include "Tinkerdesk/Shell/Sidebar.h"
#include "Tinkerdesk/Shell/ToolDetailView.h"
#include "Tinkerdesk/Foundation/WindowRoute.h"
#include "TinkerdeskKit/Catalog/Tool.h"

namespace tinkerdesk {

[[maybe_unused]] static void PrintTo(Tool tool, std::ostream* out) { *out << rawValue(tool); }

namespace {

// The Edit menu's item of that title.
QAction* editItem(QMainWindow& window, const QString& title) {
    for (QAction* menuAction : window.menuBar()->actions()) {
        if (menuAction->text() != QStringLiteral("&Edit") || !menuAction->menu()) continue;
        for (QAction* action : menuAction->menu()->actions())
            if (action->text() == title) return action;
    }
    return nullptr;
}

class WindowEditMenu : public ::testing::TestWithParam<std::optional<Tool>> {};

TEST_P(WindowEditMenu, FollowsTheFocusedOneLineField) {
    testing::ModelEnvironment environment;
    OwnedAppModel shared = environment.makeOwnedModel();
    MainWindowSetup setup;
    setup.shared = shared.get();
    setup.states = shared.get();
    setup.seedTool = GetParam();
    setup.defaults = environment.defaults.get();
    auto window = std::make_unique<MainWindow>(setup);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    AppMenus::install(*window, *shared, AppMenuActions{});
    if (!GetParam()) window->restoreStoredTool(QStringLiteral("home"));
    window->show();
    testing::settleLive();
    ASSERT_EQ(window->route().selection(), GetParam());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    QAction* undo = editItem(*window, QStringLiteral("Undo"));
    QAction* cut = editItem(*window, QStringLiteral("Cut"));
    QAction* copy = editItem(*window, QStringLiteral("Copy"));
    QAction* paste = editItem(*window, QStringLiteral("Paste"));
    QAction* selectAll = editItem(*window, QStringLiteral("Select All"));
    ASSERT_TRUE(undo && cut && copy && paste && selectAll);

    // The sidebar's search field: typing makes Undo available, and Undo
    // takes the typing back.
    NativeSearchField* search = window->sidebar()->searchField();
    window->focusSearch();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), search);
    EXPECT_FALSE(undo->isEnabled());
    QTest::keyClicks(search, QStringLiteral("zq"));
    ASSERT_EQ(search->text(), QStringLiteral("zq"));
    EXPECT_TRUE(undo->isEnabled());
    undo->trigger();
    EXPECT_NE(search->text(), QStringLiteral("zq"));
    search->clear();

    QList<QLineEdit*> fields{search};
    if (QWidget* screen = window->detail()->currentScreen())
        for (QLineEdit* line : screen->findChildren<QLineEdit*>())
            if (line->isVisible() && line->isEnabled() && !line->isReadOnly() && line->focusPolicy() != Qt::NoFocus)
                fields << line;
    int checked = 0;
    for (QLineEdit* line : fields) {
        const std::string name = line == search ? std::string("the search field")
                                                : std::string(line->parentWidget()->metaObject()->className()) +
                                                      "'s field \"" + line->accessibleName().toStdString() + "\"";
        line->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        QWidget* focus = QApplication::focusWidget();
        // A spin box or combo box takes the focus for its field.
        if (focus != line && focus != line->parentWidget()) continue;
        if (line->text().isEmpty()) line->insert(QStringLiteral("ab"));
        QCoreApplication::processEvents();
        if (line->text().isEmpty()) continue;  // a field that takes no such text
        const QString text = line->text();
        const bool shows = line->echoMode() == QLineEdit::Normal;
        ++checked;

        QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
        line->deselect();
        QCoreApplication::processEvents();
        EXPECT_FALSE(copy->isEnabled()) << name;
        EXPECT_TRUE(paste->isEnabled()) << name;
        EXPECT_TRUE(selectAll->isEnabled()) << name;
        selectAll->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(line->selectedText(), text) << name;
        EXPECT_EQ(copy->isEnabled(), shows) << name;
        EXPECT_EQ(cut->isEnabled(), shows) << name;
        if (shows) {
            QGuiApplication::clipboard()->clear();
            copy->trigger();
            EXPECT_EQ(QGuiApplication::clipboard()->text(), text) << name;
        }
    }
    EXPECT_GE(checked, 1);
    window->close();
    window.reset();
    LiveComputePool::shared().waitForDone();
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, WindowEditMenu, ::testing::ValuesIn(testing::everyScreen()), testing::screenCaseName);

}  // namespace
}  // namespace tinkerdesk
