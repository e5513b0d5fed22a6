// The Advanced settings tab over a store, a model, an updater and a
// settings transfer of the test's own.

#include "Tinkerdesk/Settings/AdvancedSettingsView.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "../AppModelTestSupport.h"
#include "../Editor/EditorFileTestPanels.h"
#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/Integrations/GlobalShortcuts.h"
#include "Tinkerdesk/Integrations/SettingsTransfer.h"
#include "Tinkerdesk/Integrations/ShortcutBackend.h"
#include "Tinkerdesk/Scripts/ScriptsFolderSettingsSection.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellSnapshot.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUpdates/UpdateViews.h"
#include "VantrellUpdates/VantrellUpdater.h"

namespace tinkerdesk {
namespace {

namespace Text = AdvancedSettingsText;

struct Fixture {
    testing::ModelEnvironment environment;
    std::unique_ptr<AppModel> model = environment.makeModel();
    vantrell::VantrellThemeStore themes{*environment.defaults};
    GlobalShortcuts shortcuts{nullptr, QStringLiteral("none"), *environment.defaults};
    vantrell::updates::VantrellUpdater updater;
    int statusUpdates = 0;
    SettingsTransfer transfer{[this] {
        SettingsTransferEnvironment e;
        e.model = model.get();
        e.store = environment.defaults.get();
        e.themes = &themes;
        e.shortcuts = &shortcuts;
        e.updateStatusItem = [this] { ++statusUpdates; };
        e.window = [] { return nullptr; };
        return e;
    }()};

    vantrell::VantrellDefaults& store() { return *environment.defaults; }
    std::unique_ptr<AdvancedSettingsView> view() {
        auto* scripts = new ScriptsFolderSettingsSection(store(), environment.supportFolder(), *model);
        return std::make_unique<AdvancedSettingsView>(updater, scripts, transfer);
    }
};

QStringList buttonTexts(const QMessageBox& box) {
    QStringList texts;
    for (const QAbstractButton* button : box.buttons()) texts.push_back(button->text());
    return texts;
}

TEST(AdvancedSettings, HoldsTheUpdatesAndScriptsSectionsThenBackupAndReset) {
    Fixture f;
    auto view = f.view();
    ASSERT_NE(view->updates(), nullptr);
    ASSERT_NE(view->scriptsSection(), nullptr);
    EXPECT_EQ(view->scriptsSection()->parent(), view.get());
    EXPECT_EQ(view->importButton()->text(), Text::importButton);
    EXPECT_EQ(view->exportButton()->text(), Text::exportButton);
    EXPECT_EQ(view->resetButton()->text(), Text::resetButton);
    EXPECT_EQ(view->resetConfirmation(), nullptr);
    // Top to bottom: updates, scripts, import before export, then reset.
    view->resize(680, 700);
    view->show();
    const auto top = [&view](QWidget* widget) { return widget->mapTo(view.get(), QPoint()).y(); };
    EXPECT_LT(top(view->updates()), top(view->scriptsSection()));
    EXPECT_LT(top(view->scriptsSection()), top(view->importButton()));
    EXPECT_EQ(top(view->importButton()), top(view->exportButton()));
    EXPECT_LT(view->importButton()->x(), view->exportButton()->x());
    EXPECT_LT(top(view->exportButton()), top(view->resetButton()));
    EXPECT_GE(view->minimumHeight(), AdvancedSettingsView::minimumPageHeight);
}

// Reset asks first, in a window-modal box whose buttons name the action;
// only the action resets, and recipes are not settings.
TEST(AdvancedSettings, ResetAsksFirstAndOnlyTheActionResets) {
    struct Case {
        const char* label;
        bool confirm;
    };
    for (const Case c : {Case{"cancelled", false}, Case{"confirmed", true}}) {
        SCOPED_TRACE(c.label);
        Fixture f;
        f.store().setValue(QStringLiteral("startHidden"), true);
        f.store().setValue(QStringLiteral("defaultTool"), QStringLiteral("base64"));
        auto view = f.view();
        view->show();
        view->resetButton()->click();
        QMessageBox* box = view->resetConfirmation();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->windowModality(), Qt::WindowModal);
        EXPECT_EQ(box->text(), Text::confirmTitle);
        EXPECT_EQ(box->informativeText(), Text::confirmMessage);
        EXPECT_EQ(buttonTexts(*box).size(), 2);
        EXPECT_TRUE(buttonTexts(*box).contains(Text::confirmAction));
        ASSERT_NE(box->escapeButton(), nullptr);
        EXPECT_EQ(box->buttonRole(box->escapeButton()), QMessageBox::RejectRole);
        EXPECT_EQ(box->defaultButton(), box->escapeButton());
        // A second press brings the same box forward.
        view->resetButton()->click();
        EXPECT_EQ(view->resetConfirmation(), box);

        if (c.confirm) {
            for (QAbstractButton* button : box->buttons())
                if (button->text() == Text::confirmAction) button->click();
        } else {
            QTest::keyClick(box, Qt::Key_Escape);
        }
        QTRY_COMPARE(view->resetConfirmation(), nullptr);
        EXPECT_EQ(f.store().isStored(QStringLiteral("startHidden")), !c.confirm);
        EXPECT_EQ(f.store().isStored(QStringLiteral("defaultTool")), !c.confirm);
        EXPECT_EQ(f.statusUpdates, c.confirm ? 1 : 0);
    }
}

TEST(AdvancedSettings, ImportAndExportCancelledChangeNothing) {
    Fixture f;
    f.store().setValue(QStringLiteral("startHidden"), true);
    auto view = f.view();
    testing::TestPanels panels;
    view->importButton()->click();
    view->exportButton()->click();
    EXPECT_EQ(panels.chooseFilesCount, 1);
    EXPECT_TRUE(panels.alerts.empty());
    EXPECT_TRUE(f.store().storedValue(QStringLiteral("startHidden")).toBool());
    EXPECT_EQ(f.statusUpdates, 0);
}

TEST(AdvancedSettings, ExportWritesTheChosenFile) {
    Fixture f;
    f.store().setValue(QStringLiteral("startHidden"), true);
    auto view = f.view();
    testing::TestPanels panels;
    panels.chosenSaveFile = f.environment.dir.filePath(QStringLiteral("out.json"));
    view->exportButton()->click();
    EXPECT_TRUE(panels.alerts.empty());
    EXPECT_TRUE(QFile::exists(panels.chosenSaveFile));
}

TEST(AdvancedSettings, SnapshotsInLightAndDark) {
    QTemporaryDir temporary;
    const QString folder = vantrell::VantrellSnapshot::requestedDirectory().value_or(temporary.path());
    Fixture f;
    auto view = f.view();
    // As wide as the settings window shows it.
    view->setMinimumWidth(680);
    tinkerdesk::testing::renderBothThemes(view.get(), QSize(680, 620), QStringLiteral("advanced-settings"), folder);
}

}  // namespace
}  // namespace tinkerdesk
