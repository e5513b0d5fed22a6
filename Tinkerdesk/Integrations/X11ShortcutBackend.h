#pragma once
// Global shortcuts through X11 key grabs on the root window. Each shortcut
// is grabbed four times, alone and with Num Lock and Caps Lock, so the
// lock keys do not hide it; a grab another client holds makes the shortcut
// taken. Presses and releases arrive through a native event filter. Qt
// turns on detectable auto-repeat, so a held key presses again without
// releasing; where the server repeats the release too, a release followed
// at once by a press of the same key at the same time counts as a repeat.

#include "Tinkerdesk/Integrations/ShortcutBackend.h"

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct xcb_connection_t;
struct _XCBKeySymbols;

namespace tinkerdesk {

namespace X11Keys {
// The key symbol of a Qt key; nothing for keys without one here.
std::optional<std::uint32_t> keysym(Qt::Key key);
// The core modifier mask (Shift, Control, Mod1 for Alt, Mod4 for Meta).
std::optional<std::uint16_t> modifierMask(Qt::KeyboardModifiers modifiers);
}  // namespace X11Keys

class X11ShortcutBackend final : public ShortcutBackend, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // Over Qt's own connection to the X server; nothing when the
    // application does not run on X11.
    static std::unique_ptr<X11ShortcutBackend> make();
    X11ShortcutBackend(xcb_connection_t* connection, std::uint32_t root);
    ~X11ShortcutBackend() override;

    QString kind() const override { return QStringLiteral("X11"); }
    void bind(const std::vector<ShortcutBinding>& bindings) override;
    // Ungrabs every key and grabs them again; the keys a recorder waits for
    // then go to the focused window.
    bool setSuspended(bool suspended) override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct Grab {
        QString name;
        std::uint8_t keycode;
        std::uint16_t modifiers;
    };
    void ungrabAll();
    void grabAll();
    void flushRelease();

    xcb_connection_t* connection_;
    std::uint32_t root_;
    _XCBKeySymbols* symbols_;
    std::vector<Grab> grabs_;
    // What the last bind asked for, grabbed again after a suspension.
    std::vector<ShortcutBinding> bindings_;
    bool suspended_ = false;
    // The key a grab is holding down, and its name, until its release.
    std::optional<std::uint8_t> downKey_;
    QString downName_;
    struct PendingRelease {
        std::uint8_t keycode;
        std::uint32_t time;
        QString name;
    };
    std::optional<PendingRelease> pendingRelease_;
};

}  // namespace tinkerdesk
