// The General settings tab over a store, a model, a tray and a login-item
// system of the test's own.

#include "Tinkerdesk/Settings/GeneralSettingsView.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>

#include <memory>
#include <optional>

#include "../../EventLoopWaits.h"
#include "../ModelEnvironment.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "../ScreenSnapshotSupport.h"
#include "../SystemServices/FakeLoginItemBackend.h"
#include "Tinkerdesk/Foundation/DefaultSettings.h"
#include "Tinkerdesk/Integrations/ClipboardDetectionModePicker.h"
#include "Tinkerdesk/Integrations/StatusItemController.h"
#include "Tinkerdesk/Integrations/TraySeam.h"
#include "Tinkerdesk/SystemServices/LoginItemController.h"
#include "TinkerdeskKit/Catalog/Tool.h"
#include "VantrellUI/VantrellAppearanceSettings.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellSnapshot.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace tinkerdesk {
namespace {

namespace Text = GeneralSettingsText;
using testing::FakeLoginItemBackend;

// Follows the tab's controls to where they take effect: the stored keys, the tray item and the
// login item. The store, model and both controllers are real, while the tray and the login system
// behind the controllers are doubles whose state a case can set or read. Controls are checked in
// both directions, a click reaching the store or system and an outside change reaching the
// control. The view borrows what the fixture owns, so each case declares it after the fixture and
// it is destroyed first.
struct Fixture {
    testing::ModelEnvironment environment;
    OwnedAppModel model = environment.makeOwnedModel();
    // Shared with the fake backend, so a case can change the status behind the controller's back
    // and read how often it was asked to register or unregister. Declared before the login item so
    // that it outlives it.
    FakeLoginItemBackend::System system;
    TrayDouble* tray = nullptr;
    std::unique_ptr<LoginItemController> loginItem;
    std::unique_ptr<StatusItemController> statusItem;
    std::unique_ptr<vantrell::VantrellThemeStore> themes;

    explicit Fixture(bool trayAvailable = true,
                     FakeLoginItemBackend::System start = {LoginItemStatus::notRegistered, std::nullopt, 0, 0})
        : system(start) {
        // As the application registers them at start-up.
        registerDefaultSettings(store());
        // Built after the default settings are registered, as are the other parts and any view, so
        // what they read from an empty store is the registered default.
        loginItem = std::make_unique<LoginItemController>(std::make_unique<FakeLoginItemBackend>(system));
        auto seam = std::make_unique<TrayDouble>(trayAvailable);
        // The pointer is taken before the move, which leaves seam null. The tray then belongs to
        // the status item and lives as long as it does.
        tray = seam.get();
        statusItem = std::make_unique<StatusItemController>(std::move(seam), StatusMenuActions{}, store());
        themes = std::make_unique<vantrell::VantrellThemeStore>(store());
    }
    vantrell::VantrellDefaults& store() { return *environment.defaults; }
    std::unique_ptr<GeneralSettingsView> view() {
        return std::make_unique<GeneralSettingsView>(store(), *model, *loginItem, *statusItem, *themes);
    }
};

QString currentTool(const GeneralSettingsView& view) {
    // Reads the tool's stored name from the item data, such as "json", and not the title shown in
    // the list.
    return view.defaultToolPicker()->currentData(Qt::UserRole).toString();
}

FakeLoginItemBackend::System system(LoginItemStatus status, std::optional<QString> failure = std::nullopt) {
    // Both call counts start at zero, so a case can compare their sum directly with the number of
    // changes it asked for.
    return {status, std::move(failure), 0, 0};
}

TEST(GeneralSettings, EmptyDefaultsShowTheDocumentedStartingState) {
    Fixture f;
    auto view = f.view();
    EXPECT_EQ(currentTool(*view), QStringLiteral("json"));
    EXPECT_FALSE(view->loginToggle()->isChecked());
    EXPECT_FALSE(view->startHiddenToggle()->isChecked());
    EXPECT_FALSE(view->escapeHidesToggle()->isChecked());
    EXPECT_EQ(view->clipboardPicker()->mode(), ClipboardDetectionMode::off);
    // The tray and HUD toggles start on and the other toggles off, though nothing is stored: the
    // values come from the registered defaults, which isStored() does not count.
    EXPECT_TRUE(view->trayToggle()->isChecked());
    EXPECT_TRUE(view->instantHUDToggle()->isChecked());
    EXPECT_EQ(view->trayNote()->text(), Text::trayHint);
    EXPECT_TRUE(view->loginErrorLabel()->isHidden());
    EXPECT_TRUE(view->loginErrorLabel()->isHidden());
    // Showing the stored values wrote nothing.
    for (const QString& key : {Text::defaultToolKey, Text::showTrayKey, Text::instantHUDKey, Text::startHiddenKey,
                               Text::escapeHidesKey})
        EXPECT_FALSE(f.store().isStored(key)) << key.toStdString();
}

TEST(GeneralSettings, TheLaunchPickerListsEveryCategoryAsAHeaderAheadOfItsTools) {
    Fixture f;
    auto view = f.view();
    const QComboBox* picker = view->defaultToolPicker();
    auto* items = qobject_cast<QStandardItemModel*>(picker->model());
    ASSERT_NE(items, nullptr);
    // Asserted before the walk, because the loops fetch rows without a null check and a short list
    // would give a null item.
    ASSERT_EQ(items->rowCount(), static_cast<int>(toolCategoryCount + toolCount));
    int row = 0;
    for (ToolCategory category : allToolCategories()) {
        const QStandardItem* header = items->item(row++);
        EXPECT_EQ(header->text().toStdString(), title(category));
        // A disabled header cannot be picked, and as it holds no tool name a lookup by name cannot
        // land on it either.
        EXPECT_FALSE(header->isEnabled());
        EXPECT_FALSE(header->data(Qt::UserRole).isValid());
        for (Tool tool : tools(category)) {
            const QStandardItem* item = items->item(row++);
            EXPECT_EQ(item->text().toStdString(), title(tool));
            EXPECT_EQ(item->data(Qt::UserRole).toString().toStdString(), rawValue(tool));
            EXPECT_TRUE(item->isEnabled());
            EXPECT_FALSE(item->icon().isNull()) << title(tool);
        }
    }
}

// The most opaque pixel of an icon drawn at 16 px.
QColor inkOf(const QIcon& icon) {
    const QImage image = icon.pixmap(16, 16).toImage();
    // Starts fully transparent and is replaced only by a strictly higher alpha, so the first of
    // equally opaque pixels wins and a blank icon gives transparent black. The strongest pixel is
    // used because faint, smoothed edges hold a less exact colour.
    QColor ink(0, 0, 0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const QColor c = image.pixelColor(x, y); c.alpha() > ink.alpha()) ink = c;
    return ink;
}

TEST(GeneralSettings, TheToolSymbolsFollowThePalette) {
    Fixture f;
    auto view = f.view();
    const int json = view->defaultToolPicker()->findData(QStringLiteral("json"), Qt::UserRole);
    ASSERT_GE(json, 0);
    // Black and white are both tried, so whichever colour the symbols start in, at least one round
    // needs them redrawn.
    for (const QColor text : {QColor(Qt::black), QColor(Qt::white)}) {
        QPalette palette = view->palette();
        palette.setColor(QPalette::WindowText, text);
        view->setPalette(palette);
        const QColor ink = inkOf(view->defaultToolPicker()->itemIcon(json));
        // rgb() leaves the alpha out, so only the colour has to match, even if the strongest pixel
        // is not fully opaque.
        EXPECT_EQ(ink.rgb(), text.rgb()) << text.name().toStdString();
    }
}

// Each control writes its own key, and only when the user works it.
TEST(GeneralSettings, EachControlWritesItsKey) {
    struct Case {
        const char* label;
        QCheckBox* (GeneralSettingsView::*toggle)() const;
        const QString& key;
        // The value after one click, hence the opposite of the starting state: start hidden begins
        // off and stores true, the tray begins on and stores false.
        bool stored;
    };
    const Case cases[] = {
        {"start hidden", &GeneralSettingsView::startHiddenToggle, Text::startHiddenKey, true},
        {"escape hides", &GeneralSettingsView::escapeHidesToggle, Text::escapeHidesKey, true},
        {"tray", &GeneralSettingsView::trayToggle, Text::showTrayKey, false},
        {"HUD", &GeneralSettingsView::instantHUDToggle, Text::instantHUDKey, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A fixture for each case, so that a key left by one control cannot pass for the work of
        // the next.
        Fixture f;
        auto view = f.view();
        (view.get()->*c.toggle)()->click();
        // Without this a registered default could stand in for the value that the click should
        // have written.
        ASSERT_TRUE(f.store().isStored(c.key));
        EXPECT_EQ(f.store().storedValue(c.key).toBool(), c.stored);
        // Another window writing the key shows here at once.
        f.store().setValue(c.key, !c.stored);
        EXPECT_EQ((view.get()->*c.toggle)()->isChecked(), !c.stored);
    }

    Fixture f;
    auto view = f.view();
    QComboBox* picker = view->defaultToolPicker();
    const int base64 = picker->findData(QStringLiteral("base64"), Qt::UserRole);
    ASSERT_GE(base64, 0);
    picker->setCurrentIndex(base64);
    // Qt emits activated() only when a user picks an entry, not from setCurrentIndex(), so the
    // test emits it after moving the index.
    emit picker->activated(base64);
    EXPECT_EQ(f.store().storedValue(Text::defaultToolKey).toString(), QStringLiteral("base64"));

    view->clipboardPicker()->choose(ClipboardDetectionMode::autoOpen);
    // This single mode is kept as two flags in the store, and both have to be set.
    EXPECT_TRUE(f.store().storedValue(QStringLiteral("clipboardDetection")).toBool());
    EXPECT_TRUE(f.store().storedValue(QStringLiteral("clipboardAutoOpen")).toBool());
}

// A stored value of the wrong type shows the control's default and stays as
// it was until the user works the control.
TEST(GeneralSettings, WrongTypedValuesShowTheFallbackAndStayUntilAControlWrites) {
    struct Case {
        const char* label;
        QString key;
        QVariant stored;
    };
    // The values are chosen to tell a type check from a plain conversion: QVariant turns the text
    // "sometimes" into true, yet the toggle must show off. "JSON" is unknown because tool names
    // are matched with their case.
    const Case cases[] = {
        {"text as a toggle", Text::startHiddenKey, QStringLiteral("sometimes")},
        {"number as a toggle", Text::showTrayKey, 7},
        {"number as the tool", Text::defaultToolKey, 42},
        {"unknown tool", Text::defaultToolKey, QStringLiteral("JSON")},
        {"yes as the tool", Text::defaultToolKey, QStringLiteral("yes")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Fixture f;
        f.store().setValue(c.key, c.stored);
        auto view = f.view();
        // The same three checks run for each case, so a bad value under one key must not disturb
        // the controls of the others.
        EXPECT_EQ(currentTool(*view), QStringLiteral("json"));
        EXPECT_FALSE(view->startHiddenToggle()->isChecked());
        EXPECT_TRUE(view->trayToggle()->isChecked());
        // Reading the store a second time must not write a corrected value back either.
        view->refresh();
        EXPECT_EQ(f.store().storedValue(c.key), c.stored);
    }

    Fixture f;
    f.store().setValue(Text::startHiddenKey, QStringLiteral("sometimes"));
    f.store().setValue(Text::defaultToolKey, 42);
    auto view = f.view();
    // The toggle shows off, its fallback, so one click turns it on and a real boolean replaces the
    // text.
    view->startHiddenToggle()->click();
    EXPECT_EQ(f.store().storedValue(Text::startHiddenKey), QVariant(true));
    QComboBox* picker = view->defaultToolPicker();
    const int hash = picker->findData(QStringLiteral("hash"), Qt::UserRole);
    ASSERT_GE(hash, 0);
    picker->setCurrentIndex(hash);
    emit picker->activated(hash);
    EXPECT_EQ(f.store().storedValue(Text::defaultToolKey), QVariant(QStringLiteral("hash")));
}

TEST(GeneralSettings, TheTrayToggleBringsTheItemInLineAtOnce) {
    Fixture f;
    // Puts the tray item up before the view exists. The assertion below needs it, as hiding an
    // item that was never shown would prove nothing.
    f.statusItem->update();
    auto view = f.view();
    ASSERT_TRUE(f.statusItem->isShown());
    view->trayToggle()->click();
    EXPECT_FALSE(f.statusItem->isShown());
    EXPECT_EQ(view->trayNote()->text(), Text::trayHint);
    view->trayToggle()->click();
    EXPECT_TRUE(f.statusItem->isShown());
    EXPECT_EQ(view->trayNote()->text(), Text::trayHint);
}

TEST(GeneralSettings, WithoutATrayTheSectionSaysWhy) {
    Fixture f(false);
    f.statusItem->update();
    auto view = f.view();
    // The setting is still on here, so the tab has to explain why no item appears.
    EXPECT_EQ(view->trayNote()->text(), StatusItemText::noTray);
    // Turned off, nothing is asked of the tray, so there is nothing to explain.
    view->trayToggle()->click();
    EXPECT_EQ(view->trayNote()->text(), Text::trayHint);
}

// The login row shows what the system reports after each change: a failed
// change springs back and says why.
TEST(GeneralSettings, TheLoginRowFollowsTheSystem) {
    const QString refused = QStringLiteral("Permission denied");
    struct Case {
        const char* label;
        FakeLoginItemBackend::System start;
        // The toggle's state after one click, not before it: a refused change ends where it began.
        bool checked;
        std::optional<QString> error;
    };
    const Case cases[] = {
        {"turned on", system(LoginItemStatus::notRegistered), true, std::nullopt},
        {"turned off", system(LoginItemStatus::enabled), false, std::nullopt},
        {"fails", system(LoginItemStatus::notRegistered, refused), false, refused},
        {"fails to turn off", system(LoginItemStatus::enabled, refused), true, refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Fixture f(true, c.start);
        auto view = f.view();
        // The error label's isVisible() can be true only in a shown view.
        view->show();
        // Checks the state read from the system before the click, so that the result afterwards is
        // a change and not a leftover.
        EXPECT_EQ(view->loginToggle()->isChecked(), c.start.status == LoginItemStatus::enabled);
        view->loginToggle()->click();
        EXPECT_EQ(view->loginToggle()->isChecked(), c.checked);
        EXPECT_EQ(view->loginErrorLabel()->isVisible(), c.error.has_value());
        if (c.error) {
            EXPECT_EQ(view->loginErrorLabel()->text(), *c.error);
        }
        // One click makes one request. When a change fails and the toggle is set back, that must
        // not count as a new click and send the opposite request.
        EXPECT_EQ(f.system.registrations + f.system.unregistrations, 1);
    }
}

TEST(GeneralSettings, ShowingTheTabReadsTheLoginItemAgain) {
    Fixture f(true, system(LoginItemStatus::notRegistered));
    auto view = f.view();
    view->show();
    EXPECT_FALSE(view->loginToggle()->isChecked());
    view->hide();
    // Turned on elsewhere meanwhile.
    f.system.status = LoginItemStatus::enabled;
    // Nothing tells the view about the outside change, so the new state can come only from asking
    // the system again as the tab is shown.
    view->show();
    EXPECT_TRUE(view->loginToggle()->isChecked());
    // Setting the toggle from the system's answer must not be taken for a user's click, which
    // would register the item again.
    EXPECT_EQ(f.system.registrations + f.system.unregistrations, 0);
}

// The appearance section's header and card stand where every other
// section's title and box stand, in the same type as their titles.
TEST(GeneralSettings, TheAppearanceSectionLinesUpWithTheSectionsBelow) {
    Fixture f;
    auto view = f.view();
    view->resize(640, 900);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    // Hidden labels are skipped, so this works only once the view is on screen; it gives null when
    // no visible label has the text.
    const auto titled = [&](const QString& text) -> QLabel* {
        for (QLabel* label : view->findChildren<QLabel*>())
            if (label->text() == text && label->isVisible()) return label;
        return nullptr;
    };
    QLabel* appearance = titled(QStringLiteral("Appearance"));
    QLabel* window = titled(QStringLiteral("Window"));
    ASSERT_TRUE(appearance && window);
    const auto left = [&](const QWidget* widget) { return widget->mapTo(view.get(), QPoint(0, 0)).x(); };
    EXPECT_EQ(left(appearance), left(window));
    EXPECT_EQ(appearance->font(), window->font());
    // The card that holds the theme tiles.
    const vantrell::ThemeSwatch* tile = view->appearance()->swatch(vantrell::VantrellTheme::catalog().front().id());
    // The card is taken to be two levels above a tile, with each step checked for null. Another
    // container between them would make this measure the wrong widget.
    const QWidget* card = tile && tile->parentWidget() ? tile->parentWidget()->parentWidget() : nullptr;
    // The first group box found stands for the sections below, whose boxes are meant to share one
    // left edge and width.
    const QGroupBox* box = view->findChild<QGroupBox*>();
    ASSERT_TRUE(card && box);
    EXPECT_EQ(left(card), left(box));
    EXPECT_EQ(card->width(), box->width());
}

TEST(GeneralSettings, SnapshotsInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    const QSize size(680, 900);
    struct Case {
        const char* name;
        FakeLoginItemBackend::System start;
    };
    const Case cases[] = {
        {"general-settings-login-error", system(LoginItemStatus::notRegistered, QStringLiteral("Read-only file system"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(true, c.start);
        auto view = f.view();
        view->show();
        // With a refusal set as the start state, this click brings up the error text, so it has to
        // come before the pictures are taken.
        view->loginToggle()->click();
        // The window is never narrower than the tab, so only its own width is checked.
        const QString name = QString::fromLatin1(c.name);
        ASSERT_TRUE(vantrell::VantrellSnapshot::renderBoth(view.get(), size, name, folder));
        // The layout check runs once for each theme, and only after both pictures were rendered,
        // since a failed render ends the case at the assertion above.
        for (bool dark : {false, true}) tinkerdesk::testing::expectSoundLayout(view.get(), size, dark, name);
    }
}

}  // namespace
}  // namespace tinkerdesk
