/*
 * Drives the Markdown screen as the router builds it and compares its panes, header and buttons
 * with the model's state. The tests change the MarkdownState held by the model, let the live run
 * and then the preview build finish, and read the widgets afterwards. Checks made without waiting
 * show what follows the state at once: pane visibility and the export button. Exports go through
 * TestPanels, which supplies the chosen path and records the suggested file name.
 */
#include "Tinkerdesk/Markdown/MarkdownToolView.h"

#include <QFile>
#include <QTemporaryDir>

#include "../Editor/EditorFileTestPanels.h"
#include "../TextToolScreenTestSupport.h"
#include "../../QtWaitsForGTest.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Markdown/MarkdownPreview.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"

namespace tinkerdesk {
namespace {

using testing::RoutedScreen;
using testing::settleLive;
using Mode = MarkdownState::Mode;

// Waits until the preview shows the document of the latest blocks.
void settlePreview(MarkdownToolView& screen) {
    // A large text waits for its quiet period before it runs.
    QTRY_VERIFY_WITH_TIMEOUT(!screen.working(), 20000);
    // The order matters: the preview is built from the output of the finished run, and a build
    // that has not begun yet does not count as building. Asking isBuilding before the output has
    // been delivered could end the wait too early.
    settleLive();
    QTRY_VERIFY(!screen.preview()->isBuilding());
    settleLive();
}

TEST(MarkdownToolView, TheRouterShowsTheSampleInSplitMode) {
    RoutedScreen<MarkdownToolView> f(Tool::markdown);
    ASSERT_NE(f.screen, nullptr);
    // Compares addresses, not values. The screen must work on the model's own state, because the
    // tests below change that state and expect the screen to follow.
    EXPECT_EQ(&f.screen->state(), &stateOf<MarkdownState>(*f.model, Tool::markdown));
    settlePreview(*f.screen);
    const MarkdownOutput& output = stateOf<MarkdownState>(*f.model, Tool::markdown).output();
    ASSERT_FALSE(output.blocks.empty());
    EXPECT_EQ(f.screen->previewHeader()->detail(), MarkdownText::blocksDetail(output.blocks.size()));
    EXPECT_EQ(f.screen->previewCopyButton()->copyText(), QString::fromStdString(output.html))
        << "the preview's copy button copies the HTML, not the visible text";
    // The sample fits within the preview's block limit, so the preview shows as many blocks as the
    // output holds.
    EXPECT_EQ(f.screen->preview()->blockCount(), output.blocks.size());
    EXPECT_TRUE(f.screen->preview()->toPlainText().contains(QStringLiteral("Release notes")));
    // Index 2 is the tab of the split mode, in which a fresh state starts.
    EXPECT_EQ(f.screen->modeTabs()->selectedIndex(), 2);
    EXPECT_FALSE(f.screen->inputPane()->isHidden());
    EXPECT_FALSE(f.screen->previewPane()->isHidden());
    EXPECT_TRUE(f.screen->htmlPane()->isHidden());
    EXPECT_TRUE(f.screen->exportButton()->isEnabled());
}

TEST(MarkdownToolView, ModesShowTheirPanesWithoutRecomputing) {
    RoutedScreen<MarkdownToolView> f(Tool::markdown);
    settlePreview(*f.screen);
    // The generation number changes when a run starts. It is read after settling, so the first run
    // is already included, and the same number at the end shows that three mode switches started
    // none.
    const quint64 runs = f.screen->findChild<LiveComputeBase*>()->task().generation();
    stateOf<MarkdownState>(*f.model, Tool::markdown).setMode(Mode::preview);
    // Read straight after setMode with no wait, so the panes have to change inside the state's
    // change notification.
    EXPECT_TRUE(f.screen->inputPane()->isHidden()) << "no input editor in preview mode";
    EXPECT_TRUE(f.screen->htmlPane()->isHidden());
    EXPECT_FALSE(f.screen->previewPane()->isHidden());
    stateOf<MarkdownState>(*f.model, Tool::markdown).setMode(Mode::html);
    EXPECT_FALSE(f.screen->inputPane()->isHidden());
    EXPECT_FALSE(f.screen->htmlPane()->isHidden());
    EXPECT_TRUE(f.screen->previewPane()->isHidden());
    // The HTML pane was hidden in the modes before, yet it must hold the output of the existing
    // run as soon as it appears.
    EXPECT_EQ(f.screen->htmlPane()->text(), QString::fromStdString(stateOf<MarkdownState>(*f.model, Tool::markdown).output().html));
    stateOf<MarkdownState>(*f.model, Tool::markdown).setMode(Mode::split);
    EXPECT_EQ(stateOf<MarkdownState>(*f.model, Tool::markdown).input(), MarkdownState::sample()) << "the same input, unchanged";
    EXPECT_EQ(f.screen->findChild<LiveComputeBase*>()->task().generation(), runs);
}

TEST(MarkdownToolView, EmptyAndOversizedTexts) {
    RoutedScreen<MarkdownToolView> f(Tool::markdown);
    stateOf<MarkdownState>(*f.model, Tool::markdown).setInput(QString());
    settlePreview(*f.screen);
    EXPECT_FALSE(f.screen->exportButton()->isEnabled());
    // An empty text has no blocks, and a count of zero gives no detail, so the header shows none.
    EXPECT_FALSE(f.screen->previewHeader()->detail());
    EXPECT_TRUE(f.screen->preview()->toPlainText().isEmpty());
    EXPECT_TRUE(f.screen->previewError()->isHidden());

    stateOf<MarkdownState>(*f.model, Tool::markdown).setInput(QStringLiteral(" "));
    // No settling comes first, so the button has to follow the input text itself and not the
    // output of a run. The text is not trimmed for this decision.
    EXPECT_TRUE(f.screen->exportButton()->isEnabled()) << "one space can be exported";

    // Over the limit the preview says why instead of looking empty.
    const QString big(static_cast<qsizetype>(ToolLimits::liveInputBytes) + 1, QLatin1Char('x'));
    stateOf<MarkdownState>(*f.model, Tool::markdown).setInput(big);
    settlePreview(*f.screen);
    const std::optional<std::string> message =
        ToolLimits::tooLargeMessage(std::string(2'000'001, 'x'), ToolLimits::liveInputBytes);
    // Stops the test if there is no message, since the lines below dereference the optional.
    ASSERT_TRUE(message);
    EXPECT_FALSE(f.screen->previewError()->isHidden());
    EXPECT_EQ(f.screen->previewError()->message(), QString::fromStdString(*message));
    EXPECT_EQ(f.screen->htmlPane()->error(), QString::fromStdString(*message));
    // The refused text clears the block count and the document, so nothing of an earlier result
    // stays beside the error.
    EXPECT_FALSE(f.screen->previewHeader()->detail());
    EXPECT_TRUE(f.screen->preview()->toPlainText().isEmpty());

    // A short text after a refused one has to remove the error from both panes, not just refill
    // the preview.
    stateOf<MarkdownState>(*f.model, Tool::markdown).setInput(QStringLiteral("# Back"));
    settlePreview(*f.screen);
    EXPECT_TRUE(f.screen->previewError()->isHidden());
    EXPECT_FALSE(f.screen->htmlPane()->error());
}

TEST(MarkdownToolView, ExportWritesThePageOfTheTextAsItWas) {
    RoutedScreen<MarkdownToolView> f(Tool::markdown);
    testing::TestPanels panels;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.html"));
    stateOf<MarkdownState>(*f.model, Tool::markdown).setInput(QStringLiteral("## Intro **now**\n\nbody text"));
    settlePreview(*f.screen);

    // An empty path is what a save dialog gives when it is cancelled.
    panels.chosenSaveFile.clear();
    f.screen->exportHTML();
    // The suggested name stays "Document.html" although the text has a heading; the heading is
    // used for the title inside the page.
    EXPECT_EQ(panels.saveSuggestedName, QStringLiteral("Document.html"));
    // Gives a wrongly started write time to happen. Without it the check that no file exists could
    // pass too early.
    settleLive();
    EXPECT_FALSE(QFile::exists(path)) << "cancelling writes nothing";

    panels.chosenSaveFile = path;
    f.screen->exportHTML();
    // Changed right after exportHTML returns and before the file is awaited. The page must come
    // from the text as it was at the call, even if the writing finishes later.
    stateOf<MarkdownState>(*f.model, Tool::markdown).setInput(QStringLiteral("# Changed later"));
    QTRY_VERIFY(QFile::exists(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray page = file.readAll();
    // The title keeps the asterisks of the heading, because a title element holds plain text.
    EXPECT_TRUE(page.contains("<title>Intro **now**</title>")) << page.left(400).toStdString();
    EXPECT_TRUE(page.contains("body text"));
    EXPECT_FALSE(page.contains("Changed later"));
    EXPECT_TRUE(panels.alerts.empty());
}

TEST(MarkdownToolView, CtrlSExportsOnlyWhileTheButtonIsEnabled) {
    RoutedScreen<MarkdownToolView> f(Tool::markdown);
    testing::TestPanels panels;
    testing::showWithFirstFrameParts(f.widget.get());
    f.widget->activateWindow();
    // Keyboard shortcuts work in the active window, so the key presses below would be lost without
    // this wait.
    QTRY_VERIFY(f.widget->isActiveWindow());
    stateOf<MarkdownState>(*f.model, Tool::markdown).setInput(QString());
    QTest::keyClick(f.widget.get(), Qt::Key_S, Qt::ControlModifier);
    // The recorded name is the evidence: it stays empty as long as no save panel has been asked
    // for.
    EXPECT_TRUE(panels.saveSuggestedName.isEmpty()) << "nothing to export";
    stateOf<MarkdownState>(*f.model, Tool::markdown).setInput(QStringLiteral("# Notes"));
    QTest::keyClick(f.widget.get(), Qt::Key_S, Qt::ControlModifier);
    // Checked with no wait after the key press, so the button must already be enabled by setInput
    // and the panel asked within the key event.
    EXPECT_EQ(panels.saveSuggestedName, QStringLiteral("Document.html"));
    // Lets work started by the last input finish while the screen and the panels still exist.
    settleLive();
}

TEST(MarkdownToolView, Snapshots) {
    RoutedScreen<MarkdownToolView> f(Tool::markdown);
    stateOf<MarkdownState>(*f.model, Tool::markdown).setInput(MarkdownState::sample());
    settlePreview(*f.screen);
    testing::snapshotBoth(f.widget.get(), QStringLiteral("markdown-split"), QSize(1000, 640));
}

TEST(MarkdownToolView, PreviewModeSnapshotOpensWithATable) {
    RoutedScreen<MarkdownToolView> f(Tool::markdown);
    stateOf<MarkdownState>(*f.model, Tool::markdown).setMode(Mode::preview);
    // Gathers cases that are easy to draw wrongly: centred and right-aligned columns, a row with
    // two cells for three columns, inline marks and a tag inside a code fence, an ordered list, a
    // rule, a quote within a quote, raw HTML and the smallest heading.
    stateOf<MarkdownState>(*f.model, Tool::markdown).setInput(QStringLiteral("| Key | Value | Note |\n| --- | :-: | --: |\n| a | 1 | first |\n| b | 22 |\n\n"
                                                "```\nplain *code* <b>\n```\n\n1. one\n2. two\n\n---\n\n> > nested quote\n\n"
                                                "<div>raw html</div>\n\n###### Small heading"));
    settlePreview(*f.screen);
    testing::snapshotBoth(f.widget.get(), QStringLiteral("markdown-preview"), QSize(800, 560));
}

}  // namespace
}  // namespace tinkerdesk
