/*
 * Checks the stored form of a keyboard shortcut at three levels: the JSON text, the QVariant that
 * a settings file holds, and the settings key it lies under. decode and encode are first held to
 * fixed texts, then to each other for the keys that qtKey knows. read and write add the cases JSON
 * alone doesn't tell apart, such as a shortcut that was removed and one that was never stored. The
 * tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <QVariant>

#include "Tinkerdesk/Integrations/ShortcutStoredForm.h"
#include "TinkerdeskKit/Transforms/SettingsArchive.h"

namespace tinkerdesk {
namespace {

namespace Form = ShortcutStoredForm;

// In the JSON this pair is 2304, which is 2048 for Alt plus 256 for Qt's Control, the ⌘ key on a
// Mac.
constexpr Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;

TEST(ShortcutStoredForm, ReadsMacFilesThroughTheTable) {
    struct Case {
        const char* json;
        QKeyCombination expected;
    };
    // The modifier number is a sum of bits, so 2816 is 2048 + 512 + 256: Alt, Shift and Control,
    // each of which also has a row of its own below. One row puts carbonModifiers first, so decode
    // may not depend on the order of the members.
    const Case cases[] = {
        // ⌥⌘B and ⌥⇧⌘B, the two defaults as a Mac writes them.
        {R"({"carbonKeyCode":11,"carbonModifiers":2304})", QKeyCombination(ctrlAlt, Qt::Key_B)},
        {R"({"carbonKeyCode":11,"carbonModifiers":2816})", QKeyCombination(ctrlAlt | Qt::ShiftModifier, Qt::Key_B)},
        // ⌃ is Meta, and key codes follow the layout's positions, not ASCII.
        {R"({"carbonModifiers":4096,"carbonKeyCode":0})", QKeyCombination(Qt::MetaModifier, Qt::Key_A)},
        {R"({"carbonKeyCode":22,"carbonModifiers":256})", QKeyCombination(Qt::ControlModifier, Qt::Key_6)},
        {R"({"carbonKeyCode":23,"carbonModifiers":256})", QKeyCombination(Qt::ControlModifier, Qt::Key_5)},
        {R"({"carbonKeyCode":122,"carbonModifiers":0})", QKeyCombination(Qt::NoModifier, Qt::Key_F1)},
        {R"({"carbonKeyCode":126,"carbonModifiers":512})", QKeyCombination(Qt::ShiftModifier, Qt::Key_Up)},
        {R"({"carbonKeyCode":49,"carbonModifiers":2048})", QKeyCombination(Qt::AltModifier, Qt::Key_Space)},
        {R"({"carbonKeyCode":50,"carbonModifiers":256})", QKeyCombination(Qt::ControlModifier, Qt::Key_QuoteLeft)},
        // Integral floats are numbers like any other in JSON.
        {R"({"carbonKeyCode":11.0,"carbonModifiers":2304})", QKeyCombination(ctrlAlt, Qt::Key_B)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const std::optional<QKeyCombination> decoded = Form::decode(QString::fromUtf8(c.json));
        // Stops the test before the next line dereferences an empty optional, which would be
        // undefined behaviour.
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(*decoded, c.expected);
    }
}

TEST(ShortcutStoredForm, RefusesWhatItCannotRead) {
    // A good key code doesn't save a bad modifier number, or the other way round: the answer is an
    // empty optional, never half a shortcut. 11.5 is refused here while 11.0 is read above, so
    // what counts is whether the value is whole, not how it is written.
    for (const char* json : {
             "", "false", "null", "[]", "{}", "not json", R"({"carbonKeyCode":11})", R"({"carbonModifiers":2304})",
             R"({"carbonKeyCode":"11","carbonModifiers":2304})",       // text, not a number
             R"({"carbonKeyCode":11.5,"carbonModifiers":2304})",       // not whole
             R"({"carbonKeyCode":1e20,"carbonModifiers":2304})",       // past int
             R"({"carbonKeyCode":10,"carbonModifiers":2304})",         // a code no key of the table has
             R"({"carbonKeyCode":-1,"carbonModifiers":2304})",
             R"({"carbonKeyCode":11,"carbonModifiers":1024})",         // Caps Lock's bit
             R"({"carbonKeyCode":11,"carbonModifiers":-1})",
             R"({"carbonKeyCode":11,"carbonModifiers":2304)",          // cut short
         }) {
        SCOPED_TRACE(json);
        EXPECT_FALSE(Form::decode(QString::fromUtf8(json)).has_value());
    }
}

TEST(ShortcutStoredForm, EveryKeyOfTheTableRoundTrips) {
    int keys = 0;
    for (int code = 0; code < 256; ++code) {
        const std::optional<Qt::Key> key = Form::qtKey(code);
        if (!key) continue;
        ++keys;
        // Going back from the key must give the same code, so two codes can't share one Qt key:
        // one of them would come back as the other and fail here.
        EXPECT_EQ(Form::carbonKeyCode(*key), code) << "code " << code;
        // Across these four sets each modifier is present at least once and missing at least once.
        for (const Qt::KeyboardModifiers modifiers :
             {Qt::KeyboardModifiers(), ctrlAlt, Qt::KeyboardModifiers(Qt::MetaModifier | Qt::ShiftModifier),
              ctrlAlt | Qt::ShiftModifier | Qt::MetaModifier}) {
            const QKeyCombination combination(modifiers, *key);
            const std::optional<QString> json = Form::encode(combination);
            ASSERT_TRUE(json.has_value()) << "code " << code;
            EXPECT_EQ(Form::decode(*json), combination) << json->toStdString();
        }
    }
    // Guards the loop itself. If qtKey knew no code at all, the checks above would never run and
    // the test would pass without testing anything.
    EXPECT_GE(keys, 70);
}

TEST(ShortcutStoredForm, EncodesOnlyWhatItCanKeep) {
    // Compares the exact text, so the order of the members and the lack of spaces matter when
    // writing, though not when reading.
    EXPECT_EQ(Form::encode(QKeyCombination(ctrlAlt, Qt::Key_B)),
              QStringLiteral(R"({"carbonKeyCode":11,"carbonModifiers":2304})"));
    // No Mac key code: the media keys, and the keypad's own keys.
    EXPECT_FALSE(Form::encode(QKeyCombination(Qt::ControlModifier, Qt::Key_VolumeUp)).has_value());
    // Key_5 alone does have a code, 23 in the table test above. The keypad modifier is what can't
    // be kept: dropping it would bring back the main row's 5 in place of the keypad's.
    EXPECT_FALSE(Form::encode(QKeyCombination(Qt::KeypadModifier, Qt::Key_5)).has_value());
}

TEST(ShortcutStoredForm, StoredValuesAsSettingsFilesGiveThemBack) {
    using Kind = Form::Stored::Kind;
    struct Case {
        QVariant value;
        Kind kind;
    };
    // An invalid QVariant means nothing was stored, while false records that there is no shortcut.
    // true has no such meaning and counts as unreadable, like a number or stray text.
    const Case cases[] = {
        {QVariant(), Kind::absent},
        {QVariant(false), Kind::removed},
        // An INI file gives the Boolean back as text.
        {QVariant(QStringLiteral("false")), Kind::removed},
        {QVariant(true), Kind::unreadable},
        {QVariant(QStringLiteral("nonsense")), Kind::unreadable},
        {QVariant(42), Kind::unreadable},
        {QVariant(QStringLiteral(R"({"carbonKeyCode":11,"carbonModifiers":2304})")), Kind::shortcut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        EXPECT_EQ(Form::read(c.value).kind, c.kind);
    }
    EXPECT_EQ(Form::read(Form::write(std::nullopt)).kind, Kind::removed);
    const QKeyCombination combination(Qt::MetaModifier, Qt::Key_F5);
    const Form::Stored back = Form::read(Form::write(combination));
    EXPECT_EQ(back.kind, Kind::shortcut);
    EXPECT_EQ(back.combination, combination);
    // A combination that can't be encoded gives an invalid variant, which reads as absent, and not
    // the false that would read as removed.
    EXPECT_FALSE(Form::write(QKeyCombination(Qt::NoModifier, Qt::Key_VolumeUp)).isValid());
}

TEST(ShortcutStoredForm, ItsKeysTravelInSettingsFiles) {
    for (const char* name : {"quickPanel", "instantReplace", "compactOverlay"})
        EXPECT_TRUE(SettingsArchive::isPortable(Form::settingsKey(QString::fromUtf8(name)).toStdString())) << name;
}

}  // namespace
}  // namespace tinkerdesk
