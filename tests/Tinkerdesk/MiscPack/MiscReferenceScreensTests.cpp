// The .gitignore, licence and ASCII/Unicode screens: what each shows for its
// settings and model, what its controls write, a smoke test through the
// router, and snapshots in light and dark.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <memory>

#include "../../EventLoopWaits.h"
#include "../AppModelTestSupport.h"
#include "../ScreenSnapshotSupport.h"
#include "MiscPackTestSupport.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/QueryField.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolPanes.h"
#include "Tinkerdesk/MiscPack/MiscGitignoreText.h"
#include "Tinkerdesk/MiscPack/MiscGitignoreView.h"
#include "Tinkerdesk/MiscPack/MiscPackScreens.h"
#include "Tinkerdesk/MiscPack/MiscPackSettings.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "VantrellUI/VantrellSnapshot.h"

namespace tinkerdesk {
namespace {

using testing::MiscStore;
using testing::PinnedZoneAndLocale;

QString snapshotFolder() {
    static QTemporaryDir temporary;
    return vantrell::VantrellSnapshot::requestedDirectory().value_or(temporary.path());
}

// --- .gitignore

int badge(const MiscGitignoreView& view, const char* id) {
    const QModelIndex index = view.templateModel()->indexOf(QString::fromUtf8(id));
    return index.isValid() ? index.data(MiscGitignoreModel::orderRole).toInt() : -1;
}

// Ticks or unticks a listed template as its checkbox does.
void tick(MiscGitignoreView& view, const char* id, bool on) {
    const QModelIndex index = view.templateModel()->indexOf(QString::fromUtf8(id));
    ASSERT_TRUE(index.isValid()) << id;
    view.templateModel()->setData(index, on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

QString stored(MiscStore& store) { return store.defaults->value(MiscPackKeys::gitignoreSelection).toString(); }

TEST(MiscGitignoreView, NoStoredSettingsTickMacosSwiftXcodeInThatOrder) {
    MiscStore store;
    MiscGitignoreState ui;
    MiscGitignoreView view(ui, *store.defaults);
    EXPECT_EQ(view.selection(), QStringList({"macos", "swift", "xcode"}));
    EXPECT_EQ(badge(view, "macos"), 1);
    EXPECT_EQ(badge(view, "swift"), 2);
    EXPECT_EQ(badge(view, "xcode"), 3);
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
    tick(view, "vim", true);
    EXPECT_EQ(stored(store), QStringLiteral("macos,swift,xcode,vim"));
    EXPECT_EQ(badge(view, "vim"), 4);
    EXPECT_GT(view.outputPane()->text().indexOf(QStringLiteral("### Vim ###")),
              view.outputPane()->text().indexOf(QStringLiteral("### Xcode ###")));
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
    store.defaults->setValue(MiscPackKeys::gitignoreSelection, QStringLiteral("macos,,nosuch,vim"));
    store.defaults->setValue(MiscPackKeys::gitignoreDedupe, QStringLiteral("sometimes"));
    MiscGitignoreState ui;
    MiscGitignoreView view(ui, *store.defaults);
    EXPECT_EQ(view.selection(), QStringList({"macos", "vim"}));
    EXPECT_EQ(badge(view, "vim"), 2);
    EXPECT_TRUE(view.dedupe());  // a foreign Bool reads as the default
    EXPECT_EQ(stored(store), QStringLiteral("macos,,nosuch,vim"));
    tick(view, "node", true);
    EXPECT_EQ(stored(store), QStringLiteral("macos,vim,node"));
}

TEST(MiscGitignoreView, SearchFlatNoMatchAndEscape) {
    MiscStore store;
    MiscGitignoreState ui;
    MiscGitignoreView view(ui, *store.defaults);
    view.resize(800, 500);
    view.show();
    ASSERT_TRUE(waitUntilShown(&view));
    QTest::keyClicks(view.searchField(), QStringLiteral("   "));
    EXPECT_EQ(ui.query(), QStringLiteral("   "));
    EXPECT_TRUE(view.templateModel()->isGrouped());
    EXPECT_EQ(view.listStack()->currentWidget(), view.templateList());

    ui.setQuery(QStringLiteral("intellij"));
    EXPECT_FALSE(view.templateModel()->isGrouped());
    ASSERT_GE(view.templateModel()->rowCount(), 1);
    EXPECT_EQ(view.templateModel()->index(0, 0).data(MiscGitignoreModel::idRole).toString(), QStringLiteral("jetbrains"));
    EXPECT_EQ(view.searchField()->text(), QStringLiteral("intellij"));

    ui.setQuery(QStringLiteral("xyz"));
    EXPECT_EQ(view.listStack()->currentWidget(), view.noMatchHint());
    EXPECT_EQ(view.noMatchHint()->text(), QStringLiteral("No template matches \u201Cxyz\u201D"));

    view.searchField()->setFocus();
    QTest::keyClick(view.searchField(), Qt::Key_Escape);
    EXPECT_EQ(ui.query(), QString());
    EXPECT_TRUE(view.templateModel()->isGrouped());
    EXPECT_EQ(view.templateModel()->rowCount(), 4);
}

TEST(MiscGitignoreView, StatusCountsAndDedupeOption) {
    MiscStore store;
    store.defaults->setValue(MiscPackKeys::gitignoreSelection, QStringLiteral("ansible"));
    MiscGitignoreState ui;
    MiscGitignoreView view(ui, *store.defaults);
    EXPECT_EQ(view.statusLine()->values().ok, QStringLiteral("1 template \u00B7 1 pattern"));
    // The same template twice: the repeat's pattern is a duplicate.
    store.defaults->setValue(MiscPackKeys::gitignoreSelection, QStringLiteral("macos,macos"));
    ASSERT_GT(view.output().duplicatesRemoved, 0);
    EXPECT_TRUE(view.statusLine()->values().trailing->endsWith(QStringLiteral(" removed")));
    view.dedupeToggle()->click();
    EXPECT_FALSE(store.defaults->value(MiscPackKeys::gitignoreDedupe).toBool());
    EXPECT_EQ(view.statusLine()->values().trailing, MiscPackText::gitignoreAttribution());
}

TEST(MiscGitignoreView, ClearEmptiesTheSelectionAndEveryWindowFollows) {
    MiscStore store;
    MiscGitignoreState ui;
    MiscGitignoreState otherUi;
    MiscGitignoreView view(ui, *store.defaults);
    MiscGitignoreView other(otherUi, *store.defaults);
    ASSERT_TRUE(view.clearButton()->isEnabled());
    view.clearButton()->click();
    EXPECT_EQ(stored(store), QString());
    for (MiscGitignoreView* shown : {&view, &other}) {
        EXPECT_FALSE(shown->clearButton()->isEnabled());
        EXPECT_FALSE(shown->saveButton()->isEnabled());
        EXPECT_EQ(shown->outputStack()->currentIndex(), 1);
        EXPECT_EQ(shown->statusLine()->values().ok, std::nullopt);
        EXPECT_EQ(shown->templatesHeader()->detail(), QStringLiteral("48"));
    }
    // The query is the window's own.
    ui.setQuery(QStringLiteral("go"));
    EXPECT_EQ(otherUi.query(), QString());
}

TEST(MiscPackScreens, TheRouterBuildsTheGitignoreScreenOverItsModel) {
    testing::ModelEnvironment environment;
    auto model = environment.makeModel();
    ToolScreenContext context;
    context.states = model.get();
    std::unique_ptr<QWidget> screen(ToolRouter::makeToolScreen(Tool::gitignore, context));
    auto* view = qobject_cast<MiscGitignoreView*>(screen.get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(&view->state(), &model->packs().custom<MiscGitignoreState>(Tool::gitignore));
    screen->resize(720, 480);
    screen->show();
    ASSERT_TRUE(waitUntilShown(screen.get()));
    QTest::keyClicks(view->searchField(), QStringLiteral("node"));
    EXPECT_EQ(view->state().query(), QStringLiteral("node"));
    // A second screen in the same window finds the query where it was left.
    std::unique_ptr<QWidget> again(ToolRouter::makeToolScreen(Tool::gitignore, context));
    EXPECT_EQ(qobject_cast<MiscGitignoreView*>(again.get())->searchField()->text(), QStringLiteral("node"));
}

TEST(MiscReferenceSnapshots, GitignoreWithThreeTemplates) {
    PinnedZoneAndLocale pinned;
    MiscStore store;
    store.defaults->setValue(MiscPackKeys::gitignoreSelection, QStringLiteral("macos,node,vscode"));
    MiscGitignoreState ui;
    MiscGitignoreView view(ui, *store.defaults);
    const QSize size(860, 520);
    view.setFixedSize(size);
    view.show();
    ASSERT_TRUE(waitUntilShown(&view));
    testing::renderBothThemes(&view, size, QStringLiteral("misc-gitignore"), snapshotFolder());
}

}  // namespace
}  // namespace tinkerdesk
