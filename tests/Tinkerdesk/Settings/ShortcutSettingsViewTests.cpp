// The Shortcuts tab: one recorder row per global shortcut over the registry,
// the recorder's states, the registry's answers in the row, and the text
// services' command lines.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>

#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Integrations/GlobalShortcuts.h"
#include "Tinkerdesk/Integrations/ShortcutBackend.h"
#include "Tinkerdesk/Integrations/ShortcutStoredForm.h"
#include "Tinkerdesk/Settings/ShortcutRecorderRow.h"
#include "Tinkerdesk/Settings/ShortcutSettingsView.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

// Plays clicks and key presses into the shortcut recorders and reads the outcome back from the
// row's text and status, the registry, the stored settings and the test double's last bindings.
// Most tests build a registry first and then a view over it, since the view works on that registry
// by reference and has to be destroyed before it. Every registry has a settings file in a
// temporary folder of its own, so what one test records is not seen by the next. Recording is a
// state: a click starts it, and a key, another click, a lost focus or a hidden row ends it, so the
// order of the steps within a test matters.
const QString quickPanel = QStringLiteral("quickPanel");
const QString instantReplace = QStringLiteral("instantReplace");
const QString compactOverlay = QStringLiteral("compactOverlay");
const QKeyCombination ctrlShiftK(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_K);

// A registry over the test double (or over nothing, with a reason) and
// settings of its own.
struct Registry {
    // The order of the members matters. The folder must exist before the settings file is placed
    // in it, and destruction runs backwards: the shortcuts go before the settings they were given,
    // and the folder goes last.
    QTemporaryDir folder;
    vantrell::VantrellDefaults defaults{
        std::make_unique<QSettings>(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)};
    // Borrowed: the registry owns the double. It stays null without a backend, so a test that
    // reads it has to be built with one.
    FakeShortcutBackend* backend = nullptr;
    std::unique_ptr<GlobalShortcuts> shortcuts;

    // The held keys are combined codes as QKeyCombination::toCombined gives them, modifiers and
    // key in one int. They stand for keys that another program already has, and are ignored when
    // there is no backend.
    explicit Registry(bool withBackend = true, QList<int> heldElsewhere = {}) {
        std::unique_ptr<FakeShortcutBackend> fake;
        if (withBackend) {
            fake = std::make_unique<FakeShortcutBackend>();
            fake->heldElsewhere = std::move(heldElsewhere);
            // Taken before the move below, which leaves the unique_ptr null.
            backend = fake.get();
        }
        // Without a backend a null pointer goes in, and the reason beside it is the text the rows
        // then show.
        shortcuts = std::make_unique<GlobalShortcuts>(std::move(fake), GlobalShortcutsText::noBackend, defaults);
    }
    // Reads the settings rather than asking the registry, because the registry's answer cannot
    // tell a default from the same keys recorded by hand. The stored kind can: absent means
    // nothing is recorded, shortcut means keys were, and removed means the row was cleared.
    ShortcutStoredForm::Stored stored(const QString& name) const {
        return ShortcutStoredForm::read(defaults.value(ShortcutStoredForm::settingsKey(name)));
    }
};

// The tab in a window beside a button the focus can move to.
struct ViewInAWindow {
    // The window is the parent of both widgets and deletes them, so the two pointers are borrowed.
    // The registry passed in has to outlive this object.
    explicit ViewInAWindow(Registry& registry) {
        auto* layout = new QVBoxLayout(&window);
        view = new ShortcutSettingsView(*registry.shortcuts, &window);
        other = new QPushButton(QStringLiteral("Other"), &window);
        layout->addWidget(view);
        layout->addWidget(other);
    }
    QWidget window;
    ShortcutSettingsView* view = nullptr;
    QPushButton* other = nullptr;
};

// Asks isHidden and not isVisible: most views here are never shown, and then isVisible is false
// for all of their children. The text of a hidden label counts as no answer, whatever it still
// holds.
QString statusOf(const ShortcutRecorderRow* row) {
    return row->statusLabel()->isHidden() ? QString() : row->statusLabel()->text();
}

TEST(ShortcutSettingsView, RowsNameTheirShortcutsDefaultsAndWhatTheyDo) {
    Registry registry;
    ShortcutSettingsView view(*registry.shortcuts);
    struct Row {
        // The same default twice: as the recorder shows it, joined by plus signs, and as it is
        // spoken, with full modifier names and hyphens. Both are empty for a shortcut without a
        // default.
        QString name, title, accessibleName, defaultKeys, spoken, note;
    };
    const Row rows[] = {
        {quickPanel, QStringLiteral("Open Quick Panel:"), QStringLiteral("Open Quick Panel"),
         QStringLiteral("Ctrl+Alt+B"), QStringLiteral("Control-Alt-B"),
         QStringLiteral("Runs the best tool on the clipboard from any app; Return copies the result.")},
        {instantReplace, QStringLiteral("Detect & replace clipboard:"), QStringLiteral("Detect & replace clipboard"),
         QStringLiteral("Ctrl+Alt+Shift+B"), QStringLiteral("Control-Alt-Shift-B"),
         QStringLiteral("Transforms the clipboard in place; undo from the Tools menu.")},
        {compactOverlay, QStringLiteral("Toggle compact overlay:"), QStringLiteral("Toggle compact overlay"), QString(),
         QString(), QStringLiteral("A small always-on-top transformer (Ctrl+Alt+O inside the app).")},
    };
    // An assertion, since the loop uses the table's index on the view's rows. It also ties the
    // order of the rows to the order of the table.
    ASSERT_EQ(view.rows().size(), std::size(rows));
    for (std::size_t index = 0; index < std::size(rows); ++index) {
        const Row& want = rows[index];
        const ShortcutRecorderRow* row = view.rows()[index];
        SCOPED_TRACE(want.name.toStdString());
        EXPECT_EQ(row->name(), want.name);
        EXPECT_EQ(row->title(), want.title);
        EXPECT_EQ(row->recorder()->accessibleName(), want.accessibleName);
        EXPECT_EQ(row->defaultKeys().value_or(QString()), want.defaultKeys);
        EXPECT_EQ(row->spokenDefault(), want.spoken);
        // Nothing is stored yet, so a recorder shows its default, or the prompt to record when it
        // has none.
        EXPECT_EQ(row->recorder()->text(),
                  want.defaultKeys.isEmpty() ? ShortcutRecorderText::record : want.defaultKeys);
        // For the overlay this expects "Restore Default ()", built around an empty default. Nobody
        // sees it, because that button is hidden.
        EXPECT_EQ(row->resetButton()->toolTip(), QStringLiteral("Restore Default (%1)").arg(want.defaultKeys));
        EXPECT_EQ(row->resetButton()->accessibleName(), QStringLiteral("Restore default shortcut, ") + want.spoken);
        // Without a default the reset button is neither seen nor offered.
        const bool hasDefault = !want.defaultKeys.isEmpty();
        EXPECT_EQ(row->resetButton()->isEnabled(), hasDefault);
        EXPECT_EQ(row->resetButton()->isHidden(), !hasDefault);
        ASSERT_NE(view.note(want.name), nullptr);
        EXPECT_EQ(view.note(want.name)->text(), want.note);
        EXPECT_TRUE(statusOf(row).isEmpty());
    }
    EXPECT_GE(view.minimumHeight(), 440);
}

TEST(ShortcutSettingsView, RecorderRecordsCancelsClearsAndRefusesKeysWithoutAModifier) {
    Registry registry;
    ShortcutSettingsView view(*registry.shortcuts);
    ShortcutRecorderRow* row = view.row(quickPanel);
    ShortcutRecorder* recorder = row->recorder();

    // One step of a single running story: the key to press and the state it must leave behind.
    struct Step {
        const char* what;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool recording;  // still recording afterwards
        QString shown;   // the recorder's text
        QString status;  // the row's answer
        ShortcutStoredForm::Stored::Kind stored;
    };
    using Kind = ShortcutStoredForm::Stored::Kind;
    // The steps share one recorder and must stay in this order. The first three leave it
    // recording, so no click comes between them, and the third still shows the refusal that the
    // second caused, because Control alone changes nothing. Escape then brings back the default
    // without storing anything. Backspace has to store a removal rather than delete the value, or
    // Ctrl+Alt+B would return as the default.
    const Step steps[] = {
        {"a key alone is refused", Qt::Key_K, Qt::NoModifier, true, ShortcutRecorderText::recording,
         ShortcutRecorderText::needsModifier, Kind::absent},
        {"Shift is not enough", Qt::Key_K, Qt::ShiftModifier, true, ShortcutRecorderText::recording,
         ShortcutRecorderText::needsModifier, Kind::absent},
        {"a modifier alone waits for the key", Qt::Key_Control, Qt::ControlModifier, true,
         ShortcutRecorderText::recording, ShortcutRecorderText::needsModifier, Kind::absent},
        {"Escape cancels", Qt::Key_Escape, Qt::NoModifier, false, QStringLiteral("Ctrl+Alt+B"), QString(),
         Kind::absent},
        {"a combination is recorded", Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier, false,
         QStringLiteral("Ctrl+Shift+K"), QString(), Kind::shortcut},
        {"Backspace removes it", Qt::Key_Backspace, Qt::NoModifier, false, ShortcutRecorderText::record, QString(),
         Kind::removed},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Clicks just when a recording has to be started, because a click on a recorder that is
        // already recording would end it.
        if (!recorder->isRecording()) {
            recorder->click();
            ASSERT_TRUE(recorder->isRecording());
            EXPECT_EQ(recorder->text(), ShortcutRecorderText::recording);
        }
        QTest::keyClick(recorder, static_cast<Qt::Key>(step.key), step.modifiers);
        EXPECT_EQ(recorder->isRecording(), step.recording);
        EXPECT_EQ(recorder->text(), step.shown);
        EXPECT_EQ(statusOf(row), step.status);
        EXPECT_EQ(registry.stored(quickPanel).kind, step.stored);
    }
    // The removal reached the backend: only instant replace is bound.
    ASSERT_EQ(registry.backend->lastBindings.size(), 1u);
    // Of the three shortcuts the overlay has no default to bind and the quick panel was just
    // cleared, which leaves one.
    EXPECT_EQ(registry.backend->lastBindings.front().name, instantReplace);
    // The spoken form follows what is recorded.
    recorder->click();
    // Meta counts as a modifier, so F5 is accepted with it.
    QTest::keyClick(recorder, Qt::Key_F5, Qt::MetaModifier);
    EXPECT_EQ(recorder->accessibleDescription(), QStringLiteral("Meta-F5"));
}

TEST(ShortcutSettingsView, WhileRecordingTheWindowsOwnShortcutsGiveWayAndLeavingCancels) {
    Registry registry;
    ViewInAWindow shown(registry);
    QWidget& window = shown.window;
    ShortcutSettingsView* view = shown.view;
    QPushButton* other = shown.other;
    QAction action(&window);
    // The action has the very keys that are recorded below, so the counter shows who received
    // them.
    action.setShortcut(QKeySequence(ctrlShiftK));
    window.addAction(&action);
    int triggered = 0;
    QObject::connect(&action, &QAction::triggered, [&triggered] { ++triggered; });
    window.show();
    window.activateWindow();
    // Window shortcuts and keyboard focus both depend on the window being active, so nothing is
    // pressed before it is.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    ShortcutRecorder* recorder = view->row(instantReplace)->recorder();
    QTest::keyClick(recorder, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(triggered, 1) << "not recording: the window's shortcut runs";
    recorder->click();
    // Qt tries shortcuts before it delivers a key press to the focused widget. Unless the recorder
    // claims the keys while it records, the action would run a second time and nothing would be
    // recorded.
    QTest::keyClick(recorder, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(triggered, 1) << "recording: the keys are the recorder's";
    EXPECT_EQ(registry.shortcuts->shortcut(instantReplace), ctrlShiftK);

    recorder->click();
    // The focus has to be here first, otherwise moving it to the other button would not be a loss
    // and would cancel nothing.
    ASSERT_TRUE(recorder->hasFocus());
    other->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(recorder->isRecording());
    // Still the keys of the first recording: the one that was broken off changed nothing.
    EXPECT_EQ(registry.shortcuts->shortcut(instantReplace), ctrlShiftK);
}

TEST(ShortcutSettingsView, WhileARecorderRecordsTheDesktopsBindingsAreLetGo) {
    Registry registry;
    ViewInAWindow shown(registry);
    QWidget& window = shown.window;
    ShortcutSettingsView* view = shown.view;
    QPushButton* other = shown.other;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ShortcutRecorder* recorder = view->row(quickPanel)->recorder();

    // Each way a recording ends gives the keys back.
    const struct {
        const char* what;
        std::function<void()> end;
    } endings[] = {
        {"Escape", [&] { QTest::keyClick(recorder, Qt::Key_Escape); }},
        {"Backspace", [&] { QTest::keyClick(recorder, Qt::Key_Backspace); }},
        {"recorded", [&] { QTest::keyClick(recorder, Qt::Key_B, Qt::ControlModifier | Qt::AltModifier); }},
        {"a second click", [&] { recorder->click(); }},
        {"the focus elsewhere", [&] { other->setFocus(Qt::TabFocusReason); }},
        {"the row hidden", [&] {
             // Hides the view and leaves its window open, so the recording ends without a key, a
             // click or a closed window. It is shown again for the steps after the loop.
             view->hide();
             view->show();
         }},
    };
    // The endings run in turn on the same recorder, and their effects add up. Backspace removes
    // the quick panel's keys, the next one records Ctrl+Alt+B, and the last three cancel without
    // touching it. The checks after the loop rely on that order.
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.what);
        recorder->click();
        ASSERT_TRUE(recorder->isRecording());
        EXPECT_TRUE(registry.shortcuts->isSuspended());
        // Checked on both sides: the registry's own state, and whether the backend was told, since
        // the backend is what holds the desktop's keys.
        EXPECT_TRUE(registry.backend->suspended);
        ending.end();
        EXPECT_FALSE(recorder->isRecording());
        EXPECT_FALSE(registry.shortcuts->isSuspended());
        EXPECT_FALSE(registry.backend->suspended);
    }
    // The keys recorded after the removal are kept and bound again.
    EXPECT_EQ(registry.stored(quickPanel).combination, QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_B));
    // The quick panel and instant replace; the overlay has no keys to bind. Ctrl+Alt+B is also the
    // quick panel's default, so the stored value above is what proves that it was recorded.
    ASSERT_EQ(registry.backend->lastBindings.size(), 2u);
    EXPECT_EQ(registry.backend->lastBindings.front().name, quickPanel);

    // Two recorders at once (the onboarding page's and the tab's): the
    // keys come back when the last one ends, even if it is destroyed.
    auto* second = new ShortcutRecorder(*registry.shortcuts, instantReplace);
    // The number of running recordings goes from one to two, back to one and then to none.
    // Suspension has to last until none is left, so a plain flag cleared by whichever ends first
    // would fail at the check after the second click.
    recorder->click();
    second->startRecording();
    recorder->click();
    EXPECT_TRUE(registry.shortcuts->isSuspended());
    // This recorder has no parent, so the test owns it. Deleting it in the middle of a recording
    // is the ending being tested: without cleanup in that case the desktop's keys would stay
    // suspended.
    delete second;
    EXPECT_FALSE(registry.shortcuts->isSuspended());
    EXPECT_FALSE(registry.backend->suspended);
}

TEST(ShortcutSettingsView, ResetRestoresTheDefaultAndTheOverlayRecordsWithoutOne) {
    Registry registry;
    ShortcutSettingsView view(*registry.shortcuts);
    ShortcutRecorderRow* panel = view.row(quickPanel);
    panel->recorder()->click();
    QTest::keyClick(panel->recorder(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(registry.shortcuts->shortcut(quickPanel), ctrlShiftK);
    panel->resetButton()->click();
    EXPECT_EQ(panel->recorder()->text(), QStringLiteral("Ctrl+Alt+B"));
    // Reset deletes the stored value instead of writing the default's keys, so the row is again
    // one that was never changed.
    EXPECT_EQ(registry.stored(quickPanel).kind, ShortcutStoredForm::Stored::Kind::absent);

    ShortcutRecorderRow* overlay = view.row(compactOverlay);
    overlay->recorder()->click();
    QTest::keyClick(overlay->recorder(), Qt::Key_O, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(overlay->recorder()->text(), QStringLiteral("Ctrl+Alt+O"));
    overlay->recorder()->click();
    // Delete clears a row just as Backspace does.
    QTest::keyClick(overlay->recorder(), Qt::Key_Delete);
    EXPECT_EQ(overlay->recorder()->text(), ShortcutRecorderText::record);
    // The recorder's text is the same prompt for a cleared overlay and an untouched one, so the
    // stored kind is what shows that the clearing was saved.
    EXPECT_EQ(registry.stored(compactOverlay).kind, ShortcutStoredForm::Stored::Kind::removed);
}

// One combination, one row: keys another row holds are refused under the
// recorder, naming that row as it is shown, and both bindings stay.
TEST(ShortcutSettingsView, KeysAnotherRowHoldsAreRefusedNamingIt) {
    const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    struct Held {
        QString name;
        QKeyCombination keys;
    };
    // The two defaults and one the overlay is given.
    const Held held[] = {
        {quickPanel, QKeyCombination(ctrlAlt, Qt::Key_B)},
        {instantReplace, QKeyCombination(ctrlAlt | Qt::ShiftModifier, Qt::Key_B)},
        {compactOverlay, QKeyCombination(ctrlAlt, Qt::Key_J)},
    };
    // The recording row is given the holder's keys. The table has all nine pairs of the three
    // rows, including each row with its own keys.
    struct Case {
        QString recording;
        QString holder;
        QString refusal;  // empty: the row's own keys, taken again
    };
    const Case cases[] = {
        {quickPanel, quickPanel, QString()},
        {quickPanel, instantReplace, QStringLiteral("Ctrl+Alt+Shift+B is already used by Detect & replace clipboard.")},
        {quickPanel, compactOverlay, QStringLiteral("Ctrl+Alt+J is already used by Toggle compact overlay.")},
        {instantReplace, quickPanel, QStringLiteral("Ctrl+Alt+B is already used by Open Quick Panel.")},
        {instantReplace, instantReplace, QString()},
        {instantReplace, compactOverlay, QStringLiteral("Ctrl+Alt+J is already used by Toggle compact overlay.")},
        {compactOverlay, quickPanel, QStringLiteral("Ctrl+Alt+B is already used by Open Quick Panel.")},
        {compactOverlay, instantReplace,
         QStringLiteral("Ctrl+Alt+Shift+B is already used by Detect & replace clipboard.")},
        {compactOverlay, compactOverlay, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.recording + QStringLiteral(" records the keys of ") + c.holder).toStdString());
        Registry registry;
        // The overlay has no default, so it needs keys before it can hold any. Registry and view
        // are new for each case, so a result cannot carry over.
        registry.shortcuts->setShortcut(compactOverlay, held[2].keys);
        ShortcutSettingsView view(*registry.shortcuts);
        ShortcutRecorderRow* row = view.row(c.recording);
        // The result is dereferenced without a check for the end, so a holder in the table above
        // has to be in the held list as well.
        const QKeyCombination keys =
            std::find_if(std::begin(held), std::end(held), [&](const Held& h) { return h.name == c.holder; })->keys;
        row->recorder()->click();
        QTest::keyClick(row->recorder(), keys.key(), keys.keyboardModifiers());
        // A refusal keeps the recorder recording, ready for other keys, while a row's own keys are
        // accepted and end it. For example, the quick panel given Ctrl+Alt+Shift+B goes on
        // recording and names "Detect & replace clipboard" in its status.
        EXPECT_EQ(row->recorder()->isRecording(), !c.refusal.isEmpty());
        EXPECT_EQ(statusOf(row), c.refusal);
        // Ends the refused recording, so that the recorder shows its keys instead of the recording
        // prompt when the loop below reads it. The refusal has to disappear with it, which the
        // last check of the case confirms.
        if (!c.refusal.isEmpty()) QTest::keyClick(row->recorder(), Qt::Key_Escape);
        for (const Held& h : held) {
            EXPECT_EQ(registry.shortcuts->shortcut(h.name), h.keys) << h.name.toStdString();
            EXPECT_EQ(view.row(h.name)->recorder()->text(), ShortcutRecorderText::keys(h.keys)) << h.name.toStdString();
        }
        EXPECT_TRUE(statusOf(row).isEmpty());
    }

    // A cleared row lets its keys go to another.
    Registry registry;
    ShortcutSettingsView view(*registry.shortcuts);
    ShortcutRecorder* replace = view.row(instantReplace)->recorder();
    replace->click();
    QTest::keyClick(replace, Qt::Key_Backspace);
    ShortcutRecorderRow* panel = view.row(quickPanel);
    panel->recorder()->click();
    QTest::keyClick(panel->recorder(), Qt::Key_B, ctrlAlt | Qt::ShiftModifier);
    EXPECT_FALSE(panel->recorder()->isRecording());
    EXPECT_TRUE(statusOf(panel).isEmpty());
    // These are instant replace's default keys. They are free because clearing the row stored a
    // removal; had it fallen back to its default, it would still hold them.
    EXPECT_EQ(registry.shortcuts->shortcut(quickPanel), held[1].keys);
    EXPECT_EQ(registry.shortcuts->shortcut(instantReplace), std::nullopt);
}

// A desktop that has not answered yet (the portal answers later).
class SilentBackend final : public ShortcutBackend {
public:
    QString kind() const override { return QStringLiteral("silent"); }
    // Drops the bindings and reports nothing back, so a recorder that waited for an answer before
    // changing its text would keep the old one.
    void bind(const std::vector<ShortcutBinding>&) override {}
};

TEST(ShortcutSettingsView, TheRecorderShowsAChangeBeforeTheDesktopAnswers) {
    QTemporaryDir folder;
    vantrell::VantrellDefaults defaults(
        std::make_unique<QSettings>(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat));
    // The reason is left empty because there is a backend, merely one that stays quiet.
    GlobalShortcuts registry(std::make_unique<SilentBackend>(), QString(), defaults);
    ShortcutSettingsView view(registry);
    ShortcutRecorderRow* row = view.row(quickPanel);
    row->recorder()->click();
    QTest::keyClick(row->recorder(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    // The three changes, recording, reset and removal, are each read right after the input, with
    // no event loop run in between.
    EXPECT_EQ(row->recorder()->text(), QStringLiteral("Ctrl+Shift+K"));
    row->resetButton()->click();
    EXPECT_EQ(row->recorder()->text(), QStringLiteral("Ctrl+Alt+B"));
    row->recorder()->click();
    QTest::keyClick(row->recorder(), Qt::Key_Backspace);
    EXPECT_EQ(row->recorder()->text(), ShortcutRecorderText::record);
}

TEST(ShortcutSettingsView, RowsShowTheRegistrysAnswer) {
    // Another program holds Ctrl+Alt+K.
    Registry taken(true, {QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_K).toCombined()});
    ShortcutSettingsView view(*taken.shortcuts);
    ShortcutRecorderRow* row = view.row(instantReplace);
    row->recorder()->click();
    // No other row holds these keys, so the check between rows lets them pass. The status comes
    // from the backend, which finds them in its list of keys held elsewhere.
    QTest::keyClick(row->recorder(), Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(statusOf(row), GlobalShortcutsText::taken);
    EXPECT_TRUE(statusOf(view.row(quickPanel)).isEmpty()) << "only the row whose keys are held says so";
    // Another combination frees it.
    row->recorder()->click();
    QTest::keyClick(row->recorder(), Qt::Key_J, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(statusOf(row).isEmpty());

    // A desktop that chooses its own trigger says which.
    Registry portal;
    portal.backend->granted.insert(quickPanel, QStringLiteral("Super+B"));
    ShortcutSettingsView granted(*portal.shortcuts);
    // The registry was built before the granted trigger was set, so it has to bind again for the
    // backend's new answer to reach the row.
    portal.shortcuts->reload();
    EXPECT_EQ(statusOf(granted.row(quickPanel)), QStringLiteral("The desktop bound it to Super+B."));
    EXPECT_TRUE(statusOf(granted.row(instantReplace)).isEmpty());
}

TEST(ShortcutSettingsView, WithoutABackendEachRowShowsTheReasonInsteadOfARecorder) {
    // The double's pointer is null in this registry, so the test looks at the rows alone.
    Registry none(false);
    ShortcutSettingsView view(*none.shortcuts);
    for (const ShortcutRecorderRow* row : view.rows()) {
        SCOPED_TRACE(row->name().toStdString());
        EXPECT_TRUE(row->showsReason());
        EXPECT_TRUE(row->recorder()->isHidden());
        EXPECT_TRUE(row->resetButton()->isHidden());
        // The reason takes the place of the status text, so it is read from the same label as a
        // refusal would be.
        EXPECT_EQ(statusOf(row), GlobalShortcutsText::noBackend);
    }
}

TEST(ShortcutSettingsView, ServicesCopyTheirBusCommands) {
    Registry registry;
    ShortcutSettingsView view(*registry.shortcuts);
    const struct {
        CopyButton* button;
        QString method;
    } calls[] = {{view.inspectCallButton(), QStringLiteral("Inspect")},
                 {view.transformCallButton(), QStringLiteral("TransformInPlace")}};
    // What each command does when run is checked on a real bus.
    for (const auto& call : calls) {
        SCOPED_TRACE(call.method.toStdString());
        // One command is expected in four places: the button's copy text, the text built for the
        // method, the tooltip and, after a click, the clipboard.
        const QString command = call.button->copyText();
        EXPECT_EQ(command, ShortcutSettingsText::busCall(call.method));
        // The "s" is the D-Bus signature for a single string argument. The spaces around the
        // pieces make them match as whole words of the command line.
        EXPECT_TRUE(command.contains(QStringLiteral(" app.vantrell.tinkerdesk.Services ") + call.method +
                                     QStringLiteral(" s ")));
        EXPECT_EQ(call.button->toolTip(), command);
        call.button->click();
        // The clipboard still has the first command when the second button is clicked, and the two
        // differ in their method, so a click that copied nothing would be noticed.
        EXPECT_EQ(QApplication::clipboard()->text(), command);
    }
    const QLabel* note = view.findChild<QLabel*>(QStringLiteral("servicesNote"));
    // The label is looked up by its object name, which gives null if that name changes, and the
    // next line dereferences it.
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), ShortcutSettingsText::servicesNote);
}

TEST(ShortcutSettingsView, SnapshotsInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    const QSize size(680, 600);
    {
        // The overlay without a key, instant replace taken, the quick
        // panel recording.
        Registry registry(
            true, {QKeyCombination(Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, Qt::Key_B).toCombined()});
        // The keys reported as held elsewhere are instant replace's own default, Ctrl+Alt+Shift+B,
        // so its row can show the conflict without anything being recorded.
        ShortcutSettingsView view(*registry.shortcuts);
        // Left recording on purpose, so that the pictures show the prompt. The recording ends when
        // the view is destroyed at the end of the block, before the registry.
        view.row(quickPanel)->recorder()->click();
        view.setFixedSize(size);
        tinkerdesk::testing::renderBothThemes(&view, size, QStringLiteral("shortcut-settings"), folder);
    }
    {
        Registry none(false);
        ShortcutSettingsView view(*none.shortcuts);
        view.setFixedSize(size);
        tinkerdesk::testing::renderBothThemes(&view, size, QStringLiteral("shortcut-settings-no-backend"), folder);
    }
}

}  // namespace
}  // namespace tinkerdesk
