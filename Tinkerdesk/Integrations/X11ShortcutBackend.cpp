#include "Tinkerdesk/Integrations/X11ShortcutBackend.h"

#include "Tinkerdesk/Integrations/X11Connection.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <cstdlib>

namespace tinkerdesk {

namespace X11Keys {

std::optional<std::uint32_t> keysym(Qt::Key key) {
    // Printable keys: Qt's codes are the upper-case Latin-1 ones, the key
    // symbols the lower-case.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return std::uint32_t(key - Qt::Key_A + 'a');
    if (key >= 0x20 && key <= 0x7e) return std::uint32_t(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35) return std::uint32_t(0xffbe + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Return: return 0xff0d;
    case Qt::Key_Enter: return 0xff8d;
    case Qt::Key_Tab: return 0xff09;
    case Qt::Key_Escape: return 0xff1b;
    case Qt::Key_Backspace: return 0xff08;
    case Qt::Key_Delete: return 0xffff;
    case Qt::Key_Insert: return 0xff63;
    case Qt::Key_Home: return 0xff50;
    case Qt::Key_End: return 0xff57;
    case Qt::Key_PageUp: return 0xff55;
    case Qt::Key_PageDown: return 0xff56;
    case Qt::Key_Left: return 0xff51;
    case Qt::Key_Up: return 0xff52;
    case Qt::Key_Right: return 0xff53;
    case Qt::Key_Down: return 0xff54;
    case Qt::Key_Help: return 0xff6a;
    case Qt::Key_Clear: return 0xff0b;
    default: return std::nullopt;
    }
}

std::optional<std::uint16_t> modifierMask(Qt::KeyboardModifiers modifiers) {
    if (modifiers & ~(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return std::nullopt;
    std::uint16_t mask = 0;
    if (modifiers & Qt::ShiftModifier) mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers & Qt::ControlModifier) mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers & Qt::AltModifier) mask |= XCB_MOD_MASK_1;
    if (modifiers & Qt::MetaModifier) mask |= XCB_MOD_MASK_4;
    return mask;
}

}  // namespace X11Keys

namespace {

// Caps Lock and Num Lock (Mod2 on every common layout).
constexpr std::uint16_t lockMasks[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};
constexpr std::uint16_t shortcutMasks =
    XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;

}  // namespace

std::unique_ptr<X11ShortcutBackend> X11ShortcutBackend::make() {
    xcb_connection_t* connection = x11Connection();
    if (!connection) return nullptr;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen) return nullptr;
    return std::make_unique<X11ShortcutBackend>(connection, screen->root);
}

X11ShortcutBackend::X11ShortcutBackend(xcb_connection_t* connection, std::uint32_t root)
    : connection_(connection), root_(root), symbols_(xcb_key_symbols_alloc(connection)) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11ShortcutBackend::~X11ShortcutBackend() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
    ungrabAll();
    xcb_key_symbols_free(symbols_);
}

void X11ShortcutBackend::ungrabAll() {
    for (const Grab& grab : grabs_)
        for (std::uint16_t lock : lockMasks) xcb_ungrab_key(connection_, grab.keycode, root_, grab.modifiers | lock);
    grabs_.clear();
    downKey_.reset();
    pendingRelease_.reset();
    xcb_flush(connection_);
}

void X11ShortcutBackend::bind(const std::vector<ShortcutBinding>& bindings) {
    bindings_ = bindings;
    ungrabAll();
    // Suspended: grabbed, and answered, when the suspension ends.
    if (!suspended_) grabAll();
}

bool X11ShortcutBackend::setSuspended(bool suspended) {
    if (suspended == suspended_) return true;
    suspended_ = suspended;
    ungrabAll();
    if (!suspended_) grabAll();
    return true;
}

void X11ShortcutBackend::grabAll() {
    QStringList taken;
    for (const ShortcutBinding& binding : bindings_) {
        const std::optional<std::uint32_t> symbol = X11Keys::keysym(binding.combination.key());
        const std::optional<std::uint16_t> mask = X11Keys::modifierMask(binding.combination.keyboardModifiers());
        xcb_keycode_t* codes = symbol && mask ? xcb_key_symbols_get_keycode(symbols_, *symbol) : nullptr;
        if (!codes || codes[0] == XCB_NO_SYMBOL) {
            // No key of this keyboard makes the symbol: nothing to press.
            std::free(codes);
            taken << binding.name;
            continue;
        }
        std::vector<Grab> made;
        std::vector<xcb_void_cookie_t> cookies;
        for (xcb_keycode_t* code = codes; *code != XCB_NO_SYMBOL; ++code) {
            // Not owner events: with them, a key pressed while one of our own
            // windows has the focus goes to that window instead of the root,
            // and the shortcut never fired over the application itself.
            for (std::uint16_t lock : lockMasks)
                cookies.push_back(xcb_grab_key_checked(connection_, 0, root_, std::uint16_t(*mask | lock), *code,
                                                       XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
            made.push_back({binding.name, *code, *mask});
        }
        std::free(codes);
        bool refused = false;
        for (const xcb_void_cookie_t& cookie : cookies) {
            if (xcb_generic_error_t* error = xcb_request_check(connection_, cookie)) {
                refused = true;
                std::free(error);
            }
        }
        if (refused) {
            // A taken shortcut leaves none of its grabs behind (ungrabbing
            // leaves the other client's alone).
            for (const Grab& grab : made)
                for (std::uint16_t lock : lockMasks)
                    xcb_ungrab_key(connection_, grab.keycode, root_, grab.modifiers | lock);
            taken << binding.name;
            continue;
        }
        grabs_.insert(grabs_.end(), made.begin(), made.end());
    }
    xcb_flush(connection_);
    emit bound(taken, QString());
}

void X11ShortcutBackend::flushRelease() {
    if (!pendingRelease_) return;
    const QString name = pendingRelease_->name;
    pendingRelease_.reset();
    emit released(name);
}

bool X11ShortcutBackend::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    const std::uint8_t type = event->response_type & ~0x80;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) return false;
    // Both event kinds share one layout.
    auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
    if (key->event != root_) return false;
    if (type == XCB_KEY_PRESS) {
        if (pendingRelease_ && pendingRelease_->keycode == key->detail && pendingRelease_->time == key->time) {
            // The server's repeat: the key never went up.
            downKey_ = pendingRelease_->keycode;
            downName_ = pendingRelease_->name;
            pendingRelease_.reset();
            return false;
        }
        flushRelease();
        const std::uint16_t modifiers = key->state & shortcutMasks;
        for (const Grab& grab : grabs_) {
            if (grab.keycode == key->detail && grab.modifiers == modifiers) {
                downKey_ = grab.keycode;
                downName_ = grab.name;
                emit pressed(grab.name);
                break;
            }
        }
        return false;
    }
    // The release goes with the press of the same key, whatever modifiers
    // were let go first.
    if (!downKey_ || *downKey_ != key->detail) return false;
    pendingRelease_ = PendingRelease{key->detail, key->time, downName_};
    downKey_.reset();
    // Qt hands over every event already read before it runs timers, so a
    // repeat's press, which comes with the release, is seen first.
    QTimer::singleShot(0, this, [this] { flushRelease(); });
    return false;
}

}  // namespace tinkerdesk

#include "moc_X11ShortcutBackend.cpp"
