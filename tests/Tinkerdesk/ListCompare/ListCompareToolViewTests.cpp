/*
 * Runs the list comparison screen inside the routed app model and checks that its widgets follow
 * the state. Tests edit the state or click a control, call settleLive where a new comparison is
 * needed, and then read tabs, status, hint and output pane. Checks made without settling show what
 * has to happen at once. The last test renders the screen at two sizes and in its empty form.
 */
#include "Tinkerdesk/ListCompare/ListCompareToolView.h"

#include <QMenu>

#include "../ScreenSnapshotSupport.h"
#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/Chrome/ChromeMenuButton.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ValueViews.h"

namespace tinkerdesk {
namespace {

using testing::RoutedScreen;
using testing::settleLive;
using Op = ListCompareOperation;

// Opens the screen on its route and looks the state up in the model, so that edits made by a test
// go to the same object the screen shows.
struct ListCompare : RoutedScreen<ListCompareToolView> {
    ListCompare() : RoutedScreen<ListCompareToolView>(Tool::listCompare) {}
    ListCompareState& state() const { return stateOf<ListCompareState>(*model, Tool::listCompare); }
    QStringList tabTitles() const {
        QStringList titles;
        for (int k = 0; k < screen->resultTabs()->count(); ++k) titles << screen->resultTabs()->title(k);
        return titles;
    }
};

TEST(ListCompareToolView, EmptyListsShowBareTabsAndThePasteHint) {
    ListCompare f;
    ASSERT_NE(f.screen, nullptr);
    // Compares addresses: the screen must work on the model's state, not on a copy with equal
    // contents.
    EXPECT_EQ(&f.screen->state(), &stateOf<ListCompareState>(*f.model, Tool::listCompare));
    EXPECT_EQ(f.tabTitles(), (QStringList{QStringLiteral("Only in A"), QStringLiteral("Only in B"),
                                          QStringLiteral("In both"), QStringLiteral("Union")}));
    EXPECT_FALSE(f.screen->swapButton()->isEnabled());
    EXPECT_EQ(f.screen->statusLine()->content().kind, StatusLineContent::Kind::none);
    ASSERT_NE(f.screen->shownHint(), nullptr);
    EXPECT_EQ(f.screen->shownHint()->text(), QStringLiteral("Paste a list into A and B"));
    EXPECT_EQ(f.screen->optionsMenu()->text(), QStringLiteral("Options"));
    EXPECT_EQ(f.screen->outputPane()->title(), QStringLiteral("Only in A"));
}

TEST(ListCompareToolView, CountsTabsAndStatusAndSwitchesResultsWithoutComparing) {
    ListCompare f;
    f.state().setLeft(QStringLiteral("a\nb\nc"));
    f.state().setRight(QStringLiteral("b\nc\nd"));
    settleLive();
    EXPECT_EQ(f.tabTitles(), (QStringList{QString::fromUtf8("Only in A \u00B7 1"), QString::fromUtf8("Only in B \u00B7 1"),
                                          QString::fromUtf8("In both \u00B7 2"), QString::fromUtf8("Union \u00B7 4")}));
    EXPECT_EQ(f.screen->statusLine()->values().ok, QString::fromUtf8("A: 3 unique \u00B7 B: 3 unique"));
    EXPECT_EQ(f.screen->outputPane()->text(), QStringLiteral("a"));
    EXPECT_EQ(f.screen->shownHint(), nullptr);

    // No settling follows this change, so the pane can only show "b\nc" if it reads the output
    // computed before.
    f.state().setOperation(Op::both);
    EXPECT_EQ(f.screen->outputPane()->text(), QStringLiteral("b\nc")) << "shown at once, from the output held";
    EXPECT_EQ(f.screen->outputPane()->title(), QStringLiteral("In both"));
    EXPECT_EQ(f.screen->resultTabs()->selectedIndex(), 2);

    // With B empty nothing is in both lists, so the chosen result is empty although A still holds
    // text.
    f.state().setRight(QString());
    settleLive();
    ASSERT_NE(f.screen->shownHint(), nullptr);
    EXPECT_EQ(f.screen->shownHint()->text(), QStringLiteral("No items"));
    EXPECT_EQ(f.screen->shownHint()->symbol(), QStringLiteral("circle.slash"));
}

TEST(ListCompareToolView, MenuTogglesAndSwap) {
    ListCompare f;
    f.state().setLeft(QStringLiteral("Apple\n"));
    f.state().setRight(QStringLiteral("apple\nkiwi\n"));
    settleLive();
    QList<QAction*> toggles;
    // Keeps only the checkable actions, so that other menu entries do not shift the indexes used
    // below.
    for (QAction* action : f.screen->optionsMenuContent()->actions())
        if (action->isCheckable()) toggles << action;
    ASSERT_EQ(toggles.size(), 4);
    EXPECT_EQ(toggles[0]->text(), QStringLiteral("Ignore Case"));
    EXPECT_EQ(toggles[3]->text(), QStringLiteral("Sort Results"));
    EXPECT_TRUE(toggles[1]->isChecked());
    // With case ignored, "Apple" and "apple" become one shared item, which is why the third tab
    // counts 1 afterwards.
    toggles[0]->trigger();
    EXPECT_TRUE(f.state().caseInsensitive());
    settleLive();
    EXPECT_EQ(f.screen->optionsMenu()->text(), QStringLiteral("Options (1)"));
    EXPECT_EQ(f.screen->resultTabs()->title(2), QString::fromUtf8("In both \u00B7 1"));

    f.screen->swapButton()->click();
    // Read before settling, as the swap changes the texts directly; only the counts in the status
    // wait for a new comparison.
    EXPECT_EQ(f.state().left(), QStringLiteral("apple\nkiwi\n"));
    settleLive();
    EXPECT_EQ(f.screen->statusLine()->values().ok, QString::fromUtf8("A: 2 unique \u00B7 B: 1 unique"));
    f.state().setCaseInsensitive(false);
    EXPECT_FALSE(toggles[0]->isChecked()) << "the menu follows the state";
}

TEST(ListCompareToolView, WorkingShowsOnlyAboveTheWaitThreshold) {
    ListCompare f;
    // 16,000 + 16,000 bytes stay at once; one more waits and shows the indicator.
    f.state().setLeft(QString(16000, QLatin1Char('a')));
    f.state().setRight(QString(16000, QLatin1Char('b')));
    // Read right after the edit, before any event is processed, because settling first would hide
    // a flag that was raised for a moment.
    EXPECT_FALSE(f.screen->working());
    EXPECT_TRUE(f.screen->workingLabel()->isHidden());
    settleLive();
    f.state().setRight(QString(16001, QLatin1Char('b')));
    EXPECT_TRUE(f.screen->working());
    EXPECT_FALSE(f.screen->workingLabel()->isHidden());
    settleLive();
    // The flag drops only once the delayed run has delivered, so this keeps the event loop running
    // until it does.
    QTRY_VERIFY(!f.screen->working());
    EXPECT_TRUE(f.screen->workingLabel()->isHidden());
}

TEST(ListCompareToolView, SnapshotsInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    ListCompare f;
    // "  Grape" in A and "grape" in B match only because trimming is on by default and case is
    // ignored below, so the shared result has three items: banana, cherry and Grape.
    f.state().setLeft(QStringLiteral("apple\nbanana\ncherry\ndate\n  Grape\n"));
    f.state().setRight(QStringLiteral("banana\ncherry\nelderberry\nfig\ngrape\n"));
    f.state().setCaseInsensitive(true);
    f.state().setOperation(Op::both);
    settleLive();
    for (const QSize size : {QSize(960, 560), QSize(560, 700)}) {
        f.widget->setFixedSize(size);
        f.widget->show();
        ASSERT_TRUE(waitUntilShown(f.widget.get()));
        testing::showWithFirstFrameParts(f.widget.get());
        settleLive();
        // The width picks the file name, 960 giving the plain one and 560 the stacked one, so that
        // the second rendering does not replace the first.
        const QString name = size.width() > 600 ? QStringLiteral("list-compare") : QStringLiteral("list-compare-stacked");
        testing::renderBothChecked(f.widget.get(), size, name, folder);
    }
    // The hint floats over the empty result.
    ListCompare empty;
    empty.widget->setFixedSize(QSize(960, 560));
    testing::showWithFirstFrameParts(empty.widget.get());
    ASSERT_NE(empty.screen->shownHint(), nullptr);
    testing::renderBothChecked(empty.widget.get(), QSize(960, 560), QStringLiteral("list-compare-empty"), folder);
}

}  // namespace
}  // namespace tinkerdesk
