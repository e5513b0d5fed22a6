/*
 * Runs the HTML entity screen as the router builds it and follows one text through a full round
 * trip. Edits go into the model's state rather than the widgets, and the panes, tabs and picker
 * must follow. Results arrive through live compute, so settleLive has to run after a change and
 * before the output is read.
 */
#include "Tinkerdesk/HTMLEntities/HTMLToolView.h"

#include <QComboBox>

#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Panes/ToolPanes.h"

namespace tinkerdesk {
namespace {

using testing::RoutedScreen;
using testing::settleLive;

TEST(HTMLToolView, TheRouterShowsItOverTheModelsState) {
    RoutedScreen<HTMLToolView> f(Tool::html);
    ASSERT_NE(f.screen, nullptr);
    // Comparing addresses proves that the screen works on the model's own state and not on an
    // equal copy, which the edits below would never reach.
    EXPECT_EQ(&f.screen->state(), &stateOf<HTMLState>(*f.model, Tool::html));
    EXPECT_FALSE(f.screen->swapButton()->isEnabled()) << "nothing to convert back";
    EXPECT_FALSE(f.screen->encodePicker()->isHidden());

    stateOf<HTMLState>(*f.model, Tool::html).setInput(QStringLiteral("<b>caf\u00E9</b>"));
    stateOf<HTMLState>(*f.model, Tool::html).setEncodeMode(HTMLEncodeMode::named);
    settleLive();
    EXPECT_EQ(f.screen->outputPane()->text(), QStringLiteral("&lt;b&gt;caf&eacute;&lt;/b&gt;"));
    EXPECT_EQ(f.screen->outputPane()->title(), QStringLiteral("HTML"));
    ASSERT_TRUE(f.screen->swapButton()->isEnabled());

    // The swap moves the encoded text into the input and turns the direction to decode, so the
    // second settle has to bring back the text typed at the start, é included.
    f.screen->swapButton()->click();
    settleLive();
    EXPECT_EQ(f.screen->modeTabs()->selectedIndex(), 1) << "the tabs show Decode";
    EXPECT_EQ(stateOf<HTMLState>(*f.model, Tool::html).input(), QStringLiteral("&lt;b&gt;caf&eacute;&lt;/b&gt;"));
    EXPECT_EQ(f.screen->outputPane()->text(), QStringLiteral("<b>caf\u00E9</b>"));
    EXPECT_TRUE(f.screen->encodePicker()->isHidden()) << "the encode picker is gone while decoding";
    EXPECT_EQ(f.screen->inputPane()->title(), QStringLiteral("HTML"));
}

TEST(HTMLToolView, Snapshots) {
    RoutedScreen<HTMLToolView> f(Tool::html);
    stateOf<HTMLState>(*f.model, Tool::html).setInput(QStringLiteral("<p class=\"note\">Caf\u00E9 & cr\u00E8me \u00A9 2026</p>"));
    testing::snapshotBoth(f.widget.get(), QStringLiteral("html-entities-encode"));
}

}  // namespace
}  // namespace tinkerdesk
