#pragma once
// How a global shortcut is kept in the settings: under settingsKeyPrefix
// followed by the shortcut's name, as text holding a JSON object with the
// integer fields "carbonKeyCode" (a Mac virtual key code) and
// "carbonModifiers" (the Mac modifier bits), or the Boolean false once the
// user removed the shortcut. Files exported on a Mac carry the same form, so
// one table maps those codes to Qt keys: ⌘ is Ctrl, ⌥ Alt, ⌃ Meta and ⇧
// Shift. Qt Core only, so the fuzz build links it.

#include <QKeyCombination>
#include <QString>
#include <QVariant>

#include <optional>

namespace tinkerdesk::ShortcutStoredForm {

// A prefix of ours that the settings archive counts as portable, so
// exported settings files carry the shortcuts.
inline const QString settingsKeyPrefix = QStringLiteral("globalShortcut.");
QString settingsKey(const QString& name);

// The Mac modifier bits.
inline constexpr int commandBit = 0x0100;
inline constexpr int shiftBit = 0x0200;
inline constexpr int optionBit = 0x0800;
inline constexpr int controlBit = 0x1000;

// The table, both ways; nothing for a code or key it does not hold.
std::optional<Qt::Key> qtKey(int carbonKeyCode);
std::optional<int> carbonKeyCode(Qt::Key key);
// Nothing when a bit outside the four is set.
std::optional<Qt::KeyboardModifiers> qtModifiers(int carbonModifiers);
int carbonModifiers(Qt::KeyboardModifiers modifiers);

// The JSON text; nothing for text that is not such an object, a code the
// table does not hold, or modifier bits it does not know.
std::optional<QKeyCombination> decode(const QString& json);
std::optional<QKeyCombination> decode(const QByteArray& json);
// Compact JSON with the fields in a fixed order; nothing for a key the
// table does not hold (or keypad and group modifiers, which it cannot keep).
std::optional<QString> encode(QKeyCombination combination);

// A stored value as read back from the settings.
struct Stored {
    enum class Kind {
        absent,     // nothing stored: the default applies
        removed,    // the user removed the shortcut
        shortcut,   // a readable shortcut
        unreadable  // something else: treated as absent
    };
    Kind kind = Kind::absent;
    QKeyCombination combination;
};
// Settings files keep no types, so the Boolean false may come back as the
// text "false".
Stored read(const QVariant& value);
// What to store: the JSON text, or false for nothing. An invalid variant
// for a combination the table cannot keep.
QVariant write(const std::optional<QKeyCombination>& combination);

}  // namespace tinkerdesk::ShortcutStoredForm
