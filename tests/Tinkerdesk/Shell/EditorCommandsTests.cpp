// The editor's menu commands: shortcuts that give way to some tools, the
// zoom items' enabling, "Open Recent", and the wrap and line-number toggles.

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "../ModelTestSupport.h"
#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/ShellSession.h"
#include "../Editor/EditorFileTestPanels.h"
#include "Tinkerdesk/Shell/EditorCommands.h"
#include "Tinkerdesk/Editor/EditorSettings.h"
#include "Tinkerdesk/FileOpening/FileOpenRouting.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/QR/QRReaderState.h"
#include "Tinkerdesk/SecurityPack/SecurityMIMEModel.h"
#include "Tinkerdesk/SecurityPack/SecurityPackScreens.h"
#include "Tinkerdesk/Shell/MainWindow.h"
#include "Tinkerdesk/Shell/TinkerdeskApp.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

using testing::TestPanels;

// Google Test builds a new fixture object for each test, so the model and the panels start fresh,
// while EditorSettings::shared() and the standard store outlive the test. SetUp therefore has to
// clear that shared part by hand.
class EditorCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The shared settings persist in the standard store: a pane's choice
        // an earlier test made must not reach this one.
        vantrell::VantrellDefaults::standard().remove(EditorSettings::wrapOverridesKey);
        vantrell::VantrellDefaults::standard().remove(EditorSettings::lineNumberOverridesKey);
        // Comes after the two keys are removed, so that nothing read from the store from here on
        // can bring an override back.
        EditorSettings::resetSharedForTesting();
        EditorSettings::shared().clearRecentFiles();
        // 12 is the size "Actual Size" returns to in the zoom test, so each test starts unzoomed.
        EditorSettings::shared().setFontSize(12);
    }
    testing::ModelEnvironment environment;
    // Built from `environment`, which must stay declared above it: members are initialised in
    // declaration order and destroyed in reverse.
    OwnedAppModel model = environment.makeOwnedModel();
    TestPanels panels;
};

TEST_F(EditorCommandsTest, OpenAndSaveShortcutsGiveWayToToolsThatUseThem) {
    QRReaderState::shared().setMode(QRReaderState::Mode::generate);  // the reader takes Ctrl+O only in read mode
    EditorCommands commands(*model, EditorSettings::shared());
    const QKeySequence open(Qt::CTRL | Qt::Key_O);
    const QKeySequence save(Qt::CTRL | Qt::Key_S);
    // `true` means the editor's action holds the standard shortcut while the tool is selected;
    // `nullopt` stands for no tool selected at all.
    struct Case {
        std::optional<Tool> tool;
        bool openShortcut;
        bool saveShortcut;
    };
    // The two shortcuts give way independently: a certificate takes only Ctrl+O, Markdown only
    // Ctrl+S, a Base64 image both, and JSON neither. The QR row holds only for the reader mode set
    // above.
    const Case cases[] = {{std::nullopt, true, true},        {Tool::json, true, true},
                          {Tool::certificate, false, true},  {Tool::base64Image, false, false},
                          {Tool::markdown, true, false},     {Tool::qrCode, true, false},
                          {Tool::hash, false, true},         {Tool::imageConvert, false, true},
                          {Tool::imageResize, false, true},  {Tool::imageCompress, false, true},
                          {Tool::exif, false, true},         {Tool::imagePalette, false, true},
                          {Tool::appIcon, false, true},      {Tool::svgRaster, true, true},
                          {Tool::placeholderImage, true, true}};
    // One EditorCommands serves all rows, so its existing actions must follow each change of
    // selection. The row order also checks that shortcuts come back: Ctrl+O is gone for the Base64
    // image and must be there again for Markdown.
    for (const Case& c : cases) {
        sessionOf(*model).setSelection(c.tool);
        EXPECT_EQ(commands.openAction()->shortcut() == open, c.openShortcut);
        EXPECT_EQ(commands.saveAction()->shortcut() == save, c.saveShortcut);
    }
}

TEST_F(EditorCommandsTest, TheQRReaderTakesCtrlOInReadModeOnly) {
    EditorCommands commands(*model, EditorSettings::shared());
    const QKeySequence open(Qt::CTRL | Qt::Key_O);
    QRReaderState& reader = QRReaderState::shared();
    // The reader's state is shared by the whole process, so its mode is put back at the end. The
    // EXPECT checks in between do not return on failure, so the last line is still reached.
    const QRReaderState::Mode before = reader.mode();
    sessionOf(*model).setSelection(Tool::qrCode);
    // The selection stays on the QR tool throughout, so the mode alone must move the shortcut:
    // taken, given back, then taken again.
    const std::pair<QRReaderState::Mode, bool> cases[] = {
        {QRReaderState::Mode::read, false}, {QRReaderState::Mode::generate, true}, {QRReaderState::Mode::read, false}};
    for (const auto& [mode, editorOpens] : cases) {
        reader.setMode(mode);
        EXPECT_EQ(commands.openAction()->shortcut() == open, editorOpens) << int(mode);
    }
    // The last case left the reader in read mode, the one that takes Ctrl+O, so this shows that
    // the mode counts only while the QR tool is selected.
    sessionOf(*model).setSelection(Tool::json);
    EXPECT_EQ(commands.openAction()->shortcut(), open) << "other tools keep the editor's Ctrl+O in any reader mode";
    reader.setMode(before);
}

TEST_F(EditorCommandsTest, TheMIMEScreenTakesCtrlOOnItsDetectFileTabOnly) {
    EditorCommands commands(*model, EditorSettings::shared());
    const QKeySequence open(Qt::CTRL | Qt::Key_O);
    // Looked up through the states of the same model the commands were made with, so that a tab
    // set here is the one they see.
    auto& mime = securityPackModel<SecurityMIMEModel>(Tool::mimeTypes, packStates(*model));
    sessionOf(*model).setSelection(Tool::mimeTypes);
    // The detect tab comes after lookup and again after browse, so the shortcut has to go, return
    // and go once more. Ending on detect also gives the JSON check below its meaning.
    const std::pair<SecurityMIMETab, bool> cases[] = {{SecurityMIMETab::lookup, true},
                                                      {SecurityMIMETab::detect, false},
                                                      {SecurityMIMETab::browse, true},
                                                      {SecurityMIMETab::detect, false}};
    for (const auto& [tab, editorOpens] : cases) {
        mime.setTab(tab);
        EXPECT_EQ(commands.openAction()->shortcut() == open, editorOpens) << int(tab);
    }
    sessionOf(*model).setSelection(Tool::json);
    EXPECT_EQ(commands.openAction()->shortcut(), open) << "other tools keep the editor's Ctrl+O on any tab";
}

TEST_F(EditorCommandsTest, ZoomItemsFollowTheFontSize) {
    EditorCommands commands(*model, EditorSettings::shared());
    EditorSettings& settings = EditorSettings::shared();
    struct Case {
        double size;
        bool bigger;
        bool smaller;
        bool actual;
        double afterBigger;
        double afterSmaller;
    };
    // Zooming goes to the neighbouring step of a list instead of adding a fixed amount: 14 goes up
    // to 16 but down to 13, and a size between steps lands on the nearest step in that direction,
    // 12.5 on 13 or 12. At the ends, 24 and 9, the item that would go further is disabled and the
    // size stays.
    const Case cases[] = {{24, false, true, true, 24, 22},   {23, true, true, true, 24, 22},
                          {12.5, true, true, true, 13, 12}, {14, true, true, true, 16, 13},
                          {12, true, true, false, 13, 11},  {9.5, true, true, true, 10, 9},
                          {9, true, false, true, 10, 9}};
    for (const Case& c : cases) {
        settings.setFontSize(c.size);
        EXPECT_EQ(commands.biggerAction()->isEnabled(), c.bigger) << c.size;
        EXPECT_EQ(commands.smallerAction()->isEnabled(), c.smaller) << c.size;
        EXPECT_EQ(commands.actualSizeAction()->isEnabled(), c.actual) << c.size;
        commands.biggerAction()->trigger();
        EXPECT_EQ(settings.fontSize(), c.afterBigger) << c.size;
        // Put back before each action, because the one before it moved the size: from 14, Bigger
        // leaves 16, and Smaller would then start from 16 instead of 14.
        settings.setFontSize(c.size);
        commands.smallerAction()->trigger();
        EXPECT_EQ(settings.fontSize(), c.afterSmaller) << c.size;
        settings.setFontSize(c.size);
        commands.actualSizeAction()->trigger();
        EXPECT_EQ(settings.fontSize(), 12) << c.size;
    }
}

TEST_F(EditorCommandsTest, OpenRecentListsNewestFirstAndClearsTheStoredList) {
    EditorCommands commands(*model, EditorSettings::shared());
    QMenu file;
    commands.addFileItems(&file, nullptr, nullptr);
    QMenu* recent = commands.recentMenu();
    ASSERT_NE(recent, nullptr);
    // With no recent files the menu holds only a disabled "Clear Menu", with no separator above
    // it.
    ASSERT_EQ(recent->actions().size(), 1);
    EXPECT_EQ(recent->actions()[0]->text(), QStringLiteral("Clear Menu"));
    EXPECT_FALSE(recent->actions()[0]->isEnabled());

    EditorSettings& settings = EditorSettings::shared();
    settings.noteRecentFile(QUrl::fromLocalFile(QStringLiteral("/data/first.json")));
    // Qt reads a single "&" in a menu text as a mnemonic mark, so the item's text must be
    // "R&&D.txt" for the user to see "R&D.txt".
    settings.noteRecentFile(QUrl::fromLocalFile(QStringLiteral("/data/R&D.txt")));
    QStringList titles;
    // A separator is written as "-" so that its place between the files and "Clear Menu" is
    // compared too. The menu is never opened here, so its actions must already follow the
    // settings.
    for (QAction* action : recent->actions()) titles << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(titles, (QStringList{QStringLiteral("R&&D.txt"), QStringLiteral("first.json"), QStringLiteral("-"),
                                   QStringLiteral("Clear Menu")}));
    recent->actions().back()->trigger();
    EXPECT_TRUE(settings.recentFiles().isEmpty());
    // Clearing must remove the key itself from the store; an empty list saved under it would still
    // count as stored.
    EXPECT_FALSE(vantrell::VantrellDefaults::standard().isStored(EditorSettings::recentFilesKey));
    EXPECT_EQ(recent->actions().size(), 1);
}

// Three editors in a window, none focused.
class EditorToggles : public EditorCommandsTest {
protected:
    void SetUp() override {
        // The base class clears the stored overrides first, before any editor here is given its
        // pane key.
        EditorCommandsTest::SetUp();
        window.setObjectName(QStringLiteral("mainToggleWindow"));
        auto* layout = new QVBoxLayout(&window);
        // Takes the focus at the end of SetUp, so that the commands find no focused editor unless
        // a test moves it.
        field = new QLineEdit;
        layout->addWidget(field);
        for (int index = 0; index < 3; ++index) {
            auto* editor = new EditorTextView;
            // The layout hands each editor to `window`, which deletes it; `editors` keeps plain
            // pointers that own nothing. The pane keys differ because a wrap choice is recorded
            // under its pane's key.
            editor->setPaneKey(QStringLiteral("app/pane%1").arg(index));
            layout->addWidget(editor);
            editors.push_back(editor);
        }
        window.show();
        field->setFocus();
    }
    QWidget window;
    QLineEdit* field = nullptr;
    std::vector<EditorTextView*> editors;
};

TEST_F(EditorToggles, WithoutFocusAllEditorsEndAlikeAndSwitchedPanesKeepTheirChoice) {
    // A mixed start tells one common result from three separate flips: flipped on its own, pane 1
    // would end up wrapping.
    editors[0]->setWrapsLines(true);
    editors[1]->setWrapsLines(false);
    editors[2]->setWrapsLines(true);
    EditorCommands::toggleLineWrap();
    for (EditorTextView* editor : editors) EXPECT_FALSE(editor->wrapsLines());
    const auto& overrides = EditorSettings::shared().wrapOverrides();
    EXPECT_EQ(overrides.count(QStringLiteral("app/pane0")), 1u);
    // Pane 1 was already unwrapped, so the toggle did not change it and must record no choice for
    // it.
    EXPECT_EQ(overrides.count(QStringLiteral("app/pane1")), 0u);
    EXPECT_EQ(overrides.count(QStringLiteral("app/pane2")), 1u);

    for (EditorTextView* editor : editors) editor->setShowsLineNumbers(false);
    EditorCommands::toggleLineNumbers();
    for (EditorTextView* editor : editors) EXPECT_TRUE(editor->showsLineNumbers());
}

TEST_F(EditorToggles, AFocusedEditorIsToggledAloneEvenWhenReadOnly) {
    for (EditorTextView* editor : editors) editor->setWrapsLines(true);
    editors[1]->setReadOnly(true);
    window.activateWindow();
    (void)QTest::qWaitForWindowActive(&window, 1000);
    editors[1]->setFocus();
    // The wait for activation above may run out without failing the test; whether the editor
    // really got the focus is decided here.
    if (QApplication::focusWidget() != editors[1]) GTEST_SKIP() << "the platform gives no focus";
    EditorCommands::toggleLineWrap();
    EXPECT_TRUE(editors[0]->wrapsLines());
    EXPECT_FALSE(editors[1]->wrapsLines());
    EXPECT_TRUE(editors[2]->wrapsLines());
}

TEST_F(EditorToggles, NoEditorBeeps) {
    // The editors still exist but are no longer visible, so neither command may act on them, and
    // each beeps once.
    window.hide();
    EditorCommands::toggleLineWrap();
    EditorCommands::toggleLineNumbers();
    EXPECT_EQ(panels.beeps, 2);
}

TEST_F(EditorToggles, OpenLoadsIntoTheFirstEditableEditorWhenTheFocusedOneIsReadOnly) {
    QTemporaryDir dir;
    // The test panels answer the file question with this path, so no dialog needs a user.
    panels.chosenFile = testing::writeFile(QDir(dir.path()), QStringLiteral("opened.txt"), "opened");
    // The focus is still on the line field from SetUp. Pane 0 comes first but is read-only, which
    // leaves pane 1 as the first that can take the text.
    editors[0]->setReadOnly(true);
    EditorFileCommands::openIntoFocusedEditor();
    EXPECT_EQ(panels.chooseFileCount, 1);
    // The text may arrive after the command returns, so it is waited for; the other two panes are
    // checked only afterwards.
    EXPECT_TRUE(QTest::qWaitFor([&] { return editors[1]->toPlainText() == QStringLiteral("opened"); }, 5000));
    EXPECT_TRUE(editors[0]->toPlainText().isEmpty());
    EXPECT_TRUE(editors[2]->toPlainText().isEmpty());
}

TEST_F(EditorToggles, OpenWithoutAnEditableEditorHandsTheFileToTheTools) {
    QTemporaryDir dir;
    panels.chosenFile = testing::writeFile(QDir(dir.path()), QStringLiteral("handed.txt"), "handed");
    for (EditorTextView* editor : editors) editor->setReadOnly(true);
    EditorFileCommands::openIntoFocusedEditor();
    // Routed as a file opened on its own: it becomes a recent file and no
    // editor of the window changes.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !EditorSettings::shared().recentFiles().isEmpty(); }, 5000));
    for (EditorTextView* editor : editors) EXPECT_TRUE(editor->toPlainText().isEmpty());
    // Called while the temporary folder and the window still exist, as both are destroyed when the
    // test ends.
    finishBackgroundWork();
}

// The commands as the application's menus carry them.
TEST(EditorMenus, FileAndViewMenusCarryTheEditorCommands) {
    TinkerdeskApp app(vantrell::VantrellDefaults::standard());
    // Declared after `app`, so the window is destroyed before the application object that made it.
    std::unique_ptr<MainWindow> window(app.makeMainWindow());
    QStringList file;
    QStringList view;
    // Direct children only: a submenu such as "Open Recent" is also a QMenu and must not be taken
    // for a menu of the bar.
    for (QMenu* menu : window->menuBar()->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) {
        QStringList* titles = menu->title() == QStringLiteral("&File") ? &file
                              : menu->title() == QStringLiteral("&View") ? &view
                                                                          : nullptr;
        if (!titles) continue;
        for (QAction* action : menu->actions())
            if (!action->isSeparator()) *titles << action->text();
    }
    // Only the first six File items are held to an exact order, separators left out; the View
    // items below need only be present.
    EXPECT_EQ(file.mid(0, 6), (QStringList{QStringLiteral("New Window"), QStringLiteral("Open\u2026"),
                                           QStringLiteral("Open Recent"), QStringLiteral("Close Window"),
                                           QStringLiteral("Save\u2026"), QStringLiteral("Open in Default App")}));
    for (const QString& title : {QStringLiteral("Bigger"), QStringLiteral("Smaller"), QStringLiteral("Actual Size"),
                                 QStringLiteral("Toggle Line Wrap"), QStringLiteral("Toggle Line Numbers")})
        EXPECT_TRUE(view.contains(title)) << title.toStdString();
    // No shortcut of the window is taken twice.
    QList<QKeySequence> seen;
    // This search is recursive, so actions inside submenus count as well, and `shortcuts()`
    // includes an action's alternative keys.
    for (QAction* action : window->findChildren<QAction*>()) {
        for (const QKeySequence& shortcut : action->shortcuts()) {
            // Without this, two empty sequences would compare equal and be reported as a clash.
            if (shortcut.isEmpty()) continue;
            EXPECT_FALSE(seen.contains(shortcut)) << shortcut.toString().toStdString();
            seen << shortcut;
        }
    }
}

}  // namespace
}  // namespace tinkerdesk
