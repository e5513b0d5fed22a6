// Ctrl+Return and Alt+Return for the command bar's highlighted script:
// which key presses are taken, and that the filter takes them only while
// started.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <optional>
#include <vector>

#include "Tinkerdesk/Scripts/ScriptCommandKeys.h"

namespace tinkerdesk {
namespace {

// Checks first, as a plain table, which modifiers a key press yields, then sends real events to a
// recording widget while a ScriptCommandKeys is started and stopped. The widget is never handed to
// that object, so a press missing from its list was taken on the way. One widget and one list of
// handled modifiers serve the whole second test, so the expected counts build up from step to
// step.
TEST(ScriptCommandKeys, TakesReturnOrEnterWithExactlyCtrlOrExactlyAlt) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        std::optional<Qt::KeyboardModifiers> taken;
    };
    // The keypad bit is dropped before comparing, so Ctrl with keypad Enter yields plain Ctrl and
    // keypad Enter alone yields nothing. A further modifier, or Ctrl and Alt together, turns the
    // press down.
    const Case cases[] = {
        {Qt::Key_Return, Qt::ControlModifier, Qt::ControlModifier},
        {Qt::Key_Return, Qt::AltModifier, Qt::AltModifier},
        {Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, Qt::ControlModifier},
        {Qt::Key_Enter, Qt::AltModifier | Qt::KeypadModifier, Qt::AltModifier},
        {Qt::Key_Return, Qt::NoModifier, std::nullopt},
        {Qt::Key_Enter, Qt::KeypadModifier, std::nullopt},
        {Qt::Key_Return, Qt::ShiftModifier, std::nullopt},
        {Qt::Key_Return, Qt::ControlModifier | Qt::AltModifier, std::nullopt},
        {Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier, std::nullopt},
        {Qt::Key_Return, Qt::AltModifier | Qt::MetaModifier, std::nullopt},
        {Qt::Key_Return, Qt::MetaModifier, std::nullopt},
        {Qt::Key_Space, Qt::ControlModifier, std::nullopt},
        {Qt::Key_K, Qt::AltModifier, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScriptCommandKeys::takenModifiers(c.key, c.modifiers), c.taken)
            << c.key << " " << int(c.modifiers);
}

// A widget that records the keys that reach it.
class KeyRecorder final : public QWidget {
public:
    std::vector<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
};

TEST(ScriptCommandKeys, SwallowsTakenKeysOnlyWhileStarted) {
    KeyRecorder target;
    ScriptCommandKeys keys;
    std::vector<Qt::KeyboardModifiers> handled;
    keys.setHandler([&](Qt::KeyboardModifiers modifiers) { handled.push_back(modifiers); });
    const auto press = [&](int key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        // sendEvent() delivers before it returns, so each expectation can follow its press
        // directly.
        QApplication::sendEvent(&target, &event);
    };

    press(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(handled.empty());
    EXPECT_EQ(target.keys.size(), 1u);

    // Started twice on purpose: each press below must still be handled once, and the single stop()
    // further down must be enough to end it.
    keys.start();
    keys.start();
    press(Qt::Key_Return, Qt::ControlModifier);
    press(Qt::Key_Enter, Qt::AltModifier | Qt::KeypadModifier);
    press(Qt::Key_Return, Qt::ShiftModifier);
    press(Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(handled, (std::vector<Qt::KeyboardModifiers>{Qt::ControlModifier, Qt::AltModifier}));
    // The first Return dates from before start(); the other two are the Shift and the plain press,
    // which pass through.
    EXPECT_EQ(target.keys, (std::vector<int>{Qt::Key_Return, Qt::Key_Return, Qt::Key_Return}));

    // A window shortcut on the same keys does not get there first.
    QKeyEvent shortcutOverride(QEvent::ShortcutOverride, Qt::Key_Return, Qt::AltModifier);
    // Cleared first, so that the accepted state checked below can only come from the delivery.
    shortcutOverride.ignore();
    QApplication::sendEvent(&target, &shortcutOverride);
    EXPECT_TRUE(shortcutOverride.isAccepted());
    // Accepting the override claims the key but does not call the handler; that is left to the key
    // press.
    EXPECT_EQ(handled.size(), 2u);

    keys.stop();
    press(Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(handled.size(), 2u);
    EXPECT_EQ(target.keys.size(), 4u);

    // Going away stops it too.
    {
        ScriptCommandKeys shortLived;
        shortLived.setHandler([&](Qt::KeyboardModifiers modifiers) { handled.push_back(modifiers); });
        // Left without a stop(), so the destructor alone has to end the filtering. A filter still
        // at work would call the handler and make the count three.
        shortLived.start();
    }
    press(Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(handled.size(), 2u);
}

}  // namespace
}  // namespace tinkerdesk
