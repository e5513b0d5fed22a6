// The Advanced settings tab over a store, a model, an updater and a
// settings transfer of the test's own.

#include "Tinkerdesk/Settings/AdvancedSettingsView.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "../ModelEnvironment.h"
#include "../Editor/EditorFileTestPanels.h"
#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Integrations/GlobalShortcuts.h"
#include "Tinkerdesk/Integrations/SettingsTransfer.h"
#include "Tinkerdesk/Integrations/ShortcutBackend.h"
#include "Tinkerdesk/Core/ScriptsFolder.h"
#include "Tinkerdesk/Scripts/ScriptsFolderSettingsSection.h"
#include "Tinkerdesk/Foundation/StoredValues.h"
#include "Tinkerdesk/Settings/SettingsView.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUpdates/UpdateViews.h"
#include "VantrellUpdates/VantrellUpdater.h"

namespace tinkerdesk {
namespace {

namespace Text = AdvancedSettingsText;

struct Fixture {
    testing::ModelEnvironment environment;
    OwnedAppModel model = environment.makeOwnedModel();
    vantrell::VantrellThemeStore themes{*environment.defaults};
    GlobalShortcuts shortcuts{nullptr, QStringLiteral("none"), *environment.defaults};
    vantrell::updates::VantrellUpdater updater;
    int statusUpdates = 0;
    // The function captures this fixture's address, so a fixture must stay where it was built. The
    // transfer comes last because the function reaches into the members above it, which must be
    // built before it and destroyed after it.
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
        // Created without a parent and handed over as a raw pointer; the view takes it in as a
        // descendant, so Qt's parent ownership deletes it. A second call makes a new section.
        auto* scripts = new ScriptsFolderSettingsSection(store(), environment.supportFolder(), userScriptsOf(*model));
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
    EXPECT_TRUE(view->isAncestorOf(view->scriptsSection()));
    EXPECT_EQ(view->importButton()->text(), Text::importButton);
    EXPECT_EQ(view->exportButton()->text(), Text::exportButton);
    EXPECT_EQ(view->resetButton()->text(), Text::resetButton);
    EXPECT_EQ(view->resetConfirmation(), nullptr);
    // Top to bottom: updates, scripts, import before export, then reset.
    view->resize(680, 700);
    // Shown before measuring, because child positions are settled only once the layout has run.
    view->show();
    // The widgets sit in different parents, so their own y() values cannot be compared; mapping to
    // the view puts them on one scale.
    const auto top = [&view](QWidget* widget) { return widget->mapTo(view.get(), QPoint()).y(); };
    EXPECT_LT(top(view->updates()), top(view->scriptsSection()));
    EXPECT_LT(top(view->scriptsSection()), top(view->importButton()));
    EXPECT_EQ(top(view->importButton()), top(view->exportButton()));
    EXPECT_LT(view->importButton()->x(), view->exportButton()->x());
    EXPECT_LT(top(view->exportButton()), top(view->resetButton()));
    EXPECT_GE(view->minimumHeight(), AdvancedSettingsView::minimumPageHeight);
}

// The embedded updater and scripts sections look like the tab's own: each
// a header label in the section type above a group box, the groups one under
// another at the same width, their rows starting where the other groups'
// rows start, and no header of their own left showing.
TEST(AdvancedSettings, EverySectionIsATitledGroupLikeTheOthers) {
    Fixture f;
    auto view = f.view();
    view->setFixedWidth(680);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    // Hidden labels are passed over, since an embedded section may still hold a hidden header with
    // the same text. The view therefore has to be on screen before this is called, as it is when
    // the table below is filled.
    const auto headerLabel = [&view](const QString& text) -> QLabel* {
        for (QLabel* label : view->findChildren<QLabel*>())
            if (label->text() == text && label->isVisible()) return label;
        return nullptr;
    };
    // Each section's header, and the widget that leads its first row.
    const struct {
        const char* header;
        // Looked up while the table is built. A label that is not found leaves a null here, which
        // the loop asserts on before it uses the pointer.
        QWidget* lead;
    } sections[] = {
        {"Updates", view->updates()->automaticToggle()},
        {"Scripts", headerLabel(ScriptsFolderText::rowLabel)},
        {"Backup", headerLabel(Text::settingsFile)},
        {"Reset", headerLabel(Text::allSettings)},
    };
    // Starts at the parent, so a group box passed in is not its own answer, and the nearest
    // enclosing box wins.
    const auto groupOf = [](QWidget* widget) -> QGroupBox* {
        for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget())
            if (auto* box = qobject_cast<QGroupBox*>(up)) return box;
        return nullptr;
    };
    const auto inView = [&view](QWidget* widget) { return widget->mapTo(view.get(), QPoint()); };
    // The backup group is the measure for the others, so its own turn in the loop compares it with
    // itself and only the order checks tell anything there.
    QLabel* reference = headerLabel(QStringLiteral("Backup"));
    ASSERT_NE(reference, nullptr);
    QGroupBox* referenceBox = groupOf(view->importButton());
    ASSERT_NE(referenceBox, nullptr);
    QLabel* referenceRow = headerLabel(Text::settingsFile);
    ASSERT_NE(referenceRow, nullptr);
    // Starting at -1 lets the first header stand at y 0. After that a box at y 40 that is 60 high
    // sets this to 100, and the next header must start below it.
    int previousBottom = -1;
    for (const auto& section : sections) {
        SCOPED_TRACE(section.header);
        const QString header = QString::fromUtf8(section.header);
        QLabel* label = headerLabel(header);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->font(), reference->font());
        // Compares the colour each label really draws with, looked up through its own foreground
        // role, so two labels may use different roles as long as the result is the same.
        EXPECT_EQ(label->palette().color(label->foregroundRole()),
                  reference->palette().color(reference->foregroundRole()));
        EXPECT_EQ(inView(label).x(), inView(reference).x());
        ASSERT_NE(section.lead, nullptr);
        QGroupBox* box = groupOf(section.lead);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->accessibleName(), header);
        EXPECT_EQ(inView(box).x(), inView(referenceBox).x());
        EXPECT_EQ(box->width(), referenceBox->width());
        // The label's last pixel row is y + height - 1: a label at 10 that is 20 high ends at 29,
        // so its box may start at 30 but not overlap it.
        EXPECT_GT(inView(box).y(), inView(label).y() + label->height() - 1);
        EXPECT_GT(inView(label).y(), previousBottom);
        previousBottom = inView(box).y() + box->height();
        // The first row's leading edge, as in the backup group.
        EXPECT_EQ(inView(section.lead).x() - inView(box).x(), inView(referenceRow).x() - inView(referenceBox).x());
    }
    // The sections keep their own headers as objects, and both are dereferenced here; they are
    // hidden, not removed.
    EXPECT_FALSE(view->updates()->header()->isVisible());
    EXPECT_FALSE(view->scriptsSection()->headerLabel()->isVisible());
}

// A chosen scripts folder renamed away: the Settings window's Advanced tab
// shows the default path, keeps Use Default and shows the orange warning
// instead of the note, whether the folder went before the window was made
// or while it was closed, and each time the window opens again.
TEST(AdvancedSettings, TheSettingsWindowShowsAMissingScriptsFolder) {
    for (const bool goneFirst : {true, false}) {
        SCOPED_TRACE(goneFirst ? "gone before the window was made" : "gone while the window was closed");
        Fixture f;
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString chosen = folder.filePath(QStringLiteral("team scripts"));
        ASSERT_TRUE(QDir().mkpath(chosen));
        f.store().setValue(scriptsFolderKey, chosen);
        // An assertion inside a lambda returns from the lambda only: a failed rename is recorded
        // and the case carries on.
        const auto renameAway = [&chosen] { ASSERT_TRUE(QDir().rename(chosen, chosen + QStringLiteral(" (moved)"))); };
        if (goneFirst) renameAway();
        ScriptsFolderSettingsSection* section = nullptr;
        // The window calls this when it builds the page, and only then is section set, so it is
        // asserted on after each show. release() gives the view to the window, which is declared
        // after the fixture and so goes before the parts the view borrows.
        SettingsView window({SettingsTab{Text::tabTitle, Text::tabSymbol, [&f, &section] {
            AdvancedSettingsView* view = f.view().release();
            section = view->scriptsSection();
            return view;
        }}});
        // First opens the window with the folder in place, to see the ordinary note. It is closed
        // before the rename, so the loss can be noticed only by looking again at the next opening.
        if (!goneFirst) {
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            ASSERT_NE(section, nullptr);
            EXPECT_TRUE(section->noteLabel()->isVisible());
            EXPECT_FALSE(section->warningLabel()->isVisible());
            window.close();
            renameAway();
        }
        // Nothing on disk changes between the two openings, so the second one shows that the
        // warning is not lost once it has been displayed.
        for (int opening = 0; opening < 2; ++opening) {
            SCOPED_TRACE(opening == 0 ? "opened" : "opened again");
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            ASSERT_NE(section, nullptr);
            EXPECT_TRUE(section->isVisible());
            EXPECT_TRUE(section->isFolderMissing());
            EXPECT_EQ(section->pathLabel()->toolTip(), abbreviatedHomePath(section->shownPath()));
            EXPECT_TRUE(section->useDefaultButton()->isVisible());
            QLabel* warning = section->warningLabel();
            EXPECT_TRUE(warning->isVisible());
            EXPECT_GT(warning->height(), 0);
            // isVisible() stays true for a widget cut off by the window's edge, so the label's
            // rectangle is checked in window coordinates too.
            EXPECT_TRUE(window.rect().contains(QRect(warning->mapTo(&window, QPoint()), warning->size())))
                << "the warning lies inside the window";
            EXPECT_EQ(warning->text(), QString::fromUtf8("Folder not found \u2014 using the default."));
            EXPECT_FALSE(section->noteLabel()->isVisible());
            window.close();
        }
    }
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
        // The click returns while the question is still open, so the box must be shown without
        // blocking; a nested exec() would hang the test here.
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
        // Enter and Escape both lead to the button that changes nothing, so the reset takes a
        // deliberate choice of the other one.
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
        // The view lets go of the box only once events have run, so this retries instead of
        // comparing once.
        QTRY_COMPARE(view->resetConfirmation(), nullptr);
        // Both keys were written above, so isStored() turns false only if the reset removed them;
        // a reset that wrote the default values instead would fail here.
        EXPECT_EQ(f.store().isStored(QStringLiteral("startHidden")), !c.confirm);
        EXPECT_EQ(f.store().isStored(QStringLiteral("defaultTool")), !c.confirm);
        EXPECT_EQ(f.statusUpdates, c.confirm ? 1 : 0);
    }
}

TEST(AdvancedSettings, ImportAndExportCancelledChangeNothing) {
    Fixture f;
    f.store().setValue(QStringLiteral("startHidden"), true);
    auto view = f.view();
    // With no file chosen, the panels answer as a user who cancels.
    testing::TestPanels panels;
    view->importButton()->click();
    view->exportButton()->click();
    // Import alone asks for a file to open; export goes through the save panel and is not counted
    // here. The empty alert list below means that cancelling is not reported as an error.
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
    // Looked for with no wait, so the export has to write the file before click() returns.
    EXPECT_TRUE(QFile::exists(panels.chosenSaveFile));
}

TEST(AdvancedSettings, SnapshotsInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    Fixture f;
    auto view = f.view();
    // As wide as the settings window shows it.
    view->setMinimumWidth(680);
    tinkerdesk::testing::renderBothThemes(view.get(), QSize(680, 620), QStringLiteral("advanced-settings"), folder);
}

}  // namespace
}  // namespace tinkerdesk
