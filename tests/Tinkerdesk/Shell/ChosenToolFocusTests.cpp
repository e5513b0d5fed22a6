// Where the keyboard focus goes when a tool is chosen by name (in the
// sidebar's search or the command bar), over every tool of the catalogue:
// the chosen screen's first input takes it, so that what the user types or
// pastes next goes there; and a click anywhere on an empty input's "Paste or
// drop input" hint focuses that input.

#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QTreeView>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>

#include "../ModelEnvironment.h"
#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Chrome/SampleLoading.h"
#include "Tinkerdesk/CommandBar/CommandBarOverlay.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/Shell/MainWindow.h"
#include "Tinkerdesk/Chrome/NativeSearchField.h"
#include "Tinkerdesk/Shell/Sidebar.h"
#include "Tinkerdesk/Shell/ToolDetailView.h"
#include "Tinkerdesk/Foundation/WindowRoute.h"
#include "TinkerdeskKit/Catalog/Tool.h"

namespace tinkerdesk {

[[maybe_unused]] static void PrintTo(Tool tool, std::ostream* out) { *out << rawValue(tool); }

namespace {

QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

const char* className(const QWidget* widget) { return widget ? widget->metaObject()->className() : "nothing"; }

// A widget that takes typed text: an editable text view or one-line field,
// or the field inside a spin box or an editable combo box.
bool takesText(const QWidget* widget) {
    if (!widget) return false;
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) return !plain->isReadOnly();
    if (const auto* rich = qobject_cast<const QTextEdit*>(widget)) return !rich->isReadOnly();
    if (const auto* line = qobject_cast<const QLineEdit*>(widget)) {
        if (line->isReadOnly()) return false;
        const QWidget* parent = line->parentWidget();
        if (const auto* combo = qobject_cast<const QComboBox*>(parent)) return combo->isEditable();
        return true;
    }
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget)) return !spin->isReadOnly();
    if (const auto* combo = qobject_cast<const QComboBox*>(widget)) return combo->isEditable();
    return false;
}

// The input panes the screen shows, in reading order: top to bottom, then
// left to right.
QList<InputPane*> shownInputPanes(QWidget* screen) {
    QList<InputPane*> panes;
    for (InputPane* pane : screen->findChildren<InputPane*>())
        if (pane->isVisible()) panes << pane;
    std::stable_sort(panes.begin(), panes.end(), [screen](const InputPane* a, const InputPane* b) {
        const QPoint pa = a->mapTo(screen, QPoint());
        const QPoint pb = b->mapTo(screen, QPoint());
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    return panes;
}

bool showsTextField(QWidget* screen) {
    const auto widgets = screen->findChildren<QWidget*>();
    return std::any_of(widgets.begin(), widgets.end(), [](const QWidget* widget) {
        return widget->isVisible() && widget->isEnabled() && widget->focusPolicy() != Qt::NoFocus &&
               takesText(widget);
    });
}

// A main window on Home, active.
class WindowOnHome {
protected:
    void openWindow() {
        shared = environment.makeOwnedModel();
        MainWindowSetup setup;
        setup.shared = shared.get();
        setup.states = shared.get();
        setup.defaults = environment.defaults.get();
        window = std::make_unique<MainWindow>(setup);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->restoreStoredTool(QStringLiteral("home"));
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void closeWindow() {
        if (window) window->close();
        window.reset();
        LiveComputePool::shared().waitForDone();
    }

    // Ctrl+/, the tool's title and Return, as the user types them.
    void chooseBySearch(Tool tool) {
        window->focusSearch();
        deliverPostedEvents();
        NativeSearchField* field = window->sidebar()->searchField();
        ASSERT_EQ(QApplication::focusWidget(), field);
        // Titles hold characters such as arrows, which have no key of their own.
        for (const QChar character : qt(title(tool)))
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(character), Qt::NoModifier);
        ASSERT_EQ(field->text(), qt(title(tool)));
        QTest::keyClick(field, Qt::Key_Return);
        ASSERT_EQ(window->route().selection(), tool);
    }

    // Ctrl+K, the tool's title and Return in the command bar.
    void chooseInCommandBar(Tool tool) {
        emit window->commandBarRequested();
        CommandBarOverlay* bar = window->commandBar();
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([bar] { return bar->field()->hasFocus(); }));
        for (const QChar character : qt(title(tool)))
            QTest::sendKeyEvent(QTest::Click, bar->field(), Qt::Key_unknown, QString(character), Qt::NoModifier);
        QTest::keyClick(bar->field(), Qt::Key_Return);
        ASSERT_EQ(window->route().selection(), tool);
    }

    testing::ModelEnvironment environment;
    OwnedAppModel shared;
    std::unique_ptr<MainWindow> window;
};

// Where a tool is chosen by its title.
enum class ChosenIn { sidebarSearch, commandBar };

class ChosenToolFocus : public WindowOnHome, public ::testing::TestWithParam<std::tuple<Tool, ChosenIn>> {
protected:
    void SetUp() override { openWindow(); }
    void TearDown() override { closeWindow(); }
};

// Return in the sidebar's search or in the command bar puts the focus in the
// screen's first input pane (the one first in reading order), or, on a screen
// without one, in a field of the screen that takes text.
TEST_P(ChosenToolFocus, ChoosingAToolByNamePutsTheFocusInItsFirstInput) {
    const auto [tool, place] = GetParam();
    if (place == ChosenIn::sidebarSearch) chooseBySearch(tool);
    else chooseInCommandBar(tool);
    QWidget* screen = window->detail()->currentScreen();
    ASSERT_NE(screen, nullptr);
    // The editor of a pane may be made only after the screen's first frame.
    auto settled = [&] {
        const QList<InputPane*> panes = shownInputPanes(screen);
        if (!panes.isEmpty()) return panes.front()->editor() && QApplication::focusWidget() == panes.front()->editor();
        QWidget* focus = QApplication::focusWidget();
        return focus && screen->isAncestorOf(focus) && takesText(focus);
    };
    if (QTest::qWaitFor(settled, 3000)) return;
    testing::settleLive();
    QWidget* focus = QApplication::focusWidget();
    const QList<InputPane*> panes = shownInputPanes(screen);
    if (!panes.isEmpty()) {
        ADD_FAILURE() << "the focus is on " << className(focus) << ", not in the editor of the first of "
                      << panes.size() << " input panes";
    } else if (showsTextField(screen)) {
        ADD_FAILURE() << "the focus is on " << className(focus)
                      << (focus && screen->isAncestorOf(focus) ? "" : " outside the screen")
                      << ", not on a field that takes text";
    }
}

class EmptyInputHint : public WindowOnHome, public ::testing::TestWithParam<Tool> {
protected:
    void SetUp() override { openWindow(); }
    void TearDown() override { closeWindow(); }
};

// A press anywhere on an empty input's hint (its corners and its "Paste or
// drop input" label) focuses the editor under it, ready for Ctrl+V.
TEST_P(EmptyInputHint, AClickAnywhereOnItFocusesTheInput) {
    const Tool tool = GetParam();
    window->select(tool);
    QWidget* screen = window->detail()->currentScreen();
    ASSERT_NE(screen, nullptr);
    // Until the panes' editors are made, or every part built after the first
    // frame is and it holds no pane; what follows checks the screen either way.
    static_cast<void>(QTest::qWaitFor([&] {
        const QList<InputPane*> panes = shownInputPanes(screen);
        if (!panes.isEmpty()) return panes.front()->editor() != nullptr;
        const auto regions = screen->findChildren<FirstFrameDeferred*>();
        return std::all_of(regions.begin(), regions.end(), [](const FirstFrameDeferred* r) { return r->isReady(); });
    }, 2000));
    testing::settleLive();
    int hints = 0;
    for (InputPane* pane : shownInputPanes(screen)) {
        QWidget* hint = pane->emptyHint();
        if (!pane->editor() || !hint->isVisible()) continue;
        ++hints;
        QList<QPoint> points{QPoint(4, 4), QPoint(hint->width() - 4, hint->height() - 4)};
        for (const QLabel* label : hint->findChildren<QLabel*>())
            if (label->text() == QStringLiteral("Paste or drop input")) points << label->geometry().center();
        ASSERT_EQ(points.size(), 3);
        for (const QPoint& point : points) {
            window->sidebar()->list()->setFocus();
            ASSERT_NE(QApplication::focusWidget(), pane->editor());
            QWidget* target = hint->childAt(point) ? hint->childAt(point) : hint;
            QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(hint, point));
            EXPECT_EQ(QApplication::focusWidget(), pane->editor())
                << "pane " << hints << " at " << point.x() << "," << point.y() << ": the focus is on "
                << className(QApplication::focusWidget());
        }
    }
    if (hints == 0) GTEST_SKIP() << "no empty input with its hint on this screen";
}

std::string identifier(Tool tool) {
    std::string name;
    for (const char c : rawValue(tool))
        name += (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryTool, ChosenToolFocus,
                         ::testing::Combine(::testing::ValuesIn(allTools()),
                                            ::testing::Values(ChosenIn::sidebarSearch, ChosenIn::commandBar)),
                         [](const ::testing::TestParamInfo<std::tuple<Tool, ChosenIn>>& info) {
                             return identifier(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) == ChosenIn::sidebarSearch ? "_Search" : "_CommandBar");
                         });

INSTANTIATE_TEST_SUITE_P(EveryTool, EmptyInputHint, ::testing::ValuesIn(allTools()),
                         [](const ::testing::TestParamInfo<Tool>& info) { return identifier(info.param); });

}  // namespace
}  // namespace tinkerdesk
