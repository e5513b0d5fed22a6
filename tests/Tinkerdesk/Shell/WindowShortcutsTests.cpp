// Every key a window answers to, with each tool's screen in it: the menus'
// items, the window's own actions and the screen's actions and shortcuts.
// A key that two enabled ones answer with the focus on the same control is
// ambiguous, and Qt then runs neither.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>
#include <QTest>

#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "EveryScreenParam.h"
#include "../ModelEnvironment.h"
#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Shell/AppMenus.h"
#include "Tinkerdesk/Shell/MainWindow.h"
#include "Tinkerdesk/Shell/ToolDetailView.h"
#include "Tinkerdesk/Foundation/WindowRoute.h"
#include "TinkerdeskKit/Catalog/Tool.h"

namespace tinkerdesk {

[[maybe_unused]] static void PrintTo(Tool tool, std::ostream* out) { *out << rawValue(tool); }

namespace {

// What claims a key: an action's or a shortcut's text and kind.
QString claimant(const QObject* object, const QString& text) {
    return QString::fromLatin1(object->metaObject()->className()) + QStringLiteral(" \u201C") + text +
           QStringLiteral("\u201D");
}

// Whether a shortcut of `context` owned by `owner` is in reach with the focus
// on `focus`, as Qt's shortcut map decides it within one window.
bool inReach(Qt::ShortcutContext context, const QWidget* owner, const QWidget* focus) {
    switch (context) {
        case Qt::WidgetShortcut:
            return owner == focus;
        case Qt::WidgetWithChildrenShortcut:
            return owner == focus || (owner && owner->isAncestorOf(focus));
        case Qt::WindowShortcut:
        case Qt::ApplicationShortcut:
            return true;
    }
    return false;
}

// Each key that more than one enabled action or shortcut answers with the
// focus on `focus`, with what claims it; each action once however many
// menus show it. Qt runs none of them then.
std::map<QString, QStringList> clashesAt(QWidget& window, const QWidget* focus) {
    std::map<QString, QStringList> keys;
    auto add = [&keys](const QList<QKeySequence>& sequences, const QString& who) {
        QStringList seen;
        for (const QKeySequence& sequence : sequences) {
            const QString key = sequence.toString(QKeySequence::PortableText);
            if (key.isEmpty() || seen.contains(key)) continue;
            seen << key;
            keys[key] << who;
        }
    };
    for (const QAction* action : window.findChildren<QAction*>()) {
        if (!action->isEnabled() || action->shortcuts().isEmpty()) continue;
        // A menu bar's items and the window's own actions reach the whole
        // window; an action of a widget reaches as its context says.
        bool reach = false;
        for (const QObject* object : action->associatedObjects()) {
            const auto* widget = qobject_cast<const QWidget*>(object);
            if (!widget) continue;
            const bool menu = qobject_cast<const QMenu*>(widget) != nullptr;
            reach = reach || inReach(menu ? Qt::WindowShortcut : action->shortcutContext(), widget, focus);
        }
        if (reach) add(action->shortcuts(), claimant(action, action->text()));
    }
    for (const QShortcut* shortcut : window.findChildren<QShortcut*>()) {
        const auto* owner = qobject_cast<const QWidget*>(shortcut->parent());
        if (!shortcut->isEnabled() || !inReach(shortcut->context(), owner, focus)) continue;
        const QString ownerName = owner ? QString::fromLatin1(owner->metaObject()->className()) : QString();
        add(shortcut->keys(), claimant(shortcut, ownerName));
    }
    std::erase_if(keys, [](const auto& entry) { return entry.second.size() < 2; });
    return keys;
}

class WindowShortcuts : public ::testing::TestWithParam<std::optional<Tool>> {};

TEST_P(WindowShortcuts, EveryKeyHasOneClaimantInTheWindow) {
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
    ASSERT_NE(window->detail()->currentScreen(), nullptr);

    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // With the focus on each control of the window in turn: the screen's,
    // the sidebar's search field and list, and none.
    QList<QWidget*> focuses{nullptr};
    for (QWidget* widget : window->findChildren<QWidget*>())
        if (widget->isVisible() && widget->isEnabled() && widget->focusPolicy() != Qt::NoFocus) focuses << widget;
    for (QWidget* focus : focuses) {
        if (focus) focus->setFocus(Qt::OtherFocusReason);
        else if (QWidget* current = QApplication::focusWidget()) current->clearFocus();
        QCoreApplication::processEvents();
        if (focus && QApplication::focusWidget() != focus) continue;  // it gave the focus on
        for (const auto& [key, claimants] : clashesAt(*window, focus))
            ADD_FAILURE() << key.toStdString() << " with the focus on "
                          << (focus ? focus->metaObject()->className() : "nothing") << ": "
                          << claimants.join(QStringLiteral(", ")).toStdString();
    }
    window->close();
    window.reset();
    LiveComputePool::shared().waitForDone();
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, WindowShortcuts, ::testing::ValuesIn(testing::everyScreen()), testing::screenCaseName);

}  // namespace
}  // namespace tinkerdesk
