#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include <memory>

#include "Tinkerdesk/Integrations/GlobalShortcuts.h"
#include "Tinkerdesk/Integrations/ShortcutBackend.h"
#include "Tinkerdesk/Integrations/ShortcutStoredForm.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

const QString quickPanel = QStringLiteral("quickPanel");
const QString instantReplace = QStringLiteral("instantReplace");
const QString compactOverlay = QStringLiteral("compactOverlay");
const QKeyCombination ctrlAltB(Qt::ControlModifier | Qt::AltModifier, Qt::Key_B);
const QKeyCombination ctrlAltShiftB(Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, Qt::Key_B);

// A registry over the test double and settings of its own.
struct Registry {
    QTemporaryDir folder;
    vantrell::VantrellDefaults defaults{
        std::make_unique<QSettings>(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)};
    FakeShortcutBackend* backend = nullptr;
    std::unique_ptr<GlobalShortcuts> shortcuts;

    explicit Registry(QList<int> heldElsewhere = {}, std::function<void(vantrell::VantrellDefaults&)> stored = {}) {
        if (stored) stored(defaults);
        auto fake = std::make_unique<FakeShortcutBackend>();
        fake->heldElsewhere = std::move(heldElsewhere);
        backend = fake.get();
        shortcuts = std::make_unique<GlobalShortcuts>(std::move(fake), QString(), defaults);
    }
    QStringList boundNames() const {
        QStringList names;
        for (const ShortcutBinding& binding : backend->lastBindings) names << binding.name;
        return names;
    }
};

TEST(GlobalShortcuts, BindsTheDefaultsAndWhatTheSettingsHold) {
    Registry plain;
    EXPECT_EQ(plain.boundNames(), QStringList({quickPanel, instantReplace}));
    EXPECT_EQ(plain.shortcuts->shortcut(quickPanel), ctrlAltB);
    EXPECT_EQ(plain.shortcuts->shortcut(instantReplace), ctrlAltShiftB);
    EXPECT_FALSE(plain.shortcuts->shortcut(compactOverlay).has_value());

    // A file from a Mac: the overlay gets ⌃F5, the quick panel was
    // removed, and instant replace holds something unreadable (the default
    // stays).
    Registry stored({}, [](vantrell::VantrellDefaults& defaults) {
        defaults.setValue(ShortcutStoredForm::settingsKey(compactOverlay),
                          QStringLiteral(R"({"carbonKeyCode":96,"carbonModifiers":4096})"));
        defaults.setValue(ShortcutStoredForm::settingsKey(quickPanel), false);
        defaults.setValue(ShortcutStoredForm::settingsKey(instantReplace), QStringLiteral("not json"));
    });
    EXPECT_EQ(stored.boundNames(), QStringList({instantReplace, compactOverlay}));
    EXPECT_EQ(stored.shortcuts->shortcut(compactOverlay), QKeyCombination(Qt::MetaModifier, Qt::Key_F5));
    EXPECT_FALSE(stored.shortcuts->shortcut(quickPanel).has_value());
    EXPECT_EQ(stored.shortcuts->shortcut(instantReplace), ctrlAltShiftB);
}

TEST(GlobalShortcuts, ChangesAreStoredAndBoundAtOnce) {
    Registry registry;
    const QKeyCombination ctrlShiftK(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_K);
    registry.shortcuts->setShortcut(compactOverlay, ctrlShiftK);
    registry.shortcuts->setShortcut(quickPanel, std::nullopt);
    EXPECT_EQ(registry.boundNames(), QStringList({instantReplace, compactOverlay}));
    // What a fresh reader of the same file finds.
    QSettings file(registry.folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    registry.defaults.sync();
    EXPECT_EQ(ShortcutStoredForm::read(file.value(ShortcutStoredForm::settingsKey(quickPanel))).kind,
              ShortcutStoredForm::Stored::Kind::removed);
    EXPECT_EQ(ShortcutStoredForm::read(file.value(ShortcutStoredForm::settingsKey(compactOverlay))).combination,
              ctrlShiftK);

    // A key the stored form cannot keep changes nothing.
    const int binds = registry.backend->bindCount;
    registry.shortcuts->setShortcut(instantReplace, QKeyCombination(Qt::NoModifier, Qt::Key_VolumeUp));
    EXPECT_EQ(registry.backend->bindCount, binds);
    EXPECT_EQ(registry.shortcuts->shortcut(instantReplace), ctrlAltShiftB);

    for (const QString& name : GlobalShortcuts::names()) registry.shortcuts->resetToDefault(name);
    EXPECT_EQ(registry.boundNames(), QStringList({quickPanel, instantReplace}));
    EXPECT_EQ(registry.shortcuts->shortcut(quickPanel), ctrlAltB);
}

TEST(GlobalShortcuts, HandlersRunOnceWhenTheKeyIsReleased) {
    Registry registry;
    int quick = 0;
    int replace = 0;
    registry.shortcuts->onKeyUp(quickPanel, [&] { ++quick; });
    registry.shortcuts->onKeyUp(instantReplace, [&] { ++replace; });

    registry.backend->press(quickPanel);
    EXPECT_EQ(quick, 0) << "the press alone runs nothing";
    registry.backend->release(quickPanel);
    EXPECT_EQ(quick, 1);

    // A held key repeats its press: still one run.
    for (int i = 0; i < 5; ++i) registry.backend->press(quickPanel);
    registry.backend->release(quickPanel);
    EXPECT_EQ(quick, 2);

    // A release without its press, and a second release, run nothing.
    registry.backend->release(instantReplace);
    registry.backend->press(instantReplace);
    registry.backend->release(instantReplace);
    registry.backend->release(instantReplace);
    EXPECT_EQ(replace, 1);
    EXPECT_EQ(quick, 2);

    // A name without a handler is no fault.
    registry.backend->press(compactOverlay);
    registry.backend->release(compactOverlay);
}

TEST(GlobalShortcuts, ReportsShortcutsAnotherProgramHolds) {
    Registry registry({ctrlAltShiftB.toCombined()});
    EXPECT_TRUE(registry.shortcuts->isTaken(instantReplace));
    EXPECT_FALSE(registry.shortcuts->isTaken(quickPanel));
    EXPECT_TRUE(registry.shortcuts->unavailableReason().isEmpty());
    // Moved to a free key, it is no longer taken.
    registry.shortcuts->setShortcut(instantReplace, QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_R));
    EXPECT_FALSE(registry.shortcuts->isTaken(instantReplace));
}

TEST(GlobalShortcuts, WithoutABackendSaysWhyAndStillKeepsTheSettings) {
    QTemporaryDir folder;
    vantrell::VantrellDefaults defaults(
        std::make_unique<QSettings>(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat));
    GlobalShortcuts shortcuts(nullptr, GlobalShortcutsText::noBackend, defaults);
    EXPECT_EQ(shortcuts.unavailableReason(), GlobalShortcutsText::noBackend);
    EXPECT_TRUE(shortcuts.backendKind().isEmpty());
    shortcuts.onKeyUp(quickPanel, [] {});
    shortcuts.setShortcut(quickPanel, std::nullopt);
    EXPECT_FALSE(shortcuts.shortcut(quickPanel).has_value());
}

TEST(GlobalShortcuts, WhileSuspendedForARecorderNoHandlerRunsAndTheKeysAreLetGo) {
    // A backend that lets go of its keys (X11 grabs) and one that cannot
    // (the portal): either way, nothing runs while suspended.
    for (const bool letsGo : {true, false}) {
        SCOPED_TRACE(letsGo ? "lets go" : "cannot let go");
        Registry registry;
        registry.backend->letsGo = letsGo;
        int quick = 0;
        registry.shortcuts->onKeyUp(quickPanel, [&] { ++quick; });

        // Pressed before, released during: the release runs nothing.
        registry.backend->press(quickPanel);
        registry.shortcuts->suspend();
        EXPECT_TRUE(registry.shortcuts->isSuspended());
        EXPECT_TRUE(registry.backend->suspended);
        registry.backend->release(quickPanel);
        // Pressed and released during.
        registry.backend->press(quickPanel);
        registry.backend->release(quickPanel);
        // Pressed during, released after.
        registry.backend->press(quickPanel);

        // Two recorders overlap: the first one ending keeps the keys let go.
        registry.shortcuts->suspend();
        registry.shortcuts->resume();
        EXPECT_TRUE(registry.shortcuts->isSuspended());
        EXPECT_TRUE(registry.backend->suspended);
        EXPECT_EQ(registry.backend->suspendCalls, 1);

        // A change made meanwhile is bound by the time the last one ends.
        registry.shortcuts->setShortcut(compactOverlay, QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_O));
        registry.shortcuts->resume();
        EXPECT_FALSE(registry.shortcuts->isSuspended());
        EXPECT_FALSE(registry.backend->suspended);
        EXPECT_EQ(registry.backend->suspendCalls, 2);
        EXPECT_EQ(registry.boundNames(), QStringList({quickPanel, instantReplace, compactOverlay}));
        registry.backend->release(quickPanel);
        EXPECT_EQ(quick, 0);

        // Back to work.
        registry.backend->press(quickPanel);
        registry.backend->release(quickPanel);
        EXPECT_EQ(quick, 1);

        // A resume too many does not leave a later suspension undone.
        registry.shortcuts->resume();
        EXPECT_EQ(registry.backend->suspendCalls, 2);
        registry.shortcuts->suspend();
        EXPECT_TRUE(registry.shortcuts->isSuspended());
        registry.backend->press(quickPanel);
        registry.backend->release(quickPanel);
        EXPECT_EQ(quick, 1);
    }

    // Without a backend there is nothing to let go, and no fault.
    QTemporaryDir folder;
    vantrell::VantrellDefaults defaults(
        std::make_unique<QSettings>(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat));
    GlobalShortcuts none(nullptr, GlobalShortcutsText::noBackend, defaults);
    none.suspend();
    EXPECT_TRUE(none.isSuspended());
    none.resume();
    EXPECT_FALSE(none.isSuspended());
}

TEST(GlobalShortcutsText, ShowsShortcutsTheWayMenusDo) {
    EXPECT_EQ(GlobalShortcutsText::display(ctrlAltB), QStringLiteral("Ctrl+Alt+B"));
    EXPECT_EQ(GlobalShortcutsText::display(ctrlAltShiftB), QStringLiteral("Ctrl+Alt+Shift+B"));
}

}  // namespace
}  // namespace tinkerdesk
