#pragma once
// Escape hides the whole application when the user has turned
// "escapeHidesWindow" on: an application event filter looks at each key
// press as it reaches one of the application's windows, before any widget
// of that window does, and swallows the Escape it acted on.

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QKeyEvent;
class QWidget;

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

namespace EscapeHiding {

// Whether an Escape press that reached eventWindow may hide the application
// while keyWindow is the active window; the setting is not read here. In
// order: the key is Escape; no Shift, Ctrl, Alt, Meta or mode switch is held
// (keypad and Caps Lock do not count); the event's window is the key window
// and its object name begins with "main"; no sheet (a visible window-modal
// dialog) is open on it and no visible window is its child; and its focus is
// neither in a field (a line edit, a spin box, an editable combo box, a
// single-line text editor) nor in an editor whose input method is composing.
bool escapeMayHide(const QKeyEvent& event, const QWidget* eventWindow, const QWidget* keyWindow);

}  // namespace EscapeHiding

class EscapeHider final : public QObject {
    Q_OBJECT

public:
    // trayShown tells whether the tray icon is there to bring the windows back.
    EscapeHider(vantrell::VantrellDefaults& defaults, std::function<bool()> trayShown, QObject* parent = nullptr);
    ~EscapeHider() override;

    // True when the setting is on and escapeMayHide holds for the window the
    // event reached and QApplication::activeWindow(): the application is
    // then hidden and the event must go no further. False leaves the event
    // to its normal target.
    bool shouldHideOnEscape(const QKeyEvent& event, const QWidget* eventWindow);

    // Hides every window while the tray icon shows, keeping them to bring
    // back; minimises the independent windows otherwise (the desktop's
    // taskbar brings those back).
    void hideApplication();
    // Shows again what hideApplication hid, the main windows first, and
    // brings the first of them forward. Whether anything was hidden.
    bool unhideApplication();
    bool isHidingApplication() const;
    void setTrayShown(std::function<bool()> trayShown) { trayShown_ = std::move(trayShown); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    vantrell::VantrellDefaults& defaults_;
    std::function<bool()> trayShown_;
    QList<QPointer<QWidget>> hidden_;
};

}  // namespace tinkerdesk
