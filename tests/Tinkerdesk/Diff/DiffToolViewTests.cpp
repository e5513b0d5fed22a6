#include "Tinkerdesk/Diff/DiffToolView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QStackedWidget>

#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/Chrome/ChromeMenuButton.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Chrome/ToolPanes.h"
#include "Tinkerdesk/Diff/DiffRows.h"

namespace tinkerdesk {
namespace {

using testing::RoutedScreen;
using testing::settleLive;

const QString fiveLeft = QStringLiteral("a\n1\nb\n2\nc\n3\nd\n4\ne\n5\nf\n");
const QString fiveRight = QStringLiteral("a\nX\nb\nX\nc\nX\nd\nX\ne\nX\nf\n");

TEST(DiffToolView, EmptyPanesDisableEverything) {
    RoutedScreen<DiffToolView> f(Tool::diff);
    ASSERT_NE(f.screen, nullptr);
    EXPECT_EQ(&f.screen->state(), &f.model->diff());
    ASSERT_NE(f.screen->resultHint(), nullptr);
    EXPECT_EQ(f.screen->resultHint()->text(), QStringLiteral("Paste text into both panes"));
    EXPECT_FALSE(f.screen->swapButton()->isEnabled());
    EXPECT_FALSE(f.screen->copyButton()->isEnabled());
    EXPECT_FALSE(f.screen->navigation()->isEnabled());
    EXPECT_EQ(f.screen->navigation()->accessibleDescription(), QStringLiteral("No changes"));
    EXPECT_EQ(f.screen->optionsMenu()->text(), QStringLiteral("Options"));
}

TEST(DiffToolView, StepsThroughChangesAndClearsTheSelectionOnANewResult) {
    RoutedScreen<DiffToolView> f(Tool::diff);
    DiffState& state = f.model->diff();
    state.setLeft(fiveLeft);
    state.setRight(fiveRight);
    settleLive();
    EXPECT_EQ(f.screen->differencesHeader()->detail(), QStringLiteral("5 changes"));
    EXPECT_EQ(f.screen->resultStack()->currentWidget(), f.screen->unifiedView());
    f.screen->nextButton()->click();
    EXPECT_EQ(f.screen->differencesHeader()->detail(), QStringLiteral("1 of 5"));
    EXPECT_TRUE(f.screen->unifiedView()->rowModel()->isCurrent(1));
    EXPECT_FALSE(f.screen->unifiedView()->rowModel()->isCurrent(0));
    f.screen->stepChange(+1);
    EXPECT_EQ(f.screen->currentChange(), 1);
    f.screen->stepChange(-1);
    f.screen->stepChange(-1);
    EXPECT_EQ(f.screen->differencesHeader()->detail(), QStringLiteral("5 of 5"));

    state.setLayout(DiffLayout::sideBySide);
    EXPECT_EQ(f.screen->currentChange(), 4) << "switching the layout keeps the selection";
    EXPECT_EQ(f.screen->resultStack()->currentWidget(), f.screen->sideBySideView());

    state.setRight(fiveRight + QStringLiteral("g\n"));
    settleLive();
    EXPECT_FALSE(f.screen->currentChange()) << "different changes clear the selection";
    EXPECT_EQ(f.screen->differencesHeader()->detail(), QStringLiteral("6 changes"));
}

TEST(DiffToolView, EqualTextsShowNoDifferences) {
    RoutedScreen<DiffToolView> f(Tool::diff);
    f.model->diff().setLeft(QStringLiteral("same\r\n"));
    f.model->diff().setRight(QStringLiteral("same\n"));
    settleLive();
    ASSERT_NE(f.screen->resultHint(), nullptr);
    EXPECT_EQ(f.screen->resultHint()->text(), QStringLiteral("No differences"));
    EXPECT_EQ(f.screen->resultHint()->symbol(), QStringLiteral("checkmark.circle"));
    EXPECT_FALSE(f.screen->copyButton()->isEnabled());
    f.model->diff().setIgnoreLineEndings(false);
    settleLive();
    EXPECT_EQ(f.screen->resultHint(), nullptr);
    EXPECT_EQ(f.screen->optionsMenu()->text(), QStringLiteral("Options (1)"));
}

TEST(DiffToolView, CopiesTheUnifiedDiffAndSwapsSidesWithTheirNames) {
    RoutedScreen<DiffToolView> f(Tool::diff);
    DiffState& state = f.model->diff();
    state.setLeft(QStringLiteral("a\n"));
    state.setRight(QStringLiteral("b\n"));
    state.setLeftLabel(QStringLiteral("Before"));
    settleLive();
    EXPECT_EQ(f.screen->leftPane()->title(), QStringLiteral("Before"));
    ASSERT_TRUE(f.screen->copyButton()->isEnabled());
    f.screen->copyButton()->click();
    EXPECT_TRUE(f.screen->copiedDiff());
    EXPECT_EQ(f.screen->copyButton()->title(), QStringLiteral("Copied"));
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.contains(QStringLiteral("--- Before"))) << copied.toStdString();
    EXPECT_TRUE(copied.contains(QStringLiteral("+b"))) << copied.toStdString();

    f.screen->swapButton()->click();
    settleLive();
    EXPECT_EQ(state.left(), QStringLiteral("b\n"));
    EXPECT_EQ(state.rightLabel(), QStringLiteral("Before"));
    EXPECT_EQ(f.screen->rightPane()->title(), QStringLiteral("Before"));
    EXPECT_EQ(f.screen->leftPane()->title(), QStringLiteral("Changed"));
}

TEST(DiffToolView, SideBySideRowsPairAndFillTheirCells) {
    RoutedScreen<DiffToolView> f(Tool::diff);
    f.model->diff().setLeft(QStringLiteral("keep\nold\ngone\n"));
    f.model->diff().setRight(QStringLiteral("keep\nnew\n"));
    settleLive();
    const DiffRowModel* rows = f.screen->sideBySideView()->rowModel();
    ASSERT_EQ(rows->rowCount(), 3);
    EXPECT_NE(rows->side(1, true), nullptr);
    EXPECT_NE(rows->side(1, false), nullptr) << "a removed line beside the added one";
    EXPECT_NE(rows->side(2, true), nullptr);
    EXPECT_EQ(rows->side(2, false), nullptr) << "a filler on the new side";
    EXPECT_EQ(rows->data(rows->index(0), Qt::AccessibleTextRole).toString(),
              QStringLiteral("Unchanged line 1: keep; Unchanged line 1: keep"));
}

TEST(DiffToolView, KeyboardStepsAndCopy) {
    RoutedScreen<DiffToolView> f(Tool::diff);
    f.model->diff().setLeft(fiveLeft);
    f.model->diff().setRight(fiveRight);
    f.widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.widget.get()));
    settleLive();
    QWidget* focus = f.screen->unifiedView();
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(f.screen->currentChange(), 0);
    QTest::keyClick(focus, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(f.screen->currentChange(), 4);
    QTest::keyClick(focus, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(f.screen->copiedDiff());
}

TEST(DiffToolView, Snapshots) {
    const QString left = QStringLiteral(
        "import Foundation\n\nfunc greet(name: String) -> String {\n    let greeting = \"Hello\"\n"
        "    return greeting + \", \" + name\n}\n\nprint(greet(name: \"World\"))\n");
    const QString right = QStringLiteral(
        "import Foundation\n\nfunc greet(name: String, excited: Bool) -> String {\n    let greeting = \"Hi\"\n"
        "    return greeting + \", \" + name + (excited ? \"!\" : \".\")\n}\n\nprint(greet(name: \"World\", excited: true))");
    for (const DiffLayout layout : allDiffLayouts) {
        RoutedScreen<DiffToolView> f(Tool::diff);
        f.model->diff().setLeft(left);
        f.model->diff().setRight(right);
        f.model->diff().setLayout(layout);
        settleLive();
        f.screen->stepChange(+1);
        testing::snapshotBoth(f.widget.get(), layout == DiffLayout::unified ? QStringLiteral("diff-unified")
                                                                            : QStringLiteral("diff-side-by-side"),
                              QSize(960, 640));
    }
}

}  // namespace
}  // namespace tinkerdesk
