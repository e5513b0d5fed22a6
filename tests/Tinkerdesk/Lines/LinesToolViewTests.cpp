/*
 * Drives the lines screen through the app model and reads the outcome from its widgets. Edits go
 * into the shared state, settleLive lets the computed result arrive, and the output pane and
 * buttons are checked after it. A second test renders a natural sort for the snapshots.
 */
#include "Tinkerdesk/Lines/LinesToolView.h"

#include <QCheckBox>
#include <QComboBox>

#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Panes/ToolPanes.h"

namespace tinkerdesk {
namespace {

using testing::RoutedScreen;
using testing::settleLive;

TEST(LinesToolView, ControlsFollowTheOperationAndApplyChains) {
    RoutedScreen<LinesToolView> f(Tool::lines);
    ASSERT_NE(f.screen, nullptr);
    LinesState& state = stateOf<LinesState>(*f.model, Tool::lines);
    EXPECT_EQ(&f.screen->state(), &state);
    EXPECT_FALSE(f.screen->applyButton()->isEnabled()) << "an empty input";
    EXPECT_FALSE(f.screen->caseSensitiveToggle()->isHidden());
    EXPECT_TRUE(f.screen->reshuffleButton()->isHidden());

    state.setInput(QStringLiteral("b\na\nc"));
    settleLive();
    EXPECT_EQ(f.screen->outputPane()->text(), QStringLiteral("a\nb\nc"));
    ASSERT_TRUE(f.screen->applyButton()->isEnabled());
    // Apply puts the output back as the input, which starts another computation; the button goes
    // off again once output and input are equal.
    f.screen->applyButton()->click();
    settleLive();
    EXPECT_EQ(state.input(), QStringLiteral("a\nb\nc"));
    EXPECT_FALSE(f.screen->applyButton()->isEnabled()) << "sorted lines sort to themselves";

    state.setOperation(LineOperation::shuffle);
    settleLive();
    EXPECT_TRUE(f.screen->caseSensitiveToggle()->isHidden());
    EXPECT_FALSE(f.screen->reshuffleButton()->isHidden());
    // Compares seeds rather than texts, because a new shuffle of three lines can come out in the
    // order already shown.
    const std::uint64_t seed = state.shuffleSeed();
    f.screen->reshuffleButton()->click();
    EXPECT_NE(state.shuffleSeed(), seed);
}

TEST(LinesToolView, Snapshots) {
    RoutedScreen<LinesToolView> f(Tool::lines);
    stateOf<LinesState>(*f.model, Tool::lines).setOperation(LineOperation::sortNatural);
    stateOf<LinesState>(*f.model, Tool::lines).setInput(QStringLiteral("file10.txt\nfile2.txt\nFile1.txt\n\nfile2.txt\nfile20.txt"));
    testing::snapshotBoth(f.widget.get(), QStringLiteral("lines-natural-sort"));
}

}  // namespace
}  // namespace tinkerdesk
