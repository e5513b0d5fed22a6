/*
 * Checks when a press of Escape hides the application and what hiding does to its windows. The
 * first tests call escapeMayHide directly with a made-up key event, an event window and a key
 * window, changing one condition per table row. The EscapeFilter tests then install an EscapeHider
 * on the application and send real key clicks, so the setting, the tray check and the focus act
 * together. The last test runs the whole application object, where the hider exists once launching
 * has finished. MainScreen supplies the window with its focus targets for everything but that last
 * test.
 */
#include "Tinkerdesk/SystemServices/EscapeHider.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <functional>
#include <memory>

#include "../ModelEnvironment.h"
#include "Tinkerdesk/Editor/CaretTextEditor.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Foundation/DefaultSettings.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/Shell/TinkerdeskApp.h"
#include "Tinkerdesk/Shell/MainWindow.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

using EscapeHiding::escapeMayHide;

// The braced return builds the event directly in the caller's object, so the event type need not
// be copyable. The two zeros are the native scan code and virtual key; nativeModifiers follows
// them, which lets a test set a lock state that Qt's own modifiers do not carry.
QKeyEvent press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, quint32 nativeModifiers = 0) {
    return {QEvent::KeyPress, key, modifiers, 0, 0, nativeModifiers};
}

// A main window holding one of each kind of focus target.
struct MainScreen {
    // Both caret editors read and write this one string through their binding. It and the proxy
    // are declared before the window, so they are destroyed after the window and the editors it
    // owns.
    QString caretText;
    CaretTextProxy proxy;
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    // The widgets start without a parent; the layout in the constructor hands them to the window,
    // which then deletes them.
    EditorTextView* editor = new EditorTextView;
    QPlainTextEdit* plainText = new QPlainTextEdit;
    // Made in the constructor, since the two caret editors need a binding to this object.
    CaretTextEditor* caret = nullptr;
    CaretTextEditor* singleLineCaret = nullptr;
    QLineEdit* field = new QLineEdit;
    QSpinBox* spinBox = new QSpinBox;
    QComboBox* editableCombo = new QComboBox;
    QComboBox* combo = new QComboBox;
    QPushButton* button = new QPushButton(QStringLiteral("Copy"));

    explicit MainScreen(const QString& name = QStringLiteral("main")) {
        window->setObjectName(name);
        // The lambdas keep a pointer to this screen, so it must stay where it was built while the
        // editors live; the tests pass it by reference.
        const TextBinding binding{[this] { return caretText; }, [this](const QString& t) { caretText = t; }};
        caret = new CaretTextEditor(binding, &proxy, CaretTextEditorOptions{QStringLiteral("Text"), false});
        singleLineCaret = new CaretTextEditor(binding, &proxy, CaretTextEditorOptions{QStringLiteral("Pattern"), true});
        editableCombo->setEditable(true);
        auto* layout = new QVBoxLayout(window.get());
        for (QWidget* widget : std::initializer_list<QWidget*>{editor, plainText, caret, singleLineCaret, field, spinBox,
                                                               editableCombo, combo, button})
            layout->addWidget(widget);
        window->resize(500, 700);
        window->show();
    }

    // Leaves the widget in the middle of a composition: the event carries preedit text and no
    // commit follows, so the state lasts until the widget is destroyed.
    static void compose(QWidget* widget) {
        QInputMethodEvent composing(QStringLiteral("ka"), {});
        QCoreApplication::sendEvent(widget, &composing);
    }
};

// The editor has the focus because it lets a plain Escape through, so a refusal in this table
// comes from the key or its modifiers.
TEST(EscapeHiding, OnlyAPlainEscapeHides) {
    MainScreen screen;
    screen.editor->setFocus();
    struct Case {
        const char* label;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool hides;
        // Comes last with a default, so rows without a lock state can leave it out.
        quint32 nativeModifiers = 0;
    };
    // The keypad modifier makes no difference on its own, but it must not mask others: Escape with
    // Keypad alone hides, while Control, Shift and Keypad together do not.
    const Case cases[] = {
        {"Escape", Qt::Key_Escape, Qt::NoModifier, true},
        {"Escape on the keypad", Qt::Key_Escape, Qt::KeypadModifier, true},
        // X11's lock mask: Caps Lock on.
        {"Escape with Caps Lock", Qt::Key_Escape, Qt::NoModifier, true, 0x2},
        {"Shift-Escape", Qt::Key_Escape, Qt::ShiftModifier, false},
        {"Ctrl-Escape", Qt::Key_Escape, Qt::ControlModifier, false},
        {"Alt-Escape", Qt::Key_Escape, Qt::AltModifier, false},
        {"Meta-Escape", Qt::Key_Escape, Qt::MetaModifier, false},
        {"mode switch with Escape", Qt::Key_Escape, Qt::GroupSwitchModifier, false},
        {"Ctrl-Shift-Escape on the keypad", Qt::Key_Escape, Qt::ControlModifier | Qt::ShiftModifier | Qt::KeypadModifier,
         false},
        {"another key", Qt::Key_Q, Qt::NoModifier, false},
        {"Return", Qt::Key_Return, Qt::NoModifier, false},
    };
    for (const Case& c : cases) {
        const QKeyEvent event = press(c.key, c.modifiers, c.nativeModifiers);
        EXPECT_EQ(escapeMayHide(event, screen.window.get(), screen.window.get()), c.hides) << c.label;
    }
}

// The key and the windows stay fixed here and the focus varies. Multi-line text widgets give the
// Escape up unless they are composing; single-line inputs keep it even when idle.
TEST(EscapeHiding, AFieldOrAComposingInputMethodKeepsTheEscape) {
    struct Case {
        const char* label;
        std::function<QWidget*(MainScreen&)> focus;  // nothing: no focus at all
        bool hides;
    };
    const Case cases[] = {
        {"the code editor", [](MainScreen& s) { return s.editor; }, true},
        {"the code editor composing", [](MainScreen& s) { MainScreen::compose(s.editor); return s.editor; }, false},
        {"a plain text view", [](MainScreen& s) { return s.plainText; }, true},
        {"a text editor", [](MainScreen& s) { return s.caret; }, true},
        {"a text editor composing", [](MainScreen& s) { MainScreen::compose(s.caret); return s.caret; }, false},
        {"a single-line text editor", [](MainScreen& s) { return s.singleLineCaret; }, false},
        {"a line edit", [](MainScreen& s) { return s.field; }, false},
        {"a spin box", [](MainScreen& s) { return s.spinBox; }, false},
        {"an editable combo box", [](MainScreen& s) { return s.editableCombo; }, false},
        {"a combo box", [](MainScreen& s) { return s.combo; }, true},
        {"a button", [](MainScreen& s) { return s.button; }, true},
        {"nothing", [](MainScreen&) { return nullptr; }, true},
    };
    for (const Case& c : cases) {
        // A new screen for each row, because a composition begun in one row would otherwise still
        // be open in the next.
        MainScreen screen;
        if (QWidget* target = c.focus(screen)) {
            target->setFocus();
            // Setting the focus on a widget with a focus proxy gives it to the proxy, so that is
            // the widget to expect. Without this check a row could pass with the focus on the
            // wrong widget.
            ASSERT_EQ(screen.window->focusWidget(), target->focusProxy() ? target->focusProxy() : target) << c.label;
        }
        EXPECT_EQ(escapeMayHide(press(Qt::Key_Escape), screen.window.get(), screen.window.get()), c.hides) << c.label;
    }
}

TEST(EscapeHiding, OnlyTheKeyMainWindowWithoutSheetsOrChildWindowsHides) {
    struct Case {
        const char* label;
        const char* name;
        // The pointers come in by reference so that a row can replace or clear them. A window that
        // a row makes without a parent goes into other, which keeps it alive until the check has
        // run.
        std::function<void(MainScreen&, QWidget*& eventWindow, QWidget*& keyWindow, std::unique_ptr<QWidget>& other)> arrange;
        bool hides;
    };
    // Leaves the event window and the key window both at the screen's window, so the object name
    // alone decides the row.
    const auto none = [](MainScreen&, QWidget*&, QWidget*&, std::unique_ptr<QWidget>&) {};
    const Case cases[] = {
        {"a main window", "main", none, true},
        {"a second main window", "main-2", none, true},
        {"the About window", "about", none, false},
        {"a window without a name", "", none, false},
        {"a main window that is not the key window", "main",
         [](MainScreen&, QWidget*&, QWidget*& keyWindow, std::unique_ptr<QWidget>& other) {
             other = std::make_unique<QWidget>();
             // The other window also bears a main window's name, so the refusal comes from the two
             // windows differing and not from the name.
             other->setObjectName(QStringLiteral("main"));
             keyWindow = other.get();
         },
         false},
        {"no key window", "main", [](MainScreen&, QWidget*&, QWidget*& keyWindow, std::unique_ptr<QWidget>&) { keyWindow = nullptr; },
         false},
        {"an event without a window", "main",
         [](MainScreen&, QWidget*& eventWindow, QWidget*&, std::unique_ptr<QWidget>&) { eventWindow = nullptr; }, false},
        {"a sheet open on it", "main",
         [](MainScreen& s, QWidget*&, QWidget*&, std::unique_ptr<QWidget>&) {
             auto* sheet = new QDialog(s.window.get());
             sheet->setWindowModality(Qt::WindowModal);
             sheet->show();
         },
         false},
        {"a child window shown", "main",
         [](MainScreen& s, QWidget*&, QWidget*&, std::unique_ptr<QWidget>&) {
             // The Tool flag makes this a window of its own although it has a parent; without a
             // window flag it would be an ordinary widget inside the screen.
             auto* panel = new QWidget(s.window.get(), Qt::Tool);
             panel->show();
         },
         false},
        {"a child window of one of its widgets", "main",
         [](MainScreen& s, QWidget*&, QWidget*&, std::unique_ptr<QWidget>&) {
             // The parent is the button, two levels below nothing but the main window itself, so
             // looking at the window's direct children would miss this one.
             auto* panel = new QWidget(s.button, Qt::Window);
             panel->show();
         },
         false},
        {"a child window closed", "main",
         [](MainScreen& s, QWidget*&, QWidget*&, std::unique_ptr<QWidget>&) {
             auto* panel = new QDialog(s.window.get());
             panel->setWindowModality(Qt::WindowModal);
             panel->show();
             // The dialog still exists as a child after hiding. The row expects true, so a child
             // window counts while it is visible, not merely while it exists.
             panel->hide();
         },
         true},
        {"another independent window shown", "main",
         [](MainScreen&, QWidget*&, QWidget*&, std::unique_ptr<QWidget>& other) {
             // Without a parent this window does not belong to the main window and must not hold
             // the Escape back.
             other = std::make_unique<QWidget>();
             other->show();
         },
         true},
    };
    for (const Case& c : cases) {
        MainScreen screen(QString::fromLatin1(c.name));
        screen.editor->setFocus();
        QWidget* eventWindow = screen.window.get();
        QWidget* keyWindow = screen.window.get();
        std::unique_ptr<QWidget> other;
        c.arrange(screen, eventWindow, keyWindow, other);
        EXPECT_EQ(escapeMayHide(press(Qt::Key_Escape), eventWindow, keyWindow), c.hides) << c.label;
    }
}

// The filter over the application, with the escapeHidesWindow setting and
// the tray's presence of the test's own; keys arrive as the window system
// delivers them, to the active window.
class EscapeFilter : public ::testing::Test {
protected:
    void SetUp() override {
        registerDefaultSettings(*environment_.defaults);
        qApp->setQuitOnLastWindowClosed(false);
        // The lambda reads trayShown_ when it is called, so a test can change the field after
        // SetUp has run.
        hider_ = std::make_unique<EscapeHider>(*environment_.defaults, [this] { return trayShown_; });
        qApp->installEventFilter(hider_.get());
        screen_.editor->setFocus();
        screen_.window->activateWindow();
        // The key clicks need an active window to reach the focused widget, so the set-up stops
        // here if activation does not happen.
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen_.window.get()));
        // Qt runs filters on the application before filters on a single object. A press that the
        // hider swallows therefore never gets to this counter, and a count of 0 proves that it was
        // consumed.
        screen_.editor->installEventFilter(&escapes_);
        screen_.field->installEventFilter(&escapes_);
    }
    // Takes the filter off while the hider, the settings and the screen still exist; the fixture's
    // members are destroyed after this.
    void TearDown() override { qApp->removeEventFilter(hider_.get()); }

    void setEnabled(bool on) { environment_.defaults->setValue(DefaultSettingKeys::escapeHidesWindow, on); }
    // The click goes to the QWindow and not to a chosen widget, so Qt itself finds the focused
    // widget, as it does for a real key.
    void pressEscape() { QTest::keyClick(screen_.window->windowHandle(), Qt::Key_Escape); }

    // Counts the Escape presses that reach the widgets it watches.
    struct EscapeCounter : QObject {
        int count = 0;
        // Returning false lets the event go on to the widget. A click is a press and a release,
        // and counting presses alone makes one click add 1.
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) ++count;
            return false;
        }
    };

    // The order of the members matters: the hider uses the defaults and trayShown_, so it is
    // declared after them and destroyed before them.
    testing::ModelEnvironment environment_;
    MainScreen screen_;
    bool trayShown_ = true;
    std::unique_ptr<EscapeHider> hider_;
    EscapeCounter escapes_;
};

TEST_F(EscapeFilter, OffByDefaultEscapeGoesOnToTheFocusedWidget) {
    pressEscape();
    EXPECT_TRUE(screen_.window->isVisible());
    EXPECT_FALSE(screen_.window->isMinimized());
    EXPECT_EQ(escapes_.count, 1);
    EXPECT_FALSE(hider_->isHidingApplication());
}

TEST_F(EscapeFilter, WithTheTrayEveryWindowHidesAndComesBackTogether) {
    setEnabled(true);
    // This window's name would not let an Escape of its own hide anything, yet it must go and
    // return with the main window, since the whole application hides.
    QWidget about;
    about.setObjectName(QStringLiteral("about"));
    about.show();
    pressEscape();
    EXPECT_EQ(escapes_.count, 0) << "the Escape that hid the application goes no further";
    EXPECT_FALSE(screen_.window->isVisible());
    EXPECT_FALSE(about.isVisible());
    EXPECT_TRUE(hider_->isHidingApplication());

    EXPECT_TRUE(hider_->unhideApplication());
    EXPECT_TRUE(screen_.window->isVisible());
    EXPECT_TRUE(about.isVisible());
    EXPECT_FALSE(hider_->isHidingApplication());
    EXPECT_FALSE(hider_->unhideApplication()) << "nothing is left to bring back";
}

// Without a tray there would be no icon to bring hidden windows back, so the window stays
// reachable as a minimised one and the hider does not count the application as hidden.
TEST_F(EscapeFilter, WithoutTheTrayTheWindowsMinimise) {
    setEnabled(true);
    trayShown_ = false;
    pressEscape();
    EXPECT_EQ(escapes_.count, 0);
    EXPECT_TRUE(screen_.window->isMinimized());
    EXPECT_FALSE(hider_->isHidingApplication());
}

// The setting is on and the tray is there, so the focused line edit is the one thing that stops
// the hiding; the count of 1 shows that the field did receive the key.
TEST_F(EscapeFilter, AFocusedFieldKeepsItsEscape) {
    setEnabled(true);
    screen_.field->setFocus();
    pressEscape();
    EXPECT_EQ(escapes_.count, 1);
    EXPECT_TRUE(screen_.window->isVisible());
    EXPECT_FALSE(screen_.window->isMinimized());
}

TEST(EscapeHidingInTheApp, TheFinishedStartHidesItsMainWindowOnEscape) {
    // These defaults are shared beyond this test, so the setting changed below has to be removed
    // again.
    vantrell::VantrellDefaults& defaults = vantrell::VantrellDefaults::standard();
    TinkerdeskApp app(defaults);
    qApp->setQuitOnLastWindowClosed(false);
    ASSERT_EQ(app.escapeHider(), nullptr);
    app.finishLaunching();
    ASSERT_NE(app.escapeHider(), nullptr);
    ASSERT_FALSE(app.mainWindows().isEmpty());
    MainWindow* window = app.mainWindows().front();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // The focus goes to the window itself, so that no input field inside it can claim the Escape.
    window->setFocus();

    QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible() && !window->isMinimized()) << "the setting is off";

    // With the tray there, the windows hide; the next plain window asked
    // for (the tray's "Open Tinkerdesk", a link, a second start) is the
    // hidden one come back, not a new one.
    app.escapeHider()->setTrayShown([] { return true; });
    // Stored as text here, while the fixture above stores a bool; both forms must turn the setting
    // on.
    defaults.setValue(DefaultSettingKeys::escapeHidesWindow, QStringLiteral("YES"));
    QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    // Removed before the checks, so the shared defaults are back to normal whatever the checks
    // find.
    defaults.remove(DefaultSettingKeys::escapeHidesWindow);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(app.openMainWindow(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(app.mainWindows().size(), 1);
    // Nothing hidden: a plain request opens a new window as before.
    MainWindow* second = app.openMainWindow();
    EXPECT_NE(second, window);
    EXPECT_EQ(app.mainWindows().size(), 2);
}

}  // namespace
}  // namespace tinkerdesk
