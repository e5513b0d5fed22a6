// Escape-to-hide with keys pressed from outside by xdotool, as the X server
// delivers them to the focused window: the lock keys and the modifiers as
// X reports them, and a field that keeps its Escape.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

#include "Tinkerdesk/Foundation/DefaultSettings.h"
#include "Tinkerdesk/SystemServices/EscapeHider.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

bool pressFromOutside(const QStringList& keys) {
    QProcess process;
    process.start(QStringLiteral("xdotool"), QStringList{QStringLiteral("key")} + keys);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Whether a window manager runs: it names its check window on the root.
bool aWindowManagerRuns() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const char name[] = "_NET_SUPPORTING_WM_CHECK";
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr), &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE) return false;
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> check(
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr),
        &std::free);
    return check && xcb_get_property_value_length(check.get()) == 4;
}

// A main window with a text view and a field, shown and active.
struct Screen {
    QWidget window;
    QPlainTextEdit* editor = new QPlainTextEdit;
    QLineEdit* field = new QLineEdit;

    explicit Screen(QObject* escapes) {
        window.setObjectName(QStringLiteral("main"));
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(editor);
        layout->addWidget(field);
        editor->installEventFilter(escapes);
        field->installEventFilter(escapes);
        window.resize(400, 300);
        window.show();
        window.activateWindow();
    }
};

class EscapeHiderX11 : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "not on the xcb platform";
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            GTEST_SKIP() << "xdotool is missing (Debian package xdotool), so no key can be pressed from outside";
        qApp->setQuitOnLastWindowClosed(false);
        defaults_.setValue(DefaultSettingKeys::escapeHidesWindow, true);
        hider_ = std::make_unique<EscapeHider>(defaults_, [] { return true; });
        qApp->installEventFilter(hider_.get());
    }
    void TearDown() override {
        if (hider_) qApp->removeEventFilter(hider_.get());
    }

    struct EscapeCounter : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) ++count;
            return false;
        }
    };

    QTemporaryDir folder_;
    vantrell::VantrellDefaults defaults_{
        std::make_unique<QSettings>(folder_.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)};
    std::unique_ptr<EscapeHider> hider_;
    EscapeCounter escapes_;
};

TEST_F(EscapeHiderX11, EscapeHidesWithTheLockKeysOnButNotWithAModifier) {
    struct Case {
        QStringList keys;
        bool hides;
        // A window manager may keep the keys for itself (openbox lowers the
        // active window on Alt+Escape): the application must still not hide,
        // but the press may never reach it.
        bool aWindowManagersToo = false;
    };
    const Case cases[] = {
        {{QStringLiteral("Escape")}, true},
        {{QStringLiteral("Caps_Lock"), QStringLiteral("Escape"), QStringLiteral("Caps_Lock")}, true},
        {{QStringLiteral("Num_Lock"), QStringLiteral("Escape"), QStringLiteral("Num_Lock")}, true},
        {{QStringLiteral("shift+Escape")}, false},
        {{QStringLiteral("ctrl+Escape")}, false},
        {{QStringLiteral("alt+Escape")}, false, true},
    };
    const bool windowManager = aWindowManagerRuns();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.join(QLatin1Char(' ')).toStdString());
        // A window of its own each time: one hidden and shown again gets the
        // X focus back late on a server without a window manager.
        Screen screen(&escapes_);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen.window));
        screen.editor->setFocus();
        const int before = escapes_.count;
        ASSERT_TRUE(pressFromOutside(c.keys));
        if (c.hides) {
            QTRY_VERIFY(!screen.window.isVisible());
            EXPECT_EQ(escapes_.count, before) << "the Escape that hid the application goes no further";
            EXPECT_TRUE(hider_->isHidingApplication());
        } else if (c.aWindowManagersToo && windowManager) {
            // A key typed after it arrives after it: by then the press has
            // been handled, by the application or by the window manager.
            ASSERT_TRUE(pressFromOutside({QStringLiteral("x")}));
            QTRY_VERIFY(screen.editor->toPlainText().endsWith(QLatin1Char('x')));
            EXPECT_LE(escapes_.count, before + 1);
            EXPECT_TRUE(screen.window.isVisible());
            EXPECT_FALSE(hider_->isHidingApplication());
        } else {
            QTRY_COMPARE(escapes_.count, before + 1);
            EXPECT_TRUE(screen.window.isVisible());
        }
    }
}

TEST_F(EscapeHiderX11, AFocusedFieldKeepsItsEscape) {
    Screen screen(&escapes_);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen.window));
    screen.field->setFocus();
    ASSERT_TRUE(pressFromOutside({QStringLiteral("Escape")}));
    QTRY_COMPARE(escapes_.count, 1);
    EXPECT_TRUE(screen.window.isVisible());
    EXPECT_FALSE(hider_->isHidingApplication());
}

}  // namespace
}  // namespace tinkerdesk
