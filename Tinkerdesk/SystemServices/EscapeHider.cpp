/*
 * Lets a plain Escape in a main window put the whole application out of sight when a stored
 * setting allows it. eventFilter takes the key press at the native window, finds the widget it
 * belongs to and asks shouldHideOnEscape, which checks the setting and then escapeMayHide before
 * it calls hideApplication. With the tray icon shown, windows are hidden and remembered in hidden_
 * until unhideApplication shows them again. Without it they are minimised and not remembered.
 */
#include "Tinkerdesk/SystemServices/EscapeHider.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

#include "Tinkerdesk/Editor/CaretTextEditor.h"
#include "Tinkerdesk/Foundation/DefaultSettings.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/Foundation/StoredValues.h"

namespace tinkerdesk {

namespace EscapeHiding {

namespace {

// The keypad modifier is left out: it tells where a key sits, not that another is held down, so it
// does not stop an Escape.
constexpr Qt::KeyboardModifiers heldModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::GroupSwitchModifier;

// Looks at dialogs at any depth below the window. One that is hidden but kept for later use does
// not count.
bool hasSheet(const QWidget* window) {
    const QList<QDialog*> dialogs = window->findChildren<QDialog*>();
    return std::any_of(dialogs.begin(), dialogs.end(), [](const QDialog* dialog) {
        return dialog->isWindow() && dialog->isVisible() && dialog->windowModality() == Qt::WindowModal;
    });
}

bool hasChildWindows(const QWidget* window) {
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == window || !other->isVisible()) continue;
        // The parent may be a widget deep inside the window, so its window is compared and not the
        // parent itself.
        if (other->parentWidget() && other->parentWidget()->window() == window) return true;
    }
    // Windows that are no widgets' (a QWindow of its own) count by their transient parent.
    const QWindow* handle = window->windowHandle();
    // Without a native window of its own, it can be no other window's transient parent.
    if (!handle) return false;
    const QWindowList windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.begin(), windows.end(), [handle](const QWindow* other) {
        return other != handle && other->isVisible() && other->transientParent() == handle;
    });
}

// A field being edited, or an input method's composition, keeps its Escape.
bool focusKeepsEscape(const QWidget* focus) {
    if (!focus) return false;
    if (qobject_cast<const QLineEdit*>(focus) || qobject_cast<const QAbstractSpinBox*>(focus)) return true;
    if (const auto* combo = qobject_cast<const QComboBox*>(focus)) return combo->isEditable();
    // A single-line editor counts as a field and always keeps its Escape. A longer one keeps it
    // only during a composition.
    if (const auto* editor = qobject_cast<const CaretTextEditor*>(focus))
        return editor->isSingleLine() || editor->isComposing();
    if (const auto* view = qobject_cast<const EditorTextView*>(focus)) return view->isComposing();
    return false;
}

}  // namespace

bool escapeMayHide(const QKeyEvent& event, const QWidget* eventWindow, const QWidget* keyWindow) {
    if (event.key() != Qt::Key_Escape) return false;
    if (event.modifiers() & heldModifiers) return false;
    // Once the two are equal and the first is not null, keyWindow is not null either, and the
    // lines below rely on that.
    if (!eventWindow || eventWindow != keyWindow) return false;
    if (!keyWindow->objectName().startsWith(QLatin1String("main"))) return false;
    if (hasSheet(keyWindow)) return false;
    if (hasChildWindows(keyWindow)) return false;
    return !focusKeepsEscape(keyWindow->focusWidget());
}

}  // namespace EscapeHiding

EscapeHider::EscapeHider(vantrell::VantrellDefaults& defaults, std::function<bool()> trayShown, QObject* parent)
    : QObject(parent), defaults_(defaults), trayShown_(std::move(trayShown)) {}

EscapeHider::~EscapeHider() = default;

bool EscapeHider::shouldHideOnEscape(const QKeyEvent& event, const QWidget* eventWindow) {
    // An unset value reads as false, so Escape hides nothing until the setting is turned on.
    if (!storedBool(defaults_, DefaultSettingKeys::escapeHidesWindow, false)) return false;
    if (!EscapeHiding::escapeMayHide(event, eventWindow, QApplication::activeWindow())) return false;
    hideApplication();
    return true;
}

void EscapeHider::hideApplication() {
    // Asked once, so that all windows go the same way. An empty function counts as no tray icon.
    const bool trayShown = trayShown_ && trayShown_();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->windowType() == Qt::Desktop) continue;
        if (trayShown) {
            // Kept as a QPointer, which turns null if the window is destroyed while hidden.
            hidden_.append(window);
            window->hide();
        } else if (!window->parentWidget() && !window->isMinimized()) {
            window->showMinimized();
        }
    }
}

bool EscapeHider::isHidingApplication() const {
    return std::any_of(hidden_.begin(), hidden_.end(), [](const QPointer<QWidget>& window) { return !window.isNull(); });
}

bool EscapeHider::unhideApplication() {
    // The list is emptied before any window is shown, so isHidingApplication is already false
    // while they appear, and a second call finds nothing to do.
    QList<QPointer<QWidget>> windows = std::exchange(hidden_, {});
    windows.removeAll(nullptr);
    if (windows.isEmpty()) return false;
    // Independent windows before those that stand on them, main windows first.
    const auto rank = [](const QWidget* window) {
        // Windows hidden in the order dialog, settings, main come back as main (0), settings (1),
        // dialog (2).
        if (window->parentWidget()) return 2;
        return window->objectName().startsWith(QLatin1String("main")) ? 0 : 1;
    };
    // Stable, so windows of equal rank keep the order in which they were hidden.
    std::stable_sort(windows.begin(), windows.end(),
                     [&rank](const QPointer<QWidget>& a, const QPointer<QWidget>& b) { return rank(a) < rank(b); });
    for (const QPointer<QWidget>& window : windows) window->show();
    // The first after sorting, and so a main window whenever one was hidden.
    QWidget* front = windows.front();
    front->raise();
    front->activateWindow();
    return true;
}

bool EscapeHider::eventFilter(QObject* watched, QEvent* event) {
    // A key press reaches the window before its focused widget: taken there,
    // the Escape is seen once and no widget acts on it first.
    if (event->type() != QEvent::KeyPress || !watched->isWindowType()) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->key() != Qt::Key_Escape) return false;
    // Stays null when the native window belongs to no widget, and escapeMayHide then refuses.
    const QWidget* eventWindow = nullptr;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowHandle() == watched) {
            eventWindow = window;
            break;
        }
    }
    // True stops the key press here. False lets it go on to the focused widget as usual.
    return shouldHideOnEscape(*key, eventWindow);
}

}  // namespace tinkerdesk

#include "moc_EscapeHider.cpp"
