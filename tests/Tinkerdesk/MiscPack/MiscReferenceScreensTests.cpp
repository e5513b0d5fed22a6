// The .gitignore, licence and ASCII/Unicode screens: what each shows for its
// settings and model, what its controls write, a smoke test through the
// router, and snapshots in light and dark.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QListView>
#include <QTableView>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QPushButton>
#include <QPainter>
#include <QImage>
#include <QStyleOptionViewItem>
#include <QAbstractItemDelegate>
#include <QTest>
#include <QTreeView>

#include <algorithm>
#include <memory>

#include "../../EventLoopWaits.h"
#include "../ModelEnvironment.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "../ScreenSnapshotSupport.h"
#include "../SmallestWindow.h"
#include "MiscPackTestSupport.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/FirstFitStack.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/QueryField.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/MiscPack/MiscASCIITableView.h"
#include "Tinkerdesk/MiscPack/MiscGitignoreText.h"
#include "Tinkerdesk/MiscPack/MiscGitignoreView.h"
#include "Tinkerdesk/MiscPack/MiscLicenseGenView.h"
#include "Tinkerdesk/MiscPack/MiscPackScreens.h"
#include "Tinkerdesk/MiscPack/MiscPackSettings.h"
#include "Tinkerdesk/MiscPack/MiscPackViews.h"
#include "Tinkerdesk/Shell/ToolRouter.h"

namespace tinkerdesk {
namespace {

using testing::MiscStore;
using testing::PinnedZoneAndLocale;
using testing::snapshotFolder;
namespace Text = MiscPackText;

// --- .gitignore

int badge(const MiscGitignoreView& view, const char* id) {
    // Gives the template's place in the selection, counted from 1. A listed but unticked template
    // gives 0, and an id the model does not list gives -1, so the two cases stay apart.
    const QModelIndex index = view.templateModel()->indexOf(QString::fromUtf8(id));
    return index.isValid() ? index.data(MiscGitignoreModel::orderRole).toInt() : -1;
}

// Ticks or unticks a listed template as its checkbox does.
void tick(MiscGitignoreView& view, const char* id, bool on) {
    const QModelIndex index = view.templateModel()->indexOf(QString::fromUtf8(id));
    // ASSERT returns from this helper alone, not from the test that called it. The test goes on
    // with nothing ticked, and its own checks then fail as well.
    ASSERT_TRUE(index.isValid()) << id;
    view.templateModel()->setData(index, on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

// Reads the raw stored text, which can differ from what the screen makes of it: the foreign
// selection test relies on seeing both.
QString stored(MiscStore& store) { return store.defaults->value(MiscPackKeys::gitignoreSelection).toString(); }

TEST(MiscGitignoreView, NoStoredSettingsTickMacosSwiftXcodeInThatOrder) {
    // The view is given references to the state and the settings, so both are declared before it
    // and outlive it. The same order holds in the tests below.
    MiscStore store;
    MiscGitignoreState ui;
    MiscGitignoreView view(ui, *store.defaults);
    EXPECT_EQ(view.selection(), QStringList({"macos", "swift", "xcode"}));
    EXPECT_EQ(badge(view, "macos"), 1);
    EXPECT_EQ(badge(view, "swift"), 2);
    EXPECT_EQ(badge(view, "xcode"), 3);
    // Vim is listed but not ticked, hence 0 and not -1.
    EXPECT_EQ(badge(view, "vim"), 0);
    EXPECT_EQ(view.templatesHeader()->detail(), QStringLiteral("3 selected"));
    EXPECT_TRUE(view.dedupeToggle()->isChecked());
    // Grouped: four sections, every template under its kind.
    EXPECT_TRUE(view.templateModel()->isGrouped());
    EXPECT_EQ(view.templateModel()->rowCount(), 4);
    const QString text = view.outputPane()->text();
    const qsizetype mac = text.indexOf(QStringLiteral("### macOS ###"));
    const qsizetype swift = text.indexOf(QStringLiteral("### Swift ###"));
    const qsizetype xcode = text.indexOf(QStringLiteral("### Xcode ###"));
    // Each heading must be present and the three must come in the order of the selection.
    // indexOf() gives -1 for a missing heading, which the first comparison catches for macOS; a
    // missing Swift or Xcode would break the order. A failure prints the first 200 characters of
    // the text.
    EXPECT_TRUE(mac >= 0 && mac < swift && swift < xcode) << text.left(200).toStdString();
    EXPECT_EQ(view.outputStack()->currentWidget(), view.outputPane());
    EXPECT_TRUE(view.saveButton()->isEnabled());
    // Nothing is written until the user changes something.
    EXPECT_FALSE(store.defaults->contains(MiscPackKeys::gitignoreSelection));
}

TEST(MiscGitignoreView, TickingAppendsAndUntickingRenumbers) {
    MiscStore store;
    MiscGitignoreState ui;
    MiscGitignoreView view(ui, *store.defaults);
    // A newly ticked template goes to the end whatever section it is listed in, so it gets number
    // 4 and its block follows the Xcode one.
    tick(view, "vim", true);
    EXPECT_EQ(stored(store), QStringLiteral("macos,swift,xcode,vim"));
    EXPECT_EQ(badge(view, "vim"), 4);
    EXPECT_GT(view.outputPane()->text().indexOf(QStringLiteral("### Vim ###")),
              view.outputPane()->text().indexOf(QStringLiteral("### Xcode ###")));
    // Takes one out of the middle. Those behind it move up, Xcode from 3 to 2 and Vim from 4 to 3,
    // while macOS keeps 1.
    tick(view, "swift", false);
    EXPECT_EQ(stored(store), QStringLiteral("macos,xcode,vim"));
    EXPECT_EQ(badge(view, "macos"), 1);
    EXPECT_EQ(badge(view, "swift"), 0);
    EXPECT_EQ(badge(view, "xcode"), 2);
    EXPECT_EQ(badge(view, "vim"), 3);
    EXPECT_EQ(view.templatesHeader()->detail(), QStringLiteral("3 selected"));
    EXPECT_EQ(view.templateModel()->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);  // a section
    EXPECT_EQ(view.templateModel()->indexOf(QStringLiteral("vim")).data(Qt::CheckStateRole).toInt(), Qt::Checked);
}

TEST(MiscGitignoreView, AForeignSelectionReadsItsKnownPiecesAndHealsOnTheNextToggle) {
    MiscStore store;
    // Two kinds of damage in one value: an empty piece between the commas and an id that no
    // template has.
    store.defaults->setValue(MiscPackKeys::gitignoreSelection, QStringLiteral("macos,,nosuch,vim"));
    store.defaults->setValue(MiscPackKeys::gitignoreDedupe, QStringLiteral("sometimes"));
    MiscGitignoreState ui;
    MiscGitignoreView view(ui, *store.defaults);
    EXPECT_EQ(view.selection(), QStringList({"macos", "vim"}));
    // Numbers count the pieces that were understood. Vim is the fourth piece of the stored text
    // but the second template, so its badge is 2.
    EXPECT_EQ(badge(view, "vim"), 2);
    EXPECT_TRUE(view.dedupe());  // a foreign Bool reads as the default
    // Reading must not repair the store. The damaged text stays until the user changes the
    // selection.
    EXPECT_EQ(stored(store), QStringLiteral("macos,,nosuch,vim"));
    tick(view, "node", true);
    // The toggle writes the selection as it was read plus the new template, and so the empty piece
    // and the unknown id are gone.
    EXPECT_EQ(stored(store), QStringLiteral("macos,vim,node"));
}

TEST(MiscGitignoreView, SearchFlatNoMatchAndEscape) {
    MiscStore store;
    MiscGitignoreState ui;
    MiscGitignoreView view(ui, *store.defaults);
    view.resize(800, 500);
    view.show();
    ASSERT_TRUE(waitUntilShown(&view));
    // Blanks are kept in the query as typed but do not count as a search, so the list stays
    // grouped.
    QTest::keyClicks(view.searchField(), QStringLiteral("   "));
    EXPECT_EQ(ui.query(), QStringLiteral("   "));
    EXPECT_TRUE(view.templateModel()->isGrouped());
    EXPECT_EQ(view.listStack()->currentWidget(), view.templateList());

    // Set on the state rather than typed, to check the other direction: the field has to follow
    // the model.
    ui.setQuery(QStringLiteral("intellij"));
    EXPECT_FALSE(view.templateModel()->isGrouped());
    ASSERT_GE(view.templateModel()->rowCount(), 1);
    // The id jetbrains does not contain the word searched for, so the search has to look at more
    // than ids.
    EXPECT_EQ(view.templateModel()->index(0, 0).data(MiscGitignoreModel::idRole).toString(), QStringLiteral("jetbrains"));
    EXPECT_EQ(view.searchField()->text(), QStringLiteral("intellij"));

    ui.setQuery(QStringLiteral("xyz"));
    EXPECT_EQ(view.listStack()->currentWidget(), view.noMatchHint());
    EXPECT_EQ(view.noMatchHint()->text(), QStringLiteral("No template matches \u201Cxyz\u201D"));

    view.searchField()->setFocus();
    // The key goes to the field, but the effect is checked on the state and the list: the query is
    // empty and the four sections are back.
    QTest::keyClick(view.searchField(), Qt::Key_Escape);
    EXPECT_EQ(ui.query(), QString());
    EXPECT_TRUE(view.templateModel()->isGrouped());
    EXPECT_EQ(view.templateModel()->rowCount(), 4);
}

TEST(MiscGitignoreView, StatusCountsAndDedupeOption) {
    MiscStore store;
    // One template with one pattern, which pins the singular wording of both counts.
    store.defaults->setValue(MiscPackKeys::gitignoreSelection, QStringLiteral("ansible"));
    MiscGitignoreState ui;
    MiscGitignoreView view(ui, *store.defaults);
    EXPECT_EQ(view.statusLine()->values().ok, QStringLiteral("1 template \u00B7 1 pattern"));
    // The same template twice: the repeat's pattern is a duplicate.
    store.defaults->setValue(MiscPackKeys::gitignoreSelection, QStringLiteral("macos,macos"));
    // A repeated id is kept, unlike an unknown one, so the template is put out twice and the
    // second copy gives dedupe something to remove. The status wording below is tied to that count
    // being above zero.
    ASSERT_GT(view.output().duplicatesRemoved, 0);
    EXPECT_TRUE(view.statusLine()->values().trailing->endsWith(QStringLiteral(" removed")));
    // With dedupe off nothing is removed, so the trailing text goes back to the attribution.
    view.dedupeToggle()->click();
    EXPECT_FALSE(store.defaults->value(MiscPackKeys::gitignoreDedupe).toBool());
    EXPECT_EQ(view.statusLine()->values().trailing, MiscPackText::gitignoreAttribution());
}

TEST(MiscGitignoreView, ClearEmptiesTheSelectionAndEveryWindowFollows) {
    MiscStore store;
    MiscGitignoreState ui;
    // Two states over one settings store stand for two windows: the selection is shared through
    // the store, the query is not.
    MiscGitignoreState otherUi;
    MiscGitignoreView view(ui, *store.defaults);
    MiscGitignoreView other(otherUi, *store.defaults);
    ASSERT_TRUE(view.clearButton()->isEnabled());
    view.clearButton()->click();
    EXPECT_EQ(stored(store), QString());
    // Just the first view was clicked. The second has to reach the same state from the changed
    // setting alone.
    for (MiscGitignoreView* shown : {&view, &other}) {
        EXPECT_FALSE(shown->clearButton()->isEnabled());
        EXPECT_FALSE(shown->saveButton()->isEnabled());
        // Page 1 of the stack is what shows in place of the output pane while nothing is selected.
        EXPECT_EQ(shown->outputStack()->currentIndex(), 1);
        EXPECT_EQ(shown->statusLine()->values().ok, std::nullopt);
        // With no selection the header counts the templates on offer instead of writing 0
        // selected. A template added to the catalogue changes this number.
        EXPECT_EQ(shown->templatesHeader()->detail(), QStringLiteral("48"));
    }
    // The query is the window's own.
    ui.setQuery(QStringLiteral("go"));
    EXPECT_EQ(otherUi.query(), QString());
}

TEST(MiscPackScreens, TheRouterBuildsTheGitignoreScreenOverItsModel) {
    testing::ModelEnvironment environment;
    auto model = environment.makeOwnedModel();
    ToolScreenContext context;
    context.states = model.get();
    std::unique_ptr<QWidget> screen(ToolRouter::makeToolScreen(Tool::gitignore, context));
    auto* view = qobject_cast<MiscGitignoreView*>(screen.get());
    ASSERT_NE(view, nullptr);
    // Compares addresses, not contents: the screen must work on the very state the model keeps, or
    // typing would be lost with the screen.
    EXPECT_EQ(&view->state(), &packStates(*model).custom<MiscGitignoreState>(Tool::gitignore));
    screen->resize(720, 480);
    screen->show();
    ASSERT_TRUE(waitUntilShown(screen.get()));
    QTest::keyClicks(view->searchField(), QStringLiteral("node"));
    EXPECT_EQ(view->state().query(), QStringLiteral("node"));
    // A second screen in the same window finds the query where it was left.
    std::unique_ptr<QWidget> again(ToolRouter::makeToolScreen(Tool::gitignore, context));
    // The first screen is still alive here, so the new one can take the query from nowhere but the
    // shared state.
    EXPECT_EQ(qobject_cast<MiscGitignoreView*>(again.get())->searchField()->text(), QStringLiteral("node"));
}

TEST(MiscReferenceSnapshots, GitignoreWithThreeTemplates) {
    // Held for the whole test, so that zone and locale are fixed while the screen is built and
    // drawn.
    PinnedZoneAndLocale pinned;
    MiscStore store;
    // Stored before the view is built, so the first thing it shows is already the selection to be
    // drawn.
    store.defaults->setValue(MiscPackKeys::gitignoreSelection, QStringLiteral("macos,node,vscode"));
    MiscGitignoreState ui;
    MiscGitignoreView view(ui, *store.defaults);
    const QSize size(860, 520);
    view.setFixedSize(size);
    view.show();
    ASSERT_TRUE(waitUntilShown(&view));
    testing::renderBothThemes(&view, size, QStringLiteral("misc-gitignore"), snapshotFolder());
}

// --- Licences

const QString ada = QStringLiteral("Ada Lovelace");

// The licence screen over empty settings, shown with room for every part.
struct ShownLicenceScreen {
    // Declared in the order the view needs them: it is built from the store and the state, and is
    // destroyed first.
    MiscStore store;
    MiscLicenseState ui;
    MiscLicenseGenView view{ui, *store.defaults, ada, 2026};

    // Hands back whether the window appeared instead of asserting, so that the calling test can
    // ASSERT on it and stop.
    bool show() {
        view.resize(900, 600);
        view.show();
        return waitUntilShown(&view);
    }
};

TEST(MiscLicenseGenView, NoStoredSettingsShowMITWithTheAccountsNameAndThisYear) {
    MiscStore store;
    MiscLicenseState ui;
    MiscLicenseGenView view(ui, *store.defaults, ada, 2026);
    // value(0) gives an invalid index when nothing is selected, whose row is -1. The check then
    // fails plainly, where at(0) on an empty list would crash.
    EXPECT_EQ(view.licenceList()->selectionModel()->selectedRows().value(0).row(), 0);
    EXPECT_EQ(view.listHeader()->detail(), QStringLiteral("MIT"));
    EXPECT_EQ(view.nameField()->field()->fullText(), ada);
    EXPECT_EQ(view.yearField()->field()->fullText(), QStringLiteral("2026"));
    EXPECT_EQ(view.projectField()->field()->fullText(), QString());
    EXPECT_EQ(view.outputTabs()->selectedIndex(), 0);
    // The view has not been shown, so isVisible() would be false for every part of it.
    // isVisibleTo() asks whether the part would show if the view did.
    EXPECT_FALSE(view.commentPicker()->isVisibleTo(&view));
    EXPECT_EQ(view.statusLine()->values().ok, QStringLiteral("MIT License \u00B7 SPDX MIT"));
    EXPECT_EQ(view.statusLine()->values().trailing, QStringLiteral("name and year fill the copyright line"));
    EXPECT_TRUE(view.outputPane()->text().contains(QStringLiteral("Copyright (c) 2026 Ada Lovelace")));
    EXPECT_EQ(view.outputPane()->title(), QStringLiteral("LICENSE"));
    EXPECT_EQ(view.saveButton()->accessibleName(), QStringLiteral("Save as LICENSE\u2026"));
    // Defaults are not written.
    for (const QString* key : {&MiscLicenseKeys::kind, &MiscLicenseKeys::holder, &MiscLicenseKeys::year,
                               &MiscLicenseKeys::project, &MiscLicenseKeys::output, &MiscLicenseKeys::comment})
        EXPECT_FALSE(store.defaults->contains(*key)) << key->toStdString();
}

TEST(MiscLicenseGenView, ChoosingAndEditingWriteTheSettingsAndTheTextFollows) {
    ShownLicenceScreen screen;
    ASSERT_TRUE(screen.show());
    MiscStore& store = screen.store;
    MiscLicenseGenView& view = screen.view;
    // GPL-3.0 from the list: no fields in the licence text.
    view.licenceList()->selectionModel()->select(view.licenceList()->model()->index(2, 0),
                                                 QItemSelectionModel::ClearAndSelect);
    // Selecting a row is enough to write the setting; no button confirms it.
    EXPECT_EQ(store.defaults->value(MiscLicenseKeys::kind).toString(), QStringLiteral("GPL-3.0"));
    EXPECT_EQ(view.listHeader()->detail(), QStringLiteral("GPL-3.0"));
    // The hint under the licence text depends on the licence: the full GPL text has no place for a
    // name or a year, unlike MIT.
    EXPECT_EQ(view.statusLine()->values().trailing, QStringLiteral("full official text \u2014 no fields to fill"));
    // Clearing the list's selection keeps the licence.
    view.licenceList()->selectionModel()->clearSelection();
    // The list takes its row back from the setting, so a click into empty space cannot leave the
    // screen without a licence. The ASCII table differs: there a cleared selection stays cleared.
    EXPECT_EQ(view.licenceList()->selectionModel()->selectedRows().value(0).row(), 2);
    EXPECT_EQ(store.defaults->value(MiscLicenseKeys::kind).toString(), QStringLiteral("GPL-3.0"));

    // The header mode shows the marker picker and hands the marker on.
    view.setOutput(MiscLicenseOutput::header);
    EXPECT_TRUE(view.commentPicker()->isVisibleTo(&view));
    QStringList markers;
    for (int i = 0; i < view.commentPicker()->count(); ++i) markers << view.commentPicker()->itemText(i);
    // The order matters for the activation further down, which picks the marker by its place in
    // this list.
    EXPECT_EQ(markers, QStringList({"//", "#", "--", ";"}));
    EXPECT_EQ(view.statusLine()->values().trailing, QStringLiteral("name and year fill the copyright line"));
    EXPECT_EQ(view.outputPane()->title(), QStringLiteral("Header"));
    EXPECT_EQ(view.saveButton()->accessibleName(), QStringLiteral("Save\u2026"));
    // Emits the signal a user's choice would send. It does not move the picker's own index, so
    // what is checked is the stored marker and the text that follows it.
    view.commentPicker()->activated(1);
    EXPECT_EQ(store.defaults->value(MiscLicenseKeys::comment).toString(), QStringLiteral("#"));
    // The stored key and the identifier written out are not the same text: GPL-3.0 in the settings
    // becomes GPL-3.0-or-later in the header.
    EXPECT_TRUE(view.outputPane()->text().startsWith(QStringLiteral("# SPDX-License-Identifier: GPL-3.0-or-later")));

    // Fields are stored as typed and fill the header.
    view.nameField()->field()->selectAll();
    QTest::keyClicks(view.nameField()->field(), QStringLiteral(" Acme "));
    QTest::keyClicks(view.projectField()->field(), QStringLiteral("Widget"));
    EXPECT_EQ(store.defaults->value(MiscLicenseKeys::holder).toString(), QStringLiteral(" Acme "));
    EXPECT_EQ(store.defaults->value(MiscLicenseKeys::project).toString(), QStringLiteral("Widget"));
    EXPECT_TRUE(view.outputPane()->text().contains(QStringLiteral("Copyright (c) 2026 Acme\n")));
    EXPECT_TRUE(view.outputPane()->text().contains(QStringLiteral("Widget")));

    // Back to the full text: the picker hides and keeps the marker.
    view.setOutput(MiscLicenseOutput::license);
    EXPECT_FALSE(view.commentPicker()->isVisibleTo(&view));
    // The picker is hidden now, yet the marker chosen earlier is still in the settings for the
    // next switch to the header.
    EXPECT_EQ(view.settings().comment, MiscCommentStyle::hash);
}

TEST(MiscLicenseGenView, APastedDocumentStopsAtTheDetailsLength) {
    ShownLicenceScreen screen;
    ASSERT_TRUE(screen.show());
    MiscStore& store = screen.store;
    MiscLicenseGenView& view = screen.view;
    MiscLineEdit* name = view.nameField()->field();
    // The limit is read from the field rather than repeated here. Both pastes below are expected
    // to fill the field to it, which works as long as it is no more than 5,000.
    const int cap = name->maxLength();
    ASSERT_LT(cap, 8192);
    // Under and over the size from which the field pastes on its own.
    for (const qsizetype pasted : {qsizetype(5'000), qsizetype(1'000'000)}) {
        // Empties the field first, so the whole limit is free for each paste and the result does
        // not depend on the round before.
        name->selectAll();
        QTest::keyClick(name, Qt::Key_Delete);
        QGuiApplication::clipboard()->setText(QString(pasted, QLatin1Char('n')));
        QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(name->fullText().size(), cap) << pasted;
        // The stored name is checked too: a cut that happened in the field alone would still put a
        // megabyte in the settings.
        EXPECT_EQ(store.defaults->value(MiscLicenseKeys::holder).toString().size(), cap) << pasted;
    }
    // What the field holds already takes its share of the room.
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Ada"));
    QGuiApplication::clipboard()->setText(QString(1'000'000, QLatin1Char('n')));
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(name->fullText().size(), cap);
    // The three letters typed stay in front and the paste is cut to the limit less 3. The fourth
    // letter shows where the pasted text begins.
    EXPECT_TRUE(name->fullText().startsWith(QStringLiteral("Adan")));
    // The clipboard belongs to the whole application, so a megabyte left on it would be there for
    // later tests to find.
    QGuiApplication::clipboard()->clear();
}

TEST(MiscLicenseGenView, ForeignOutputAndMarkerReadAsTheDefaults) {
    MiscStore store;
    store.defaults->setValue(MiscLicenseKeys::output, QStringLiteral("Both"));
    store.defaults->setValue(MiscLicenseKeys::comment, QStringLiteral("%"));
    // A valid licence beside two foreign values: one unreadable setting must not throw the others
    // back to their defaults.
    store.defaults->setValue(MiscLicenseKeys::kind, QStringLiteral("Apache-2.0"));
    MiscLicenseState ui;
    MiscLicenseGenView view(ui, *store.defaults, ada, 2026);
    EXPECT_EQ(view.outputTabs()->selectedIndex(), 0);
    EXPECT_EQ(view.commentPicker()->currentIndex(), 0);
    EXPECT_EQ(view.listHeader()->detail(), QStringLiteral("Apache-2.0"));
}

TEST(MiscLicenseGenView, TheComparisonChoosesALicenceAndCloses) {
    ShownLicenceScreen screen;
    ASSERT_TRUE(screen.show());
    MiscStore& store = screen.store;
    MiscLicenseState& ui = screen.ui;
    MiscLicenseGenView& view = screen.view;
    view.compareButton()->click();
    EXPECT_TRUE(ui.showComparison());
    // The comparison opens as a window of its own, so it is waited for apart from the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.comparison()));
    MiscLicenseComparisonModel* model = view.comparison()->model();
    // Rows are counted against the tool's own table, so an added licence needs no change here. The
    // row numbers used below are fixed, though, and depend on the order.
    ASSERT_EQ(model->rowCount(), static_cast<int>(LicenseGenTool::comparison().size()));
    QStringList headers;
    for (int c = 0; c < model->columnCount(); ++c) headers << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(headers, QStringList({"Licence", "Copyleft", "Patents", "Notice", "In short"}));
    // MIT: no patent grant, notice kept; the marks speak Yes and No.
    using Column = MiscLicenseComparisonModel::Column;
    EXPECT_EQ(model->index(0, Column::patents).data(Qt::AccessibleTextRole).toString(), QStringLiteral("No"));
    EXPECT_EQ(model->index(0, Column::notice).data(Qt::AccessibleTextRole).toString(), QStringLiteral("Yes"));
    EXPECT_EQ(model->index(0, Column::notice).data(Qt::ToolTipRole).toString(), QStringLiteral("Keep the copyright notice"));
    // Rows follow the order of the licence list beside it: 0 is MIT, 1 Apache-2.0, 2 GPL-3.0 and 4
    // MPL-2.0.
    EXPECT_EQ(model->index(2, Column::copyleft).data().toString(), QStringLiteral("Strong"));
    EXPECT_EQ(model->index(1, Column::licence).data(Qt::ToolTipRole).toString(), QStringLiteral("Use Apache License 2.0"));

    view.comparison()->choose(4);  // MPL-2.0
    // One choice has four effects to keep together: the flag in the state, the window, the stored
    // licence and the selected row of the list.
    EXPECT_FALSE(ui.showComparison());
    EXPECT_FALSE(view.comparison()->isVisible());
    EXPECT_EQ(store.defaults->value(MiscLicenseKeys::kind).toString(), QStringLiteral("MPL-2.0"));
    EXPECT_EQ(view.licenceList()->selectionModel()->selectedRows().value(0).row(), 4);
    EXPECT_TRUE(view.outputPane()->text().contains(QStringLiteral("Mozilla Public License")));
    // It opens again with the same table.
    ui.setShowComparison(true);
    // Here the flag opens the window, where at first the button did. The two have to follow each
    // other both ways.
    EXPECT_TRUE(view.comparison()->isVisible());
    EXPECT_EQ(view.comparison()->model()->rowCount(), model->rowCount());
    // Hides the window directly, as closing it from outside would. The state must hear of it, or
    // the flag would stay true and setting it again would change nothing.
    view.comparison()->hide();
    EXPECT_FALSE(ui.showComparison());
}

TEST(MiscPackScreens, TheRouterBuildsTheLicenceScreenOverItsModel) {
    testing::ModelEnvironment environment;
    auto model = environment.makeOwnedModel();
    ToolScreenContext context;
    context.states = model.get();
    std::unique_ptr<QWidget> screen(ToolRouter::makeToolScreen(Tool::licenseGen, context));
    auto* view = qobject_cast<MiscLicenseGenView*>(screen.get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(&view->state(), &packStates(*model).custom<MiscLicenseState>(Tool::licenseGen));
    screen->resize(720, 480);
    screen->show();
    ASSERT_TRUE(waitUntilShown(screen.get()));
    QTest::keyClicks(view->projectField()->field(), QStringLiteral("Gizmo"));
    // What is typed reaches the settings through the routed screen as well; the query of the other
    // screens lives in the state instead.
    EXPECT_EQ(view->settings().project, QStringLiteral("Gizmo"));
    EXPECT_FALSE(view->shownText().isEmpty());
}

TEST(MiscReferenceSnapshots, LicenceHeaderModeAndItsComparison) {
    PinnedZoneAndLocale pinned;
    MiscStore store;
    // File header is the stored name of the header mode. The settings are written before the view
    // is built, so it opens in that mode.
    store.defaults->setValue(MiscLicenseKeys::output, QStringLiteral("File header"));
    store.defaults->setValue(MiscLicenseKeys::kind, QStringLiteral("Apache-2.0"));
    store.defaults->setValue(MiscLicenseKeys::project, QStringLiteral("Tinkerdesk"));
    MiscLicenseState ui;
    MiscLicenseGenView view(ui, *store.defaults, ada, 2026);
    const QSize size(860, 560);
    view.setFixedSize(size);
    view.show();
    ASSERT_TRUE(waitUntilShown(&view));
    testing::renderBothThemes(&view, size, QStringLiteral("misc-license-header"), snapshotFolder());
    MiscLicenseComparison* popover = view.comparison();
    ui.setShowComparison(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popover));
    // Brings the window to the size its contents ask for before it is drawn, since that size is
    // passed on to the snapshot.
    popover->adjustSize();
    testing::renderBothThemes(popover, popover->size(), QStringLiteral("misc-license-comparison"), snapshotFolder());
}

// --- ASCII and Unicode

QString clipboardText() { return QGuiApplication::clipboard()->text(); }

TEST(MiscASCIITableView, TheTableFiltersAndTheCardStaysWithTheSelectedRow) {
    MiscStore store;
    MiscASCIIState ui;
    MiscASCIITableView view(ui, *store.defaults);
    EXPECT_EQ(view.mode(), MiscASCIIMode::ascii);
    EXPECT_EQ(view.sections()->currentIndex(), 0);
    // ASCII has the codes 0 to 127, so 128 rows. While nothing is filtered, a row's number is its
    // code, which is why the letter A is at row 65 below.
    EXPECT_EQ(view.tableModel()->rowCount(), 128);
    EXPECT_EQ(view.asciiStatus()->values().ok, QStringLiteral("128 of 128"));
    EXPECT_FALSE(view.asciiCard()->isHidden());
    EXPECT_EQ(view.asciiCard()->header()->title(), QStringLiteral("A"));
    EXPECT_EQ(view.table()->selectionModel()->selectedRows().value(0).row(), 65);
    EXPECT_TRUE(view.copyTableButton()->isVisibleTo(&view));

    // A query that matches nothing empties the table but not the selection, which is kept as a
    // code and not as a row.
    ui.setQuery(QStringLiteral("zzzz"));
    EXPECT_EQ(view.asciiStatus()->values().ok, QStringLiteral("0 of 128"));
    EXPECT_EQ(view.asciiHint()->text(), QStringLiteral("No ASCII character matches \u201Czzzz\u201D"));
    EXPECT_FALSE(view.asciiCard()->isHidden());  // the selected row is looked up among all 128

    ui.setQuery(QStringLiteral("tab"));
    ASSERT_GE(view.tableModel()->rowCount(), 1);
    view.copyTable();
    const QStringList lines = clipboardText().split(QLatin1Char('\n'));
    EXPECT_EQ(lines.size(), view.tableModel()->rowCount() + 1);  // a header, then the visible rows

    // Choosing a row moves the card.
    view.table()->selectionModel()->select(view.tableModel()->index(0, 0),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The code is read from the filtered rows: once a filter is on, row 0 need not be code 0.
    EXPECT_EQ(ui.selection(), view.tableModel()->rows().front().code);
    view.table()->selectionModel()->clearSelection();
    // A cleared table selection empties the state's selection, and the card goes with it.
    EXPECT_EQ(ui.selection(), std::nullopt);
    EXPECT_TRUE(view.asciiCard()->isHidden());
}

// The card's stacked rows wait for a window too narrow for its two columns
// side by side, and then show the row chosen by then, not the one the card
// first showed. Whichever arrangement shows holds the card's one set of
// rows; measured without them, the side-by-side one is as wide as with
// them, so the card goes back to it once the window is wide again.
TEST(MiscASCIITableView, TheCardsStackedRowsAreBuiltForTheFirstNarrowWindow) {
    MiscStore store;
    MiscASCIIState ui;
    MiscASCIITableView view(ui, *store.defaults);
    view.setFixedSize(1100, 720);
    view.show();
    ASSERT_TRUE(waitUntilShown(&view));
    auto* stack = view.asciiCard()->findChild<FirstFitStack*>();
    // Checked with an ASSERT, as the rest of the test works through this pointer.
    ASSERT_NE(stack, nullptr);
    ASSERT_EQ(stack->currentIndex(), 0);
    // The window starts wide, so the second arrangement has not been needed and must not exist
    // yet.
    EXPECT_FALSE(stack->isBuilt(1));
    // Collects the values shown within one arrangement, so the same rows can be compared before
    // and after they move.
    const auto values = [](const QWidget* arrangement) {
        QStringList shown;
        for (const DataRow* row : arrangement->findChildren<DataRow*>()) shown << row->value();
        return shown;
    };
    // Changed after the first showing and before the stacked arrangement exists. An arrangement
    // filled from the first selection would still show the letter A.
    ui.setSelection(int('~'));
    const QStringList sideBySide = values(stack->arrangementAt(0));
    // The tilde has code 126, so its decimal row proves that the card has followed the new
    // selection.
    ASSERT_TRUE(sideBySide.contains(QStringLiteral("126")));

    // Counted across the whole card. If the second arrangement made rows of its own instead of
    // taking these over, the number would go up.
    const qsizetype rows = view.asciiCard()->findChildren<DataRow*>().size();
    const QSize wide = stack->arrangementAt(0)->sizeHint();

    // Narrower than the two columns' ideal width, the card's padding aside.
    view.setFixedSize(wide.width() - 1, 720);
    // The switch comes with a later layout pass, so the condition is polled while events run
    // instead of being checked once.
    QTRY_COMPARE(stack->currentIndex(), 1);
    EXPECT_EQ(values(stack->currentArrangement()), sideBySide);
    EXPECT_TRUE(stack->currentArrangement()->isVisible());
    EXPECT_EQ(view.asciiCard()->findChildren<DataRow*>().size(), rows);
    EXPECT_EQ(stack->arrangementAt(0)->sizeHint(), wide);

    view.setFixedSize(1100, 720);
    QTRY_COMPARE(stack->currentIndex(), 0);
    EXPECT_EQ(values(stack->currentArrangement()), sideBySide);
    for (const DataRow* row : view.asciiCard()->findChildren<DataRow*>()) QTRY_VERIFY(row->isVisible());
}

// Tab goes from the query to the table, then through the card's rows as
// they read (the left column, then the right, each value before its copy
// button), and only then to what the window holds after the screen: the
// card's rows are handed to its arrangement when the window first lays it
// out, long after the parts that follow the screen were made.
TEST(MiscASCIITableView, TabReachesTheCardsRowsAfterTheTableAndBeforeWhatFollows) {
    MiscStore store;
    MiscASCIIState ui;
    // The window takes ownership of the widgets added to its layout. It is declared after the
    // store and the state, so the screen inside it is gone before they are.
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* view = new MiscASCIITableView(ui, *store.defaults);
    column->addWidget(view);
    auto* after = new QPushButton(QStringLiteral("After"));
    column->addWidget(after);
    window.resize(1100, 720);
    window.show();
    ASSERT_TRUE(waitUntilShown(&window));

    QList<QWidget*> stops;
    // The focus chain is a ring, so the walk ends when it is back at the window. Stops are the
    // widgets Tab can really land on: visible, enabled and with tab focus in their policy.
    for (QWidget* w = window.nextInFocusChain(); w && w != &window; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) stops << w;
    // Gives a widget's place among the stops, or -1 if Tab does not reach it.
    const auto at = [&stops](const QWidget* w) { return stops.indexOf(const_cast<QWidget*>(w)); };
    // The part that takes the focus may be a child of the query field. The first child is asked
    // for, with the field itself standing in if it has none.
    ASSERT_GE(at(view->queryField()->findChildren<QWidget*>().value(0, view->queryField())), 0);
    QList<QWidget*> expected{view->table()};
    // The reading order of the card: the left column from the top, then the right.
    const QStringList labels = {QStringLiteral("Decimal"), QStringLiteral("Hex"),  QStringLiteral("Octal"),
                                QStringLiteral("Binary"),  QStringLiteral("HTML"), QStringLiteral("Escape")};
    for (const QString& label : labels) {
        // findChildren() follows the object tree, not the order on screen, so each row is looked
        // up by its label.
        const QList<DataRow*> rows = view->asciiCard()->findChildren<DataRow*>();
        const auto row = std::find_if(rows.begin(), rows.end(), [&label](const DataRow* r) { return r->label() == label; });
        ASSERT_NE(row, rows.end()) << label.toStdString();
        // The value comes before its copy button. A part whose policy leaves out Tab is skipped
        // instead of being counted as unreachable.
        for (QWidget* part : {static_cast<QWidget*>((*row)->valueView()), static_cast<QWidget*>((*row)->copyButton())})
            if (part->focusPolicy() & Qt::TabFocus) expected << part;
    }
    expected << after;
    QList<int> places;
    for (const QWidget* w : expected) places << at(w);
    EXPECT_FALSE(places.contains(-1)) << "a part Tab never reaches";
    // The places have to rise: 3, 4, 5 passes and 3, 5, 4 does not. Other stops may lie between
    // them, as the numbers need not be next to each other.
    EXPECT_TRUE(std::is_sorted(places.begin(), places.end())) << "Tab reaches the parts out of order";
}

// The screen's first frame, drawn as it shows in a window already on
// screen (before the event loop runs again), is the screen as it settles:
// the card's rows are laid out in it, though their arrangement joins the
// card only when the card is first laid out.
TEST(MiscASCIITableView, TheFirstFrameIsTheSettledScreen) {
    MiscStore store;
    MiscASCIIState ui;
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* before = new QPushButton(QStringLiteral("Before"));
    column->addWidget(before);
    window.resize(1100, 760);
    window.show();
    ASSERT_TRUE(waitUntilShown(&window));
    // Puts the focus outside the new screen before either image is taken, so that a change of
    // focus is less apt to tell them apart.
    before->setFocus();

    auto* view = new MiscASCIITableView(ui, *store.defaults);
    column->addWidget(view, 1);
    view->show();
    // Taken straight after show(), before posted events are delivered. Waiting for the window here
    // would let the layout settle and leave nothing to compare.
    const QImage first = view->grab().toImage();
    deliverPostedEvents();
    const QImage settled = view->grab().toImage();
    // Sizes are checked first, so a screen that merely changed its size is reported as that and
    // not as different pixels.
    ASSERT_EQ(first.size(), settled.size());
    EXPECT_TRUE(first == settled) << "the first frame differs from the settled screen";
}

// The table's header keeps what its titles measure for the process; at each
// font it is as tall and wide as a header the table made itself, measuring
// them anew, would be.
TEST(MiscASCIITableView, TheHeaderMeasuresAsTheTablesOwnAtEachFont) {
    MiscStore store;
    MiscASCIIState ui;
    MiscASCIITableView view(ui, *store.defaults);
    // A plain table over the same model keeps the header it made itself, which serves as the
    // yardstick for the kept measurements.
    QTableView plain;
    plain.setModel(view.tableModel());
    QHeaderView* kept = view.table()->horizontalHeader();
    QHeaderView* measured = plain.horizontalHeader();
    // A table turns on both settings for the header it creates, but a header made separately
    // starts with them off. One that replaces the table's own has to set them itself.
    EXPECT_TRUE(kept->sectionsClickable());
    EXPECT_TRUE(kept->highlightSections());
    std::vector<int> heights;
    // The list ends where it began, so the last round asks for 10 pixels again after larger fonts.
    // A kept size that did not depend on the font would answer with the wrong one.
    for (const int pixels : {10, 24, 40, 10}) {
        SCOPED_TRACE(pixels);
        QFont font = kept->font();
        font.setPixelSize(pixels);
        kept->setFont(font);
        measured->setFont(font);
        EXPECT_EQ(kept->sizeHint(), measured->sizeHint());
        heights.push_back(kept->sizeHint().height());
    }
    EXPECT_LT(heights[0], heights[2]) << "the fonts should measure apart for the case to mean anything";
}

TEST(MiscASCIITableView, CopyActionsCopyTheRowsForms) {
    MiscStore store;
    MiscASCIIState ui;
    MiscASCIITableView view(ui, *store.defaults);
    struct Case {
        int code;
        MiscPackText::ASCIICopy what;
        QString copied;
    };
    // Space and tab have to be copied as the characters themselves, not as their names. Code 65 is
    // 4 × 16 + 1, so its hexadecimal form is 0x41.
    const std::vector<Case> cases = {{32, MiscPackText::ASCIICopy::character, QStringLiteral(" ")},
                                     {9, MiscPackText::ASCIICopy::character, QStringLiteral("\t")},
                                     {65, MiscPackText::ASCIICopy::character, QStringLiteral("A")},
                                     {65, MiscPackText::ASCIICopy::decimal, QStringLiteral("65")},
                                     {65, MiscPackText::ASCIICopy::hex, QStringLiteral("0x41")}};
    for (const Case& c : cases) {
        // Cleared each time, so that a copy that did nothing leaves an empty clipboard instead of
        // the text of the case before.
        QGuiApplication::clipboard()->clear();
        view.copyRow(c.code, c.what);
        EXPECT_EQ(clipboardText(), c.copied) << c.code;
    }
}

TEST(MiscASCIITableView, TheStoredModeFallsBackToASCII) {
    // The stored name is matched with its case: Unicode is known, while unicode in small letters
    // is as foreign as Sideways.
    const std::vector<std::pair<QString, MiscASCIIMode>> cases = {{QStringLiteral("Unicode"), MiscASCIIMode::unicode},
                                                                  {QStringLiteral("Sideways"), MiscASCIIMode::ascii},
                                                                  {QStringLiteral("unicode"), MiscASCIIMode::ascii}};
    for (const auto& [stored, mode] : cases) {
        MiscStore store;
        store.defaults->setValue(MiscPackKeys::asciiTableMode, stored);
        MiscASCIIState ui;
        MiscASCIITableView view(ui, *store.defaults);
        EXPECT_EQ(view.mode(), mode) << stored.toStdString();
        EXPECT_EQ(view.sections()->currentIndex(), mode == MiscASCIIMode::unicode ? 1 : 0);
        EXPECT_EQ(store.defaults->value(MiscPackKeys::asciiTableMode).toString(), stored);  // healed only on a write
    }
}

// A section is built the first time its mode shows, and then shows what an
// eagerly built one would have.
TEST(MiscASCIITableView, EachModesSectionIsBuiltWhenItFirstShows) {
    for (const MiscASCIIMode first : {MiscASCIIMode::ascii, MiscASCIIMode::unicode}) {
        MiscStore store;
        store.defaults->setValue(MiscPackKeys::asciiTableMode, Text::qt(rawValue(first)));
        MiscASCIIState ui;
        MiscASCIITableView view(ui, *store.defaults);
        const bool asciiFirst = first == MiscASCIIMode::ascii;
        // A section that has not been built answers with a null pointer, so exactly one of the two
        // is there at first.
        EXPECT_EQ(view.table() != nullptr, asciiFirst) << rawValue(first);
        EXPECT_EQ(view.grid() != nullptr, !asciiFirst) << rawValue(first);

        view.setMode(asciiFirst ? MiscASCIIMode::unicode : MiscASCIIMode::ascii);
        // Both exist from here on: a change of mode builds the second section and keeps the first.
        ASSERT_NE(view.table(), nullptr);
        ASSERT_NE(view.grid(), nullptr);
        EXPECT_EQ(view.sections()->currentIndex(), asciiFirst ? 1 : 0);
        if (asciiFirst) {
            // The characters arrive some time after the mode changes, so they are waited for. The
            // ASCII branch reads its rows at once.
            QTRY_VERIFY(!ui.characters().empty());
            EXPECT_EQ(view.grid()->model()->rowCount(), static_cast<int>(ui.characters().size()));
            EXPECT_EQ(view.gridHeader()->title(), QStringLiteral("Latin-1 Supplement"));
            EXPECT_TRUE(view.sections()->currentWidget()->isAncestorOf(view.grid()));
        } else {
            EXPECT_EQ(view.tableModel()->rowCount(), 128);
            // The section is built late, yet it must show the default selection, which is A at row
            // 65, just as one built at the start does.
            EXPECT_EQ(view.table()->selectionModel()->selectedRows().value(0).row(), 65);
            EXPECT_EQ(view.asciiCard()->header()->title(), QStringLiteral("A"));
            EXPECT_TRUE(view.sections()->currentWidget()->isAncestorOf(view.table()));
        }
    }
}

TEST(MiscASCIITableView, UnicodeListsTheBlockSearchesAndClicksCopy) {
    MiscStore store;
    MiscASCIIState ui;
    MiscASCIITableView view(ui, *store.defaults);
    ui.setQuery(QStringLiteral("  "));
    view.setMode(MiscASCIIMode::unicode);
    EXPECT_EQ(store.defaults->value(MiscPackKeys::asciiTableMode).toString(), QStringLiteral("Unicode"));
    // The hint in the field belongs to the mode, so it has changed together with the section.
    EXPECT_EQ(view.queryField()->placeholderText(), QStringLiteral("Search: snowman, arrow, U+1F600, \u00E9"));
    EXPECT_FALSE(view.copyTableButton()->isVisibleTo(&view));
    // Spaces are no search: the block is listed.
    QTRY_VERIFY(!ui.characters().empty());
    EXPECT_EQ(view.gridHeader()->title(), QStringLiteral("Latin-1 Supplement"));
    EXPECT_EQ(view.gridHeader()->detail(), QStringLiteral("U+80\u2013U+FF"));
    EXPECT_EQ(view.grid()->model()->rowCount(), static_cast<int>(ui.characters().size()));
    EXPECT_FALSE(view.isWorking());

    ui.setQuery(QStringLiteral("arrow"));
    // Three things are polled together: the new title, a list with something in it, and a size
    // other than 96. A moment in which just one of them has changed does not end the wait.
    QTRY_VERIFY(view.gridHeader()->title() == QStringLiteral("Results") && !ui.characters().empty() &&
                ui.characters().size() != 96);
    EXPECT_TRUE(view.gridHeader()->detail()->endsWith(QStringLiteral(" characters")));

    // Copied out of the state, as the list it comes from is replaced by the next search.
    const char32_t first = ui.characters().front().scalar;
    view.clickGlyph(first);
    // One click has three results to check: the selection, the clipboard and the word in the
    // status line.
    EXPECT_EQ(ui.selectedScalar(), first);
    EXPECT_EQ(clipboardText(), MiscPackText::scalarText(first));
    EXPECT_TRUE(view.unicodeStatus()->values().ok->contains(QStringLiteral(" copied \u00B7 ")));
    EXPECT_FALSE(view.unicodeCard()->isHidden());

    ui.setQuery(QStringLiteral("qqqqzzzz"));
    QTRY_VERIFY(ui.characters().empty());
    // The hint says where it looked, as the search covers the common blocks and not the whole of
    // Unicode.
    EXPECT_EQ(view.gridHint()->text(), QStringLiteral("No character matches \u201Cqqqqzzzz\u201D in the common blocks"));
    EXPECT_FALSE(view.unicodeCard()->isHidden());  // the last click stays described

    // Choosing a block ends the search and lists it.
    view.blockList()->selectionModel()->select(view.blockList()->model()->index(0, 0),
                                               QItemSelectionModel::ClearAndSelect);
    // The two ways to fill the grid exclude each other, so picking a block has to empty the query;
    // otherwise the results would go on standing over the block chosen.
    EXPECT_EQ(ui.query(), QString());
    EXPECT_EQ(ui.block(), ASCIITable::blocks().front());
    QTRY_VERIFY(!ui.characters().empty());
    EXPECT_EQ(view.gridHeader()->title(), Text::qt(ASCIITable::blocks().front().name));

    // The query is shared with the ASCII table.
    ui.setQuery(QStringLiteral("LF"));
    view.setMode(MiscASCIIMode::ascii);
    // The field is checked after the change of mode: the query set while Unicode was showing is
    // still in it.
    EXPECT_EQ(view.queryField()->text(), QStringLiteral("LF"));
}

// A square shows what the fonts can draw: a letter as itself, and never
// the missing-glyph box, whatever fonts the machine has (the space's mark
// is one many fonts lack).
TEST(MiscASCIITableView, GlyphSquaresNeverShowTheMissingGlyphBox) {
    const QFont font = glyphSquareFont(QApplication::font());
    const struct {
        char32_t scalar;
        const char* shown;
    } letters[] = {{U'A', "A"}, {U'\u00E9', "\u00E9"}, {U'7', "7"}};
    for (const auto& c : letters) {
        const auto row = ASCIITable::charRow(c.scalar);
        // charRow() gives an optional, so it is checked before it is dereferenced.
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ(glyphSquareText(*row, font), QString::fromUtf8(c.shown));
    }
    for (const char* name : {"Basic Latin", "Latin-1 Supplement", "General Punctuation"}) {
        // Blocks are found by name, so their order may change; a renamed block stops the test at
        // the ASSERT below.
        const auto block = std::find_if(ASCIITable::blocks().begin(), ASCIITable::blocks().end(),
                                        [&](const UnicodeBlockInfo& b) { return b.name == name; });
        ASSERT_NE(block, ASCIITable::blocks().end()) << name;
        // The limit bounds how many characters are taken from a block, here the same constant the
        // texts of the screen define.
        for (const UnicodeCharRow& row : ASCIITable::characters(*block, Text::ASCIIWords::blockLimit)) {
            const QString shown = glyphSquareText(row, font);
            EXPECT_FALSE(shown.isEmpty()) << row.codePoint;
            // Whatever stands in the square, the character itself or a mark in its place, each of
            // its characters has to be one the fonts can draw. This holds on a machine with few
            // fonts as well, where a fixed expected text would not.
            EXPECT_TRUE(fontsDrawEveryCharacter(shown, font)) << row.codePoint << " shows " << shown.toStdString();
        }
    }
}

// The block list's rows are cut to its width, at the smallest window too.
TEST(MiscASCIITableView, TheBlockListNeverScrollsSideways) {
    MiscStore store;
    MiscASCIIState ui;
    MiscASCIITableView view(ui, *store.defaults);
    view.setMode(MiscASCIIMode::unicode);
    QTRY_VERIFY(!ui.characters().empty());
    view.show();
    ASSERT_TRUE(waitUntilShown(&view));
    // The smallest window comes second, so the list is made narrower while it is showing, which is
    // when a row could end up wider than its view.
    for (const QSize size : {QSize(860, 560), testing::smallestDetail}) {
        view.setFixedSize(size);
        // The new size reaches the list through posted events, so these run before it is measured.
        deliverPostedEvents();
        ASSERT_TRUE(view.blockList()->isVisible());
        // Each finding is reported on its own with the size it was seen at, and the loop goes on
        // to the next size.
        for (const auto& finding : testing::listsScrolledSideways(&view))
            ADD_FAILURE() << size.width() << "x" << size.height() << ": " << finding.widget.toStdString() << ": "
                          << finding.detail.toStdString();
    }
}

TEST(MiscASCIITableView, OnlyTheLastQueryTypedStoresItsResult) {
    MiscStore store;
    store.defaults->setValue(MiscPackKeys::asciiTableMode, QStringLiteral("Unicode"));
    MiscASCIIState ui;
    MiscASCIITableView view(ui, *store.defaults);
    // Seven queries in a row with no event loop between them. Each replaces the one before while
    // its search can still be under way.
    for (const char* query : {"s", "sn", "sno", "snow", "snowm", "snowma", "snowman"}) ui.setQuery(QString::fromUtf8(query));
    // Waits for the runner to have finished and for a short list. The size rules out the block
    // listed at the start, and the pending check rules out a search still to come.
    QTRY_VERIFY(view.runner().key() && !view.runner().task().isPending() && !ui.characters().empty() &&
                ui.characters().size() < 20);
    for (const UnicodeCharRow& row : ui.characters())
        EXPECT_TRUE(Text::qt(row.name).contains(QStringLiteral("SNOWMAN"), Qt::CaseInsensitive)) << row.name;
}

TEST(MiscPackScreens, TheRouterBuildsTheASCIIScreenOverItsModel) {
    testing::ModelEnvironment environment;
    auto model = environment.makeOwnedModel();
    ToolScreenContext context;
    context.states = model.get();
    std::unique_ptr<QWidget> screen(ToolRouter::makeToolScreen(Tool::asciiTable, context));
    auto* view = qobject_cast<MiscASCIITableView*>(screen.get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(&view->state(), &packStates(*model).custom<MiscASCIIState>(Tool::asciiTable));
    screen->resize(720, 480);
    screen->show();
    ASSERT_TRUE(waitUntilShown(screen.get()));
    QTest::keyClicks(view->queryField(), QStringLiteral("0x41"));
    EXPECT_EQ(view->state().query(), QStringLiteral("0x41"));
    // The query typed finds at least one row, so the routed screen's table is connected to the
    // same state as its field.
    EXPECT_GE(view->tableModel()->rowCount(), 1);
}

// The glyph grid's list asks its delegate for a cell of no index and no
// size at its corner too (on X11 as it draws a one-row result): that cell
// draws nothing, where the square centred on the corner covered a quarter
// of the first character.
TEST(MiscASCIITableView, AGlyphCellOfNoIndexDrawsNothing) {
    MiscStore store;
    MiscASCIIState ui;
    MiscASCIITableView view(ui, *store.defaults);
    view.resize(860, 560);
    view.show();
    ASSERT_TRUE(waitUntilShown(&view));
    ui.setQuery(QStringLiteral("dagger"));
    view.setMode(MiscASCIIMode::unicode);
    // Three results fill a single row of the grid, the case in which the list asks for its corner
    // cell. The count also shows that the search is done and the block is no longer listed.
    QTRY_VERIFY(view.gridHeader()->title() == QStringLiteral("Results") && ui.characters().size() == 3);
    QAbstractItemDelegate* delegate = view.grid()->itemDelegate();
    // The first two cases have no index and must leave the image blank, even with a cell of 40 by
    // 40. The last has a real character in the same rectangle and shows that the check can see
    // drawing at all.
    const struct {
        const char* name;
        QModelIndex index;
        QRect rect;
        bool draws;
    } cases[] = {
        {"no index, no size", QModelIndex(), QRect(0, 0, 0, 0), false},
        {"no index", QModelIndex(), QRect(0, 0, 40, 40), false},
        {"the first character", view.grid()->model()->index(0, 0), QRect(0, 0, 40, 40), true},
    };
    for (const auto& c : cases) {
        QImage image(60, 60, QImage::Format_ARGB32_Premultiplied);
        // Starts each image fully transparent, so a pixel with some opacity can have come from
        // nothing but the delegate.
        image.fill(Qt::transparent);
        {
            // The inner block ends the painter before the image is read: a painter still at work
            // on an image must not be relied on to have written everything.
            QPainter painter(&image);
            QStyleOptionViewItem option;
            // Takes palette and state from the grid's viewport, so the delegate paints as it would
            // for the list itself.
            option.initFrom(view.grid()->viewport());
            option.widget = view.grid();
            option.rect = c.rect;
            option.font = view.grid()->font();
            delegate->paint(&painter, option, c.index);
        }
        bool drawn = false;
        // The search stops at the first pixel that is not transparent, as it is enough to know
        // that something was drawn.
        for (int y = 0; y < image.height() && !drawn; ++y)
            for (int x = 0; x < image.width() && !drawn; ++x) drawn = qAlpha(image.pixel(x, y)) != 0;
        EXPECT_EQ(drawn, c.draws) << c.name;
    }
}

TEST(MiscReferenceSnapshots, ASCIIFilteredAndUnicodeArrows) {
    PinnedZoneAndLocale pinned;
    MiscStore store;
    MiscASCIIState ui;
    // Set before the view is built, so it opens with the table already filtered.
    ui.setQuery(QStringLiteral("letter a"));
    MiscASCIITableView view(ui, *store.defaults);
    const QSize size(860, 560);
    view.setFixedSize(size);
    view.show();
    ASSERT_TRUE(waitUntilShown(&view));
    testing::renderBothThemes(&view, size, QStringLiteral("misc-ascii-filtered"), snapshotFolder());

    // Set while the ASCII table is still showing. The query is shared, so the Unicode section
    // starts with the search and not with a block.
    ui.setQuery(QStringLiteral("arrow"));
    view.setMode(MiscASCIIMode::unicode);
    QTRY_VERIFY(view.gridHeader()->title() == QStringLiteral("Results") && !ui.characters().empty());
    // Takes the fourth result, or the last if there are fewer: with two results the index is 1.
    // The wait above makes sure the list is not empty; otherwise size() - 1 would wrap to a huge
    // number and at(3) would throw.
    view.clickGlyph(ui.characters().at(std::min<std::size_t>(3, ui.characters().size() - 1)).scalar);
    testing::renderBothThemes(&view, size, QStringLiteral("misc-unicode-arrow"), snapshotFolder());
}

}  // namespace
}  // namespace tinkerdesk
