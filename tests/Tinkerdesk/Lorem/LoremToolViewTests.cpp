/*
 * Opens the Lorem screen through the routed test window and checks that widget and state stay in
 * step. Actions go in through the button, the count field, the keyboard or the state itself, and
 * the results are read from the output pane and from the state it mirrors.
 */
#include "Tinkerdesk/Lorem/LoremToolView.h"

#include <QSignalSpy>
#include <QSpinBox>

#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Chrome/TextPackControls.h"

namespace tinkerdesk {
namespace {

using testing::RoutedScreen;

TEST(LoremToolView, ShowsTheStatesTextAndRegeneratesOnRequest) {
    RoutedScreen<LoremToolView> f(Tool::lorem);
    ASSERT_NE(f.screen, nullptr);
    LoremState& state = stateOf<LoremState>(*f.model, Tool::lorem);
    EXPECT_EQ(f.screen->outputPane()->text(), state.output()) << "reopening keeps the text made before";
    EXPECT_EQ(f.screen->outputPane()->title(), QStringLiteral("3 paragraphs"));

    QSignalSpy changes(&state, &LoremState::changed);
    f.screen->generateButton()->click();
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(f.screen->outputPane()->text(), state.output());

    // The count goes in through the widget and the unit through the state; the title has to
    // reflect both.
    f.screen->countField()->spinBox()->setValue(1);
    state.setUnit(LoremUnit::sentences);
    EXPECT_EQ(f.screen->outputPane()->title(), QStringLiteral("1 sentences"));
}

TEST(LoremToolView, CtrlRGeneratesWithTheSameOptions) {
    RoutedScreen<LoremToolView> f(Tool::lorem);
    f.widget->show();
    // Qt matches window shortcuts against the active window, so the key press must wait for
    // activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.widget.get()));
    LoremState& state = stateOf<LoremState>(*f.model, Tool::lorem);
    state.setUnit(LoremUnit::words);
    state.setCount(40);
    const QString before = state.output();
    QSignalSpy changes(&state, &LoremState::changed);
    // Focus sits in the text pane, so the shortcut has to work from there and not just from the
    // options.
    f.screen->outputPane()->setFocus();
    QTest::keyClick(f.widget.get(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_NE(state.output(), before);
    EXPECT_EQ(state.count(), 40);
}

TEST(LoremToolView, Snapshots) {
    RoutedScreen<LoremToolView> f(Tool::lorem);
    testing::snapshotBoth(f.widget.get(), QStringLiteral("lorem-paragraphs"));
}

}  // namespace
}  // namespace tinkerdesk
