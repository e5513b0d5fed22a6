/*
 * Translates global shortcuts between their stored text and Qt key combinations, through two fixed
 * tables, one of keys and one of modifiers. decode parses the JSON, checks both numbers and looks
 * them up; encode does the reverse and refuses what it could not read back unchanged. read and
 * write wrap them for the settings store, where false means that the user removed the shortcut.
 */
#include "Tinkerdesk/Integrations/ShortcutStoredForm.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <array>
#include <cmath>
#include <utility>

namespace tinkerdesk::ShortcutStoredForm {

namespace {

// Mac virtual key codes (the US layout's positions) and the Qt keys they
// stand for. The Help key sits where other keyboards have Insert.
constexpr std::pair<int, Qt::Key> keyTable[] = {
    {0x00, Qt::Key_A},          {0x01, Qt::Key_S},          {0x02, Qt::Key_D},
    {0x03, Qt::Key_F},          {0x04, Qt::Key_H},          {0x05, Qt::Key_G},
    {0x06, Qt::Key_Z},          {0x07, Qt::Key_X},          {0x08, Qt::Key_C},
    {0x09, Qt::Key_V},          {0x0B, Qt::Key_B},          {0x0C, Qt::Key_Q},
    {0x0D, Qt::Key_W},          {0x0E, Qt::Key_E},          {0x0F, Qt::Key_R},
    {0x10, Qt::Key_Y},          {0x11, Qt::Key_T},          {0x12, Qt::Key_1},
    {0x13, Qt::Key_2},          {0x14, Qt::Key_3},          {0x15, Qt::Key_4},
    {0x16, Qt::Key_6},          {0x17, Qt::Key_5},          {0x18, Qt::Key_Equal},
    {0x19, Qt::Key_9},          {0x1A, Qt::Key_7},          {0x1B, Qt::Key_Minus},
    {0x1C, Qt::Key_8},          {0x1D, Qt::Key_0},          {0x1E, Qt::Key_BracketRight},
    {0x1F, Qt::Key_O},          {0x20, Qt::Key_U},          {0x21, Qt::Key_BracketLeft},
    {0x22, Qt::Key_I},          {0x23, Qt::Key_P},          {0x24, Qt::Key_Return},
    {0x25, Qt::Key_L},          {0x26, Qt::Key_J},          {0x27, Qt::Key_Apostrophe},
    {0x28, Qt::Key_K},          {0x29, Qt::Key_Semicolon},  {0x2A, Qt::Key_Backslash},
    {0x2B, Qt::Key_Comma},      {0x2C, Qt::Key_Slash},      {0x2D, Qt::Key_N},
    {0x2E, Qt::Key_M},          {0x2F, Qt::Key_Period},     {0x30, Qt::Key_Tab},
    {0x31, Qt::Key_Space},      {0x32, Qt::Key_QuoteLeft},  {0x33, Qt::Key_Backspace},
    {0x35, Qt::Key_Escape},     {0x40, Qt::Key_F17},        {0x4F, Qt::Key_F18},
    {0x50, Qt::Key_F19},        {0x5A, Qt::Key_F20},        {0x60, Qt::Key_F5},
    {0x61, Qt::Key_F6},         {0x62, Qt::Key_F7},         {0x63, Qt::Key_F3},
    {0x64, Qt::Key_F8},         {0x65, Qt::Key_F9},         {0x67, Qt::Key_F11},
    {0x69, Qt::Key_F13},        {0x6A, Qt::Key_F16},        {0x6B, Qt::Key_F14},
    {0x6D, Qt::Key_F10},        {0x6F, Qt::Key_F12},        {0x71, Qt::Key_F15},
    {0x72, Qt::Key_Insert},     {0x73, Qt::Key_Home},       {0x74, Qt::Key_PageUp},
    {0x75, Qt::Key_Delete},     {0x76, Qt::Key_F4},         {0x77, Qt::Key_End},
    {0x78, Qt::Key_F2},         {0x79, Qt::Key_PageDown},   {0x7A, Qt::Key_F1},
    {0x7B, Qt::Key_Left},       {0x7C, Qt::Key_Right},      {0x7D, Qt::Key_Down},
    {0x7E, Qt::Key_Up},
};

// Used in both directions, so each bit and each Qt modifier may appear only once. A modifier added
// here also has to go into knownBits and keptModifiers, or qtModifiers and encode would go on
// refusing it.
constexpr std::array<std::pair<int, Qt::KeyboardModifier>, 4> modifierTable = {{
    {commandBit, Qt::ControlModifier},
    {optionBit, Qt::AltModifier},
    {controlBit, Qt::MetaModifier},
    {shiftBit, Qt::ShiftModifier},
}};

constexpr int knownBits = commandBit | optionBit | controlBit | shiftBit;
constexpr Qt::KeyboardModifiers keptModifiers =
    Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::ShiftModifier;

// A JSON number that is a whole number in int's range.
std::optional<int> wholeNumber(const QJsonValue& value) {
    // A missing field reads as undefined, which is not a double, so it is refused here too.
    if (!value.isDouble()) return std::nullopt;
    const double number = value.toDouble();
    // The range is checked before the cast, because converting a double that int cannot hold is
    // undefined. 40.0 passes as 40; 40.5 and 3000000000 give nothing.
    if (!std::isfinite(number) || number != std::floor(number) || number < -2147483648.0 || number > 2147483647.0)
        return std::nullopt;
    return int(number);
}

}  // namespace

QString settingsKey(const QString& name) { return settingsKeyPrefix + name; }

std::optional<Qt::Key> qtKey(int code) {
    // A plain scan: each code and each key stands once in the table, so the first match is the
    // only one, and qtKey and carbonKeyCode undo each other.
    for (const auto& [carbon, key] : keyTable)
        if (carbon == code) return key;
    return std::nullopt;
}

std::optional<int> carbonKeyCode(Qt::Key key) {
    for (const auto& [carbon, qt] : keyTable)
        if (qt == key) return carbon;
    return std::nullopt;
}

std::optional<Qt::KeyboardModifiers> qtModifiers(int bits) {
    // A foreign bit refuses the whole value instead of being dropped; a negative number fails as
    // well, its sign bit being foreign. 0x0900 is commandBit and optionBit, so it gives Ctrl+Alt;
    // 0 is valid and gives no modifiers.
    if (bits & ~knownBits) return std::nullopt;
    Qt::KeyboardModifiers modifiers;
    for (const auto& [bit, modifier] : modifierTable)
        if (bits & bit) modifiers |= modifier;
    return modifiers;
}

int carbonModifiers(Qt::KeyboardModifiers modifiers) {
    int bits = 0;
    for (const auto& [bit, modifier] : modifierTable)
        if (modifiers.testFlag(modifier)) bits |= bit;
    return bits;
}

std::optional<QKeyCombination> decode(const QByteArray& json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    const QJsonObject object = document.object();
    const std::optional<int> code = wholeNumber(object.value(QLatin1String("carbonKeyCode")));
    const std::optional<int> bits = wholeNumber(object.value(QLatin1String("carbonModifiers")));
    // Tests presence, not value: code 0 is the A key and modifiers 0 mean none, both valid.
    if (!code || !bits) return std::nullopt;
    const std::optional<Qt::Key> key = qtKey(*code);
    const std::optional<Qt::KeyboardModifiers> modifiers = qtModifiers(*bits);
    if (!key || !modifiers) return std::nullopt;
    // For example, carbonKeyCode 40 (0x28) with carbonModifiers 768 (0x0300) gives Ctrl+Shift+K.
    // Other fields in the object are ignored.
    return QKeyCombination(*modifiers, *key);
}

std::optional<QKeyCombination> decode(const QString& json) { return decode(json.toUtf8()); }

std::optional<QString> encode(QKeyCombination combination) {
    // Refused rather than stripped: carbonModifiers leaves out flags it has no bit for, so Ctrl
    // with keypad 5 would be stored as plain Ctrl+5.
    if (combination.keyboardModifiers() & ~keptModifiers) return std::nullopt;
    const std::optional<int> code = carbonKeyCode(combination.key());
    if (!code) return std::nullopt;
    // Alt+Space, for example, gives code 49 and modifiers 2048.
    return QStringLiteral("{\"carbonKeyCode\":%1,\"carbonModifiers\":%2}")
        .arg(*code)
        .arg(carbonModifiers(combination.keyboardModifiers()));
}

Stored read(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return {};
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? Stored{Stored::Kind::unreadable, {}} : Stored{Stored::Kind::removed, {}};
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray) {
        const QString text = value.toString();
        // Without this test the text would fail in decode and count as unreadable, so a removed
        // shortcut would be treated as absent and get its default back.
        if (text.trimmed().compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return {Stored::Kind::removed, {}};
        if (const std::optional<QKeyCombination> combination = decode(text))
            return {Stored::Kind::shortcut, *combination};
    }
    return {Stored::Kind::unreadable, {}};
}

QVariant write(const std::optional<QKeyCombination>& combination) {
    if (!combination) return QVariant(false);
    if (const std::optional<QString> json = encode(*combination)) return QVariant(*json);
    // Invalid rather than false, so that a refused combination is not taken for a removed
    // shortcut.
    return {};
}

}  // namespace tinkerdesk::ShortcutStoredForm
